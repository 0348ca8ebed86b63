// Uploads against the back-office stand-in over HTTP: the body arrives byte for byte as the
// workstation builds it, file names cannot break out of their quotes, the file is streamed
// rather than read into memory, an unreadable file is refused, and a failed request is
// reported and never taken for an answer.
#include "basics/MultipartUpload.h"
#include "BackOfficeStandIn.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <optional>

namespace {

// A caller as the toolbar and the other pickers are: a manager whose finished signal reaches
// the reply slot, and the error and progress slots that the upload wires.
class UploadCaller : public QObject {
    Q_OBJECT
public:
    // The manager emits finished for failed requests as well as good ones, so finishedCount is
    // what the tests wait on, whatever the outcome.
    UploadCaller()
    {
        connect(&manager, &QNetworkAccessManager::finished, this, &UploadCaller::slotNetworkUploadReplyFinished);
    }
    QNetworkAccessManager manager;
    QList<int> errorCodes;
    // -1 means that no progress was reported at all, which a reported 0 could not be told from.
    qint64 mostBytesSent = -1, mostBytesTotal = -1;
    int finishedCount = 0;
    // Empty before a reply has finished and also when uploadAnswer() gives no answer for it;
    // finishedCount tells the two apart.
    std::optional<QString> answer;

public slots:
    // The upload is handed only the object and cannot know this class, so it has to reach this
    // slot and the progress slot by name and signature. Renaming either would leave its record
    // empty.
    void slotNetworkUpLoadError(QNetworkReply::NetworkError errorCode) { errorCodes << int(errorCode); }
    void slotNetworkUploadProgress(qint64 bytesSent, qint64 bytesTotal)
    {
        // The largest values are kept, so a later, smaller report does not hide that the whole
        // body was sent.
        mostBytesSent = std::max(mostBytesSent, bytesSent);
        mostBytesTotal = std::max(mostBytesTotal, bytesTotal);
    }
    void slotNetworkUploadReplyFinished(QNetworkReply* reply)
    {
        // Deletion waits for the event loop, so the reply is still valid for uploadAnswer() below,
        // and it is not destroyed while its own finishing is being signalled.
        reply->deleteLater();
        ++finishedCount;
        answer = uploadAnswer(reply);
    }
};

// The resident memory of this process, in bytes.
qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    // Where there is no such file the result is 0, and the growth worked out from it is 0 too.
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // Files under /proc report a size of 0, so the text is read whole and then split. A line such
    // as "VmRSS:   2048 kB" loses its six-character label and its padding, and the first word,
    // 2048, times 1024 gives 2097152 bytes.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

} // namespace

class MultipartUploadTest : public QObject {
    Q_OBJECT
    backoffice::BackOfficeStandIn m_office;
    QTemporaryDir m_dir;

    QString url(const char* path) const { return QString::fromStdString(m_office.baseUrl()) + path; }
    // Returns an empty string when the file cannot be opened or is not written in full. The file
    // is closed on return, which flushes it before an upload opens it. A name used before is
    // overwritten.
    QString writeFile(const QString& name, const QByteArray& content)
    {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return {};
        return file.fileName();
    }
    // Matches a POST to exactly this path whose sequence is above the given one, so an earlier
    // upload to the same endpoint cannot be mistaken for the one under test. The result is empty
    // when none is found, and callers check it before use.
    std::optional<backoffice::HttpRequest> lastPostTo(const std::string& path, long after)
    {
        return m_office.waitFor([&](const backoffice::HttpRequest& r) {
            return r.method == "POST" && r.path == path && r.sequence > after;
        });
    }
    // 0 when nothing has been recorded yet, which lets lastPostTo() accept any positive sequence.
    long lastSequence() const
    {
        const auto all = m_office.requests();
        return all.empty() ? 0 : all.back().sequence;
    }

private slots:
    void initTestCase()
    {
        // A failed check in initTestCase() keeps the test functions from running, so they can rely
        // on the folder and the server.
        QVERIFY(m_dir.isValid());
        QVERIFY(m_office.start());
        m_office.setUploadEndpoint("/upload/image");
    }
    void cleanupTestCase() { m_office.stop(); }

    void bodyIsExact_data();
    void bodyIsExact();
    void fileHoldingTheBoundaryStaysWhole();
    void answerIsTrimmed();
    void largeFileIsStreamed();
    void unreadableFileIsRefused_data();
    void unreadableFileIsRefused();
    void failedRequestIsReportedAndNotAnAnswer_data();
    void failedRequestIsReportedAndNotAnAnswer();
};

void MultipartUploadTest::bodyIsExact_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("partName");
    QTest::addColumn<QByteArray>("body");
    // The fixed boundary is ******; the two leading dashes are the multipart delimiter, and the
    // closing line adds two more at its end.
    const QByteArray open = "--******\r\n";
    const QByteArray close = "\r\n--******--\r\n";
    const QByteArray header = "Content-Disposition: form-data; name=\"uploadedfile\"; filename=\"";
    // clang-format off
    QTest::newRow("abc as a.png: 100 bytes") << QByteArray("abc") << "a.png" << open + header + "a.png\"\r\n\r\nabc" + close;
    // The bytes add up as 10 for the opening line, 63 for the header up to the file name, 10 for
    // a.png, its quote and two line ends, and 14 for the close: 97. The three bytes of "abc" make
    // it 100 in the row above.
    QTest::newRow("empty file: 97 bytes") << QByteArray() << "a.png" << open + header + "a.png\"\r\n\r\n" + close;
    // The name goes out as raw UTF-8, three bytes for each of the two characters, and not
    // percent-encoded.
    QTest::newRow("Chinese name as UTF-8") << QByteArray("abc") << QString::fromUtf8("图片_1.png") << open + header + "\xe5\x9b\xbe\xe7\x89\x87_1.png\"\r\n\r\nabc" + close;
    // With its quotes turned into %22 the text stays one file name and does not start a second
    // name parameter.
    QTest::newRow("double quote escaped") << QByteArray("abc") << "a\"; name=\"x.png" << open + header + "a%22; name=%22x.png\"\r\n\r\nabc" + close;
    // Raw line ends would start a new header line in the part; as %0D%0A they stay inside the
    // name.
    QTest::newRow("CR LF escaped") << QByteArray("abc") << "a.png\"\r\nContent-Type: text/html" << open + header + "a.png%22%0D%0AContent-Type: text/html\"\r\n\r\nabc" + close;
    // The length is given because the data starts with a zero byte, where a length found from the
    // string's end would be 0. The line ends and dashes inside must not be taken for a delimiter.
    QTest::newRow("binary content") << QByteArray("\x00\xff\r\n--\r\n\x89PNG", 11) << "b.bin" << open + header + "b.bin\"\r\n\r\n" + QByteArray("\x00\xff\r\n--\r\n\x89PNG", 11) + close;
    // clang-format on
}

void MultipartUploadTest::bodyIsExact()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, partName);
    QFETCH(QByteArray, body);
    // The expected bodies are put together by hand, so two of them are first checked against a
    // counted size before anything is sent.
    if (QTest::currentDataTag() == QLatin1String("abc as a.png: 100 bytes"))
        QCOMPARE(body.size(), 100);
    if (QTest::currentDataTag() == QLatin1String("empty file: 97 bytes"))
        QCOMPARE(body.size(), 97);
    const QString file = writeFile(QStringLiteral("upload.bin"), content);
    QVERIFY(!file.isEmpty());
    // Must be read before the post, or the new request itself would be passed over by
    // lastPostTo().
    const long before = lastSequence();
    UploadCaller caller;
    QNetworkReply* reply = postMultipartFile(&caller.manager, url("/upload/image"), file, partName, &caller);
    QVERIFY(reply);
    // The wait runs the event loop, without which the request would not proceed.
    QTRY_COMPARE_WITH_TIMEOUT(caller.finishedCount, 1, 10000);

    const auto posted = lastPostTo("/upload/image", before);
    QVERIFY(posted);
    QCOMPARE(QByteArray::fromStdString(posted->body), body);
    QCOMPARE(posted->header("content-length"), std::to_string(body.size()));
    QCOMPARE(posted->header("content-type"), std::string("multipart/form-data;boundary=******"));
    QCOMPARE(posted->header("charset"), std::string("UTF-8"));
    QCOMPARE(posted->header("connection"), std::string("Keep-Alive"));
    QCOMPARE(posted->uploads.size(), size_t(1));
    QCOMPARE(posted->uploads[0].field, std::string("uploadedfile"));
    QCOMPARE(QByteArray::fromStdString(posted->uploads[0].content), content);
    QVERIFY(caller.errorCodes.isEmpty());
    QVERIFY(caller.answer);
    QCOMPARE(*caller.answer, QString::fromStdString(posted->uploads[0].url));
    // Progress counts the whole body, framing included, and not just the file: 100 for the three
    // bytes of "abc".
    QCOMPARE(caller.mostBytesSent, qint64(body.size()));
    QCOMPARE(caller.mostBytesTotal, qint64(body.size()));
}

void MultipartUploadTest::fileHoldingTheBoundaryStaysWhole()
{
    // A file that holds the fixed boundary line would end its part early: another boundary,
    // announced in the header, keeps it whole.
    const QByteArray content("before\r\n--******--\r\nafter --****** end");
    const QString file = writeFile(QStringLiteral("tricky.txt"), content);
    const long before = lastSequence();
    UploadCaller caller;
    QVERIFY(postMultipartFile(&caller.manager, url("/upload/image"), file, QStringLiteral("t.txt"), &caller));
    QTRY_COMPARE_WITH_TIMEOUT(caller.finishedCount, 1, 10000);
    const auto posted = lastPostTo("/upload/image", before);
    QVERIFY(posted);
    const std::string type = posted->header("content-type");
    // rfind() from position 0 is a prefix test. What follows the prefix is left open, so the body
    // cannot be written out in advance as in bodyIsExact().
    QVERIFY2(type.rfind("multipart/form-data;boundary=velmora", 0) == 0, type.c_str());
    QCOMPARE(posted->uploads.size(), size_t(1));
    QCOMPARE(QByteArray::fromStdString(posted->uploads[0].content), content);
    // The length is therefore compared with the body that arrived.
    QCOMPARE(posted->header("content-length"), std::to_string(posted->body.size()));
}

void MultipartUploadTest::answerIsTrimmed()
{
    // The endpoint answers with spaces before the address and a space and line end after it.
    m_office.setUploadEndpoint("/upload/spaced", [](const backoffice::Upload& u) { return "  " + u.url + " \r\n"; });
    UploadCaller caller;
    const QString file = writeFile(QStringLiteral("a.png"), "abc");
    QVERIFY(postMultipartFile(&caller.manager, url("/upload/spaced"), file, QStringLiteral("a.png"), &caller));
    QTRY_COMPARE_WITH_TIMEOUT(caller.finishedCount, 1, 10000);
    QVERIFY(caller.answer);
    // Starting right at the address shows that the leading spaces are gone; the next check covers
    // the line end.
    QVERIFY2(caller.answer->startsWith(url("/files/")), qPrintable(*caller.answer));
    QVERIFY(!caller.answer->endsWith(QLatin1Char('\n')));
}

void MultipartUploadTest::largeFileIsStreamed()
{
    // 24 MB posted while the resident memory is watched: the body is read from the disk as it
    // is sent, so memory grows by far less than the file.
    constexpr qint64 kSize = 24 * 1024 * 1024;
    const QString path = m_dir.filePath(QStringLiteral("large.bin"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Written in 24 pieces of 1 MB. The same offsets are used again below to work out the
        // expected hash, so the test never holds the whole file.
        for (qint64 written = 0; written < kSize; written += 1024 * 1024)
            file.write(QByteArray::fromStdString(backoffice::BackOfficeStandIn::generatedBytes(written, 1024 * 1024)));
    }
    m_office.setRecordedBodyLimit(1024 * 1024);
    const long before = lastSequence();
    // Taken after the file is written, so that what was needed to generate it is not counted as
    // growth.
    const qint64 baseline = residentBytes();
    qint64 peak = baseline;
    QTimer watch;
    // The lambda holds a reference to peak, which is declared before the timer and so outlives it.
    // It runs whenever the wait below turns the event loop.
    connect(&watch, &QTimer::timeout, [&peak] { peak = std::max(peak, residentBytes()); });
    watch.start(20);
    UploadCaller caller;
    QVERIFY(postMultipartFile(&caller.manager, url("/upload/image"), path, QStringLiteral("large.bin"), &caller));
    QTRY_COMPARE_WITH_TIMEOUT(caller.finishedCount, 1, 60000);
    watch.stop();
    m_office.setRecordedBodyLimit(64 * 1024 * 1024);

    const auto posted = lastPostTo("/upload/image", before);
    QVERIFY(posted);
    QVERIFY(!posted->bodyKept);
    const std::string head = "--******\r\nContent-Disposition: form-data; name=\"uploadedfile\"; "
                             "filename=\"large.bin\"\r\n\r\n";
    // The hash is chained: each call continues from the last result, in the order the bytes are
    // sent, which is head, 24 pieces of file, closing line.
    std::uint64_t hash = backoffice::BackOfficeStandIn::contentHash(head);
    for (qint64 offset = 0; offset < kSize; offset += 1024 * 1024)
        hash = backoffice::BackOfficeStandIn::contentHash(
            backoffice::BackOfficeStandIn::generatedBytes(offset, 1024 * 1024), hash);
    hash = backoffice::BackOfficeStandIn::contentHash("\r\n--******--\r\n", hash);
    // 14 is the closing line: two line ends of 2 bytes each around the 10 of --******--.
    QCOMPARE(posted->bodySize, std::uint64_t(head.size() + kSize + 14));
    QCOMPARE(posted->bodyHash, hash);
    QVERIFY(caller.answer);
    const qint64 growth = peak - baseline;
    qInfo("resident memory grew by %lld KB while posting %lld KB", growth / 1024, kSize / 1024);
    // A third of the file is 8 MB, which leaves room for network buffers but not for a copy of the
    // body.
    QVERIFY2(growth < kSize / 3, qPrintable(QString::number(growth)));
}

void MultipartUploadTest::unreadableFileIsRefused_data()
{
    QTest::addColumn<QString>("path");
    // clang-format off
    QTest::newRow("missing file") << m_dir.filePath(QStringLiteral("no-such-file.png"));
    // A folder exists but cannot be read as a file, so a mere check that the path exists would let
    // it through.
    QTest::newRow("a folder") << m_dir.path();
    // clang-format on
}

void MultipartUploadTest::unreadableFileIsRefused()
{
    QFETCH(QString, path);
    const long before = lastSequence();
    UploadCaller caller;
    // The refusal is immediate: null comes back from the call itself, and no finished signal
    // follows.
    QCOMPARE(postMultipartFile(&caller.manager, url("/upload/image"), path, QStringLiteral("x.png"), &caller),
             static_cast<QNetworkReply*>(nullptr));
    // No reply marks a request that is not made: the pause can only miss a late one, never fail.
    QTest::qWait(200);
    QCOMPARE(lastSequence(), before);
    QCOMPARE(caller.finishedCount, 0);
}

void MultipartUploadTest::failedRequestIsReportedAndNotAnAnswer_data()
{
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<int>("errorCode");
    // clang-format off
    QTest::newRow("server error with an address as body") << "/upload/broken" << int(QNetworkReply::InternalServerError);
    QTest::newRow("endpoint not found") << "/upload/nowhere" << int(QNetworkReply::ContentNotFoundError);
    QTest::newRow("nobody listening") << "http://127.0.0.1:1/upload" << int(QNetworkReply::ConnectionRefusedError);
    // clang-format on
}

void MultipartUploadTest::failedRequestIsReportedAndNotAnAnswer()
{
    QFETCH(QString, endpoint);
    QFETCH(int, errorCode);
    m_office.setUploadEndpoint("/upload/broken");
    // The body of the failure looks like a good answer, so code that read it without looking at
    // the error would accept it.
    m_office.setUploadFailure("/upload/broken", 500, "http://127.0.0.1/files/looks-like-an-address.png");
    const QString target = endpoint.startsWith(QLatin1String("http")) ? endpoint : url(qPrintable(endpoint));
    UploadCaller caller;
    const QString file = writeFile(QStringLiteral("a.png"), "abc");
    // The post itself succeeds even for the refused connection; the failure arrives later through
    // the signals.
    QVERIFY(postMultipartFile(&caller.manager, target, file, QStringLiteral("a.png"), &caller));
    QTRY_COMPARE_WITH_TIMEOUT(caller.finishedCount, 1, 10000);
    // Comparing the whole list also shows that the error is reported exactly once.
    QCOMPARE(caller.errorCodes, QList<int>{errorCode});
    QVERIFY(!caller.answer);
}

// Networking needs an event loop but no widgets, so the test runs without a graphical application.
QTEST_GUILESS_MAIN(MultipartUploadTest)
#include "MultipartUploadTest.moc"
