// Outgoing messages and session operations end to end (what the stand-in receives, what the
// store keeps), and every handler operation of one rule turned into its signal.
#include "support/HubDriver.h"
#include "support/SignalRecorder.h"

#include "hub/HubCallbacks.h"
#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"
#include "storage/DatabaseManager.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gloox/tag.h>

using namespace hubtest;
using standin::Stanza;
using standin::WorkgroupStandIn;

namespace {

// QString::fromStdString decodes UTF-8, so the Chinese texts and the marker character below
// compare equal to the QString literals they came from.
QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

// A missing child gives "<absent>", while a child that is there but empty gives "". The two must
// stay apart: the plain reply test asserts that "msgid" and "version" are not sent at all, which
// an empty string could not show. A stanza without a tag counts as having no children.
std::string childText(const Stanza& s, const char* name)
{
    const gloox::Tag* child = s.tag ? s.tag->findChild(name) : nullptr;
    return child ? child->cdata() : "<absent>";
}

// Calls a handler operation with a marker per parameter: the sender for a JID, "a<position>值" for a text.
template <class T>
struct Marker;
// The primary template is only declared, so an operation with a parameter type other than the two
// specialised here does not compile instead of being called with a meaningless value. The match is
// on the exact declared type, const and reference included, because P is deduced from the
// operation's signature.
template <>
struct Marker<const gloox::JID&> {
    // The index is ignored, but the sender still uses up its position: when the JID comes first,
    // it takes 0 and the first text after it is a1值.
    static gloox::JID make(std::size_t) { return gloox::JID("wg1@workgroup.velmora.test"); }
};
template <>
struct Marker<const std::string&> {
    // make(2) gives "a2值". The number shows which parameter a value came from, so exchanged
    // arguments become visible, and the non-ASCII character shows a text that was not decoded as
    // UTF-8.
    static std::string make(std::size_t i) { return "a" + std::to_string(i) + "值"; }
};
// P and Is expand in step, so the parameter at position n gets the marker numbered n. The markers
// are temporaries that live until the end of the call expression: an operation may read its
// references while it runs, but anything used later must have been copied.
template <class I, class... P, std::size_t... Is>
void callWithMarkers(I& handler, void (I::*operation)(P...), std::index_sequence<Is...>)
{
    (handler.*operation)(Marker<P>::make(Is)...);
}
// Deduces interface and parameter list from the member pointer and hides both behind a plain
// function, so that operations of different signatures fit into one data column. The lambda holds
// only the pointer; the handler object is looked up when the test calls it, not when the row is
// built.
template <class I, class... P>
std::function<void()> operation(void (I::*op)(P...))
{
    return [op] { callWithMarkers(static_cast<I&>(app().callbacks()), op, std::index_sequence_for<P...>{}); };
}
// The markers of the texts after the sender: "a1值|a2值|...".
QString markersAfterSender(int count)
{
    // Starts at 1 because position 0 belongs to the sender: 3 gives "a1值|a2值|a3值". For a negative
    // count the loop does not run and the result is empty, which is why the special rows can pass
    // through here before their own text replaces it.
    QStringList values;
    for (int i = 1; i <= count; ++i)
        values << QStringLiteral("a%1值").arg(i);
    return values.join(QLatin1Char('|'));
}

} // namespace

// Lets QTest::addColumn and QFETCH carry the function in a QVariant. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace and ahead of the first use of the
// type as a column.
Q_DECLARE_METATYPE(std::function<void()>)

class HubOutgoingAndSignalsTest : public QObject {
    Q_OBJECT
    testsupport::RigFixture m_rig;
    // Created after the login, and filled across test functions until someone calls clear(). A
    // test must therefore either clear it first or wait for a count relative to what is already
    // recorded.
    std::unique_ptr<SignalRecorder> m_signals;
    // Raised before each use, and shared by the tests that build numbered visitor names, so that
    // every data row gets a visitor with no stored history or held session from an earlier row.
    int m_counter = 0;

    // A full JID with the resource "/web". The text before the @ is the key under which the
    // history and the join state are looked up in the tests below; the bare JID is what the
    // session requests carry.
    std::string visitor(const std::string& name) { return name + "@" + m_rig.domain() + "/web"; }

    // A visitor message with this session id, and its routing awaited.
    void visitorWrites(const std::string& from, const std::string& id, const std::string& body = "hello")
    {
        // The third field is the message id, which the application keeps as the visitor's session
        // id: the reply and session tests expect to find exactly this value in the stanzas sent
        // afterwards.
        m_rig.standIn().sendMessage({from, m_rig.agentFullJid("agent1"), id, "Nick", "", body});
        // Waits for one signal more than are recorded now, so signals left from earlier messages
        // do not satisfy it. The wait also guarantees that the session id is held before the test
        // goes on to reply or close. A failure here leaves only this helper; the calling test
        // function continues with the failure noted.
        QVERIFY(m_signals->waitFor(QStringLiteral("signalMessageWithIdReceived"),
                                   m_signals->argumentsOf(QStringLiteral("signalMessageWithIdReceived")).size() + 1));
    }

    std::optional<Stanza> messageAfter(long after, const std::string& to)
    {
        auto found = waitForStandIn(
            m_rig,
            [to](const Stanza& s) {
                // Case is ignored because XMPP treats the node and domain of a JID so: a message
                // for oAbC1@... still counts if the address arrives as oabc1@...
                return s.kind == "message" && text(s.to).compare(text(to), Qt::CaseInsensitive) == 0;
            },
            1, after);
        if (found.empty())
            return std::nullopt;
        return found.front();
    }

    // Each stored message as "content|issend" under the visitor's name without domain. The flag is
    // 1 for what the agent's side sent and 0 for what the visitor wrote, so one string comparison
    // checks both text and direction.
    QStringList rows(const QString& user)
    {
        QStringList out;
        for (const auto& row : app().databaseManager()->chatHistory(user))
            out << row.content + QLatin1Char('|') + row.issend;
        return out;
    }

private slots:
    void initTestCase()
    {
        // The order matters: the rig supplies the server, the domain and the password, the user's
        // ini must exist before the login reads its settings, and the recorder comes last. If a
        // step fails here, Qt Test does not run the test functions.
        QVERIFY2(m_rig.start(), m_rig.error().c_str());
        QVERIFY(!m_rig.writeUserIni(QDir::currentPath().toStdString()).empty());
        QVERIFY(loginAndWaitForIdentity(QStringLiteral("agent1"), text(m_rig.server().password("agent1"))));
        m_signals = std::make_unique<SignalRecorder>(&app());
    }

    void replyToAWebVisitorCarriesTheSessionAndMetadata()
    {
        // The visitor writes first, because the reply takes its session id from that message; the
        // next test sends without this step and gets the plain form.
        const std::string from = visitor("out1");
        visitorWrites(from, "S-out-1");
        const long before = m_rig.standIn().lastSequence();
        // Invoked by name with a direct connection: the slot runs in this thread and has returned
        // before the next line. The markup characters in the text check that it is escaped once on
        // the way out and comes back unchanged in the body and in the store.
        QMetaObject::invokeMethod(&app(), "slotSendMessage", Qt::DirectConnection, Q_ARG(QString, text(from)),
                                  Q_ARG(QString, QStringLiteral("回复 <b>&")));
        // The reply is addressed to the workgroup, not to the visitor. Whom it is for is told by
        // the "userjid" child, with the full JID, and by the subject, with the bare one.
        const auto m = messageAfter(before, m_rig.workgroupJid());
        QVERIFY(m);
        QCOMPARE(m->id, std::string("S-out-1"));
        QCOMPARE(m->thread, std::string("agent2"));
        QCOMPARE(m->subject, "out1@" + m_rig.domain());
        QCOMPARE(m->body, std::string("回复 <b>&"));
        // The message id and the timestamp differ on each run, so only their form is checked:
        // exactly 14 digits here, and "dddd-dd-dd dd:dd:dd" for the timestamp.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{14}$")).match(text(childText(*m, "msgid"))).hasMatch());
        QCOMPARE(childText(*m, "type"), std::string("txt"));
        QCOMPARE(childText(*m, "userjid"), from);
        QCOMPARE(childText(*m, "version"), std::string("3"));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                    .match(text(childText(*m, "timestamp")))
                    .hasMatch());
        QCOMPARE(rows(QStringLiteral("out1")).last(), QStringLiteral("回复 <b>&|1"));
    }

    void replyToAVisitorWithoutSessionIsPlain()
    {
        // This visitor never wrote, so no session id is held. The message still goes to the
        // workgroup, but with the thread "agent" and without the metadata children.
        const std::string to = visitor("out2");
        const long before = m_rig.standIn().lastSequence();
        app().sendTxtMessage(text(to), QStringLiteral("hi"));
        const auto m = messageAfter(before, m_rig.workgroupJid());
        QVERIFY(m);
        QCOMPARE(m->thread, std::string("agent"));
        QCOMPARE(childText(*m, "msgid"), std::string("<absent>"));
        QCOMPARE(childText(*m, "version"), std::string("<absent>"));
    }

    void weixinVisitorsGetJsonAtTheirOwnJid_data()
    {
        // "type" is what the caller passes in. "msgtype" is used twice in the JSON, as a value and
        // as the name of the nested object, and "key" is the field in that object which holds the
        // content.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("msgtype");
        QTest::addColumn<QString>("key");
        // clang-format off
        QTest::newRow("text") << "txt" << "text" << "content";
        QTest::newRow("image") << "img" << "image" << "media_id";
        QTest::newRow("voice") << "voice" << "voice" << "media_id";
        // clang-format on
    }

    void weixinVisitorsGetJsonAtTheirOwnJid()
    {
        QFETCH(QString, type);
        QFETCH(QString, msgtype);
        QFETCH(QString, key);
        // The domain decides the format: for this one the message goes straight to the visitor's
        // JID with a JSON body instead of to the workgroup. The mixed case in the name matters for
        // the "touser" check below.
        const std::string to = "oAbC" + std::to_string(++m_counter) + "@" + m_rig.weixinDomain() + "/weixin";
        // Quotes and a line break would spoil JSON put together without escaping; the body would
        // then fail to parse, or give back another text.
        const QString content = QStringLiteral("\"引号\"\n第二行");
        const long before = m_rig.standIn().lastSequence();
        app().sendMessageOfType(text(to), content, type);
        const auto m = messageAfter(before, to);
        QVERIFY(m);
        // A body that is not valid JSON gives an empty object, so the comparisons below fail on
        // empty strings rather than crash. For the image row the expected shape is {"touser":
        // "oAbC...", "msgtype": "image", "image": {"media_id": content}}.
        const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(m->body)).object();
        // Compared with case, unlike the recipient in messageAfter: the name in the JSON has to
        // keep the capitals of the JID the caller passed.
        QCOMPARE(json.value(QStringLiteral("touser")).toString(), text(to).section(QLatin1Char('@'), 0, 0));
        QCOMPARE(json.value(QStringLiteral("msgtype")).toString(), msgtype);
        QCOMPARE(json.value(msgtype).toObject().value(key).toString(), content);
        // The store keeps the text as the agent gave it, not the JSON that went over the wire.
        QCOMPARE(rows(text(to).section(QLatin1Char('@'), 0, 0)).last(), content + QStringLiteral("|1"));
    }

    void welcomeOnce_data()
    {
        // The limit lies between one and two stored messages: with the option at "1" a visitor
        // with one stored message is still welcomed, and one with two is not. Without the key the
        // stored messages make no difference.
        QTest::addColumn<QString>("onlyOnce"); // empty: no key
        QTest::addColumn<int>("storedBefore");
        QTest::addColumn<bool>("sent");
        // clang-format off
        QTest::newRow("once, one stored") << "1" << 1 << true;
        QTest::newRow("once, two stored") << "1" << 2 << false;
        QTest::newRow("key missing, two stored") << QString() << 2 << true;
        // clang-format on
    }

    void welcomeOnce()
    {
        QFETCH(QString, onlyOnce);
        QFETCH(int, storedBefore);
        QFETCH(bool, sent);
        // The ini file outlives a data row, so the value written by the row before has to go
        // first; otherwise the "key missing" row would run with "1". The temporary QSettings
        // writes its change when it is destroyed at the end of this statement.
        QSettings(userIniPath(), QSettings::IniFormat).remove(QStringLiteral("config/doSendWelcomeMessageOnlyOnce"));
        if (!onlyOnce.isEmpty())
            QVERIFY(writeConfigValue(userIniPath(), QLatin1String(ConfigKey::DoSendWelcomeMessageOnlyOnce), onlyOnce));
        // A new name per row, so that the history holds exactly the messages inserted below and
        // the count at the end can be exact.
        const std::string user = "welcome" + std::to_string(++m_counter);
        for (int i = 0; i < storedBefore; ++i)
            app().databaseManager()->insertChatMessage(text(user), QStringLiteral("earlier"), QStringLiteral("0"));
        const long before = m_rig.standIn().lastSequence();
        QVERIFY(app().sendWelcome(text(visitor(user)), QStringLiteral("欢迎"))); // sent, or nothing was to go
        app().sendWorkgroupAgentRank(); // arrives after the welcome, if any
        // Makes it possible to prove that nothing was sent: stanzas on one connection arrive in
        // order, so once the rank request is here, a welcome sent before it must be here too. The
        // check needs no fixed waiting time, but it does need this order of the two calls.
        QVERIFY(!waitForStandIn(m_rig, WorkgroupStandIn::iqElement("rank"), 1, before).empty());
        const bool welcomed = !m_rig.standIn()
                                   .received([&](const Stanza& s) {
                                       return s.sequence > before && s.kind == "message" && s.body == "欢迎";
                                   })
                                   .empty();
        QCOMPARE(welcomed, sent);
        // A welcome that is sent is also stored, and one held back leaves no row: one stored gives
        // 1 + 1 = 2, two stored with the option on stays at 2, and two stored without the key
        // gives 2 + 1 = 3.
        QCOMPARE(rows(text(user)).size(), storedBefore + (sent ? 1 : 0));
    }

    void sessionOperationsUseTheHeldSessionId_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("element");
        // clang-format off
        QTest::newRow("accept") << "accept" << "accept3";
        QTest::newRow("close") << "close" << "close-session2";
        QTest::newRow("close by user") << "closeByUser" << "close-session-byuser2";
        QTest::newRow("close by agent") << "closeByAgent" << "close-session-byagent2";
        QTest::newRow("transfer") << "transfer" << "transfer-chat2";
        QTest::newRow("accept transfer") << "acceptTransfer" << "transfer-chat-accept2";
        QTest::newRow("reject transfer") << "rejectTransfer" << "transfer-chat-reject";
        // clang-format on
    }

    void sessionOperationsUseTheHeldSessionId()
    {
        QFETCH(QString, operation);
        QFETCH(QString, element);
        // Each row has its own visitor and session id, for example "S-held-ops7" for "ops7", so a
        // request that used the session of another visitor would show a different id.
        const std::string user = "ops" + std::to_string(++m_counter);
        const std::string from = visitor(user);
        const std::string held = "S-held-" + user;
        visitorWrites(from, held);
        const QString full = text(from);
        const QString widgetId = QStringLiteral("widget-id");
        const long before = m_rig.standIn().lastSequence();
        // Cleared after the visitor's message and before the operation, so that what is recorded
        // from here on does not include the signal for that message.
        m_signals->clear();
        if (operation == QLatin1String("accept"))
            app().acceptChat(full, QStringLiteral("Nick"), widgetId);
        else if (operation == QLatin1String("close"))
            app().closeSession(full, widgetId);
        else if (operation == QLatin1String("closeByUser"))
            app().closeSessionByUser(full, widgetId);
        else if (operation == QLatin1String("closeByAgent"))
            app().closeSessionByAgent(full, widgetId);
        else if (operation == QLatin1String("transfer"))
            app().transferChat(full, QStringLiteral("Nick"), QStringLiteral("agent2@x"), widgetId, QStringLiteral("c"));
        else if (operation == QLatin1String("acceptTransfer"))
            app().acceptTransferChat(full, QStringLiteral("Nick"), QStringLiteral("agent2@x"), widgetId,
                                     QStringLiteral("c"));
        else
            app().rejectTransferChat(full, QStringLiteral("agent2@x"), QStringLiteral("muc"));
        // Exactly one request may result from the call. The size check also has to come before
        // s[0], which would be invalid on an empty result.
        const auto s = waitForStandIn(m_rig, WorkgroupStandIn::iqElement(element.toStdString()), 1, before);
        QCOMPARE(s.size(), size_t(1));
        // The stanza's own id is the session id held since the visitor's message, in all seven
        // operations, although the caller passes only the JID and never that id.
        QCOMPARE(s[0].id, held);
        QCOMPARE(s[0].to, m_rig.workgroupJid());
        // The prefix covers the three close operations. "accept" is compared whole, so that
        // "acceptTransfer" does not fall in here; for the three transfer operations only the id
        // and the recipient are checked.
        if (operation == QLatin1String("accept") || operation.startsWith(QLatin1String("close"))) {
            QCOMPARE(s[0].field("chatsessionid"), held);
            QCOMPARE(s[0].field("userjid"), user + "@" + m_rig.domain()); // the bare JID
        }
        if (operation == QLatin1String("accept")) {
            // Accepting also introduces the agent to the visitor, so the request carries the
            // nickname and avatar that the application holds for the logged-in agent.
            QCOMPARE(text(s[0].field("agentnickname")), app().nickname());
            QCOMPARE(text(s[0].field("agentavatar")), app().avatarUrl());
        }
        if (operation == QLatin1String("acceptTransfer")) {
            // Of these operations, accepting a transfer is the one whose signal is checked as
            // well. The wait comes first, since first() on an empty list is not allowed.
            QVERIFY(m_signals->waitFor(QStringLiteral("signalTransferChatAccept")));
            QCOMPARE(m_signals->argumentsOf(QStringLiteral("signalTransferChatAccept")).first(),
                     full + QStringLiteral("|Nick|agent2@x|widget-id|c")); // the id it was given
        }
    }

    void aCloseEndsTheJoinWindow()
    {
        // The join state is kept per visitor name. The close is expected to have removed it by the
        // time closeSession returns, as the second check follows without a wait.
        const std::string user = "rejoin" + std::to_string(++m_counter);
        const std::string from = visitor(user);
        visitorWrites(from, "J-1", "system_info:visitor_join_chat_session");
        QVERIFY(app().visitorSessions().hasJoin(text(user)));
        app().closeSession(text(from), QString());
        QVERIFY(!app().visitorSessions().hasJoin(text(user)));
        // The wait inside visitorWrites is part of the test: if this join were still taken as a
        // repeat and not signalled, no new signal would come and the helper would fail.
        visitorWrites(from, "J-2", "system_info:visitor_join_chat_session"); // signalled: a first join again
        QVERIFY(app().visitorSessions().hasJoin(text(user)));
    }

    void transferredHistoryIsStoredWithItsDirections()
    {
        const std::string ns = "http://jabber.org/protocol/workgroup";
        // Pushes one message of a transferred conversation with Guest9. The content is also the
        // last digit of the time, so "3" is stamped 10:00:03 and the four messages have rising,
        // distinct times.
        auto push = [&](const std::string& sender, const std::string& content) {
            m_rig.standIn().push(m_rig.agentFullJid("agent1"),
                                 standin::xml::element("transfer-chat-message", ns,
                                                       {{"username", "Guest9"},
                                                        {"agentname", "agent2"},
                                                        {"content", content},
                                                        {"timestamp", "2030-01-01 10:00:0" + content},
                                                        {"sendername", sender},
                                                        {"fromclient", "web"}}),
                                 "set", m_rig.workgroupJid());
        };
        // The sender is set against the username without regard to case: "guest9" and "Guest9" are
        // both the visitor, giving "1|0" and "3|0". Another sender is on the agent's side and is
        // stored with the name in front and the flag 1, giving "agent2:2|1".
        push("guest9", "1");
        push("agent2", "2");
        push("Guest9", "3");
        push("agent2", "4");
        QVERIFY(m_signals->waitFor(QStringLiteral("signalTransferChatMessageReceived"), 4));
        QCOMPARE(rows(QStringLiteral("Guest9")), (QStringList{"1|0", "agent2:2|1", "3|0", "agent2:4|1"}));
    }

    void errorRepliesReachTheirSignal()
    {
        m_rig.standIn().answerWithError("change-password", "not-allowed");
        m_rig.standIn().answerWithError("rank", "internal-server-error");
        m_signals->clear();
        // Taken before the requests, because balloons of earlier tests are in the same list; the
        // wait below looks for growth beyond this number.
        const int balloons = parts().callsStartingWith(QStringLiteral("balloon")).size();
        app().sendWorkgroupChangePassword(QStringLiteral("old"), QStringLiteral("new"));
        app().sendWorkgroupAgentRank();
        QVERIFY(m_signals->waitFor(QStringLiteral("signalWorkgroupError"), 2));
        // Each error names the request it belongs to and the gloox error condition: "not-allowed"
        // arrives as StanzaErrorNotAllowed. The list is compared in order, so the errors must come
        // in the order of the requests.
        QCOMPARE(m_signals->argumentsOf(QStringLiteral("signalWorkgroupError")),
                 (QStringList{"change-password|StanzaErrorNotAllowed", "rank|StanzaErrorInternalServerError"}));
        QVERIFY(waitUntil([&] { return parts().callsStartingWith(QStringLiteral("balloon")).size() > balloons; }));
        QVERIFY(
            parts().callsStartingWith(QStringLiteral("balloon")).last().contains(QStringLiteral("agentrank|error")));
        m_rig.standIn().removeResponder("change-password");
        m_rig.standIn().removeResponder("rank");
    }

    void everyHandlerOperationEmitsItsSignal_data()
    {
        // "values" is the number of texts the signal carries after the sender has been dropped.
        // Negative numbers are not counts but choose one of the fixed expectations in the test
        // function.
        QTest::addColumn<std::function<void()>>("call");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<int>("values");
// A macro, because the operation serves both as row name and as member pointer, and QStringLiteral
// needs a literal. The row for handleWorkgroupAgentRankResult with 4 expects
// signalAgentRank(a1值|a2值|a3值|a4值). To add an operation, add a row with the number of its texts; a
// wrong number fails the comparison.
#define ROW(Interface, Operation, Signal, count)                                                                       \
    QTest::newRow(#Operation) << operation(&gloox::Interface::Operation) << QStringLiteral(#Signal) << count
        ROW(WorkgroupSendFileAcceptHandler, handleWorkgroupSendFileAccept, signalSendFileAccept, 3);
        ROW(WorkgroupSendFileRejectHandler, handleWorkgroupSendFileReject, signalSendFileReject, 3);
        ROW(WorkgroupAgentRankHandler, handleWorkgroupAgentRankResult, signalAgentRank, 4);
        ROW(WorkgroupHistoryConversationCountHandler, handleWorkgroupHistoryConversationCountResult,
            signalHistoryConversationReceivedCount, 1);
        ROW(WorkgroupQueryCUWCategoryItemsHandler, handleWorkgroupQueryCUWCategoryItemsResult,
            signalCategoryItemReceived, 3);
        ROW(WorkgroupCUWCategoryAddHandler, handleWorkgroupCUWCategoryAddResult, signalCategoryAdded, 2);
        ROW(WorkgroupCUWCategoryItemAddHandler, handleWorkgroupCUWCategoryItemAddResult, signalCategoryItemAdded, 3);
        ROW(WorkgroupMessageHandler, handleWorkgroupMessageResult, signalMessageRecords, 5);
        ROW(WorkgroupMessageAgentHandler, handleWorkgroupMessageAgentResult, signalMessageRecordsAgent, 2);
        ROW(WorkgroupMessageCountHandler, handleWorkgroupMessageCountResult, signalMessageRecordsCount, 3);
        ROW(WorkgroupMessageSessionHandler, handleWorkgroupMessageSessionResult, signalMessageSession, 4);
        ROW(WorkgroupMessageRecordSessionHandler, handleWorkgroupMessageRecordSessionResult,
            signalMessageRecordsSession, 5);
        ROW(WorkgroupMessageSessionCountHandler, handleWorkgroupMessageSessionCountResult, signalMessageSessionCount,
            3);
        ROW(WorkgroupStatsHandler, handleWorkgroupStatsResult, signalStats, 4);
        ROW(WorkgroupChangeNicknameHandler, handleWorkgroupChangeNicknameResult, signalChangeNicknameResult, 2);
        ROW(WorkgroupChangePasswordHandler, handleWorkgroupChangePasswordResult, signalChangePasswordResult, 3);
        ROW(WorkgroupChatGroupMembersHandler, handleWorkgroupChatGroupMembersResult, signalChatGroupMembers, 4);
        ROW(WorkgroupMonitorCurrentChatsHandler, handleWorkgroupMonitorCurrentChatsResult, signalMonitorCurrentChats,
            6);
        ROW(WorkgroupMonitorStatsHandler, handleWorkgroupMonitorStatsResult, signalMonitorStats, 4);
        ROW(WorkgroupKnowledgeHumanAddHandler, handleWorkgroupKnowledgeHumanAddResult, signalKnowledgeHumanAdded, 1);
        ROW(WorkgroupKnowledgeHumanUpdateHandler, handleWorkgroupKnowledgeHumanUpdateResult,
            signalKnowledgeHumanUpdated, 1);
        ROW(WorkgroupKnowledgeHumanDeleteHandler, handleWorkgroupKnowledgeHumanDeleteResult,
            signalKnowledgeHumanDeleted, 1);
        ROW(WorkgroupKnowledgeHumanQueryHandler, handleWorkgroupKnowledgeHumanQueryResult,
            signalKnowledgeHumanQueryResults, 5);
        ROW(WorkgroupKnowledgeRobotAddHandler, handleWorkgroupKnowledgeRobotAddResult, signalKnowledgeRobotAdded, 1);
        ROW(WorkgroupKnowledgeRobotUpdateHandler, handleWorkgroupKnowledgeRobotUpdateResult,
            signalKnowledgeRobotUpdated, 1);
        ROW(WorkgroupKnowledgeRobotDeleteHandler, handleWorkgroupKnowledgeRobotDeleteResult,
            signalKnowledgeRobotDeleted, 1);
        ROW(WorkgroupKnowledgeRobotQueryHandler, handleWorkgroupKnowledgeRobotQueryResult,
            signalKnowledgeRobotQueryResults, 4);
        ROW(WorkgroupChatSessionSubjectAddHandler, handleWorkgroupChatSessionSubjectAddResult,
            signalChatSessionSubjectAdded, 2);
        ROW(WorkgroupChatSessionSubjectDeleteHandler, handleWorkgroupChatSessionSubjectDeleteResult,
            signalChatSessionSubjectDeleted, 1);
        ROW(WorkgroupChatSessionSubjectUpdateHandler, handleWorkgroupChatSessionSubjectUpdateResult,
            signalChatSessionSubjectUpdated, 1);
        ROW(WorkgroupChatSessionSubjectQueryHandler, handleWorkgroupChatSessionSubjectQueryResult,
            signalChatSessionSubjectQueryResults, 3);
        ROW(WorkgroupChatSessionEvaluateHandler, handleWorkgroupChatSessionEvaluateResult, signalChatSessionEvaluate,
            2);
        ROW(WorkgroupChatSessionQueryHandler, handleWorkgroupChatSessionQueryResult, signalChatSessionQuery, 6);
        ROW(WorkgroupHistoryChatSessionListHandler, handleWorkgroupHistoryChatSessionListResult,
            signalHistoryChatSessionList, 4);
        ROW(WorkgroupHistoryChatSessionDetailHandler, handleWorkgroupHistoryChatSessionDetailResult,
            signalHistoryChatSessionDetail, 9);
        ROW(WorkgroupHistoryChatSessionMsgHandler, handleWorkgroupHistoryChatSessionMsgResult,
            signalHistoryChatSessionMsg, 4);
        // With thirteen texts the markers run to a13值. As each carries its position, two exchanged
        // arguments show up even in a list this long, where a count alone would still agree.
        ROW(WorkgroupQualityCheckQueryHandler, handleWorkgroupQualityCheckQueryResult, signalQualityCheckQueryResults,
            13);
        ROW(WorkgroupQualityCheckSubmitHandler, handleWorkgroupQualityCheckSubmitResult,
            signalQualityCheckSubmitResults, 1);
        ROW(WorkgroupLeaveMessageReplyQueryHandler, handleWorkgroupLeaveMessageReplyQueryResult,
            signalLeaveMessageReplyQueryResults, 5);
        ROW(WorkgroupQualityReCheckQueryHandler, handleWorkgroupQualityReCheckQueryResult,
            signalQualityReCheckQueryResults, 13);
        ROW(WorkgroupQualityReCheckSubmitHandler, handleWorkgroupQualityReCheckSubmitResult,
            signalQualityReCheckSubmitResults, 1);
        ROW(WorkgroupVCardNoteQueryHandler, handleWorkgroupVCardNoteQueryResult, signalVCardNoteQueryResults, 9);
        ROW(WorkgroupVCardNoteUpdateHandler, handleWorkgroupVCardNoteUpdateResult, signalVCardNoteUpdateResults, 1);
        ROW(WorkgroupPingWebHandler, handleWorkgroupPingWebResult, signalPingWeb, 1);
        ROW(WorkgroupKnowledgeFileAddHandler, handleWorkgroupKnowledgeFileAddResult, signalKnowledgeFileAdd, 1);
        ROW(WorkgroupKnowledgeFileDeleteHandler, handleWorkgroupKnowledgeFileDeleteResult, signalKnowledgeFileDelete,
            1);
        ROW(WorkgroupKnowledgeFileQueryHandler, handleWorkgroupKnowledgeFileQueryResult, signalKnowledgeFileQuery, 4);
        ROW(WorkgroupNoticeFileAddHandler, handleWorkgroupNoticeFileAddResult, signalNoticeFileAdd, 1);
        ROW(WorkgroupNoticeFileDeleteHandler, handleWorkgroupNoticeFileDeleteResult, signalNoticeFileDelete, 1);
        ROW(WorkgroupNoticeFileQueryHandler, handleWorkgroupNoticeFileQueryResult, signalNoticeFileQuery, 5);
        ROW(WorkgroupMsgPreKnowHandler, handleWorkgroupMsgPreKnowResult, signalMsgPreKnow, 2);
        ROW(WorkgroupDeviceInfoAndroidQueryHandler, handleWorkgroupDeviceInfoAndroidQueryResult,
            signalDeviceInfoAndroidQueryResults, 6);
        ROW(WorkgroupDeviceInfoiOSQueryHandler, handleWorkgroupDeviceInfoiOSQueryResult,
            signalDeviceInfoiOSQueryResults, 10);
        ROW(WorkgroupDeviceInfoWebQueryHandler, handleWorkgroupDeviceInfoWebQueryResult,
            signalDeviceInfoWebQueryResults, 2);
        ROW(WorkgroupNoticeFileSaveHandler, handleWorkgroupNoticeFileSaveResult, signalNoticeFileSave, 1);
        ROW(WorkgroupNoticeSaveHandler, handleWorkgroupNoticeSaveResult, signalNoticeSave, 1);
        ROW(WorkgroupNoticeAgentHandler, handleWorkgroupNoticeAgentResult, signalNoticeAgent, 1);
        ROW(WorkgroupNoticeAllHandler, handleWorkgroupNoticeAllResult, signalNoticeAll, 1);
        ROW(WorkgroupNoticeGroupHandler, handleWorkgroupNoticeGroupResult, signalNoticeGroup, 1);
        ROW(WorkgroupNoticeSendHandler, handleWorkgroupNoticeSendResult, signalNoticeSend, 1);
        ROW(WorkgroupNoticeDeleteHandler, handleWorkgroupNoticeDeleteResult, signalNoticeDelete, 1);
        ROW(WorkgroupNoticeUpdateHandler, handleWorkgroupNoticeUpdateResult, signalNoticeUpdate, 1);
        ROW(WorkgroupHistoryConversationHandler, handleWorkgroupHistoryConversationResult,
            signalHistoryConversationReceived, 4);
        ROW(WorkgroupRemarkQueryResultHandler, handleWorkgroupRemarkQueryResult, signalRemarkReceived, 3);
#undef ROW
        // No sender: the user tags swap city and country; the transferred message keeps its order.
        // clang-format off
        QTest::newRow("handleWorkgroupUserTagResult")
            << operation(&gloox::WorkgroupUserTagHandler::handleWorkgroupUserTagResult)
            << QStringLiteral("signalVCardReceived") << -1;
        // This operation has no JID in front, so its first text is at position 0 and the markers
        // run from a0值 to a5值, which markersAfterSender cannot produce.
        QTest::newRow("handleWorkgroupTransferChatMessage")
            << operation(&gloox::WorkgroupTransferChatMessageHandler::handleWorkgroupTransferChatMessage)
            << QStringLiteral("signalTransferChatMessageReceived") << -2;
        // clang-format on
    }

    void everyHandlerOperationEmitsItsSignal()
    {
        QFETCH(std::function<void()>, call);
        QFETCH(QString, signal);
        QFETCH(int, values);
        m_signals->clear();
        call();
        QVERIFY(m_signals->waitFor(signal));
        QString expected = markersAfterSender(values);
        // Positions 4 and 6 change places around 5, which stays where it is: the signal's order of
        // these fields differs from the operation's.
        if (values == -1)
            expected = QStringLiteral("a0值|a1值|a2值|a3值|a6值|a5值|a4值|a7值");
        if (values == -2)
            expected = QStringLiteral("a0值|a1值|a2值|a3值|a4值|a5值");
        // Compares everything recorded since the clear, not just the signal waited for: a second
        // emission, or another signal recorded along with it, fails the row too.
        QCOMPARE(m_signals->lines, QStringList{signal + QLatin1Char('(') + expected + QLatin1Char(')')});
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included here,
// after the class, for its signals and slots to link.
VELMORA_HUB_TEST_MAIN(HubOutgoingAndSignalsTest)
#include "HubOutgoingAndSignalsTest.moc"
