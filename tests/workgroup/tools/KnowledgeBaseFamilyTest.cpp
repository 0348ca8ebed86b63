// The knowledge base family on the wire.

#include "ToolsWireCheck.h"

#include <QtTest/QtTest>

using wgtest::serviceUnavailable;

// Checks the knowledge base operations on the wire for three kinds of entries: human, robot and
// file. The request side compares the stanza built by a send call with the one written in
// kRequests. The receiving side feeds result stanzas and compares the handler calls they cause,
// and a further set of rows made from kReceivers covers refusals. Changing operations report back
// just an id, while queries hand over the stored values, so the expected calls differ in length
// between the two groups.
class KnowledgeBaseFamilyTest : public QObject {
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

// Stands on both sides of a request row, as the workgroup given to the send call and as the
// addressee the stanza must carry.
const char kTo[] = "wg1@workgroup.xmpp.test";
// Fills the receiver table only. The XML strings in this file contain the namespace literally and
// do not follow a change made here.
const char kWorkgroupNs[] = "http://jabber.org/protocol/workgroup";

// The first eleven entries cover one operation each; the last four repeat some of them with edge
// values. The stanza type is part of the check and is not uniform: knowledgehuman-query and
// knowledgefile-query go out as "get", but knowledgerobot-query goes out as "set". The closing
// string names the error callback, so repeated operations repeat it too.
const wgtest::ToolRequest kRequests[] = {
    {{"knowledgehuman-add",
      [](velmora::Client& c) {
          // The text is given twice, plain and as HTML. The HTML version travels inside an
          // attribute, so "<p>" must be sent as "&lt;p&gt;" and does not become child elements.
          // The first value, "4", is the parent under which the entry is added.
          return c.sendWorkgroupKnowledgeHumanAdd(kTo, "4", "Holiday hours", "Please hold on", "<p>Please hold on</p>");
      },
      "set", kTo, nullptr,
      "<knowledgehuman-add xmlns='http://jabber.org/protocol/workgroup' parentid='4' title='Holiday hours' "
      "content='Please hold on' html='&lt;p&gt;Please hold on&lt;/p&gt;'/>"},
     "handleWorkgroupKnowledgeHumanAddError"},
    {{"knowledgehuman-update",
      [](velmora::Client& c) {
          // Here the first value is the id of the entry itself, not of its parent, although both
          // calls take plain strings in the same position. The expected XML with id='9' and no
          // parentid guards that difference.
          return c.sendWorkgroupKnowledgeHumanUpdate(kTo, "9", "Holiday hours", "Please hold on",
                                                     "<p>Please hold on</p>");
      },
      "set", kTo, nullptr,
      "<knowledgehuman-update xmlns='http://jabber.org/protocol/workgroup' id='9' title='Holiday hours' "
      "content='Please hold on' html='&lt;p&gt;Please hold on&lt;/p&gt;'/>"},
     "handleWorkgroupKnowledgeHumanUpdateError"},
    {{"knowledgehuman-delete", [](velmora::Client& c) { return c.sendWorkgroupKnowledgeHumanDelete(kTo, "9"); }, "set",
      kTo, nullptr, "<knowledgehuman-delete xmlns='http://jabber.org/protocol/workgroup' id='9'/>"},
     "handleWorkgroupKnowledgeHumanDeleteError"},
    {{"knowledgehuman-query", [](velmora::Client& c) { return c.sendWorkgroupKnowledgeHumanQuery(kTo, "4"); }, "get",
      kTo, nullptr, "<knowledgehuman-query xmlns='http://jabber.org/protocol/workgroup' parentid='4'/>"},
     "handleWorkgroupKnowledgeHumanQueryError"},
    {{"knowledgerobot-add",
      [](velmora::Client& c) { return c.sendWorkgroupKnowledgeRobotAdd(kTo, "4", "Holiday hours", "Please hold on"); },
      "set", kTo, nullptr,
      "<knowledgerobot-add xmlns='http://jabber.org/protocol/workgroup' parentid='4' title='Holiday hours' "
      "content='Please hold on'/>"},
     "handleWorkgroupKnowledgeRobotAddError"},
    {{"knowledgerobot-update",
      [](velmora::Client& c) {
          // The robot calls have no HTML argument, so the element ends with content, one attribute
          // fewer than its human counterpart.
          return c.sendWorkgroupKnowledgeRobotUpdate(kTo, "9", "Holiday hours", "Please hold on");
      },
      "set", kTo, nullptr,
      "<knowledgerobot-update xmlns='http://jabber.org/protocol/workgroup' id='9' title='Holiday hours' "
      "content='Please hold on'/>"},
     "handleWorkgroupKnowledgeRobotUpdateError"},
    {{"knowledgerobot-delete", [](velmora::Client& c) { return c.sendWorkgroupKnowledgeRobotDelete(kTo, "9"); }, "set",
      kTo, nullptr, "<knowledgerobot-delete xmlns='http://jabber.org/protocol/workgroup' id='9'/>"},
     "handleWorkgroupKnowledgeRobotDeleteError"},
    {{"knowledgerobot-query", [](velmora::Client& c) { return c.sendWorkgroupKnowledgeRobotQuery(kTo, "4"); }, "set",
      kTo, nullptr, "<knowledgerobot-query xmlns='http://jabber.org/protocol/workgroup' parentid='4'/>"},
     "handleWorkgroupKnowledgeRobotQueryError"},
    {{"knowledgefile-add",
      [](velmora::Client& c) {
          // The size is passed as text and written unchanged into filebytes, so the caller does
          // the number formatting.
          return c.sendWorkgroupKnowledgeFileAdd(kTo, "terms.pdf", "20480", "http://files.test/n/terms.pdf");
      },
      "set", kTo, nullptr,
      "<knowledgefile-add xmlns='http://jabber.org/protocol/workgroup' filename='terms.pdf' filebytes='20480' "
      "url='http://files.test/n/terms.pdf'/>"},
     "handleWorkgroupKnowledgeFileAddError"},
    {{"knowledgefile-delete", [](velmora::Client& c) { return c.sendWorkgroupKnowledgeFileDelete(kTo, "9"); }, "set",
      kTo, nullptr, "<knowledgefile-delete xmlns='http://jabber.org/protocol/workgroup' id='9'/>"},
     "handleWorkgroupKnowledgeFileDeleteError"},
    {{"knowledgefile-query", [](velmora::Client& c) { return c.sendWorkgroupKnowledgeFileQuery(kTo); }, "get", kTo,
      nullptr, "<knowledgefile-query xmlns='http://jabber.org/protocol/workgroup'/>"},
     "handleWorkgroupKnowledgeFileQueryError"},
    {{"knowledgehuman-query of the top of the tree",
      [](velmora::Client& c) { return c.sendWorkgroupKnowledgeHumanQuery(kTo, "0"); }, "get", kTo, nullptr,
      "<knowledgehuman-query xmlns='http://jabber.org/protocol/workgroup' parentid='0'/>"},
     "handleWorkgroupKnowledgeHumanQueryError"},
    {{"knowledgehuman-add without html: three attributes",
      [](velmora::Client& c) { return c.sendWorkgroupKnowledgeHumanAdd(kTo, "0", "Refunds", "Ask for the order", ""); },
      "set", kTo, nullptr,
      "<knowledgehuman-add xmlns='http://jabber.org/protocol/workgroup' parentid='0' title='Refunds' content='Ask "
      "for the order'/>"},
     "handleWorkgroupKnowledgeHumanAddError"},
    {{"knowledgerobot-query of the top of the tree is a set",
      [](velmora::Client& c) { return c.sendWorkgroupKnowledgeRobotQuery(kTo, "0"); }, "set", kTo, nullptr,
      "<knowledgerobot-query xmlns='http://jabber.org/protocol/workgroup' parentid='0'/>"},
     "handleWorkgroupKnowledgeRobotQueryError"},
    {{"knowledgehuman-update with every value empty: the bare element",
      [](velmora::Client& c) { return c.sendWorkgroupKnowledgeHumanUpdate(kTo, "", "", "", ""); }, "set", kTo, nullptr,
      "<knowledgehuman-update xmlns='http://jabber.org/protocol/workgroup'/>"},
     "handleWorkgroupKnowledgeHumanUpdateError"},
};

// Lists an element name, its namespace and the part of the callback name that belongs to it:
// KnowledgeFileAdd leads to handleWorkgroupKnowledgeFileAddResult. All eleven operations of this
// family have a receiver. An operation added to kRequests needs its own line here to get refusal
// rows as well.
const wgtest::ToolReceiver kReceivers[] = {
    {"knowledgehuman-add", kWorkgroupNs, "KnowledgeHumanAdd"},
    {"knowledgehuman-update", kWorkgroupNs, "KnowledgeHumanUpdate"},
    {"knowledgehuman-delete", kWorkgroupNs, "KnowledgeHumanDelete"},
    {"knowledgehuman-query", kWorkgroupNs, "KnowledgeHumanQuery"},
    {"knowledgerobot-add", kWorkgroupNs, "KnowledgeRobotAdd"},
    {"knowledgerobot-update", kWorkgroupNs, "KnowledgeRobotUpdate"},
    {"knowledgerobot-delete", kWorkgroupNs, "KnowledgeRobotDelete"},
    {"knowledgerobot-query", kWorkgroupNs, "KnowledgeRobotQuery"},
    {"knowledgefile-add", kWorkgroupNs, "KnowledgeFileAdd"},
    {"knowledgefile-delete", kWorkgroupNs, "KnowledgeFileDelete"},
    {"knowledgefile-query", kWorkgroupNs, "KnowledgeFileQuery"},
};

} // namespace

void KnowledgeBaseFamilyTest::requests_data()
{
    // Turns the table into rows; requests() later gets back the position of an entry, so both
    // methods must use the same array.
    wgtest::addRequestRows(kRequests);
}

void KnowledgeBaseFamilyTest::requests()
{
    QFETCH(int, index);
    // Built inside the slot, which runs once for each row, so the setup is new for every request
    // and is gone before the next one.
    wgtest::ToolsSetup setup;
    wgtest::verifyToolRequest(setup, kRequests[index]);
}

void KnowledgeBaseFamilyTest::received_data()
{
    // Declares the columns that the rows below fill by position: the XML, then two lists of
    // strings. A row with a value of another type or in another order would not match what the
    // check fetches.
    wgtest::addReceivedColumns();
    // clang-format off
    QTest::newRow("knowledgehuman-add: result")
        << QStringLiteral("<iq type='result' id='kn1' from='workgroup.xmpp.test'><knowledgehuman-add "
                          "xmlns='http://jabber.org/protocol/workgroup' parentid='4' id='9' title='Holiday hours' "
                          "content='Please hold on' html='&lt;p&gt;Please hold on&lt;/p&gt;'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupKnowledgeHumanAddResult(workgroup.xmpp.test|9)"};
    // The stanza repeats title, content and HTML, yet the expected call has only the sender and
    // the id 9.
    QTest::newRow("knowledgehuman-update: result")
        << QStringLiteral("<iq type='result' id='kn2' from='workgroup.xmpp.test'><knowledgehuman-update "
                          "xmlns='http://jabber.org/protocol/workgroup' id='9' title='Holiday hours' content='Please "
                          "hold on' html='&lt;p&gt;Please hold on&lt;/p&gt;'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupKnowledgeHumanUpdateResult(workgroup.xmpp.test|9)"};
    // The id is the only attribute here, so the call has the same shape as for adding and
    // updating.
    QTest::newRow("knowledgehuman-delete: result")
        << QStringLiteral("<iq type='result' id='kn3' from='workgroup.xmpp.test'><knowledgehuman-delete "
                          "xmlns='http://jabber.org/protocol/workgroup' id='9'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupKnowledgeHumanDeleteResult(workgroup.xmpp.test|9)"};
    // A query passes on everything, in the order parentid, id, title, content, html. The last
    // value is expected as "<p>", since the XML parser has already resolved the "&lt;" and "&gt;"
    // of the stanza.
    QTest::newRow("knowledgehuman-query: result")
        << QStringLiteral("<iq type='result' id='kn4' from='workgroup.xmpp.test'><knowledgehuman-query "
                          "xmlns='http://jabber.org/protocol/workgroup' parentid='4' id='9' title='Holiday hours' "
                          "content='Please hold on' html='&lt;p&gt;Please hold on&lt;/p&gt;'/></iq>")
        << QStringList{}
        << QStringList{"handleWorkgroupKnowledgeHumanQueryResult(workgroup.xmpp.test|4|9|Holiday hours|Please hold "
                       "on|<p>Please hold on</p>)"};
    // The parent in the stanza is not reported, so a handler learns the new id but not where the
    // entry was placed.
    QTest::newRow("knowledgerobot-add: result")
        << QStringLiteral("<iq type='result' id='kn5' from='workgroup.xmpp.test'><knowledgerobot-add "
                          "xmlns='http://jabber.org/protocol/workgroup' parentid='4' id='9' title='Holiday hours' "
                          "content='Please hold on'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupKnowledgeRobotAddResult(workgroup.xmpp.test|9)"};
    QTest::newRow("knowledgerobot-update: result")
        << QStringLiteral("<iq type='result' id='kn6' from='workgroup.xmpp.test'><knowledgerobot-update "
                          "xmlns='http://jabber.org/protocol/workgroup' id='9' title='Holiday hours' content='Please "
                          "hold on'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupKnowledgeRobotUpdateResult(workgroup.xmpp.test|9)"};
    QTest::newRow("knowledgerobot-delete: result")
        << QStringLiteral("<iq type='result' id='kn7' from='workgroup.xmpp.test'><knowledgerobot-delete "
                          "xmlns='http://jabber.org/protocol/workgroup' id='9'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupKnowledgeRobotDeleteResult(workgroup.xmpp.test|9)"};
    // Four values follow the sender, one fewer than in the human query, because there is no HTML
    // for a robot entry.
    QTest::newRow("knowledgerobot-query: result")
        << QStringLiteral("<iq type='result' id='kn8' from='workgroup.xmpp.test'><knowledgerobot-query "
                          "xmlns='http://jabber.org/protocol/workgroup' parentid='4' id='9' title='Holiday hours' "
                          "content='Please hold on'/></iq>")
        << QStringList{}
        << QStringList{
               "handleWorkgroupKnowledgeRobotQueryResult(workgroup.xmpp.test|4|9|Holiday hours|Please hold on)"};
    // File name, size and address are in the result but not in the call, just as for the other add
    // operations.
    QTest::newRow("knowledgefile-add: result")
        << QStringLiteral("<iq type='result' id='kn9' from='workgroup.xmpp.test'><knowledgefile-add "
                          "xmlns='http://jabber.org/protocol/workgroup' id='9' filename='terms.pdf' filebytes='20480' "
                          "url='http://files.test/n/terms.pdf'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupKnowledgeFileAddResult(workgroup.xmpp.test|9)"};
    QTest::newRow("knowledgefile-delete: result")
        << QStringLiteral("<iq type='result' id='kn10' from='workgroup.xmpp.test'><knowledgefile-delete "
                          "xmlns='http://jabber.org/protocol/workgroup' id='9'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupKnowledgeFileDeleteResult(workgroup.xmpp.test|9)"};
    // Values arrive as id, name, size and address. The address is split over two literals for line
    // length only; the compiler joins them into one string.
    QTest::newRow("knowledgefile-query: result")
        << QStringLiteral("<iq type='result' id='kn11' from='workgroup.xmpp.test'><knowledgefile-query "
                          "xmlns='http://jabber.org/protocol/workgroup' id='9' filename='terms.pdf' filebytes='20480' "
                          "url='http://files.test/n/terms.pdf'/></iq>")
        << QStringList{}
        << QStringList{"handleWorkgroupKnowledgeFileQueryResult(workgroup.xmpp.test|9|terms.pdf|20480|http://"
                       "files.test/n/terms.pdf)"};
    // Values are read from the query element itself and not from its children. The nested item has
    // all five attributes, but the call still happens with five empty strings, seen as five bars
    // after the sender. A handler must therefore cope with an entry whose id is empty.
    QTest::newRow("knowledgehuman-query carrying an item instead: five empty values")
        << QStringLiteral("<iq type='result' id='k1' from='workgroup.xmpp.test'><knowledgehuman-query "
                          "xmlns='http://jabber.org/protocol/workgroup'><item parentid='0' id='1' title='A' "
                          "content='B' html='C'/></knowledgehuman-query></iq>")
        << QStringList{} << QStringList{"handleWorkgroupKnowledgeHumanQueryResult(workgroup.xmpp.test|||||)"};
    // Two stanzas come in one input and must give two calls in the same order. The first has
    // neither content nor html, so its call ends in two empty values: "0|1|Billing||". The second
    // fills all five, which shows that nothing is carried over from one result to the next.
    QTest::newRow("knowledgehuman-query: two results with different parents, in arrival order")
        << QStringLiteral("<iq type='result' id='k2' from='workgroup.xmpp.test'><knowledgehuman-query "
                          "xmlns='http://jabber.org/protocol/workgroup' parentid='0' id='1' title='Billing'/></iq><iq "
                          "type='result' id='k3' from='workgroup.xmpp.test'><knowledgehuman-query "
                          "xmlns='http://jabber.org/protocol/workgroup' parentid='1' id='5' title='Refunds' "
                          "content='Ask' html='&lt;b&gt;Ask&lt;/b&gt;'/></iq>")
        << QStringList{}
        << QStringList{"handleWorkgroupKnowledgeHumanQueryResult(workgroup.xmpp.test|0|1|Billing||)",
               "handleWorkgroupKnowledgeHumanQueryResult(workgroup.xmpp.test|1|5|Refunds|Ask|<b>Ask</b>)"};
    QTest::newRow("knowledgerobot-update: only the id is passed on")
        << QStringLiteral("<iq type='result' id='k4' from='workgroup.xmpp.test'><knowledgerobot-update "
                          "xmlns='http://jabber.org/protocol/workgroup' id='8' title='T' content='C'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupKnowledgeRobotUpdateResult(workgroup.xmpp.test|8)"};
    // A result without an id is not dropped. The handler is called with an empty string, written
    // here as a bar directly before the closing bracket.
    QTest::newRow("knowledgefile-add result without id: an empty id")
        << QStringLiteral("<iq type='result' id='k5' from='workgroup.xmpp.test'><knowledgefile-add "
                          "xmlns='http://jabber.org/protocol/workgroup' filename='terms.pdf'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupKnowledgeFileAddResult(workgroup.xmpp.test|)"};
    // clang-format on
}

void KnowledgeBaseFamilyTest::received()
{
    // Reads the current row itself, which is why no values are fetched or passed in this slot.
    wgtest::verifyReceivedRow();
}

void KnowledgeBaseFamilyTest::refusals_data()
{
    // Needed here too: column definitions belong to one _data slot and are not inherited from
    // received_data().
    wgtest::addReceivedColumns();
    wgtest::addRefusalRows(kReceivers);
}

void KnowledgeBaseFamilyTest::refusals()
{
    // The generated rows have the layout of the handwritten ones, so the same check serves both.
    wgtest::verifyReceivedRow();
}

// Generates main() with a core application and no GUI. The moc output is included after it because
// the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(KnowledgeBaseFamilyTest)
#include "KnowledgeBaseFamilyTest.moc"
