// The cooperation tasks family on the wire.

#include "ToolsWireCheck.h"

#include <QtTest/QtTest>

using wgtest::serviceUnavailable;

// Checks how cooperation tasks are created and answered on the wire, from the client call to the
// stanza and from the incoming stanza to the handler call. Three slots take their rows from a
// _data partner: requests() indexes kRequests, and received() and refusals() run one common check
// over rows of the same shape. The last slot stands alone, because it has to detach handlers
// before it feeds any XML.
class CoopTaskFamilyTest : public QObject {
    Q_OBJECT

private slots:
    void requests_data();
    void requests();
    void received_data();
    void received();
    void refusals_data();
    void refusals();
    void resultsWithoutHandlerAreDroppedSilently();
};

namespace {

// The send calls and the expected addressee both read this value, so they cannot drift apart.
const char kTo[] = "wg1@workgroup.xmpp.test";
const char kWorkgroupNs[] = "http://jabber.org/protocol/workgroup";

// The third entry repeats cooptask-add with one value left empty; it shares the error callback of
// the first, since the operation is the same.
const wgtest::ToolRequest kRequests[] = {
    {{"cooptask-add",
      [](velmora::Client& c) {
          // The eight values after the workgroup fill the attributes from chatsessionid to
          // description in the order written. The description holds markup characters on purpose:
          // "<late>" has to leave as "&lt;late&gt;" or the attribute would break the XML.
          return c.sendWorkgroupCoopTaskAdd(kTo, "cs-0815", "visitor-1@xmpp.test/web", "13800000000", "fee complain",
                                            "settle account", "answer now", "2026-12-20 18:00:00", "Refund <late>");
      },
      "set", kTo, nullptr,
      "<cooptask-add xmlns='http://jabber.org/protocol/workgroup' chatsessionid='cs-0815' "
      "fulljid='visitor-1@xmpp.test/web' mobile='13800000000' questiontype='fee complain' dealworkgroup='settle "
      "account' emergencytype='answer now' deadline='2026-12-20 18:00:00' description='Refund &lt;late&gt;'/>"},
     "handleWorkgroupCoopTaskAddError"},
    {{"cooptask-answer", [](velmora::Client& c) { return c.sendWorkgroupCoopTaskAnswer(kTo, "9", "Refund sent"); },
      "set", kTo, nullptr,
      "<cooptask-answer xmlns='http://jabber.org/protocol/workgroup' id='9' answer='Refund sent'/>"},
     "handleWorkgroupCoopTaskAnswerError"},
    {{"cooptask-add without a user number leaves \"mobile\" out",
      [](velmora::Client& c) {
          // The empty string is the mobile argument. It must stay in the call to keep the later
          // values in position, but no mobile attribute may appear in the stanza.
          return c.sendWorkgroupCoopTaskAdd(kTo, "cs-1", "visitor-1@xmpp.test/web", "", "function use", "operation",
                                            "answer after", "2026-12-20 18:00:00", "Cannot log in");
      },
      "set", kTo, nullptr,
      "<cooptask-add xmlns='http://jabber.org/protocol/workgroup' chatsessionid='cs-1' "
      "fulljid='visitor-1@xmpp.test/web' questiontype='function use' dealworkgroup='operation' "
      "emergencytype='answer after' deadline='2026-12-20 18:00:00' description='Cannot log in'/>"},
     "handleWorkgroupCoopTaskAddError"},
};

// Supplies the refusal rows. The last value is the part of the callback name between
// "handleWorkgroup" and "Result" or "Error".
const wgtest::ToolReceiver kReceivers[] = {
    {"cooptask-add", kWorkgroupNs, "CoopTaskAdd"},
    {"cooptask-answer", kWorkgroupNs, "CoopTaskAnswer"},
};

} // namespace

void CoopTaskFamilyTest::requests_data()
{
    wgtest::addRequestRows(kRequests);
}

void CoopTaskFamilyTest::requests()
{
    // Fetched from the column that addRequestRows() fills; it selects the same table entry the row
    // was made from.
    QFETCH(int, index);
    wgtest::ToolsSetup setup;
    wgtest::verifyToolRequest(setup, kRequests[index]);
}

void CoopTaskFamilyTest::received_data()
{
    // Has to come before the rows, as QtTest needs the columns first.
    wgtest::addReceivedColumns();
    // clang-format off
    QTest::newRow("cooptask-add: result")
        << QStringLiteral(
               "<iq type='result' id='co1' from='workgroup.xmpp.test'><cooptask-add "
               "xmlns='http://jabber.org/protocol/workgroup' chatsessionid='cs-0815' fulljid='visitor-1@xmpp.test/web' "
               "mobile='13800000000' questiontype='fee complain' dealworkgroup='settle account' emergencytype='answer "
               "now' deadline='2026-12-20 18:00:00' description='Refund &lt;late&gt;' id='9'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupCoopTaskAddResult(workgroup.xmpp.test|9)"};
    QTest::newRow("cooptask-answer: result")
        << QStringLiteral("<iq type='result' id='co2' from='workgroup.xmpp.test'><cooptask-answer "
                          "xmlns='http://jabber.org/protocol/workgroup' id='9' answer='Refund sent'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupCoopTaskAnswerResult(workgroup.xmpp.test|9)"};
    // The answer text "Done" is in the stanza but not in the expected call, which carries the
    // sender and the id 5 and nothing else.
    QTest::newRow("cooptask-answer: only the id is read")
        << QStringLiteral("<iq type='result' id='t1' from='workgroup.xmpp.test'><cooptask-answer "
                          "xmlns='http://jabber.org/protocol/workgroup' id='5' answer='Done'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupCoopTaskAnswerResult(workgroup.xmpp.test|5)"};
    // clang-format on
}

void CoopTaskFamilyTest::received()
{
    wgtest::verifyReceivedRow();
}

void CoopTaskFamilyTest::refusals_data()
{
    wgtest::addReceivedColumns();
    wgtest::addRefusalRows(kReceivers);
}

void CoopTaskFamilyTest::refusals()
{
    wgtest::verifyReceivedRow();
}

// The application attaches no handler to the task-creation receiver (nor to the complaint
// and monitored-message ones): their results are parsed and dropped, and never answered.
void CoopTaskFamilyTest::resultsWithoutHandlerAreDroppedSilently()
{
    // The setup is built first and its handlers are then replaced by null, all before any XML
    // arrives. With a recording handler still attached, the first stanza would give a call with
    // the id 5.
    wgtest::ToolsSetup setup;
    auto& client = setup.harness.client();
    client.registerWorkgroupCoopTaskAddHandler(nullptr);
    client.registerWorkgroupQualityCheckComplainHandler(nullptr);
    client.registerWorkgroupMonitorSendMessageHandler(nullptr);
    // Three different results go in as one input, so a stanza that stopped the processing would
    // also be noticed by what follows it. Both expected lists are empty: no reply and no recorded
    // call.
    wgtest::verifyReceived(
        setup.harness, setup.recorder,
        "<iq type='result' id='t1' from='workgroup.xmpp.test'>"
        "<cooptask-add xmlns='http://jabber.org/protocol/workgroup' id='5'/></iq>"
        "<iq type='result' id='t2' from='workgroup.xmpp.test'>"
        "<qualitycheck-complain xmlns='http://jabber.org/protocol/workgroup' sessionid='cs-1'/></iq>"
        "<iq type='result' id='t3' from='workgroup.xmpp.test'>"
        "<monitor-sendmessage xmlns='http://jabber.org/protocol/workgroup' chatsessionid='cs-1' content='Hi'/></iq>",
        {}, {});
}

// Runs the slots without a GUI; the moc include below belongs to the Q_OBJECT class defined in
// this source file.
QTEST_GUILESS_MAIN(CoopTaskFamilyTest)
#include "CoopTaskFamilyTest.moc"
