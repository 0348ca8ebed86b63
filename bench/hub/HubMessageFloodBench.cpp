// Visitor messages from 20 visitors flood the agent: the stand-in sends them through Prosody at
// a steady offered rate; each is counted when the hub has stored it and emitted
// signalMessageWithIdReceived. Reports the sustained rate (messages/s from the first send to
// the last signal), the latency from the stand-in's send to the signal (p50, p99) and whether
// every message was stored. Run: tools/rig/with-env.sh -- build/bench/hub/velmora_hub_bench
#include "support/HubDriver.h"

#include "BenchmarkOutput.h"

#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"
#include "storage/DatabaseManager.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace hubtest;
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
        const std::int64_t firstNs = nowNs();
        const std::int64_t intervalNs = 1000000000LL / offeredPerSecond;
        int sent = 0;
        while (static_cast<int>(latenciesMs.size()) < messages) {
            // Send what is due by now, then let the GUI thread work.
            const std::int64_t due = std::min<std::int64_t>(messages, (nowNs() - firstNs) / intervalNs + 1);
            for (; sent < due; ++sent) {
                const std::string visitor = "flood" + std::to_string(sent % kVisitors) + "@" + g_rig->domain() + "/web";
                const std::string id = "F" + std::to_string(round) + "-" + std::to_string(sent);
                g_rig->standIn().sendMessage({visitor, g_rig->agentFullJid("agent1"), id, "Flood", "",
                                              "msg " + std::to_string(nowNs()) + " " + id});
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (nowNs() - firstNs > 120LL * 1000000000LL) {
                state.SkipWithError("messages missing after 120 s");
                break;
            }
        }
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
        state.counters["stored"] = stored;
        state.counters["signalled"] = static_cast<double>(latenciesMs.size());
    }
}
BENCHMARK(BM_VisitorFlood)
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
