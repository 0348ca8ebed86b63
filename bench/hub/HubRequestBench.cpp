// Requests through the connection thread, against the rig's Prosody and the workgroup stand-in.
//
//   RosterRoundTrip      the GUI thread asks for the workgroup roster; timed until both roster
//                        items have come back as signalWorkgroupRoster in the GUI thread (post to
//                        the connection thread, TLS, Prosody, stand-in, receiver, hand-over back)
//   RequestBurst/N       the GUI thread posts N requests at once; timed until the stand-in has
//                        received all N (requests/s in the counter)
// Run: tools/rig/with-env.sh -- build/bench/hub/velmora_hub_request_bench
#include "support/HubDriver.h"

#include "BenchmarkOutput.h"

#include <benchmark/benchmark.h>

using namespace hubtest;

namespace {

testsupport::RigFixture* g_rig = nullptr;

void BM_RosterRoundTrip(benchmark::State& state)
{
    int items = 0;
    auto connection = QObject::connect(&app(), &SingleApplication::signalWorkgroupRoster, [&items] { ++items; });
    for (auto _ : state) {
        items = 0;
        app().queryRoster();
        while (items < 2)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    QObject::disconnect(connection);
}
BENCHMARK(BM_RosterRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RequestBurst(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::string agent = g_rig->agentFullJid("agent1");
    const auto isRequest = [agent](const standin::Stanza& s) {
        return s.from == agent && s.element == "history-conversation2";
    };
    for (auto _ : state) {
        g_rig->standIn().clearRecord();
        for (int i = 0; i < count; ++i)
            app().sendWorkgroupHistoryConversation(QString::number(i));
        while (g_rig->standIn().received(isRequest).size() < static_cast<size_t>(count))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    state.counters["requests_per_s"] =
        benchmark::Counter(static_cast<double>(count) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RequestBurst)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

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
        std::fprintf(stderr, "rig: %s\n", rig.error().c_str());
        return 1;
    }
    g_rig = &rig;
    rig.writeUserIni(QDir::currentPath().toStdString());
    if (!loginAndSettle(rig, QStringLiteral("agent1"), QString::fromStdString(rig.server().password("agent1"))))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    logoutAndWait();
    return 0;
}
