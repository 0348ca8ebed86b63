// The current chats' model: its rows (the roles the painter reads, a new row at the top, rows
// that never move), one change of the model for each change of a row, its order through the
// list's search filter, and the rows as the list view paints them, checked by pixel probes.
#include "chat/ChatCurrentListModel.h"
#include "chat/ChatCurrentListView.h"
#include "chat/ChatListItemRole.h"

#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QtTest>

namespace {

ChatCurrentRow rowOf(const QString& user, int unread = 0)
{
    ChatCurrentRow row;
    row.fullJid = user + QStringLiteral("@xmpp.test/web");
    row.clientType = QStringLiteral("web");
    row.nickname = QStringLiteral("Visitor ") + user;
    row.lastMessage = QStringLiteral("hello");
    row.lastTime = QStringLiteral("12:00:00");
    row.chatSessionId = QStringLiteral("S-") + user;
    row.online = true;
    row.unreadCount = unread;
    row.searchText = row.fullJid + row.nickname + row.lastMessage;
    return row;
}

QStringList users(const QAbstractItemModel& model)
{
    QStringList found;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString jid = model.index(row, 0).data(FullJidRole).toString();
        found << jid.left(jid.indexOf(QLatin1Char('@')));
    }
    return found;
}

bool isRed(const QColor& color)
{
    return color.red() > 200 && color.green() < 60 && color.blue() < 60;
}

} // namespace

class ChatCurrentListModelTest : public QObject {
    Q_OBJECT

private slots:
    void rowsReadAsTheirRoles();
    void newRowsComeInAtTheTopAndStay();
    void eachChangeOfARowIsOneChange();
    void searchKeepsTheOrder();
    void paintedRowsFollowTheirChanges();
};

void ChatCurrentListModelTest::rowsReadAsTheirRoles()
{
    ChatCurrentListModel model;
    ChatCurrentRow row = rowOf("ann", 3);
    row.noteNickname = QStringLiteral("VIP Ann");
    row.toolTip = QStringLiteral("Visitor ann");
    model.insert("ann@xmpp.test", row);
    const QModelIndex index = model.index(0);
    QCOMPARE(index.data(FullJidRole).toString(), QString("ann@xmpp.test/web"));
    QCOMPARE(index.data(ClientTypeRole).toString(), QString("web"));
    QCOMPARE(index.data(NicknameRole).toString(), QString("Visitor ann"));
    QCOMPARE(index.data(NoteNicknameRole).toString(), QString("VIP Ann"));
    QCOMPARE(index.data(LastMessageRole).toString(), QString("hello"));
    QCOMPARE(index.data(LastTimeRole).toString(), QString("12:00:00"));
    QCOMPARE(index.data(UnreadCountRole).toInt(), 3);
    QCOMPARE(index.data(ChatSessionIdRole).toString(), QString("S-ann"));
    QCOMPARE(index.data(OnlineRole).toBool(), true);
    QCOMPARE(index.data(Qt::DisplayRole).toString(), QString("ann@xmpp.test/webVisitor annhello"));
    QCOMPARE(index.data(Qt::ToolTipRole).toString(), QString("Visitor ann"));
    // Never set: no avatar; a row never marked online reads as offline.
    QVERIFY(index.data(AvatarUrlRole).isNull());
    QVERIFY(index.data(AvatarDataRole).toByteArray().isEmpty());
    QVERIFY(index.data(AvatarPictureRole).value<QPixmap>().isNull());
    model.insert("bob@xmpp.test", ChatCurrentRow());
    QCOMPARE(model.index(0).data(OnlineRole).toBool(), false);
    QCOMPARE(model.index(0).data(UnreadCountRole).toInt(), 0);
    // Texts are set only when given.
    model.change("ann@xmpp.test", [](ChatCurrentRow& changed) {
        ChatCurrentRow::setIfGiven(changed.nickname, QString());
        ChatCurrentRow::setIfGiven(changed.lastMessage, QStringLiteral("later"));
    });
    QCOMPARE(model.row("ann@xmpp.test")->nickname, QString("Visitor ann"));
    QCOMPARE(model.row("ann@xmpp.test")->lastMessage, QString("later"));
    QVERIFY(!model.row("ann@xmpp.test/web")); // keyed by the bare JID
    QVERIFY(!model.index(0).data(12345).isValid());
}

void ChatCurrentListModelTest::newRowsComeInAtTheTopAndStay()
{
    ChatCurrentListModel model;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    for (const char* user : {"ann", "bob", "cy"})
        model.insert(QString(user) + "@xmpp.test", rowOf(user));
    QCOMPARE(users(model), (QStringList{"cy", "bob", "ann"}));
    for (const QList<QVariant>& call : inserted)
        QCOMPARE(call.at(1).toInt(), 0); // each at the top
    model.insert("bob@xmpp.test", rowOf("bob")); // listed already: nothing
    QCOMPARE(model.rowCount(), 3);
    // A change keeps every row in its place; a removal closes the gap.
    model.change("ann@xmpp.test", [](ChatCurrentRow& row) { row.lastMessage = "news"; });
    QCOMPARE(users(model), (QStringList{"cy", "bob", "ann"}));
    QVERIFY(model.remove("bob@xmpp.test"));
    QVERIFY(!model.remove("bob@xmpp.test"));
    QCOMPARE(users(model), (QStringList{"cy", "ann"}));
    QCOMPARE(model.indexOf("ann@xmpp.test").row(), 1);
    QCOMPARE(model.rowAt(1)->lastMessage, QString("news"));
    QVERIFY(!model.rowAt(2));
    model.insert("dan@xmpp.test", rowOf("dan"));
    QCOMPARE(users(model), (QStringList{"dan", "cy", "ann"}));
    QVERIFY(model.change("cy@xmpp.test", [](ChatCurrentRow& row) { row.unreadCount = 7; }));
    QCOMPARE(model.index(1).data(UnreadCountRole).toInt(), 7);
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.row("dan@xmpp.test"));
}

// However many of a row's fields a message sets, the model changes once: the view and the
// search filter go over the row once.
void ChatCurrentListModelTest::eachChangeOfARowIsOneChange()
{
    ChatCurrentListModel model;
    for (const char* user : {"ann", "bob"})
        model.insert(QString(user) + "@xmpp.test", rowOf(user));
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setDynamicSortFilter(true);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy shown(&proxy, &QAbstractItemModel::dataChanged);
    QVERIFY(model.change("ann@xmpp.test", [](ChatCurrentRow& row) {
        row.searchText = "ann@xmpp.test/webVisitor annagain";
        row.lastMessage = "again";
        row.lastTime = "12:00:01";
        row.chatSessionId = "S-ann-2";
        row.online = true;
        ++row.unreadCount;
    }));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex(), model.index(1));
    QCOMPARE(changed.first().at(1).toModelIndex(), model.index(1));
    QCOMPARE(shown.count(), 1);
    QVERIFY(!model.change("nobody@xmpp.test", [](ChatCurrentRow& row) { row.unreadCount = 1; }));
    QCOMPARE(changed.count(), 1);
}

// The search box filters on the rows' display text; the rows shown keep the list's order, and a
// row that comes to match shows in its place.
void ChatCurrentListModelTest::searchKeepsTheOrder()
{
    ChatCurrentListModel model;
    for (const char* user : {"ann", "bob", "cy", "dan"})
        model.insert(QString(user) + "@xmpp.test", rowOf(user));
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setDynamicSortFilter(true);
    proxy.setSortCaseSensitivity(Qt::CaseInsensitive);
    proxy.setFilterRegularExpression(QRegularExpression("refund", QRegularExpression::CaseInsensitiveOption));
    QCOMPARE(proxy.rowCount(), 0);
    for (const char* user : {"ann", "cy"})
        model.change(QString(user) + "@xmpp.test", [](ChatCurrentRow& row) { row.searchText += "REFUND please"; });
    QCOMPARE(users(proxy), (QStringList{"cy", "ann"}));
    model.change("dan@xmpp.test", [](ChatCurrentRow& row) { row.searchText += "a refund"; });
    QCOMPARE(users(proxy), (QStringList{"dan", "cy", "ann"}));
    model.insert("eve@xmpp.test", rowOf("eve"));
    model.change("eve@xmpp.test", [](ChatCurrentRow& row) { row.searchText += "refund"; });
    QCOMPARE(users(proxy), (QStringList{"eve", "dan", "cy", "ann"}));
    proxy.setFilterRegularExpression(QRegularExpression());
    QCOMPARE(users(proxy), (QStringList{"eve", "dan", "cy", "bob", "ann"}));
}

// The list view paints the model's rows: the pale second row, the unread badge of a row with
// unread messages, and a change of the count painted.
void ChatCurrentListModelTest::paintedRowsFollowTheirChanges()
{
    ChatCurrentListModel model;
    model.insert("ann@xmpp.test", rowOf("ann", 0));
    model.insert("bob@xmpp.test", rowOf("bob", 4));
    ChatCurrentListView view;
    view.setModel(&model);
    view.resize(300, 3 * 56);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const int right = view.viewport()->width() - 1;
    const auto pill = [&](int row) { return QPoint(right - 39 + 4, row * 56 + 28 + 10); };
    const auto probe = [&](const QPoint& at) { return view.viewport()->grab().toImage().pixelColor(at); };
    QVERIFY2(isRed(probe(pill(0))), qPrintable(probe(pill(0)).name())); // bob: 4 unread
    QCOMPARE(probe(pill(1)), QColor(239, 245, 254)); // ann: none, on the pale second row
    QCOMPARE(probe(QPoint(52, 56 + 2)), QColor(239, 245, 254));
    model.change("ann@xmpp.test", [](ChatCurrentRow& row) { row.unreadCount = 1; });
    model.change("bob@xmpp.test", [](ChatCurrentRow& row) { row.unreadCount = 0; });
    QTRY_VERIFY2(isRed(probe(pill(1))), qPrintable(probe(pill(1)).name()));
    QTRY_COMPARE(probe(pill(0)), QColor(Qt::white));
}

QTEST_MAIN(ChatCurrentListModelTest)
#include "ChatCurrentListModelTest.moc"
