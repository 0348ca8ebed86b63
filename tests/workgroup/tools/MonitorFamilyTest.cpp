// The monitoring family on the wire.

#include "ToolsWireCheck.h"

#include <QtTest/QtTest>

using wgtest::serviceUnavailable;

// Checks the monitoring commands of velmora::Client in both directions: the XML a send call has to
// produce, and the handler call an incoming stanza has to lead to. Outgoing cases sit in kRequests
// and reach requests() as an index. Incoming ones are written as raw stanzas next to the expected
// call, noted as the handler name with its values joined by bars. received() and refusals() share
// one row layout and one checker and differ only in where their rows come from.
class MonitorFamilyTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds these slots through the meta-object and pairs a test with the slot of the same
    // name plus _data. Renaming one without the other cuts the test off from its rows.
    void requests_data();
    void requests();
    void received_data();
    void received();
    void refusals_data();
    void refusals();
};

namespace {

// Address of a single workgroup, used as the target of the requests. The stanzas in
// received_data() come from the bare service domain instead, and that domain is what the expected
// calls show as their first value.
const char kTo[] = "wg1@workgroup.xmpp.test";
const char kWorkgroupNs[] = "http://jabber.org/protocol/workgroup";

// The inner braces hold the case name, the send call, the iq type, the target and the expected
// payload; the string behind them names the error handler. The two commands that read go out as
// get, the others as set. In the last entry an empty content has to drop the attribute altogether
// rather than send it empty.
const wgtest::ToolRequest kRequests[] = {
    {{"monitor-currentchats", [](velmora::Client& c) { return c.sendWorkgroupMonitorCurrentChats(kTo); }, "get", kTo,
      nullptr, "<monitor-currentchats xmlns='http://jabber.org/protocol/workgroup'/>"},
     "handleWorkgroupMonitorCurrentChatsError"},
    {{"monitor-stats", [](velmora::Client& c) { return c.sendWorkgroupMonitorStats(kTo); }, "get", kTo, nullptr,
      "<monitor-stats xmlns='http://jabber.org/protocol/workgroup'/>"},
     "handleWorkgroupMonitorStatsError"},
    {{"monitor-join", [](velmora::Client& c) { return c.sendWorkgroupMonitorJoin(kTo, "cs-0815"); }, "set", kTo,
      nullptr, "<monitor-join xmlns='http://jabber.org/protocol/workgroup' chatsessionid='cs-0815'/>"},
     "handleWorkgroupMonitorJoinError"},
    {{"monitor-stop", [](velmora::Client& c) { return c.sendWorkgroupMonitorStop(kTo, "cs-0815"); }, "set", kTo,
      nullptr, "<monitor-stop xmlns='http://jabber.org/protocol/workgroup' chatsessionid='cs-0815'/>"},
     "handleWorkgroupMonitorStopError"},
    {{"monitor-sendmessage",
      [](velmora::Client& c) { return c.sendWorkgroupMonitorSendMessage(kTo, "cs-0815", "Please hold on"); }, "set",
      kTo, nullptr,
      "<monitor-sendmessage xmlns='http://jabber.org/protocol/workgroup' chatsessionid='cs-0815' content='Please "
      "hold on'/>"},
     "handleWorkgroupMonitorSendMessageError"},
    {{"monitor-sendmessage without content: chatsessionid alone",
      [](velmora::Client& c) { return c.sendWorkgroupMonitorSendMessage(kTo, "cs-0815", ""); }, "set", kTo, nullptr,
      "<monitor-sendmessage xmlns='http://jabber.org/protocol/workgroup' chatsessionid='cs-0815'/>"},
     "handleWorkgroupMonitorSendMessageError"},
};

// One entry per command element, so five here against six requests, because both
// monitor-sendmessage cases share one. The third field is the middle part of the handler names:
// MonitorJoin sits inside handleWorkgroupMonitorJoinResult and handleWorkgroupMonitorJoinError.
const wgtest::ToolReceiver kReceivers[] = {
    {"monitor-currentchats", kWorkgroupNs, "MonitorCurrentChats"},
    {"monitor-stats", kWorkgroupNs, "MonitorStats"},
    {"monitor-join", kWorkgroupNs, "MonitorJoin"},
    {"monitor-stop", kWorkgroupNs, "MonitorStop"},
    {"monitor-sendmessage", kWorkgroupNs, "MonitorSendMessage"},
};

} // namespace

void MonitorFamilyTest::requests_data()
{
    wgtest::addRequestRows(kRequests);
}

void MonitorFamilyTest::requests()
{
    // The index selects by position, so requests_data() has to build its rows from this same
    // table; rows made from a longer one would read past its end.
    QFETCH(int, index);
    // Being local, the setup is built anew for every row, so a case does not depend on the ones
    // before it having run.
    wgtest::ToolsSetup setup;
    wgtest::verifyToolRequest(setup, kRequests[index]);
}

void MonitorFamilyTest::received_data()
{
    // Qt Test needs the columns defined before the first newRow(). A row then streams its values
    // in column order: the stanza text, a string list that stays empty in these rows, and the list
    // of expected handler calls.
    wgtest::addReceivedColumns();
    // clang-format off
    QTest::newRow("monitor-currentchats: result")
        << QStringLiteral("<iq type='result' id='mo1' from='workgroup.xmpp.test'><monitor-currentchats "
                          "xmlns='http://jabber.org/protocol/workgroup' workgroupname='wg1' "
                          "workgroupnickname='Support' userjid='visitor-1@xmpp.test/web' chatsessionid='cs-0815' "
                          "agentname='agent3' agentnickname='Mei'/></iq>")
        << QStringList{}
        << QStringList{"handleWorkgroupMonitorCurrentChatsResult(workgroup.xmpp.test|wg1|Support|cs-0815|visitor-1@"
                       "xmpp.test/web|agent3|Mei)"};
    // The counts are expected in the order queuing, chatting, online, offline, which gives 2|7|5|3
    // after the sender.
    QTest::newRow("monitor-stats: result")
        << QStringLiteral(
               "<iq type='result' id='mo2' from='workgroup.xmpp.test'><monitor-stats "
               "xmlns='http://jabber.org/protocol/workgroup' queuing='2' chatting='7' online='5' offline='3'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupMonitorStatsResult(workgroup.xmpp.test|2|7|5|3)"};
    QTest::newRow("monitor-join: result")
        << QStringLiteral("<iq type='result' id='mo3' from='workgroup.xmpp.test'><monitor-join "
                          "xmlns='http://jabber.org/protocol/workgroup' chatsessionid='cs-0815' status='ok'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupMonitorJoinResult(workgroup.xmpp.test|cs-0815|ok)"};
    QTest::newRow("monitor-stop: result")
        << QStringLiteral(
               "<iq type='result' id='mo4' from='workgroup.xmpp.test'><monitor-stop "
               "xmlns='http://jabber.org/protocol/workgroup' chatsessionid='cs-0815' status='stopped'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupMonitorStopResult(workgroup.xmpp.test|cs-0815|stopped)"};
    QTest::newRow("monitor-sendmessage: result")
        << QStringLiteral(
               "<iq type='result' id='mo5' from='workgroup.xmpp.test'><monitor-sendmessage "
               "xmlns='http://jabber.org/protocol/workgroup' chatsessionid='cs-0815' content='Please hold on'/></iq>")
        << QStringList{}
        << QStringList{"handleWorkgroupMonitorSendMessageResult(workgroup.xmpp.test|cs-0815|Please hold on)"};
    // Values are taken from the attributes of monitor-currentchats itself. The item child does
    // carry wg1 and cs-1, yet neither may show up; the handler is still called, with six bars and
    // nothing between them.
    QTest::newRow("monitor-currentchats carrying an item instead: six empty values")
        << QStringLiteral("<iq type='result' id='m1' from='workgroup.xmpp.test'><monitor-currentchats "
                          "xmlns='http://jabber.org/protocol/workgroup'><item workgroupname='wg1' "
                          "chatsessionid='cs-1'/></monitor-currentchats></iq>")
        << QStringList{} << QStringList{"handleWorkgroupMonitorCurrentChatsResult(workgroup.xmpp.test||||||)"};
    QTest::newRow("monitor-currentchats: three chats, three calls in arrival order")
        << QStringLiteral(
               "<iq type='result' id='m3' from='workgroup.xmpp.test'><monitor-currentchats "
               "xmlns='http://jabber.org/protocol/workgroup' chatsessionid='cs-1' userjid='v1@xmpp.test/web'/></iq><iq "
               "type='result' id='m4' from='workgroup.xmpp.test'><monitor-currentchats "
               "xmlns='http://jabber.org/protocol/workgroup' chatsessionid='cs-2' userjid='v2@xmpp.test/web'/></iq><iq "
               "type='result' id='m5' from='workgroup.xmpp.test'><monitor-currentchats "
               "xmlns='http://jabber.org/protocol/workgroup' chatsessionid='cs-3' userjid='v3@xmpp.test/web'/></iq>")
        << QStringList{}
        << QStringList{"handleWorkgroupMonitorCurrentChatsResult(workgroup.xmpp.test|||cs-1|v1@xmpp.test/web||)",
               "handleWorkgroupMonitorCurrentChatsResult(workgroup.xmpp.test|||cs-2|v2@xmpp.test/web||)",
               "handleWorkgroupMonitorCurrentChatsResult(workgroup.xmpp.test|||cs-3|v3@xmpp.test/web||)"};
    // A missing attribute keeps its place: the bar after cs-1 is followed by the empty status, and
    // the call is not skipped.
    QTest::newRow("monitor-join without status: an empty status")
        << QStringLiteral("<iq type='result' id='m5' from='workgroup.xmpp.test'><monitor-join "
                          "xmlns='http://jabber.org/protocol/workgroup' chatsessionid='cs-1'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupMonitorJoinResult(workgroup.xmpp.test|cs-1|)"};
    // clang-format on
}

void MonitorFamilyTest::received()
{
    wgtest::verifyReceivedRow();
}

void MonitorFamilyTest::refusals_data()
{
    // Same columns as in received_data(), since refusals() hands its rows to the same checker.
    wgtest::addReceivedColumns();
    wgtest::addRefusalRows(kReceivers);
}

void MonitorFamilyTest::refusals()
{
    wgtest::verifyReceivedRow();
}

// Supplies a main() with a QCoreApplication, so the test runs without a display. The moc include
// has to follow because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(MonitorFamilyTest)
#include "MonitorFamilyTest.moc"
