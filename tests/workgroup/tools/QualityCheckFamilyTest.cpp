// The quality checks family on the wire.

#include "ToolsWireCheck.h"

#include <QtTest/QtTest>

using wgtest::serviceUnavailable;

// Checks the commands for scoring a support session, querying a score or a recheck, and filing a
// complaint, from the send call to the XML and from the received XML to the handler call. One
// table drives the outgoing cases by index; literal stanzas and a table of receivers feed the
// incoming ones through a shared checker. Submit and complain answers are reduced to the session
// id, while the two queries deliver a full record of thirteen values after the sender, where an
// absent attribute has to stay as an empty value.
class QualityCheckFamilyTest : public QObject {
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

// Target of the requests only; the sender in the expected calls is the service domain taken from
// each stanza.
const char kTo[] = "wg1@workgroup.xmpp.test";
const char kWorkgroupNs[] = "http://jabber.org/protocol/workgroup";

// The two queries are sent as get, submit and complain as set. All commands here name the session
// in sessionid, unlike the monitoring family, which uses chatsessionid.
const wgtest::ToolRequest kRequests[] = {
    {{"qualitycheck-submit",
      [](velmora::Client& c) {
          // Thirteen values follow the target, all as text, in the order of the payload
          // attributes. The sample's five part scores add up to its total, 18+19+20+17+16 = 90,
          // but the total is an argument of its own. The ampersand in the comment has to leave as
          // an XML entity.
          return c.sendWorkgroupQualityCheckSubmit(kTo, "cs-0815", "visitor-1@xmpp.test/web", "1", "agent3", "0",
                                                   "Refunds", "90", "18", "19", "20", "17", "16", "Polite & quick");
      },
      "set", kTo, nullptr,
      "<qualitycheck-submit xmlns='http://jabber.org/protocol/workgroup' sessionid='cs-0815' "
      "fulljid='visitor-1@xmpp.test/web' checktype='1' agentname='agent3' checkscoretype='0' subject='Refunds' "
      "totalscore='90' servicespacscore='18' explaintechscore='19' busisolutionscore='20' wordcorrectscore='17' "
      "serviceefficiency='16' comment='Polite &amp; quick'/>"},
     "handleWorkgroupQualityCheckSubmitError"},
    {{"qualitycheck-query", [](velmora::Client& c) { return c.sendWorkgroupQualityCheckQuery(kTo, "cs-0815"); }, "get",
      kTo, nullptr, "<qualitycheck-query xmlns='http://jabber.org/protocol/workgroup' sessionid='cs-0815'/>"},
     "handleWorkgroupQualityCheckQueryError"},
    {{"qualityrecheck-query", [](velmora::Client& c) { return c.sendWorkgroupQualityReCheckQuery(kTo, "cs-0815"); },
      "get", kTo, nullptr, "<qualityrecheck-query xmlns='http://jabber.org/protocol/workgroup' sessionid='cs-0815'/>"},
     "handleWorkgroupQualityReCheckQueryError"},
    {{"qualitycheck-complain",
      [](velmora::Client& c) { return c.sendWorkgroupQualityCheckComplain(kTo, "cs-0815", "Unfair score"); }, "set",
      kTo, nullptr,
      "<qualitycheck-complain xmlns='http://jabber.org/protocol/workgroup' sessionid='cs-0815' complain='Unfair "
      "score'/>"},
     "handleWorkgroupQualityCheckComplainError"},
    {{"qualitycheck-submit without comment: twelve attributes",
      [](velmora::Client& c) {
          // With an empty comment the attribute is dropped, leaving twelve of the thirteen.
          // checktype "0" is still written, so a zero does not count as empty.
          return c.sendWorkgroupQualityCheckSubmit(kTo, "cs-1", "visitor-1@xmpp.test/web", "0", "agent3", "1",
                                                   "Refunds", "90", "18", "19", "20", "17", "16", "");
      },
      "set", kTo, nullptr,
      "<qualitycheck-submit xmlns='http://jabber.org/protocol/workgroup' sessionid='cs-1' "
      "fulljid='visitor-1@xmpp.test/web' checktype='0' agentname='agent3' checkscoretype='1' subject='Refunds' "
      "totalscore='90' servicespacscore='18' explaintechscore='19' busisolutionscore='20' wordcorrectscore='17' "
      "serviceefficiency='16'/>"},
     "handleWorkgroupQualityCheckSubmitError"},
};

// Includes qualityrecheck-submit, which has no entry in kRequests, so the receiving side is
// checked for one command more than the sending side. Note the capital C in ReCheck, which the
// handler names share but the element name does not.
const wgtest::ToolReceiver kReceivers[] = {
    {"qualitycheck-submit", kWorkgroupNs, "QualityCheckSubmit"},
    {"qualityrecheck-submit", kWorkgroupNs, "QualityReCheckSubmit"},
    {"qualitycheck-query", kWorkgroupNs, "QualityCheckQuery"},
    {"qualityrecheck-query", kWorkgroupNs, "QualityReCheckQuery"},
    {"qualitycheck-complain", kWorkgroupNs, "QualityCheckComplain"},
};

} // namespace

void QualityCheckFamilyTest::requests_data()
{
    wgtest::addRequestRows(kRequests);
}

void QualityCheckFamilyTest::requests()
{
    // Row number from requests_data(), valid as long as both functions use the same table.
    QFETCH(int, index);
    wgtest::ToolsSetup setup;
    wgtest::verifyToolRequest(setup, kRequests[index]);
}

void QualityCheckFamilyTest::received_data()
{
    // Must run before the rows, which supply the stanza, an empty list and the expected calls in
    // that order.
    wgtest::addReceivedColumns();
    // clang-format off
    QTest::newRow("qualitycheck-submit: result")
        << QStringLiteral(
               "<iq type='result' id='qu1' from='workgroup.xmpp.test'><qualitycheck-submit "
               "xmlns='http://jabber.org/protocol/workgroup' sessionid='cs-0815' fulljid='visitor-1@xmpp.test/web' "
               "checktype='1' agentname='agent3' checkscoretype='0' subject='Refunds' totalscore='90' "
               "servicespacscore='18' explaintechscore='19' busisolutionscore='20' wordcorrectscore='17' "
               "serviceefficiency='16' comment='Polite &amp; quick'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupQualityCheckSubmitResult(workgroup.xmpp.test|cs-0815)"};
    // Same attributes as the submit answer above; the element name alone decides that the ReCheck
    // handler is called.
    QTest::newRow("qualityrecheck-submit: result")
        << QStringLiteral(
               "<iq type='result' id='qu2' from='workgroup.xmpp.test'><qualityrecheck-submit "
               "xmlns='http://jabber.org/protocol/workgroup' sessionid='cs-0815' fulljid='visitor-1@xmpp.test/web' "
               "checktype='1' agentname='agent3' checkscoretype='0' subject='Refunds' totalscore='90' "
               "servicespacscore='18' explaintechscore='19' busisolutionscore='20' wordcorrectscore='17' "
               "serviceefficiency='16' comment='Polite &amp; quick'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupQualityReCheckSubmitResult(workgroup.xmpp.test|cs-0815)"};
    // The record has a timestamp after the agent name, which a submit request does not carry, and
    // no checktype. The entity in the comment must be decoded again, so the handler sees a plain
    // ampersand.
    QTest::newRow("qualitycheck-query: result")
        << QStringLiteral(
               "<iq type='result' id='qu3' from='workgroup.xmpp.test'><qualitycheck-query "
               "xmlns='http://jabber.org/protocol/workgroup' sessionid='cs-0815' fulljid='visitor-1@xmpp.test/web' "
               "agentname='agent3' timestamp='2026-12-14 10:15:00' checkscoretype='0' subject='Refunds' "
               "totalscore='90' servicespacscore='18' explaintechscore='19' busisolutionscore='20' "
               "wordcorrectscore='17' serviceefficiency='16' comment='Polite &amp; quick'/></iq>")
        << QStringList{}
        << QStringList{"handleWorkgroupQualityCheckQueryResult(workgroup.xmpp.test|cs-0815|visitor-1@xmpp.test/"
                       "web|agent3|2026-12-14 10:15:00|0|Refunds|90|18|19|20|17|16|Polite & quick)"};
    // Both query answers share one value order, so a change to the record has to be made in this
    // row and the previous one alike.
    QTest::newRow("qualityrecheck-query: result")
        << QStringLiteral(
               "<iq type='result' id='qu4' from='workgroup.xmpp.test'><qualityrecheck-query "
               "xmlns='http://jabber.org/protocol/workgroup' sessionid='cs-0815' fulljid='visitor-1@xmpp.test/web' "
               "agentname='agent3' timestamp='2026-12-14 10:15:00' checkscoretype='0' subject='Refunds' "
               "totalscore='90' servicespacscore='18' explaintechscore='19' busisolutionscore='20' "
               "wordcorrectscore='17' serviceefficiency='16' comment='Polite &amp; quick'/></iq>")
        << QStringList{}
        << QStringList{"handleWorkgroupQualityReCheckQueryResult(workgroup.xmpp.test|cs-0815|visitor-1@xmpp.test/"
                       "web|agent3|2026-12-14 10:15:00|0|Refunds|90|18|19|20|17|16|Polite & quick)"};
    QTest::newRow("qualitycheck-complain: result")
        << QStringLiteral(
               "<iq type='result' id='qu5' from='workgroup.xmpp.test'><qualitycheck-complain "
               "xmlns='http://jabber.org/protocol/workgroup' sessionid='cs-0815' complain='Unfair score'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupQualityCheckComplainResult(workgroup.xmpp.test|cs-0815)"};
    // checktype='1' must not turn up in the call. After cs-1 come two empty values for fulljid and
    // agentname, then the timestamp, then nine empty ones from checkscoretype to comment.
    QTest::newRow("qualitycheck-query: a checktype in the result is not read")
        << QStringLiteral("<iq type='result' id='c1' from='workgroup.xmpp.test'><qualitycheck-query "
                          "xmlns='http://jabber.org/protocol/workgroup' sessionid='cs-1' checktype='1' "
                          "timestamp='2026-12-14 10:15:00'/></iq>")
        << QStringList{}
        << QStringList{
               "handleWorkgroupQualityCheckQueryResult(workgroup.xmpp.test|cs-1|||2026-12-14 10:15:00|||||||||)"};
    // The session id is the first of the thirteen values, so twelve empty ones follow it. An
    // answer without a score still reaches the result handler, and its receiver has to tell the
    // case by the empty values.
    QTest::newRow("qualityrecheck-query without record: thirteen empty values but the session")
        << QStringLiteral("<iq type='result' id='c2' from='workgroup.xmpp.test'><qualityrecheck-query "
                          "xmlns='http://jabber.org/protocol/workgroup' sessionid='cs-1'/></iq>")
        << QStringList{}
        << QStringList{"handleWorkgroupQualityReCheckQueryResult(workgroup.xmpp.test|cs-1||||||||||||)"};
    // clang-format on
}

void QualityCheckFamilyTest::received()
{
    wgtest::verifyReceivedRow();
}

void QualityCheckFamilyTest::refusals_data()
{
    // Refusal rows use the layout of received_data(), as both tests end in verifyReceivedRow().
    wgtest::addReceivedColumns();
    wgtest::addRefusalRows(kReceivers);
}

void QualityCheckFamilyTest::refusals()
{
    wgtest::verifyReceivedRow();
}

// Runs the slots under a QCoreApplication. The moc output is included after the class because it
// needs the full definition from this source file.
QTEST_GUILESS_MAIN(QualityCheckFamilyTest)
#include "QualityCheckFamilyTest.moc"
