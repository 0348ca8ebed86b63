// The rows of the internal lists: their item-data roles, and how the two delegates paint
// them, checked by probing the pixels of rows rendered into an image.
#include "collab/ChatInternalMucItem.h"
#include "collab/ChatInternalMucItemDelegate.h"
#include "collab/ChatInternalRosterItem.h"
#include "collab/ChatInternalRosterItemDelegate.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

constexpr int kWidth = 300;
constexpr int kRowHeight = 56;

// A picture of one colour, as PNG bytes.
QByteArray png(int width, int height, const QColor& color)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool near(QRgb pixel, const QColor& expected, int tolerance = 40)
{
    return qAbs(qRed(pixel) - expected.red()) <= tolerance && qAbs(qGreen(pixel) - expected.green()) <= tolerance &&
        qAbs(qBlue(pixel) - expected.blue()) <= tolerance;
}

// Whether any pixel of the rectangle is dark (text).
bool hasDarkPixel(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 170)
                return true;
    return false;
}

// Paints row `row` of the model, as a view would, into a white image `kRowHeight` high whose
// row rectangle starts at the image's top.
QImage paintRow(QAbstractItemDelegate& delegate, QStandardItemModel& model, int row, bool selected = false,
                int width = kWidth)
{
    QImage image(width, kRowHeight, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, width, kRowHeight);
    option.state = QStyle::State_Enabled;
    if (selected)
        option.state |= QStyle::State_Selected;
    option.font = QApplication::font();
    option.fontMetrics = QFontMetrics(option.font);
    delegate.paint(&painter, option, model.index(row, 0));
    painter.end();
    return image;
}

} // namespace

class ChatInternalItemsTest : public QObject {
    Q_OBJECT

private slots:
    void rosterItemRoles();
    void mucItemRoles();
    void rowsAre56PixelsHigh();
    void avatarAndPresencePlaces_data();
    void avatarAndPresencePlaces();
    void presenceIconFollowsTheLetterCase();
    void unreadBoxOnlyWhenNotZero_data();
    void unreadBoxOnlyWhenNotZero();
    void backgroundsAndSeparator();
    void workgroupHeaderIsPaintedPlainly();
    void longMessageIsElided();
    void groupRowPicture();
    void paintedTextsFollowTheRow_data();
    void paintedTextsFollowTheRow();
};

void ChatInternalItemsTest::rosterItemRoles()
{
    ChatInternalRosterItem item;
    QCOMPARE(item.rosterUnreadCount(), 0);
    item.setItemData34("agent2@xmpp.test");
    item.setItemData35("Li");
    item.setItemData36("hello");
    item.setItemData37("online");
    item.setItemData38("10:11:12");
    item.incrementRosterUnreadCount();
    item.incrementRosterUnreadCount();
    item.setItemData40("wg1");
    item.setItemData41("S1");
    item.setItemData42("v1@xmpp.test/web");
    item.setItemData43("agent3");
    item.setAvatarUrl("http://office/a.png");
    item.setAvatarUrl(QString()); // an empty address keeps the one set
    item.setAvatarData("bytes");
    QCOMPARE(item.data(Qt::UserRole + 2).toString(), QString("agent2@xmpp.test"));
    QCOMPARE(item.itemData35(), QString("Li"));
    QCOMPARE(item.data(ChatInternalRosterItem::RosterLastMessageRole).toString(), QString("hello"));
    QCOMPARE(item.data(ChatInternalRosterItem::RosterPresenceRole).toString(), QString("online"));
    QCOMPARE(item.data(ChatInternalRosterItem::RosterTimeRole).toString(), QString("10:11:12"));
    QCOMPARE(item.rosterUnreadCount(), 2);
    QCOMPARE(item.data(ChatInternalRosterItem::RosterWorkgroupRole).toString(), QString("wg1"));
    QCOMPARE(item.data(ChatInternalRosterItem::RosterSessionIdRole).toString(), QString("S1"));
    QCOMPARE(item.itemData42(), QString("v1@xmpp.test/web"));
    QCOMPARE(item.itemData43(), QString("agent3"));
    QCOMPARE(item.data(Qt::UserRole + 12).toString(), QString("http://office/a.png"));
    QCOMPARE(item.data(Qt::UserRole + 13).toByteArray(), QByteArray("bytes"));
    item.resetItemIntData39();
    QCOMPARE(item.data(Qt::UserRole + 7).toInt(), 0);
    item.setData("not a number", ChatInternalRosterItem::RosterUnreadRole);
    QCOMPARE(item.rosterUnreadCount(), 0);
}

void ChatInternalItemsTest::mucItemRoles()
{
    ChatInternalMucItem item;
    item.setItemData34("agent1_20260101120000@conference.xmpp.test");
    item.setItemData35("Night shift");
    item.setItemData36("hi all");
    item.setItemData37("08:00:00");
    item.incrementMucUnreadCount();
    QCOMPARE(item.data(Qt::UserRole + 6).toInt(), 1);
    item.setMucUnreadCount(5);
    item.incrementMucUnreadCount();
    QCOMPARE(item.data(ChatInternalMucItem::MucUnreadRole).toInt(), 6);
    QCOMPARE(item.data(Qt::UserRole + 2).toString(), QString("agent1_20260101120000@conference.xmpp.test"));
    QCOMPARE(item.itemData35(), QString("Night shift"));
    QCOMPARE(item.data(Qt::UserRole + 4).toString(), QString("hi all"));
    QCOMPARE(item.data(Qt::UserRole + 5).toString(), QString("08:00:00"));
    item.clearMucUnreadCount();
    QCOMPARE(item.data(ChatInternalMucItem::MucUnreadRole).toInt(), 0);
}

void ChatInternalItemsTest::rowsAre56PixelsHigh()
{
    ChatInternalRosterItemDelegate roster;
    ChatInternalMucItemDelegate muc;
    QCOMPARE(roster.sizeHint(QStyleOptionViewItem(), QModelIndex()), QSize(44, 56));
    QCOMPARE(muc.sizeHint(QStyleOptionViewItem(), QModelIndex()), QSize(44, 56));
}

void ChatInternalItemsTest::avatarAndPresencePlaces_data()
{
    QTest::addColumn<QString>("avatarUrl");
    QTest::addColumn<QByteArray>("avatar");
    QTest::addColumn<QPoint>("avatarProbe");
    QTest::addColumn<QColor>("avatarColor");
    QTest::addColumn<QPoint>("presence"); // the 13-pixel square's top-left corner
    QTest::addColumn<int>("nameLeft");
    // The embedded picture is drawn 32 by 32 in the middle of the 48-pixel square: its middle
    // lands at (2 + 16, 4 + 8 + 16).
    const QImage embedded =
        QPixmap(":/status/avatar").scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation).toImage();
    const QColor own = embedded.pixelColor(16, 16);
    // clang-format off
    QTest::newRow("no avatar: the embedded picture") << QString() << QByteArray() << QPoint(18, 28) << own << QPoint(27, 32) << 40;
    QTest::newRow("48-pixel download") << "http://office/a.png" << png(48, 48, Qt::magenta) << QPoint(10, 10) << QColor(Qt::magenta) << QPoint(43, 41) << 56;
    QTest::newRow("100-pixel download scaled to 48") << "http://office/a.png" << png(100, 100, Qt::magenta) << QPoint(48, 12) << QColor(Qt::magenta) << QPoint(43, 41) << 56;
    QTest::newRow("fetch without a picture: the embedded one") << "http://office/a.png" << QByteArray("<html>") << QPoint(18, 28) << own << QPoint(27, 32) << 40;
    // clang-format on
}

void ChatInternalItemsTest::avatarAndPresencePlaces()
{
    QFETCH(QString, avatarUrl);
    QFETCH(QByteArray, avatar);
    QFETCH(QPoint, avatarProbe);
    QFETCH(QColor, avatarColor);
    QFETCH(QPoint, presence);
    QFETCH(int, nameLeft);
    QStandardItemModel model;
    auto* item = new ChatInternalRosterItem;
    item->setItemData34("agent2@xmpp.test");
    item->setItemData35("WWWW");
    item->setItemData37("online");
    item->setAvatarUrl(avatarUrl);
    item->setAvatarData(avatar);
    model.appendRow(item);
    ChatInternalRosterItemDelegate delegate;
    const QImage image = paintRow(delegate, model, 0);

    QVERIFY(near(image.pixel(avatarProbe), avatarColor));
    // The online mark, a green disc, fills the middle of its square.
    QVERIFY(near(image.pixel(presence + QPoint(6, 6)), QColor(60, 180, 70)));
    QVERIFY(!near(image.pixel(presence + QPoint(6, 6) + QPoint(0, 9)), QColor(60, 180, 70)));
    // The name starts at its place: nothing dark just before it, its letters right of it.
    QVERIFY(!hasDarkPixel(image, QRect(nameLeft - 4, 3, 3, 14)));
    QVERIFY(hasDarkPixel(image, QRect(nameLeft, 3, 30, 16)));
}

void ChatInternalItemsTest::presenceIconFollowsTheLetterCase()
{
    QStandardItemModel model;
    for (const char* presence : {"online", "Online", "offline"}) {
        auto* item = new ChatInternalRosterItem;
        item->setItemData34("agent2@xmpp.test");
        item->setItemData37(presence);
        model.appendRow(item);
    }
    ChatInternalRosterItemDelegate delegate;
    const QPoint inDisc(27 + 3, 32 + 6); // inside the disc, beside an offline mark's cross
    QVERIFY(near(paintRow(delegate, model, 0).pixel(inDisc), QColor(60, 180, 70)));
    QVERIFY(near(paintRow(delegate, model, 1).pixel(inDisc), QColor(150, 150, 150)));
    QVERIFY(near(paintRow(delegate, model, 2).pixel(inDisc), QColor(150, 150, 150)));
}

void ChatInternalItemsTest::unreadBoxOnlyWhenNotZero_data()
{
    QTest::addColumn<QVariant>("count");
    QTest::addColumn<bool>("box");
    // clang-format off
    QTest::newRow("unset") << QVariant() << false;
    QTest::newRow("zero") << QVariant(0) << false;
    QTest::newRow("one") << QVariant(1) << true;
    QTest::newRow("twelve") << QVariant(12) << true;
    QTest::newRow("negative") << QVariant(-3) << true;
    // clang-format on
}

void ChatInternalItemsTest::unreadBoxOnlyWhenNotZero()
{
    QFETCH(QVariant, count);
    QFETCH(bool, box);
    QStandardItemModel model;
    auto* person = new ChatInternalRosterItem;
    person->setItemData34("agent2@xmpp.test");
    person->setData(count, ChatInternalRosterItem::RosterUnreadRole);
    model.appendRow(person);
    auto* group = new ChatInternalMucItem;
    group->setData(count, ChatInternalMucItem::MucUnreadRole);
    model.appendRow(group);
    ChatInternalRosterItemDelegate rosterDelegate;
    ChatInternalMucItemDelegate mucDelegate;
    const int right = kWidth - 1;
    for (const QImage& image : {paintRow(rosterDelegate, model, 0), paintRow(mucDelegate, model, 1)}) {
        // The box spans (right - 29, 3) to (right, 27); its left part holds no digit.
        QCOMPARE(near(image.pixel(right - 27, 5), Qt::red, 10), box);
        QCOMPARE(near(image.pixel(right - 27, 26), Qt::red, 10), box);
        QVERIFY(!near(image.pixel(right - 31, 15), Qt::red, 10));
        QVERIFY(!near(image.pixel(right - 27, 29), Qt::red, 10));
    }
    if (count.toInt() == 12) {
        const QImage image = paintRow(rosterDelegate, model, 0);
        QVERIFY(hasDarkPixel(image, QRect(right - 19, 3, 19, 24))); // the number, in black
    }
}

void ChatInternalItemsTest::backgroundsAndSeparator()
{
    QStandardItemModel model;
    for (int i = 0; i < 2; ++i) {
        auto* item = new ChatInternalRosterItem;
        item->setItemData34("agent2@xmpp.test");
        model.appendRow(item);
        auto* group = new ChatInternalMucItem;
        model.appendRow(group);
    }
    ChatInternalRosterItemDelegate rosterDelegate;
    ChatInternalMucItemDelegate mucDelegate;
    const QPoint background(kWidth - 60, 30);
    const QPoint separator(20, kRowHeight - 1);
    // Row 0 has no fill; row 1 is light blue; rows 2 (roster) and 3 (group) likewise by parity.
    QVERIFY(near(paintRow(rosterDelegate, model, 0).pixel(background), Qt::white, 0));
    QVERIFY(near(paintRow(mucDelegate, model, 1).pixel(background), QColor(239, 245, 254), 0));
    QVERIFY(near(paintRow(rosterDelegate, model, 2).pixel(background), Qt::white, 0));
    QVERIFY(near(paintRow(mucDelegate, model, 3).pixel(background), QColor(239, 245, 254), 0));
    QVERIFY(near(paintRow(rosterDelegate, model, 0).pixel(separator), QColor(244, 244, 244), 0));
    QVERIFY(near(paintRow(rosterDelegate, model, 0).pixel(2, kRowHeight - 1), Qt::white, 0)); // the line starts at 4
    // A selected row, odd or even, shows the selection colour, and its separator too.
    for (int row : {0, 1}) {
        const QImage selected = paintRow(row == 0 ? static_cast<QAbstractItemDelegate&>(rosterDelegate)
                                                  : static_cast<QAbstractItemDelegate&>(mucDelegate),
                                         model, row, true);
        QVERIFY(near(selected.pixel(background), QColor(60, 140, 222), 0));
        QVERIFY(near(selected.pixel(separator), QColor(60, 140, 222), 0));
    }
}

void ChatInternalItemsTest::workgroupHeaderIsPaintedPlainly()
{
    QStandardItemModel model;
    for (const char* jid : {"", "a"}) {
        auto* header = new ChatInternalRosterItem;
        header->setText("Support");
        header->setItemData34(jid);
        header->setItemData37("online");
        model.appendRow(header);
    }
    ChatInternalRosterItemDelegate delegate;
    for (int row : {0, 1}) {
        const QImage image = paintRow(delegate, model, row);
        // No avatar and no presence mark; the display text from the left edge.
        QVERIFY(near(image.pixel(18, 28), Qt::white, 0));
        QVERIFY(!near(image.pixel(33, 38), QColor(60, 180, 70)));
        QVERIFY(hasDarkPixel(image, QRect(0, 0, 40, kRowHeight)));
    }
}

void ChatInternalItemsTest::longMessageIsElided()
{
    QStandardItemModel model;
    auto* item = new ChatInternalRosterItem;
    item->setItemData34("agent2@xmpp.test");
    item->setItemData36(QString(200, QLatin1Char('W')));
    model.appendRow(item);
    ChatInternalRosterItemDelegate delegate;
    const QImage image = paintRow(delegate, model, 0);
    const int messageTop = 3 + kRowHeight / 2;
    // The message, cut 33 pixels short of the right edge (the time's place is empty here).
    QVERIFY(hasDarkPixel(image, QRect(40, messageTop, 40, 14)));
    QVERIFY(!hasDarkPixel(image, QRect(kWidth - 32, messageTop, 31, 14)));

    // With a time, the message ends before the time's place.
    item->setItemData38("09:30:00");
    const QImage timed = paintRow(delegate, model, 0);
    QVERIFY(hasDarkPixel(timed, QRect(40, messageTop, 40, 14)));
    QVERIFY(!hasDarkPixel(timed, QRect(kWidth - 85, messageTop, 5, 14)));
    QVERIFY(hasDarkPixel(timed, QRect(kWidth - 80, kRowHeight / 2 + 2, 79, 16)));
}

void ChatInternalItemsTest::groupRowPicture()
{
    QStandardItemModel model;
    auto* group = new ChatInternalMucItem;
    group->setItemData35("WWWW");
    group->setItemData37("09:30:00");
    model.appendRow(group);
    ChatInternalMucItemDelegate delegate;
    const QImage image = paintRow(delegate, model, 0);
    // The group picture (20 by 20 at x = 2, y = 18); no presence mark; the name from x = 28.
    QVERIFY(near(image.pixel(9, 35), QColor(22, 140, 204)));
    QVERIFY(near(image.pixel(1, 28), Qt::white, 0));
    QVERIFY(!hasDarkPixel(image, QRect(23, 3, 4, 14)));
    QVERIFY(hasDarkPixel(image, QRect(28, 3, 30, 16)));
    // The time, from right - 79, in the lower half.
    QVERIFY(hasDarkPixel(image, QRect(kWidth - 80, kRowHeight / 2 + 2, 79, 16)));
}

void ChatInternalItemsTest::paintedTextsFollowTheRow_data()
{
    QTest::addColumn<bool>("group");
    QTest::newRow("colleague") << false;
    QTest::newRow("chat group") << true;
}

// A row's texts are laid out once and painted from then on as they were; a change of a text or
// of the row's width is painted as it now is (as a list that never painted the row paints it),
// and lays out only what changed.
void ChatInternalItemsTest::paintedTextsFollowTheRow()
{
    QFETCH(bool, group);
    QStandardItemModel model;
    int messageRole = 0;
    if (group) {
        auto* item = new ChatInternalMucItem;
        item->setItemData35("team-b");
        item->setItemData37("09:30:00");
        model.appendRow(item);
        messageRole = ChatInternalMucItem::MucLastMessageRole;
    } else {
        auto* item = new ChatInternalRosterItem;
        item->setItemData34("agent2@xmpp.test");
        item->setItemData35("Anna");
        item->setItemData38("09:30:00");
        item->setItemIntData39(2);
        model.appendRow(item);
        messageRole = ChatInternalRosterItem::RosterLastMessageRole;
    }
    model.setData(model.index(0, 0), "a message much longer than the place that the row gives to its line", messageRole);
    std::unique_ptr<QAbstractItemDelegate> delegate;
    const auto fresh = [group]() -> std::unique_ptr<QAbstractItemDelegate> {
        if (group)
            return std::make_unique<ChatInternalMucItemDelegate>();
        return std::make_unique<ChatInternalRosterItemDelegate>();
    };
    const auto preparations = [&delegate, group] {
        return group ? static_cast<ChatInternalMucItemDelegate&>(*delegate).preparedTexts().preparations()
                     : static_cast<ChatInternalRosterItemDelegate&>(*delegate).preparedTexts().preparations();
    };
    const auto freshly = [&](int width) { return paintRow(*fresh(), model, 0, false, width); };
    delegate = fresh();

    const QImage first = paintRow(*delegate, model, 0);
    const int laidOut = preparations();
    QVERIFY(laidOut > 0);
    QCOMPARE(paintRow(*delegate, model, 0), first);
    paintRow(*delegate, model, 0, true); // selected: other colours, the same texts
    QCOMPARE(preparations(), laidOut);

    model.setData(model.index(0, 0), "the next message", messageRole);
    const QImage changed = paintRow(*delegate, model, 0);
    QVERIFY(changed != first);
    QCOMPARE(changed, freshly(kWidth));
    QCOMPARE(preparations(), laidOut + 1);

    const QImage wide = paintRow(*delegate, model, 0, false, 500);
    QCOMPARE(wide, freshly(500));
    model.setData(model.index(0, 0), "a message much longer than the place that the row gives to its line", messageRole);
    QCOMPARE(paintRow(*delegate, model, 0, false, 500), freshly(500));
    QVERIFY(hasDarkPixel(paintRow(*delegate, model, 0, false, 500), QRect(kWidth, 3 + kRowHeight / 2, 80, 14)));
}

QTEST_MAIN(ChatInternalItemsTest)
#include "ChatInternalItemsTest.moc"
