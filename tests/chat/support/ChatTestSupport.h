#pragma once
// What the chat workspace's tests over the hub's fake connection share besides the visitor
// pane's: the message box a widget opened, a button by its text, and logging the application out
// and in again as another (or the same) agent, for what the workspace keeps per agent.

#include "support/VisitorFakeHub.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>

#include <functional>
#include <string>

namespace chattest {

using visitortest::app;
using visitortest::server;

// The message box the widget opened and that is still shown (it opens without waiting).
inline QMessageBox* openBox(QWidget& parent)
{
    for (int waited = 0; waited < 50; ++waited) {
        for (QMessageBox* box : parent.findChildren<QMessageBox*>())
            if (box->isVisible())
                return box;
        QTest::qWait(10);
    }
    return nullptr;
}

// The widget's push button with this text.
inline QPushButton* button(QWidget& widget, const QString& text)
{
    for (QPushButton* candidate : widget.findChildren<QPushButton*>())
        if (candidate->text() == text)
            return candidate;
    return nullptr;
}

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
