// The statistics family on the wire.

#include "ToolsWireCheck.h"

#include <QtTest/QtTest>

using wgtest::serviceUnavailable;

// Qt Test runs each _data slot first and then its partner once per row. The three pairs cover what
// a send call writes, what a received result passes to its handler, and the rows built from the
// receiver list. The checks themselves are in the wgtest helpers, so this class mostly supplies
// rows.
class StatisticsFamilyTest : public QObject {
    Q_OBJECT

private slots:
    void requests_data();
    void requests();
    void received_data();
    void received();
    void refusals_data();
    void refusals();
};

namespace {

// Serves as both the argument of the send calls and the expected addressee in the rows. The
// lambdas can use it without a capture because it has static storage.
const char kTo[] = "wg1@workgroup.xmpp.test";
const char kWorkgroupNs[] = "http://jabber.org/protocol/workgroup";

// Each row holds a title, the call to make, the expected IQ type, addressee and payload, and last
// the name of the error handler. The visitor decides whether userjid is written: with an empty
// string the stats element carries no such attribute at all, not an empty one.
const wgtest::ToolRequest kRequests[] = {
    {{"rank", [](velmora::Client& c) { return c.sendWorkgroupAgentRank(kTo); }, "get", kTo, nullptr,
      "<rank xmlns='http://jabber.org/protocol/workgroup'><item/></rank>"},
     "handleWorkgroupAgentRankError"},
    {{"stats", [](velmora::Client& c) { return c.sendWorkgroupStats(kTo, "visitor-1@xmpp.test/web"); }, "get", kTo,
      nullptr, "<stats xmlns='http://jabber.org/protocol/workgroup' userjid='visitor-1@xmpp.test/web'><item/></stats>"},
     "handleWorkgroupStatsError"},
    {{"stats without a visitor: the empty item alone", [](velmora::Client& c) { return c.sendWorkgroupStats(kTo, ""); },
      "get", kTo, nullptr, "<stats xmlns='http://jabber.org/protocol/workgroup'><item/></stats>"},
     "handleWorkgroupStatsError"},
};

// Element, namespace and the middle part of the handler name: "AgentRank" is what stands between
// handleWorkgroup and Result or Error. Feeds the refusal rows.
const wgtest::ToolReceiver kReceivers[] = {
    {"rank", kWorkgroupNs, "AgentRank"},
    {"stats", kWorkgroupNs, "Stats"},
};

} // namespace

void StatisticsFamilyTest::requests_data()
{
    wgtest::addRequestRows(kRequests);
}

void StatisticsFamilyTest::requests()
{
    // The data row carries just a position in kRequests, since the row itself holds a function and
    // is looked up here.
    QFETCH(int, index);
    wgtest::ToolsSetup setup;
    wgtest::verifyToolRequest(setup, kRequests[index]);
}

void StatisticsFamilyTest::received_data()
{
    // Columns must exist before the first newRow. The final list of a row holds the expected
    // calls, written as the handler name with its values joined by "|".
    wgtest::addReceivedColumns();
    // clang-format off
    QTest::newRow("rank: result") << QStringLiteral("<iq type='result' id='st1' from='workgroup.xmpp.test'><rank "
                                                    "xmlns='http://jabber.org/protocol/workgroup'><item order='1' "
                                                    "agent='agent2' count='41' rate='98%'/></rank></iq>")
                                  << QStringList{}
                                  << QStringList{"handleWorkgroupAgentRankResult(workgroup.xmpp.test|1|agent2|41|98%)"};
    // The visitor comes from userjid on the stats element, while agent, count and timestamp come
    // from its item.
    QTest::newRow("stats: result")
        << QStringLiteral("<iq type='result' id='st2' from='workgroup.xmpp.test'><stats "
                          "xmlns='http://jabber.org/protocol/workgroup' userjid='visitor-1@xmpp.test/web'><item "
                          "agent='agent2' count='41' timestamp='2026-12-14 10:15:00'/></stats></iq>")
        << QStringList{}
        << QStringList{
               "handleWorkgroupStatsResult(workgroup.xmpp.test|visitor-1@xmpp.test/web|agent2|41|2026-12-14 10:15:00)"};
    // The second item, agent3 with 40 and 97%, leaves no trace: no second call and no merged
    // values.
    QTest::newRow("rank: two items give one call with the first")
        << QStringLiteral("<iq type='result' id='s1' from='workgroup.xmpp.test'><rank "
                          "xmlns='http://jabber.org/protocol/workgroup'><item order='1' agent='agent2' count='41' "
                          "rate='98%'/><item order='2' agent='agent3' count='40' rate='97%'/></rank></iq>")
        << QStringList{} << QStringList{"handleWorkgroupAgentRankResult(workgroup.xmpp.test|1|agent2|41|98%)"};
    // A reply with no item still reaches the result handler. The sender is followed by four
    // separators with nothing between them, for order, agent, count and rate.
    QTest::newRow("rank without item: four empty values")
        << QStringLiteral("<iq type='result' id='s2' from='workgroup.xmpp.test'><rank "
                          "xmlns='http://jabber.org/protocol/workgroup'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupAgentRankResult(workgroup.xmpp.test||||)"};
    // The visitor survives a missing item because it is read from the stats element itself.
    QTest::newRow("stats without item: the visitor and three empty values")
        << QStringLiteral("<iq type='result' id='s3' from='workgroup.xmpp.test'><stats "
                          "xmlns='http://jabber.org/protocol/workgroup' userjid='visitor-1@xmpp.test/web'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupStatsResult(workgroup.xmpp.test|visitor-1@xmpp.test/web|||)"};
    QTest::newRow("stats without timestamp: an empty timestamp")
        << QStringLiteral("<iq type='result' id='s4' from='workgroup.xmpp.test'><stats "
                          "xmlns='http://jabber.org/protocol/workgroup' userjid='visitor-1@xmpp.test/web'><item "
                          "agent='agent2' count='41'/></stats></iq>")
        << QStringList{}
        << QStringList{"handleWorkgroupStatsResult(workgroup.xmpp.test|visitor-1@xmpp.test/web|agent2|41|)"};
    // Position matters: agent2 sits on the stats element, where agent is not looked for, so that
    // value stays empty while 41 is still read from the item.
    QTest::newRow("stats with the agent on the element: an empty agent")
        << QStringLiteral("<iq type='result' id='s5' from='workgroup.xmpp.test'><stats "
                          "xmlns='http://jabber.org/protocol/workgroup' userjid='visitor-1@xmpp.test/web' "
                          "agent='agent2'><item count='41'/></stats></iq>")
        << QStringList{} << QStringList{"handleWorkgroupStatsResult(workgroup.xmpp.test|visitor-1@xmpp.test/web||41|)"};
    // clang-format on
}

void StatisticsFamilyTest::received()
{
    wgtest::verifyReceivedRow();
}

void StatisticsFamilyTest::refusals_data()
{
    wgtest::addReceivedColumns();
    // Uses the same columns as the received rows, so one check function serves both tests.
    wgtest::addRefusalRows(kReceivers);
}

void StatisticsFamilyTest::refusals()
{
    wgtest::verifyReceivedRow();
}

// No GUI application is needed. The moc include after it is required because the Q_OBJECT class is
// declared in a source file.
QTEST_GUILESS_MAIN(StatisticsFamilyTest)
#include "StatisticsFamilyTest.moc"
