// Messages of one letter and stacked combining marks, 10,000 characters each (as long as a message
// may be), against plain text of the same length: a chat holding 100 of them opened, and opened
// again; and 10 such messages a second arriving live in an open chat for 5 s.
//
// Reports for an opened chat: show_ms, from the load to the end of the first frame the view paints
// after it; longest_stall_ms and busy_ms, the longest gap between the ticks of a 20 ms timer on the
// GUI thread and the time those ticks came late in all, until 2 s after that frame. For the live
// messages: busy_ms and longest_stall_ms over the 5 s and until the last message is painted,
// elapsed_ms that time in all.
// Run: tools/rig/with-env.sh --xvfb -- nice $PWD/build/bench/composer/velmora_stacked_marks_bench
#include "BenchmarkOutput.h"
#include "TranscriptBenchMain.h"
#include "FakeHub.h"
#include "FramedTranscript.h"
#include "LogIn.h"
#include "RecordingParts.h"
#include "StallProbe.h"
#include "hub/SingleApplication.h"
#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"
#include "storage/DatabaseManager.h"

#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

enum Kind { Stacked, Plain };

constexpr int kLength = 10000; // the characters of one message
constexpr int kStored = 100; // the messages of the opened chat

QString body(Kind kind)
{
    if (kind == Plain)
        return QStringLiteral("Where is my order 订单在哪里 ").repeated(kLength).left(kLength);
    // One letter, then acute, diaeresis, circumflex and tilde above it, again and again.
    return QLatin1Char('Z') + QString::fromUtf8("\u0301\u0308\u0302\u0303").repeated(kLength / 4).left(kLength - 1);
}

using transcriptbench::runFor;

// A chat holding 100 such messages, opened (the first iteration) and opened again (the second).
void BM_OpenChat(benchmark::State& state)
{
    const Kind kind = static_cast<Kind>(state.range(0));
    const QString user = kind == Stacked ? QStringLiteral("stacked") : QStringLiteral("plain");
    DatabaseManager* store = appInstance()->databaseManager();
    const QString text = body(kind);
    for (int i = store->chatHistory(user).size(); i < kStored; ++i) // once, whatever the repetitions
        store->insertChatMessage(user, text, QStringLiteral("0"));
    FramedTranscript view;
    showView(view);
    runFor(200);
    int round = 0;
    for (auto _ : state) {
        view.showNothing();
        runFor(200);
        StallProbe probe;
        probe.start();
        const int frames = view.frames;
        const Clock::time_point start = Clock::now();
        view.loadChatHistory(user + QStringLiteral("@velmora.test/web"));
        if (!view.waitForFrameAfter(frames, std::chrono::minutes(5)))
            state.SkipWithError("no frame after 5 minutes");
        const double shown = msSince(start);
        runFor(2000);
        probe.stop();
        state.SetIterationTime(shown / 1000.0);
        state.counters[round++ == 0 ? "open_ms" : "reopen_ms"] = shown;
        state.counters["longest_stall_ms"] = std::max<double>(state.counters["longest_stall_ms"], probe.longestMs());
        state.counters["busy_ms"] = probe.lateMs();
    }
}
BENCHMARK(BM_OpenChat)
    ->ArgName("plain")
    ->Arg(Stacked)
    ->Arg(Plain)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// 10 messages a second for 5 s into an open chat.
void BM_LiveMessages(benchmark::State& state)
{
    const Kind kind = static_cast<Kind>(state.range(0));
    const QString text = body(kind);
    static int round = 0;
    for (auto _ : state) {
        const QString peer = QStringLiteral("live%1@velmora.test/web").arg(++round);
        FramedTranscript view;
        showView(view);
        view.loadChatHistory(peer);
        runFor(200);
        StallProbe probe;
        probe.start();
        int sent = 0;
        int framesBeforeLast = 0;
        QTimer arrivals;
        arrivals.setTimerType(Qt::PreciseTimer);
        QObject::connect(&arrivals, &QTimer::timeout, [&] {
            framesBeforeLast = view.frames;
            view.slotMessageReceived(peer, QStringLiteral("visitor"), text);
            if (++sent == 50)
                arrivals.stop();
        });
        const Clock::time_point start = Clock::now();
        arrivals.start(100);
        while (sent < 50)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!view.waitForFrameAfter(framesBeforeLast, std::chrono::minutes(5)))
            state.SkipWithError("no frame after 5 minutes");
        const double elapsed = msSince(start);
        probe.stop();
        state.SetIterationTime(elapsed / 1000.0);
        state.counters["elapsed_ms"] = elapsed;
        state.counters["busy_ms"] = probe.lateMs();
        state.counters["longest_stall_ms"] = probe.longestMs();
    }
}
BENCHMARK(BM_LiveMessages)
    ->ArgName("plain")
    ->Arg(Stacked)
    ->Arg(Plain)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The first page of the process loads the web engine's runtime: done once before the figures.
void warmUp()
{
    FramedTranscript view;
    showView(view);
    const QString peer = QStringLiteral("warm@velmora.test/web");
    view.loadChatHistory(peer);
    view.slotMessageReceived(peer, QStringLiteral("visitor"), QStringLiteral("hello"));
    runFor(1000);
}

} // namespace

int main(int argc, char** argv)
{
    transcriptbench::Setting setting;
    setting.warmUp = warmUp;
    return transcriptbench::run(argc, argv, setting);
}
