// The visitor card with its seven added texts.

#include "ClientHarness.h"
#include "WireCheck.h"

#include "workgroup/core/CoreClient.h"
#include "workgroup/core/VCard.h"

#include <gloox/iqhandler.h>
#include <gloox/vcardmanager.h>

#include <QtTest/QtTest>

#include <memory>

using namespace wgtest;

namespace {

// FN and NICKNAME are fields that gloox's own card knows; the seven others are the added ones, so
// this one card serves the reading, writing and cloning tests. OTHER breaks its text around a
// CDATA section: "likes ", "tea" and " a lot" have to come out as the single text "likes tea a
// lot".
const char kFullCard[] = "<vCard xmlns='vcard-temp'><FN>Tom Lee</FN><NICKNAME>Tom</NICKNAME><SEX>male</SEX>"
                         "<LANGUAGE>zh_CN</LANGUAGE><CITY>Shenzhen</CITY><PROVINCE>Guangdong</PROVINCE>"
                         "<COUNTRY>China</COUNTRY><OTHER>likes <![CDATA[tea]]> a lot</OTHER>"
                         "<AVATARURL>http://img.test/t.png</AVATARURL></vCard>";

// Holds one empty string for each getter that added() calls. QCOMPARE also compares list lengths,
// so an eighth text needs an eighth entry here.
const QStringList kEmpty = {"", "", "", "", "", "", ""};

// The order is fixed, because the expected lists are matched by position: sex, language, city,
// province, country, other, avatarurl.
QStringList added(const velmora::VCard& card)
{
    return {QString::fromStdString(card.sex()),      QString::fromStdString(card.language()),
            QString::fromStdString(card.city()),     QString::fromStdString(card.province()),
            QString::fromStdString(card.country()),  QString::fromStdString(card.other()),
            QString::fromStdString(card.avatarurl())};
}

// Keeps a copy of the card, since gloox deletes an IQ's extensions together with the IQ once the
// handlers have run.
class CardCatcher : public gloox::IqHandler {
public:
    bool handleIq(const gloox::IQ& iq) override
    {
        // clone() is virtual, so the copy has whatever type the parser created. The test relies on
        // this when it casts the copy to the extended card.
        if (const auto* card = iq.findExtension<gloox::VCard>(gloox::ExtVCard))
            caught.reset(static_cast<gloox::VCard*>(card->clone()));
        return false;
    }
    void handleIqID(const gloox::IQ&, int) override { }
    // Stays null until a card arrives. A dynamic_cast of null gives null, so a lost card fails at
    // QVERIFY instead of crashing the test.
    std::unique_ptr<gloox::VCard> caught;
};

} // namespace

class ExtendedVCardTest : public QObject {
    Q_OBJECT

private slots:
    void addedTextsAreRead_data();
    void addedTextsAreRead();
    void addedTextsAreNeverWritten();
    void cloneKeepsTheAddedTexts();
    void receivedCardsAreParsedIntoTheExtendedCard();
};

void ExtendedVCardTest::addedTextsAreRead_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QStringList>("texts");
    // clang-format off
    QTest::newRow("all seven") << kFullCard
                               << QStringList{"male", "zh_CN", "Shenzhen", "Guangdong", "China", "likes tea a lot",
                                      "http://img.test/t.png"};
    QTest::newRow("none") << "<vCard xmlns='vcard-temp'><FN>Tom</FN></vCard>" << kEmpty;
    // XML names are case-sensitive, so sex and SEX are different elements.
    QTest::newRow("lower-case names are not read")
        << "<vCard xmlns='vcard-temp'><sex>male</sex><city>SZ</city></vCard>" << kEmpty;
    // SEX is a grandchild here, below ORG, and is skipped. CITY is a direct child but has no text,
    // which gives the same empty string as a missing element.
    QTest::newRow("only direct children")
        << "<vCard xmlns='vcard-temp'><ORG><SEX>male</SEX></ORG><CITY/></vCard>" << kEmpty;
    // With duplicates the first one wins: SZ lands in the third place, the city's, and GZ is
    // dropped.
    QTest::newRow("first of two") << "<vCard xmlns='vcard-temp'><CITY>SZ</CITY><CITY>GZ</CITY></vCard>"
                                  << QStringList{"", "", "SZ", "", "", "", ""};
    // SEX is spelled and placed correctly; the namespace of the root alone makes the card unread.
    QTest::newRow("another namespace") << "<vCard xmlns='vcard-other'><SEX>male</SEX></vCard>" << kEmpty;
    // clang-format on
}

void ExtendedVCardTest::addedTextsAreRead()
{
    QFETCH(QString, card);
    QFETCH(QStringList, texts);
    const auto tag = parseStanza(card.toStdString());
    // QVERIFY returns from the test on failure, so a text that does not parse never reaches the
    // card's constructor as a null tag.
    QVERIFY(tag);
    const velmora::VCard parsed(tag.get());
    QCOMPARE(added(parsed), texts);
}

void ExtendedVCardTest::addedTextsAreNeverWritten()
{
    const auto tag = parseStanza(kFullCard);
    const velmora::VCard card(tag.get());
    // Shows that the card was really filled from the tag before its output is examined.
    QCOMPARE(QString::fromStdString(card.nickname()), QStringLiteral("Tom"));
    // tag() hands over a newly built tree that the caller must delete.
    const std::unique_ptr<gloox::Tag> written(card.tag());
    // The comparison covers the whole string, so element order and the version attribute, which
    // the input lacks, count as well.
    QCOMPARE(
        QString::fromStdString(written->xml()),
        QStringLiteral("<vCard xmlns='vcard-temp' version='3.0'><FN>Tom Lee</FN><NICKNAME>Tom</NICKNAME></vCard>"));
}

void ExtendedVCardTest::cloneKeepsTheAddedTexts()
{
    const auto tag = parseStanza(kFullCard);
    const velmora::VCard card(tag.get());
    const std::unique_ptr<gloox::StanzaExtension> copy(card.clone());
    const auto* clone = dynamic_cast<const velmora::VCard*>(copy.get());
    // Fails if clone() builds a plain gloox::VCard, which would have no place for the seven texts.
    QVERIFY(clone);
    QCOMPARE(added(*clone), added(card));
}

void ExtendedVCardTest::receivedCardsAreParsedIntoTheExtendedCard()
{
    ClientHarness<velmora::CoreClient> harness;
    gloox::VCardManager manager(&harness.client());
    // Must follow the manager: its constructor registers gloox's plain card for ExtVCard, and
    // gloox keeps one prototype per extension type, the last one registered. In the opposite order
    // the plain card would win and the cast below would give null.
    velmora::VCard::installPrototype(harness.client());
    CardCatcher catcher;
    harness.client().registerIqHandler(&catcher, gloox::ExtVCard);
    harness.feed(std::string("<iq type='result' id='v1' from='visitor1@xmpp.test'>") + kFullCard + "</iq>");
    // The catcher is destroyed before the harness, so the client must let go of its address first.
    harness.client().removeIqHandler(&catcher, gloox::ExtVCard);
    const auto* card = dynamic_cast<const velmora::VCard*>(catcher.caught.get());
    QVERIFY(card);
    QCOMPARE(QString::fromStdString(card->city()), QStringLiteral("Shenzhen"));
}

QTEST_GUILESS_MAIN(ExtendedVCardTest)
#include "ExtendedVCardTest.moc"
