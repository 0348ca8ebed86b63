// The label that shows a picture from a web address, against a local HTTP stub.
#include "shell/NetworkLabel.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {

// Answers GET /<path> from a table; "/silent" never answers.
class HttpStub : public QTcpServer {
public:
    // Draws one 8 by 6 picture, keeps it as PNG bytes in m_png and listens on a free local port.
    // The stub lives in the test's own thread, so it answers while the test runs its event loop,
    // as loaded.wait() does.
    HttpStub()
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(QColor(200, 10, 10));
        QBuffer buffer(&m_png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        connect(this, &QTcpServer::newConnection, this, [this] {
            // The socket is a child of the server, so one left open by "/silent" goes away with
            // the stub.
            QTcpSocket* socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        });
        listen(QHostAddress::LocalHost);
    }

    QString url(const QString& path) const { return QString("http://127.0.0.1:%1%2").arg(serverPort()).arg(path); }
    int requests = 0;

private:
    void answer(QTcpSocket* socket)
    {
        const QByteArray request = socket->readAll();
        // "GET /text HTTP/1.1" splits into three parts and part 1 is "/text". A path missing from
        // the table gets a 200 with an empty body.
        const QByteArray path = request.split(' ').value(1);
        // Counted before the path is looked at, so "/silent" counts as a request too.
        ++requests;
        QByteArray status = "200 OK", body;
        if (path == "/picture.png")
            body = m_png;
        else if (path == "/missing.png")
            status = "404 Not Found", body = m_png; // a picture, but not a success
        else if (path == "/text")
            body = "this is no picture";
        else if (path == "/huge")
            body = QByteArray(NetworkLabel::maximumBytes + 1024, 'x');
        else if (path == "/silent")
            return;
        socket->write("HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) +
                      "\r\nConnection: close\r\n\r\n" + body);
        // Closes after the written bytes have gone out, so even the "/huge" body is not cut short
        // here.
        socket->disconnectFromHost();
    }

    QByteArray m_png;
};

} // namespace

class NetworkLabelTest : public QObject {
    Q_OBJECT

private slots:
    void fetch_data();
    void fetch();
    void laterAddressReplacesEarlier();
    void failedFetchEmptiesTheLabel();
};

// With `absolute` false the path is put behind the stub's address; with true it goes to the label
// as it stands. `requests` is what the stub must have counted by the end of the row.
void NetworkLabelTest::fetch_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("absolute");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("requests");
    // clang-format off
    QTest::newRow("picture") << "/picture.png" << false << true << 1;
    // The body is a valid PNG, so the row can fail to show it on the status alone.
    QTest::newRow("not found") << "/missing.png" << false << false << 1;
    QTest::newRow("no picture data") << "/text" << false << false << 1;
    QTest::newRow("too large") << "/huge" << false << false << 1;
    // Ended by the label's 500 ms timeout, well inside the 5000 ms the test waits.
    QTest::newRow("no answer") << "/silent" << false << false << 1;
    QTest::newRow("local file refused") << "file:///etc/hostname" << true << false << 0;
    QTest::newRow("resource refused") << "qrc:/logo/logo16" << true << false << 0;
    QTest::newRow("not an address") << "picture" << true << false << 0;
    // clang-format on
}

void NetworkLabelTest::fetch()
{
    QFETCH(QString, path);
    QFETCH(bool, absolute);
    QFETCH(bool, shown);
    QFETCH(int, requests);
    HttpStub stub;
    QVERIFY(stub.isListening());
    NetworkLabel label;
    label.setTimeout(500);
    QSignalSpy loaded(&label, &NetworkLabel::signalImageLoaded);
    label.setImageUrl(absolute ? path : stub.url(path));
    QVERIFY(!label.hasPicture()); // not before the fetch has ended
    // wait() counts signals that arrive after it starts. A refused address must therefore report
    // from the event loop too: a signal sent from inside setImageUrl() would let this wait run
    // out.
    QVERIFY(loaded.wait(5000));
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(loaded.first().first().toBool(), shown);
    // Tried: also without a picture, so that the profile page does not fetch again.
    QVERIFY(label.hasPicture());
    QCOMPARE(label.pixmap(Qt::ReturnByValue).isNull(), !shown);
    if (shown) {
        QCOMPARE(label.pixmap(Qt::ReturnByValue).size(), QSize(8, 6));
        QVERIFY(label.hasScaledContents());
    }
    QCOMPARE(stub.requests, requests);
}

// Sets three addresses without running the event loop between them: one that gets no answer, one
// that is refused, one with a picture.
void NetworkLabelTest::laterAddressReplacesEarlier()
{
    HttpStub stub;
    NetworkLabel label;
    label.setTimeout(2000);
    QSignalSpy loaded(&label, &NetworkLabel::signalImageLoaded);
    label.setImageUrl(stub.url("/silent"));
    label.setImageUrl("javascript:alert(1)");
    label.setImageUrl(stub.url("/picture.png"));
    QVERIFY(loaded.wait(5000));
    QCoreApplication::processEvents(); // the signals of the dropped addresses, had they any
    QCOMPARE(loaded.count(), 1); // only the latest address ends
    // A refusal reported for the script address would come as false, so the value shows which
    // address the signal belongs to.
    QCOMPARE(loaded.first().first().toBool(), true);
    QCOMPARE(label.pixmap(Qt::ReturnByValue).size(), QSize(8, 6));
}

void NetworkLabelTest::failedFetchEmptiesTheLabel()
{
    HttpStub stub;
    NetworkLabel label;
    QSignalSpy loaded(&label, &NetworkLabel::signalImageLoaded);
    label.setImageUrl(stub.url("/picture.png"));
    QVERIFY(loaded.wait(5000));
    label.setImageUrl(stub.url("/missing.png"));
    QVERIFY(loaded.wait(5000));
    // The spy now holds both outcomes: first() is the picture's, last() the failed fetch's.
    QCOMPARE(loaded.last().first().toBool(), false);
    QVERIFY(label.pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(label.hasPicture());
}

QTEST_MAIN(NetworkLabelTest)
#include "NetworkLabelTest.moc"
