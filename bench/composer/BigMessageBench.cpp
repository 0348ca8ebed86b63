// One big visitor message in an open chat: a body of 64 KB to 1 MB (UTF-8) of links ("http://a "
// again and again: each occurrence of the address that ends the body is a link), of faces
// ("[微笑]" again and again) or of plain text (words, Chinese and Latin), taken by the transcript
// of the open chat as a live message; and a chat opened again with one and with five stored
// messages of 256 KB of links.
//
// Reports per body: show_ms, from the message's arrival to the end of the first frame the view
// paints after it (the page lays the message out for that frame); longest_stall_ms, the longest
// gap between the ticks of a 20 ms timer on the GUI thread from the arrival until 2 s after that
// frame (the face pictures come in and are laid out meanwhile); busy_ms, the time those ticks
// came late in all (each gap less its 20 ms); and what the page holds: anchors, images and the
// characters of text in the message's bubble. For an opened chat the same, from the load.
// Run: tools/rig/with-env.sh --xvfb -- nice $PWD/build/bench/composer/velmora_big_message_bench
#include "BackOfficeStandIn.h"
#include "BenchmarkOutput.h"
#include "TranscriptBenchMain.h"
#include "FakeHub.h"
#include "FramedTranscript.h"
#include "LogIn.h"
#include "RecordingParts.h"
#include "StallProbe.h"
#include "TranscriptProbes.h"
#include "hub/SingleApplication.h"
#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"
#include "storage/DatabaseManager.h"

#include <QImage>
#include <QWebElement>
#include <QWebFrame>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using transcriptbench::g_office;
using transcriptbench::officeUrl;
using transcriptbench::runFor;

enum Kind { Links, Faces, Text };

// A body of `kilobytes` KB in UTF-8 of one kind.
QString bigBody(Kind kind, int kilobytes)
{
    const QString unit = kind == Links ? QStringLiteral("http://a ")
        : kind == Faces               ? QStringLiteral("[微笑]")
                                      : QStringLiteral("Where is my order 订单在哪里 ");
    const int unitBytes = unit.toUtf8().size();
    return unit.repeated(kilobytes * 1024 / unitBytes);
}

// What the page holds: anchors, images and the characters of text of its bubbles.
void countPage(benchmark::State& state, FramedTranscript& view)
{
    const QWebElement body = view.page()->mainFrame()->documentElement().findFirst(QStringLiteral("body"));
    state.counters["anchors"] = body.findAll(QStringLiteral("p a")).count();
    state.counters["images"] = body.findAll(QStringLiteral("p img")).count();
    int characters = 0;
    for (const transcripttest::Bubble& bubble : transcripttest::bubbles(view))
        characters += bubble.text.size();
    state.counters["text_chars"] = characters;
}

// How long showing took: to the first frame after `start`, and the GUI thread's stalls until 2 s
// after that frame.
void measure(benchmark::State& state, FramedTranscript& view, StallProbe& probe, Clock::time_point start,
             int framesBefore)
{
    if (!view.waitForFrameAfter(framesBefore, std::chrono::minutes(15)))
        state.SkipWithError("no frame after 15 minutes");
    const double shown = msSince(start);
    runFor(2000);
    probe.stop();
    state.SetIterationTime(shown / 1000.0);
    state.counters["show_ms"] = shown;
    state.counters["longest_stall_ms"] = probe.longestMs();
    state.counters["busy_ms"] = probe.lateMs();
    countPage(state, view);
}

// One big live message into an open chat.
void BM_BigMessage(benchmark::State& state)
{
    const Kind kind = static_cast<Kind>(state.range(0));
    const int kilobytes = static_cast<int>(state.range(1));
    const QString body = bigBody(kind, kilobytes);
    static int round = 0;
    for (auto _ : state) {
        const QString peer = QStringLiteral("big%1@velmora.test/web").arg(++round);
        FramedTranscript view;
        showView(view);
        view.loadChatHistory(peer);
        runFor(200);
        StallProbe probe;
        probe.start();
        const int frames = view.frames;
        const Clock::time_point start = Clock::now();
        view.slotMessageReceived(peer, QStringLiteral("visitor"), body);
        measure(state, view, probe, start, frames);
    }
    state.counters["kb"] = body.toUtf8().size() / 1024.0;
}
BENCHMARK(BM_BigMessage)
    ->ArgNames({"kind", "kb"})
    ->ArgsProduct({{Links, Faces, Text}, {64, 256, 512, 1024}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A chat opened again with `count` stored messages of 256 KB of links.
void BM_ReopenBigMessages(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const QString user = QStringLiteral("stored%1").arg(count);
    DatabaseManager* store = appInstance()->databaseManager();
    const QString body = bigBody(Links, 256);
    for (int i = store->chatHistory(user).size(); i < count; ++i) // once, whatever the repetitions
        store->insertChatMessage(user, body, QStringLiteral("0"));
    for (auto _ : state) {
        FramedTranscript view;
        showView(view);
        runFor(200);
        StallProbe probe;
        probe.start();
        const int frames = view.frames;
        const Clock::time_point start = Clock::now();
        view.loadChatHistory(user + QStringLiteral("@velmora.test/web"));
        measure(state, view, probe, start, frames);
    }
}
BENCHMARK(BM_ReopenBigMessages)
    ->ArgName("messages")
    ->Arg(1)
    ->Arg(5)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The first page of the process loads the web engine's runtime and the face picture: done once
// before the figures are taken.
void warmUp()
{
    FramedTranscript view;
    showView(view);
    const QString peer = QStringLiteral("warm@velmora.test/web");
    view.loadChatHistory(peer);
    view.slotMessageReceived(peer, QStringLiteral("visitor"), QStringLiteral("hello [微笑] http://a "));
    runFor(1000);
}

} // namespace

int main(int argc, char** argv)
{
    transcriptbench::Setting setting;
    setting.office = true;
    setting.beforeLogin = [] {
        g_office->setPage("/faces/velmora_f001.png",
                          transcripttest::png(QImage(QStringLiteral(":/emotion/1"))).toStdString(), "image/png");
        writeConfigValue(userIniPath(), QStringLiteral("emotionfaceimageurl"), officeUrl(QStringLiteral("/faces/")));
    };
    setting.warmUp = warmUp;
    return transcriptbench::run(argc, argv, setting);
}
