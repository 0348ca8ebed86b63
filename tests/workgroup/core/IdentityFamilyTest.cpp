// The identity and roster family on the wire.

#include "ClientHarness.h"
#include "CoreRecorder.h"
#include "WireCheck.h"

#include "workgroup/core/CoreClient.h"

#include <QtTest/QtTest>

using wgtest::ack;
using wgtest::serviceUnavailable;

namespace {

using Harness = wgtest::ClientHarness<velmora::CoreClient>;
using Request = wgtest::RequestCase<velmora::CoreClient>;

// Joins a client harness to a recorder that receives all core handler calls. The client is given
// the recorder's address, so a setup has to stay where it was built; the tests keep it as a local
// variable.
struct CoreSetup {
    Harness harness;
    wgtest::CoreRecorder recorder;
    // Registers in the constructor body, when both members already exist.
    CoreSetup() { harness.client().registerCoreHandlers(&recorder); }
};

} // namespace

// The two tables check stanzas that need no earlier traffic. The other tests depend on state built
// up first: the id of a sent query, the configured service domain, or a domain learned from an
// identity reply.
class IdentityFamilyTest : public QObject {
    Q_OBJECT

private slots:
    void requests_data();
    void requests();
    void received_data();
    void received();
    void identityErrorAnsweringTheQuery();
    void queriesFollowTheServerChoice();
    void queriesNeedTheServiceDomain();
    void workgroupJidDomainIsTrustedAfterTheIdentityReply();
};

// Neither call takes an address. The addressee comes from the harness's domain settings, which
// start out as workgroup.xmpp.test.
static const Request kRequests[] = {
    {"query-workgroup", [](velmora::CoreClient& c) { return c.sendWorkgroupQueryItems(); }, "get",
     "workgroup.xmpp.test", nullptr, "<query-workgroup xmlns='http://jabber.org/protocol/workgroup'/>"},
    {"query-roster2", [](velmora::CoreClient& c) { return c.sendWorkgroupRosterItems(); }, "get", "workgroup.xmpp.test",
     nullptr, "<query-roster2 xmlns='http://jabber.org/protocol/workgroup'/>"},
};

void IdentityFamilyTest::requests_data()
{
    wgtest::addRequestRows(kRequests);
}

void IdentityFamilyTest::requests()
{
    // An index into kRequests, the array that also produced the rows.
    QFETCH(int, index);
    CoreSetup setup;
    wgtest::verifyRequest(setup.harness, kRequests[index]);
}

void IdentityFamilyTest::received_data()
{
    // A recorded call is the method name with its values joined by bars, and a missing attribute
    // leaves an empty value. An identity has five values, so an empty one reads (||||) with four
    // bars; a roster entry has seven and therefore six bars.
    wgtest::addReceivedColumns();

    // clang-format off
    QTest::newRow("identity: JID from the item, not the sender")
        << "<iq type='result' id='q1' from='workgroup.xmpp.test'><query-workgroup "
           "xmlns='http://jabber.org/protocol/workgroup'><item jid='wg1@workgroup.xmpp.test' max_chats='5' "
           "nickname='Support' token='t0k' type='1'/></query-workgroup></iq>"
        << QStringList{} << QStringList{"handleWorkgroupQueryItemsResult(wg1@workgroup.xmpp.test|5|Support|t0k|1)"};
    // The attributes stand on query-workgroup and there is no item child. The handler is still
    // called once, with five empty values, so an empty JID has to be expected there.
    QTest::newRow("identity: attributes of the element itself are not read")
        << "<iq type='result' id='q2' from='workgroup.xmpp.test'><query-workgroup "
           "xmlns='http://jabber.org/protocol/workgroup' jid='wg1@workgroup.xmpp.test' max_chats='5'/></iq>"
        << QStringList{} << QStringList{"handleWorkgroupQueryItemsResult(||||)"};
    // The item is well formed, but the namespace ends in #roster. The element name alone does not
    // identify the reply.
    QTest::newRow("identity in the roster namespace is not recognised")
        << "<iq type='result' id='q3' from='workgroup.xmpp.test'><query-workgroup "
           "xmlns='http://jabber.org/protocol/workgroup#roster'><item "
           "jid='wg1@workgroup.xmpp.test'/></query-workgroup></iq>"
        << QStringList{} << QStringList{};
    // No request with the id q4 was sent. The same error under the id of a real query does reach
    // the handler, as identityErrorAnsweringTheQuery() shows.
    QTest::newRow("identity error answering no request reaches nothing")
        << "<iq type='error' id='q4' from='workgroup.xmpp.test'><query-workgroup "
           "xmlns='http://jabber.org/protocol/workgroup'/><error type='cancel'><not-authorized "
           "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>"
        << QStringList{} << QStringList{};
    // Only the sender differs from a valid identity reply. Since this is a result, it is dropped
    // without an answer.
    QTest::newRow("identity forged by a colleague is dropped")
        << "<iq type='result' id='q5' from='agent2@xmpp.test/pc'><query-workgroup "
           "xmlns='http://jabber.org/protocol/workgroup'><item jid='evil@evil.test'/></query-workgroup></iq>"
        << QStringList{} << QStringList{};
    // There is one call per IQ, not one per item: agent3 and agent4 leave no trace in the
    // recorder.
    QTest::newRow("roster: three items give one call with the first")
        << "<iq type='result' id='r1' from='workgroup.xmpp.test'><query-roster2 "
           "xmlns='http://jabber.org/protocol/workgroup'>"
           "<item jid='agent2@xmpp.test' presence='online' nickname='Li' avatarurl='http://a/2.png' roletype='1' "
           "workgroupname='wg1' workgroupnick='Support'/>"
           "<item jid='agent3@xmpp.test' presence='offline'/><item jid='agent4@xmpp.test'/></query-roster2></iq>"
        << QStringList{}
        << QStringList{"handleWorkgroupRosterItemsResult(agent2@xmpp.test|online|Li|http://a/2.png|1|wg1|Support)"};
    // A roster without an item still causes a call, so the handler must cope with seven empty
    // values.
    QTest::newRow("roster without item") << "<iq type='result' id='r2' from='workgroup.xmpp.test'><query-roster2 "
                                            "xmlns='http://jabber.org/protocol/workgroup'/></iq>"
                                         << QStringList{} << QStringList{"handleWorkgroupRosterItemsResult(||||||)"};
    // The sender is the service itself, and the set is neither acknowledged nor declined. No
    // handler is called either.
    QTest::newRow("presence-online of type set: no answer at all")
        << "<iq type='set' id='o1' from='workgroup.xmpp.test'><presence-online "
           "xmlns='http://jabber.org/protocol/workgroup#roster' jid='agent2@xmpp.test'/></iq>"
        << QStringList{} << QStringList{};
    // The same silence holds for a get, and for the offline element without a jid.
    QTest::newRow("presence-offline of type get: no answer at all")
        << "<iq type='get' id='o2' from='workgroup.xmpp.test'><presence-offline "
           "xmlns='http://jabber.org/protocol/workgroup#roster'/></iq>"
        << QStringList{} << QStringList{};
    // The same element that passes in silence from the service is answered with
    // service-unavailable here, so the sender decides between the two. c_str() is needed because
    // QString does not convert from std::string implicitly.
    QTest::newRow("presence-online from a foreign sender is declined")
        << "<iq type='set' id='o3' from='agent2@xmpp.test/pc'><presence-online "
           "xmlns='http://jabber.org/protocol/workgroup#roster'/></iq>"
        << QStringList{serviceUnavailable("agent2@xmpp.test/pc", "o3").c_str()} << QStringList{};
    // clang-format on
}

void IdentityFamilyTest::received()
{
    QFETCH(QString, incoming);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, calls);
    CoreSetup setup;
    wgtest::verifyReceived(setup.harness, setup.recorder, incoming, answers, calls);
}

// An error is delivered only if it answers a request the client made, so this test sends the query
// first and builds the error around the id it got back.
void IdentityFamilyTest::identityErrorAnsweringTheQuery()
{
    CoreSetup setup;
    const std::string id = setup.harness.client().sendWorkgroupQueryItems();
    // Takes the query out of the sent stanzas, because the check below expects that nothing was
    // sent in answer to the error.
    setup.harness.takeSent();
    wgtest::verifyReceived(setup.harness, setup.recorder,
                           QString::fromStdString("<iq type='error' id='" + id +
                                                  "' from='workgroup.xmpp.test'><query-workgroup "
                                                  "xmlns='http://jabber.org/protocol/workgroup'/><error "
                                                  "type='cancel'><not-authorized "
                                                  "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>"),
                           {}, {"handleWorkgroupQueryItemsError(workgroup.xmpp.test|error:not-authorized)"});
}

// The domain is changed after the client has been built, and both queries must go to 10.1.2.3. It
// is therefore looked up when a query is sent and not fixed at construction.
void IdentityFamilyTest::queriesFollowTheServerChoice()
{
    CoreSetup setup;
    setup.harness.domains().setWorkgroupDomain("10.1.2.3");
    wgtest::verifyRequest(setup.harness,
                          Request{"identity", [](velmora::CoreClient& c) { return c.sendWorkgroupQueryItems(); }, "get",
                                  "10.1.2.3", nullptr,
                                  "<query-workgroup xmlns='http://jabber.org/protocol/workgroup'/>"});
    // Uses the same setup without setting the domain again: the choice holds for later requests
    // and for the other query as well.
    wgtest::verifyRequest(setup.harness,
                          Request{"roster", [](velmora::CoreClient& c) { return c.sendWorkgroupRosterItems(); }, "get",
                                  "10.1.2.3", nullptr,
                                  "<query-roster2 xmlns='http://jabber.org/protocol/workgroup'/>"});
}

// Without a service domain there is no addressee. Both methods then return an empty string in
// place of an id, which is how a caller can tell that nothing was sent.
void IdentityFamilyTest::queriesNeedTheServiceDomain()
{
    CoreSetup setup;
    setup.harness.domains().setWorkgroupDomain("");
    QCOMPARE(setup.harness.client().sendWorkgroupQueryItems(), std::string());
    QCOMPARE(setup.harness.client().sendWorkgroupRosterItems(), std::string());
    // One check after both calls is enough, since a stanza from either would still be in the list.
    QVERIFY(setup.harness.takeSent().empty());
}

// Feeds the same roster stanza twice, with an identity reply in between. Only that reply can
// explain why the first one is ignored and the second one accepted.
void IdentityFamilyTest::workgroupJidDomainIsTrustedAfterTheIdentityReply()
{
    CoreSetup setup;
    auto& h = setup.harness;
    // The sender's domain is groups.xmpp.test, which differs from the configured
    // workgroup.xmpp.test.
    const QString roster =
        "<iq type='result' id='r1' from='wg1@groups.xmpp.test'><query-roster2 "
        "xmlns='http://jabber.org/protocol/workgroup'><item jid='agent2@xmpp.test'/></query-roster2></iq>";
    // Has to come before the identity reply, while the client does not yet know the domain
    // groups.xmpp.test.
    wgtest::verifyReceived(h, setup.recorder, roster, {}, {});
    // This reply comes from the known service domain, so it is accepted, and the JID of its item
    // brings in the new domain.
    h.feed("<iq type='result' id='q1' from='workgroup.xmpp.test'><query-workgroup "
           "xmlns='http://jabber.org/protocol/workgroup'><item jid='wg1@groups.xmpp.test'/></query-workgroup></iq>");
    QCOMPARE(h.client().workgroupJidDomain(), std::string("groups.xmpp.test"));
    // The item has nothing but a jid, so six empty values follow it. The client never sent a
    // request with the id r1; unlike errors, results are passed on without a matching request.
    wgtest::verifyReceived(h, setup.recorder, roster, {}, {"handleWorkgroupRosterItemsResult(agent2@xmpp.test||||||)"});
}

QTEST_GUILESS_MAIN(IdentityFamilyTest)
#include "IdentityFamilyTest.moc"
