// A workstation without windows for the quit test: logs in with the "user.ini" of the folder
// it is given, and once the identity is known asks to quit as the tray's "quit" does. It
// prints what it went through, one line each, and how the connection thread ended.
//   hub_quit_probe FOLDER USER PASSWORD
#include "hub/GlooxClient.h"
#include "hub/SingleApplication.h"

#include <QDir>
#include <QTimer>

#include <cstdio>

namespace {
void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1])))
        return 2;
    const QString user = QString::fromLocal8Bit(argv[2]);
    const QString password = QString::fromLocal8Bit(argv[3]);
    int qtArgc = 1;
    SingleApplication app(qtArgc, argv);
    QObject::connect(&app, &SingleApplication::signalDisconnected, [](int error) {
        std::printf("disconnected %d\n", error);
        std::fflush(stdout);
    });
    QObject::connect(&app, &SingleApplication::signalRoleType, &app, [&app] {
        say("identity known; quitting");
        QMetaObject::invokeMethod(&app, "slotQuitApp");
    });
    QTimer::singleShot(0, &app, [&app, user, password] {
        QMetaObject::invokeMethod(&app, "slotLogin", Q_ARG(QString, user), Q_ARG(QString, password));
    });
    const int code = app.exec();
    const GlooxClient& thread = app.connectionThread();
    say(thread.isFinished() && thread.clientsAlive() == 0 ? "connection thread finished" : "connection thread running");
    return code;
}
