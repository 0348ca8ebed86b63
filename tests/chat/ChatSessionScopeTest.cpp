// The chat workspace and the agent's session, over the hub's fake connection:
// - the supervisor's message ("monitor_sendmessage", from the workgroup JID, the chat session id as
//   id and the visitor's JID as subject, as the workgroup service sends it) shows in the agent's
//   chat it names (its session id) and is stored with it; naming a session the agent does not
//   hold (even with the visitor's JID as subject) it is dropped; either way it is acknowledged and
//   never becomes a visitor of its own (no row, no queue entry, no notice, no accept, no
//   automatic reply), with room in the current chats and at their limit;
// - at a change of account the current chats, the queue, the drafts, the timed replies, the pings,
//   the counters, the closed chats and the dialogs of the agent's chats go, and the next login is
//   served up to its own limit;
// - a closed chat opened from the closed chats shows that chat only, and stays on view when its
//   visitor leaves or closes after the agent closed it;
// - the WeChat pictures kept are bounded by bytes (least recently used out) and go with the
//   agent's session, a fetch under way included.
#include "support/ChatFakeHub.h"

#include "BackOfficeStandIn.h"
#include "basics/WeixinAvatarFetcher.h"
#include "chat/ChatCloseChatDialog.h"
#include "chat/ChatCurrentListView.h"
#include "chat/ChatCurrentListViewWidget.h"
#include "chat/ChatHistoryListView.h"
#include "chat/ChatHistoryListViewWidget.h"
#include "chat/ChatLeftWidget.h"
#include "chat/ChatMiddleWidget.h"
#include "chat/ChatTransferDialog.h"
#include "chat/ChatWaitingQueueWidget.h"
#include "composer/ChatMessageRecordsWidget.h"
#include "composer/ChatVCardWidget.h"
#include "hub/HubCallbacks.h"
#include "hub/IncomingChatMessage.h"
#include "hub/handlers/HubHandlerBase.h"
#include "shell/ChatWinWidget.h"
#include "shell/VisitorCardDialogs.h"
#include "storage/DatabaseManager.h"

#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>

using namespace chattest;

namespace {

int g_case = 0;

std::string name(const char* who)
{
    return std::string(who) + "-" + std::to_string(g_case);
}

std::string jid(const char* who)
{
    return name(who) + "@xmpp.test/web";
}

std::string session(const char* who)
{
    return "S-" + name(who);
}

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

// The supervisor's message as the workgroup service hands it to the chat's agent.
std::string whisper(const std::string& id, const std::string& subject, const std::string& body)
{
    return "<message from='wg1@workgroup.xmpp.test' to='agent1@xmpp.test/pc' type='chat' id='" + id + "'><subject>" +
        subject + "</subject><thread>monitor_sendmessage</thread><body>" + body + "</body></message>";
}

QStringList listedUsers(ChatWinWidget& window)
{
    QStringList users;
    for (const QString& row : rowTexts(*window.leftPane()->currentList()->model()))
        users << row.section(QLatin1Char('|'), 0, 0);
    return users;
}

// Hands a chat message to the hub as the connection thread does: through the gate, as an event
// of the connection's login.
class LateMessages : public velmora::HubHandlerBase {
public:
    using HubHandlerBase::HubHandlerBase;
    void route(const velmora::IncomingChatMessage& message) const
    {
        inGuiThread([this, message] { routeIncomingMessage(message); });
    }
};

QStringList storedRows(const std::string& user)
{
    QStringList rows;
    for (const MessageTableRow& row : app().databaseManager()->chatHistory(q(user)))
        rows << row.content + QLatin1Char('|') + row.issend;
    return rows;
}

} // namespace

class ChatSessionScopeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(logInAllowing(2)); }
    void init() { ++g_case; }
    void supervisorMessageGoesIntoItsChat_data();
    void supervisorMessageGoesIntoItsChat();
    void weixinPicturesBoundedByBytes();
    void aClosedChatShowsThatChatOnly();
    void aClosedChatStaysOnViewWhenItsVisitorLeaves_data();
    void aClosedChatStaysOnViewWhenItsVisitorLeaves();
    void changeOfAccountEmptiesTheWorkspace(); // last: it ends the first login
};

void ChatSessionScopeTest::supervisorMessageGoesIntoItsChat_data()
{
    QTest::addColumn<int>("listed"); // chats listed before it (the limit is 2)
    QTest::addColumn<QString>(
        "named"); // how it names the chat: "session", "subject" (the visitor, an id the agent does not hold), "nothing"
    // clang-format off
    QTest::newRow("with room, by session id") << 1 << "session";
    QTest::newRow("at the limit, by session id") << 2 << "session";
    QTest::newRow("with room, by subject") << 1 << "subject";
    QTest::newRow("at the limit, by subject") << 2 << "subject";
    QTest::newRow("with room, no chat of the agent") << 1 << "nothing";
    QTest::newRow("at the limit, no chat of the agent") << 2 << "nothing";
    // clang-format on
}

void ChatSessionScopeTest::supervisorMessageGoesIntoItsChat()
{
    QFETCH(int, listed);
    QFETCH(QString, named);
    ChatWinWidget window;
    std::vector<std::string> joins{visitorMessage(jid("a"), session("a"), "Anna", kJoin)};
    if (listed == 2)
        joins.push_back(visitorMessage(jid("b"), session("b"), "Ben", kJoin));
    const std::size_t beforeJoins = server().sentCount();
    QVERIFY(deliver(joins));
    // The joins' answers go behind their acknowledgements, once their rows are on the disk.
    QVERIFY(waitUntil([&] { return sentSince(beforeJoins, "<message-ack").size() >= joins.size(); }));
    ChatMiddleWidget* area = window.chatArea();
    area->slotCurrentChatTableViewRowClicked(q(jid("a")), "Anna", q(session("a")), true);
    const int shownBefore = area->records()->messageCount();
    QVERIFY(settle());

    const std::size_t before = server().sentCount();
    QSignalSpy visitorMessages(&app(), &SingleApplication::signalMessageWithIdReceived);
    QSignalSpy plainMessages(&app(), &SingleApplication::signalMessageReceived);
    QSignalSpy whispers(&app(), &SingleApplication::signalMonitorWhisperReceived);
    const std::string id = named == "session" ? session("a") : "S-elsewhere-" + name("x");
    const std::string subject = (named == "nothing" ? name("x") : name("a")) + "@xmpp.test";
    server().send(whisper(id, subject, "请核对订单 &amp; 退款"));
    // The listed visitor writes next: everything before it has been handled.
    server().send(visitorMessage(jid("a"), session("a"), "Anna", "still here"));
    QTRY_COMPARE(visitorMessages.count(), 1);
    // The acknowledgements go once the rows are on the disk; whatever would answer them goes after.
    QVERIFY(waitUntil([&] { return !sentSince(before, "userjid='wg1@workgroup.xmpp.test'").empty(); }));
    QVERIFY(settle());

    const QString text = app().systemTexts().monitor + QStringLiteral("请核对订单 & 退款");
    const bool shown = named == QLatin1String("session");
    // No visitor message but the visitor's own; the supervisor's goes to its chat.
    QCOMPARE(spied(visitorMessages), QStringList{q(jid("a") + "|" + session("a") + "|Anna|still here|Ordinary")});
    QCOMPARE(spied(plainMessages), QStringList{q(jid("a") + "|Anna|still here|Ordinary")});
    const QStringList whispered = shown ? QStringList{q(name("a") + "|" + id + "|") + text} : QStringList{};
    QCOMPARE(spied(whispers), whispered);
    // No row, no queue entry, no notice, no accept, no automatic reply, no ping.
    const QStringList stillListed = listed == 2 ? QStringList{q(name("b")), q(name("a"))} : QStringList{q(name("a"))};
    QCOMPARE(listedUsers(window), stillListed);
    QCOMPARE(window.waitingQueue()->table()->rowCount(), 0);
    QVERIFY(sentSince(before, "<message ").empty());
    QVERIFY(sentSince(before, "<accept3").empty());
    QVERIFY(storedRows("wg1").isEmpty());
    // Stored with the chat's messages and shown in the open chat; acknowledged, stored or not.
    const QStringList rows = storedRows(name("a"));
    QCOMPARE(rows.contains(text + "|0"), shown);
    QCOMPARE(int(sentSince(before, "userjid='wg1@workgroup.xmpp.test'").size()), 1);
    QCOMPARE(area->records()->messageCount(), shownBefore + (shown ? 2 : 1));
    QCOMPARE(area->records()->document().contains(app().systemTexts().monitor), shown);
}

void ChatSessionScopeTest::weixinPicturesBoundedByBytes()
{
    backoffice::BackOfficeStandIn office;
    QVERIFY(office.start());
    const std::string base = office.baseUrl();
    QVERIFY(writeConfigValue(userIniPath(), "weixininfourl", q(base + "/weixin/info")));
    office.setPage("/weixin/info", "Nick__m__zh_CN__City__Province__Country__x__y__" + base + "/avatars/p.png",
                   "text/plain; charset=utf-8");
    const QByteArray picture(1000, 'p');
    office.setPage("/avatars/p.png", picture.toStdString(), "image/png");

    WeixinAvatarFetcher fetcher;
    fetcher.setCacheLimit(3 * picture.size());
    QSignalSpy fetched(&fetcher, &WeixinAvatarFetcher::signalAvatarFetched);
    auto fetch = [&](const char* openid) {
        const int before = fetched.count();
        fetcher.requestWeixinInfo(QString::fromLatin1(openid) + "@weixin.xmpp.test/weixin");
        return QTest::qWaitFor([&] { return fetched.count() == before + 1; }, 5000);
    };
    QVERIFY(fetch("o1"));
    QVERIFY(fetch("o2"));
    QVERIFY(fetch("o3"));
    QCOMPARE(fetcher.cachedBytes(), 3 * picture.size());
    const std::size_t requests = office.requests().size();
    QVERIFY(fetch("o1")); // from what is kept: o1 is the latest used now
    QCOMPARE(office.requests().size(), requests);
    QVERIFY(fetch("o4")); // o2, the least recently used, goes
    QCOMPARE(fetcher.cachedBytes(), 3 * picture.size());
    QVERIFY(!fetcher.isKept("o2@weixin.xmpp.test"));
    for (const char* kept : {"o1", "o3", "o4"})
        QVERIFY2(fetcher.isKept(QString::fromLatin1(kept) + "@weixin.xmpp.test"), kept);

    // The agent's session ends with a fetch under way: nothing is kept, the late picture dropped.
    fetcher.requestWeixinInfo("o5@weixin.xmpp.test/weixin");
    emit app().signalAgentSessionEnded();
    QCOMPARE(fetcher.cachedBytes(), 0);
    for (const char* gone : {"o1", "o3", "o4", "o5"})
        QVERIFY2(!fetcher.isKept(QString::fromLatin1(gone) + "@weixin.xmpp.test"), gone);
    const int before = fetched.count();
    QTRY_COMPARE(int(office.requests().size()), int(requests) + 3); // o4's two and o5's profile
    // The dropped reply leaves no trace to wait for: the pause can only miss a late signal, never fail.
    QTest::qWait(300);
    QCOMPARE(fetched.count(), before);
    QVERIFY(!fetcher.isKept("o5@weixin.xmpp.test"));
    QVERIFY(writeConfigValue(userIniPath(), "weixininfourl", ""));
}

// A closed chat opened from the closed chats shows that chat only: not the visitor's later chat
// (its words, the queue's place notice, which is stored as nobody's words), and nothing that
// comes while it is on view.
void ChatSessionScopeTest::aClosedChatShowsThatChatOnly()
{
    ChatWinWidget window;
    QVERIFY(deliver({visitorMessage(jid("a"), session("a"), "Anna", kJoin),
                     visitorMessage(jid("a"), session("a"), "Anna", "first words"),
                     visitorMessage(jid("b"), session("b"), "Ben", kJoin)}));
    QVERIFY(settle());
    // Anna's chat ends (closed in the list) and Carl takes its place: the chats are full again.
    window.leftPane()->slotCloseSession(q(jid("a")), QStringLiteral("Anna"), q(session("a")));
    QVERIFY(deliver({visitorMessage(jid("c"), session("c"), "Carl", kJoin)}));
    QVERIFY(settle());
    // Anna comes back: she waits in the queue, is told her place and writes.
    const std::size_t before = server().sentCount();
    QVERIFY(deliver({visitorMessage(jid("a"), session("a") + "-2", "Anna", kJoin),
                     visitorMessage(jid("a"), session("a") + "-2", "Anna", "back again")}));
    QVERIFY(settle());
    QCOMPARE(window.waitingQueue()->table()->rowCount(), 1);
    QCOMPARE(sentSince(before, "<message ").size(), std::size_t(1)); // the place notice
    for (const QString& row : storedRows(name("a")))
        QVERIFY2(!row.endsWith(QLatin1String("|1")), qPrintable(row)); // no words of the agent

    // The closed chat opened from the closed chats.
    ChatHistoryListViewWidget* closed = window.leftPane()->historyList();
    QCOMPARE(closed->model()->rowCount(), 1);
    QVERIFY(QMetaObject::invokeMethod(closed, "slotCustomerChattingListViewClicked",
                                      Q_ARG(QModelIndex, closed->view()->model()->index(0, 0))));
    ChatMessageRecordsWidget* transcript = window.chatArea()->records();
    QCOMPARE(transcript->currentChatJid(), q(jid("a")));
    const auto shows = [&](const QString& text) { return transcript->document().contains(text); };
    QVERIFY(shows(QStringLiteral("first words")));
    QVERIFY(!shows(QStringLiteral("back again")));
    const int shown = transcript->messageCount();
    QVERIFY(deliver({visitorMessage(jid("a"), session("a") + "-2", "Anna", "still waiting")}));
    QVERIFY(settle());
    QCOMPARE(transcript->messageCount(), shown);
    QVERIFY(!shows(QStringLiteral("still waiting")));
}

void ChatSessionScopeTest::aClosedChatStaysOnViewWhenItsVisitorLeaves_data()
{
    QTest::addColumn<bool>("wechat");
    QTest::addColumn<QString>("end"); // what the visitor sends after the agent closed the chat
    // clang-format off
    QTest::newRow("WeChat visitor leaves") << true << q(kLeave);
    QTest::newRow("WeChat visitor closes") << true << q(kClose);
    QTest::newRow("web visitor leaves") << false << q(kLeave);
    // clang-format on
}

// The agent closes a chat whose visitor is still there and reads it in the closed chats; the
// visitor's leave (or close) that comes after is the end of a chat already ended: the closed
// chat stays on view with its messages.
void ChatSessionScopeTest::aClosedChatStaysOnViewWhenItsVisitorLeaves()
{
    QFETCH(bool, wechat);
    QFETCH(QString, end);
    ChatWinWidget window;
    const std::string visitor = wechat ? name("o7xk_wx") + "@weixin.xmpp.test/weixin" : jid("w");
    const QString who = q(visitor);
    const std::string id = session("w");
    std::vector<std::string> first = {visitorMessage(visitor, id, "Wang", "你好，在吗")};
    if (!wechat)
        first.insert(first.begin(), visitorMessage(visitor, id, "Wang", kJoin));
    QVERIFY(deliver(first)); // a WeChat visitor is accepted on the first words
    ChatMiddleWidget* area = window.chatArea();
    area->slotCurrentChatTableViewRowClicked(who, "Wang", q(id), true);
    area->input()->setPlainText(QStringLiteral("您好，请讲"));
    QVERIFY(QMetaObject::invokeMethod(area, "slotSendMessageButtonClicked"));
    QVERIFY(deliver({visitorMessage(visitor, id, "Wang", "谢谢")}));
    // The agent closes the chat from the list; the visitor has not left.
    ChatCurrentListView* current = window.leftPane()->currentList()->view();
    current->setCurrentIndex(current->model()->index(0, 0));
    current->contextAction()->trigger();
    QVERIFY(listedUsers(window).isEmpty());

    ChatHistoryListViewWidget* closed = window.leftPane()->historyList();
    QCOMPARE(closed->model()->rowCount(), 1);
    QVERIFY(QMetaObject::invokeMethod(closed, "slotCustomerChattingListViewClicked",
                                      Q_ARG(QModelIndex, closed->view()->model()->index(0, 0))));
    ChatMessageRecordsWidget* transcript = area->records();
    const auto showsTheChat = [&] {
        return transcript->currentChatJid() == who && transcript->document().contains(QStringLiteral("你好，在吗")) &&
            transcript->document().contains(QStringLiteral("您好，请讲")) &&
            transcript->document().contains(QStringLiteral("谢谢"));
    };
    QVERIFY(showsTheChat());

    QVERIFY(deliver({visitorMessage(visitor, id, "Wang", end.toStdString())}));
    QVERIFY(settle());
    QCOMPARE(area->currentVisitor(), who);
    QVERIFY(showsTheChat());
    QVERIFY(!area->input()->isEnabled());
    QVERIFY(listedUsers(window).isEmpty());
    // Opened again, it shows the same chat.
    QVERIFY(QMetaObject::invokeMethod(closed, "slotCustomerChattingListViewClicked",
                                      Q_ARG(QModelIndex, closed->view()->model()->index(0, 0))));
    QVERIFY(showsTheChat());
}

void ChatSessionScopeTest::changeOfAccountEmptiesTheWorkspace()
{
    const QList<QPair<const char*, QString>> settings = {{"doAutoAnswer", "1"},
                                                         {"autoAnswerMessage", QStringLiteral("请稍等")},
                                                         {"autoAnswerTimeinterval", "100"},
                                                         {"autoAnswerMessageCount", "3"}};
    for (const auto& [key, value] : settings)
        QVERIFY(writeConfigValue(userIniPath(), key, value));
    ChatWinWidget window;
    ChatMiddleWidget* area = window.chatArea();
    ChatCurrentListViewWidget* list = window.leftPane()->currentList();
    auto* replies = list->findChild<QTimer*>("autoAnswerTimer");
    auto* pings = list->findChild<QTimer*>("pingWebTimer");
    QVERIFY(deliver({visitorMessage(jid("a"), session("a"), "Anna__1.2.3.4__Town", kWebJoin),
                     visitorMessage(jid("b"), session("b"), "Ben", kJoin),
                     visitorMessage(jid("c"), session("c"), "Cai", kJoin),
                     visitorMessage(jid("a"), session("a"), "Anna", "hello?")}));
    QVERIFY(settle()); // what the joins answered (the queue's place notice) has gone
    QCOMPARE(listedUsers(window), (QStringList{q(name("b")), q(name("a"))}));
    QCOMPARE(window.waitingQueue()->table()->rowCount(), 1);
    area->slotCurrentChatTableViewRowClicked(q(jid("a")), "Anna", q(session("a")), true);
    area->input()->setPlainText("draft for a");
    area->slotCurrentChatTableViewRowClicked(q(jid("b")), "Ben", q(session("b")), true);
    area->input()->setPlainText("draft for b");
    QVERIFY(area->hasDraft(q(jid("a"))));
    QVERIFY(QMetaObject::invokeMethod(area, "slotCloseSessionButtonClicked"));
    QVERIFY(area->closeDialog()->isVisible());
    VisitorCardDialogs::transferDialog(*area->vcard())->show(); // the visitor card's window for this chat
    QVERIFY(replies->isActive() && pings->isActive());

    // With a visitor waiting the guard refuses: nothing goes.
    app().slotChangeAccount();
    QCOMPARE(listedUsers(window).size(), 2);
    QCOMPARE(window.waitingQueue()->table()->rowCount(), 1);
    // The agent lets the waiting visitor go; the change of account goes through.
    window.waitingQueue()->ignoreButton(q(jid("c")))->click();
    QSignalSpy ended(&app(), &SingleApplication::signalAgentSessionEnded);
    const std::size_t before = server().sentCount();
    app().slotChangeAccount();
    QCOMPARE(ended.count(), 1);

    QVERIFY(listedUsers(window).isEmpty());
    QCOMPARE(list->currentChatCount(), 0);
    QCOMPARE(window.waitingQueue()->table()->rowCount(), 0);
    QCOMPARE(app().waitingCount(), 0);
    QVERIFY(!replies->isActive() && !pings->isActive());
    QVERIFY(!area->hasDraft(q(jid("a"))) && !area->hasDraft(q(jid("b"))));
    QVERIFY(area->currentVisitor().isEmpty() && area->currentSessionId().isEmpty());
    QVERIFY(area->input()->toPlainText().isEmpty() && !area->input()->isEnabled());
    QVERIFY(!area->closeDialog()->isVisible());
    QVERIFY(!VisitorCardDialogs::transferDialog(*area->vcard())->isVisible());
    QCOMPARE(area->records()->messageCount(), 0);
    QCOMPARE(window.leftPane()->findChild<QLabel*>("chatCounterLabel")->text(), QString("已接0会话,0无效会话"));
    QCOMPARE(window.leftPane()->historyList()->model()->rowCount(), 0);
    QVERIFY(!app().visitorSessions().sessionId(q(name("a"))));
    QVERIFY(sentSince(before, "<message ").empty()); // the queue's visitor is told nothing

    // A visitor's message that the old connection read before its stream closed comes after the
    // end: it is dropped (not listed, stored, acknowledged or shown).
    QSignalSpy visitorMessages(&app(), &SingleApplication::signalMessageWithIdReceived);
    const unsigned long dropped = app().callbacks().guiWork().droppedCount();
    LateMessages(app()).route({q(jid("g")), q(session("g")), "Gus", "", q(kJoin)});
    app().callbacks().guiWork().runAll(); // its turn comes now
    QVERIFY(app().callbacks().guiWork().droppedCount() > dropped);
    QCOMPARE(visitorMessages.count(), 0);
    QVERIFY(listedUsers(window).isEmpty());
    QVERIFY(storedRows(name("g")).isEmpty());
    QVERIFY(!app().visitorSessions().sessionId(q(name("g"))));

    // The next login is served up to its own limit: two chats listed and accepted, the third queued.
    QVERIFY(logInAllowing(2));
    const std::size_t next = server().sentCount();
    QVERIFY(deliver({visitorMessage(jid("d"), session("d"), "Dan", kJoin),
                     visitorMessage(jid("e"), session("e"), "Eve", kJoin),
                     visitorMessage(jid("f"), session("f"), "Fay", kJoin)}));
    QVERIFY(settle());
    QCOMPARE(listedUsers(window), (QStringList{q(name("e")), q(name("d"))}));
    QCOMPARE(window.waitingQueue()->arrivalOrder(), QStringList{q(jid("f"))});
    QCOMPARE(attributes(sentSince(next, "<accept3"), "userjid"),
             (QStringList{q(name("d") + "@xmpp.test"), q(name("e") + "@xmpp.test")}));
    // The timed replies and pings belong to the new chats only.
    QVERIFY(sentSince(next, name("a")).empty() && sentSince(next, name("b")).empty());
}

VELMORA_FAKE_HUB_TEST_MAIN(ChatSessionScopeTest)
#include "ChatSessionScopeTest.moc"
