/*
 * Drives the application object through its login and logout slots, then polls its state with
 * waitUntil until the change is complete. The sign-in helpers that wait all end in logIn, and a
 * timeout comes back as false.
 */
#include "LogIn.h"

#include "FakeHub.h"
#include "hub/GlooxClient.h"

namespace testkit {

void startLogIn(const QString& user, const QString& password)
{
    QMetaObject::invokeMethod(&app(), "slotLogin", Qt::DirectConnection, Q_ARG(QString, user),
                              Q_ARG(QString, password));
}

bool logIn(const QString& user, const QString& password, int timeoutMs)
{
    SingleApplication& application = app();
    bool identified = false;
    QObject context;
    // Connected before the login starts, so that a role signal emitted during the slot call is not
    // missed. As context is declared after identified, it is destroyed first and drops the
    // connection before the captured flag goes, even after a timeout.
    QObject::connect(&application, &SingleApplication::signalRoleType, &context, [&identified] { identified = true; });
    startLogIn(user, password);
    return waitUntil([&] { return identified && application.isConnected() && !application.workgroupJid().isEmpty(); },
                     timeoutMs);
}

bool stayLoggedIn(const QString& user, const QString& password)
{
    const SingleApplication& application = app();
    if (application.isConnected() && application.username() == user && !application.workgroupJid().isEmpty())
        return true;
    return logIn(user, password);
}

bool logInAllowing(int maxChats, int role)
{
    // Set before signing in, because the server uses it for the next logins' identity replies.
    answerIdentity(maxChats, role);
    return logIn() && app().maxChats() == maxChats;
}

bool logOut(int timeoutMs)
{
    QMetaObject::invokeMethod(&app(), "slotLogout", Qt::DirectConnection);
    return waitUntil(
        [] {
            // onFakeHub() comes first so that the fake server is not asked on the rig.
            return !app().isConnected() && !app().connectionThread().isRunning() &&
                !(onFakeHub() && server().isLoggedIn());
        },
        timeoutMs);
}

bool logInAgain(const QString& user, const QString& password)
{
    if (!logOut())
        return false;
    server().setAccount(user.toStdString(), password.toStdString());
    return logIn(user, password);
}

} // namespace testkit
