// Avatars from outside, in every place that shows one: a colleague's avatar in the internal
// lists (from a vCard any account on the server may set), a WeChat visitor's avatar in the rows
// of the current and the closed chats and on the visitor card, the agent's own avatar on the
// profile page (`NetworkLabel`, over a local HTTP stub). Each place decodes the bytes once, when
// they arrive, with the bound of every picture from outside (`PictureThumbnail`): a picture bomb
// (a PNG of 12,000 by 12,000 pixels of a few hundred kilobytes) is refused at its header, so the
// peak resident memory grows by less than 20 MB and the place looks as it does without a
// picture; a normal avatar still shows (pixel probes of the painted rows, the icon, the label).
#include "basics/WeixinAvatarFetcher.h"
#include "chat/ChatCurrentListViewStandardItem.h"
#include "chat/ChatCurrentListViewStandardItemDelegate.h"
#include "chat/ChatHistoryListViewStandardItem.h"
#include "chat/ChatHistoryListViewStandardItemDelegate.h"
#include "collab/ChatInternalRosterItem.h"
#include "collab/ChatInternalRosterItemDelegate.h"
#include "composer/ChatVCardWidget.h"
#include "shell/NetworkLabel.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QToolButton>
#include <QtTest>

namespace {

enum class Place { RosterRow, CurrentChatRow, ClosedChatRow, VisitorCard, ProfileLabel };

const QColor kAvatarColor(200, 30, 30);
const QString kAvatarUrl = QStringLiteral("http://pictures.test/avatar.png");
const QString kWeixinJid = QStringLiteral("oAnn@weixin.xmpp.test/weixin");

QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A value of /proc/self/status in kilobytes.
qint64 statusKb(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Starts a measure of the peak resident memory from now on (the kernel forgets the old peak).
bool resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// Answers every GET with the body it was given last.
class HttpStub : public QTcpServer {
public:
    HttpStub()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                socket->readAll();
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
                              QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                socket->disconnectFromHost();
            });
        });
        listen(QHostAddress::LocalHost);
    }
    QString url(int n) const { return QString("http://127.0.0.1:%1/avatar%2.png").arg(serverPort()).arg(n); }

    QByteArray body;
};

// A painted row's avatar square (and the presence icon beside it).
QImage paintedRow(QAbstractItemDelegate& delegate, QStandardItem* item)
{
    QStandardItemModel model;
    model.appendRow(item);
    QImage canvas(320, 56, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    QStyleOptionViewItem option;
    option.rect = canvas.rect();
    delegate.paint(&painter, option, model.index(0, 0));
    painter.end();
    return canvas.copy(0, 0, 54, 56);
}

} // namespace

Q_DECLARE_METATYPE(Place)

class AvatarPicturesTest : public QObject {
    Q_OBJECT
    QByteArray m_avatar; // 64 by 64, one colour
    QByteArray m_bomb; // 12,000 by 12,000
    HttpStub m_http;
    int m_fetches = 0;

    // What the place shows once these bytes came as its avatar.
    QImage shown(Place place, const QByteArray& bytes);

private slots:
    void initTestCase();
    void bombRefusedAvatarShown_data();
    void bombRefusedAvatarShown();
};

void AvatarPicturesTest::initTestCase()
{
    m_avatar = png([] {
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(kAvatarColor);
        return image;
    }());
    // Eight bits deep: decoded at its full size it would take 144 MB, and 576 MB as a pixmap.
    QImage bomb(12000, 12000, QImage::Format_Grayscale8);
    bomb.fill(255);
    m_bomb = png(bomb);
    QVERIFY2(m_bomb.size() < 1024 * 1024, QByteArray::number(m_bomb.size()).constData());
    QVERIFY(m_http.isListening());
    QVERIFY(resetPeakResident());
}

QImage AvatarPicturesTest::shown(Place place, const QByteArray& bytes)
{
    switch (place) {
    case Place::RosterRow: {
        auto* row = new ChatInternalRosterItem;
        row->setItemData34(QStringLiteral("colleague@xmpp.test"));
        row->setItemData35(QStringLiteral("Colleague"));
        row->setItemData37(QStringLiteral("online"));
        row->setAvatarUrl(kAvatarUrl);
        row->setAvatarData(bytes);
        ChatInternalRosterItemDelegate delegate;
        return paintedRow(delegate, row);
    }
    case Place::CurrentChatRow: {
        auto* row = new ChatCurrentListViewStandardItem;
        row->setFullJid(kWeixinJid);
        row->setClientType(QStringLiteral("weixin"));
        row->setNickname(QStringLiteral("Ann"));
        row->setOnline(true);
        row->setAvatarUrl(kAvatarUrl);
        row->setAvatarData(bytes);
        ChatCurrentListViewStandardItemDelegate delegate;
        return paintedRow(delegate, row);
    }
    case Place::ClosedChatRow: {
        auto* row = new ChatHistoryListViewStandardItem;
        row->setFullJid(kWeixinJid);
        row->setClientType(QStringLiteral("weixin"));
        row->setNickname(QStringLiteral("Ann"));
        row->setAvatarUrl(kAvatarUrl);
        row->setAvatarData(bytes);
        ChatHistoryListViewStandardItemDelegate delegate;
        return paintedRow(delegate, row);
    }
    case Place::VisitorCard: {
        WeixinAvatarFetcher weixin; // no WeChat service answers: the picture comes from the test
        weixin.setTimeout(1);
        ChatVCardWidget card(nullptr, &weixin);
        card.setVisitor(kWeixinJid, QStringLiteral("Ann"), QStringLiteral("S1"), true);
        emit weixin.signalAvatarFetched(QStringLiteral("oAnn@weixin.xmpp.test"), kAvatarUrl, bytes);
        return card.avatarButton()->icon().pixmap(35, 35).toImage().convertToFormat(QImage::Format_ARGB32);
    }
    case Place::ProfileLabel: {
        m_http.body = bytes;
        NetworkLabel label;
        label.resize(150, 150);
        QSignalSpy loaded(&label, &NetworkLabel::signalImageLoaded);
        label.setImageUrl(m_http.url(++m_fetches));
        if (!loaded.wait(10000))
            return QImage(1, 1, QImage::Format_Mono); // no answer: matches nothing
        return label.pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32);
    }
    }
    return QImage();
}

void AvatarPicturesTest::bombRefusedAvatarShown_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<QPoint>("middle"); // of the avatar in what `shown` gives
    QTest::newRow("a colleague's row") << Place::RosterRow << QPoint(26, 28);
    QTest::newRow("a current chat's row") << Place::CurrentChatRow << QPoint(26, 28);
    QTest::newRow("a closed chat's row") << Place::ClosedChatRow << QPoint(26, 28);
    QTest::newRow("the visitor card") << Place::VisitorCard << QPoint(17, 17);
    QTest::newRow("the profile page's label") << Place::ProfileLabel << QPoint(32, 32);
}

void AvatarPicturesTest::bombRefusedAvatarShown()
{
    QFETCH(Place, place);
    QFETCH(QPoint, middle);

    // A normal avatar shows.
    const QImage avatar = shown(place, m_avatar);
    QVERIFY(avatar.valid(middle));
    QCOMPARE(avatar.pixelColor(middle), kAvatarColor);
    // Without a picture (the fetch gave nothing): what the place shows then.
    const QImage none = shown(place, QByteArray());
    QVERIFY(none != avatar);

    // The bomb: no decode at its full size, and the place as without a picture.
    const qint64 before = statusKb("VmRSS");
    QVERIFY(before > 0 && resetPeakResident());
    const QImage bomb = shown(place, m_bomb);
    const qint64 growthKb = statusKb("VmHWM") - before;
    qInfo("peak resident growth with the bomb: %lld KB", growthKb);
    QVERIFY2(growthKb < 20 * 1024, qPrintable(QString("peak growth %1 KB").arg(growthKb)));
    QCOMPARE(bomb, none);
}

QTEST_MAIN(AvatarPicturesTest)
#include "AvatarPicturesTest.moc"
