// The pictures of a transcript, against the back-office stand-in: its first port is the
// platform's picture host (named by "picturehosts"), its second port an outsider that must never
// be asked for anything. The page's own network refuses everything but pictures of the picture
// hosts; a picture bomb (a 17 KB PNG of 12,000 by 12,000 pixels, whole and decodable) in a chat
// is refused by its size without the memory growing, while a normal picture shows as a thumbnail,
// each decoded on a thread other than the GUI thread; pictures of other hosts are links; a chat
// shown again fetches nothing again. Screenshots of such a transcript in English and Chinese.
// How long the GUI thread stops meanwhile is measured in
// bench/composer/TranscriptPicturesBench.cpp.
#include "BackOfficeStandIn.h"
#include "MediaTestMain.h"
#include "TranscriptProbes.h"
#include "basics/PictureThumbnail.h"
#include "composer/ChatMessageRecordsPage.h"
#include "composer/ChatMessageRecordsWidget.h"
#include "composer/PictureFetch.h"
#include "storage/ConfigFile.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>
#include <QWebElement>
#include <QWebFrame>
#include <QWebSettings>
#include <QtTest>

#include <memory>

namespace {

// The resident memory of this process in kilobytes.
qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Every picture the process's picture fetch decodes or refuses while this lives, by file name:
// "shown" or "refused", and where ("on the GUI thread" or "elsewhere").
class DecodeRecord {
public:
    DecodeRecord()
    {
        QThread* gui = QThread::currentThread();
        m_connection = QObject::connect(
            PictureFetch::shared(), &PictureFetch::pictureDecoded, PictureFetch::shared(),
            [this, gui](const QUrl& url, const QSize&, bool shown) {
                const QString where =
                    QThread::currentThread() == gui ? QStringLiteral("on the GUI thread") : QStringLiteral("elsewhere");
                QMutexLocker lock(&m_mutex);
                m_seen.insert(url.fileName(), QStringLiteral("%1 %2").arg(shown ? "shown" : "refused", where));
            },
            Qt::DirectConnection);
    }
    ~DecodeRecord() { QObject::disconnect(m_connection); }
    QString of(const QString& fileName) const
    {
        QMutexLocker lock(&m_mutex);
        return m_seen.value(fileName);
    }
    int count() const
    {
        QMutexLocker lock(&m_mutex);
        return m_seen.size();
    }

private:
    QMetaObject::Connection m_connection;
    mutable QMutex m_mutex;
    QHash<QString, QString> m_seen;
};

// The answers a view's page got from its network, by file name: the reply's error. Made right
// after the view is shown (which makes its page): no answer comes before the event loop runs.
class PageAnswers {
public:
    explicit PageAnswers(ChatMessageRecordsWidget& view)
    {
        QObject::connect(view.page()->networkAccessManager(), &QNetworkAccessManager::finished, &view,
                         [this](QNetworkReply* reply) { m_errors.insert(reply->url().fileName(), reply->error()); });
    }
    bool has(const QStringList& fileNames) const
    {
        for (const QString& name : fileNames)
            if (!m_errors.contains(name))
                return false;
        return true;
    }
    QNetworkReply::NetworkError error(const QString& fileName) const { return m_errors.value(fileName); }

private:
    QHash<QString, QNetworkReply::NetworkError> m_errors;
};

QByteArray solidPng(int width, int height, const QColor& color)
{
    // A huge picture is made one bit deep, so that making it costs the test little memory.
    QImage image(width, height, width * height > 1000000 ? QImage::Format_Mono : QImage::Format_RGB32);
    if (image.format() == QImage::Format_Mono) {
        image.fill(0);
    } else {
        image.fill(color);
    }
    return transcripttest::png(image);
}

QWebFrame* frameOf(QWebView& view)
{
    return view.page()->mainFrame();
}

} // namespace

class TranscriptPicturesTest : public QObject {
    Q_OBJECT
    backoffice::BackOfficeStandIn m_office;

    QString url(const std::string& path, bool outsider = false) const
    {
        return QString::fromStdString((outsider ? m_office.foreignBaseUrl() : m_office.baseUrl()) + path);
    }
    int requestsAt(int port, const std::string& path = std::string()) const
    {
        int count = 0;
        for (const backoffice::HttpRequest& request : m_office.requests())
            count += request.port == port && (path.empty() || request.path == path) ? 1 : 0;
        return count;
    }
    int outsiderRequests() const { return requestsAt(m_office.foreignPort()); }
    // A chat with a picture, a picture bomb and pictures elsewhere, as they arrive.
    void fill(ChatMessageRecordsWidget& view)
    {
        view.appendMessage(QStringLiteral("<img src='%1'/>").arg(url("/p/photo.png")), QStringLiteral("10:00:01"),
                           false);
        view.appendMessage(QStringLiteral("<img src='%1'/>").arg(url("/p/bomb.png")), QStringLiteral("10:00:02"),
                           false);
        view.appendMessage(QStringLiteral("<img src='%1'/>").arg(url("/p/photo.png", true)), QStringLiteral("10:00:03"),
                           false);
        view.appendMessage(QStringLiteral("<img src=\"http://127.0.0.1:631/admin\">"), QStringLiteral("10:00:04"),
                           false);
        view.appendOwnMessage(QStringLiteral("ok"), QStringLiteral("10:00:05"));
    }
    // Whether the photo is painted as its thumbnail (its colour in the middle of its element).
    static bool photoPainted(ChatMessageRecordsWidget& view, const QString& address)
    {
        const QWebElement photo = frameOf(view)->findFirstElement(QStringLiteral("img[src='%1']").arg(address));
        const QRect box = photo.geometry().translated(-frameOf(view)->scrollPosition());
        if (box.size() != QSize(140, 90))
            return false;
        return view.grab().toImage().pixelColor(box.center()) == QColor(22, 140, 204);
    }

private slots:
    void initTestCase();
    void cleanupTestCase() { m_office.stop(); }
    void networkRefuses_data();
    void networkRefuses();
    void markupOfOtherHostsLoadsNothing();
    void pictureBomb();
    void shownAgainFetchesNothing();
    void screenshots_data();
    void screenshots();
};

void TranscriptPicturesTest::initTestCase()
{
    QVERIFY(m_office.start());
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("picturehosts"),
                             QStringLiteral("127.0.0.1:%1").arg(m_office.port())));
    m_office.setPage("/p/photo.png", solidPng(140, 90, QColor(22, 140, 204)).toStdString(), "image/png");
    m_office.setPage("/p/photo2.png", solidPng(140, 90, QColor(22, 140, 204)).toStdString(), "image/png");
    m_office.setPage("/p/wide.png", solidPng(600, 300, QColor(230, 120, 40)).toStdString(), "image/png");
    const QByteArray bomb = solidPng(12000, 12000, Qt::white);
    QVERIFY(bomb.size() < 20 * 1024);
    m_office.setPage("/p/bomb.png", bomb.toStdString(), "image/png");
    m_office.setPage("/p/large.png", solidPng(5000, 5000, Qt::black).toStdString(), "image/png");
    m_office.setPage("/page.css", "body { background: red }", "text/css");
}

void TranscriptPicturesTest::networkRefuses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QSize>("picture"); // empty: refused
    const QString host = QString::fromStdString(m_office.baseUrl());
    const QString outsider = QString::fromStdString(m_office.foreignBaseUrl());
    // clang-format off
    QTest::newRow("a picture of the picture host") << host + "/p/photo.png" << "GET" << QSize(140, 90);
    QTest::newRow("a large one as a thumbnail") << host + "/p/wide.png" << "GET" << QSize(150, 75);
    QTest::newRow("the picture host in capitals") << host.toUpper() + "/p/wide.png" << "GET" << QSize(150, 75);
    QTest::newRow("a picture bomb") << host + "/p/bomb.png" << "GET" << QSize();
    QTest::newRow("a style sheet of the picture host") << host + "/page.css" << "GET" << QSize();
    QTest::newRow("a POST to the picture host") << host + "/p/photo.png" << "POST" << QSize();
    QTest::newRow("another port of the same machine") << outsider + "/p/photo.png" << "GET" << QSize();
    QTest::newRow("another loopback address") << "http://127.0.0.2:" + QString::number(m_office.port()) + "/p/photo.png" << "GET" << QSize();
    QTest::newRow("the agent's printer service") << "http://127.0.0.1:631/admin" << "GET" << QSize();
    QTest::newRow("a tracker") << "https://tracker.test/pixel.gif?id=1" << "GET" << QSize();
    QTest::newRow("a local file") << "file:///etc/hostname" << "GET" << QSize();
    QTest::newRow("FTP") << "ftp://127.0.0.1/p.png" << "GET" << QSize();
    QTest::newRow("a resource of the program") << "qrc:/emotion/1" << "GET" << QSize();
    QTest::newRow("data") << "data:text/plain,hello" << "GET" << QSize();
    QTest::newRow("a script address") << "javascript:alert(1)" << "GET" << QSize();
    // clang-format on
}

void TranscriptPicturesTest::networkRefuses()
{
    QFETCH(QString, address);
    QFETCH(QString, method);
    QFETCH(QSize, picture);
    ChatMessageRecordsPage page;
    const int before = m_office.requests().size();
    QNetworkRequest request{QUrl(address)};
    QNetworkReply* reply = method == QLatin1String("GET") ? page.networkAccessManager()->get(request)
                                                          : page.networkAccessManager()->post(request, "x");
    QVERIFY(reply);
    QVERIFY(!reply->isFinished()); // it answers later, as a network does
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(20000));
    if (picture.isEmpty()) {
        QCOMPARE(reply->error(), QNetworkReply::ContentAccessDenied);
        QCOMPARE(reply->readAll(), QByteArray());
    } else {
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("image/png"));
        QCOMPARE(QImage::fromData(reply->readAll(), "PNG").size(), picture);
    }
    delete reply;
    // Only GETs of the picture host went out; the outsider heard nothing.
    const std::vector<backoffice::HttpRequest> requests = m_office.requests();
    for (size_t i = size_t(before); i < requests.size(); ++i) {
        QCOMPARE(requests.at(i).port, m_office.port());
        QCOMPARE(requests.at(i).method, std::string("GET"));
    }
    QCOMPARE(outsiderRequests(), 0);
}

void TranscriptPicturesTest::markupOfOtherHostsLoadsNothing()
{
    // Even markup the renderer never writes loads nothing from elsewhere.
    ChatMessageRecordsPage page;
    QSignalSpy loaded(&page, &QWebPage::loadFinished);
    const QString outsider = QString::fromStdString(m_office.foreignBaseUrl());
    page.mainFrame()->setHtml(QStringLiteral("<html><head><link rel='stylesheet' href='%1/page.css'>"
                                             "<link rel='prefetch' href='%1/prefetch'></head><body>"
                                             "<img src='%1/p/photo.png'><iframe src='%1/frame'></iframe>"
                                             "<div style=\"background:url('%1/bg.png')\">x</div>"
                                             "<video src='%1/v.mp4'></video><a href='%1/link'>link</a>"
                                             "</body></html>")
                                  .arg(outsider));
    QVERIFY(loaded.wait(10000));
    // The engine's loads of the page follow no marker: the pause can only miss a late one, never fail.
    QTest::qWait(500);
    QCOMPARE(outsiderRequests(), 0);
}

void TranscriptPicturesTest::pictureBomb()
{
    // The first transcript of the process sets up the web engine: not part of what is counted.
    {
        ChatMessageRecordsWidget warm;
        warm.resize(420, 600);
        warm.appendMessage(QStringLiteral("<img src='%1'/>").arg(url("/p/photo2.png")), QStringLiteral("09:00:00"),
                           false);
        warm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&warm));
        QTRY_VERIFY_WITH_TIMEOUT(photoPainted(warm, url("/p/photo2.png")), 15000);
    }
    // Every picture is fetched and decoded afresh (the network test before asked for some).
    PictureFetch::shared()->clearCache();
    QWebSettings::clearMemoryCaches();
    DecodeRecord decodes;
    const int bombs = requestsAt(m_office.port(), "/p/bomb.png");
    const qint64 before = residentKb();
    QVERIFY(before > 0);
    ChatMessageRecordsWidget view;
    view.resize(420, 600);
    fill(view);
    // A picture of 25 megapixels, just allowed: decoded into its thumbnail.
    view.appendMessage(QStringLiteral("<img src='%1'/>").arg(url("/p/large.png")), QStringLiteral("10:00:06"), false);
    view.show();
    PageAnswers answers(view);
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The page has its answers: the pictures as thumbnails, the bomb fetched once and refused.
    const QStringList pictures{"photo.png", "bomb.png", "large.png"};
    QTRY_VERIFY_WITH_TIMEOUT(answers.has(pictures), 60000);
    QCOMPARE(answers.error("photo.png"), QNetworkReply::NoError);
    QCOMPARE(answers.error("large.png"), QNetworkReply::NoError);
    QCOMPARE(answers.error("bomb.png"), QNetworkReply::ContentAccessDenied);
    QCOMPARE(requestsAt(m_office.port(), "/p/bomb.png") - bombs, 1);
    // Each went through the decoder away from the GUI thread; the bomb, a whole picture the decoder
    // could read, was refused there by the size its header declares, before any pixel of it.
    QCOMPARE(decodes.of("photo.png"), QStringLiteral("shown elsewhere"));
    QCOMPARE(decodes.of("large.png"), QStringLiteral("shown elsewhere"));
    QCOMPARE(decodes.of("bomb.png"), QStringLiteral("refused elsewhere"));
    QCOMPARE(decodes.count(), 3);
    QVERIFY(PictureThumbnail::plan(solidPng(12000, 12000, Qt::white), PictureFetch::thumbnailBox()).refused());
    QTRY_VERIFY_WITH_TIMEOUT(photoPainted(view, url("/p/photo.png")), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(
        frameOf(view)->findFirstElement(QStringLiteral("img[src$='large.png']")).geometry().size(), QSize(150, 150),
        15000);
    const QWebElement bomb = frameOf(view)->findFirstElement(QStringLiteral("img[src$='bomb.png']"));
    QVERIFY(!bomb.isNull());
    QVERIFY2(bomb.geometry().width() < 50 && bomb.geometry().height() < 50, "a placeholder, not the picture");
    const qint64 grownKb = residentKb() - before;
    qInfo("resident growth %lld KB", grownKb);
    QVERIFY2(grownKb < 50 * 1024, qPrintable(QStringLiteral("grew by %1 KB").arg(grownKb)));
    // Pictures of other hosts are links, never fetched.
    QCOMPARE(frameOf(view)->findAllElements(QStringLiteral("img")).count(), 3);
    QCOMPARE(frameOf(view)
                 ->findFirstElement(QStringLiteral("a[href='%1']").arg(url("/p/photo.png", true)))
                 .attribute(QStringLiteral("target")),
             QStringLiteral("_blank"));
    QVERIFY(!frameOf(view)->findFirstElement(QStringLiteral("a[href='http://127.0.0.1:631/admin']")).isNull());
    QCOMPARE(outsiderRequests(), 0);
}

void TranscriptPicturesTest::shownAgainFetchesNothing()
{
    const int photos = requestsAt(m_office.port(), "/p/photo.png");
    const int bombs = requestsAt(m_office.port(), "/p/bomb.png");
    QVERIFY(photos >= 1 && bombs >= 1); // the chat was shown before
    // The web engine's own memory goes; the chat opens again in a new view.
    QWebSettings::clearMemoryCaches();
    DecodeRecord decodes;
    ChatMessageRecordsWidget view;
    view.resize(420, 600);
    fill(view);
    view.show();
    PageAnswers answers(view);
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Both answered from what the picture fetch kept: neither fetched nor decoded again.
    QTRY_VERIFY_WITH_TIMEOUT(answers.has({"photo.png", "bomb.png"}), 60000);
    QCOMPARE(answers.error("photo.png"), QNetworkReply::NoError);
    QCOMPARE(answers.error("bomb.png"), QNetworkReply::ContentAccessDenied);
    QTRY_VERIFY_WITH_TIMEOUT(photoPainted(view, url("/p/photo.png")), 15000);
    QCOMPARE(requestsAt(m_office.port(), "/p/photo.png"), photos);
    QCOMPARE(requestsAt(m_office.port(), "/p/bomb.png"), bombs);
    QCOMPARE(decodes.count(), 0);
    QCOMPARE(outsiderRequests(), 0);
}

void TranscriptPicturesTest::screenshots_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("zh") << "zh";
}

void TranscriptPicturesTest::screenshots()
{
    QFETCH(QString, language);
    std::unique_ptr<mediatest::ChineseTexts> chinese;
    if (language == QLatin1String("zh")) {
        chinese = std::make_unique<mediatest::ChineseTexts>();
        QVERIFY(chinese->isLoaded());
    }
    ChatMessageRecordsWidget view;
    view.resize(460, 560);
    view.appendMessage(language == QLatin1String("zh") ? QStringLiteral("这是照片：")
                                                       : QStringLiteral("Here is the photo:"),
                       QStringLiteral("10:00:00"), false);
    fill(view);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_VERIFY_WITH_TIMEOUT(photoPainted(view, url("/p/photo.png")), 15000);
    QCoreApplication::processEvents();
    const QImage shot = view.grab().toImage();
    QVERIFY(shot.save(mediatest::artifactFolder() + QStringLiteral("/transcript-pictures-%1.png").arg(language)));
    QCOMPARE(outsiderRequests(), 0);
}

VELMORA_MEDIA_TEST_MAIN(TranscriptPicturesTest)
#include "TranscriptPicturesTest.moc"
