// Prosody restarted 20 times during live chats. Ten web visitors chat with the agent of the real
// workstation program; before each restart they send a burst that the program acknowledges, and
// right before it a burst still on its way. After each restart the program's login dialog logs in
// again by itself. In the end every message sent while the agent was connected must be in the
// program's store exactly once, and no message at all may be stored twice (one on its way when the
// server went down may be lost with the server).
//   tools/rig/with-env.sh --xvfb --keyring -- build/bench/reliability/velmora_restart_run [RESTARTS]
#include "WorkstationRun.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

using namespace reliability;

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int restarts = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    WorkstationRun run({VELMORA_PROGRAM, 10});
    if (!run.startLoggedIn()) {
        std::fprintf(stderr, "%s\n", run.error().c_str());
        return 1;
    }
    run.joinVisitors();
    int unacknowledgedBursts = 0;
    auto liveBurst = [&](const std::string& label) {
        const std::vector<std::string> ids = run.sendBurst(label, 5, 500, false);
        if (!run.waitForAcknowledgements(ids, 30000)) {
            ++unacknowledgedBursts;
            std::printf("  burst %s: not every message acknowledged within 30 s\n", label.c_str());
        }
    };
    liveBurst("start");

    std::vector<double> reloginMs;
    int failedLogins = 0;
    for (int cycle = 1; cycle <= restarts; ++cycle) {
        liveBurst("c" + std::to_string(cycle));
        run.sendBurst("c" + std::to_string(cycle) + "f", 1, 0, true); // on its way at the restart
        const long long down = elapsedMs();
        if (!run.restartServer()) {
            std::fprintf(stderr, "restart %d: %s\n", cycle, run.error().c_str());
            return 1;
        }
        const long long up = elapsedMs();
        const bool loggedIn = run.waitForLogins(cycle + 1, 60000);
        const long long relogged = elapsedMs();
        if (loggedIn)
            reloginMs.push_back(double(relogged - up));
        else
            ++failedLogins;
        std::printf("restart %2d: server down and up in %4lld ms, %s %5lld ms after the server was back\n", cycle,
                    up - down, loggedIn ? "logged in again" : "NO LOGIN within 60 s,", relogged - up);
        std::fflush(stdout);
        if (!loggedIn)
            break;
    }
    liveBurst("end");
    QThread::msleep(500);
    run.stopProgram();

    const StoreCount store = run.countStore();
    int doubleAcks = 0;
    for (const auto& [id, acks] : run.acknowledgements())
        doubleAcks += acks > 1 ? 1 : 0;
    std::printf("\nrestarts: %d, logins again: %zu (median %.0f ms after the server was back, max %.0f ms)\n", restarts,
                reloginMs.size(), median(reloginMs),
                reloginMs.empty() ? 0.0 : *std::max_element(reloginMs.begin(), reloginMs.end()));
    std::printf("visitor messages sent while connected: %d, stored exactly once: %d, missing: %d\n", store.expected,
                store.storedOnce, store.missing);
    std::printf("messages on their way at a restart: %d, stored: %d (the rest went down with the server); "
                "acknowledged but not stored: %d\n",
                store.inFlight, store.inFlightStored, store.acknowledgedNotStored);
    std::printf("messages stored more than once: %d; acknowledged more than once: %d; bursts not acknowledged: %d\n",
                store.duplicated, doubleAcks, unacknowledgedBursts);
    for (const std::string& fault : store.faults)
        std::printf("  %s\n", fault.c_str());
    const bool clean = failedLogins == 0 && store.missing == 0 && store.duplicated == 0 && unacknowledgedBursts == 0 &&
        store.acknowledgedNotStored == 0;
    std::printf("%s\n", clean ? "RESULT: every visitor message stored exactly once" : "RESULT: FAULTS FOUND");
    return clean ? 0 : 1;
}
