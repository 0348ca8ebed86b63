#pragma once
// Logging the application out and in again as another (or the same) agent over the hub's fake
// connection, for the tests of what the chat workspace keeps per agent.

#include "support/VisitorFakeHub.h"

#include <QElapsedTimer>

#include <functional>
#include <string>

namespace chattest {

using visitortest::app;
using visitortest::server;

// Runs the event loop until the condition holds; false on timeout.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(20);
    }
    return true;
}

// Logs out, waits until the connection is gone, and logs in as the user, waiting for the
// workgroup identity.
inline bool logInAgain(const std::string& user, const std::string& password)
{
    QMetaObject::invokeMethod(&app(), "slotLogout", Qt::DirectConnection);
    if (!waitUntil([] { return !app().isConnected() && !server().isLoggedIn(); }))
        return false;
    server().setAccount(user, password);
    QSignalSpy role(&app(), &SingleApplication::signalRoleType);
    QMetaObject::invokeMethod(&app(), "slotLogin", Qt::DirectConnection, Q_ARG(QString, QString::fromStdString(user)),
                              Q_ARG(QString, QString::fromStdString(password)));
    return waitUntil([&] { return role.count() > 0; });
}

} // namespace chattest
