// The chat groups family on the wire.

#include "ToolsWireCheck.h"

#include <QtTest/QtTest>

using wgtest::serviceUnavailable;

// Checks the chat group operations in both directions: the stanzas the client sends, and the
// handler calls that follow from stanzas it receives. Outgoing cases sit in kRequests and run
// through requests(), which picks an entry by its row index. Incoming XML is listed in
// received_data(), while refusal rows are generated from kReceivers; both kinds share the same
// columns and the same check. QtTest runs a slot's _data partner first, so the two must agree on
// column names and types.
class ChatGroupFamilyTest : public QObject {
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

// Serves both as the argument of the send calls and as the expected addressee of their rows. At
// namespace scope the lambdas can use it without a capture.
const char kTo[] = "wg1@workgroup.xmpp.test";
// Used by the receiver table alone. The expected XML spells the namespace out, so a change here
// has to be made in those strings as well.
const char kWorkgroupNs[] = "http://jabber.org/protocol/workgroup";

// An entry joins a send call to the stanza it must produce and ends with the name of the error
// callback for that request. Its position in the array is the index that requests() fetches. The
// chatgroup-delete entry ends in nullptr: it names no error callback, which agrees with its
// absence from kReceivers.
const wgtest::ToolRequest kRequests[] = {
    {{"create-chatgroup",
      [](velmora::Client& c) {
          // After the workgroup come inviteejid, groupname and groupnickname, in that order. All
          // are plain strings, so swapping two would still compile and only the XML comparison
          // would show it.
          return c.sendWorkgroupCreateChatGroup(kTo, "agent2@xmpp.test", "agent1_20261214101500", "Night shift");
      },
      "set", kTo, nullptr,
      "<create-chatgroup xmlns='http://jabber.org/protocol/workgroup' inviteejid='agent2@xmpp.test' "
      "groupname='agent1_20261214101500' groupnickname='Night shift'/>"},
     "handleWorkgroupCreateChatGroupError"},
    {{"chatgroup-members",
      [](velmora::Client& c) { return c.sendWorkgroupChatGroupMembers(kTo, "agent1_20261214101500"); }, "get", kTo,
      nullptr, "<chatgroup-members xmlns='http://jabber.org/protocol/workgroup' groupname='agent1_20261214101500'/>"},
     "handleWorkgroupChatGroupMembersError"},
    {{"chatgroup-query", [](velmora::Client& c) { return c.sendWorkgroupChatGroupQuery(kTo); }, "get", kTo, nullptr,
      "<chatgroup-query xmlns='http://jabber.org/protocol/workgroup'/>"},
     "handleWorkgroupChatGroupQueryError"},
    {{"chatgroup-delete",
      [](velmora::Client& c) { return c.sendWorkgroupChatGroupDelete(kTo, "agent1_20261214101500"); }, "set", kTo,
      nullptr, "<chatgroup-delete xmlns='http://jabber.org/protocol/workgroup' groupname='agent1_20261214101500'/>"},
     nullptr},
    {{"create-chatgroup without a display name",
      [](velmora::Client& c) {
          // The empty display name must remove groupnickname from the element altogether, not send
          // it as an empty attribute.
          return c.sendWorkgroupCreateChatGroup(kTo, "agent2@xmpp.test", "agent1_20261214101500", "");
      },
      "set", kTo, nullptr,
      "<create-chatgroup xmlns='http://jabber.org/protocol/workgroup' inviteejid='agent2@xmpp.test' "
      "groupname='agent1_20261214101500'/>"},
     "handleWorkgroupCreateChatGroupError"},
};

// The third value is the middle of the callback names: CreateChatGroup belongs to
// handleWorkgroupCreateChatGroupResult and handleWorkgroupCreateChatGroupError. Refusal rows are
// built from this table, so an operation without a receiver has no place in it.
const wgtest::ToolReceiver kReceivers[] = {
    {"create-chatgroup", kWorkgroupNs, "CreateChatGroup"},
    {"chatgroup-invite", kWorkgroupNs, "ChatGroupInvite"},
    {"chatgroup-members", kWorkgroupNs, "ChatGroupMembers"},
    {"chatgroup-query", kWorkgroupNs, "ChatGroupQuery"},
};

} // namespace

void ChatGroupFamilyTest::requests_data()
{
    // The array is passed without a count, so a new entry becomes a row with no change here.
    wgtest::addRequestRows(kRequests);
}

void ChatGroupFamilyTest::requests()
{
    // The index column comes from addRequestRows(). The slot runs once per row and builds its own
    // setup, so no request sees state left by another.
    QFETCH(int, index);
    wgtest::ToolsSetup setup;
    wgtest::verifyToolRequest(setup, kRequests[index]);
}

void ChatGroupFamilyTest::received_data()
{
    // Columns must exist before the first newRow(), which QtTest asserts. A row then streams the
    // incoming XML and two string lists, the second holding the expected calls written as
    // name(sender|value|...).
    wgtest::addReceivedColumns();
    // clang-format off
    QTest::newRow("create-chatgroup: result")
        << QStringLiteral("<iq type='result' id='ch1' from='workgroup.xmpp.test'><create-chatgroup "
                          "xmlns='http://jabber.org/protocol/workgroup' inviteejid='agent2@xmpp.test' "
                          "groupname='agent1_20261214101500' groupnickname='Night shift' result='success'/></iq>")
        << QStringList{}
        << QStringList{"handleWorkgroupCreateChatGroupResult(workgroup.xmpp.test|agent2@xmpp.test|agent1_"
                       "20261214101500|Night shift|success)"};
    // This result names the inviter instead of the invitee and has no result attribute, so the
    // call stops after the display name.
    QTest::newRow("chatgroup-invite: result")
        << QStringLiteral("<iq type='result' id='ch2' from='workgroup.xmpp.test'><chatgroup-invite "
                          "xmlns='http://jabber.org/protocol/workgroup' inviterjid='agent3@xmpp.test' "
                          "groupname='agent1_20261214101500' groupnickname='Night shift'/></iq>")
        << QStringList{}
        << QStringList{"handleWorkgroupChatGroupInviteResult(workgroup.xmpp.test|agent3@xmpp.test|agent1_"
                       "20261214101500|Night shift)"};
    QTest::newRow("chatgroup-members: result")
        << QStringLiteral("<iq type='result' id='ch3' from='workgroup.xmpp.test'><chatgroup-members "
                          "xmlns='http://jabber.org/protocol/workgroup' groupname='agent1_20261214101500' "
                          "userjid='agent2@xmpp.test' nickname='Lily' onlinestatus='online'/></iq>")
        << QStringList{}
        << QStringList{"handleWorkgroupChatGroupMembersResult(workgroup.xmpp.test|agent1_20261214101500|agent2@xmpp."
                       "test|Lily|online)"};
    QTest::newRow("chatgroup-query: result")
        << QStringLiteral("<iq type='result' id='ch4' from='workgroup.xmpp.test'><chatgroup-query "
                          "xmlns='http://jabber.org/protocol/workgroup' groupname='agent1_20261214101500' "
                          "groupnickname='Night shift'/></iq>")
        << QStringList{}
        << QStringList{"handleWorkgroupChatGroupQueryResult(workgroup.xmpp.test|agent1_20261214101500|Night shift)"};
    // A missing attribute is handed over as an empty string and keeps its place, which is why the
    // expected call ends in "|)".
    QTest::newRow("create-chatgroup result without \"result\": an empty value")
        << QStringLiteral("<iq type='result' id='g1' from='workgroup.xmpp.test'><create-chatgroup "
                          "xmlns='http://jabber.org/protocol/workgroup' inviteejid='agent2@xmpp.test' groupname='g1' "
                          "groupnickname='Night'/></iq>")
        << QStringList{}
        << QStringList{"handleWorkgroupCreateChatGroupResult(workgroup.xmpp.test|agent2@xmpp.test|g1|Night|)"};
    // One input holds three stanzas. The last two differ only in their stanza id and must still
    // give two calls, so equal results may not be merged. Their missing nickname shows as "||".
    QTest::newRow("chatgroup-members: three results, three calls in arrival order")
        << QStringLiteral(
               "<iq type='result' id='g2' from='workgroup.xmpp.test'><chatgroup-members "
               "xmlns='http://jabber.org/protocol/workgroup' groupname='g1' userjid='agent1@xmpp.test' nickname='Ann' "
               "onlinestatus='online'/></iq><iq type='result' id='g3' from='workgroup.xmpp.test'><chatgroup-members "
               "xmlns='http://jabber.org/protocol/workgroup' groupname='g1' userjid='agent2@xmpp.test' "
               "onlinestatus='offline'/></iq><iq type='result' id='g4' from='workgroup.xmpp.test'><chatgroup-members "
               "xmlns='http://jabber.org/protocol/workgroup' groupname='g1' userjid='agent2@xmpp.test' "
               "onlinestatus='offline'/></iq>")
        << QStringList{}
        << QStringList{"handleWorkgroupChatGroupMembersResult(workgroup.xmpp.test|g1|agent1@xmpp.test|Ann|online)",
               "handleWorkgroupChatGroupMembersResult(workgroup.xmpp.test|g1|agent2@xmpp.test||offline)",
               "handleWorkgroupChatGroupMembersResult(workgroup.xmpp.test|g1|agent2@xmpp.test||offline)"};
    // The sender reaches the handler exactly as the stanza gives it, here with the workgroup's
    // node in front of the domain.
    QTest::newRow("chatgroup-invite from the domain of the workgroup JID")
        << QStringLiteral("<iq type='result' id='g5' from='wg1@workgroup.xmpp.test'><chatgroup-invite "
                          "xmlns='http://jabber.org/protocol/workgroup' inviterjid='agent3@xmpp.test' groupname='g2' "
                          "groupnickname='Day'/></iq>")
        << QStringList{}
        << QStringList{"handleWorkgroupChatGroupInviteResult(wg1@workgroup.xmpp.test|agent3@xmpp.test|g2|Day)"};
    // Both lists stay empty, the counterpart of the nullptr in the chatgroup-delete request entry.
    QTest::newRow("chatgroup-delete result reaches no receiver and is not answered")
        << QStringLiteral("<iq type='result' id='g6' from='workgroup.xmpp.test'><chatgroup-delete "
                          "xmlns='http://jabber.org/protocol/workgroup' groupname='g1' result='ok'/></iq>")
        << QStringList{} << QStringList{};
    // clang-format on
}

void ChatGroupFamilyTest::received()
{
    wgtest::verifyReceivedRow();
}

void ChatGroupFamilyTest::refusals_data()
{
    wgtest::addReceivedColumns();
    // Uses the columns added just above, which lets refusals() run the same check as received().
    wgtest::addRefusalRows(kReceivers);
}

void ChatGroupFamilyTest::refusals()
{
    wgtest::verifyReceivedRow();
}

// No GUI is needed, so a core application is enough. The moc include that follows is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(ChatGroupFamilyTest)
#include "ChatGroupFamilyTest.moc"
