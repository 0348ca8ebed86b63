// The connection's one index prototype: what a received stanza carries, for stanzas with
// several extensions at once, and which filters the index takes over.

#include "ClientHarness.h"
#include "CoreRecorder.h"

#include "workgroup/core/CoreClient.h"
#include "workgroup/core/RawMessageFrom.h"
#include "workgroup/core/StanzaExtensionIndex.h"
#include "workgroup/core/VCard.h"
#include "workgroup/core/WorkgroupPayload.h"

#include <gloox/capabilities.h>
#include <gloox/delayeddelivery.h>
#include <gloox/disco.h>
#include <gloox/error.h>
#include <gloox/iqhandler.h>
#include <gloox/message.h>
#include <gloox/messagehandler.h>
#include <gloox/mucroom.h>
#include <gloox/presence.h>
#include <gloox/presencehandler.h>
#include <gloox/softwareversion.h>
#include <gloox/vcardmanager.h>

#include <QtTest/QtTest>

#include <algorithm>

using namespace wgtest;

namespace {

// A null pointer means the stanza did not carry the value. It becomes "-", so that it can be told
// apart from an empty value in the expected text.
QString text(const std::string* value)
{
    return value ? QString::fromStdString(*value) : QStringLiteral("-");
}

// One line per extension of a received stanza, saying what was read from it.
QString describe(const gloox::StanzaExtension& extension)
{
    const auto s = [](const std::string& value) { return QString::fromStdString(value); };
    // The first word of each returned line names the kind of extension. Catcher sorts by that
    // word, so a new branch needs a first word of its own.
    if (const auto* payload = dynamic_cast<const velmora::WorkgroupPayload*>(&extension)) {
        QStringList values;
        for (const std::string& value : payload->values())
            values << s(value);
        return QStringLiteral("workgroup %1 (%2)").arg(s(payload->element().name()), values.join(QLatin1Char('|')));
    }
    if (const auto* card = dynamic_cast<const velmora::VCard*>(&extension))
        return QStringLiteral("vcard %1 %2").arg(s(card->nickname()), s(card->city()));
    // For an invitation the address is the inviter's; for a room presence it is the one in the
    // item. A presence item without reason or password ends in "- -".
    if (const auto* user = dynamic_cast<const gloox::MUCRoom::MUCUser*>(&extension))
        return QStringLiteral("muc#user %1 %2 %3").arg(text(user->jid()), text(user->reason()), text(user->password()));
    if (const auto* muc = dynamic_cast<const gloox::MUCRoom::MUC*>(&extension))
        return QStringLiteral("muc %1").arg(text(muc->password()));
    // Type and condition print as the library's enum numbers: cancel with item-not-found gives
    // "error 1 6", auth with forbidden gives "error 0 3".
    if (const auto* error = dynamic_cast<const gloox::Error*>(&extension))
        return QStringLiteral("error %1 %2").arg(error->type()).arg(error->error());
    if (const auto* version = dynamic_cast<const gloox::SoftwareVersion*>(&extension))
        return QStringLiteral("version %1 %2").arg(s(version->name()), s(version->version()));
    if (const auto* caps = dynamic_cast<const gloox::Capabilities*>(&extension))
        return QStringLiteral("caps %1").arg(s(caps->node()));
    // Identities are only counted, while features are listed by name.
    if (const auto* info = dynamic_cast<const gloox::Disco::Info*>(&extension)) {
        QStringList features;
        for (const std::string& feature : info->features())
            features << s(feature);
        return QStringLiteral("disco#info %1 (%2)").arg(info->identities().size()).arg(features.join(QLatin1Char('|')));
    }
    if (const auto* items = dynamic_cast<const gloox::Disco::Items*>(&extension)) {
        QStringList jids;
        for (const gloox::Disco::Item* item : items->items())
            jids << s(item->jid().full());
        return QStringLiteral("disco#items %1").arg(jids.join(QLatin1Char('|')));
    }
    if (const auto* delay = dynamic_cast<const gloox::DelayedDelivery*>(&extension))
        return QStringLiteral("delay %1").arg(s(delay->stamp()));
    // This keeps the sender as it was written: Room1 stays capitalised, where a gloox JID would
    // hold it in lower case.
    if (const auto* raw = dynamic_cast<const velmora::RawMessageFrom*>(&extension))
        return QStringLiteral("raw from %1").arg(s(raw->from()));
    // An extension of another class still yields a line, so an unexpected one makes the comparison
    // fail instead of passing unnoticed.
    return QStringLiteral("type %1").arg(extension.extensionType());
}

// A prototype with a filter of the test's choosing.
class Probe : public gloox::StanzaExtension {
public:
    // Only type and filter matter to the tests using this class. They add and remove prototypes
    // but feed no stanza, so newInstance() can ignore its tag.
    Probe(int type, std::string filter) : gloox::StanzaExtension(type), m_filter(std::move(filter)) { }
    const std::string& filterString() const override { return m_filter; }
    gloox::StanzaExtension* newInstance(const gloox::Tag*) const override { return new Probe(*this); }
    gloox::Tag* tag() const override { return nullptr; }
    gloox::StanzaExtension* clone() const override { return new Probe(*this); }

private:
    // filterString() returns a reference, so the text has to live as long as the prototype itself.
    std::string m_filter;
};

// Messages and presences arrive through the handlers Setup registers. IQs arrive through
// handleIqID(), and so only as answers to a request sent with this object as its handler. All
// three end in take().
class Catcher : public gloox::MessageHandler, public gloox::PresenceHandler, public gloox::IqHandler {
public:
    void handleMessage(const gloox::Message& message, gloox::MessageSession*) override { take(message); }
    void handlePresence(const gloox::Presence& presence) override { take(presence); }
    bool handleIq(const gloox::IQ&) override { return false; }
    void handleIqID(const gloox::IQ& iq, int) override { take(iq); }

    QStringList seen;
    int stanzas = 0;

private:
    void take(const gloox::Stanza& stanza)
    {
        // Counted separately because some rows expect no extensions: an empty list alone could
        // also mean that the stanza never arrived.
        ++stanzas;
        for (const gloox::StanzaExtension* extension : stanza.extensions())
            seen << describe(*extension);
        // By kind; extensions of one kind in the order the stanza carries them.
        std::stable_sort(seen.begin(), seen.end(), [](const QString& a, const QString& b) {
            // Compares the text up to the first space. That puts "muc" before "muc#user", while
            // two workgroup lines compare equal and keep their order, so query-workgroup stays
            // ahead of presence-online.
            return a.section(QLatin1Char(' '), 0, 0) < b.section(QLatin1Char(' '), 0, 0);
        });
    }
};

// The client as the workstation sets it up: the receivers attached, the vCard, the room and
// the delay prototypes in the index (the error, by the connection itself, in the second), the
// raw sender with the library.
struct Setup {
    // Declared first because vcards takes a pointer to its client. For the same reason it is
    // destroyed last.
    ClientHarness<velmora::CoreClient> harness;
    CoreRecorder recorder;
    gloox::VCardManager vcards{&harness.client()};
    Catcher catcher;
    Setup()
    {
        velmora::CoreClient& client = harness.client();
        client.registerCoreHandlers(&recorder);
        client.registerIndexed(new velmora::VCard());
        client.registerIndexed(new gloox::MUCRoom::MUCUser);
        // This element and the one above are both named x and differ by namespace. This one is
        // read in a presence but not in a message, as the second x in the first message row shows.
        client.registerIndexed(new gloox::MUCRoom::MUC);
        client.registerIndexed(new gloox::DelayedDelivery());
        velmora::RawMessageFrom::installPrototype(client);
        client.registerMessageHandler(&catcher);
        client.registerPresenceHandler(&catcher);
    }
    ~Setup()
    {
        // The catcher is destroyed before the harness, so the client has to let go of it while
        // both still exist.
        harness.client().removeMessageHandler(&catcher);
        harness.client().removePresenceHandler(&catcher);
    }
};

} // namespace

class StanzaExtensionIndexTest : public QObject {
    Q_OBJECT

private slots:
    void receivedStanzasCarryEachExtension_data();
    void receivedStanzasCarryEachExtension();
    void filtersTheIndexTakesOver_data();
    void filtersTheIndexTakesOver();
    void overlappingPatternsStayWithTheLibrary();
};

void StanzaExtensionIndexTest::receivedStanzasCarryEachExtension_data()
{
    // Expected lines follow the format of describe() and are sorted by kind. A message row also
    // needs its "raw from" line, which presences and IQs do not produce. An IQ row needs the id
    // x1, which the test replaces.
    QTest::addColumn<QString>("stanza");
    QTest::addColumn<QStringList>("extensions");

    // clang-format off
    QTest::newRow("message: invitation, error and delay, raw sender")
        << "<message from='Room1@conference.xmpp.test' to='agent1@xmpp.test/pc' type='error'>"
           "<body>hi</body>"
           "<x xmlns='http://jabber.org/protocol/muc#user'><invite from='agent2@xmpp.test/pc'>"
           "<reason>help</reason></invite><password>pw</password></x>"
           "<error type='cancel'><item-not-found xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error>"
           "<delay xmlns='urn:xmpp:delay' stamp='2026-01-02T03:04:05Z'/>"
           "<x xmlns='http://jabber.org/protocol/muc'><password>not in a message</password></x></message>"
        << QStringList{"delay 2026-01-02T03:04:05Z", "error 1 6", "muc#user agent2@xmpp.test/pc help pw",
                       "raw from Room1@conference.xmpp.test"};
    QTest::newRow("message: two errors in order, nested elements not read")
        << "<message from='visitor1@xmpp.test/web' to='agent1@xmpp.test/pc'>"
           "<error type='auth'><forbidden xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error>"
           "<error type='wait'><resource-constraint xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error>"
           "<html><x xmlns='http://jabber.org/protocol/muc#user'/></html></message>"
        << QStringList{"error 0 3", "error 4 18", "raw from visitor1@xmpp.test/web"};
    // The join element has no password, hence "muc -". The room item gives an address but neither
    // reason nor password, hence the two dashes at its end.
    QTest::newRow("presence: room item, join element and capabilities")
        << "<presence from='room1@conference.xmpp.test/Li' to='agent1@xmpp.test/pc'>"
           "<x xmlns='http://jabber.org/protocol/muc#user'><item affiliation='member' role='participant' "
           "jid='agent2@xmpp.test/pc'/></x>"
           "<x xmlns='http://jabber.org/protocol/muc'/>"
           "<c xmlns='http://jabber.org/protocol/caps' hash='sha-1' node='http://client.test' ver='abc='/></presence>"
        << QStringList{"caps http://client.test", "muc -", "muc#user agent2@xmpp.test/pc - -"};
    // The vCard has the right name and namespace but sits in a presence. The next row reads the
    // same kind of element from an IQ.
    QTest::newRow("presence: elements of other namespaces are not read")
        << "<presence from='room1@conference.xmpp.test/Li' to='agent1@xmpp.test/pc'>"
           "<x xmlns='http://jabber.org/protocol/muc#owner'/><c xmlns='urn:other:caps' node='n'/>"
           "<vCard xmlns='vcard-temp'><NICKNAME>Li</NICKNAME></vCard></presence>"
        << QStringList{};
    // An error answer may repeat the payload it refers to, and both parts have to be readable from
    // the one stanza.
    QTest::newRow("iq: vCard with an error")
        << "<iq type='error' id='x1' from='visitor1@xmpp.test'><vCard xmlns='vcard-temp'><NICKNAME>Tom</NICKNAME>"
           "<CITY>Shenzhen</CITY></vCard><error type='cancel'><service-unavailable "
           "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>"
        << QStringList{"error 1 19", "vcard Tom Shenzhen"};
    QTest::newRow("iq: software version")
        << "<iq type='result' id='x1' from='server.xmpp.test'><query xmlns='jabber:iq:version'><name>Prosody</name>"
           "<version>0.12</version></query></iq>"
        << QStringList{"version Prosody 0.12"};
    QTest::newRow("iq: service discovery's information")
        << "<iq type='result' id='x1' from='conference.xmpp.test'><query "
           "xmlns='http://jabber.org/protocol/disco#info'><identity category='conference' type='text' name='Rooms'/>"
           "<feature var='http://jabber.org/protocol/muc'/><feature var='jabber:iq:version'/></query></iq>"
        << QStringList{"disco#info 1 (http://jabber.org/protocol/muc|jabber:iq:version)"};
    QTest::newRow("iq: service discovery's items")
        << "<iq type='result' id='x1' from='conference.xmpp.test'><query "
           "xmlns='http://jabber.org/protocol/disco#items'><item jid='room1@conference.xmpp.test' name='One'/>"
           "<item jid='room2@conference.xmpp.test' name='Two'/></query></iq>"
        << QStringList{"disco#items room1@conference.xmpp.test|room2@conference.xmpp.test"};
    // The card has no city, so its line ends in a space. The address of presence-online is not
    // among its payload's values, which leaves the parentheses empty.
    QTest::newRow("iq: elements of two workgroup namespaces and a card")
        << "<iq type='result' id='x1' from='workgroup.xmpp.test'><query-workgroup "
           "xmlns='http://jabber.org/protocol/workgroup'><item jid='wg1@workgroup.xmpp.test' max_chats='5' "
           "nickname='Support' token='t0k' type='1'/></query-workgroup>"
           "<presence-online xmlns='http://jabber.org/protocol/workgroup#roster' jid='agent2@xmpp.test'/>"
           "<vCard xmlns='vcard-temp'><NICKNAME>Wu</NICKNAME></vCard></iq>"
        << QStringList{"vcard Wu ", "workgroup query-workgroup (wg1@workgroup.xmpp.test|5|Support|t0k|1)",
                       "workgroup presence-online ()"};
    // Three different misses: a name the namespace does not have, a known name in the wrong
    // namespace, and a correct element that is not a direct child of the IQ.
    QTest::newRow("iq: unknown and misplaced workgroup elements are not read")
        << "<iq type='result' id='x1' from='workgroup.xmpp.test'>"
           "<no-such-element xmlns='http://jabber.org/protocol/workgroup'/>"
           "<query-workgroup xmlns='http://jabber.org/protocol/workgroup#roster'/>"
           "<wrapper><query-workgroup xmlns='http://jabber.org/protocol/workgroup'/></wrapper></iq>"
        << QStringList{};
    // clang-format on
}

void StanzaExtensionIndexTest::receivedStanzasCarryEachExtension()
{
    QFETCH(QString, stanza);
    QFETCH(QStringList, extensions);
    Setup setup;
    std::string xml = stanza.toStdString();
    // Tests for the prefix only. Messages and presences are fed in unchanged, since the catcher is
    // registered for them.
    if (xml.rfind("<iq", 0) == 0) {
        // An answer to a request of this id, so that the catcher receives it as it was parsed.
        const std::string id = setup.harness.client().getID();
        // The request goes to one fixed address while the rows answer from several, so the id has
        // to link the two.
        gloox::IQ request(gloox::IQ::Get, gloox::JID("server.xmpp.test"), id);
        setup.harness.client().send(request, &setup.catcher, 0);
        const std::string marker = "id='x1'";
        // The marker must be present exactly as written, with single quotes. If it were missing,
        // find() would return npos and replace() would throw.
        xml.replace(xml.find(marker), marker.size(), "id='" + id + "'");
    }
    setup.harness.feed(xml);
    // Checked before the extensions, so a stanza that was not delivered fails here, even in a row
    // that expects an empty list.
    QCOMPARE(setup.catcher.stanzas, 1);
    QCOMPARE(setup.catcher.seen, extensions);
}

void StanzaExtensionIndexTest::filtersTheIndexTakesOver_data()
{
    // The number is how many patterns the filter is split into. Zero means the index does not take
    // the filter at all and it stays with the library.
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("patterns");

    // clang-format off
    QTest::newRow("element with namespace") << "/iq/query[@xmlns='jabber:iq:version']" << 1;
    QTest::newRow("any element of a namespace") << "/iq/*[@xmlns='http://jabber.org/protocol/workgroup']" << 1;
    // Four alternatives under four stanza names give four patterns, and none of them needs a
    // namespace.
    QTest::newRow("one per stanza name") << "/iq/error|/message/error|/presence/error|/subscription/error" << 4;
    QTest::newRow("two elements for one stanza name")
        << "/message/delay[@xmlns='urn:xmpp:delay']|/message/x[@xmlns='jabber:x:delay']" << 2;
    // Two patterns for one stanza name are fine when the element names differ, as in the row
    // above. The same name twice is refused, even with different namespaces.
    QTest::newRow("one element twice for one stanza name")
        << "/message/x[@xmlns='urn:a']|/message/x[@xmlns='urn:b']" << 0;
    // The wildcard also covers x, so the two alternatives compete for one element name.
    QTest::newRow("any element beside another for one stanza name")
        << "/message/x[@xmlns='urn:a']|/message/*[@xmlns='urn:b']" << 0;
    QTest::newRow("the stanza itself") << "/message" << 0;
    QTest::newRow("deeper") << "/iq/query/item" << 0;
    QTest::newRow("another predicate") << "/iq/query[@type='x']" << 0;
    QTest::newRow("empty namespace") << "/iq/query[@xmlns='']" << 0;
    QTest::newRow("any stanza") << "/*/query[@xmlns='a']" << 0;
    // One unusable alternative rejects the whole filter: the valid /iq/query before the bar does
    // not count, so the result is 0 and not 1.
    QTest::newRow("empty alternative") << "/iq/query|" << 0;
    QTest::newRow("empty") << "" << 0;
    // clang-format on
}

void StanzaExtensionIndexTest::filtersTheIndexTakesOver()
{
    QFETCH(QString, filter);
    QFETCH(int, patterns);
    // The cast gives both sides the type int, as QCOMPARE requires operands of the same type.
    QCOMPARE(static_cast<int>(velmora::StanzaExtensionIndex::readFilter(filter.toStdString()).size()), patterns);
}

// The steps build on each other: what the index holds after one add decides whether the next is
// accepted, so their order cannot be changed freely.
void StanzaExtensionIndexTest::overlappingPatternsStayWithTheLibrary()
{
    velmora::StanzaExtensionIndex index(gloox::ExtStanzaExtensionIndex);
    const int first = gloox::ExtVelmoraPrivateLast - 2;
    const int second = gloox::ExtVelmoraPrivateLast - 1;
    const int third = gloox::ExtVelmoraPrivateLast;
    // A prototype the index accepts passes into its ownership, which is why a bare new is enough
    // here.
    QVERIFY(index.add(new Probe(first, "/iq/*[@xmlns='urn:a']")));
    // An element of that namespace, or any element whatever its namespace, under another type:
    // refused, and the caller keeps it.
    std::unique_ptr<Probe> rival(new Probe(second, "/iq/query[@xmlns='urn:a']"));
    // An iq holding a query element in urn:a would match both filters. Passing get() leaves the
    // rival with its unique_ptr, so it can be offered again later and is given up only then,
    // through release().
    QVERIFY(!index.add(rival.get()));
    std::unique_ptr<Probe> anyNamespace(new Probe(third, "/message/x|/iq/query"));
    // Having no namespace, /iq/query covers query in urn:a too and collides with the held
    // wildcard. The /message/x half collides with nothing, yet the prototype is refused as a
    // whole.
    QVERIFY(!index.add(anyNamespace.get()));
    // A refused prototype must leave no trace, not even the patterns that did not collide.
    QVERIFY(!index.holds(second));
    QVERIFY(!index.holds(third));
    // Another namespace or another stanza name is no overlap.
    QVERIFY(index.add(new Probe(second, "/iq/query[@xmlns='urn:b']|/message/query[@xmlns='urn:a']")));
    // The same type again replaces the held one, and its old patterns with it.
    QVERIFY(index.add(new Probe(first, "/presence/x[@xmlns='urn:a']")));
    // so the rival no longer overlaps it (and replaces the held prototype of its own type).
    QVERIFY(index.add(rival.release()));
    // At this point the type belongs to the rival. A single remove() clears it, although two
    // prototypes were added under that type, because the later one replaced the earlier.
    QVERIFY(index.remove(second));
    QVERIFY(!index.holds(second));
    // Removing a type that is no longer held reports false and does no harm.
    QVERIFY(!index.remove(second));
    // The other type keeps its replacement prototype, so removal touches only the type it names.
    QVERIFY(index.holds(first));
}

QTEST_GUILESS_MAIN(StanzaExtensionIndexTest)
#include "StanzaExtensionIndexTest.moc"
