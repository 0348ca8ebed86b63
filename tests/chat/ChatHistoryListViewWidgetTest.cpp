// The recently closed chats over the hub's fake connection: the pager (pages counted whole,
// the literal history requests of each page), "start chat" under an active filter, and the
// rows of conversations from the server and of chats just closed.
#include "support/ChatFakeHub.h"

#include "chat/ChatHistoryListView.h"
#include "chat/ChatHistoryListViewWidget.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>

using namespace chattest;
using hubtesting::FakeServer;

namespace {

QString pagerState(const ChatHistoryListViewWidget& list)
{
    auto enabled = [&](const char* name) {
        return list.findChild<QPushButton*>(QLatin1String(name))->isEnabled() ? QStringLiteral("on")
                                                                              : QStringLiteral("off");
    };
    return QStringList{list.findChild<QLabel*>("historyPagerLabel")->text(), enabled("historyPrevButton"),
                       enabled("historyNextButton"), QString::number(list.historyOffset())}
        .join(QLatin1Char('|'));
}

QStringList nicknames(const QAbstractItemModel& model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row, 0).data(NicknameRole).toString();
    return names;
}

} // namespace

class ChatHistoryListViewWidgetTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(logInAllowing(2)); }
    void pager_data();
    void pager();
    void pageRequestOnTheWire();
    void pagerStartsAgainAtTheSessionsEnd();
    void startChatUnderAFilter();
    void rowsFromTheServerAndClosedHere();
    void closedHereKeepTheLatest();
    void closedHereCountInThePager_data();
    void closedHereCountInThePager();
};

void ChatHistoryListViewWidgetTest::pager_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("clicks"); // first, prev, next
    QTest::addColumn<QStringList>("states"); // after the count, then after each click: "label|prev|next|offset"
    using L = QStringList;
    // clang-format off
    QTest::newRow("0 chats: one page") << "0" << L{} << L{"共有0条,当前页面1/1|off|off|0"};
    QTest::newRow("10 chats: one page") << "10" << L{} << L{"共有10条,当前页面1/1|off|off|0"};
    QTest::newRow("11 chats: two pages") << "11" << L{"next", "prev"} << L{"共有11条,当前页面1/2|off|on|0", "共有11条,当前页面2/2|on|off|10", "共有11条,当前页面1/2|off|on|0"};
    QTest::newRow("25 chats: three pages") << "25" << L{"next", "next", "prev", "first"} << L{"共有25条,当前页面1/3|off|on|0", "共有25条,当前页面2/3|on|on|10", "共有25条,当前页面3/3|on|off|20", "共有25条,当前页面2/3|on|on|10", "共有25条,当前页面1/3|off|on|0"};
    QTest::newRow("prev on the first page stays there") << "25" << L{"prev"} << L{"共有25条,当前页面1/3|off|on|0", "共有25条,当前页面1/3|off|on|0"};
    QTest::newRow("not a number: one page") << "many" << L{} << L{"共有many条,当前页面1/1|off|off|0"};
    // clang-format on
}

void ChatHistoryListViewWidgetTest::pager()
{
    QFETCH(QString, count);
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, states);
    ChatHistoryListViewWidget list;
    QCOMPARE(list.findChild<QLabel*>("historyPagerLabel")->text(), QString()); // until the first count
    emit app().signalHistoryConversationReceivedCount(count);
    QStringList seen{pagerState(list)};
    const std::size_t before = server().sentCount();
    QStringList offsets;
    for (const QString& click : clicks) {
        // A click on a disabled button does nothing; the slot itself is called here.
        const char* slot = click == "first" ? "slotFirstPageButtonClicked"
            : click == "prev"               ? "slotPrePageButtonClicked"
                                            : "slotNextPageButtonClicked";
        QMetaObject::invokeMethod(&list, slot);
        seen << pagerState(list);
        offsets << QString::number(list.historyOffset());
    }
    QCOMPARE(seen, states);
    // Each page change asks for that page, and nothing else.
    QVERIFY(settle());
    QCOMPARE(attributes(sentSince(before, "<history-conversation2"), "fromindex"), offsets);
    QVERIFY(sentSince(before, "<history-conversation-count").empty());
}

void ChatHistoryListViewWidgetTest::pageRequestOnTheWire()
{
    ChatHistoryListViewWidget list;
    emit app().signalHistoryConversationReceivedCount("25");
    emit app().signalHistoryConversationReceived("old@xmpp.test/web", "Old", "2024-05-06 07:08:09", "S-old");
    QCOMPARE(list.model()->rowCount(), 1);
    const std::size_t before = server().sentCount();
    QTest::mouseClick(list.findChild<QPushButton*>("historyNextButton"), Qt::LeftButton);
    QCOMPARE(list.model()->rowCount(), 0); // the page changes: its rows come with the answer
    const std::string request = server().waitForSent("<history-conversation2", 5000, before);
    QCOMPARE(FakeServer::withoutId(request),
             std::string("<iq to='wg1@workgroup.xmpp.test' id='?' type='get' from='agent1@xmpp.test/pc' "
                         "xmlns='jabber:client'><history-conversation2 xmlns='http://jabber.org/protocol/workgroup' "
                         "fromindex='10'/></iq>"));
}

// The next agent's list does not show the previous agent's page, nor goes on from it.
void ChatHistoryListViewWidgetTest::pagerStartsAgainAtTheSessionsEnd()
{
    ChatHistoryListViewWidget list;
    emit app().signalHistoryConversationReceivedCount("25");
    QMetaObject::invokeMethod(&list, "slotNextPageButtonClicked");
    QMetaObject::invokeMethod(&list, "slotNextPageButtonClicked");
    QCOMPARE(pagerState(list), QString("共有25条,当前页面3/3|on|off|20"));
    emit app().signalAgentSessionEnded();
    const ChatHistoryListViewWidget fresh;
    QCOMPARE(pagerState(list), pagerState(fresh));
    QCOMPARE(list.historyOffset(), 0);
    QCOMPARE(list.findChild<QLabel*>("historyPagerLabel")->text(), QString());
    // The next agent's count and pages start from the first page.
    emit app().signalHistoryConversationReceivedCount("11");
    QCOMPARE(pagerState(list), QString("共有11条,当前页面1/2|off|on|0"));
    QVERIFY(settle()); // the previous agent's page requests have reached the server before the count
    const std::size_t before = server().sentCount();
    QMetaObject::invokeMethod(&list, "slotNextPageButtonClicked");
    QCOMPARE(pagerState(list), QString("共有11条,当前页面2/2|on|off|10"));
    QVERIFY(settle());
    QCOMPARE(attributes(sentSince(before, "<history-conversation2"), "fromindex"), QStringList{"10"});
}

void ChatHistoryListViewWidgetTest::startChatUnderAFilter()
{
    ChatHistoryListViewWidget list;
    QSignalSpy started(&list, &ChatHistoryListViewWidget::signalStartChatFromHistory);
    for (const char* name : {"alice", "bob", "carol"})
        emit app().signalHistoryConversationReceived(QStringLiteral("%1@xmpp.test/web").arg(name), name,
                                                     "2024-05-06 07:08:09", QStringLiteral("S-%1").arg(name));
    QCOMPARE(nicknames(*list.model()), (QStringList{"alice", "bob", "carol"}));
    list.findChild<QLineEdit*>("historyChatsSearch")->setText("CAROL");
    QCOMPARE(list.view()->model()->rowCount(), 1);
    list.view()->setCurrentIndex(list.view()->model()->index(0, 0)); // the only row shown
    QCOMPARE(list.view()->contextAction()->text(), QString("开始会话"));
    list.view()->contextAction()->trigger();
    QCOMPARE(spied(started), QStringList{"carol@xmpp.test/web|carol|S-carol"});
    QCOMPARE(nicknames(*list.model()), (QStringList{"alice", "bob"}));
    list.findChild<QLineEdit*>("historyChatsSearch")->setText("");
    // Nothing chosen: nothing happens.
    list.view()->setCurrentIndex(QModelIndex());
    list.view()->contextAction()->trigger();
    QCOMPARE(started.count(), 1);
    // The visitor can be listed again.
    emit app().signalHistoryConversationReceived("carol@xmpp.test/web", "carol", "2024-05-07 00:00:00", "S-c2");
    QCOMPARE(nicknames(*list.model()), (QStringList{"alice", "bob", "carol"}));
}

void ChatHistoryListViewWidgetTest::rowsFromTheServerAndClosedHere()
{
    ChatHistoryListViewWidget list;
    QSignalSpy clicked(&list, &ChatHistoryListViewWidget::signalTableViewRowWithIdClicked);
    emit app().signalHistoryConversationReceived("dan@xmpp.test/android", "Dan", "2024-05-06 07:08:09", "S-d1");
    emit app().signalHistoryConversationReceived("dan@xmpp.test/android", "Dan again", "2024-05-07 07:08:09", "S-d2");
    QCOMPARE(nicknames(*list.model()), QStringList{"Dan"}); // listed once
    QCOMPARE(list.model()->index(0, 0).data(ClientTypeRole).toString(), QString("android"));
    QCOMPARE(list.model()->index(0, 0).data(LastTimeRole).toString(), QString("2024-05-06 07:08:09"));
    // A chat just closed goes to the top; closing it again updates that row.
    list.slotCloseChatSessionFromCurrentChatList("eve@xmpp.test/web", "Eve", "S-e1");
    list.slotCloseChatSessionFromCurrentChatList("eve@xmpp.test/web", "Eve B", "S-e2");
    QCOMPARE(nicknames(*list.model()), (QStringList{"Eve B", "Dan"}));
    QCOMPARE(list.model()->index(0, 0).data(ChatSessionIdRole).toString(), QString("S-e2"));
    QVERIFY(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$")
                .match(list.model()->index(0, 0).data(LastTimeRole).toString())
                .hasMatch());
    // A click opens the chat offline.
    list.resize(300, 400);
    QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, {},
                      list.view()->visualRect(list.view()->model()->index(1, 0)).center());
    QCOMPARE(spied(clicked), QStringList{"dan@xmpp.test/android|Dan|S-d1|false"});
}

// A long day closes many chats: the latest ones closed here stay, with the server's page below
// them; an older one goes, and its row with it when it was chosen (no chat stays on view).
void ChatHistoryListViewWidgetTest::closedHereKeepTheLatest()
{
    const int limit = ChatHistoryListViewWidget::kClosedHereLimit;
    ChatHistoryListViewWidget list;
    list.resize(300, 400);
    QSignalSpy noChat(&list, &ChatHistoryListViewWidget::signalNoChatChosen);
    emit app().signalHistoryConversationReceived("old@xmpp.test/web", "Old", "2024-05-06 07:08:09", "S-old");
    auto close = [&](int n) {
        list.slotCloseChatSessionFromCurrentChatList(QStringLiteral("v%1@xmpp.test/web").arg(n),
                                                     QStringLiteral("V%1").arg(n), QStringLiteral("S%1").arg(n));
    };
    for (int n = 1; n <= limit; ++n)
        close(n);
    QCOMPARE(list.model()->rowCount(), limit + 1);
    close(1); // closed again: the latest now, in its place
    list.view()->setCurrentIndex(list.view()->model()->index(limit - 2, 0)); // V2, the oldest now
    QCOMPARE(list.view()->currentIndex().data(NicknameRole).toString(), QString("V2"));
    for (int n = limit + 1; n <= limit + 3; ++n)
        close(n);
    const QStringList names = nicknames(*list.model());
    QCOMPARE(names.size(), limit + 1);
    QCOMPARE(names.first(), QStringLiteral("V%1").arg(limit + 3));
    QCOMPARE(names.mid(limit - 2), (QStringList{"V5", "V1", "Old"})); // V2, V3 and V4 went
    QCOMPARE(list.endedAt("v2@xmpp.test/web"), 0); // forgotten
    QCOMPARE(noChat.count(), 1); // the chosen V2 went
    QVERIFY(!list.view()->selectionModel()->hasSelection());
    // A visitor whose row went is listed again when its next chat closes; the oldest goes.
    close(2);
    QCOMPARE(nicknames(*list.model()).first(), QString("V2"));
    QCOMPARE(list.model()->rowCount(), limit + 1);
    QVERIFY(!nicknames(*list.model()).contains("V5"));
}

void ChatHistoryListViewWidgetTest::closedHereCountInThePager_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("count"); // the count answered at login ("": none yet)
    QTest::addColumn<QStringList>("closed"); // visitors whose chats are closed here, in order
    QTest::addColumn<QString>("laterCount"); // the server's next count ("": none)
    QTest::addColumn<QString>("state"); // "label|prev|next|offset" at the end
    using L = QStringList;
    // clang-format off
    QTest::newRow("zh: 0, two closed here") << "zh" << "0" << L{"amy", "bo"} << "" << "共有2条,当前页面1/1|off|off|0";
    QTest::newRow("en: 0, two closed here") << "en" << "0" << L{"amy", "bo"} << "" << "all 2 msg, curpage 1/1|off|off|0";
    QTest::newRow("the same visitor closed twice counts once") << "zh" << "0" << L{"amy", "amy"} << "" << "共有1条,当前页面1/1|off|off|0";
    QTest::newRow("10, one closed here: a second page") << "zh" << "10" << L{"amy"} << "" << "共有11条,当前页面1/2|off|on|0";
    QTest::newRow("the server's next count replaces it") << "zh" << "0" << L{"amy", "bo"} << "7" << "共有7条,当前页面1/1|off|off|0";
    QTest::newRow("a count below the rows listed") << "zh" << "0" << L{"amy", "bo", "cy"} << "1" << "共有3条,当前页面1/1|off|off|0";
    QTest::newRow("no count yet: no total") << "zh" << "" << L{"amy"} << "" << "|on|on|0";
    // clang-format on
}

// Chats closed here are listed and counted: the total never shows fewer than the rows listed,
// and the shown label paints the new total.
void ChatHistoryListViewWidgetTest::closedHereCountInThePager()
{
    QFETCH(QString, language);
    QFETCH(QString, count);
    QFETCH(QStringList, closed);
    QFETCH(QString, laterCount);
    QFETCH(QString, state);
    QVERIFY(useLanguage(language));
    ChatHistoryListViewWidget list;
    list.resize(300, 400);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    auto* label = list.findChild<QLabel*>("historyPagerLabel");
    if (!count.isEmpty())
        emit app().signalHistoryConversationReceivedCount(count);
    const QString labelBefore = label->text();
    const QImage paintedBefore = label->grab().toImage();
    const std::size_t before = server().sentCount();
    for (const QString& name : closed)
        list.slotCloseChatSessionFromCurrentChatList(name + QStringLiteral("@xmpp.test/web"), name, "S-" + name);
    if (!laterCount.isEmpty())
        emit app().signalHistoryConversationReceivedCount(laterCount);
    QCOMPARE(pagerState(list), state);
    // The label is on view with the whole total, painted anew when it changed.
    QVERIFY(label->isVisible());
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width());
    QCOMPARE(label->grab().toImage() != paintedBefore, label->text() != labelBefore);
    if (QTest::currentDataTag() == QString(language + ": 0, two closed here"))
        QVERIFY(list.grab().save(testsupport::artifactFolder("chat") +
                                 QStringLiteral("/chat-closed-here-%1.png").arg(language)));
    // Counting asks the server nothing.
    QVERIFY(settle());
    QVERIFY(sentSince(before, "<history-conversation-count").empty());
    QVERIFY(useLanguage("zh"));
}

VELMORA_FAKE_HUB_TEST_MAIN(ChatHistoryListViewWidgetTest)
#include "ChatHistoryListViewWidgetTest.moc"
