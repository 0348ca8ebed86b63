// The chat lists' rows: the items' setters, and what the painters draw, checked by probing the
// pixels of a rendered row (avatar picture and its grey form, unread badge, row colours).
#include "chat/ChatCurrentListViewStandardItem.h"
#include "chat/ChatCurrentListViewStandardItemDelegate.h"
#include "chat/ChatHistoryListViewStandardItem.h"
#include "chat/ChatHistoryListViewStandardItemDelegate.h"
#include "chat/ChatListItemRole.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QStandardItemModel>
#include <QtTest>

namespace {

constexpr int kWidth = 300;
constexpr int kRight = kWidth - 1;
const QPoint kAvatarProbe(8, 28); // inside the avatar's disc, clear of its sign
const QPoint kGapProbe(52, 2); // between the avatar and the name
const QPoint kPillProbe(kRight - 39 + 4, 28 + 10); // the pill's rounded left end, left of its number
const QPoint kBoxProbe(kRight - 29 + 3, 5); // the closed list's badge box, left of its number

QByteArray pngOf(const QColor& color)
{
    QImage picture(10, 10, QImage::Format_ARGB32);
    picture.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// The row `row` of model painted into a white image of one row.
QImage paintRow(const QItemDelegate& delegate, const QStandardItemModel& model, int row, bool selected,
                int width = kWidth)
{
    QImage image(width, 56, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, width, 56);
    option.font = QApplication::font();
    option.state = selected ? QStyle::State_Selected : QStyle::State_None;
    delegate.paint(&painter, option, model.index(row, 0));
    painter.end();
    return image;
}

// The rightmost column with ink in the rows y0 to y1, left of `before`, or -1.
int inkRight(const QImage& image, int y0, int y1, int before)
{
    for (int x = before - 1; x >= 0; --x)
        for (int y = y0; y <= y1; ++y)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                return x;
    return -1;
}

bool isGrey(const QColor& color)
{
    return color.hsvSaturation() < 40;
}

} // namespace

class ChatListItemsTest : public QObject {
    Q_OBJECT

private slots:
    void emptyTextsKeepTheRole();
    void historyItemStoresEveryText();
    void currentRowPainting_data();
    void currentRowPainting();
    void downloadedAvatar_data();
    void downloadedAvatar();
    void historyRowPainting();
    void historyRowShowsItsTexts();
    void longNicknameIsCut();
    void multiLinePreviewPaintsOneLine();
    void paintedTextsFollowTheRow();
};

void ChatListItemsTest::emptyTextsKeepTheRole()
{
    ChatCurrentListViewStandardItem item;
    item.setNickname("Anna");
    item.setNickname(QString());
    QCOMPARE(item.nickname(), QString("Anna"));
    item.setChatSessionId("S1");
    item.setChatSessionId("");
    QCOMPARE(item.chatSessionId(), QString("S1"));
    QVERIFY(!item.isOnline()); // never set: offline
    item.increaseUnreadCount();
    item.increaseUnreadCount();
    QCOMPARE(item.data(UnreadCountRole).toInt(), 2);
    item.resetUnreadCount();
    QCOMPARE(item.data(UnreadCountRole).toInt(), 0);
    item.setAvatarData(QByteArray()); // bytes are stored even when empty
    QVERIFY(item.data(AvatarDataRole).isValid());
    QVERIFY(item.data(AvatarPictureRole).value<QPixmap>().isNull());
}

void ChatListItemsTest::historyItemStoresEveryText()
{
    ChatHistoryListViewStandardItem item;
    item.setNickname("Anna");
    item.setNickname("");
    QCOMPARE(item.nickname(), QString());
    item.setAvatarUrl("http://a/b.png");
    item.setAvatarUrl("");
    QCOMPARE(item.data(HistoryAvatarUrlRole).toString(), QString("http://a/b.png"));
}

void ChatListItemsTest::currentRowPainting_data()
{
    QTest::addColumn<QString>("clientType");
    QTest::addColumn<QVariant>("online"); // invalid: never set
    QTest::addColumn<int>("unread");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("greyAvatar");
    QTest::addColumn<bool>("badge");
    QTest::addColumn<QColor>("background");
    const QColor white(Qt::white), pale(239, 245, 254), blue(60, 140, 222);
    // clang-format off
    QTest::newRow("web online, even row") << "web" << QVariant(true) << 0 << false << 0 << false << false << white;
    QTest::newRow("android offline") << "android" << QVariant(false) << 0 << false << 0 << true << false << white;
    QTest::newRow("never marked online") << "android_x" << QVariant() << 0 << false << 0 << true << false << white;
    QTest::newRow("weixin online, 12 unread") << "weixin" << QVariant(true) << 12 << false << 0 << false << true << white;
    QTest::newRow("iphone, odd row") << "iphone" << QVariant(true) << 0 << false << 1 << false << false << pale;
    QTest::newRow("selected odd row") << "web" << QVariant(true) << 3 << true << 1 << false << true << blue;
    QTest::newRow("selected even row, offline") << "weixin" << QVariant(false) << 0 << true << 0 << true << false << blue;
    // clang-format on
}

void ChatListItemsTest::currentRowPainting()
{
    QFETCH(QString, clientType);
    QFETCH(QVariant, online);
    QFETCH(int, unread);
    QFETCH(bool, selected);
    QFETCH(int, row);
    QFETCH(bool, greyAvatar);
    QFETCH(bool, badge);
    QFETCH(QColor, background);

    QStandardItemModel model;
    for (int i = 0; i < 2; ++i) {
        auto* item = new ChatCurrentListViewStandardItem;
        item->setClientType(clientType);
        item->setNickname("Visitor");
        item->setLastMessage("hello");
        item->setLastTime("12:00:00");
        if (online.isValid())
            item->setOnline(online.toBool());
        item->setUnreadCount(unread);
        model.appendRow(item);
    }
    ChatCurrentListViewStandardItemDelegate delegate;
    QCOMPARE(delegate.sizeHint(QStyleOptionViewItem(), model.index(0, 0)), QSize(44, 56));
    const QImage image = paintRow(delegate, model, row, selected);

    const QColor avatar = image.pixelColor(kAvatarProbe);
    QVERIFY2(avatar != background, qPrintable(avatar.name()));
    QCOMPARE(isGrey(avatar), greyAvatar);
    const QColor pill = image.pixelColor(kPillProbe);
    if (badge)
        QVERIFY2(pill.red() > 200 && pill.green() < 60 && pill.blue() < 60, qPrintable(pill.name()));
    else
        QCOMPARE(pill, background);
    QCOMPARE(image.pixelColor(kGapProbe), background);
}

void ChatListItemsTest::downloadedAvatar_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("drawn");
    // clang-format off
    QTest::newRow("a picture") << pngOf(QColor(200, 30, 160)) << true;
    QTest::newRow("bytes that are no picture") << QByteArray("<html>not found</html>") << false;
    // clang-format on
}

void ChatListItemsTest::downloadedAvatar()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, drawn);
    QStandardItemModel model;
    auto* item = new ChatCurrentListViewStandardItem;
    item->setClientType("weixin");
    item->setOnline(false); // a downloaded picture is never greyed
    item->setAvatarUrl("http://office.test/a.png");
    item->setAvatarData(bytes);
    model.appendRow(item);
    const QImage image = paintRow(ChatCurrentListViewStandardItemDelegate(), model, 0, false);
    const QColor avatar = image.pixelColor(kAvatarProbe);
    if (drawn)
        QCOMPARE(avatar, QColor(200, 30, 160));
    else
        QCOMPARE(avatar, QColor(Qt::white)); // the avatar area stays empty
}

void ChatListItemsTest::historyRowPainting()
{
    QStandardItemModel model;
    for (int unread : {0, 5}) {
        auto* item = new ChatHistoryListViewStandardItem;
        item->setClientType("android");
        item->setNickname("Visitor");
        item->setLastTime("2024-01-02 03:04:05");
        item->setData(unread, UnreadCountRole);
        model.appendRow(item);
    }
    ChatHistoryListViewStandardItemDelegate delegate;
    // No online state: always the client's own picture.
    const QImage plain = paintRow(delegate, model, 0, false);
    QVERIFY(!isGrey(plain.pixelColor(kAvatarProbe)));
    QCOMPARE(plain.pixelColor(kBoxProbe), QColor(Qt::white));
    const QImage counted = paintRow(delegate, model, 1, false);
    QCOMPARE(counted.pixelColor(kBoxProbe), QColor(Qt::red));
    QCOMPARE(counted.pixelColor(kGapProbe), QColor(239, 245, 254));
}

// A closed chat's row shows its nickname on the first line and its last line on the second, as
// far as they go (its texts are not cut).
void ChatListItemsTest::historyRowShowsItsTexts()
{
    QStandardItemModel model;
    auto* item = new ChatHistoryListViewStandardItem;
    item->setNickname("Visitor");
    item->setData("Thanks, bye", LastMessageRole);
    model.appendRow(item);
    const QImage image = paintRow(ChatHistoryListViewStandardItemDelegate(), model, 0, false);
    const int lineHeight = QFontMetrics(QApplication::font()).height();
    QVERIFY(inkRight(image, 3, 3 + lineHeight, 200) > 60); // the nickname
    QVERIFY(inkRight(image, 3 + 56 / 2, 3 + 56 / 2 + lineHeight, 120) > 60); // the last line
}

void ChatListItemsTest::longNicknameIsCut()
{
    // A long name ends 100 pixels before the row's right edge: the time stays readable.
    QStandardItemModel model;
    auto* item = new ChatCurrentListViewStandardItem;
    item->setNickname(QString(200, QLatin1Char('W')));
    model.appendRow(item);
    const QImage image = paintRow(ChatCurrentListViewStandardItemDelegate(), model, 0, false);
    for (int x = kRight - 99; x <= kRight; ++x)
        for (int y = 3; y < 20; ++y)
            QCOMPARE(image.pixelColor(x, y), QColor(Qt::white));
    bool inked = false;
    for (int x = 60; x < 120 && !inked; ++x)
        inked = image.pixelColor(x, 10) != QColor(Qt::white);
    QVERIFY(inked);
}

void ChatListItemsTest::multiLinePreviewPaintsOneLine()
{
    // A message of several lines shows as one line: nothing is drawn below it, into the row's
    // bottom, and it looks as the same words on one line do.
    const auto painted = [](const QString& text) {
        QStandardItemModel model;
        auto* item = new ChatCurrentListViewStandardItem;
        item->setNickname("Dora");
        item->setLastMessage(text);
        model.appendRow(item);
        return paintRow(ChatCurrentListViewStandardItemDelegate(), model, 0, false);
    };
    const QImage oneLine = painted("First line second line");
    QCOMPARE(painted("First line\nsecond line"), oneLine);
    QCOMPARE(painted(QString("First line\r\nsecond") + QChar(QChar::LineSeparator) + "line"), oneLine);
}

// A row's texts are laid out once and painted from then on as they were; a change of a text or
// of the row's width is painted as it now is (as a list that never painted the row paints it),
// and lays out only what changed.
void ChatListItemsTest::paintedTextsFollowTheRow()
{
    QStandardItemModel model;
    auto* item = new ChatCurrentListViewStandardItem;
    item->setNickname("Anna");
    item->setLastMessage("a message much longer than the place that the row gives to its preview line");
    item->setLastTime("12:00:00");
    item->setUnreadCount(3);
    model.appendRow(item);
    const auto freshly = [&model](int width) {
        return paintRow(ChatCurrentListViewStandardItemDelegate(), model, 0, false, width);
    };
    ChatCurrentListViewStandardItemDelegate delegate;
    const QImage first = paintRow(delegate, model, 0, false);
    const int laidOut = delegate.preparedTexts().preparations();
    QVERIFY(laidOut > 0);
    QCOMPARE(paintRow(delegate, model, 0, false), first);
    paintRow(delegate, model, 0, true); // selected: other colours, the same texts
    QCOMPARE(delegate.preparedTexts().preparations(), laidOut);

    item->setNickname("Boris");
    const QImage renamed = paintRow(delegate, model, 0, false);
    QVERIFY(renamed != first);
    QCOMPARE(renamed, freshly(kWidth));
    QCOMPARE(delegate.preparedTexts().preparations(), laidOut + 1);

    item->setUnreadCount(4);
    QCOMPARE(paintRow(delegate, model, 0, false), freshly(kWidth));

    // Wider: the preview is cut further right, clear of the badge (44 pixels) as before.
    const QImage wide = paintRow(delegate, model, 0, false, 500);
    QCOMPARE(wide, freshly(500));
    const int previewTop = 3 + 56 / 2;
    const int previewEnd = inkRight(wide, previewTop, previewTop + 12, 500 - 44);
    QVERIFY2(previewEnd > kWidth - 44, qPrintable(QString::number(previewEnd)));
    QCOMPARE(paintRow(delegate, model, 0, false), freshly(kWidth)); // and narrow again
}

QTEST_MAIN(ChatListItemsTest)
#include "ChatListItemsTest.moc"
