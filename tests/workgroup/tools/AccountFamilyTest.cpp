// The account changes family on the wire.

#include "ToolsWireCheck.h"

#include <QtTest/QtTest>

using wgtest::serviceUnavailable;

// Checks the account changes in both directions, without a server. Qt calls each _data slot first
// and then its partner once per row. requests compares what a send call puts on the wire, received
// feeds results to the client and compares the handler calls, and refusals does the same with rows
// generated from kReceivers.
class AccountFamilyTest : public QObject {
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

// Each entry pairs a request case with the name of an error callback. A nullptr id stands for a
// fresh library id instead of a fixed one. The payload is text as it appears on the wire, so
// attribute order and escaping count: the password old'pw has to go out as old&apos;pw, and
// n3w&pass as n3w&amp;pass. The lambdas need no capture because kTo has static storage.
const wgtest::ToolRequest kRequests[] = {
    {{"change-nickname", [](velmora::Client& c) { return c.sendWorkgroupChangeNickname(kTo, "Lily"); }, "set", kTo,
      nullptr, "<change-nickname xmlns='http://jabber.org/protocol/workgroup' nickname='Lily'/>"},
     "handleWorkgroupChangeNicknameError"},
    {{"change-password", [](velmora::Client& c) { return c.sendWorkgroupChangePassword(kTo, "old'pw", "n3w&pass"); },
      "set", kTo, nullptr,
      "<change-password xmlns='http://jabber.org/protocol/workgroup' oldpassword='old&apos;pw' "
      "newpassword='n3w&amp;pass'/>"},
     "handleWorkgroupChangePasswordError"},
    {{"change-status", [](velmora::Client& c) { return c.sendWorkgroupChangeStatus(kTo, "leaveseat"); }, "set", kTo,
      nullptr, "<change-status xmlns='http://jabber.org/protocol/workgroup' status='leaveseat'/>"},
     "handleWorkgroupChangeStatusError"},
    {{"change-avatar", [](velmora::Client& c) { return c.sendWorkgroupChangeAvatar(kTo, "http://files.test/a/1.png"); },
      "set", kTo, nullptr,
      "<change-avatar xmlns='http://jabber.org/protocol/workgroup' avatar='http://files.test/a/1.png'/>"},
     "handleWorkgroupChangeAvatarError"},
    {{"change-avatar with an empty address: the bare element",
      [](velmora::Client& c) { return c.sendWorkgroupChangeAvatar(kTo, ""); }, "set", kTo, nullptr,
      "<change-avatar xmlns='http://jabber.org/protocol/workgroup'/>"},
     "handleWorkgroupChangeAvatarError"},
    {{"change-status to invisible sends \"offline\"",
      [](velmora::Client& c) { return c.sendWorkgroupChangeStatus(kTo, "offline"); }, "set", kTo, nullptr,
      "<change-status xmlns='http://jabber.org/protocol/workgroup' status='offline'/>"},
     "handleWorkgroupChangeStatusError"},
};

// Element name, namespace and the middle part of the handler names: "ChangeNickname" stands in
// handleWorkgroupChangeNicknameResult and handleWorkgroupChangeNicknameError. A new account
// element needs an entry here to get refusal rows.
const wgtest::ToolReceiver kReceivers[] = {
    {"change-nickname", kWorkgroupNs, "ChangeNickname"},
    {"change-password", kWorkgroupNs, "ChangePassword"},
    {"change-status", kWorkgroupNs, "ChangeStatus"},
    {"change-avatar", kWorkgroupNs, "ChangeAvatar"},
};

} // namespace

void AccountFamilyTest::requests_data()
{
    // Adds the "index" column and one row per entry, named after the case, so a failure names the
    // request.
    wgtest::addRequestRows(kRequests);
}

void AccountFamilyTest::requests()
{
    QFETCH(int, index);
    // A new setup for each row, so that no client state or recorded call carries over from the row
    // before.
    wgtest::ToolsSetup setup;
    wgtest::verifyToolRequest(setup, kRequests[index]);
}

void AccountFamilyTest::received_data()
{
    // The columns must exist before the first row. Each row then streams its values in the same
    // order: the incoming stanza, the answers the client should send, and the handler calls it
    // should make. The answer lists below are empty because a result IQ is not itself answered.
    wgtest::addReceivedColumns();
    // clang-format off
    QTest::newRow("change-nickname: result")
        << QStringLiteral("<iq type='result' id='ac1' from='workgroup.xmpp.test'><change-nickname "
                          "xmlns='http://jabber.org/protocol/workgroup' nickname='Lily' result='success'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupChangeNicknameResult(workgroup.xmpp.test|Lily|success)"};
    // The reverse of the escaping in kRequests: old&apos;pw and n3w&amp;pass on the wire must
    // reach the handler as old'pw and n3w&pass.
    QTest::newRow("change-password: result")
        << QStringLiteral("<iq type='result' id='ac2' from='workgroup.xmpp.test'><change-password "
                          "xmlns='http://jabber.org/protocol/workgroup' oldpassword='old&apos;pw' "
                          "newpassword='n3w&amp;pass' result='success'/></iq>")
        << QStringList{}
        << QStringList{"handleWorkgroupChangePasswordResult(workgroup.xmpp.test|old'pw|n3w&pass|success)"};
    // Attributes arrive as separate arguments: the status first and the outcome last, after the
    // sender.
    QTest::newRow("change-status: result")
        << QStringLiteral("<iq type='result' id='ac3' from='workgroup.xmpp.test'><change-status "
                          "xmlns='http://jabber.org/protocol/workgroup' status='leaveseat' result='success'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupChangeStatusResult(workgroup.xmpp.test|leaveseat|success)"};
    QTest::newRow("change-avatar: result")
        << QStringLiteral("<iq type='result' id='ac4' from='workgroup.xmpp.test'><change-avatar "
                          "xmlns='http://jabber.org/protocol/workgroup' avatar='http://files.test/a/1.png' "
                          "result='success'/></iq>")
        << QStringList{}
        << QStringList{"handleWorkgroupChangeAvatarResult(workgroup.xmpp.test|http://files.test/a/1.png|success)"};
    // A missing attribute is reported as an empty string and doesn't suppress the callback, hence
    // the two bars with nothing between them.
    QTest::newRow("change-status with only \"result\": an empty status")
        << QStringLiteral("<iq type='result' id='a1' from='workgroup.xmpp.test'><change-status "
                          "xmlns='http://jabber.org/protocol/workgroup' result='success'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupChangeStatusResult(workgroup.xmpp.test||success)"};
    // The same rule for the last argument: the entry ends with a bar and nothing after it.
    QTest::newRow("change-nickname without \"result\": an empty result")
        << QStringLiteral("<iq type='result' id='a2' from='workgroup.xmpp.test'><change-nickname "
                          "xmlns='http://jabber.org/protocol/workgroup' nickname='Lily'/></iq>")
        << QStringList{} << QStringList{"handleWorkgroupChangeNicknameResult(workgroup.xmpp.test|Lily|)"};
    // clang-format on
}

void AccountFamilyTest::received()
{
    // Reads the current row's columns itself, so the slot has no QFETCH of its own.
    wgtest::verifyReceivedRow();
}

void AccountFamilyTest::refusals_data()
{
    wgtest::addReceivedColumns();
    // Uses the same three columns as received_data, which lets both tests share the same
    // verification.
    wgtest::addRefusalRows(kReceivers);
}

void AccountFamilyTest::refusals()
{
    wgtest::verifyReceivedRow();
}

// Needs no GUI: the macro sets up a QCoreApplication. The moc file is included below because a
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(AccountFamilyTest)
#include "AccountFamilyTest.moc"
