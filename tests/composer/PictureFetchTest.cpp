// The picture fetch against the back-office stand-in (its first port the picture host, its
// second port an outsider): pictures come as thumbnails in their box, a picture of more pixels
// than allowed (a 17 KB PNG of 12,000 by 12,000), bytes that are no picture and a body over the
// byte cap are refused, the outsider gets no request, and a picture asked for again (at once or
// later) is fetched once. Pictures that decode whole (GIF) share one bound of memory however
// many come at once. Against a host of the test that sends a byte now and then: every fetch ends
// at its deadline, and the later pictures of that host are fetched once the slow ones are cut off.
#include "BackOfficeStandIn.h"
#include "HostilePictures.h"
#include "basics/LimitedFetch.h"
#include "basics/PictureThumbnail.h"
#include "composer/PictureFetch.h"
#include "storage/ConfigFile.h"

#include <QBuffer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A picture of one colour: made as a one-bit picture, so that even a huge one is cheap to make
// and its PNG is a few kilobytes.
QByteArray solidPng(int width, int height)
{
    QImage image(width, height, QImage::Format_Mono);
    image.fill(0);
    return png(image);
}

// A picture host that trickles: a request for "/slow/..." gets its headers at once and then one
// byte of its body every 50 ms (the whole would take most of a day); any other path gets the
// picture at once. It runs in the test's thread, so it serves while the test waits.
class TrickleServer : public QTcpServer {
public:
    explicit TrickleServer(const QByteArray& picture) : m_picture(picture)
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection())
                serve(socket);
        });
    }
    QString address(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }
    // The paths asked for, in the order the requests came.
    const QStringList& paths() const { return m_paths; }
    // How many slow answers are still being sent.
    int trickling() const { return m_trickling; }

private:
    void serve(QTcpSocket* socket)
    {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            QByteArray& request = m_requests[socket];
            request += socket->readAll();
            if (!request.contains("\r\n\r\n"))
                return;
            const QString path = QString::fromLatin1(request.split(' ').value(1));
            request.clear();
            m_paths << path;
            if (path.startsWith(QLatin1String("/slow/")))
                trickle(socket);
            else
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
                              QByteArray::number(m_picture.size()) + "\r\n\r\n" + m_picture);
        });
        connect(socket, &QObject::destroyed, this, [this, socket] { m_requests.remove(socket); });
    }
    void trickle(QTcpSocket* socket)
    {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 1000000\r\n\r\n");
        ++m_trickling;
        auto* timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [socket] { socket->write("x"); });
        connect(socket, &QObject::destroyed, this, [this] { --m_trickling; });
        timer->start(50);
    }

    QByteArray m_picture;
    QHash<QTcpSocket*, QByteArray> m_requests;
    QStringList m_paths;
    int m_trickling = 0;
};

} // namespace

class PictureFetchTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_folder;
    backoffice::BackOfficeStandIn m_office;

    QUrl url(const QString& path, bool outsider = false) const
    {
        return QUrl(QString::fromStdString(outsider ? m_office.foreignBaseUrl() : m_office.baseUrl()) + path);
    }
    int requestsFor(const std::string& path, int port) const
    {
        int count = 0;
        for (const backoffice::HttpRequest& request : m_office.requests())
            count += request.path == path && request.port == port ? 1 : 0;
        return count;
    }
    // The answer of one fetch (waits for it).
    static QByteArray fetched(PictureFetch& pictures, const QUrl& url, const QSize& box)
    {
        bool answered = false;
        QByteArray answer;
        QObject context;
        pictures.fetch(url, box, &context, [&](const QByteArray& png) {
            answered = true;
            answer = png;
        });
        if (answered)
            return "answered inside the call";
        return QTest::qWaitFor([&] { return answered; }, 20000) ? answer : QByteArray("no answer");
    }

private slots:
    void initTestCase();
    void cleanupTestCase() { m_office.stop(); }
    void thumbnails_data();
    void thumbnails();
    void askedTwiceFetchedOnce();
    void goneContextGetsNoAnswer();
    void wholeDecodesShareOneBound();
    void trickleIsCutAtTheDeadline();
    void slowHostHoldsLaterPicturesBackOnlyUntilItsDeadline();
};

void PictureFetchTest::initTestCase()
{
    QVERIFY(m_folder.isValid() && QDir::setCurrent(m_folder.path()));
    QVERIFY(m_office.start());
    // The stand-in's first port is the platform's picture host (as the upload address names it).
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("uploadimageurl"), url("/upload").toString()));
    QImage photo(140, 90, QImage::Format_RGB32);
    photo.fill(QColor(22, 140, 204));
    m_office.setPage("/p/photo.png", png(photo).toStdString(), "image/png");
    QImage wide(600, 300, QImage::Format_RGB32);
    wide.fill(QColor(230, 120, 40));
    m_office.setPage("/p/wide.png", png(wide).toStdString(), "image/png");
    const QByteArray bomb = solidPng(12000, 12000);
    QVERIFY(bomb.size() < 20 * 1024);
    m_office.setPage("/p/bomb.png", bomb.toStdString(), "image/png");
    m_office.setPage("/p/limit.png", solidPng(5000, 5000).toStdString(), "image/png");
    m_office.setPage("/p/over.png", solidPng(5001, 5000).toStdString(), "image/png");
    m_office.setPage("/p/text.png", "<html>no picture</html>", "image/png");
    m_office.setPage(
        "/p/drawing.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'><rect width='40' height='40'/></svg>",
        "image/svg+xml");
    QImage jpeg(800, 400, QImage::Format_RGB32);
    jpeg.fill(QColor(22, 140, 204));
    QByteArray jpegBytes;
    QBuffer buffer(&jpegBytes);
    buffer.open(QIODevice::WriteOnly);
    jpeg.save(&buffer, "JPEG");
    m_office.setPage("/p/photo.jpg", jpegBytes.toStdString(), "image/jpeg");
    backoffice::Answer big;
    big.contentType = "image/png";
    big.generatedSize = size_t(PictureFetch::maximumBytes) + 1024;
    m_office.setAnswer("/p/big.png", big);
    m_office.setStatus("/p/missing.png", 404);
    m_office.setRedirect("/p/moved.png", url("/p/photo.png").toString().toStdString());
    m_office.setRedirect("/p/away.png", url("/p/photo.png", true).toString().toStdString());
}

void PictureFetchTest::thumbnails_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("outsider");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("shown"); // empty: refused
    QTest::addColumn<int>("requests"); // at the host that serves it
    const QSize thumbnail = PictureFetch::thumbnailBox();
    // clang-format off
    QTest::newRow("small picture as it is") << "/p/photo.png" << false << thumbnail << QSize(140, 90) << 1;
    QTest::newRow("wide picture into the box") << "/p/wide.png" << false << thumbnail << QSize(150, 75) << 1;
    QTest::newRow("wide picture in the viewer") << "/p/wide.png" << false << PictureFetch::viewerBox() << QSize(600, 300) << 1;
    QTest::newRow("25 megapixels") << "/p/limit.png" << false << thumbnail << QSize(150, 150) << 1;
    QTest::newRow("one row more") << "/p/over.png" << false << thumbnail << QSize() << 1;
    QTest::newRow("picture bomb") << "/p/bomb.png" << false << thumbnail << QSize() << 1;
    QTest::newRow("picture bomb in the viewer") << "/p/bomb.png" << false << PictureFetch::viewerBox() << QSize() << 1;
    QTest::newRow("JPEG into the box") << "/p/photo.jpg" << false << thumbnail << QSize(150, 75) << 1;
    QTest::newRow("no picture") << "/p/text.png" << false << thumbnail << QSize() << 1;
    QTest::newRow("a drawing, not a picture") << "/p/drawing.svg" << false << thumbnail << QSize() << 1;
    QTest::newRow("over the byte cap") << "/p/big.png" << false << thumbnail << QSize() << 1;
    QTest::newRow("not found") << "/p/missing.png" << false << thumbnail << QSize() << 1;
    QTest::newRow("outsider") << "/p/photo.png" << true << thumbnail << QSize() << 0;
    QTest::newRow("sent on within the picture host") << "/p/moved.png" << false << thumbnail << QSize(140, 90) << 1;
    QTest::newRow("sent on to an outsider") << "/p/away.png" << false << thumbnail << QSize() << 1;
    // clang-format on
}

void PictureFetchTest::thumbnails()
{
    QFETCH(QString, path);
    QFETCH(bool, outsider);
    QFETCH(QSize, box);
    QFETCH(QSize, shown);
    QFETCH(int, requests);
    PictureFetch pictures;
    const int port = outsider ? m_office.foreignPort() : m_office.port();
    const int before = requestsFor(path.toStdString(), port);
    const QByteArray answer = fetched(pictures, url(path, outsider), box);
    if (shown.isEmpty()) {
        QCOMPARE(answer, QByteArray());
    } else {
        const QImage image = QImage::fromData(answer, "PNG");
        QCOMPARE(image.size(), shown);
    }
    QCOMPARE(requestsFor(path.toStdString(), port) - before, requests);
    // Nothing ever reaches the outsider.
    for (const backoffice::HttpRequest& request : m_office.requests())
        QCOMPARE(request.port, m_office.port());
}

void PictureFetchTest::askedTwiceFetchedOnce()
{
    PictureFetch pictures;
    const int before = requestsFor("/p/wide.png", m_office.port());
    const int bombBefore = requestsFor("/p/bomb.png", m_office.port());
    // Two asks while it is on its way: one fetch, both answered.
    int answers = 0;
    QObject context;
    for (int i = 0; i < 2; ++i)
        pictures.fetch(url("/p/wide.png"), PictureFetch::thumbnailBox(), &context,
                       [&](const QByteArray& png) { answers += png.isEmpty() ? 0 : 1; });
    QTRY_COMPARE_WITH_TIMEOUT(answers, 2, 20000);
    QCOMPARE(requestsFor("/p/wide.png", m_office.port()) - before, 1);
    // Later: kept, neither fetched nor decoded again; a refused picture stays refused.
    QCOMPARE(QImage::fromData(fetched(pictures, url("/p/wide.png"), PictureFetch::thumbnailBox())).size(),
             QSize(150, 75));
    QCOMPARE(fetched(pictures, url("/p/bomb.png"), PictureFetch::thumbnailBox()), QByteArray());
    QCOMPARE(fetched(pictures, url("/p/bomb.png"), PictureFetch::thumbnailBox()), QByteArray());
    QCOMPARE(requestsFor("/p/wide.png", m_office.port()) - before, 1);
    QCOMPARE(requestsFor("/p/bomb.png", m_office.port()) - bombBefore, 1);
    QCOMPARE(pictures.networkFetches(), 2);
    // Another box is another picture.
    QCOMPARE(QImage::fromData(fetched(pictures, url("/p/wide.png"), PictureFetch::viewerBox())).size(),
             QSize(600, 300));
    QCOMPARE(requestsFor("/p/wide.png", m_office.port()) - before, 2);
}

void PictureFetchTest::goneContextGetsNoAnswer()
{
    PictureFetch pictures;
    bool answered = false;
    auto context = std::make_unique<QObject>();
    pictures.fetch(url("/p/photo.png"), PictureFetch::thumbnailBox(), context.get(),
                   [&](const QByteArray&) { answered = true; });
    context.reset();
    // The fetch goes on for whoever asks next; the one who left hears nothing.
    QCOMPARE(QImage::fromData(fetched(pictures, url("/p/photo.png"), PictureFetch::thumbnailBox())).size(),
             QSize(140, 90));
    QVERIFY(!answered);
}

void PictureFetchTest::wholeDecodesShareOneBound()
{
    // Ten GIFs of 6 megapixels (17 KB each) that keep a copy of themselves while they decode, all
    // in one chat: each decode needs almost the whole bound, so they run one after the other.
    const QByteArray gif = hostilepictures::solidGif(3000, 2000, true);
    const qint64 share = PictureThumbnail::plan(gif, PictureFetch::thumbnailBox()).bytes;
    QVERIFY(share > PictureFetch::decodeBytes / 2);
    for (int i = 0; i < 10; ++i)
        m_office.setPage("/p/restoring" + std::to_string(i) + ".gif", gif.toStdString(), "image/gif");
    PictureFetch pictures;
    const bool measured = hostilepictures::peaksMeanSomething() && hostilepictures::resetPeak();
    const qint64 before = hostilepictures::peakKb();
    QObject context;
    QList<QSize> shown;
    for (int i = 0; i < 10; ++i)
        pictures.fetch(url(QStringLiteral("/p/restoring%1.gif").arg(i)), PictureFetch::thumbnailBox(), &context,
                       [&](const QByteArray& png) { shown << QImage::fromData(png, "PNG").size(); });
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 10, 60000);
    const qint64 grownMb = (hostilepictures::peakKb() - before) / 1024;
    QCOMPARE(shown, QList<QSize>() << QSize(150, 100) << QSize(150, 100) << QSize(150, 100) << QSize(150, 100)
                                   << QSize(150, 100) << QSize(150, 100) << QSize(150, 100) << QSize(150, 100)
                                   << QSize(150, 100) << QSize(150, 100));
    if (measured) {
        qInfo("ten pictures that decode whole at once: the peak grew by %lld MB", grownMb);
        QVERIFY2(grownMb <= PictureFetch::decodeBytes / (1024 * 1024) + 8,
                 qPrintable(QStringLiteral("the peak grew by %1 MB").arg(grownMb)));
    }
    QCOMPARE(pictures.decodePeakBytes(), share);
}

void PictureFetchTest::trickleIsCutAtTheDeadline()
{
    // Bytes keep coming, so the time without data never runs out: the deadline ends the fetch.
    TrickleServer host(png(QImage(10, 10, QImage::Format_RGB32)));
    QVERIFY(host.isListening());
    QNetworkAccessManager network;
    LimitedFetch fetch;
    fetch.timeoutMs = 1000;
    int answers = 0;
    bool succeeded = true;
    QObject context;
    QVERIFY(fetch.get(network, host.address(QStringLiteral("/slow/a.png")), &context,
                      [&](bool ok, const QByteArray& bytes) {
                          ++answers;
                          succeeded = ok || !bytes.isEmpty();
                      }));
    QTRY_COMPARE_WITH_TIMEOUT(host.trickling(), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(answers, 1, 20000);
    QVERIFY(!succeeded);
    QTRY_COMPARE_WITH_TIMEOUT(host.trickling(), 0, 10000); // the connection was given up
}

void PictureFetchTest::slowHostHoldsLaterPicturesBackOnlyUntilItsDeadline()
{
    // Eight pictures of a host that trickles, then a picture of the same host that it sends at
    // once: the six connections to the host are cut at their deadline, the later pictures are
    // then asked for, and the good one is shown.
    QImage photo(140, 90, QImage::Format_RGB32);
    photo.fill(QColor(22, 140, 204));
    TrickleServer host(png(photo));
    QVERIFY(host.isListening());
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("picturehosts"),
                             QStringLiteral("127.0.0.1:%1").arg(host.serverPort())));
    PictureFetch pictures;
    pictures.setFetchDeadline(3000);
    QObject context;
    QList<QByteArray> slow;
    for (int i = 0; i < 8; ++i)
        pictures.fetch(QUrl(host.address(QStringLiteral("/slow/%1.png").arg(i))), PictureFetch::thumbnailBox(),
                       &context, [&](const QByteArray& png) { slow << png; });
    bool answered = false;
    QByteArray good;
    pictures.fetch(QUrl(host.address(QStringLiteral("/good.png"))), PictureFetch::thumbnailBox(), &context,
                   [&](const QByteArray& png) {
                       answered = true;
                       good = png;
                   });
    QTRY_VERIFY_WITH_TIMEOUT(answered, 60000);
    QCOMPARE(QImage::fromData(good, "PNG").size(), QSize(140, 90));
    QTRY_COMPARE_WITH_TIMEOUT(slow.size(), 8, 60000);
    QCOMPARE(slow, QList<QByteArray>() << QByteArray() << QByteArray() << QByteArray() << QByteArray()
                                       << QByteArray() << QByteArray() << QByteArray() << QByteArray());
    // The good picture was asked for once six slow ones had been given up, never before.
    QCOMPARE(host.paths().mid(0, 6).filter(QStringLiteral("/slow/")).size(), 6);
    QCOMPARE(host.paths().count(QStringLiteral("/good.png")), 1);
    QTRY_COMPARE_WITH_TIMEOUT(host.trickling(), 0, 10000);
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("picturehosts"), QString()));
}

QTEST_GUILESS_MAIN(PictureFetchTest)
#include "PictureFetchTest.moc"
