// The core families end to end: the core client sends its requests through the rig's
// Prosody to the workgroup stand-in, which answers from the protocol's element table;
// the replies and pushes come back through the library's dispatch to the handlers.
// Each step ends when one more question of each agent to each service component has been
// answered, so a step's calls are exactly those before it.

#include "CoreStandIn.h"
#include "ProsodyServer.h"
#include "RigCoreClient.h"
#include "RigFixture.h"
#include "WorkgroupStandIn.h"

#include "workgroup/core/MessageSession.h"

#include <gloox/tag.h>

#include <QtTest/QtTest>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Send = std::function<void(velmora::CoreClient&, const std::string& wg, const std::string& domain)>;

// One row of the test table. The test body sends the peer's part first, settles, then sends the
// agent's part, and compares the recorded handler calls with both lists. Adding a request to the
// core means adding it to a row here as well, because everyRequestElementHasAnAnswer looks for
// each sent element among the stanzas received.
struct Step {
    const char* name;
    Send agent; // what agent1 sends
    // The full list in order of arrival, not a selection. A line is the handler's name with its
    // arguments joined by bars, so an empty argument shows as two bars side by side, as in "Agent
    // One||0". An empty list means that no handler may be called at all. "{token}" is filled in
    // too.
    std::vector<std::string> calls; // at agent1; "{wg}" the workgroup JID, "{d}" the domain
    // An empty function tests false and is skipped, so most rows can end after `calls`. A row that
    // needs only peerCalls still has to write {} here to reach the last member.
    Send peer = {}; // what agent2 sends first
    std::vector<std::string> peerCalls; // at agent2
};

std::string v1(const std::string& d)
{
    return "visitor-1@" + d;
}

const std::vector<Step>& steps()
{
    // Built once, on the first call. The lambdas capture nothing and get the client, the workgroup
    // JID and the domain as arguments, so the table does not depend on the rig being up when it is
    // built.
    static const std::vector<Step> all = {
        {"identity",
         [](velmora::CoreClient& c, auto&, auto&) { c.sendWorkgroupQueryItems(); },
         {"handleWorkgroupQueryItemsResult({wg}|2|Velmora demo workgroup|{token}|0)"}},
        {"roster: one result per colleague",
         [](velmora::CoreClient& c, auto&, auto&) { c.sendWorkgroupRosterItems(); },
         {"handleWorkgroupRosterItemsResult(agent1@{d}|online|Agent One||0|wg1|Velmora demo workgroup)",
          "handleWorkgroupRosterItemsResult(agent2@{d}|online|Agent Two||0|wg1|Velmora demo workgroup)"}},
        {"session control requests get no reply call",
         [](velmora::CoreClient& c, const std::string& wg, const std::string& d) {
             // The expected list of this row is empty, so a handler call recorded by the time the
             // agent has settled fails the row.
             c.sendWorkgroupAcceptChat(wg, v1(d), "Tom", "session-1001", "Agent One", "");
             c.sendWorkgroupMessageReceived(wg, v1(d) + "/web", "session-1001");
             c.sendWorkgroupBlock(wg, v1(d) + "/web", "Tom", "spam");
             c.sendWorkgroupCloseSession(wg, v1(d), "session-1001");
             c.sendWorkgroupCloseSessionByuser(wg, v1(d), "session-1001");
             c.sendWorkgroupCloseSessionByagent(wg, v1(d), "session-1001");
             c.sendWorkgroupSendFileRequest(wg, v1(d) + "/web", "agent1@" + d + "/pc", "/tmp/offer.pdf");
         },
         {}},
        {"pingweb and msgpreknow",
         [](velmora::CoreClient& c, const std::string& wg, const std::string& d) {
             c.sendWorkgroupPingWeb(wg, v1(d));
             c.sendWorkgroupMsgPreKnow(wg, v1(d));
         },
         {"handleWorkgroupPingWebResult({wg}|visitor-1@{d})",
          "handleWorkgroupMsgPreKnowResult({wg}|visitor-1@{d}|Hello, I have a question about my order)"}},
        {"remark: saved, then pushed back",
         [](velmora::CoreClient& c, const std::string& wg, const std::string& d) {
             // Two requests but one expected call: the query's result, which has to carry both
             // texts given to the save.
             c.sendWorkgroupRemarkSave(wg, v1(d) + "/web", "Prefers e-mail", "Regular customer");
             c.sendWorkgroupRemarkQuery(wg, v1(d) + "/web");
         },
         {"handleWorkgroupRemarkQueryResult({wg}|visitor-1@{d}/web|Prefers e-mail|Regular customer)"}},
        {"user tag from the tag service",
         [](velmora::CoreClient& c, auto&, auto&) { c.sendWorkgroupUserTag("visitor-1"); },
         {"handleWorkgroupUserTagResult(visitor-1|Tom|male|zh_CN|China|Guangdong|Shenzhen|Came from the spring "
          "campaign)"}},
        {"note card and devices",
         [](velmora::CoreClient& c, const std::string& wg, auto&) {
             // Six requests and five expected calls, since adding to the CRM brings none. The
             // query goes out before the update, and its line shows the card's own values: the
             // fourth of the eight is 13800000000, where the update sends "1".
             c.sendWorkgroupVCardNoteQuery(wg, "visitor-1");
             c.sendWorkgroupVCardNoteUpdate(wg, "visitor-1", "male", "Tom", "vip", "1", "", "", "", "");
             c.sendWorkgroupDeviceInfoAndroidQuery(wg, "visitor-1");
             c.sendWorkgroupDeviceInfoiOSQuery(wg, "visitor-1");
             c.sendWorkgroupDeviceInfoWebQuery(wg, "visitor-1");
             c.sendWorkgroupAddToCRM(wg, "visitor-1", "male", "Tom", "web", "buyer", "", "", "", "", "", "", "", "", "",
                                     "", "", "", "2016-10-12 09:00:00", "");
         },
         {"handleWorkgroupVCardNoteQueryResult({wg}|visitor-1|male|Tom|vip|13800000000|tom@example.test|1 Harbour "
          "Road|1990-01-01|engineer)",
          "handleWorkgroupVCardNoteUpdateResult({wg}|visitor-1)",
          "handleWorkgroupDeviceInfoAndroidQueryResult({wg}|visitor-1|Pixel 7|33|13|2.4.1|241)",
          "handleWorkgroupDeviceInfoiOSQueryResult({wg}|visitor-1|Tom's iPhone|iOS|17.2|iPhone15,2|iPhone|Shop|"
          "2.4.1|zh-Hans|CN)",
          "handleWorkgroupDeviceInfoWebQueryResult({wg}|visitor-1|Firefox 121 on Linux)"}},
        {"history: one result per conversation",
         [](velmora::CoreClient& c, const std::string& wg, auto&) {
             // The request with "0" brings both conversations, one call each, and the count then
             // says 2. The request with "10" goes last and adds no line, so an extra call after
             // the count would show up as a difference.
             c.sendWorkgroupHistoryConversation(wg, "0");
             c.sendWorkgroupHistoryConversationCount(wg);
             c.sendWorkgroupHistoryConversation(wg, "10");
         },
         {"handleWorkgroupHistoryConversationResult({wg}|visitor-1@{d}|Tom|2016-10-11 09:12:30|session-1001)",
          "handleWorkgroupHistoryConversationResult({wg}|visitor-2@{d}|Anna|2016-10-11 10:40:02|session-1002)",
          "handleWorkgroupHistoryConversationCountResult({wg}|2)"}},
        {"message records by agent and by session",
         [](velmora::CoreClient& c, const std::string& wg, const std::string& d) {
             // Five requests give seven calls, because each of the two message queries is answered
             // with one call per message. The 2 in the count's line agrees with the two message
             // lines that follow it.
             c.sendWorkgroupMessageAgent(wg, v1(d));
             c.sendWorkgroupMessageCount(wg, v1(d), "agent1@" + d);
             c.sendWorkgroupMessage(wg, v1(d), "agent1@" + d, "0");
             c.sendWorkgroupMessageSession(wg, v1(d));
             c.sendWorkgroupMessageRecordSession(wg, v1(d), "session-1001", "0");
         },
         {"handleWorkgroupMessageAgentResult({wg}|visitor-1@{d}|agent1@{d})",
          "handleWorkgroupMessageCountResult({wg}|visitor-1@{d}|agent1@{d}|2)",
          "handleWorkgroupMessageResult({wg}|visitor-1@{d}|agent1@{d}|Where is my parcel?|2016-10-11 "
          "09:12:35|visitor)",
          "handleWorkgroupMessageResult({wg}|visitor-1@{d}|agent1@{d}|It left the warehouse today.|2016-10-11 "
          "09:13:01|agent)",
          "handleWorkgroupMessageSessionResult({wg}|visitor-1@{d}|session-1001|agent1|2016-10-11 09:12:30)",
          "handleWorkgroupMessageRecordSessionResult({wg}|visitor-1@{d}|session-1001|Where is my "
          "parcel?|2016-10-11 09:12:35|visitor)",
          "handleWorkgroupMessageRecordSessionResult({wg}|visitor-1@{d}|session-1001|It left the warehouse "
          "today.|2016-10-11 09:13:01|agent)"}},
        {"a session's detail and messages; leave-message replies",
         [](velmora::CoreClient& c, const std::string& wg, auto&) {
             c.sendWorkgroupHistoryChatSessionDetail(wg, "session-1001");
             c.sendWorkgroupHistoryChatSessionMsg(wg, "session-1001");
             c.sendWorkgroupLeaveMessageReply(wg, "lm-1", "Your parcel", "It arrives tomorrow.");
             c.sendWorkgroupLeaveMessageReplyQuery(wg, "lm-1");
         },
         {"handleWorkgroupHistoryChatSessionDetailResult({wg}|session-1001|2016-10-11 09:12:30|2016-10-11 "
          "09:20:11|web|192.0.2.10|agent1||Delivery|Satisfied)",
          "handleWorkgroupHistoryChatSessionMsgResult({wg}|session-1001|2016-10-11 09:12:35|Tom|Where is my "
          "parcel?)",
          "handleWorkgroupHistoryChatSessionMsgResult({wg}|session-1001|2016-10-11 09:13:01|agent1|It left "
          "today.)",
          "handleWorkgroupLeaveMessageReplyResult({wg}|lm-1)",
          "handleWorkgroupLeaveMessageReplyQueryResult({wg}|lm-1|agent1|Your parcel|It arrives "
          "tomorrow.|2016-10-11 11:00:00)"}},
        {"rating and evaluations",
         [](velmora::CoreClient& c, const std::string& wg, const std::string& d) {
             // Only the last two requests have a handler call to wait for; the rating and the
             // first evaluation must pass without one.
             c.sendWorkgroupRate(wg, v1(d) + "/web");
             c.sendWorkgroupEvaluateChat(wg, "visitor-1", "Tom", "Delivery", "Satisfied", "");
             c.sendWorkgroupChatSessionEvaluate(wg, "session-1001", v1(d), "Delivery", "Satisfied", "quick");
             c.sendWorkgroupChatSessionQuery(wg, "session-1001");
         },
         {"handleWorkgroupChatSessionEvaluateResult({wg}|session-1001|visitor-1@{d})",
          "handleWorkgroupChatSessionQueryResult({wg}|session-1001|2016-10-11 09:25:00|agent1|Delivery|"
          "Satisfied|Resolved on first contact)"}},
        {"session subjects",
         [](velmora::CoreClient& c, const std::string& wg, auto&) {
             // The result lines read id, parent, title: "0" lists subjects 1 and 2, and "1" lists
             // 3 below Orders. All five requests go out without waiting for a reply, so the id 100
             // that the add reports is written out beforehand in the update and the delete. The
             // queries come before the add, so Billing is not in their results.
             c.sendWorkgroupChatSessionSubjectQuery(wg, "0");
             c.sendWorkgroupChatSessionSubjectQuery(wg, "1");
             c.sendWorkgroupChatSessionSubjectAdd(wg, "0", "Billing");
             c.sendWorkgroupChatSessionSubjectUpdate(wg, "100", "Invoices");
             c.sendWorkgroupChatSessionSubjectDelete(wg, "100");
         },
         {"handleWorkgroupChatSessionSubjectQueryResult({wg}|1|0|Orders)",
          "handleWorkgroupChatSessionSubjectQueryResult({wg}|2|0|Accounts)",
          "handleWorkgroupChatSessionSubjectQueryResult({wg}|3|1|Delivery)",
          "handleWorkgroupChatSessionSubjectAddResult({wg}|0|100)",
          "handleWorkgroupChatSessionSubjectUpdateResult({wg}|100)",
          "handleWorkgroupChatSessionSubjectDeleteResult({wg}|100)"}},
        {"a transfer invitation reaches the colleague",
         [](velmora::CoreClient& c, const std::string& wg, const std::string& d) {
             // agent1 itself gets no call. The invitation reaches agent2 only after agent1 has
             // sent, so it is picked up by the peer's second settle. It names agent1 as the sender
             // and puts the session id before the text "VIP customer", the reverse of the order in
             // the request.
             c.sendWorkgroupTransferChat(wg, v1(d), "Tom", "agent2@" + d, "VIP customer", "session-1001");
         },
         {},
         {},
         {"handleWorkgroupTransferChatInvite({wg}|visitor-1@{d}|Tom|agent1@{d}|session-1001|VIP customer|wg1)"}},
        {"the colleague accepts",
         [](velmora::CoreClient&, auto&, auto&) {},
         {"handleWorkgroupTransferChatAccept({wg}|visitor-1@{d}|agent2@{d}|)"},
         [](velmora::CoreClient& c, const std::string& wg, const std::string& d) {
             // Here agent2 does the sending and agent1's part is empty. The request names agent1
             // as the addressee, while the call at agent1 names agent2, who accepted. The empty
             // last argument leaves the bar before the closing bracket.
             c.sendWorkgroupTransferChatAccept(wg, v1(d), "Tom", "agent1@" + d, "Agent Two", "", "session-1001");
         }},
        {"the colleague refuses",
         [](velmora::CoreClient&, auto&, auto&) {},
         {"handleWorkgroupTransferChatReject({wg}|visitor-1@{d}|agent2@{d}|VIP customer)"},
         [](velmora::CoreClient& c, const std::string& wg, const std::string& d) {
             // As with the acceptance, but the text passed along comes through as the last
             // argument.
             c.sendWorkgroupTransferChatReject(wg, v1(d), "agent1@" + d, "VIP customer", "session-1001");
         }},
        {"quit", [](velmora::CoreClient& c, const std::string& wg, auto&) { c.sendWorkgroupQuit(wg); }, {}},
    };
    return all;
}

QStringList expanded(const std::vector<std::string>& lines, const std::string& wg, const std::string& domain,
                     const std::string& token)
{
    QStringList list;
    for (const std::string& line : lines)
        list << QString::fromStdString(line)
                    .replace("{wg}", QString::fromStdString(wg))
                    .replace("{d}", QString::fromStdString(domain))
                    .replace("{token}", QString::fromStdString(token));
    return list;
}

// The recorded calls hold real values already, so they are only converted, to be joined and
// compared as the same type as the expanded lines.
QStringList qlist(const std::vector<std::string>& lines)
{
    QStringList list;
    for (const std::string& line : lines)
        list << QString::fromStdString(line);
    return list;
}

} // namespace

class CoreRigTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void requestsAndRepliesCrossTheServer_data();
    void requestsAndRepliesCrossTheServer();
    void requestsReachTheServiceAsWritten();
    void everyRequestElementHasAnAnswer();
    void extendedChatMessageReachesTheService();
    void visitorMessageReachesTheAgent();

private:
    testsupport::RigFixture m_rig;
    std::unique_ptr<standin::CoreStandIn> m_core;
    std::unique_ptr<wgtest::RigCoreClient> m_agent;
    std::unique_ptr<wgtest::RigCoreClient> m_peer;
};

// A check that fails returns from here at once, and Qt Test then runs none of the test functions.
// Both agents must be logged in, because the transfer rows pass between them.
void CoreRigTest::initTestCase()
{
    QVERIFY2(m_rig.start(), m_rig.error().c_str());
    m_core = std::make_unique<standin::CoreStandIn>(m_rig.standIn());
    // The answers are installed before either client exists, so no request can arrive ahead of
    // them.
    m_core->install();
    m_agent = std::make_unique<wgtest::RigCoreClient>(m_rig.server(), "agent1");
    m_peer = std::make_unique<wgtest::RigCoreClient>(m_rig.server(), "agent2");
    QVERIFY(m_agent->login());
    QVERIFY(m_peer->login());
}

void CoreRigTest::cleanupTestCase()
{
    m_agent.reset();
    m_peer.reset();
    m_core.reset();
    m_rig.stop();
}

void CoreRigTest::requestsAndRepliesCrossTheServer_data()
{
    // The row carries an index because a Step, with its functions, is no type that a data column
    // knows. QFETCH needs exactly the column's type, hence the cast to int below.
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < steps().size(); ++i)
        // clang-format off
        QTest::newRow(steps()[i].name) << int(i);
    // clang-format on
}

void CoreRigTest::requestsAndRepliesCrossTheServer()
{
    QFETCH(int, index);
    const Step& step = steps()[index];
    const std::string wg = m_rig.workgroupJid();
    const std::string domain = m_rig.domain();
    const std::string token = m_rig.scenario().token;
    // Both recorders start empty, so calls from the row before cannot count for this one.
    m_agent->recorder().clearCalls();
    m_peer->recorder().clearCalls();

    // The colleague's requests are answered (and relayed) before agent1's last question.
    if (step.peer)
        step.peer(m_peer->client(), wg, domain);
    // Settling the peer before agent1 goes on ensures that an acceptance or refusal has passed
    // through the service by the time agent1 settles. The calls are kept, to be joined with those
    // of the second settle.
    const std::vector<std::string> peerCalls = m_peer->settle(wg);
    step.agent(m_agent->client(), wg, domain);
    // Joining the lines makes the comparison cover order, number and text in one go, and a failure
    // prints both sides. It also returns at once, so the peer's calls are then not compared.
    QCOMPARE(qlist(m_agent->settle(wg)).join('\n'), expanded(step.calls, wg, domain, token).join('\n'));
    // The peer settles a second time because what agent1 has just sent, such as the transfer
    // invitation, can reach it only now.
    QCOMPARE((qlist(peerCalls) + qlist(m_peer->settle(wg))).join('\n'),
             expanded(step.peerCalls, wg, domain, token).join('\n'));
}

void CoreRigTest::requestsReachTheServiceAsWritten()
{
    const std::string wg = m_rig.workgroupJid();
    const std::string visitor = "visitor-1@" + m_rig.domain();
    // Taken before sending, so that waitFor looks only at newer stanzas. The table's rows have
    // already sent the same two elements, and without this mark the wait could find one of those.
    const long after = m_rig.standIn().lastSequence();
    m_agent->client().sendWorkgroupAcceptChat(wg, visitor, "Tom", "session-2002", "Agent One", "");
    m_agent->client().sendWorkgroupUserTag("visitor-1");
    m_agent->settle(wg);

    const auto accept = m_rig.standIn().waitFor(standin::WorkgroupStandIn::iqElement("accept3", "set"), 5000, after);
    // Returns when nothing arrived, which keeps the dereferences below from touching an empty
    // result.
    QVERIFY(accept);
    // The IQ's id is the session id itself rather than a generated one, and the chatsessionid
    // attribute repeats it.
    QCOMPARE(QString::fromStdString(accept->id), QStringLiteral("session-2002"));
    QCOMPARE(QString::fromStdString(accept->to), QString::fromStdString(wg));
    QCOMPARE(QString::fromStdString(accept->xmlns), QStringLiteral("http://jabber.org/protocol/workgroup"));
    // Pins the number of attributes, so that one added to or dropped from the request fails here
    // even though only two are checked by name.
    QCOMPARE(accept->attributes.size(), std::size_t(4));
    QCOMPARE(QString::fromStdString(accept->field("chatsessionid")), QStringLiteral("session-2002"));
    QCOMPARE(QString::fromStdString(accept->field("agentnickname")), QStringLiteral("Agent One"));

    const auto tag =
        m_rig.standIn().waitFor(standin::WorkgroupStandIn::iqElement("query-user-tag2", "get"), 5000, after);
    QVERIFY(tag);
    // Unlike the acceptance, this request must be addressed to the tag service's domain, must have
    // arrived at that component, and carries the tag namespace.
    QCOMPARE(QString::fromStdString(tag->to), QString::fromStdString(m_rig.tagDomain()));
    QCOMPARE(QString::fromStdString(tag->component), QString::fromStdString(m_rig.tagDomain()));
    QCOMPARE(QString::fromStdString(tag->xmlns), QStringLiteral("http://jabber.org/protocol/tag"));
}

// Every request element of the core is answered by the stand-in (the identity and roster
// queries by the scenario), and the steps above send each of them.
void CoreRigTest::everyRequestElementHasAnAnswer()
{
    std::set<std::string> answered{"query-workgroup", "query-roster2"};
    for (const std::string& element : standin::CoreStandIn::elements())
        answered.insert(element);
    std::set<std::string> sent;
    for (const auto* family : velmora::CoreClient::elementFamilies()) {
        for (const velmora::WorkgroupElement& element : *family) {
            // Elements that the core does not send need no answer and are left out of both sets.
            if (element.isSent()) {
                sent.insert(element.name());
                QVERIFY2(answered.count(element.name()), element.name().c_str());
            }
        }
    }
    // Every sent element is known to be in `answered` by now, so equal sizes mean equal sets. With
    // answers for a, b and c but only a and b sent, the check above passes and this one fails with
    // 3 against 2.
    QCOMPARE(answered.size(), sent.size());
    std::set<std::string> asked;
    for (const standin::Stanza& s : m_rig.standIn().received()) {
        if (s.kind == "iq" && (s.type == "get" || s.type == "set"))
            asked.insert(s.element);
    }
    for (const std::string& element : sent)
        QVERIFY2(asked.count(element), element.c_str());
}

void CoreRigTest::extendedChatMessageReachesTheService()
{
    const std::string wg = m_rig.workgroupJid();
    const long after = m_rig.standIn().lastSequence();
    // Created with new and handed back through disposeMessageSession at the end; gloox sessions
    // belong to their client and must not be deleted directly.
    auto* session = new velmora::MessageSession(&m_agent->client(), gloox::JID(wg), true, 0, false);
    // In order, the arguments come out as the body, the subject, the stanza's id, and the msgid,
    // type, userjid and timestamp children. The version child has no argument here.
    session->sendExtended("It left the warehouse today.", "visitor-1@" + m_rig.domain(), "session-1001",
                          "20161011091301", "txt", "visitor-1@" + m_rig.domain() + "/web", "2016-10-11 09:13:01");
    m_agent->settle(wg);
    const auto message = m_rig.standIn().waitFor(standin::WorkgroupStandIn::messageTo(wg), 5000, after);
    QVERIFY(message);
    QCOMPARE(QString::fromStdString(message->id), QStringLiteral("session-1001"));
    // None of the arguments above holds this value, and it is not the sending agent's name. The
    // list of children below expects it again.
    QCOMPARE(QString::fromStdString(message->thread), QStringLiteral("agent2"));
    QCOMPARE(QString::fromStdString(message->body), QStringLiteral("It left the warehouse today."));
    QStringList children;
    for (const gloox::Tag* child : message->tag->children())
        children << QString::fromStdString(child->name() + "=" + child->cdata());
    // Compares the whole list, so the order of the children matters as well as their content, and
    // an additional child fails the test.
    QCOMPARE(
        children,
        QStringList({"body=It left the warehouse today.", QString::fromStdString("subject=visitor-1@" + m_rig.domain()),
                     "thread=agent2", "msgid=20161011091301", "type=txt",
                     QString::fromStdString("userjid=visitor-1@" + m_rig.domain() + "/web"), "version=3",
                     "timestamp=2016-10-11 09:13:01"}));
    m_agent->client().disposeMessageSession(session);
}

void CoreRigTest::visitorMessageReachesTheAgent()
{
    // Drops what arrived earlier, so that the wait for one message and the comparison at the end
    // concern only the message sent here.
    m_agent->takeMessages();
    standin::xml::ChatMessage message;
    message.from = "visitor-1@" + m_rig.domain() + "/web";
    // The full JID addresses the one connection of agent1 that this test listens on.
    message.to = m_rig.agentFullJid("agent1");
    message.id = "session-3003";
    message.subject = "Tom__192.0.2.10__Shenzhen";
    message.body = "system_info:visitor_join_chat_session2";
    m_rig.standIn().sendMessage(message);
    QVERIFY(m_agent->waitForMessages(1));
    // The line starts with the sender and the subject and ends with the body. The field between
    // subject and body is empty here, and the id session-3003 is not part of the line.
    QCOMPARE(
        qlist(m_agent->takeMessages()),
        QStringList{QString::fromStdString("visitor-1@" + m_rig.domain() +
                                           "/web|Tom__192.0.2.10__Shenzhen||system_info:visitor_join_chat_session2")});
}

// Runs on a QCoreApplication, so the test needs an event loop but no display.
QTEST_GUILESS_MAIN(CoreRigTest)
#include "CoreRigTest.moc"
