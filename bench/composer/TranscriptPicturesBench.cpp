// The GUI thread while a transcript's pictures come in: a transcript view is shown with
// pictures of the platform's picture host (the back-office stand-in over HTTP), fetched and
// decoded into thumbnails by the picture fetch, and a timer of 20 ms on the GUI thread tells
// how late it ever fires from the moment the view is shown until every picture has its answer
// and the large ones are laid out as thumbnails, and a second after: the GUI thread's longest
// stall. Run it without `nice`: a niced process waits behind the machine's other work, and
// its stalls are then the machine's.
//
//   BM_TextOnly: the same chat without pictures (the page alone; what a stall is measured against)
//   BM_PictureBomb: the chat of TranscriptPicturesTest: a picture, a picture bomb (a 17 KB PNG
//     of 12,000 by 12,000 pixels, refused by its size), a picture of another host and a link
//   BM_LargePictures/1 and /10: one and ten pictures of 5,000 by 5,000 pixels (25 megapixels,
//     just allowed), each at its own address, decoded into their thumbnails
//
// Every iteration starts with nothing kept (the picture fetch's pictures and the web engine's
// memory are cleared). Reports: worst_stall_ms (the longest the 20 ms timer was late),
// median_stall_ms (of the iterations' longest), answered_ms (from the show until every picture
// is answered and laid out, looked at every 100 ms; also the iteration's time), shown and refused
// (the picture fetch's decodes), resident_growth_mb (after the iteration's view is gone).
// Run: build/bench/composer/velmora_transcript_pictures_bench (no rig needed)
#include "ResidentMemory.h"
#include "BackOfficeStandIn.h"
#include "BenchmarkOutput.h"
#include "TranscriptBenchMain.h"
#include "FakeHub.h"
#include "LogIn.h"
#include "RecordingParts.h"
#include "TranscriptProbes.h"
#include "composer/ChatMessageRecordsWidget.h"
#include "composer/PictureFetch.h"
#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QWebElement>
#include <QWebFrame>
#include <QWebSettings>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>

using Clock = std::chrono::steady_clock;

namespace {

using transcriptbench::g_office;
using transcriptbench::officeUrl;
int g_run = 0; // makes every iteration's addresses its own

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A picture of one colour; a huge one is made one bit deep, so that making it is cheap and its
// PNG a few kilobytes.
QByteArray solidPng(int width, int height, const QColor& color)
{
    QImage image(width, height, width * height > 1000000 ? QImage::Format_Mono : QImage::Format_RGB32);
    if (image.format() == QImage::Format_Mono)
        image.fill(0);
    else
        image.fill(color);
    return transcripttest::png(image);
}

// How late a 20 ms timer on the GUI thread ever fires while it lives.
class StallProbe : public QObject {
public:
    StallProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(kIntervalMs);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const Clock::time_point now = Clock::now();
            m_worstMs =
                std::max(m_worstMs, std::chrono::duration<double, std::milli>(now - m_last).count() - kIntervalMs);
            m_last = now;
        });
        m_last = Clock::now();
        m_timer.start();
    }
    double worstMs() const { return m_worstMs; }

private:
    static constexpr int kIntervalMs = 20;
    QTimer m_timer;
    Clock::time_point m_last;
    double m_worstMs = 0;
};

struct Picture {
    QString address;
    bool large = false; // laid out as a thumbnail of 150 by 150 when it has come
};

// Shows a transcript with these messages, runs the event loop as the program does until every
// picture has its answer and every large one is laid out, and reports the GUI thread's longest
// stall meanwhile.
void showPictures(benchmark::State& state, const std::function<std::vector<Picture>()>& chat)
{
    std::atomic<int> shown{0};
    std::atomic<int> refused{0};
    const QMetaObject::Connection decodes = QObject::connect(
        PictureFetch::shared(), &PictureFetch::pictureDecoded, PictureFetch::shared(),
        [&](const QUrl&, const QSize&, bool picture) { ++(picture ? shown : refused); }, Qt::DirectConnection);
    std::vector<double> stalls;
    double answeredTotal = 0;
    const qint64 residentBefore = residentKb();
    for (auto _ : state) {
        PictureFetch::shared()->clearCache();
        QWebSettings::clearMemoryCaches();
        ++g_run;
        const std::vector<Picture> pictures = chat();
        ChatMessageRecordsWidget view;
        view.resize(420, 600);
        for (const Picture& picture : pictures)
            view.appendMessage(QStringLiteral("<img src='%1'/>").arg(picture.address), QStringLiteral("10:00:00"),
                               false);
        view.appendMessage(QStringLiteral("a picture elsewhere: <img src='%1/p/photo.png'/>")
                               .arg(QString::fromStdString(g_office->foreignBaseUrl())),
                           QStringLiteral("10:00:01"), false);
        view.appendOwnMessage(QStringLiteral("ok http://help.velmora.test/page.html"), QStringLiteral("10:00:02"));
        StallProbe probe;
        const Clock::time_point start = Clock::now();
        view.show();
        int answered = 0;
        QObject::connect(view.page()->networkAccessManager(), &QNetworkAccessManager::finished, &view,
                         [&answered](QNetworkReply*) { ++answered; });
        const auto laidOut = [&] {
            for (const Picture& picture : pictures) {
                const QWebElement img =
                    view.page()->mainFrame()->findFirstElement(QStringLiteral("img[src='%1']").arg(picture.address));
                if (picture.large && img.geometry().size() != QSize(150, 150))
                    return false;
            }
            return true;
        };
        // The event loop runs as the program's does; every 100 ms the page is looked at.
        double answeredMs = -1;
        Clock::time_point looked = start;
        while (answeredMs < 0) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
            if (msSince(looked) < 100)
                continue;
            looked = Clock::now();
            if (answered >= int(pictures.size()) && laidOut())
                answeredMs = msSince(start);
            else if (msSince(start) > 300000) {
                state.SkipWithError("the pictures did not come within 300 s");
                answeredMs = msSince(start);
            }
        }
        // And a second more with everything shown (painting the thumbnails, the page's timers).
        const Clock::time_point done = Clock::now();
        while (msSince(done) < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        stalls.push_back(probe.worstMs());
        answeredTotal += answeredMs;
        state.SetIterationTime(answeredMs / 1000.0);
    }
    QObject::disconnect(decodes);
    QCoreApplication::processEvents();
    state.counters["answered_ms"] = answeredTotal / state.iterations();
    state.counters["worst_stall_ms"] = *std::max_element(stalls.begin(), stalls.end());
    std::sort(stalls.begin(), stalls.end());
    state.counters["median_stall_ms"] = stalls[stalls.size() / 2];
    state.counters["shown"] = double(shown) / state.iterations();
    state.counters["refused"] = double(refused) / state.iterations();
    state.counters["resident_growth_mb"] = (residentKb() - residentBefore) / 1024.0;
}

void BM_TextOnly(benchmark::State& state)
{
    showPictures(state, [] { return std::vector<Picture>(); });
}
BENCHMARK(BM_TextOnly)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PictureBomb(benchmark::State& state)
{
    showPictures(state, [] {
        const QString run = QStringLiteral("?run=%1").arg(g_run);
        return std::vector<Picture>{{officeUrl(QStringLiteral("/p/photo.png") + run)},
                                    {officeUrl(QStringLiteral("/p/bomb.png") + run)}};
    });
}
BENCHMARK(BM_PictureBomb)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LargePictures(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    showPictures(state, [count] {
        std::vector<Picture> pictures;
        for (int i = 0; i < count; ++i)
            pictures.push_back({officeUrl(QStringLiteral("/p/large%1.png?run=%2").arg(i).arg(g_run)), true});
        return pictures;
    });
}
BENCHMARK(BM_LargePictures)->Arg(1)->Arg(10)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    transcriptbench::Setting setting;
    setting.office = true;
    setting.beforeLogin = [] {
        writeConfigValue(userIniPath(), QStringLiteral("picturehosts"),
                         QStringLiteral("127.0.0.1:%1").arg(g_office->port()));
        g_office->setPage("/p/photo.png", solidPng(140, 90, QColor(22, 140, 204)).toStdString(), "image/png");
        g_office->setPage("/p/bomb.png", solidPng(12000, 12000, Qt::white).toStdString(), "image/png");
        const std::string large = solidPng(5000, 5000, Qt::black).toStdString();
        for (int i = 0; i < 10; ++i)
            g_office->setPage(QStringLiteral("/p/large%1.png").arg(i).toStdString(), large, "image/png");
    };
    // The first transcript of the process sets up the web engine: not part of what is measured.
    setting.warmUp = [] {
        ChatMessageRecordsWidget warm;
        warm.resize(420, 600);
        warm.appendMessage(QStringLiteral("<img src='%1'/>").arg(officeUrl(QStringLiteral("/p/photo.png"))),
                           QStringLiteral("09:00:00"), false);
        warm.show();
        transcriptbench::runFor(3000);
    };
    return transcriptbench::run(argc, argv, setting);
}
