// The program killed (SIGKILL) in the middle of a flood, again and again. Ten web visitors send
// 3,000 messages as fast as the stand-in can; once the program has acknowledged a third of them it
// is killed, and its store is counted: a message acknowledged without its row would be lost (the
// service never sends it again); a row on the disk whose acknowledgement had not reached the
// service is stored twice, since the service sends that message again to the next login. Then the
// program is started again in the same folder and logs in, and the next flood comes.
//   tools/rig/with-env.sh --xvfb --keyring -- build/bench/reliability/velmora_kill_run [KILLS] [PROGRAM]
// PROGRAM: another build of the workstation program (with its session module beside it), to
// compare.
#include "WorkstationRun.h"

#include "storage/DatabaseManager.h"

#include <QCoreApplication>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <map>
#include <set>

using namespace reliability;

namespace {

struct KillCount {
    int sent = 0;
    int acknowledged = 0;
    int stored = 0;
    int storedNotAcknowledged = 0; // sent again by the service: stored twice
    int acknowledgedNotStored = 0; // lost
};

KillCount countKill(const WorkstationRun& run, const std::string& label)
{
    DatabaseManager store([] { return QStringLiteral("agent1"); }, run.storeFile());
    std::map<std::string, std::set<std::string>> bodies; // visitor -> stored bodies
    const std::map<std::string, int> acks = run.acknowledgements();
    KillCount count;
    for (const SentMessage& m : run.sent()) {
        if (m.token.rfind(label + "-", 0) != 0)
            continue;
        auto visitor = bodies.find(m.visitor);
        if (visitor == bodies.end()) {
            std::set<std::string>& rows = bodies[m.visitor];
            for (const auto& row : store.chatHistory(QString::fromStdString(m.visitor)))
                rows.insert(row.content.toStdString());
            visitor = bodies.find(m.visitor);
        }
        const bool stored = visitor->second.count(m.body) > 0;
        const bool acknowledged = acks.count(m.id) > 0;
        ++count.sent;
        count.stored += stored;
        count.acknowledged += acknowledged;
        count.storedNotAcknowledged += stored && !acknowledged;
        count.acknowledgedNotStored += acknowledged && !stored;
    }
    return count;
}

int acknowledgedOf(const WorkstationRun& run, const std::vector<std::string>& ids)
{
    const std::map<std::string, int> acks = run.acknowledgements();
    int n = 0;
    for (const std::string& id : ids)
        n += acks.count(id) > 0;
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int kills = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const std::string program = argc > 2 ? argv[2] : VELMORA_PROGRAM;
    const int perVisitor = 300;
    WorkstationRun run({program, 10});
    if (!run.startLoggedIn()) {
        std::fprintf(stderr, "%s\n", run.error().c_str());
        return 1;
    }
    run.joinVisitors();
    if (!run.waitForAcknowledgements(run.sendBurst("warm", 1, 0, false), 30000)) {
        std::fprintf(stderr, "the first messages were not acknowledged\n");
        return 1;
    }
    std::printf("program: %s\n", program.c_str());
    std::vector<int> duplicates;
    int lost = 0;
    for (int kill = 1; kill <= kills; ++kill) {
        const std::string label = "k" + std::to_string(kill);
        const std::vector<std::string> ids = run.sendBurst(label, perVisitor, 0, false);
        const long long until = elapsedMs() + 30000;
        while (acknowledgedOf(run, ids) < int(ids.size()) / 3 && elapsedMs() < until)
            QThread::usleep(500);
        ::kill(run.programPid(), SIGKILL);
        while (run.programRunning())
            QThread::msleep(5);
        QThread::msleep(500); // acknowledgements already on their way reach the stand-in
        const KillCount count = countKill(run, label);
        duplicates.push_back(count.storedNotAcknowledged);
        lost += count.acknowledgedNotStored;
        std::printf("kill %2d: %d sent, %d acknowledged, %d stored; stored without acknowledgement (stored twice "
                    "when sent again): %d; acknowledged without a row: %d\n",
                    kill, count.sent, count.acknowledged, count.stored, count.storedNotAcknowledged,
                    count.acknowledgedNotStored);
        std::fflush(stdout);
        if (kill == kills)
            break;
        if (!run.launchProgram(true) || !run.waitForLogins(kill + 1, 60000)) {
            std::fprintf(stderr, "no login after kill %d: %s\n", kill, run.error().c_str());
            return 1;
        }
    }
    std::vector<double> values(duplicates.begin(), duplicates.end());
    const int most = duplicates.empty() ? 0 : *std::max_element(duplicates.begin(), duplicates.end());
    long total = 0;
    for (int d : duplicates)
        total += d;
    std::printf("\nkills: %d; messages stored twice per kill: median %.0f, max %d, total %ld; acknowledged without "
                "a row: %d\n",
                kills, median(values), most, total, lost);
    return lost == 0 ? 0 : 1;
}
