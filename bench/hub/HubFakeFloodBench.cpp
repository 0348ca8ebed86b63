// The workstation's own ceiling, without a server: visitor messages of 20 visitors are fed to the
// hub over the fake connection, all at once; each is counted when its acknowledgement
// ("message-ack") has been written to the connection, which the workstation does once it has
// stored the message (and emitted signalMessageWithIdReceived). Reports the rate (messages/s
// from the first message fed to the last acknowledgement written), the time to the last signal
// and how many acknowledgements were written by then, the processor time per message of the
// connection thread and of the GUI thread, and how many were acknowledged, stored and signalled.
// Run: build/bench/hub/velmora_hub_fake_bench (no rig needed).
#include "FakeHubBenchMain.h"

#include "ThreadCpu.h"
#include "storage/DatabaseManager.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace testkit;
using namespace hubbench;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kVisitors = 20;

// The acknowledgement of a message of this round, as the workstation writes it.
std::string ackMarker(int round)
{
    return "msgpacketid='F" + std::to_string(round) + "-";
}

void BM_FakeConnectionFlood(benchmark::State& state)
{
    const int messages = static_cast<int>(state.range(0));
    static int round = 0;
    for (auto _ : state) {
        ++round;
        int signalled = 0;
        auto connection =
            QObject::connect(&app(), &SingleApplication::signalMessageWithIdReceived,
                             [&](const QString&, const QString&, const QString&, const QString&) { ++signalled; });
        std::vector<std::string> stanzas;
        stanzas.reserve(messages);
        for (int i = 0; i < messages; ++i) {
            const std::string id = "F" + std::to_string(round) + "-" + std::to_string(i);
            stanzas.push_back("<message from='flood" + std::to_string(i % kVisitors) +
                              "@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='" + id +
                              "'><subject>Flood</subject><body>msg " + id + "</body></message>");
        }
        const std::size_t sentBefore = server().sentCount();
        const double connectionCpu = namedThreadCpuSeconds(QStringLiteral("GlooxClient"));
        const double guiCpu = threadCpuSeconds();
        const auto first = Clock::now();
        for (const std::string& stanza : stanzas)
            server().send(stanza);
        // Until every acknowledgement is on the wire; new stanzas are counted once each.
        const std::string marker = ackMarker(round);
        std::size_t counted = sentBefore;
        int acknowledged = 0;
        int acknowledgedAtLastSignal = -1;
        double lastSignalSeconds = 0;
        while (acknowledged < messages) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            acknowledged += static_cast<int>(server().countSent(marker, counted, &counted));
            if (signalled == messages && acknowledgedAtLastSignal < 0) {
                lastSignalSeconds = std::chrono::duration<double>(Clock::now() - first).count();
                acknowledgedAtLastSignal = acknowledged;
            }
            if (Clock::now() - first > std::chrono::seconds(120)) {
                state.SkipWithError("acknowledgements missing after 120 s");
                break;
            }
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - first).count();
        // Should the last signal come after the last acknowledgement.
        while (signalled < messages && Clock::now() - first < std::chrono::seconds(130))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (acknowledgedAtLastSignal < 0) {
            lastSignalSeconds = std::chrono::duration<double>(Clock::now() - first).count();
            acknowledgedAtLastSignal = acknowledged;
        }
        const double guiPerMessage = (threadCpuSeconds() - guiCpu) / messages;
        const double connectionPerMessage =
            (namedThreadCpuSeconds(QStringLiteral("GlooxClient")) - connectionCpu) / messages;
        QObject::disconnect(connection);

        int stored = 0;
        for (int v = 0; v < kVisitors; ++v)
            for (const auto& row : app().databaseManager()->chatHistory(QStringLiteral("flood%1").arg(v)))
                stored += row.content.contains(QStringLiteral(" F%1-").arg(round)) ? 1 : 0;
        state.SetIterationTime(seconds);
        state.counters["msgs_per_s"] = acknowledged / seconds; // acknowledgements written per second
        state.counters["last_ack_ms"] = seconds * 1000.0;
        state.counters["last_signal_ms"] = lastSignalSeconds * 1000.0;
        state.counters["acked_at_last_signal"] = acknowledgedAtLastSignal;
        state.counters["connection_thread_us"] = connectionPerMessage * 1e6;
        state.counters["gui_thread_us"] = guiPerMessage * 1e6;
        state.counters["acknowledged"] = acknowledged;
        state.counters["stored"] = stored;
        state.counters["signalled"] = signalled;
    }
}
BENCHMARK(BM_FakeConnectionFlood)
    ->Arg(10000)
    ->Arg(50000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarksLoggedIn(argc, argv);
}
