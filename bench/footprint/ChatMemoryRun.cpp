// Memory of the workstation with 50 open chats of 1,000 visitor messages each: the real program
// logs in against the rig, 50 web visitors join (the chat workspace lists and accepts each chat),
// then each sends 1,000 messages, offered at about 1,000 messages per second in all. Prints the
// resident and proportional memory after the login, after the joins and once every message has
// been acknowledged and the program has worked them all off (its CPU idle again), and the store's
// count of them.
//   tools/rig/with-env.sh --xvfb --keyring -- nice build/bench/footprint/velmora_chat_memory_run [CHATS] [MESSAGES]
#include "WindowWatch.h"
#include "WorkstationRun.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

using namespace footprint;
using reliability::elapsedMs;

namespace {

void print(const char* when, pid_t pid)
{
    const Memory m = memoryOf(pid);
    std::printf("%-44s resident %7.1f MB   proportional %7.1f MB\n", when, m.rssKb / 1024.0, m.pssKb / 1024.0);
    std::fflush(stdout);
}

// CPU time (user and system) of a process in clock ticks.
long long cpuTicks(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long long user = 0, system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            user = std::atoll(field.c_str());
        if (i == 15)
            system = std::atoll(field.c_str());
    }
    return user + system;
}

// Waits until the process has used less than 5% of a core over two seconds; returns when.
long long waitUntilIdle(pid_t pid, int timeoutMs)
{
    const long long until = elapsedMs() + timeoutMs;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    long long before = cpuTicks(pid);
    while (elapsedMs() < until) {
        QThread::msleep(2000);
        const long long now = cpuTicks(pid);
        if ((now - before) * 100 < 2 * ticksPerSecond * 5)
            return elapsedMs();
        before = now;
    }
    return elapsedMs();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int chats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const int messages = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000;
    reliability::WorkstationRun run({VELMORA_PROGRAM, chats, true});
    if (!run.startLoggedIn()) {
        std::fprintf(stderr, "%s\n", run.error().c_str());
        return 1;
    }
    QThread::msleep(3000);
    print("after login", run.programPid());
    run.joinVisitors();
    QThread::msleep(3000);
    print("after the joins", run.programPid());

    const long long start = elapsedMs();
    std::vector<std::string> ids;
    constexpr int kPerRound = 20; // messages per visitor and second
    for (int sent = 0; sent < messages; sent += kPerRound) {
        const int now = std::min(kPerRound, messages - sent);
        for (const std::string& id : run.sendBurst("m", now, 1000 * now * chats / 1000, false))
            ids.push_back(id);
    }
    const bool acknowledged = run.waitForAcknowledgements(ids, 600000);
    const long long done = elapsedMs();
    std::printf("%zu messages sent and %s in %.1f s\n", ids.size(),
                acknowledged ? "all acknowledged" : "NOT all acknowledged", (done - start) / 1000.0);
    // The program has taken every message in when it has had nothing to do for a while.
    const long long idle = waitUntilIdle(run.programPid(), 600000);
    std::printf("the program was idle again %.1f s after the last acknowledgement\n", (idle - done) / 1000.0);
    char label[96];
    std::snprintf(label, sizeof label, "with %d chats of %d messages", chats, messages);
    print(label, run.programPid());
    QThread::msleep(30000);
    std::snprintf(label, sizeof label, "30 s later");
    print(label, run.programPid());
    run.stopProgram();
    const reliability::StoreCount store = run.countStore();
    std::printf("stored exactly once: %d of %d (missing %d, doubled %d)\n", store.storedOnce, store.expected,
                store.missing, store.duplicated);
    return acknowledged && store.missing == 0 ? 0 : 1;
}
