// The GUI thread on a slow disk: every sync of the local store takes 30 ms (a SQLite VFS over the
// system's that waits in xSync, SyncWatchVfs), and visitor messages of 20 visitors come over the
// fake connection at 1,000 messages/s for 5 s. A 1 ms timer of the GUI thread measures how long
// the thread is away from its event loop: the longest gap between two of its runs is the longest
// stall (a window frozen that long). Reports that stall, the gaps of 50 ms or more, the syncs made
// and those made in the GUI thread, the latency from a message's send to its acknowledgement on
// the wire (p50, p99, max: the acknowledgement waits for its row to be on the disk), and how many
// messages were acknowledged and stored.
// Run: build/bench/hub/velmora_hub_slow_sync_bench (no rig needed).
#include "FakeHubBenchMain.h"
#include "SyncWatchVfs.h"

#include "storage/DatabaseManager.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <thread>

using namespace testkit;
using Clock = std::chrono::steady_clock;
using testsupport::SyncWatchVfs;

namespace {

constexpr int kVisitors = 20;
constexpr int kSyncMs = 30;

void BM_SlowSyncFlood(benchmark::State& state)
{
    const int perSecond = static_cast<int>(state.range(0));
    const int seconds = static_cast<int>(state.range(1));
    const int messages = perSecond * seconds;
    static int round = 0;
    for (auto _ : state) {
        ++round;
        SyncWatchVfs::delayMs() = kSyncMs;
        const long syncsBefore = SyncWatchVfs::syncs();
        const long guiSyncsBefore = SyncWatchVfs::syncsInInstallingThread();
        // The GUI thread's heartbeat: the gaps between its runs.
        QElapsedTimer beat;
        qint64 lastBeat = -1;
        qint64 longestGap = 0;
        int longGaps = 0;
        QTimer heartbeat;
        heartbeat.setTimerType(Qt::PreciseTimer);
        heartbeat.setInterval(1);
        QObject::connect(&heartbeat, &QTimer::timeout, [&] {
            const qint64 now = beat.nsecsElapsed();
            if (lastBeat >= 0) {
                const qint64 gap = now - lastBeat;
                longestGap = std::max(longestGap, gap);
                if (gap >= 50'000'000)
                    ++longGaps;
            }
            lastBeat = now;
        });
        beat.start();
        heartbeat.start();

        // The messages, paced from a thread of their own; their send times by id.
        std::vector<Clock::time_point> sentAt(messages);
        std::atomic<int> fed{0};
        std::thread feeder([&] {
            const auto start = Clock::now();
            for (int i = 0; i < messages; ++i) {
                std::this_thread::sleep_until(start + std::chrono::microseconds(i * 1'000'000LL / perSecond));
                const std::string id = "S" + std::to_string(round) + "-" + std::to_string(i);
                sentAt[i] = Clock::now();
                server().send("<message from='slow" + std::to_string(i % kVisitors) +
                              "@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='" + id +
                              "'><subject>Slow</subject><body>msg " + id + "</body></message>");
                fed = i + 1;
            }
        });
        // Until every acknowledgement is on the wire: each one's latency from its message's send,
        // read in a thread of its own (the GUI thread only runs its event loop meanwhile).
        const std::string marker = "msgpacketid='S" + std::to_string(round) + "-";
        std::vector<double> ackMs;
        ackMs.reserve(messages);
        std::atomic<bool> done{false};
        const auto first = Clock::now();
        std::thread watcher([&] {
            std::size_t counted = 0;
            while (int(ackMs.size()) < messages && Clock::now() - first < std::chrono::seconds(seconds + 60)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                const std::vector<std::string> all = server().sent();
                const auto now = Clock::now();
                for (; counted < all.size(); ++counted) {
                    const std::size_t at = all[counted].find(marker);
                    if (at == std::string::npos)
                        continue;
                    const int i = std::atoi(all[counted].c_str() + at + marker.size());
                    if (i >= 0 && i < fed)
                        ackMs.push_back(std::chrono::duration<double, std::milli>(now - sentAt[i]).count());
                }
            }
            done = true;
        });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); // the heartbeat wakes it
        watcher.join();
        feeder.join();
        heartbeat.stop();
        SyncWatchVfs::delayMs() = 0;
        if (int(ackMs.size()) < messages)
            state.SkipWithError("acknowledgements missing");
        std::sort(ackMs.begin(), ackMs.end());
        auto percentile = [&](double p) {
            return ackMs.empty() ? 0.0 : ackMs[std::min(ackMs.size() - 1, std::size_t(p * ackMs.size()))];
        };
        int stored = 0;
        for (int v = 0; v < kVisitors; ++v)
            for (const auto& row : app().databaseManager()->chatHistory(QStringLiteral("slow%1").arg(v)))
                stored += row.content.contains(QStringLiteral(" S%1-").arg(round)) ? 1 : 0;
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - first).count());
        state.counters["longest_stall_ms"] = longestGap / 1e6;
        state.counters["stalls_50ms_or_more"] = longGaps;
        state.counters["syncs"] = SyncWatchVfs::syncs() - syncsBefore;
        state.counters["syncs_in_gui_thread"] = SyncWatchVfs::syncsInInstallingThread() - guiSyncsBefore;
        state.counters["ack_p50_ms"] = percentile(0.5);
        state.counters["ack_p99_ms"] = percentile(0.99);
        state.counters["ack_max_ms"] = ackMs.empty() ? 0.0 : ackMs.back();
        state.counters["acknowledged"] = double(ackMs.size());
        state.counters["stored"] = stored;
    }
}
BENCHMARK(BM_SlowSyncFlood)->Args({1000, 5})->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    // Before the store opens its file: every connection of the process goes through the shim.
    if (!SyncWatchVfs::install()) {
        fprintf(stderr, "the slow-sync VFS cannot be installed\n");
        return 1;
    }
    return runBenchmarksLoggedIn(argc, argv);
}
