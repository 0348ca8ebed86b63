// A frozen server: Prosody stopped with SIGSTOP under a live chat. Its sockets stay open, so only
// the workstation's pings can tell; the program must take the connection as lost, and once the
// server goes on (SIGCONT) its login dialog must log in again. Prints when the freeze was noticed
// and how long the login took after the server resumed, and checks the visitor messages of before
// and after in the program's store.
//   tools/rig/with-env.sh --xvfb --keyring -- build/bench/reliability/velmora_frozen_server_run
#include "WorkstationRun.h"

#include <QCoreApplication>
#include <QThread>

#include <csignal>
#include <cstdio>

using namespace reliability;

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    WorkstationRun run({VELMORA_PROGRAM, 5});
    if (!run.startLoggedIn()) {
        std::fprintf(stderr, "%s\n", run.error().c_str());
        return 1;
    }
    run.joinVisitors();
    const bool before = run.waitForAcknowledgements(run.sendBurst("before", 5, 500, false), 30000);

    const pid_t server = run.serverPid();
    if (server <= 0 || ::kill(server, SIGSTOP) != 0) {
        std::fprintf(stderr, "cannot stop the server (pid %d)\n", int(server));
        return 1;
    }
    const long long frozen = elapsedMs();
    std::printf("server frozen (SIGSTOP, pid %d)\n", int(server));
    std::fflush(stdout);
    const char* noticedLine = "pings unanswered";
    long long noticed = -1;
    while (elapsedMs() - frozen < 240000) {
        if (run.programLog().find(noticedLine) != std::string::npos) {
            noticed = elapsedMs();
            break;
        }
        QThread::msleep(100);
    }
    QThread::msleep(3000); // the program closes its stream and goes on trying to log in
    ::kill(server, SIGCONT);
    const long long resumed = elapsedMs();
    const bool loggedIn = run.waitForLogins(2, 120000);
    const long long relogged = elapsedMs();
    const bool after = loggedIn && run.waitForAcknowledgements(run.sendBurst("after", 5, 500, false), 30000);
    QThread::msleep(500);
    run.stopProgram();

    const StoreCount store = run.countStore();
    if (noticed >= 0)
        std::printf("the program took the connection as lost %.1f s after the freeze\n", (noticed - frozen) / 1000.0);
    else
        std::printf("the program did NOT notice the frozen server within 240 s\n");
    std::printf("server resumed (SIGCONT) %.1f s after the freeze; %s %.1f s after it resumed\n",
                (resumed - frozen) / 1000.0, loggedIn ? "logged in again" : "NO LOGIN within 120 s,",
                (relogged - resumed) / 1000.0);
    std::printf("visitor messages: %d sent, %d stored exactly once, %d missing, %d stored more than once; "
                "acknowledged before the freeze: %s, after the login: %s\n",
                store.expected, store.storedOnce, store.missing, store.duplicated, before ? "all" : "NOT ALL",
                after ? "all" : "NOT ALL");
    for (const std::string& fault : store.faults)
        std::printf("  %s\n", fault.c_str());
    const bool clean = noticed >= 0 && loggedIn && before && after && store.missing == 0 && store.duplicated == 0;
    std::printf("%s\n",
                clean ? "RESULT: frozen server noticed, logged in again after it resumed" : "RESULT: FAULTS FOUND");
    return clean ? 0 : 1;
}
