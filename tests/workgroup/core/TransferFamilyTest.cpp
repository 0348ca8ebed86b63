// The chat transfer family on the wire.

#include "CoreFixture.h"
#include "WireCheck.h"

#include <QtTest/QtTest>

using namespace wgtest;

// Checks the chat transfer stanzas in both directions against expected XML and expected handler
// calls. Outgoing, a table pairs a client call with the IQ type, recipient, id and payload it has
// to produce. Incoming, a data row feeds one IQ and lists the answers that go back and the handler
// calls, written as name(arg|arg). Each run builds its own CoreFixture, so no row depends on what
// another one sent or received. The namespace is a macro because it is pasted between string
// literals at compile time.
#define NS "http://jabber.org/protocol/workgroup"

namespace {

// Pushes arrive from the bare service domain, while the requests below go to kWorkgroupJid. The
// handlers that report a sender get this value as their first argument.
const char kSvc[] = "workgroup.xmpp.test";

// The row order matters only through the index: requests() picks its row from this same array.
// Where the call passes an empty id, the fifth value is nullptr instead of "s-100".
const CoreRequest kRequests[] = {
    {"transfer-chat2: comment before the session id in the arguments, after it on the wire",
     [](velmora::CoreClient& c) {
         // The last two arguments are both plain strings, so a swap would still compile. Distinct
         // values expose it: "s-100" has to appear as the IQ id and as chatsessionid, "VIP, be
         // kind" only as comment.
         return c.sendWorkgroupTransferChat(kWorkgroupJid, "visitor1@xmpp.test", "Tom", "agent2@xmpp.test",
                                            "VIP, be kind", "s-100");
     },
     "set", kWorkgroupJid, "s-100",
     "<transfer-chat2 xmlns='" NS "' userjid='visitor1@xmpp.test' usernickname='Tom' agentjid='agent2@xmpp.test' "
     "chatsessionid='s-100' comment='VIP, be kind'/>"},
    {"transfer-chat2 without session id",
     [](velmora::CoreClient& c) {
         // Empty comment and session id leave their attributes out altogether; comment='' on the
         // wire would not match.
         return c.sendWorkgroupTransferChat(kWorkgroupJid, "visitor1@xmpp.test", "Tom", "agent2@xmpp.test", "", "");
     },
     "set", kWorkgroupJid, nullptr,
     "<transfer-chat2 xmlns='" NS "' userjid='visitor1@xmpp.test' usernickname='Tom' agentjid='agent2@xmpp.test'/>"},
    {"transfer-chat-accept2",
     [](velmora::CoreClient& c) {
         // Here the session id is the last argument and also the last attribute, and it serves as
         // the IQ id too.
         return c.sendWorkgroupTransferChatAccept(kWorkgroupJid, "visitor1@xmpp.test", "Tom", "agent1@xmpp.test",
                                                  "Wang", "http://img.test/w.png", "s-100");
     },
     "set", kWorkgroupJid, "s-100",
     "<transfer-chat-accept2 xmlns='" NS "' userjid='visitor1@xmpp.test' usernickname='Tom' "
     "agentjid='agent1@xmpp.test' agentnickname='Wang' agentavatarurl='http://img.test/w.png' "
     "chatsessionid='s-100'/>"},
    {"transfer-chat-accept2 without session id",
     [](velmora::CoreClient& c) {
         // Both the avatar address and the session id are empty, so agentavatarurl and
         // chatsessionid disappear while agentnickname stays.
         return c.sendWorkgroupTransferChatAccept(kWorkgroupJid, "visitor1@xmpp.test", "Tom", "agent1@xmpp.test",
                                                  "Wang", "", "");
     },
     "set", kWorkgroupJid, nullptr,
     "<transfer-chat-accept2 xmlns='" NS "' userjid='visitor1@xmpp.test' usernickname='Tom' "
     "agentjid='agent1@xmpp.test' agentnickname='Wang'/>"},
    {"transfer-chat-reject: the id argument is the IQ id only",
     [](velmora::CoreClient& c) {
         // The reject element has its own attribute names: the visitor goes into jid, the
         // colleague into agent and the free text into muc. "s-100" must not show up in the
         // payload.
         return c.sendWorkgroupTransferChatReject(kWorkgroupJid, "visitor1@xmpp.test", "agent1@xmpp.test",
                                                  "VIP, be kind", "s-100");
     },
     "set", kWorkgroupJid, "s-100",
     "<transfer-chat-reject xmlns='" NS "' jid='visitor1@xmpp.test' agent='agent1@xmpp.test' muc='VIP, be kind'/>"},
    {"transfer-chat-reject without id",
     [](velmora::CoreClient& c) {
         return c.sendWorkgroupTransferChatReject(kWorkgroupJid, "visitor1@xmpp.test", "agent1@xmpp.test", "", "");
     },
     "set", kWorkgroupJid, nullptr,
     "<transfer-chat-reject xmlns='" NS "' jid='visitor1@xmpp.test' agent='agent1@xmpp.test'/>"},
};

} // namespace

class TransferFamilyTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs the functions by name: requests_data() fills the table, then requests() runs
    // once for each row of it. Renaming one without the other breaks the pair.
    void requests_data();
    void requests();
    void received_data();
    void received();
};

void TransferFamilyTest::requests_data()
{
    addRequestRows(kRequests);
}

void TransferFamilyTest::requests()
{
    // QFETCH looks the column up by name and type, so the variable has to stay an int called
    // index. The array used here must be the one given to addRequestRows(), or the index selects a
    // different request.
    QFETCH(int, index);
    CoreFixture f;
    verifyRequest(f.harness, kRequests[index]);
}

void TransferFamilyTest::received_data()
{
    // Sets up the columns before any row is added. Each row then streams three values in this
    // order: the incoming IQ, the expected answers, the expected calls.
    addReceivedColumns();

    // clang-format off
    QTest::newRow("invitation")
        << receivedIq("set", "t1", kSvc,
               "<transfer-chat-invite2 xmlns='" NS "' userjid='visitor1@xmpp.test' usernickname='Tom' "
               "agentjid='agent2@xmpp.test' sessionid='s-100' comment='VIP' workgroup='wg1'/>")
        << answer(ack(kSvc, "t1"))
        << QStringList{"handleWorkgroupTransferChatInvite(workgroup.xmpp.test|visitor1@xmpp.test|Tom|agent2@xmpp.test|"
                       "s-100|VIP|wg1)"};
    // The same element that is acknowledged in a set is refused in a get with service-unavailable,
    // and the handler stays silent.
    QTest::newRow("invitation in a get: not acknowledged")
        << receivedIq("get", "t2", kSvc, "<transfer-chat-invite2 xmlns='" NS "' userjid='visitor1@xmpp.test'/>")
        << answer(serviceUnavailable(kSvc, "t2")) << QStringList{};
    // Missing attributes reach the handler as empty strings and do not stop the call: the sender
    // is followed by six empty arguments.
    QTest::newRow("invitation without attributes")
        << receivedIq("set", "t3", kSvc, "<transfer-chat-invite2 xmlns='" NS "'/>") << answer(ack(kSvc, "t3"))
        << QStringList{"handleWorkgroupTransferChatInvite(workgroup.xmpp.test||||||)"};
    QTest::newRow("colleague offline")
        << receivedIq("set", "t4", kSvc,
               "<transfer-chat-offline2 xmlns='" NS "' userjid='visitor1@xmpp.test' usernickname='Tom' "
               "agentjid='agent2@xmpp.test' comment='VIP'/>")
        << answer(ack(kSvc, "t4"))
        << QStringList{"handleWorkgroupTransferChatOffline(workgroup.xmpp.test|visitor1@xmpp.test|Tom|agent2@xmpp.test|VIP)"};
    // Nicknames, avatar address and session id are in the stanza but not in the call. The trailing
    // "|" stands for a fourth argument that is empty.
    QTest::newRow("accepted: only the visitor and the colleague, and an empty body")
        << receivedIq("set", "t5", kSvc,
               "<transfer-chat-accept2 xmlns='" NS "' userjid='visitor1@xmpp.test' usernickname='Tom' "
               "agentjid='agent2@xmpp.test' agentnickname='Wang' agentavatarurl='http://img.test/w.png' "
               "chatsessionid='s-100'/>")
        << answer(ack(kSvc, "t5"))
        << QStringList{"handleWorkgroupTransferChatAccept(workgroup.xmpp.test|visitor1@xmpp.test|agent2@xmpp.test|)"};
    // An accept is taken in a set, as in the row above, but not in a result. A result that nobody
    // takes gets no error reply either, so both lists are empty.
    QTest::newRow("the server's reply to an own accept reaches nothing")
        << receivedIq("result", "s-100", kSvc, "<transfer-chat-accept2 xmlns='" NS "' userjid='visitor1@xmpp.test'/>")
        << QStringList{} << QStringList{};
    QTest::newRow("rejected")
        << receivedIq("set", "t6", kSvc,
               "<transfer-chat-reject xmlns='" NS "' jid='visitor1@xmpp.test' agent='agent2@xmpp.test' muc='x'/>")
        << answer(ack(kSvc, "t6"))
        << QStringList{"handleWorkgroupTransferChatReject(workgroup.xmpp.test|visitor1@xmpp.test|agent2@xmpp.test|x)"};
    // The element is valid and only the sender is wrong. The refusal goes back to that sender, not
    // to the service.
    QTest::newRow("forged rejection from a colleague")
        << receivedIq("set", "t7", "agent2@xmpp.test/pc", "<transfer-chat-reject xmlns='" NS "' jid='visitor1@xmpp.test'/>")
        << answer(serviceUnavailable("agent2@xmpp.test/pc", "t7")) << QStringList{};
    // clang-format on
    const char* message =
        "<transfer-chat-message xmlns='" NS "' username='visitor1' agentname='agent2' "
        "content='I need help' timestamp='2016-10-11 12:00:00' sendername='visitor1' fromclient='web'/>";
    // Unlike the other transfer handlers, this one gets no sender: the arguments start with
    // username. One payload and one call string serve the rows below, so only IQ type and sender
    // vary.
    const QString call =
        "handleWorkgroupTransferChatMessage(visitor1|agent2|I need help|2016-10-11 12:00:00|visitor1|web)";
    // clang-format off
    QTest::newRow("message in a result") << receivedIq("result", "m1", kSvc, message) << answer(ack(kSvc, "m1"))
                                         << QStringList{call};
    QTest::newRow("message in a set") << receivedIq("set", "m2", kSvc, message) << answer(ack(kSvc, "m2"))
                                      << QStringList{call};
    QTest::newRow("message in a get") << receivedIq("get", "m3", kSvc, message) << answer(ack(kSvc, "m3"))
                                      << QStringList{call};
    // This element is taken in all four IQ types, error included, and each time acknowledged under
    // the id of the incoming IQ.
    QTest::newRow("message in an error") << receivedIq("error", "m4", kSvc, message) << answer(ack(kSvc, "m4"))
                                         << QStringList{call};
    // Same payload as m1, but from a visitor's address: no call, and no answer because a result is
    // not replied to. The set in the next row does need a reply and gets service-unavailable.
    QTest::newRow("forged message from a visitor is not stored")
        << receivedIq("result", "m5", "visitor1@xmpp.test/web", message) << QStringList{} << QStringList{};
    QTest::newRow("forged message in a set")
        << receivedIq("set", "m6", "visitor1@xmpp.test/web", message)
        << answer(serviceUnavailable("visitor1@xmpp.test/web", "m6")) << QStringList{};
    // clang-format on
}

void TransferFamilyTest::received()
{
    // The three names must match the columns made by addReceivedColumns(), since Qt Test finds
    // them by name at run time.
    QFETCH(QString, incoming);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, calls);
    CoreFixture f;
    verifyReceived(f.harness, f.recorder, incoming, answers, calls);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include has to follow
// the class, because a Q_OBJECT class defined in a .cpp file gets its meta-object code from there.
QTEST_GUILESS_MAIN(TransferFamilyTest)
#include "TransferFamilyTest.moc"
