// Visitor messages from 20 visitors flood the agent: the stand-in sends them through Prosody at
// a steady offered rate; each is counted when the hub has stored it and emitted
// signalMessageWithIdReceived. Reports the sustained rate (messages/s from the first send to
// the last signal), the latency from the stand-in's send to the signal (p50, p99) and to the
// stand-in's receipt of the message's acknowledgement ("message-ack", p50, p99), the processor
// time of the GUI thread and of the connection thread as a share of one core over the flood
// (from the first send to the last acknowledgement), and whether every message was stored and
// acknowledged. Run: tools/rig/with-env.sh -- build/bench/hub/velmora_hub_bench
#include "support/HubDriver.h"

#include "BenchmarkOutput.h"
#include "ThreadCpu.h"

#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"
#include "storage/DatabaseManager.h"

#include <benchmark/benchmark.h>

#include <QTimer>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <unordered_map>

using namespace hubtest;
using namespace hubbench;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kVisitors = 20;
testsupport::RigFixture* g_rig = nullptr;

std::int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

void BM_VisitorFlood(benchmark::State& state)
{
    const int messages = static_cast<int>(state.range(0));
    const int offeredPerSecond = static_cast<int>(state.range(1));
    static int round = 0;
    for (auto _ : state) {
        ++round;
        std::vector<double> latenciesMs;
        latenciesMs.reserve(messages);
        std::int64_t lastSignalNs = 0;
        auto connection = QObject::connect(&app(), &SingleApplication::signalMessageWithIdReceived,
                                           [&](const QString&, const QString&, const QString&, const QString& body) {
                                               const std::int64_t sent =
                                                   body.section(QLatin1Char(' '), 1, 1).toLongLong();
                                               lastSignalNs = nowNs();
                                               latenciesMs.push_back((lastSignalNs - sent) / 1e6);
                                           });
        // The acknowledgements, as the stand-in receives them: watched from a thread of their own,
        // so that the GUI thread's time is the workstation's alone.
        std::mutex sendTimesLock;
        std::unordered_map<std::string, std::int64_t> sendTimes;
        std::vector<double> ackLatenciesMs;
        std::atomic<int> acknowledged{0};
        std::atomic<std::int64_t> lastAckNs{0};
        std::atomic<bool> watching{true};
        const auto isAck = standin::WorkgroupStandIn::iqElement("message-ack");
        long afterSequence = 0;
        if (const auto last = g_rig->standIn().received(); !last.empty())
            afterSequence = last.back().sequence;
        std::thread ackWatch([&] {
            while (watching) {
                const auto ack = g_rig->standIn().waitFor(isAck, 100, afterSequence);
                if (!ack)
                    continue;
                afterSequence = ack->sequence;
                const std::int64_t at = nowNs();
                std::lock_guard<std::mutex> lock(sendTimesLock);
                const auto sentAt = sendTimes.find(ack->field("msgpacketid"));
                if (sentAt == sendTimes.end())
                    continue;
                ackLatenciesMs.push_back((at - sentAt->second) / 1e6);
                lastAckNs = at;
                ++acknowledged;
            }
        });
        // The GUI thread sleeps between events; this timer wakes it each millisecond to send what
        // is due (a loop that polled the queue would be counted as the workstation's time).
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.start(1);
        const double guiCpu = threadCpuSeconds();
        const double connectionCpu = namedThreadCpuSeconds(QStringLiteral("GlooxClient"));
        const std::int64_t firstNs = nowNs();
        const std::int64_t intervalNs = 1000000000LL / offeredPerSecond;
        int sent = 0;
        while (static_cast<int>(latenciesMs.size()) < messages) {
            // Send what is due by now, then let the GUI thread work.
            const std::int64_t due = std::min<std::int64_t>(messages, (nowNs() - firstNs) / intervalNs + 1);
            for (; sent < due; ++sent) {
                const std::string visitor = "flood" + std::to_string(sent % kVisitors) + "@" + g_rig->domain() + "/web";
                const std::string id = "F" + std::to_string(round) + "-" + std::to_string(sent);
                {
                    std::lock_guard<std::mutex> lock(sendTimesLock);
                    sendTimes.emplace(id, nowNs());
                }
                g_rig->standIn().sendMessage({visitor, g_rig->agentFullJid("agent1"), id, "Flood", "",
                                              "msg " + std::to_string(nowNs()) + " " + id});
            }
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (nowNs() - firstNs > 120LL * 1000000000LL) {
                state.SkipWithError("messages missing after 120 s");
                break;
            }
        }
        // Then every acknowledgement (the GUI thread runs on, as it would).
        while (acknowledged < messages && nowNs() - firstNs < 130LL * 1000000000LL)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const std::int64_t endNs = std::max<std::int64_t>(lastAckNs, lastSignalNs);
        const double floodSeconds = (endNs - firstNs) / 1e9;
        const double guiCores = (threadCpuSeconds() - guiCpu) / floodSeconds;
        const double connectionCores =
            (namedThreadCpuSeconds(QStringLiteral("GlooxClient")) - connectionCpu) / floodSeconds;
        watching = false;
        ackWatch.join();
        QObject::disconnect(connection);
        int stored = 0;
        for (int v = 0; v < kVisitors; ++v)
            for (const auto& row : app().databaseManager()->chatHistory(QStringLiteral("flood%1").arg(v)))
                stored += row.content.contains(QStringLiteral(" F%1-").arg(round)) ? 1 : 0;
        std::sort(latenciesMs.begin(), latenciesMs.end());
        const auto pct = [&](double p) {
            return latenciesMs.empty() ? 0.0 : latenciesMs[std::size_t(p * (latenciesMs.size() - 1))];
        };
        state.counters["msgs_per_s"] = messages / ((lastSignalNs - firstNs) / 1e9);
        state.counters["p50_ms"] = pct(0.50);
        state.counters["p99_ms"] = pct(0.99);
        std::sort(ackLatenciesMs.begin(), ackLatenciesMs.end());
        const auto ackPct = [&](double p) {
            return ackLatenciesMs.empty() ? 0.0 : ackLatenciesMs[std::size_t(p * (ackLatenciesMs.size() - 1))];
        };
        state.counters["ack_p50_ms"] = ackPct(0.50);
        state.counters["ack_p99_ms"] = ackPct(0.99);
        state.counters["acknowledged"] = static_cast<double>(acknowledged);
        state.counters["gui_thread_cores"] = guiCores;
        state.counters["connection_thread_cores"] = connectionCores;
        state.counters["stored"] = stored;
        state.counters["signalled"] = static_cast<double>(latenciesMs.size());
    }
}
BENCHMARK(BM_VisitorFlood)
    ->Args({2000, 200})
    ->Args({10000, 1000})
    ->Args({5000, 1000})
    ->Args({5000, 2000})
    ->Args({5000, 100000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    keepBenchmarkOutputInPlace(argc, argv); // before the program moves into its own folder
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        return 2;
    auto parts = std::make_unique<RecordingParts>();
    testkit::useParts(parts.get());
    SingleApplication application(argc, argv, std::move(parts));
    testsupport::RigFixture rig;
    if (!rig.start()) {
        fprintf(stderr, "rig: %s\n", rig.error().c_str());
        return 1;
    }
    g_rig = &rig;
    rig.writeUserIni(QDir::currentPath().toStdString());
    writeConfigValue(userIniPath(), QLatin1String(ConfigKey::DoPlayMessageVoice), QStringLiteral("0"));
    if (!loginAndWaitForIdentity(QStringLiteral("agent1"), QString::fromStdString(rig.server().password("agent1"))))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    logoutAndWait();
    return 0;
}
