// The core element table as a whole, and how a client carries it.

#include "CoreFixture.h"

#include "workgroup/core/WorkgroupElementTable.h"
#include "workgroup/core/WorkgroupExtTypes.h"
#include "workgroup/core/WorkgroupNamespaces.h"

#include <gloox/disco.h>

#include <QtTest/QtTest>

#include <map>
#include <set>

using namespace gloox;

class CoreTableTest : public QObject {
    Q_OBJECT

private slots:
    void everyRowIsCarriedByTheClient();
    void featuresAreAdvertisedOnce();
    void registeringTheRowsAgainChangesNothing();
};

void CoreTableTest::everyRowIsCarriedByTheClient()
{
    wgtest::CoreFixture f;
    int requests = 0, receivers = 0, swallowing = 0, elements = 0;
    std::set<std::pair<std::string, std::string>> names;
    for (const auto* family : velmora::CoreClient::elementFamilies()) {
        for (const velmora::WorkgroupElement& row : *family) {
            ++elements;
            QVERIFY2(names.insert({row.name(), row.xmlns()}).second, row.name().c_str());
            QCOMPARE(velmora::WorkgroupElementTable::instance().find(row.ext()), &row);
            QCOMPARE(velmora::WorkgroupElementTable::instance().find(row.name(), row.xmlns()), &row);
            QCOMPARE(row.filterString(), "/iq/" + row.name() + "[@xmlns='" + row.xmlns() + "']");
            QVERIFY2(row.isSent() || row.hasReceiver(), row.name().c_str());
            requests += row.isSent() ? 1 : 0;
            receivers += row.hasReceiver() ? 1 : 0;
            swallowing += row.receiverKind() == velmora::WorkgroupReceiverKind::Swallow ? 1 : 0;
            // Every received element has its receiver on the client, and only those.
            QCOMPARE(f.client().receiverFor(row.ext()) != nullptr, row.hasReceiver());
        }
    }
    QCOMPARE(elements, 57);
    QCOMPARE(requests, 43);
    QCOMPARE(receivers, 44);
    QCOMPARE(swallowing, 2);
}

void CoreTableTest::featuresAreAdvertisedOnce()
{
    wgtest::CoreFixture f;
    std::map<std::string, int> count;
    // The service-discovery reply on the wire: the library names disco#info and disco#items in
    // it by itself, the identity query's row names disco#items again.
    for (const std::string& feature : wgtest::advertisedFeatures(f.harness))
        ++count[feature];
    for (const auto& [feature, uses] : count)
        QVERIFY2(uses == 1, feature.c_str());
    for (const std::string& feature : {XMLNS_WORKGROUP, XMLNS_WORKGROUP_ROSTER, XMLNS_TAG, XMLNS_WEIXIN_USERINFO,
                                       XMLNS_DISCO_ITEMS, XMLNS_DISCO_INFO})
        QCOMPARE(count[feature], 1);
    for (const std::string& unused : {XMLNS_WEIXIN, XMLNS_RATE, XMLNS_VALIDATE, XMLNS_CUW})
        QCOMPARE(count[unused], 0);
}

void CoreTableTest::registeringTheRowsAgainChangesNothing()
{
    velmora::CoreClient::registerElements();
    velmora::CoreClient::registerElements();
    wgtest::CoreFixture first;
    wgtest::CoreFixture second; // a second client in the same process shares the rows
    QVERIFY(first.client().receiverFor(ExtWorkgroupOffer) != second.client().receiverFor(ExtWorkgroupOffer));
}

QTEST_GUILESS_MAIN(CoreTableTest)
#include "CoreTableTest.moc"
