// The login's order over the fake connection: the connection starts first, and the windows made
// on first need (ApplicationParts::prepareSession) are made while the connection thread connects
// and authenticates. A connection that is up before the windows exist still reaches them: the
// connection thread's results are applied in the GUI thread after the windows are made.
#include "FakeHub.h"
#include "LogIn.h"
#include "QueuedSpy.h"

#include "hub/GlooxClient.h"

#include <QElapsedTimer>

#include <functional>

using namespace testkit;

namespace {

// Recording parts whose prepareSession runs what the test gives it, in the GUI thread, as the
// shell's makes the main window and its pages there.
class SessionParts : public RecordingParts {
public:
    std::function<void()> onPrepareSession;
    void prepareSession() override
    {
        if (onPrepareSession)
            onPrepareSession();
    }
};

SessionParts* g_sessionParts = nullptr;

// Waits without running the GUI thread's event loop (as while a window is being made) until the
// fake server has the count-th connection logged in.
bool loggedInWhileBusy(int count, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (server().connectionCount() < count || !server().isLoggedIn()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(1);
    }
    return true;
}

} // namespace

class HubLoginOrderTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        g_sessionParts->onPrepareSession = nullptr;
        QVERIFY(logOut());
    }

    // While the GUI thread makes the windows, the connection thread has already opened the
    // connection and logged in (TCP, authentication, binding): the login was started first.
    void theConnectionStartsBeforeTheWindowsAreMade()
    {
        const int connections = server().connectionCount();
        const int attempts = server().connectAttempts();
        int attemptsWhileMaking = -1;
        bool loggedInWhileMaking = false;
        bool appliedWhileMaking = true;
        g_sessionParts->onPrepareSession = [&] {
            loggedInWhileMaking = loggedInWhileBusy(connections + 1);
            attemptsWhileMaking = server().connectAttempts();
            appliedWhileMaking = app().isConnected();
        };
        QueuedSpy role(&app(), &SingleApplication::signalRoleType);
        startLogIn();
        QCOMPARE(attemptsWhileMaking, attempts + 1);
        QVERIFY(loggedInWhileMaking);
        // The connection's result waits for the GUI thread: not applied while the windows were made.
        QVERIFY(!appliedWhileMaking);
        QVERIFY(waitUntil([&] { return role.count() > 0; }));
        QVERIFY(app().isConnected());
    }

    // The connection is up (the library has called its connected callback in the connection
    // thread) before the window and its pages exist; a page made then hears signalConnected
    // once, in the GUI thread, and the login goes on as usual.
    void aConnectionUpBeforeTheWindowIsMadeReachesIt()
    {
        const int connections = server().connectionCount();
        QObject page; // a page of the window, made in prepareSession
        QStringList heard;
        g_sessionParts->onPrepareSession = [&] {
            QVERIFY(loggedInWhileBusy(connections + 1));
            // Making the window takes its time; the connection is up meanwhile (the pause is the
            // scenario, not a wait: nothing is checked after it).
            QThread::msleep(200);
            QObject::connect(&app(), &SingleApplication::signalConnected, &page, [&] {
                heard << (QThread::currentThread() == page.thread() ? QStringLiteral("connected in the GUI thread")
                                                                    : QStringLiteral("connected elsewhere"));
            });
        };
        QueuedSpy role(&app(), &SingleApplication::signalRoleType);
        parts().calls.clear();
        startLogIn();
        QVERIFY(waitUntil([&] { return role.count() > 0; }));
        QCOMPARE(heard, QStringList{QStringLiteral("connected in the GUI thread")});
        // The windows made at start-up heard it too, in their order, before the hub's own slot.
        QCOMPARE(parts().calls.mid(0, 3),
                 (QStringList{"login dialog: connected", "main window: connected", "trayShown"}));
    }
};

int main(int argc, char** argv)
{
    auto parts = std::make_unique<SessionParts>();
    g_sessionParts = parts.get();
    return runFakeHubTest<HubLoginOrderTest>(argc, argv, std::move(parts));
}

#include "HubLoginOrderTest.moc"
