// The canned responses family on the wire.

#include "ToolsWireCheck.h"

#include <QtTest/QtTest>

using wgtest::serviceUnavailable;

// Qt Test pairs the slots by name: each slot without the suffix runs once for every row its _data
// namesake adds. A new case is therefore a new table entry or row, not a new slot, and renaming
// one half of a pair cuts the test off from its data.
class CannedResponseFamilyTest : public QObject {
    Q_OBJECT

private slots:
    void requests_data();
    void requests();
    // This pair holds hand-written stanzas whose parsed fields matter, while the refusals pair
    // takes its rows from the kReceivers table. Both end in the same check.
    void received_data();
    void received();
    void refusals_data();
    void refusals();
};

namespace {

const char kTo[] = "wg1@workgroup.xmpp.test";
// Only kReceivers uses this constant. The expected payloads in kRequests and the stanzas in
// received_data() spell the namespace out, so a change here has to be repeated there.
const char kCuwNs[] = "http://jabber.org/protocol/cuw";

// Each entry joins a row label, the client call, the expected IQ type, addressee and payload, and
// last the name of the error handler for that request. Queries go out as get, everything that
// changes data as set. The first eight entries cover one operation each; the last three pin down
// variations. An empty argument drops its attribute rather than sending it empty: category "12"
// gives categoryid='12', while "" gives no categoryid at all, and an update with text "" carries
// just id='9'. The order of entries matters only through the index that requests() fetches.
const wgtest::ToolRequest kRequests[] = {
    {{"query-category", [](velmora::Client& c) { return c.sendWorkgroupQueryCUWCategory(kTo); }, "get", kTo, nullptr,
      "<query-category xmlns='http://jabber.org/protocol/cuw'><item/></query-category>"},
     "handleWorkgroupQueryCUWCategoryError"},
    {{"query-category-items", [](velmora::Client& c) { return c.sendWorkgroupQueryCUWCategoryItems(kTo, "12"); }, "get",
      kTo, nullptr,
      "<query-category-items xmlns='http://jabber.org/protocol/cuw' categoryid='12'><item/></query-category-items>"},
     "handleWorkgroupQueryCUWCategoryItemsError"},
    {{"add-category", [](velmora::Client& c) { return c.sendWorkgroupCUWCategoryAdd(kTo, "Please hold on"); }, "set",
      kTo, nullptr, "<add-category xmlns='http://jabber.org/protocol/cuw' content='Please hold on'/>"},
     "handleWorkgroupCUWCategoryAddError"},
    {{"update-category", [](velmora::Client& c) { return c.sendWorkgroupCUWCategoryUpdate(kTo, "9", "Greetings"); },
      "set", kTo, nullptr, "<update-category xmlns='http://jabber.org/protocol/cuw' id='9' text='Greetings'/>"},
     "handleWorkgroupCUWCategoryUpdateError"},
    {{"delete-category", [](velmora::Client& c) { return c.sendWorkgroupCUWCategoryDelete(kTo, "9"); }, "set", kTo,
      nullptr, "<delete-category xmlns='http://jabber.org/protocol/cuw' id='9'/>"},
     "handleWorkgroupCUWCategoryDeleteError"},
    {{"add-category-item",
      [](velmora::Client& c) { return c.sendWorkgroupCUWCategoryItemAdd(kTo, "12", "Please hold on"); }, "set", kTo,
      nullptr, "<add-category-item xmlns='http://jabber.org/protocol/cuw' content='Please hold on' categoryid='12'/>"},
     "handleWorkgroupCUWCategoryItemAddError"},
    {{"update-category-item", [](velmora::Client& c) { return c.sendWorkgroupCUWItemUpdate(kTo, "9", "Greetings"); },
      "set", kTo, nullptr, "<update-category-item xmlns='http://jabber.org/protocol/cuw' id='9' text='Greetings'/>"},
     "handleWorkgroupCUWItemUpdateError"},
    {{"delete-category-item", [](velmora::Client& c) { return c.sendWorkgroupCUWItemDelete(kTo, "9"); }, "set", kTo,
      nullptr, "<delete-category-item xmlns='http://jabber.org/protocol/cuw' id='9'/>"},
     "handleWorkgroupCUWItemDeleteError"},
    {{"query-category-items without a category: the empty item alone",
      [](velmora::Client& c) { return c.sendWorkgroupQueryCUWCategoryItems(kTo, ""); }, "get", kTo, nullptr,
      "<query-category-items xmlns='http://jabber.org/protocol/cuw'><item/></query-category-items>"},
     "handleWorkgroupQueryCUWCategoryItemsError"},
    {{"add-category-item with category and text: content first, no categoryitemid",
      [](velmora::Client& c) { return c.sendWorkgroupCUWCategoryItemAdd(kTo, "3", "Good morning"); }, "set", kTo,
      nullptr, "<add-category-item xmlns='http://jabber.org/protocol/cuw' content='Good morning' categoryid='3'/>"},
     "handleWorkgroupCUWCategoryItemAddError"},
    {{"update-category with an empty text: id alone",
      [](velmora::Client& c) { return c.sendWorkgroupCUWCategoryUpdate(kTo, "9", ""); }, "set", kTo, nullptr,
      "<update-category xmlns='http://jabber.org/protocol/cuw' id='9'/>"},
     "handleWorkgroupCUWCategoryUpdateError"},
};

// clang-format off
const wgtest::ToolReceiver kReceivers[] = {
    {"query-category", kCuwNs, "QueryCUWCategory"},
    {"query-category-items", kCuwNs, "QueryCUWCategoryItems"},
    {"add-category", kCuwNs, "CUWCategoryAdd"},
    {"add-category-item", kCuwNs, "CUWCategoryItemAdd"},
    {"update-category", kCuwNs, "CUWCategoryUpdate"},
    {"delete-category", kCuwNs, "CUWCategoryDelete"},
    {"update-category-item", kCuwNs, "CUWItemUpdate"},
    {"delete-category-item", kCuwNs, "CUWItemDelete"},
};
// clang-format on

} // namespace

// Hands over the whole table, so an entry added to kRequests becomes a row without any change
// here.
void CannedResponseFamilyTest::requests_data()
{
    wgtest::addRequestRows(kRequests);
}

// The setup is a local of the slot, so every row starts with a new one and no state held in it
// carries over from the request before.
void CannedResponseFamilyTest::requests()
{
    // The data table carries a position, not the entry itself, so the array indexed here must be
    // the one given to addRequestRows(). Index 8, for example, selects the category items query
    // with an empty category.
    QFETCH(int, index);
    wgtest::ToolsSetup setup;
    wgtest::verifyToolRequest(setup, kRequests[index]);
}

void CannedResponseFamilyTest::received_data()
{
    // The columns must exist before the first newRow(), and each row has to stream its values in
    // column order: the incoming XML, the stanzas expected in reply, then the expected handler
    // calls. A call is written as the handler name with its values joined by "|", the sender
    // first.
    wgtest::addReceivedColumns();
    // clang-format off
    QTest::newRow("query-category: result")
        << QStringLiteral("<iq type='result' id='ca1' from='workgroup.xmpp.test'><query-category "
                          "xmlns='http://jabber.org/protocol/cuw'><item type='mine' text='Greetings' "
                          "id='9'/></query-category></iq>")
        << QStringList{} << QStringList{"handleWorkgroupQueryCUWCategoryResult(workgroup.xmpp.test|mine|Greetings|9)"};
    // The category id comes from the outer element and the other two values from its item, hence
    // 12 before 9 and Greetings.
    QTest::newRow("query-category-items: result")
        << QStringLiteral("<iq type='result' id='ca2' from='workgroup.xmpp.test'><query-category-items "
                          "xmlns='http://jabber.org/protocol/cuw' categoryid='12'><item id='9' "
                          "text='Greetings'/></query-category-items></iq>")
        << QStringList{}
        << QStringList{"handleWorkgroupQueryCUWCategoryItemsResult(workgroup.xmpp.test|12|9|Greetings)"};
    // The expected order is that of the handler's values, text before category id, whatever the
    // order of the attributes in the XML.
    QTest::newRow("add-category: result")
        << QStringLiteral("<iq type='result' id='ca3' from='workgroup.xmpp.test'><add-category "
                          "xmlns='http://jabber.org/protocol/cuw' content='Please hold on' categoryid='12'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupCUWCategoryAddResult(workgroup.xmpp.test|Please hold on|12)"};
    // Here categoryid stands before content in the stanza, yet the text is still expected first.
    // The id of the new item, 305, comes last.
    QTest::newRow("add-category-item: result")
        << QStringLiteral("<iq type='result' id='ca4' from='workgroup.xmpp.test'><add-category-item "
                          "xmlns='http://jabber.org/protocol/cuw' categoryid='12' content='Please hold on' "
                          "categoryitemid='305'/></iq>")
        << QStringList{}
        << QStringList{"handleWorkgroupCUWCategoryItemAddResult(workgroup.xmpp.test|Please hold on|12|305)"};
    // Further items are dropped, not reported in calls of their own: id 2 must not show up
    // anywhere.
    QTest::newRow("query-category: two items give one call with the first")
        << QStringLiteral("<iq type='result' id='q1' from='workgroup.xmpp.test'><query-category "
                          "xmlns='http://jabber.org/protocol/cuw'><item type='public' text='Greetings' id='1'/><item "
                          "type='mine' text='Mine' id='2'/></query-category></iq>")
        << QStringList{}
        << QStringList{"handleWorkgroupQueryCUWCategoryResult(workgroup.xmpp.test|public|Greetings|1)"};
    // A missing item still has to produce the call, so a caller waiting for the result hears of an
    // empty answer. The three bare separators stand for empty type, text and id.
    QTest::newRow("query-category without item: one call with empty values")
        << QStringLiteral("<iq type='result' id='q2' from='workgroup.xmpp.test'><query-category "
                          "xmlns='http://jabber.org/protocol/cuw'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupQueryCUWCategoryResult(workgroup.xmpp.test|||)"};
    // The values sit on the wrong level here, and the empty item must win over them. The
    // expectation is the same as for a result with no item.
    QTest::newRow("query-category: attributes of the element itself are not read")
        << QStringLiteral("<iq type='result' id='q3' from='workgroup.xmpp.test'><query-category "
                          "xmlns='http://jabber.org/protocol/cuw' type='public' text='Greetings' "
                          "id='1'><item/></query-category></iq>")
        << QStringList{} << QStringList{"handleWorkgroupQueryCUWCategoryResult(workgroup.xmpp.test|||)"};
    // Unlike type, text and id of a category, categoryid belongs to the outer element, so it
    // survives when the item is missing.
    QTest::newRow("query-category-items without item: the category alone")
        << QStringLiteral("<iq type='result' id='q4' from='workgroup.xmpp.test'><query-category-items "
                          "xmlns='http://jabber.org/protocol/cuw' categoryid='12'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupQueryCUWCategoryItemsResult(workgroup.xmpp.test|12||)"};
    // Three stanzas arrive in one piece of input. Each must give its own call, and the second
    // result for category 12 must neither be merged with the first nor be moved ahead of the one
    // for 13.
    QTest::newRow("query-category-items: three results for two categories, in arrival order")
        << QStringLiteral(
               "<iq type='result' id='q5' from='workgroup.xmpp.test'><query-category-items "
               "xmlns='http://jabber.org/protocol/cuw' categoryid='12'><item id='1' "
               "text='Hello'/></query-category-items></iq><iq type='result' id='q6' "
               "from='workgroup.xmpp.test'><query-category-items xmlns='http://jabber.org/protocol/cuw' "
               "categoryid='13'><item id='2' text='Bye'/></query-category-items></iq><iq type='result' id='q7' "
               "from='workgroup.xmpp.test'><query-category-items xmlns='http://jabber.org/protocol/cuw' "
               "categoryid='12'><item id='3' text='Wait'/></query-category-items></iq>")
        << QStringList{}
        << QStringList{"handleWorkgroupQueryCUWCategoryItemsResult(workgroup.xmpp.test|12|1|Hello)",
               "handleWorkgroupQueryCUWCategoryItemsResult(workgroup.xmpp.test|13|2|Bye)",
               "handleWorkgroupQueryCUWCategoryItemsResult(workgroup.xmpp.test|12|3|Wait)"};
    // Same fields as the earlier add-category result with the attributes swapped, which shows that
    // they are looked up by name.
    QTest::newRow("add-category: the new category id from the element")
        << QStringLiteral("<iq type='result' id='a1' from='workgroup.xmpp.test'><add-category "
                          "xmlns='http://jabber.org/protocol/cuw' categoryid='14' content='Shipping'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupCUWCategoryAddResult(workgroup.xmpp.test|Shipping|14)"};
    // An IQ of type result must never be answered in XMPP, so the reply list stays empty although
    // the element is one that is refused when it arrives as a request.
    QTest::newRow("update-category result carrying the element: its fields, not answered")
        << QStringLiteral("<iq type='result' id='u1' from='workgroup.xmpp.test'><update-category "
                          "xmlns='http://jabber.org/protocol/cuw' id='9' text='Greetings'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupCUWCategoryUpdateResult(workgroup.xmpp.test|9|Greetings)"};
    QTest::newRow("delete-category-item result carrying the element: its id, not answered")
        << QStringLiteral("<iq type='result' id='u2' from='workgroup.xmpp.test'><delete-category-item "
                          "xmlns='http://jabber.org/protocol/cuw' id='9'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupCUWItemDeleteResult(workgroup.xmpp.test|9)"};
    // The counterpart to the result rows: a set IQ demands an answer, so the client returns
    // service-unavailable to the sender under the same id, u3, and no handler is called.
    QTest::newRow("delete-category in a set IQ is refused")
        << QStringLiteral("<iq type='set' id='u3' from='workgroup.xmpp.test'><delete-category "
                          "xmlns='http://jabber.org/protocol/cuw' id='9'/></iq>")
        << QStringList{QString::fromStdString(wgtest::serviceUnavailable("workgroup.xmpp.test", "u3"))}
        << QStringList{};
    // clang-format on
}

void CannedResponseFamilyTest::received()
{
    wgtest::verifyReceivedRow();
}

// Uses the same columns as received_data(), which is what lets both slots share
// verifyReceivedRow(). The rows are derived from kReceivers, so an element missing from that table
// gets no refusal row.
void CannedResponseFamilyTest::refusals_data()
{
    wgtest::addReceivedColumns();
    wgtest::addRefusalRows(kReceivers);
}

void CannedResponseFamilyTest::refusals()
{
    wgtest::verifyReceivedRow();
}

// Runs the slots under a QCoreApplication, so no display is needed. The moc include after it is
// required because a class with Q_OBJECT is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(CannedResponseFamilyTest)
#include "CannedResponseFamilyTest.moc"
