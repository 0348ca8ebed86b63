// The notices family on the wire.

#include "ToolsWireCheck.h"

#include <QtTest/QtTest>

using wgtest::serviceUnavailable;

// Checks how velmora::Client writes the commands for notices and their attached files, and which
// handler call each answer turns into. Outgoing cases form a table of send calls with the expected
// payload, walked by index. Incoming cases pair literal stanzas with the expected call, and the
// refusal rows are generated from a second table but judged by the same checker. The two
// directions are not symmetrical: a request carries many attributes, while most answers are boiled
// down to the sender and one id.
class NoticeFamilyTest : public QObject {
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

const char kTo[] = "wg1@workgroup.xmpp.test";
const char kWorkgroupNs[] = "http://jabber.org/protocol/workgroup";

// All commands of this family are sent as set, noticefile-query included, although it only asks
// for data. A new entry needs the error handler name behind the inner braces as well as the
// payload, and its position in the table becomes its row index.
const wgtest::ToolRequest kRequests[] = {
    {{"notice-all",
      [](velmora::Client& c) {
          // Arguments after the target follow the order of the attributes in the payload: id,
          // type, title, content, invalidatetime. They are all strings, numbers and time included,
          // and the time is expected on the wire exactly as written here, with a space and no
          // zone.
          return c.sendWorkgroupNoticeAll(kTo, "9", "1", "Holiday hours", "Please hold on", "2026-12-31 23:59:59");
      },
      "set", kTo, nullptr,
      "<notice-all xmlns='http://jabber.org/protocol/workgroup' id='9' type='1' title='Holiday hours' "
      "content='Please hold on' invalidatetime='2026-12-31 23:59:59'/>"},
     "handleWorkgroupNoticeAllError"},
    {{"notice-group",
      [](velmora::Client& c) {
          // The group name goes between content and expiry time, not at the end. With neighbouring
          // parameters all passed as text, swapped arguments would still compile and only show up
          // as values under the wrong attribute names.
          return c.sendWorkgroupNoticeGroup(kTo, "9", "1", "Holiday hours", "Please hold on", "agent1_20261214101500",
                                            "2026-12-31 23:59:59");
      },
      "set", kTo, nullptr,
      "<notice-group xmlns='http://jabber.org/protocol/workgroup' id='9' type='1' title='Holiday hours' "
      "content='Please hold on' groupname='agent1_20261214101500' invalidatetime='2026-12-31 23:59:59'/>"},
     "handleWorkgroupNoticeGroupError"},
    {{"notice-agent",
      [](velmora::Client& c) {
          // Same shape as notice-group, but the sixth argument after the target's own becomes
          // agentname instead of groupname.
          return c.sendWorkgroupNoticeAgent(kTo, "9", "1", "Holiday hours", "Please hold on", "agent3",
                                            "2026-12-31 23:59:59");
      },
      "set", kTo, nullptr,
      "<notice-agent xmlns='http://jabber.org/protocol/workgroup' id='9' type='1' title='Holiday hours' "
      "content='Please hold on' agentname='agent3' invalidatetime='2026-12-31 23:59:59'/>"},
     "handleWorkgroupNoticeAgentError"},
    {{"notice-save",
      [](velmora::Client& c) {
          // Saving replaces the single receiver by two values, receivertype and receivernames.
          // Several names travel in one attribute, joined by a comma without a space, and the
          // caller passes them already joined.
          return c.sendWorkgroupNoticeSave(kTo, "9", "1", "Holiday hours", "Please hold on", "2", "agent2,agent3",
                                           "2026-12-31 23:59:59");
      },
      "set", kTo, nullptr,
      "<notice-save xmlns='http://jabber.org/protocol/workgroup' id='9' type='1' title='Holiday hours' "
      "content='Please hold on' receivertype='2' receivernames='agent2,agent3' invalidatetime='2026-12-31 "
      "23:59:59'/>"},
     "handleWorkgroupNoticeSaveError"},
    {{"notice-update",
      [](velmora::Client& c) {
          // Takes the same arguments as notice-save and differs on the wire only in the element
          // name, so a mix-up of the two would be visible there alone.
          return c.sendWorkgroupNoticeUpdate(kTo, "9", "1", "Holiday hours", "Please hold on", "2", "agent2,agent3",
                                             "2026-12-31 23:59:59");
      },
      "set", kTo, nullptr,
      "<notice-update xmlns='http://jabber.org/protocol/workgroup' id='9' type='1' title='Holiday hours' "
      "content='Please hold on' receivertype='2' receivernames='agent2,agent3' invalidatetime='2026-12-31 "
      "23:59:59'/>"},
     "handleWorkgroupNoticeUpdateError"},
    {{"notice-send", [](velmora::Client& c) { return c.sendWorkgroupNoticeSend(kTo, "9"); }, "set", kTo, nullptr,
      "<notice-send xmlns='http://jabber.org/protocol/workgroup' id='9'/>"},
     "handleWorkgroupNoticeSendError"},
    {{"notice-delete", [](velmora::Client& c) { return c.sendWorkgroupNoticeDelete(kTo, "9"); }, "set", kTo, nullptr,
      "<notice-delete xmlns='http://jabber.org/protocol/workgroup' id='9'/>"},
     "handleWorkgroupNoticeDeleteError"},
    {{"noticefile-add",
      [](velmora::Client& c) {
          // The notice the file belongs to is named by noticeid, 31 here, after the file's name,
          // size and address. The last argument, islastone, is what sets this command apart from
          // noticefile-save.
          return c.sendWorkgroupNoticeFileAdd(kTo, "terms.pdf", "20480", "http://files.test/n/terms.pdf", "31", "1");
      },
      "set", kTo, nullptr,
      "<noticefile-add xmlns='http://jabber.org/protocol/workgroup' filename='terms.pdf' filebytes='20480' "
      "url='http://files.test/n/terms.pdf' noticeid='31' islastone='1'/>"},
     "handleWorkgroupNoticeFileAddError"},
    {{"noticefile-save",
      [](velmora::Client& c) {
          // Four values after the target, ending with noticeid; no islastone may appear in the
          // payload.
          return c.sendWorkgroupNoticeFileSave(kTo, "terms.pdf", "20480", "http://files.test/n/terms.pdf", "31");
      },
      "set", kTo, nullptr,
      "<noticefile-save xmlns='http://jabber.org/protocol/workgroup' filename='terms.pdf' filebytes='20480' "
      "url='http://files.test/n/terms.pdf' noticeid='31'/>"},
     "handleWorkgroupNoticeFileSaveError"},
    {{"noticefile-delete", [](velmora::Client& c) { return c.sendWorkgroupNoticeFileDelete(kTo, "77"); }, "set", kTo,
      nullptr, "<noticefile-delete xmlns='http://jabber.org/protocol/workgroup' fileid='77'/>"},
     "handleWorkgroupNoticeFileDeleteError"},
    {{"noticefile-query", [](velmora::Client& c) { return c.sendWorkgroupNoticeFileQuery(kTo, "31"); }, "set", kTo,
      nullptr, "<noticefile-query xmlns='http://jabber.org/protocol/workgroup' noticeid='31'/>"},
     "handleWorkgroupNoticeFileQueryError"},
    {{"notice-all never saved: no id",
      [](velmora::Client& c) {
          // An empty id leaves the attribute out. The type "0" is still written, so it is the
          // empty text that decides, not a value that reads as zero.
          return c.sendWorkgroupNoticeAll(kTo, "", "0", "Outage", "Back at 9", "2026-12-31 23:59:59");
      },
      "set", kTo, nullptr,
      "<notice-all xmlns='http://jabber.org/protocol/workgroup' type='0' title='Outage' content='Back at 9' "
      "invalidatetime='2026-12-31 23:59:59'/>"},
     "handleWorkgroupNoticeAllError"},
    {{"noticefile-add for a notice without attachments",
      [](velmora::Client& c) { return c.sendWorkgroupNoticeFileAdd(kTo, "no", "no", "no", "31", "2"); }, "set", kTo,
      nullptr,
      "<noticefile-add xmlns='http://jabber.org/protocol/workgroup' filename='no' filebytes='no' url='no' "
      "noticeid='31' islastone='2'/>"},
     "handleWorkgroupNoticeFileAddError"},
};

// Eleven commands against thirteen requests, because notice-all and noticefile-add each have a
// second case above. The third field must match the spelling inside the handler names, capitals
// included: the element noticefile-add goes with NoticeFileAdd, as in
// handleWorkgroupNoticeFileAddError.
const wgtest::ToolReceiver kReceivers[] = {
    {"notice-all", kWorkgroupNs, "NoticeAll"},
    {"notice-group", kWorkgroupNs, "NoticeGroup"},
    {"notice-agent", kWorkgroupNs, "NoticeAgent"},
    {"notice-save", kWorkgroupNs, "NoticeSave"},
    {"notice-update", kWorkgroupNs, "NoticeUpdate"},
    {"notice-send", kWorkgroupNs, "NoticeSend"},
    {"notice-delete", kWorkgroupNs, "NoticeDelete"},
    {"noticefile-add", kWorkgroupNs, "NoticeFileAdd"},
    {"noticefile-save", kWorkgroupNs, "NoticeFileSave"},
    {"noticefile-delete", kWorkgroupNs, "NoticeFileDelete"},
    {"noticefile-query", kWorkgroupNs, "NoticeFileQuery"},
};

} // namespace

void NoticeFamilyTest::requests_data()
{
    // Has to be the table that requests() indexes, otherwise the row names and the cases they run
    // would drift apart.
    wgtest::addRequestRows(kRequests);
}

void NoticeFamilyTest::requests()
{
    QFETCH(int, index);
    // One setup per row, created before the send call is made through it and destroyed when the
    // row ends.
    wgtest::ToolsSetup setup;
    wgtest::verifyToolRequest(setup, kRequests[index]);
}

void NoticeFamilyTest::received_data()
{
    // Defines the columns the rows below fill by position. Leaving this out, or calling it after
    // the first row, makes Qt Test stop with an assertion or fail the data lookup.
    wgtest::addReceivedColumns();
    // clang-format off
    QTest::newRow("notice-all: result")
        << QStringLiteral("<iq type='result' id='no1' from='workgroup.xmpp.test'><notice-all "
                          "xmlns='http://jabber.org/protocol/workgroup' id='9' type='1' title='Holiday hours' "
                          "content='Please hold on' invalidatetime='2026-12-31 23:59:59'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupNoticeAllResult(workgroup.xmpp.test|9)"};
    // The answer repeats all the attributes of the request, groupname too, but the handler gets
    // just the sender and id 9.
    QTest::newRow("notice-group: result")
        << QStringLiteral(
               "<iq type='result' id='no2' from='workgroup.xmpp.test'><notice-group "
               "xmlns='http://jabber.org/protocol/workgroup' id='9' type='1' title='Holiday hours' content='Please "
               "hold on' groupname='agent1_20261214101500' invalidatetime='2026-12-31 23:59:59'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupNoticeGroupResult(workgroup.xmpp.test|9)"};
    QTest::newRow("notice-agent: result")
        << QStringLiteral("<iq type='result' id='no3' from='workgroup.xmpp.test'><notice-agent "
                          "xmlns='http://jabber.org/protocol/workgroup' id='9' type='1' title='Holiday hours' "
                          "content='Please hold on' agentname='agent3' invalidatetime='2026-12-31 23:59:59'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupNoticeAgentResult(workgroup.xmpp.test|9)"};
    QTest::newRow("notice-save: result")
        << QStringLiteral(
               "<iq type='result' id='no4' from='workgroup.xmpp.test'><notice-save "
               "xmlns='http://jabber.org/protocol/workgroup' id='9' type='1' title='Holiday hours' content='Please "
               "hold on' receivertype='2' receivernames='agent2,agent3' invalidatetime='2026-12-31 23:59:59'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupNoticeSaveResult(workgroup.xmpp.test|9)"};
    QTest::newRow("notice-update: result")
        << QStringLiteral(
               "<iq type='result' id='no5' from='workgroup.xmpp.test'><notice-update "
               "xmlns='http://jabber.org/protocol/workgroup' id='9' type='1' title='Holiday hours' content='Please "
               "hold on' receivertype='2' receivernames='agent2,agent3' invalidatetime='2026-12-31 23:59:59'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupNoticeUpdateResult(workgroup.xmpp.test|9)"};
    QTest::newRow("notice-send: result") << QStringLiteral(
                                                "<iq type='result' id='no6' from='workgroup.xmpp.test'><notice-send "
                                                "xmlns='http://jabber.org/protocol/workgroup' id='9'/></iq>")
                                         << QStringList{}
                                         << QStringList{"handleWorkgroupNoticeSendResult(workgroup.xmpp.test|9)"};
    QTest::newRow("notice-delete: result")
        << QStringLiteral("<iq type='result' id='no7' from='workgroup.xmpp.test'><notice-delete "
                          "xmlns='http://jabber.org/protocol/workgroup' id='9'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupNoticeDeleteResult(workgroup.xmpp.test|9)"};
    // Two ids are present here, id 9 and noticeid 31. The expected call holds 9, so a reader that
    // picked up noticeid by mistake would be caught.
    QTest::newRow("noticefile-add: result")
        << QStringLiteral("<iq type='result' id='no8' from='workgroup.xmpp.test'><noticefile-add "
                          "xmlns='http://jabber.org/protocol/workgroup' id='9' filename='terms.pdf' filebytes='20480' "
                          "url='http://files.test/n/terms.pdf' noticeid='31' islastone='1'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupNoticeFileAddResult(workgroup.xmpp.test|9)"};
    QTest::newRow("noticefile-save: result")
        << QStringLiteral("<iq type='result' id='no9' from='workgroup.xmpp.test'><noticefile-save "
                          "xmlns='http://jabber.org/protocol/workgroup' id='9' filename='terms.pdf' filebytes='20480' "
                          "url='http://files.test/n/terms.pdf' noticeid='31'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupNoticeFileSaveResult(workgroup.xmpp.test|9)"};
    // The value 77 is the file's number. The request sends it as fileid, whereas the answer has it
    // under id.
    QTest::newRow("noticefile-delete: result")
        << QStringLiteral("<iq type='result' id='no10' from='workgroup.xmpp.test'><noticefile-delete "
                          "xmlns='http://jabber.org/protocol/workgroup' id='77'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupNoticeFileDeleteResult(workgroup.xmpp.test|77)"};
    // The one answer in this family that passes on more than an id. Its values come in the order
    // id, filename, filebytes, url, noticeid. The expected text is split across two literals,
    // which the compiler joins into one string.
    QTest::newRow("noticefile-query: result")
        << QStringLiteral("<iq type='result' id='no11' from='workgroup.xmpp.test'><noticefile-query "
                          "xmlns='http://jabber.org/protocol/workgroup' id='9' filename='terms.pdf' filebytes='20480' "
                          "url='http://files.test/n/terms.pdf' noticeid='31'/></iq>")
        << QStringList{}
        << QStringList{"handleWorkgroupNoticeFileQueryResult(workgroup.xmpp.test|9|terms.pdf|20480|http://files.test/n/"
                       "terms.pdf|31)"};
    // Missing attributes become empty values without shifting the others: after 9 come an empty
    // name and an empty size, then the address, then an empty noticeid behind the last bar.
    QTest::newRow("noticefile-query with only id and url: the other values empty")
        << QStringLiteral(
               "<iq type='result' id='n1' from='workgroup.xmpp.test'><noticefile-query "
               "xmlns='http://jabber.org/protocol/workgroup' id='9' url='http://files.test/n/terms.pdf'/></iq>")
        << QStringList{}
        << QStringList{"handleWorkgroupNoticeFileQueryResult(workgroup.xmpp.test|9|||http://files.test/n/terms.pdf|)"};
    // Three separate iq stanzas in one input, with one call for each and no closing call to mark
    // the end. For the first, 1|a.pdf|||31 means that size and address are empty and the notice
    // number is still in fifth place.
    QTest::newRow("noticefile-query: three attachments, three calls in arrival order")
        << QStringLiteral("<iq type='result' id='n2' from='workgroup.xmpp.test'><noticefile-query "
                          "xmlns='http://jabber.org/protocol/workgroup' id='1' filename='a.pdf' "
                          "noticeid='31'/></iq><iq type='result' id='n3' from='workgroup.xmpp.test'><noticefile-query "
                          "xmlns='http://jabber.org/protocol/workgroup' id='2' filename='b.pdf' "
                          "noticeid='31'/></iq><iq type='result' id='n4' from='workgroup.xmpp.test'><noticefile-query "
                          "xmlns='http://jabber.org/protocol/workgroup' id='3' filename='c.pdf' noticeid='31'/></iq>")
        << QStringList{}
        << QStringList{"handleWorkgroupNoticeFileQueryResult(workgroup.xmpp.test|1|a.pdf|||31)",
               "handleWorkgroupNoticeFileQueryResult(workgroup.xmpp.test|2|b.pdf|||31)",
               "handleWorkgroupNoticeFileQueryResult(workgroup.xmpp.test|3|c.pdf|||31)"};
    // The counterpart to the plain result row: with 77 under fileid, the handler is still called
    // but its id is empty.
    QTest::newRow("noticefile-delete reads \"id\", not \"fileid\"")
        << QStringLiteral("<iq type='result' id='n5' from='workgroup.xmpp.test'><noticefile-delete "
                          "xmlns='http://jabber.org/protocol/workgroup' fileid='77'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupNoticeFileDeleteResult(workgroup.xmpp.test|)"};
    // Type, title and content are present in the stanza and have to be ignored, leaving 31 as the
    // sole value after the sender.
    QTest::newRow("notice-save: only the id is passed on")
        << QStringLiteral("<iq type='result' id='n6' from='workgroup.xmpp.test'><notice-save "
                          "xmlns='http://jabber.org/protocol/workgroup' id='31' type='1' title='T' content='C'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupNoticeSaveResult(workgroup.xmpp.test|31)"};
    // clang-format on
}

void NoticeFamilyTest::received()
{
    wgtest::verifyReceivedRow();
}

void NoticeFamilyTest::refusals_data()
{
    // The generated rows fill these same columns, which is why the checker of received() can be
    // reused in refusals().
    wgtest::addReceivedColumns();
    wgtest::addRefusalRows(kReceivers);
}

void NoticeFamilyTest::refusals()
{
    // Nothing refusal-specific is done here; what makes a row a refusal lies entirely in the data
    // built from kReceivers.
    wgtest::verifyReceivedRow();
}

// Each family has its own main(), so it builds into a program of its own, and the equally named
// constants of the other families do not clash. No GUI application object is created.
QTEST_GUILESS_MAIN(NoticeFamilyTest)
#include "NoticeFamilyTest.moc"
