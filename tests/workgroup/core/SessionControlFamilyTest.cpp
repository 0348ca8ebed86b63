// The chat session control family on the wire.

#include "CoreFixture.h"
#include "WireCheck.h"

#include <QtTest/QtTest>

using namespace wgtest;

namespace {

const char kNs[] = "http://jabber.org/protocol/workgroup";

// Each row holds a name, the call that sends the request, then the expected IQ type, addressee, IQ
// id and payload. The id is nullptr where the row names no particular one.
const CoreRequest kRequests[] = {
    {"accept3 with a session id",
     [](velmora::CoreClient& c) {
         // The session id appears twice in the expectation: as the IQ's own id and as the
         // chatsessionid attribute.
         return c.sendWorkgroupAcceptChat(kWorkgroupJid, "visitor1@xmpp.test", "Tom", "s-100", "Li",
                                          "http://img.test/li.png");
     },
     "set", kWorkgroupJid, "s-100",
     "<accept3 xmlns='http://jabber.org/protocol/workgroup' userjid='visitor1@xmpp.test' nickname='Tom' "
     "chatsessionid='s-100' agentnickname='Li' agentavatar='http://img.test/li.png'/>"},
    {"accept3 without session id or avatar",
     [](velmora::CoreClient& c) {
         // Empty arguments leave their attributes out altogether, so neither chatsessionid nor
         // agentavatar appears, and there is no session id to serve as the IQ id.
         return c.sendWorkgroupAcceptChat(kWorkgroupJid, "visitor1@xmpp.test", "Tom", "", "Li", "");
     },
     "set", kWorkgroupJid, nullptr,
     "<accept3 xmlns='http://jabber.org/protocol/workgroup' userjid='visitor1@xmpp.test' nickname='Tom' "
     "agentnickname='Li'/>"},
    {"close-session2",
     [](velmora::CoreClient& c) { return c.sendWorkgroupCloseSession(kWorkgroupJid, "visitor1@xmpp.test", "s-100"); },
     "set", kWorkgroupJid, "s-100",
     "<close-session2 xmlns='http://jabber.org/protocol/workgroup' userjid='visitor1@xmpp.test' "
     "chatsessionid='s-100'/>"},
    {"close-session2 without session id",
     [](velmora::CoreClient& c) { return c.sendWorkgroupCloseSession(kWorkgroupJid, "visitor1@xmpp.test", ""); }, "set",
     kWorkgroupJid, nullptr,
     "<close-session2 xmlns='http://jabber.org/protocol/workgroup' userjid='visitor1@xmpp.test'/>"},
    {"close-session-byuser2",
     [](velmora::CoreClient& c) {
         return c.sendWorkgroupCloseSessionByuser(kWorkgroupJid, "visitor1@xmpp.test", "s-7");
     },
     "set", kWorkgroupJid, "s-7",
     "<close-session-byuser2 xmlns='http://jabber.org/protocol/workgroup' userjid='visitor1@xmpp.test' "
     "chatsessionid='s-7'/>"},
    {"close-session-byagent2",
     [](velmora::CoreClient& c) {
         return c.sendWorkgroupCloseSessionByagent(kWorkgroupJid, "visitor1@xmpp.test", "s-8");
     },
     "set", kWorkgroupJid, "s-8",
     "<close-session-byagent2 xmlns='http://jabber.org/protocol/workgroup' userjid='visitor1@xmpp.test' "
     "chatsessionid='s-8'/>"},
    {"close-session-byagent2 without session id",
     [](velmora::CoreClient& c) { return c.sendWorkgroupCloseSessionByagent(kWorkgroupJid, "visitor1@xmpp.test", ""); },
     "set", kWorkgroupJid, nullptr,
     "<close-session-byagent2 xmlns='http://jabber.org/protocol/workgroup' userjid='visitor1@xmpp.test'/>"},
    {"quit", [](velmora::CoreClient& c) { return c.sendWorkgroupQuit(kWorkgroupJid); }, "set", kWorkgroupJid, nullptr,
     "<quit xmlns='http://jabber.org/protocol/workgroup'/>"},
    {"block",
     [](velmora::CoreClient& c) {
         // The reason is passed as plain text. The expected payload has the ampersand as an
         // entity, so this row also covers escaping of attribute values.
         return c.sendWorkgroupBlock(kWorkgroupJid, "visitor1@xmpp.test/web", "Tom", "spam & insults");
     },
     "set", kWorkgroupJid, nullptr,
     "<block xmlns='http://jabber.org/protocol/workgroup' userjid='visitor1@xmpp.test/web' nickname='Tom' "
     "blockreason='spam &amp; insults'/>"},
    {"message-ack",
     [](velmora::CoreClient& c) {
         // Here s-100 names a message and goes into msgpacketid. Unlike the session id of accept3,
         // it is not expected as the IQ id.
         return c.sendWorkgroupMessageReceived(kWorkgroupJid, "visitor1@xmpp.test/web", "s-100");
     },
     "set", kWorkgroupJid, nullptr,
     "<message-ack xmlns='http://jabber.org/protocol/workgroup' userjid='visitor1@xmpp.test/web' "
     "msgpacketid='s-100'/>"},
    {"pingweb", [](velmora::CoreClient& c) { return c.sendWorkgroupPingWeb(kWorkgroupJid, "visitor1@xmpp.test"); },
     "get", kWorkgroupJid, nullptr,
     "<pingweb xmlns='http://jabber.org/protocol/workgroup' fulljid='visitor1@xmpp.test'/>"},
    {"msgpreknow",
     [](velmora::CoreClient& c) { return c.sendWorkgroupMsgPreKnow(kWorkgroupJid, "visitor1@xmpp.test"); }, "get",
     kWorkgroupJid, nullptr, "<msgpreknow xmlns='http://jabber.org/protocol/workgroup' fulljid='visitor1@xmpp.test'/>"},
};

QString iq(const char* type, const char* id, const char* from, const QString& payload)
{
    // The four-argument form substitutes in a single pass, so a percent sign followed by a digit
    // inside the payload would not be taken for another placeholder.
    return QStringLiteral("<iq type='%1' id='%2' from='%3'>%4</iq>").arg(type, id, from, payload);
}

QString payload(const QString& inner)
{
    // Fills in the namespace at %1, so a row's inner text has to contain that marker and double as
    // a format string.
    return inner.arg(kNs);
}

} // namespace

// Qt Test runs each function once per row of the function of the same name ending in _data. Each
// run builds its own CoreFixture, so no row sees requests or handlers left by another.
class SessionControlFamilyTest : public QObject {
    Q_OBJECT

private slots:
    void requests_data();
    void requests();
    void received_data();
    void received();
    void offersWithoutHandlerAreAcknowledgedOnce_data();
    void offersWithoutHandlerAreAcknowledgedOnce();
};

void SessionControlFamilyTest::requests_data()
{
    addRequestRows(kRequests);
}

void SessionControlFamilyTest::requests()
{
    // The row carries just a position in kRequests, because the entry itself holds a function to
    // call.
    QFETCH(int, index);
    CoreFixture f;
    verifyRequest(f.harness, kRequests[index]);
}

void SessionControlFamilyTest::received_data()
{
    // The rows below fill three columns: the stanza fed in, the stanzas the client must send back,
    // and the handler calls it must make.
    addReceivedColumns();
    const char* svc = kWorkgroupDomain;

    // clang-format off
    QTest::newRow("pingweb result") << iq("result", "a1", svc, payload("<pingweb xmlns='%1' fulljid='visitor1@xmpp.test'/>"))
                                    << QStringList{}
                                    << QStringList{"handleWorkgroupPingWebResult(workgroup.xmpp.test|visitor1@xmpp.test)"};
    // The fixture has sent nothing, so neither a1 above nor a2 belongs to a request. A result is
    // still delivered on the strength of its payload, while an error like this one is not.
    QTest::newRow("pingweb error answering no request reaches nothing")
        << iq("error", "a2", svc,
               payload("<pingweb xmlns='%1'/><error type='cancel'><item-not-found "
                  "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error>"))
        << QStringList{} << QStringList{};
    QTest::newRow("msgpreknow result with content")
        << iq("result", "a3", svc, payload("<msgpreknow xmlns='%1' fulljid='visitor1@xmpp.test' content='hello the'/>"))
        << QStringList{}
        << QStringList{"handleWorkgroupMsgPreKnowResult(workgroup.xmpp.test|visitor1@xmpp.test|hello the)"};
    // The missing attribute arrives as an empty string, which leaves the last field after the bar
    // empty.
    QTest::newRow("msgpreknow result without content")
        << iq("result", "a4", svc, payload("<msgpreknow xmlns='%1' fulljid='visitor1@xmpp.test'/>")) << QStringList{}
        << QStringList{"handleWorkgroupMsgPreKnowResult(workgroup.xmpp.test|visitor1@xmpp.test|)"};
    // The payload is the one from the first row, so the sender alone makes the difference. No
    // answer is expected either, since XMPP does not allow replying to a result.
    QTest::newRow("pingweb result from a visitor is dropped")
        << iq("result", "a5", "visitor1@xmpp.test/web", payload("<pingweb xmlns='%1' fulljid='visitor1@xmpp.test'/>"))
        << QStringList{} << QStringList{};
    // The sender is a single workgroup at the service domain, not the domain itself. Both the
    // acknowledgement and the handler's first argument use that full address.
    QTest::newRow("offer")
        << iq("set", "o1", "wg1@workgroup.xmpp.test",
               payload("<offer xmlns='%1' jid='visitor1@xmpp.test'><timeout>60</timeout></offer>"))
        << QStringList{ack("wg1@workgroup.xmpp.test", "o1").c_str()}
        << QStringList{"handleWorkgroupOffer(wg1@workgroup.xmpp.test|visitor1@xmpp.test|60)"};
    // Without the timeout child the handler is still called, with an empty string in its place.
    QTest::newRow("offer without timeout")
        << iq("set", "o2", svc, payload("<offer xmlns='%1' jid='visitor1@xmpp.test'/>"))
        << QStringList{ack(svc, "o2").c_str()}
        << QStringList{"handleWorkgroupOffer(workgroup.xmpp.test|visitor1@xmpp.test|)"};
    // An offer counts only in a set. A get still needs some reply under XMPP, so it is answered
    // with an error and no handler runs.
    QTest::newRow("offer in a get is not acknowledged")
        << iq("get", "o3", svc, payload("<offer xmlns='%1' jid='visitor1@xmpp.test'/>"))
        << QStringList{serviceUnavailable(svc, "o3").c_str()} << QStringList{};
    QTest::newRow("offer-revoke")
        << iq("set", "o4", svc, payload("<offer-revoke xmlns='%1' jid='visitor1@xmpp.test'><reason>left</reason></offer-revoke>"))
        << QStringList{ack(svc, "o4").c_str()}
        << QStringList{"handleWorkgroupOfferRevoke(workgroup.xmpp.test|visitor1@xmpp.test|left)"};
    // The same element that is acknowledged from the service domain gets an error here, because a
    // user's address sent it.
    QTest::newRow("offer from a colleague is declined")
        << iq("set", "o5", "agent2@xmpp.test/pc", payload("<offer xmlns='%1' jid='visitor1@xmpp.test'/>"))
        << QStringList{serviceUnavailable("agent2@xmpp.test/pc", "o5").c_str()} << QStringList{};
    // The id is the session id accept3 would have used for its request. Even so, a result for this
    // element leads to no call.
    QTest::newRow("a reply to accept3 reaches nothing")
        << iq("result", "s-100", svc, payload("<accept3 xmlns='%1' userjid='visitor1@xmpp.test'/>")) << QStringList{}
        << QStringList{};
    // The sender is the service and the type is right, but no element has this name. The error
    // therefore differs from the service-unavailable given to a wrong sender or type.
    QTest::newRow("an unknown workgroup element in a set")
        << iq("set", "u1", svc, payload("<accept4 xmlns='%1'/>"))
        << QStringList{featureNotImplemented(svc, "u1").c_str()} << QStringList{};
    // clang-format on
}

void SessionControlFamilyTest::received()
{
    QFETCH(QString, incoming);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, calls);
    CoreFixture f;
    verifyReceived(f.harness, f.recorder, incoming, answers, calls);
}

void SessionControlFamilyTest::offersWithoutHandlerAreAcknowledgedOnce_data()
{
    // Only the stanza varies. The expected acknowledgement is fixed in the test function, so each
    // row has to use the id o1 and the service domain.
    QTest::addColumn<QString>("incoming");
    // clang-format off
    QTest::newRow("offer") << iq("set", "o1", kWorkgroupDomain,
        payload("<offer xmlns='%1' jid='visitor1@xmpp.test'><timeout>60</timeout></offer>"));
    QTest::newRow("offer-revoke") << iq("set", "o1", kWorkgroupDomain,
        payload("<offer-revoke xmlns='%1' jid='visitor1@xmpp.test'><reason>gone</reason></offer-revoke>"));
    // clang-format on
}

void SessionControlFamilyTest::offersWithoutHandlerAreAcknowledgedOnce()
{
    QFETCH(QString, incoming);
    // The application implements neither offer interface.
    CoreFixture f;
    // Both handlers are cleared before the stanza is fed in, because the recorder must hear
    // nothing of it.
    f.client().registerWorkgroupOfferHandler(nullptr);
    f.client().registerWorkgroupOfferRevokeHandler(nullptr);
    // One acknowledgement and no calls are expected: the service gets its answer whether or not a
    // handler is there to take the offer.
    verifyReceived(f.harness, f.recorder, incoming, {QString::fromStdString(ack(kWorkgroupDomain, "o1"))}, {});
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because a Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(SessionControlFamilyTest)
#include "SessionControlFamilyTest.moc"
