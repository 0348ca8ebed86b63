// The transcript view with a long history: opening a visitor's transcript of 10,000 stored
// messages (the latest rows read from the store, rendered, set as the page, scrolled to the
// end; then the first frame), and live messages appended into the open page, one at a time and
// in bursts of 100 (messages that arrive together), each timed until the view's next frame
// as the program paints it: the event loop runs, the view paints when its update comes (no
// forced repaint). Faces and pictures come from the back-office stand-in over HTTP, as from the
// platform.
//
// The memory that 60,000 live messages cost in the open chat (target: the page holds at most
// `keptInPage` messages, so the growth is that of the kept document, well under 1 KB a message).
//
// Last, a flood through the whole pipeline: visitor messages come over the hub's fake
// connection (parsed in the connection thread as if read from a socket), the hub stores each
// and emits it, and the open transcript of that visitor shows it.
//
// And a face flood: one visitor body of 1 to 160 KB of face texts (every one of the store's 105
// once, then one face again and again), rendered by the transcript's renderer with the store's
// face table.
//
// Reports per open: load_ms (loadChatHistory) and paint_ms (to the end of the first frame after
// it); per append series: the mean time from an append to the end of the next frame around the
// 100th, 1,000th and 10,000th append and at the end of the series, p50, p99 and the largest,
// and the frames painted per append; per burst: the time from the first of 100 appends to the
// end of the next frame and of the last frame the burst brings, the frames painted, and how
// many bursts' first frame showed the end of the page (the newest message); for the flood:
// msgs_per_s from the first stanza fed to the last message in the page, and how many were
// stored and shown. Targets: open <= 200 ms; appends flat as the page grows; the face flood's
// us_per_kb flat from 1 to 160 KB; >= 1,000 messages/s shown over 10,000 (the flood into the
// chat window's open chat: bench/chat/ChatFloodBench.cpp).
// Run: build/bench/composer/velmora_transcript_bench (no rig needed)
#include "ResidentMemory.h"
#include "BackOfficeStandIn.h"
#include "BenchmarkOutput.h"
#include "TranscriptBenchMain.h"
#include "FramedTranscript.h"
#include "FakeHub.h"
#include "LogIn.h"
#include "RecordingParts.h"
#include "TranscriptProbes.h"
#include "composer/ChatMessageRecordsWidget.h"
#include "hub/SingleApplication.h"
#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"
#include "storage/DatabaseManager.h"
#include "storage/StoreSeeds.h"

#include <QBuffer>
#include <QImage>
#include <QWebFrame>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>

namespace {

using transcriptbench::g_office;
using transcriptbench::officeUrl;

// The body of the i-th message: mostly text, with faces, voice clips, links and pictures
// among them.
QString body(int i)
{
    if (i % 50 == 7)
        return QStringLiteral("<img src='%1'/>").arg(officeUrl(QStringLiteral("/p/photo.png")));
    if (i % 25 == 3)
        return officeUrl(QStringLiteral("/v/%1.amr").arg(i));
    if (i % 10 == 1)
        return QStringLiteral("好的[微笑]，谢谢 message %1 [撇嘴]").arg(i);
    if (i % 33 == 5)
        return QStringLiteral("see http://help.velmora.test/page%1.html").arg(i);
    return QStringLiteral("Message %1: when will my order <%1> arrive? & is it insured?").arg(i);
}

// A visitor with `count` stored messages, stored once.
QString storedVisitor(int count)
{
    const QString user = QStringLiteral("bench%1").arg(count);
    DatabaseManager* store = appInstance()->databaseManager();
    if (store->chatHistory(user).size() < count) {
        for (int i = 0; i < count; ++i)
            store->insertChatMessage(user, body(i), i % 3 == 0 ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return user + QStringLiteral("@velmora.test/web");
}

void BM_OpenTranscript(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const QString peer = storedVisitor(count);
    std::vector<double> loads, paints;
    for (auto _ : state) {
        FramedTranscript view;
        showView(view);
        const Clock::time_point start = Clock::now();
        view.loadChatHistory(peer);
        const double loaded = msSince(start);
        const int frames = view.frames;
        if (!view.waitForFrameAfter(frames)) // the first frame of the opened transcript
            state.SkipWithError("no frame after the load");
        const double painted = msSince(start);
        state.SetIterationTime(loaded / 1000.0);
        loads.push_back(loaded);
        paints.push_back(painted);
        if (view.shownMessageCount() != std::min(count, int(ChatMessageRecordsWidget::shownAtOpen)))
            state.SkipWithError("the transcript does not show its latest messages");
        state.counters["in_page"] = view.shownMessageCount();
        state.counters["in_document"] = view.messageCount();
        settle();
    }
    state.counters["load_ms"] = std::accumulate(loads.begin(), loads.end(), 0.0) / loads.size();
    state.counters["paint_ms"] = std::accumulate(paints.begin(), paints.end(), 0.0) / paints.size();
    state.counters["load_max_ms"] = *std::max_element(loads.begin(), loads.end());
}
BENCHMARK(BM_OpenTranscript)->Arg(1000)->Arg(10000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// Appends `appends` live messages, one at a time, into a transcript opened with `stored`
// messages; each append is timed until the view has painted.
void appendSeries(benchmark::State& state, int stored, int appends, int window)
{
    const QString peer = stored > 0 ? storedVisitor(stored) : QStringLiteral("nobody@velmora.test/web");
    for (auto _ : state) {
        FramedTranscript view;
        showView(view);
        view.loadChatHistory(peer);
        settle();
        const int shownBefore = view.messageCount();
        const int framesBefore = view.frames;
        std::vector<double> costs;
        costs.reserve(appends);
        const Clock::time_point all = Clock::now();
        for (int i = 0; i < appends; ++i) {
            const Clock::time_point start = Clock::now();
            const int frames = view.frames;
            view.appendMessage(body(i), QStringLiteral("10:00:00"), i % 2 == 0);
            if (!view.waitForFrameAfter(frames)) {
                state.SkipWithError("no frame after an append");
                break;
            }
            costs.push_back(msSince(start) * 1000.0);
        }
        if (static_cast<int>(costs.size()) < appends)
            break;
        state.counters["frames_per_append"] = double(view.frames - framesBefore) / appends;
        state.counters["appended"] = view.messageCount() - shownBefore;
        state.SetIterationTime(msSince(all) / 1000.0);
        auto meanOf = [&](int from) {
            return std::accumulate(costs.begin() + from, costs.begin() + from + window, 0.0) / window;
        };
        // Around the 100th, the 1,000th and the 10,000th append, and the last ones.
        for (int at : {100, 1000, 10000}) {
            const int from = std::max(0, at - window / 2);
            if (from + window <= appends)
                state.counters["at_" + std::to_string(at) + "_us"] = meanOf(from);
        }
        state.counters["at_end_us"] = meanOf(appends - window);
        std::vector<double> sorted = costs;
        std::sort(sorted.begin(), sorted.end());
        state.counters["p50_us"] = sorted[sorted.size() / 2];
        state.counters["p99_us"] = sorted[sorted.size() * 99 / 100];
        state.counters["max_us"] = sorted.back();
        settle();
    }
}

// 1,000 live messages into an open transcript of 10,000.
void BM_AppendIntoOpenTranscript(benchmark::State& state)
{
    appendSeries(state, static_cast<int>(state.range(0)), 1000, 100);
}
BENCHMARK(BM_AppendIntoOpenTranscript)->Arg(10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A page that grows from empty to 10,100 messages: the cost at the 100th append against the
// cost at the 1,000th and at the 10,000th.
void BM_AppendGrowingPage(benchmark::State& state)
{
    appendSeries(state, 0, 10100, 200);
}
BENCHMARK(BM_AppendGrowingPage)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Bursts of `state.range(1)` live messages that arrive together (appended in one turn of the
// event loop) into an open transcript of `state.range(0)`: the time from the first append to
// the end of the next frame, and to the end of the last frame the burst brings.
void BM_AppendBurst(benchmark::State& state)
{
    const int stored = static_cast<int>(state.range(0));
    const int burst = static_cast<int>(state.range(1));
    constexpr int kBursts = 20;
    const QString peer = storedVisitor(stored);
    for (auto _ : state) {
        FramedTranscript view;
        showView(view);
        view.loadChatHistory(peer);
        settle();
        std::vector<double> firstFrames, lastFrames;
        int frames = 0;
        int firstAtEnd = 0; // bursts whose first frame showed the newest message
        for (int b = 0; b < kBursts; ++b) {
            const int before = view.frames;
            const Clock::time_point start = Clock::now();
            for (int i = 0; i < burst; ++i)
                view.appendMessage(body(b * burst + i), QStringLiteral("10:00:00"), i % 2 == 0);
            if (!view.waitForFrameAfter(before)) {
                state.SkipWithError("no frame after a burst");
                break;
            }
            firstFrames.push_back(msSince(start));
            firstAtEnd += view.lastFrameAtEnd ? 1 : 0;
            // Any frame more that the burst brings (the scroll to the newest message) comes now.
            const Clock::time_point idle = Clock::now();
            while (Clock::now() - idle < std::chrono::milliseconds(100))
                QCoreApplication::processEvents(QEventLoop::AllEvents);
            lastFrames.push_back(std::chrono::duration<double, std::milli>(view.lastFrame - start).count());
            frames += view.frames - before;
        }
        if (lastFrames.empty())
            break;
        state.SetIterationTime(std::accumulate(lastFrames.begin(), lastFrames.end(), 0.0) / 1000.0);
        const auto median = [](std::vector<double> values) {
            std::sort(values.begin(), values.end());
            return values[values.size() / 2];
        };
        state.counters["first_frame_p50_ms"] = median(firstFrames);
        state.counters["last_frame_p50_ms"] = median(lastFrames);
        state.counters["last_frame_max_ms"] = *std::max_element(lastFrames.begin(), lastFrames.end());
        state.counters["per_message_us"] = median(lastFrames) * 1000.0 / burst;
        state.counters["frames_per_burst"] = double(frames) / lastFrames.size();
        state.counters["first_frame_at_end"] = double(firstAtEnd) / lastFrames.size();
        settle();
    }
}
BENCHMARK(BM_AppendBurst)->Args({10000, 100})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The memory that `state.range(0)` live messages cost in the open chat: appended in bursts of
// 100 (each laid out and painted), then the resident growth over the open transcript, per
// message, and the messages the page holds.
void BM_LiveMessagesMemory(benchmark::State& state)
{
    const int messages = static_cast<int>(state.range(0));
    for (auto _ : state) {
        FramedTranscript view;
        showView(view);
        view.loadChatHistory(QStringLiteral("memory@velmora.test/web"));
        settle();
        const long before = residentKb();
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < messages; ++i) {
            view.appendMessage(QStringLiteral("Message %1: when will my order arrive? Is it insured?").arg(i),
                               QStringLiteral("10:00:00"), i % 2 == 0);
            if (i % 100 == 99) {
                const int frames = view.frames;
                view.waitForFrameAfter(frames);
            }
        }
        settle();
        const long after = residentKb();
        state.SetIterationTime(msSince(start) / 1000.0);
        state.counters["rss_growth_mb"] = (after - before) / 1024.0;
        state.counters["kb_per_message"] = double(after - before) / messages;
        state.counters["in_page"] = view.shownMessageCount();
        state.counters["in_document"] = view.messageCount();
    }
}
BENCHMARK(BM_LiveMessagesMemory)->Arg(60000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Visitor messages flooding an open chat: socket -> hub -> store -> transcript.
void BM_FloodOpenChat(benchmark::State& state)
{
    const int messages = static_cast<int>(state.range(0));
    static int round = 0;
    for (auto _ : state) {
        ++round;
        const QString user = QStringLiteral("flood%1").arg(round);
        FramedTranscript view;
        showView(view);
        view.loadChatHistory(user + QStringLiteral("@xmpp.test/web"));
        settle();
        std::vector<std::string> stanzas;
        stanzas.reserve(messages);
        for (int i = 0; i < messages; ++i)
            stanzas.push_back("<message from='" + user.toStdString() +
                              "@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='F" + std::to_string(round) +
                              "-" + std::to_string(i) + "'><subject>Flood</subject><body>" +
                              body(i).toHtmlEscaped().toStdString() + "</body></message>");
        // The frames painted when the view took the latest message (the view hears the hub first).
        int framesAtLatest = view.frames;
        const QMetaObject::Connection latest = QObject::connect(
            appInstance(), &SingleApplication::signalMessageReceived, &view,
            [&view, &framesAtLatest](const QString&, const QString&, const QString&) { framesAtLatest = view.frames; });
        const Clock::time_point first = Clock::now();
        for (const std::string& stanza : stanzas)
            testkit::server().send(stanza);
        while (view.messageCount() < messages) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (Clock::now() - first > std::chrono::seconds(300)) {
                state.SkipWithError("messages missing after 300 s");
                break;
            }
        }
        view.waitForFrameAfter(framesAtLatest); // the last one painted
        QObject::disconnect(latest);
        const double seconds = msSince(first) / 1000.0;
        state.SetIterationTime(seconds);
        state.counters["msgs_per_s"] = view.messageCount() / seconds;
        state.counters["shown"] = view.messageCount();
        state.counters["stored"] = appInstance()->databaseManager()->chatHistory(user).size();
        settle();
    }
}
BENCHMARK(BM_FloodOpenChat)->Arg(10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A body of at least `kilobytes` KB (UTF-8): each of the store's 105 face texts once, then one
// face after another with a letter between them (a visitor holding a face key down).
QString faceFlood(int kilobytes)
{
    const QStringList faces = velmora::seedFaceTexts();
    QString flood = faces.join(QLatin1Char(' '));
    const QString again = faces.first() + QLatin1Char('a');
    while (flood.toUtf8().size() < kilobytes * 1024) {
        for (int i = 0; i < 64; ++i)
            flood += again;
    }
    return flood;
}

// One face-flood body through the renderer the transcript uses (face table of the store).
void BM_FaceFloodBody(benchmark::State& state)
{
    const QString flood = faceFlood(static_cast<int>(state.range(0)));
    MessageRenderer::Context context;
    context.faceImagePrefix = officeUrl(QStringLiteral("/faces/"));
    DatabaseManager* store = appInstance()->databaseManager();
    context.facePicture = [store](const QString& face) { return store->emotionPicName(face); };
    context.voiceText = QStringLiteral("voice");
    const MessageRenderer renderer(context);
    int faces = 0;
    double total = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const QString html = renderer.body(flood, MessageRenderer::ChatRules);
        total += msSince(start);
        faces = html.count(QLatin1String("<img "));
        benchmark::DoNotOptimize(html);
    }
    const double kb = flood.toUtf8().size() / 1024.0;
    state.counters["kb"] = kb;
    state.counters["faces"] = faces;
    state.counters["body_ms"] = total / state.iterations();
    state.counters["us_per_kb"] = total * 1000.0 / state.iterations() / kb;
}
BENCHMARK(BM_FaceFloodBody)->Arg(1)->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    transcriptbench::Setting setting;
    setting.office = true;
    setting.beforeLogin = [] {
        for (int face = 1; face <= 2; ++face)
            g_office->setPage(QStringLiteral("/faces/velmora_f%1.png").arg(face, 3, 10, QLatin1Char('0')).toStdString(),
                              transcripttest::png(QImage(QStringLiteral(":/emotion/%1").arg(face))).toStdString(),
                              "image/png");
        QImage photo(140, 90, QImage::Format_RGB32);
        photo.fill(QColor(22, 140, 204));
        g_office->setPage("/p/photo.png", transcripttest::png(photo).toStdString(), "image/png");
        writeConfigValue(userIniPath(), QStringLiteral("emotionfaceimageurl"), officeUrl(QStringLiteral("/faces/")));
    };
    return transcriptbench::run(argc, argv, setting);
}
