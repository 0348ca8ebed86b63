// The message records and history family on the wire.

#include "CoreFixture.h"
#include "WireCheck.h"

#include <QtTest/QtTest>

using namespace wgtest;

// Has to be a macro so that it can join the string literals on both sides of it into one payload.
#define NS "http://jabber.org/protocol/workgroup"

namespace {

// The received rows come from this service domain, while the requests below are addressed to the
// workgroup's own JID.
const char kSvc[] = "workgroup.xmpp.test";

// Each row gives a call and the exact stanza it must send. Indexes travel as text and count
// entries, not pages: the third page starts at 20, so a page holds ten entries and page n starts
// at (n - 1) * 10.
const CoreRequest kRequests[] = {
    {"history-conversation2, first page",
     [](velmora::CoreClient& c) { return c.sendWorkgroupHistoryConversation(kWorkgroupJid, "0"); }, "get",
     kWorkgroupJid, nullptr, "<history-conversation2 xmlns='" NS "' fromindex='0'/>"},
    {"history-conversation2, third page",
     [](velmora::CoreClient& c) { return c.sendWorkgroupHistoryConversation(kWorkgroupJid, "20"); }, "get",
     kWorkgroupJid, nullptr, "<history-conversation2 xmlns='" NS "' fromindex='20'/>"},
    {"history-conversation-count is bare",
     [](velmora::CoreClient& c) { return c.sendWorkgroupHistoryConversationCount(kWorkgroupJid); }, "get",
     kWorkgroupJid, nullptr, "<history-conversation-count xmlns='" NS "'/>"},
    {"message-record-agent always holds an empty item",
     [](velmora::CoreClient& c) {
         // The arguments after the workgroup are visitor, agent and start index. The empty item
         // child does not depend on them: in the next row all three are empty, their attributes
         // disappear, and the item remains.
         return c.sendWorkgroupMessage(kWorkgroupJid, "visitor1@xmpp.test", "agent1@xmpp.test", "10");
     },
     "get", kWorkgroupJid, nullptr,
     "<message-record-agent xmlns='" NS "' userjid='visitor1@xmpp.test' agentjid='agent1@xmpp.test' "
     "fromindex='10'><item/></message-record-agent>"},
    {"message-record-agent with nothing",
     [](velmora::CoreClient& c) { return c.sendWorkgroupMessage(kWorkgroupJid, "", "", ""); }, "get", kWorkgroupJid,
     nullptr, "<message-record-agent xmlns='" NS "'><item/></message-record-agent>"},
    {"message-agent always holds an empty item",
     [](velmora::CoreClient& c) { return c.sendWorkgroupMessageAgent(kWorkgroupJid, "visitor1@xmpp.test"); }, "get",
     kWorkgroupJid, nullptr, "<message-agent xmlns='" NS "' userjid='visitor1@xmpp.test'><item/></message-agent>"},
    {"message-record-agent-count",
     [](velmora::CoreClient& c) {
         // Takes the same visitor and agent as the record request, but the payload has neither a
         // start index nor an item child.
         return c.sendWorkgroupMessageCount(kWorkgroupJid, "visitor1@xmpp.test", "agent1@xmpp.test");
     },
     "get", kWorkgroupJid, nullptr,
     "<message-record-agent-count xmlns='" NS "' userjid='visitor1@xmpp.test' agentjid='agent1@xmpp.test'/>"},
    {"message-record-session has no item",
     [](velmora::CoreClient& c) {
         // The third argument is a chat session id here, whereas sendWorkgroupMessage() expects
         // the agent's JID in that place. Both are plain strings, so the compiler does not notice
         // a mix-up.
         return c.sendWorkgroupMessageRecordSession(kWorkgroupJid, "visitor1@xmpp.test", "s-100", "0");
     },
     "get", kWorkgroupJid, nullptr,
     "<message-record-session xmlns='" NS "' userjid='visitor1@xmpp.test' chatsessionid='s-100' fromindex='0'/>"},
    {"message-session",
     [](velmora::CoreClient& c) { return c.sendWorkgroupMessageSession(kWorkgroupJid, "visitor1@xmpp.test"); }, "get",
     kWorkgroupJid, nullptr, "<message-session xmlns='" NS "' userjid='visitor1@xmpp.test'/>"},
    {"chatsession-detail",
     [](velmora::CoreClient& c) { return c.sendWorkgroupHistoryChatSessionDetail(kWorkgroupJid, "s-100"); }, "get",
     kWorkgroupJid, nullptr, "<chatsession-detail xmlns='" NS "' chatsessionid='s-100'/>"},
    {"chatsession-msg",
     [](velmora::CoreClient& c) { return c.sendWorkgroupHistoryChatSessionMsg(kWorkgroupJid, "s-100"); }, "get",
     kWorkgroupJid, nullptr, "<chatsession-msg xmlns='" NS "' chatsessionid='s-100'/>"},
    {"leavemessage-reply",
     [](velmora::CoreClient& c) {
         // The only set in this table; all other rows are of type get. The id is written as
         // sessionid here, not as chatsessionid as in the chat session requests.
         return c.sendWorkgroupLeaveMessageReply(kWorkgroupJid, "lm-9", "We called you", "We called you");
     },
     "set", kWorkgroupJid, nullptr,
     "<leavemessage-reply xmlns='" NS "' sessionid='lm-9' subject='We called you' content='We called you'/>"},
    {"leavemessage-replyquery",
     [](velmora::CoreClient& c) { return c.sendWorkgroupLeaveMessageReplyQuery(kWorkgroupJid, "lm-9"); }, "get",
     kWorkgroupJid, nullptr, "<leavemessage-replyquery xmlns='" NS "' sessionid='lm-9'/>"},
};

} // namespace

// Checks the sent requests, then the results and their handler calls, and last what happens to a
// reply's result with and without a registered handler.
class MessageRecordFamilyTest : public QObject {
    Q_OBJECT

private slots:
    void requests_data();
    void requests();
    void received_data();
    void received();
    void leaveMessageReplyResultReachesNothingWithoutHandler();
};

void MessageRecordFamilyTest::requests_data()
{
    addRequestRows(kRequests);
}

void MessageRecordFamilyTest::requests()
{
    // Selects the row of kRequests to run, so the table and this function must keep using the same
    // array.
    QFETCH(int, index);
    CoreFixture f;
    verifyRequest(f.harness, kRequests[index]);
}

// Each expected call starts with the sender, followed by values from the element or from its first
// item, in the handler's fixed order. No row expects an answer, because all stanzas are results or
// errors, to which XMPP allows no reply.
void MessageRecordFamilyTest::received_data()
{
    addReceivedColumns();

    // clang-format off
    QTest::newRow("history entry from the item")
        << receivedIq("result", "h1", kSvc,
               "<history-conversation2 xmlns='" NS "' fromindex='0'><item userjid='visitor1@xmpp.test' nickname='Tom' "
               "timestamp='2016-10-11 12:00:00' chatsessionid='s-100'/></history-conversation2>")
        << QStringList{}
        << QStringList{"handleWorkgroupHistoryConversationResult(workgroup.xmpp.test|visitor1@xmpp.test|Tom|"
                       "2016-10-11 12:00:00|s-100)"};
    // Only the sender is known, so the other four of the five values are empty. A missing item
    // does not suppress the call.
    QTest::newRow("history entry without item")
        << receivedIq("result", "h2", kSvc, "<history-conversation2 xmlns='" NS "'/>") << QStringList{}
        << QStringList{"handleWorkgroupHistoryConversationResult(workgroup.xmpp.test||||)"};
    // The count is an attribute of the element itself, not of an item.
    QTest::newRow("history count")
        << receivedIq("result", "h3", kSvc, "<history-conversation-count xmlns='" NS "' count='42'/>") << QStringList{}
        << QStringList{"handleWorkgroupHistoryConversationCountResult(workgroup.xmpp.test|42)"};
    // The two JIDs come from the element, while content, timestamp and sender come from its item.
    // The fromindex of 10 is not among the six values, so a handler cannot learn from the call
    // which page it has received.
    QTest::newRow("record of a visitor with an agent; its fromindex reaches nothing")
        << receivedIq("result", "m1", kSvc,
               "<message-record-agent xmlns='" NS "' userjid='visitor1@xmpp.test' agentjid='agent1@xmpp.test' "
               "fromindex='10'><item content='hello' timestamp='12:00:01' sender='visitor1'/></message-record-agent>")
        << QStringList{}
        << QStringList{"handleWorkgroupMessageResult(workgroup.xmpp.test|visitor1@xmpp.test|agent1@xmpp.test|hello|"
                       "12:00:01|visitor1)"};
    // The values come from two levels: the visitor from the element, the agent from the item.
    QTest::newRow("agent who served the visitor")
        << receivedIq("result", "m2", kSvc,
               "<message-agent xmlns='" NS "' userjid='visitor1@xmpp.test'><item agentjid='agent2@xmpp.test'/>"
               "</message-agent>")
        << QStringList{}
        << QStringList{"handleWorkgroupMessageAgentResult(workgroup.xmpp.test|visitor1@xmpp.test|agent2@xmpp.test)"};
    // Nothing is read from an item here; visitor, agent and count are all attributes of the
    // element.
    QTest::newRow("record count")
        << receivedIq("result", "m3", kSvc,
               "<message-record-agent-count xmlns='" NS "' userjid='visitor1@xmpp.test' agentjid='agent1@xmpp.test' "
               "count='17'/>")
        << QStringList{}
        << QStringList{"handleWorkgroupMessageCountResult(workgroup.xmpp.test|visitor1@xmpp.test|agent1@xmpp.test|17)"};
    // Three items cause a single call that holds "one", "t1" and "a"; the contents "two" and
    // "three" reach no handler.
    QTest::newRow("session record: three items give one call with the first")
        << receivedIq("result", "m4", kSvc,
               "<message-record-session xmlns='" NS "' userjid='visitor1@xmpp.test' chatsessionid='s-100'>"
               "<item content='one' timestamp='t1' sender='a'/><item content='two'/><item content='three'/>"
               "</message-record-session>")
        << QStringList{}
        << QStringList{"handleWorkgroupMessageRecordSessionResult(workgroup.xmpp.test|visitor1@xmpp.test|s-100|one|t1|a)"};
    // The session id is read from the item here, while in the session record above it belongs to
    // the element. The two readers cannot simply be exchanged.
    QTest::newRow("session of the visitor")
        << receivedIq("result", "m5", kSvc,
               "<message-session xmlns='" NS "' userjid='visitor1@xmpp.test'><item chatsessionid='s-100' "
               "agentname='agent1' requesttime='2016-10-11 11:59:00'/></message-session>")
        << QStringList{}
        << QStringList{"handleWorkgroupMessageSessionResult(workgroup.xmpp.test|visitor1@xmpp.test|s-100|agent1|"
                       "2016-10-11 11:59:00)"};
    // The visitor survives because it belongs to the element. The three values that an item would
    // supply are empty.
    QTest::newRow("session of the visitor without item")
        << receivedIq("result", "m6", kSvc, "<message-session xmlns='" NS "' userjid='visitor1@xmpp.test'/>")
        << QStringList{}
        << QStringList{"handleWorkgroupMessageSessionResult(workgroup.xmpp.test|visitor1@xmpp.test|||)"};
    // The request table has no counterpart for this element, yet the result is delivered: what
    // counts is the element, not an earlier request.
    QTest::newRow("session record count")
        << receivedIq("result", "m7", kSvc,
               "<message-record-session-count xmlns='" NS "' userjid='visitor1@xmpp.test' chatsessionid='s-100' "
               "count='5'/>")
        << QStringList{}
        << QStringList{"handleWorkgroupMessageSessionCountResult(workgroup.xmpp.test|visitor1@xmpp.test|s-100|5)"};
    // All four values after the sender are attributes of the element. The result is passed on
    // although this client sent no request before it.
    QTest::newRow("session list entry, never asked for")
        << receivedIq("result", "m8", kSvc,
               "<chatsession-list xmlns='" NS "' fulljid='visitor1@xmpp.test/web' timestamp='t' agentname='agent1' "
               "chatsessionid='s-100'/>")
        << QStringList{}
        << QStringList{"handleWorkgroupHistoryChatSessionListResult(workgroup.xmpp.test|visitor1@xmpp.test/web|t|agent1|"
                       "s-100)"};
    // The handler takes ten values and the last one is the evaluation. The element has no such
    // attribute, so the call ends in an empty value after "billing".
    QTest::newRow("session detail without evaluation")
        << receivedIq("result", "m9", kSvc,
               "<chatsession-detail xmlns='" NS "' chatsessionid='s-100' starttime='t0' endtime='t1' fromclient='web' "
               "ip='10.0.0.1' agentname='agent1' transferagentname='agent2' subject='billing'/>")
        << QStringList{}
        << QStringList{"handleWorkgroupHistoryChatSessionDetailResult(workgroup.xmpp.test|s-100|t0|t1|web|10.0.0.1|"
                       "agent1|agent2|billing|)"};
    // Sender and text are called sendername and msgbody here, not sender and content as in the
    // message records.
    QTest::newRow("session message")
        << receivedIq("result", "m10", kSvc,
               "<chatsession-msg xmlns='" NS "' chatsessionid='s-100' timestamp='t' sendername='Tom' msgbody='hi'/>")
        << QStringList{}
        << QStringList{"handleWorkgroupHistoryChatSessionMsgResult(workgroup.xmpp.test|s-100|t|Tom|hi)"};
    // The element is leavemessage-replyquery, which has a result handler of its own;
    // leavemessage-reply goes to a different one, tested at the end.
    QTest::newRow("leave-message reply")
        << receivedIq("result", "m11", kSvc,
               "<leavemessage-replyquery xmlns='" NS "' sessionid='lm-9' agentname='agent1' subject='s' content='c' "
               "timestamp='t'/>")
        << QStringList{}
        << QStringList{"handleWorkgroupLeaveMessageReplyQueryResult(workgroup.xmpp.test|lm-9|agent1|s|c|t)"};
    // Results pass without a matching request, but an error does not: nothing was sent under the
    // id m12, so no handler learns of it.
    QTest::newRow("record error answering no request reaches nothing")
        << receivedIq("error", "m12", kSvc,
               "<message-record-agent xmlns='" NS "'/><error type='auth'><forbidden "
               "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error>")
        << QStringList{} << QStringList{};
    // clang-format on
}

void MessageRecordFamilyTest::received()
{
    QFETCH(QString, incoming);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, calls);
    // A new fixture for every row keeps calls recorded in one row out of the next.
    CoreFixture f;
    verifyReceived(f.harness, f.recorder, incoming, answers, calls);
}

void MessageRecordFamilyTest::leaveMessageReplyResultReachesNothingWithoutHandler()
{
    // The application implements no handler for the reply's result.
    CoreFixture f;
    // A null pointer is a valid argument and leaves this one result without a receiver.
    f.client().registerWorkgroupLeaveMessageReplyHandler(nullptr);
    // The result must then be swallowed quietly, with no answer sent and no call recorded.
    verifyReceived(f.harness, f.recorder,
                   receivedIq("result", "l1", kSvc, "<leavemessage-reply xmlns='" NS "' sessionid='lm-9'/>"), {}, {});
    // With a handler it would be passed on.
    f.client().registerWorkgroupLeaveMessageReplyHandler(&f.recorder);
    // The stanza is the same apart from its id, so the call recorded now can only come from the
    // handler registered in between.
    verifyReceived(f.harness, f.recorder,
                   receivedIq("result", "l2", kSvc, "<leavemessage-reply xmlns='" NS "' sessionid='lm-9'/>"), {},
                   {"handleWorkgroupLeaveMessageReplyResult(workgroup.xmpp.test|lm-9)"});
}

QTEST_GUILESS_MAIN(MessageRecordFamilyTest)
#include "MessageRecordFamilyTest.moc"
