// Quitting while the login's connect blocks (a TCP connect to a host that does not answer), over
// the fake connection, whose server holds every connect. The agent logs in; once the connect is
// under way the agent quits as the tray's "quit" does (the quit guard allows it). Prints how long
// the program took from the quit to the end of its event loop and to the end of the application
// object (the connection thread, still inside its connect, is left to end with the process).
// Run: tools/rig/with-env.sh --xvfb -- $PWD/build/bench/hub/velmora_hub_blocked_quit_run [RUNS=3] (no rig needed).
#include "FakeConnectionFactory.h"
#include "FakeServer.h"
#include "hub/ApplicationParts.h"
#include "hub/SingleApplication.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using Clock = std::chrono::steady_clock;

namespace {

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One program run: logs in, quits during the held connect, prints its two figures.
int quitDuringABlockedConnect(int argc, char** argv)
{
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        return 2;
    auto server = std::make_shared<hubtesting::FakeServer>();
    if (server->writeUserIni(folder.path().toStdString()).empty())
        return 2;
    server->holdConnects(true);
    Clock::time_point quit;
    double loopEnded = 0;
    {
        SingleApplication app(argc, argv, std::make_unique<ApplicationParts>(),
                              std::make_unique<hubtesting::FakeConnectionFactory>(server));
        QTimer::singleShot(0, &app, [&app] {
            QMetaObject::invokeMethod(&app, "slotLogin", Q_ARG(QString, QStringLiteral("agent1")),
                                      Q_ARG(QString, QStringLiteral("secret")));
        });
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &app, [&] {
            if (server->connectAttempts() < 1)
                return;
            poll.stop();
            quit = Clock::now();
            QMetaObject::invokeMethod(&app, "slotQuitApp");
        });
        poll.start(5);
        app.exec();
        loopEnded = msSince(quit);
    }
    std::printf("quit -> event loop ended: %.0f ms; quit -> application object gone: %.0f ms\n", loopEnded,
                msSince(quit));
    std::fflush(stdout);
    // The held connect never returns: the process ends with the connection thread inside it.
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--once") == 0)
        return quitDuringABlockedConnect(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    for (int run = 1; run <= runs; ++run) {
        // Each run is a process of its own, timed from outside as well: from its start to its end.
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const auto start = Clock::now();
        process.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--once")});
        if (!process.waitForFinished(60000)) {
            std::fprintf(stderr, "run %d did not end within 60 s\n", run);
            process.kill();
            return 1;
        }
        std::printf("run %d: %s  whole process: %.0f ms\n", run, process.readAllStandardOutput().trimmed().constData(),
                    msSince(start));
    }
    return 0;
}
