// The evaluation and session subject family on the wire.

#include "CoreFixture.h"
#include "WireCheck.h"

#include <QtTest/QtTest>

using namespace wgtest;

// Checks the evaluation and session subject stanzas in both directions through a CoreFixture.
// Outgoing cases sit in kRequests, where a callable sends one request and verifyRequest is given
// the row and the harness. Incoming cases pair a stanza with the answers and the recorder calls it
// should cause, and verifyReceived is given all three. Each row gets a fixture of its own, so
// nothing sent or recorded carries over to the next. The namespace is a macro because only a
// literal can be joined to the neighbouring string literals at compile time.
#define NS "http://jabber.org/protocol/workgroup"

namespace {

// Replies come from the service domain, not from a workgroup address, and the expected calls below
// repeat this text as their first field.
const char kSvc[] = "workgroup.xmpp.test";

// Each row gives a label, the call, the IQ type, the addressee and the expected payload. An empty
// argument must leave its attribute out: request-rate for "" has no userjid at all. The update
// takes the id first but writes it last, so ("7", "Refunds") becomes content='Refunds' id='7'.
const CoreRequest kRequests[] = {
    {"request-rate",
     [](velmora::CoreClient& c) { return c.sendWorkgroupRate(kWorkgroupJid, "visitor1@xmpp.test/web"); }, "set",
     kWorkgroupJid, nullptr, "<request-rate xmlns='" NS "' userjid='visitor1@xmpp.test/web'/>"},
    {"request-rate for nobody", [](velmora::CoreClient& c) { return c.sendWorkgroupRate(kWorkgroupJid, ""); }, "set",
     kWorkgroupJid, nullptr, "<request-rate xmlns='" NS "'/>"},
    {"evaluate-chat",
     [](velmora::CoreClient& c) {
         // Five different values, so two arguments swapped on the way to their attributes would
         // show in the payload.
         return c.sendWorkgroupEvaluateChat(kWorkgroupJid, "visitor1", "Tom", "Billing", "Satisfied", "quick");
     },
     "set", kWorkgroupJid, nullptr,
     "<evaluate-chat xmlns='" NS "' username='visitor1' nickname='Tom' subject='Billing' evaluation='Satisfied' "
     "remark='quick'/>"},
    {"chatsession-evaluate",
     [](velmora::CoreClient& c) {
         // The empty last argument is the remark, and the expected payload has no remark attribute
         // rather than remark=''.
         return c.sendWorkgroupChatSessionEvaluate(kWorkgroupJid, "s-100", "visitor1@xmpp.test", "Billing", "Satisfied",
                                                   "");
     },
     "set", kWorkgroupJid, nullptr,
     "<chatsession-evaluate xmlns='" NS "' chatsessionid='s-100' userjid='visitor1@xmpp.test' subject='Billing' "
     "evaluation='Satisfied'/>"},
    {"chatsession-query",
     [](velmora::CoreClient& c) { return c.sendWorkgroupChatSessionQuery(kWorkgroupJid, "s-100"); }, "get",
     kWorkgroupJid, nullptr, "<chatsession-query xmlns='" NS "' chatsessionid='s-100'/>"},
    {"subject add at the top",
     [](velmora::CoreClient& c) { return c.sendWorkgroupChatSessionSubjectAdd(kWorkgroupJid, "0", "Billing"); }, "set",
     kWorkgroupJid, nullptr, "<chatsessionsubject-add xmlns='" NS "' parentid='0' content='Billing'/>"},
    {"subject update: content written before id",
     [](velmora::CoreClient& c) { return c.sendWorkgroupChatSessionSubjectUpdate(kWorkgroupJid, "7", "Refunds"); },
     "set", kWorkgroupJid, nullptr, "<chatsessionsubject-update xmlns='" NS "' content='Refunds' id='7'/>"},
    {"subject update with empty content",
     [](velmora::CoreClient& c) { return c.sendWorkgroupChatSessionSubjectUpdate(kWorkgroupJid, "7", ""); }, "set",
     kWorkgroupJid, nullptr, "<chatsessionsubject-update xmlns='" NS "' id='7'/>"},
    {"subject update with empty id",
     [](velmora::CoreClient& c) { return c.sendWorkgroupChatSessionSubjectUpdate(kWorkgroupJid, "", "Refunds"); },
     "set", kWorkgroupJid, nullptr, "<chatsessionsubject-update xmlns='" NS "' content='Refunds'/>"},
    {"subject delete",
     [](velmora::CoreClient& c) { return c.sendWorkgroupChatSessionSubjectDelete(kWorkgroupJid, "7"); }, "set",
     kWorkgroupJid, nullptr, "<chatsessionsubject-delete xmlns='" NS "' id='7'/>"},
    {"subject query", [](velmora::CoreClient& c) { return c.sendWorkgroupChatSessionSubjectQuery(kWorkgroupJid, "0"); },
     "get", kWorkgroupJid, nullptr, "<chatsessionsubject-query xmlns='" NS "' parentid='0'/>"},
};

} // namespace

class EvaluationFamilyTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls the slot ending in _data first, then runs the slot without that ending once
    // for each row it added.
    void requests_data();
    void requests();
    void received_data();
    void received();
};

void EvaluationFamilyTest::requests_data()
{
    addRequestRows(kRequests);
}

void EvaluationFamilyTest::requests()
{
    // The row carries only a position, so the data slot and this one must use the same array.
    QFETCH(int, index);
    CoreFixture f;
    verifyRequest(f.harness, kRequests[index]);
}

void EvaluationFamilyTest::received_data()
{
    // Columns must exist before the first newRow, and their order fixes the order of the values
    // streamed below: stanza, answers, calls. The answers are empty in every row here.
    addReceivedColumns();

    // clang-format off
    QTest::newRow("evaluation stored")
        << receivedIq("result", "e1", kSvc,
               "<chatsession-evaluate xmlns='" NS "' chatsessionid='s-100' userjid='visitor1@xmpp.test' "
               "subject='Billing'/>")
        << QStringList{}
        << QStringList{"handleWorkgroupChatSessionEvaluateResult(workgroup.xmpp.test|s-100|visitor1@xmpp.test)"};
    // No request was sent with id e2, so the error has nothing to belong to and must not appear as
    // an evaluation result.
    QTest::newRow("evaluation refused, answering no request: reaches nothing")
        << receivedIq("error", "e2", kSvc,
               "<chatsession-evaluate xmlns='" NS "' chatsessionid='s-100'/><error type='modify'><bad-request "
               "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error>")
        << QStringList{} << QStringList{};
    QTest::newRow("stored evaluation of a session")
        << receivedIq("result", "e3", kSvc,
               "<chatsession-query xmlns='" NS "' chatsessionid='s-100' timestamp='t' agentname='agent1' "
               "subject='Billing' evaluation='Satisfied' remark='quick'/>")
        << QStringList{}
        << QStringList{"handleWorkgroupChatSessionQueryResult(workgroup.xmpp.test|s-100|t|agent1|Billing|Satisfied|quick)"};
    // The call's order is not the stanza's: id='12' parentid='0' is reported as 0|12.
    QTest::newRow("subject added: parent id, then the new id")
        << receivedIq("result", "e4", kSvc, "<chatsessionsubject-add xmlns='" NS "' id='12' parentid='0'/>")
        << QStringList{} << QStringList{"handleWorkgroupChatSessionSubjectAddResult(workgroup.xmpp.test|0|12)"};
    // The content in the reply is not passed on; the call carries just the sender and the id.
    QTest::newRow("subject renamed")
        << receivedIq("result", "e5", kSvc, "<chatsessionsubject-update xmlns='" NS "' id='12' content='x'/>")
        << QStringList{} << QStringList{"handleWorkgroupChatSessionSubjectUpdateResult(workgroup.xmpp.test|12)"};
    QTest::newRow("subject deleted")
        << receivedIq("result", "e6", kSvc, "<chatsessionsubject-delete xmlns='" NS "' id='12'/>") << QStringList{}
        << QStringList{"handleWorkgroupChatSessionSubjectDeleteResult(workgroup.xmpp.test|12)"};
    // Here the subject's own id precedes its parent, 12|0, the reverse of the add result above.
    QTest::newRow("child subject: id first")
        << receivedIq("result", "e7", kSvc,
               "<chatsessionsubject-query xmlns='" NS "' parentid='0' content='Billing' id='12'/>")
        << QStringList{}
        << QStringList{"handleWorkgroupChatSessionSubjectQueryResult(workgroup.xmpp.test|12|0|Billing)"};
    // The missing id arrives as an empty string, seen as the two adjacent bars in test||0|x, and
    // the call is not dropped.
    QTest::newRow("child subject without id still gives a call")
        << receivedIq("result", "e8", kSvc, "<chatsessionsubject-query xmlns='" NS "' parentid='0' content='x'/>")
        << QStringList{} << QStringList{"handleWorkgroupChatSessionSubjectQueryResult(workgroup.xmpp.test||0|x)"};
    // The reply repeats a payload this client can send, yet it must cause neither an answer nor a
    // call.
    QTest::newRow("a reply to request-rate reaches nothing")
        << receivedIq("result", "e9", kSvc, "<request-rate xmlns='" NS "' userjid='visitor1@xmpp.test'/>")
        << QStringList{} << QStringList{};
    QTest::newRow("a reply to evaluate-chat reaches nothing")
        << receivedIq("result", "e10", kSvc, "<evaluate-chat xmlns='" NS "' username='visitor1'/>") << QStringList{}
        << QStringList{};
    // clang-format on
}

void EvaluationFamilyTest::received()
{
    QFETCH(QString, incoming);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, calls);
    // A new recorder for each row matters for the rows that expect no call, as a leftover call
    // would fail them.
    CoreFixture f;
    verifyReceived(f.harness, f.recorder, incoming, answers, calls);
}

// Supplies main() with a QCoreApplication, so the test runs without a display. The moc file is
// included afterwards because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(EvaluationFamilyTest)
#include "EvaluationFamilyTest.moc"
