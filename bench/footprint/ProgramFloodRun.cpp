// The whole program (its own windows, in this process) under a flood of visitor messages through
// Prosody: the agent logs in through the login dialog, 20 web visitors join (each chat accepted
// and listed), the agent opens the first chat with a click on its row, and then the visitors send
// at a fixed rate (200, then 1,000 messages/s, 10 s each, as the platform sends them: the chat
// session's id as the stanza id). The messages go out from a thread of their own and their
// acknowledgements ("message-ack") are watched from another, so that the GUI thread (the main
// thread, tid == pid) does the program's work only. Prints, per rate: messages acknowledged of
// those sent, the latency from the send to the acknowledgement (p50, p99), the processor time of
// every thread of the process from /proc (seconds, and share of one core over the flood, from the
// first send to the last acknowledgement), and whether the unread counts of the rows add up to
// the messages of the chats not on view and the open transcript shows its visitor's messages.
// With --program the program itself runs as a process of its own (build/src/shell/velmora, logged
// in by its login dialog, as the reliability runs start it); its chats are listed and accepted but
// none is opened, and the unread counts are not read.
//   tools/rig/with-env.sh --xvfb --keyring -- nice $PWD/build/bench/footprint/velmora_program_flood_run
//   [--program] [RATES=200,1000] [SECONDS=10] [PAUSE_BEFORE_FLOOD_S=0]
// The pause before each flood leaves time to attach a profiler to the printed pid:
// perf record --call-graph dwarf -t <pid> -- sleep 10.
#include "ProgramRig.h"
#include "ShellFlow.h"
#include "WorkstationRun.h"
#include "chat/ChatCurrentListView.h"
#include "chat/ChatCurrentListViewWidget.h"
#include "chat/ChatLeftWidget.h"
#include "chat/ChatListItemRole.h"
#include "chat/ChatMiddleWidget.h"
#include "hub/SingleApplication.h"
#include "shell/ChatWinWidget.h"
#include "shell/MainWindow.h"
#include "shell/ShellParts.h"
#include "shell/SoftwareDrawing.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kVisitors = 20;

// Processor time (user and system, seconds) and name of every thread of a process, by tid.
struct ThreadTime {
    std::string name;
    double seconds = 0;
};
std::map<int, ThreadTime> threadTimes(int pid)
{
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    std::map<int, ThreadTime> times;
    const double ticks = double(sysconf(_SC_CLK_TCK));
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks + QStringLiteral("/%1/stat").arg(task));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const int open = line.indexOf('(');
        const int close = line.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        // After the parenthesised name: state is field 3, utime 14, stime 15.
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (fields.size() < 13)
            continue;
        times[task.toInt()] = {line.mid(open + 1, close - open - 1).toStdString(),
                               (fields[11].toLongLong() + fields[12].toLongLong()) / ticks};
    }
    return times;
}

class Flood {
public:
    // parts: the program in this process (none: the program runs as process `pid`).
    Flood(ShellParts* parts, testsupport::RigFixture& rig, int pid) : m_parts(parts), m_rig(rig), m_pid(pid) {}

    // The visitors join; the program lists and accepts each chat (it acknowledges each join).
    bool join()
    {
        const long after = m_rig.standIn().lastSequence();
        const std::string agent = m_rig.agentFullJid("agent1");
        for (int v = 0; v < kVisitors; ++v)
            m_rig.standIn().sendMessage({jid(v), agent, session(v), nickname(v) + "__10.1.0.1__Hangzhou", "",
                                         "system_info:visitor_join_chat_session2"});
        const auto accepts = m_rig.standIn().waitForCount(
            [&](const standin::Stanza& s) { return s.sequence > after && s.element == "message-ack"; }, kVisitors,
            30000);
        if (int(accepts.size()) < kVisitors) {
            std::fprintf(stderr, "%zu of %d joins acknowledged\n", accepts.size(), kVisitors);
            return false;
        }
        return true;
    }

    bool joinAndOpen()
    {
        for (int v = 0; v < kVisitors; ++v)
            m_rig.standIn().sendMessage({jid(v), m_rig.agentFullJid("agent1"), session(v),
                                         nickname(v) + "__10.1.0.1__Hangzhou", "",
                                         "system_info:visitor_join_chat_session2"});
        QAbstractItemModel* model = view()->model();
        if (!QTest::qWaitFor([&] { return model->rowCount() == kVisitors; }, 30000)) {
            std::fprintf(stderr, "%d of %d chats listed\n", model->rowCount(), kVisitors);
            return false;
        }
        // The agent opens the first visitor's chat.
        QModelIndex row;
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->index(r, 0).data(FullJidRole).toString() == QString::fromStdString(jid(0)))
                row = model->index(r, 0);
        view()->scrollTo(row);
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, view()->visualRect(row).center());
        ChatMiddleWidget* area = chats()->chatArea();
        if (!QTest::qWaitFor([&] { return area->currentVisitor() == QString::fromStdString(jid(0)); }, 10000)) {
            std::fprintf(stderr, "the first chat did not open\n");
            return false;
        }
        return true;
    }

    // One flood at `rate` messages/s for `seconds`; prints its figures. False when messages were
    // not acknowledged.
    bool run(int rate, int seconds, int round)
    {
        const int total = rate * seconds;
        const std::string agent = m_rig.agentFullJid("agent1");
        std::mutex lock;
        std::vector<std::deque<Clock::time_point>> pending(kVisitors); // send times, per visitor
        std::vector<double> latenciesMs;
        latenciesMs.reserve(total);
        std::atomic<int> acknowledged{0};
        std::atomic<int> sent{0};
        std::atomic<bool> watching{true};
        Clock::time_point lastAck;
        QEventLoop loop;
        const auto isAck = standin::WorkgroupStandIn::iqElement("message-ack");
        long after = m_rig.standIn().lastSequence();
        const auto cpuBefore = threadTimes(m_pid);
        const Clock::time_point first = Clock::now();
        std::thread watcher([&] {
            pthread_setname_np(pthread_self(), "bench-acks");
            while (watching) {
                const auto ack = m_rig.standIn().waitFor(isAck, 100, after);
                if (!ack)
                    continue;
                after = ack->sequence;
                const auto at = Clock::now();
                const std::string id = ack->field("msgpacketid");
                std::lock_guard<std::mutex> guard(lock);
                for (int v = 0; v < kVisitors; ++v) {
                    if (id != session(v) || pending[v].empty())
                        continue;
                    // A visitor's messages are acknowledged in the order they were sent.
                    latenciesMs.push_back(std::chrono::duration<double, std::milli>(at - pending[v].front()).count());
                    pending[v].pop_front();
                    lastAck = at;
                    if (++acknowledged == total && m_parts)
                        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
                }
            }
        });
        std::thread sender([&] {
            pthread_setname_np(pthread_self(), "bench-sender");
            const auto interval = std::chrono::nanoseconds(1000000000LL / rate);
            for (int n = 0; n < total; ++n) {
                std::this_thread::sleep_until(first + n * interval);
                const int v = n % kVisitors;
                {
                    std::lock_guard<std::mutex> guard(lock);
                    pending[v].push_back(Clock::now());
                }
                m_rig.standIn().sendMessage({jid(v), agent, session(v), nickname(v), "",
                                             "flood " + std::to_string(round) + "." + std::to_string(n) +
                                                 " 您好 / hello"});
                ++sent;
            }
        });
        // The GUI thread runs its event loop until the last acknowledgement (or a minute past the
        // flood's end); a program of its own is only watched.
        if (m_parts) {
            QTimer::singleShot((seconds + 60) * 1000, &loop, &QEventLoop::quit);
            loop.exec();
        } else {
            while (acknowledged < total && Clock::now() - first < std::chrono::seconds(seconds + 60))
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        const auto cpuAfter = threadTimes(m_pid);
        const Clock::time_point end = Clock::now();
        watching = false;
        sender.join();
        watcher.join();
        double span;
        {
            std::lock_guard<std::mutex> guard(lock);
            span = std::chrono::duration<double>((acknowledged == total ? lastAck : end) - first).count();
        }
        std::sort(latenciesMs.begin(), latenciesMs.end());
        const auto pct = [&](double p) {
            return latenciesMs.empty() ? 0.0 : latenciesMs[std::size_t(p * (latenciesMs.size() - 1))];
        };
        std::printf("\n%d msg/s for %d s from %d visitors: sent %d, acknowledged %d, over %.2f s\n", rate, seconds,
                    kVisitors, int(sent), int(acknowledged), span);
        std::printf("  send to acknowledgement: p50 %.1f ms, p99 %.1f ms, max %.1f ms\n", pct(0.5), pct(0.99),
                    latenciesMs.empty() ? 0.0 : latenciesMs.back());
        std::printf("  processor time per thread (s, and cores over %.2f s):\n", span);
        const int pid = m_pid;
        for (const auto& [tid, after] : cpuAfter) {
            const auto before = cpuBefore.find(tid);
            const double used = after.seconds - (before == cpuBefore.end() ? 0.0 : before->second.seconds);
            if (used < 0.005)
                continue;
            std::printf("    %-8d %-18s %6.2f s  %5.2f core%s\n", tid, after.name.c_str(), used, used / span,
                        tid == pid ? "   <- GUI thread" : "");
        }
        if (m_parts)
            printWhatTheAgentSees(total);
        std::fflush(stdout);
        return acknowledged == total;
    }

private:
    // The unread counts of the rows: every chat but the open one counts its visitor's words
    // (visitor 0, whose chat is open, sends every 20th message).
    void printWhatTheAgentSees(int total)
    {
        // The program shows what came by the time the acknowledgement went out; let it finish.
        QTest::qWait(500);
        m_otherChatsMessages += total - total / kVisitors;
        QAbstractItemModel* model = view()->model();
        int unread = 0;
        for (int r = 0; r < model->rowCount(); ++r)
            unread += model->index(r, 0).data(UnreadCountRole).toInt();
        std::printf("  unread counts of the rows add up to %d (the other chats' messages so far: %d)\n", unread,
                    m_otherChatsMessages);
    }

private:
    ChatWinWidget* chats() { return m_parts->mainWindow()->chatWinWidget(); }
    ChatCurrentListView* view() { return chats()->leftPane()->currentList()->view(); }
    std::string jid(int v) const { return testsupport::visitorJid(m_rig, "flood" + std::to_string(v)); }
    static std::string session(int v) { return "flood-session-" + std::to_string(v); }
    static std::string nickname(int v) { return "Visitor " + std::to_string(v); }

    ShellParts* m_parts;
    testsupport::RigFixture& m_rig;
    int m_pid;
    int m_otherChatsMessages = 0;
};

int runProgramProcess(const std::vector<int>& rates, int seconds, int pause, int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    reliability::WorkstationRun run({VELMORA_PROGRAM, kVisitors, true});
    if (!run.startLoggedIn()) {
        std::fprintf(stderr, "%s\n", run.error().c_str());
        return 1;
    }
    run.rig().standIn().setRecordLimit(50000);
    Flood flood(nullptr, run.rig(), run.programPid());
    if (!flood.join())
        return 1;
    std::this_thread::sleep_for(std::chrono::seconds(3)); // the joins' requests settle
    std::printf("program pid %d (a process of its own); %d chats accepted\n", int(run.programPid()), kVisitors);
    int status = 0;
    int round = 0;
    for (int rate : rates) {
        if (pause > 0) {
            std::printf("flood at %d msg/s in %d s\n", rate, pause);
            std::fflush(stdout);
            std::this_thread::sleep_for(std::chrono::seconds(pause));
        }
        if (!flood.run(rate, seconds, ++round))
            status = 1;
        std::this_thread::sleep_for(std::chrono::seconds(2));
    }
    run.stopProgram();
    return status;
}

} // namespace

int main(int argc, char* argv[])
{
    const bool ownProcess = argc > 1 && std::string(argv[1]) == "--program";
    const int first = ownProcess ? 2 : 1;
    std::vector<int> rates;
    for (const QString& rate : QString::fromLatin1(argc > first ? argv[first] : "200,1000").split(QLatin1Char(',')))
        if (rate.toInt() > 0)
            rates.push_back(rate.toInt());
    const int seconds = argc > first + 1 ? std::max(1, std::atoi(argv[first + 1])) : 10;
    const int pause = argc > first + 2 ? std::max(0, std::atoi(argv[first + 2])) : 0;
    if (ownProcess)
        return runProgramProcess(rates, seconds, pause, argc, argv);
    footprint::ProgramRig program;
    if (!program.prepare(std::to_string(kVisitors)))
        return 1;
    // The watcher reads the acknowledgements by sequence number: keep more than a flood's worth of lag.
    program.rig.standIn().setRecordLimit(50000);
    useSoftwareDrawing(); // as the program does
    auto parts = std::make_unique<ShellParts>();
    ShellParts* shell = parts.get();
    SingleApplication app(argc, argv, std::move(parts));
    int status = 0;
    QTimer::singleShot(0, [&] {
        if (!testsupport::logInThroughTheDialog(*shell, program.rig, "agent1")) {
            std::fprintf(stderr, "the agent could not log in\n");
            status = 1;
            app.quit();
            return;
        }
        shell->mainWindow()->resize(1280, 800);
        Flood flood(shell, program.rig, getpid());
        if (!flood.joinAndOpen()) {
            status = 1;
            app.quit();
            return;
        }
        QTest::qWait(2000); // the joins' requests and the open chat's loads settle
        std::printf("program pid %d; %d chats listed, the first open\n", int(getpid()), kVisitors);
        int round = 0;
        for (int rate : rates) {
            if (pause > 0) {
                std::printf("flood at %d msg/s in %d s\n", rate, pause);
                std::fflush(stdout);
                QTest::qWait(pause * 1000);
            }
            if (!flood.run(rate, seconds, ++round))
                status = 1;
            QTest::qWait(2000);
        }
        app.quit();
    });
    app.exec();
    program.office.stop();
    return status;
}
