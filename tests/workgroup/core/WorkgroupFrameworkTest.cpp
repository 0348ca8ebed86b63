// The framework's wire rules, each exercised on its own through a probe family and the
// library's real parsing and dispatch.

#include "ClientHarness.h"
#include "ProbeClient.h"
#include "WireCheck.h"

#include "workgroup/core/WorkgroupElementTable.h"
#include "workgroup/core/WorkgroupExtTypes.h"
#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReplyContext.h"
#include "workgroup/core/WorkgroupRequestTracker.h"

#include <gloox/disco.h>

#include <QtTest/QtTest>

#include <set>

using namespace gloox;
using wgtest::ack;
using wgtest::featureNotImplemented;
using wgtest::serviceUnavailable;
using namespace wgtest;

namespace {

// Service domain that stands as sender in most rows. The expected call strings spell it out as
// text, so a change here has to be made there too.
const char kWg[] = "workgroup.xmpp.test";

// One client with its recorder, built anew for a slot or a data row so that waiting requests and
// recorded calls do not carry over. The client is given the recorder's address, so the setup has
// to stay in scope for as long as stanzas are fed to it. Both members exist before the constructor
// body runs, which lets it register one with the other.
struct ProbeSetup {
    wgtest::ClientHarness<wgtest::ProbeClient> harness;
    wgtest::ProbeRecorder recorder;
    ProbeSetup() { harness.client().registerProbeHandler(&recorder); }
};

// Builds an incoming stanza as text. Nothing is escaped, so the caller passes values that are
// already valid XML. An empty sender leaves the from attribute out altogether, which is how the
// row without a sender is made.
QString iq(const QString& type, const QString& id, const QString& from, const QString& payload)
{
    QString text = QStringLiteral("<iq type='%1' id='%2'").arg(type, id);
    if (!from.isEmpty())
        text += QStringLiteral(" from='%1'").arg(from);
    // The payload is joined with plus instead of arg(), so a percent sign followed by a digit
    // inside it could not be taken for a placeholder.
    return text + QStringLiteral(">") + payload + QStringLiteral("</iq>");
}

// Expected answer list holding a single stanza. Rows that expect silence pass an empty QStringList
// instead.
QStringList one(const std::string& stanza)
{
    return {QString::fromStdString(stanza)};
}

// Counts matches rather than testing for presence, so a namespace advertised twice shows up as 2
// instead of passing unnoticed.
int featureCount(gloox::Disco* disco, const std::string& feature)
{
    int count = 0;
    for (const std::string& f : disco->features())
        count += f == feature ? 1 : 0;
    return count;
}

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data fills the table for the slot
// of the same name, which then runs once per row. Slots that drive a client build their own
// ProbeSetup. Incoming stanzas go through verifyReceived, which is given the expected answers and
// the expected recorder calls. Outgoing ones go through verifyRequest or are sent directly when
// only the returned id matters. Request ids tie the two directions together: send returns the id,
// and a later error is matched by it.
class WorkgroupFrameworkTest : public QObject {
    Q_OBJECT

private slots:
    void extensionTypesKeepTheProtocolOrderAboveTheLibrary();
    void requestPayloadIsWrittenByTheRow_data();
    void requestPayloadIsWrittenByTheRow();
    void receivedIqIsAnsweredAndHandled_data();
    void receivedIqIsAnsweredAndHandled();
    void pushWithoutHandlerIsAnsweredOnce();
    void replyWithoutHandlerIsDropped();
    void errorReplyReachesTheErrorOperation();
    void errorReplyFromForeignSenderIsDropped();
    void requestNeedsAnAddressee();
    void requestWaitsForTheConnection();
    void requestIdComesFromItsArgumentWhenGiven();
    void settingsAddresseeIsReadAtEachSend();
    void featuresAreAdvertisedOnceAndRemovedWithTheLastReceiver();
    void droppedReceiverNoLongerTakesItsElement();
    void unknownTypesAndFieldsAreProgrammingErrors();
    void requestTrackerForgetsTheOldestFirst();
    void errorReplyNamesTheKeyOfItsRequest();
};

// The right-hand numbers are written out by hand instead of being taken from the enum, so an
// enumerator inserted or moved in the header shifts the offsets and fails here.
void WorkgroupFrameworkTest::extensionTypesKeepTheProtocolOrderAboveTheLibrary()
{
    // Every type with the protocol's value: the numbers keep its order and gaps above the
    // library's own types, and no two types share a number.
    const std::vector<std::pair<int, int>> types = {
        {ExtWorkgroupOffer, 47},
        {ExtWorkgroupOfferRevoke, 48},
        {ExtWorkgroupQueryItems, 51},
        {ExtWorkgroupQueryCUWCategory, 52},
        {ExtWorkgroupQueryCUWCategoryItems, 53},
        {ExtWorkgroupCUWItemUpdate, 54},
        {ExtWorkgroupCUWItemDelete, 55},
        {ExtWorkgroupCUWCategoryAdd, 56},
        {ExtWorkgroupCUWCategoryUpdate, 57},
        {ExtWorkgroupCUWCategoryDelete, 58},
        {ExtWorkgroupCUWCategoryItemAdd, 59},
        {ExtWorkgroupRosterItems, 60},
        {ExtWorkgroupRosterOnline, 61},
        {ExtWorkgroupRosterOffline, 62},
        {ExtWorkgroupUserTag, 63},
        {ExtWorkgroupRemarkSave, 66},
        {ExtWorkgroupRemarkQuery, 67},
        {ExtWorkgroupRemarkQueryResult, 68},
        {ExtWorkgroupCloseSession, 70},
        {ExtWorkgroupCloseSessionByuser, 71},
        {ExtWorkgroupCloseSessionByagent, 72},
        {ExtWorkgroupTransferChat, 73},
        {ExtWorkgroupTransferChatInvite, 74},
        {ExtWorkgroupTransferChatOffline, 75},
        {ExtWorkgroupTransferChatAccept, 76},
        {ExtWorkgroupTransferChatReject, 77},
        {ExtWorkgroupTransferChatMessage, 78},
        {ExtWorkgroupSendFileRequest, 79},
        {ExtWorkgroupSendFileAccept, 80},
        {ExtWorkgroupSendFileReject, 81},
        {ExtWorkgroupSendFileCancel, 82},
        {ExtWeixinUserInfoQueryResult, 84},
        {ExtWorkgroupAcceptChat, 85},
        {ExtWorkgroupHistoryConversation, 86},
        {ExtWorkgroupHistoryConversationCount, 87},
        {ExtWorkgroupAgentRank, 88},
        {ExtWorkgroupMessage, 89},
        {ExtWorkgroupMessageAgent, 90},
        {ExtWorkgroupMessageCount, 91},
        {ExtWorkgroupMessageRecordSession, 92},
        {ExtWorkgroupMessageSession, 93},
        {ExtWorkgroupMessageSessionCount, 94},
        {ExtWorkgroupRate, 96},
        {ExtWorkgroupStats, 97},
        {ExtWorkgroupQuit, 98},
        {ExtWorkgroupMessageReceived, 99},
        {ExtWorkgroupBlock, 101},
        {ExtMsgid, 102},
        {ExtMsgtype, 103},
        {ExtMsguserjid, 104},
        {ExtMsgversion, 105},
        {ExtMsgtimestamp, 106},
        {ExtWorkgroupAddToCRM, 107},
        {ExtWorkgroupEvaluateChat, 108},
        {ExtWorkgroupChangeNickname, 110},
        {ExtWorkgroupChangePassword, 111},
        {ExtWorkgroupChangeStatus, 112},
        {ExtWorkgroupChangeAvatar, 113},
        {ExtWorkgroupCreateChatGroup, 114},
        {ExtWorkgroupChatGroupInvite, 115},
        {ExtWorkgroupChatGroupMembers, 116},
        {ExtWorkgroupChatGroupQuery, 117},
        {ExtWorkgroupChatGroupDelete, 118},
        {ExtWorkgroupChatSessionSubjectAdd, 119},
        {ExtWorkgroupChatSessionSubjectUpdate, 120},
        {ExtWorkgroupChatSessionSubjectDelete, 121},
        {ExtWorkgroupChatSessionSubjectQuery, 122},
        {ExtWorkgroupChatSessionEvaluate, 123},
        {ExtWorkgroupChatSessionQuery, 124},
        {ExtWorkgroupMonitorCurrentChats, 125},
        {ExtWorkgroupMonitorStats, 126},
        {ExtWorkgroupMonitorJoin, 127},
        {ExtWorkgroupMonitorStop, 128},
        {ExtWorkgroupMonitorSendMessage, 129},
        {ExtWorkgroupKnowledgeHumanAdd, 134},
        {ExtWorkgroupKnowledgeHumanUpdate, 135},
        {ExtWorkgroupKnowledgeHumanDelete, 136},
        {ExtWorkgroupKnowledgeHumanQuery, 137},
        {ExtWorkgroupKnowledgeRobotAdd, 138},
        {ExtWorkgroupKnowledgeRobotUpdate, 139},
        {ExtWorkgroupKnowledgeRobotDelete, 140},
        {ExtWorkgroupKnowledgeRobotQuery, 141},
        {ExtWorkgroupKnowledgeFileAdd, 142},
        {ExtWorkgroupKnowledgeFileDelete, 144},
        {ExtWorkgroupKnowledgeFileQuery, 145},
        {ExtWorkgroupNoticeFileAdd, 146},
        {ExtWorkgroupNoticeFileDelete, 148},
        {ExtWorkgroupNoticeFileQuery, 149},
        {ExtWorkgroupNoticeFileSave, 150},
        {ExtWorkgroupNoticeAll, 151},
        {ExtWorkgroupNoticeGroup, 152},
        {ExtWorkgroupNoticeAgent, 153},
        {ExtWorkgroupNoticeSave, 154},
        {ExtWorkgroupNoticeSend, 155},
        {ExtWorkgroupNoticeDelete, 156},
        {ExtWorkgroupNoticeUpdate, 157},
        {ExtWorkgroupHistoryChatSessionList, 158},
        {ExtWorkgroupHistoryChatSessionDetail, 159},
        {ExtWorkgroupHistoryChatSessionMsg, 160},
        {ExtWorkgroupLeaveMessageReply, 161},
        {ExtWorkgroupLeaveMessageReplyQuery, 162},
        {ExtWorkgroupQualityCheckSubmit, 163},
        {ExtWorkgroupQualityReCheckSubmit, 164},
        {ExtWorkgroupQualityCheckQuery, 165},
        {ExtWorkgroupQualityReCheckQuery, 166},
        {ExtWorkgroupQualityCheckComplain, 167},
        {ExtWorkgroupVCardNoteQuery, 168},
        {ExtWorkgroupVCardNoteUpdate, 169},
        {ExtWorkgroupCoopTaskAdd, 170},
        {ExtWorkgroupCoopTaskAnswer, 171},
        {ExtWorkgroupPingWeb, 185},
        {ExtWorkgroupMsgPreKnow, 186},
        {ExtWorkgroupDeviceInfoAndroidQuery, 187},
        {ExtWorkgroupDeviceInfoiOSQuery, 188},
        {ExtWorkgroupDeviceInfoWebQuery, 189},
    };
    // Catches a row lost from the table, which the loop could not notice. A new type needs its own
    // row and this count raised by one.
    QCOMPARE(types.size(), std::size_t(115));
    std::set<int> seen;
    for (const auto& [type, protocolValue] : types) {
        // gloox reserves the numbers up to ExtUser for its own extensions and tells extensions
        // apart by this number alone, so the comparison is strict.
        QVERIFY(type > ExtUser);
        // The first protocol value, 47, has to sit at ExtUser + 1, hence the 46. The last one,
        // 189, therefore has to be ExtUser + 143, and the gaps in between, such as 49 and 50, stay
        // unused.
        QCOMPARE(type - ExtUser, protocolValue - 46);
        // insert reports false in second when the number is already present. The failure message
        // prints the protocol value, which leads back to the row.
        QVERIFY2(seen.insert(type).second, qPrintable(QString::number(protocolValue)));
        // Upper bound of the range: a protocol type must not run into the block that starts at
        // ExtVelmoraPrivateFirst.
        QVERIFY(type < ExtVelmoraPrivateFirst);
    }
}

// The wire column is compared as exact text, so attribute order and quoting count. In the first
// row the fields are set as a, b, c, d, e, but b is written before a and d before c: the order
// comes from the element's row and not from the order of the setField calls.
void WorkgroupFrameworkTest::requestPayloadIsWrittenByTheRow_data()
{
    // The cell types streamed into a row must match these columns in order, because QFETCH looks a
    // value up by name and type.
    QTest::addColumn<int>("ext");
    QTest::addColumn<QStringList>("values"); // field=value
    QTest::addColumn<QString>("wire");

    // clang-format off
    QTest::newRow("written order, item, child text")
        << ExtProbeQuery << QStringList{"a=1", "b=2", "c=3", "d=4", "e=5"}
        << "<probe-query xmlns='urn:velmora:test:probe' b='2' a='1'><item d='4' c='3'/><e>5</e></probe-query>";
    // Only a is set. The attributes b, c and d disappear and so does the whole e child, but item
    // is written even with nothing in it.
    QTest::newRow("empty values leave attributes out, the item stays")
        << ExtProbeQuery << QStringList{"a=1"}
        << "<probe-query xmlns='urn:velmora:test:probe' a='1'><item/></probe-query>";
    QTest::newRow("all empty") << ExtProbeQuery << QStringList{}
                               << "<probe-query xmlns='urn:velmora:test:probe'><item/></probe-query>";
    // The fields are accepted by the payload without an error and simply have no place in the
    // written element.
    QTest::newRow("bare request ignores its fields")
        << ExtProbeBare << QStringList{"a=1", "b=2"} << "<probe-bare xmlns='urn:velmora:test:probe'/>";
    // Only the sending half of the renaming: the value goes out as fileid. The received rows cover
    // the other half, where the value is read from id.
    QTest::newRow("written under its own name")
        << ExtProbeRenamed << QStringList{"fileid=7"} << "<probe-renamed xmlns='urn:velmora:test:probe' fileid='7'/>";
    // Covers both places where text is written: all five XML special characters in an attribute,
    // and a less-than sign in the text of a child.
    QTest::newRow("markup is escaped") << ExtProbeQuery << QStringList{"a=<b>&'\"", "e=x<y"}
                                       << "<probe-query xmlns='urn:velmora:test:probe' "
                                          "a='&lt;b&gt;&amp;&apos;&quot;'><item/><e>x&lt;y</e></probe-query>";
    // XML 1.0 does not allow these control characters, while a tab is legal and stays. The hex
    // escapes end only because m and n are not hex digits; a letter from a to f in that place
    // would become part of the escape.
    QTest::newRow("control characters are removed, not the value")
        << ExtProbeQuery << QStringList{"a=re\x01mark", "e=li\x02ne\tend"}
        << "<probe-query xmlns='urn:velmora:test:probe' a='remark'><item/><e>line\tend</e></probe-query>";
    // fromLatin1 turns the byte 0xff into the character U+00FF, which the test body recognises and
    // turns back into the single raw byte. The expected bytes EF BF BD are U+FFFD in UTF-8.
    QTest::newRow("invalid UTF-8 becomes the replacement character")
        << ExtProbeQuery << QStringList{QString::fromLatin1("a=ab\xff")}
        << QString::fromUtf8("<probe-query xmlns='urn:velmora:test:probe' a='ab\xEF\xBF\xBD'><item/></probe-query>");
    // Counterpart of the row above: valid multi-byte sequences must come through the UTF-8 check
    // unchanged.
    QTest::newRow("Chinese text is kept")
        << ExtProbeQuery << QStringList{QString::fromUtf8("a=你好")}
        << QString::fromUtf8("<probe-query xmlns='urn:velmora:test:probe' a='你好'><item/></probe-query>");
    // clang-format on
}

// Writes the payload on its own, without sending it, so a failure points at the element's row or
// the escaping and not at addressing or ids.
void WorkgroupFrameworkTest::requestPayloadIsWrittenByTheRow()
{
    QFETCH(int, ext);
    QFETCH(QStringList, values);
    QFETCH(QString, wire);

    ProbeSetup setup; // registers the probe rows
    velmora::WorkgroupPayload payload(ext);
    for (const QString& value : values) {
        // Splits at the first equals sign, so a value may contain further ones. For "a=1" the
        // split is 1, the name is "a" and the value starts at index 2.
        const int split = value.indexOf('=');
        // Latin-1 keeps the raw invalid byte of the UTF-8 row as it is.
        const QByteArray raw =
            value.contains(QChar(0xff)) ? value.mid(split + 1).toLatin1() : value.mid(split + 1).toUtf8();
        payload.setField(value.left(split).toStdString(), raw.toStdString());
    }
    // tag() hands over a new Tag that the caller has to delete, hence the unique_ptr.
    std::unique_ptr<Tag> tag(payload.tag());
    QCOMPARE(QString::fromStdString(tag->xml()), wire);
}

// Each row gives an incoming stanza, the exact stanzas the client must answer with, and the
// handler calls it must lead to. A call is recorded as the element's name with the sender followed
// by the field values, separated by bars. An empty list is an expectation too: nothing may be
// sent, or nothing may be called.
void WorkgroupFrameworkTest::receivedIqIsAnsweredAndHandled_data()
{
    addReceivedColumns();

    // Two details here are traps for the parser. The second item must not overwrite the 3 and 4 of
    // the first, and the text of e is cut in two by a child element, so "fi" and "ve" have to be
    // joined to "five".
    const QString full = "<probe-query xmlns='urn:velmora:test:probe' a='1' b='2'><item c='3' d='4'/>"
                         "<item c='x' d='y'/><e>fi<x/>ve</e></probe-query>";
    // clang-format off
    QTest::newRow("reply: first item only, child text joined")
        << iq("result", "r1", kWg, full) << QStringList{}
        << QStringList{"probe-query(workgroup.xmpp.test|1|2|3|4|five)"};
    // Only a is present, so the call ends in four empty values: b, c, d and e. The handler gets
    // the call all the same and has to cope with empty strings.
    QTest::newRow("reply without item or child: empty values, still one call")
        << iq("result", "r1", kWg, "<probe-query xmlns='urn:velmora:test:probe' a='1'/>") << QStringList{}
        << QStringList{"probe-query(workgroup.xmpp.test|1||||)"};
    // The value arrives as a space, a less-than sign, 1, an ampersand and a space. Both outer
    // spaces have to survive.
    QTest::newRow("reply: entities resolved, nothing trimmed")
        << iq("result", "r1", kWg, "<probe-query xmlns='urn:velmora:test:probe' a=' &lt;1&amp; '/>") << QStringList{}
        << QStringList{"probe-query(workgroup.xmpp.test| <1& ||||)"};
    // The element is recognised but has the wrong iq type. A set or get obliges the receiver to
    // answer, so the refusal is sent as service-unavailable and the handler is not called.
    QTest::newRow("reply of type set is declined")
        << iq("set", "r2", kWg, full) << one(serviceUnavailable(kWg, "r2")) << QStringList{};
    QTest::newRow("reply of type get is declined")
        << iq("get", "r3", kWg, full) << one(serviceUnavailable(kWg, "r3")) << QStringList{};
    // The client has sent nothing in this row, so r4 matches no waiting request. An error is not
    // answered either, as that could make two parties send errors back and forth.
    QTest::newRow("error carrying the element but answering no request reaches nothing")
        << iq("error", "r4", kWg,
               "<probe-query xmlns='urn:velmora:test:probe'/><error type='cancel'><item-not-found "
               "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error>")
        << QStringList{} << QStringList{};
    // The recorded sender is in lower case: the address is normalised when it is parsed, and the
    // comparison with the service domain works on that form.
    QTest::newRow("sender letter case does not matter")
        << iq("result", "r5", "WorkGroup.XMPP.test", full) << QStringList{}
        << QStringList{"probe-query(workgroup.xmpp.test|1|2|3|4|five)"};
    // Unlike a set or get from a foreign domain, a result calls for no answer, so it is dropped in
    // silence.
    QTest::newRow("reply from a foreign domain is dropped")
        << iq("result", "r6", "workgroup.evil.test", full) << QStringList{} << QStringList{};
    // The domain has to match as a whole. A comparison by suffix would let this sender through.
    QTest::newRow("reply from a sub-domain of the service is dropped")
        << iq("result", "r7", "x.workgroup.xmpp.test", full) << QStringList{} << QStringList{};
    QTest::newRow("reply without sender is dropped") << iq("result", "r8", "", full) << QStringList{} << QStringList{};
    // The parent domain is not enough either: xmpp.test is the users' domain and differs from
    // workgroup.xmpp.test.
    QTest::newRow("reply from a colleague's account is dropped")
        << iq("result", "r9", "agent2@xmpp.test/pc", full) << QStringList{} << QStringList{};
    // clang-format on

    // clang-format off
    QTest::newRow("push: acknowledged first, then handled")
        << iq("set", "p1", kWg,
               "<probe-push xmlns='urn:velmora:test:probe' jid='v@xmpp.test'><note>hi</note></probe-push>")
        << one(ack(kWg, "p1")) << QStringList{"probe-push(workgroup.xmpp.test|v@xmpp.test|hi)"};
    // A sender with a local part is accepted as long as its domain is the service, and the
    // acknowledgement goes back to that full address. The missing attribute and the missing note
    // both arrive as empty values.
    QTest::newRow("push without its child")
        << iq("set", "p2", "wg1@workgroup.xmpp.test", "<probe-push xmlns='urn:velmora:test:probe'/>")
        << one(ack("wg1@workgroup.xmpp.test", "p2")) << QStringList{"probe-push(wg1@workgroup.xmpp.test||)"};
    // The sender is right but the type is not: probe-push takes set only, and a get still has to
    // be answered.
    QTest::newRow("push of type get: not acknowledged, declined")
        << iq("get", "p3", kWg, "<probe-push xmlns='urn:velmora:test:probe'/>") << one(serviceUnavailable(kWg, "p3"))
        << QStringList{};
    // Same mismatch as in the row before, but a result must not be answered, so nothing is sent.
    QTest::newRow("push of type result: dropped")
        << iq("result", "p4", kWg, "<probe-push xmlns='urn:velmora:test:probe'/>") << QStringList{} << QStringList{};
    // The sender is checked before the acknowledgement goes out. A foreign set must not be
    // acknowledged, yet it needs some answer, hence the refusal addressed to the foreign domain.
    QTest::newRow("push from a foreign domain: not acknowledged, declined")
        << iq("set", "p5", "evil.test", "<probe-push xmlns='urn:velmora:test:probe'/>")
        << one(serviceUnavailable("evil.test", "p5")) << QStringList{};
    // probe-any drops the type check that probe-push has. It is acknowledged and handled even as a
    // result or, in the next row, as an error, types that are otherwise never answered in these
    // rows.
    QTest::newRow("push of any type: result")
        << iq("result", "p6", kWg, "<probe-any xmlns='urn:velmora:test:probe' x='1'/>") << one(ack(kWg, "p6"))
        << QStringList{"probe-any(workgroup.xmpp.test|1)"};
    QTest::newRow("push of any type: error")
        << iq("error", "p7", kWg, "<probe-any xmlns='urn:velmora:test:probe' x='1'/>") << one(ack(kWg, "p7"))
        << QStringList{"probe-any(workgroup.xmpp.test|1)"};
    // clang-format on

    // clang-format off
    QTest::newRow("swallowed: no answer, no call")
        << iq("set", "s1", kWg, "<probe-swallow xmlns='urn:velmora:test:probe'/>") << QStringList{} << QStringList{};
    // Swallowing does not bypass the sender check. From elsewhere the same element is refused like
    // any other request.
    QTest::newRow("swallowed only from the service")
        << iq("set", "s2", "evil.test", "<probe-swallow xmlns='urn:velmora:test:probe'/>")
        << one(serviceUnavailable("evil.test", "s2")) << QStringList{};
    // clang-format on

    // clang-format off
    QTest::newRow("tag service reply")
        << iq("result", "t1", "tag.xmpp.test",
               "<probe-tag xmlns='urn:velmora:test:probe' username='u'><item nickname='n'/></probe-tag>")
        << QStringList{} << QStringList{"probe-tag(tag.xmpp.test||n)"};
    // Each element has its own allowed sender. Being the workgroup service does not help for an
    // element that belongs to the tag service.
    QTest::newRow("tag reply from the workgroup service is dropped")
        << iq("result", "t2", kWg, "<probe-tag xmlns='urn:velmora:test:probe'><item nickname='n'/></probe-tag>")
        << QStringList{} << QStringList{};
    // Both attributes are present and the value must be 9. Reading fileid, the name used when
    // sending, would give 8.
    QTest::newRow("read under another name")
        << iq("result", "n1", kWg, "<probe-renamed xmlns='urn:velmora:test:probe' fileid='8' id='9'/>") << QStringList{}
        << QStringList{"probe-renamed(workgroup.xmpp.test|9)"};
    // clang-format on

    // clang-format off
    QTest::newRow("element in another namespace is not recognised")
        << iq("set", "x1", kWg, "<probe-query xmlns='urn:velmora:test:probe#other'/>")
        << one(featureNotImplemented(kWg, "x1")) << QStringList{};
    // Not recognised, as in the row above, but a result gets no answer, so the two rows differ
    // only in the reply.
    QTest::newRow("element without namespace is not recognised")
        << iq("result", "x2", kWg, "<probe-query a='1'/>") << QStringList{} << QStringList{};
    // feature-not-implemented means that no receiver knows the element. service-unavailable in the
    // rows further up means that the element was known but its type or sender was refused.
    QTest::newRow("unknown element of a known namespace")
        << iq("get", "x3", kWg, "<probe-unknown xmlns='urn:velmora:test:probe'/>")
        << one(featureNotImplemented(kWg, "x3")) << QStringList{};
    // The namespace that makes probe-query unknown two rows up is valid for probe-other, so the
    // match is on name and namespace together.
    QTest::newRow("second namespace") << iq("result", "x4", kWg,
                                             "<probe-other xmlns='urn:velmora:test:probe#other' a='1'/>")
                                      << QStringList{} << QStringList{"probe-other(workgroup.xmpp.test|1)"};
    // probe-session can be sent but has no receiver, so its element is treated as unknown when it
    // comes in.
    QTest::newRow("request-only element coming back is dropped")
        << iq("result", "x5", kWg, "<probe-session xmlns='urn:velmora:test:probe' chatsessionid='1'/>") << QStringList{}
        << QStringList{};
    // clang-format on
}

// The setup is created inside the body and so once per row, which keeps a row from seeing calls or
// waiting requests of an earlier one.
void WorkgroupFrameworkTest::receivedIqIsAnsweredAndHandled()
{
    QFETCH(QString, incoming);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, calls);
    ProbeSetup setup;
    wgtest::verifyReceived(setup.harness, setup.recorder, incoming, answers, calls);
}

// The acknowledgement belongs to the protocol and does not depend on a handler. Without it the
// sender would get no reply, and a second answer from the library's fallback for unhandled
// requests would be just as wrong.
void WorkgroupFrameworkTest::pushWithoutHandlerIsAnsweredOnce()
{
    ProbeSetup setup;
    setup.harness.client().registerProbeHandler(nullptr);
    wgtest::verifyReceived(setup.harness, setup.recorder,
                           iq("set", "p1", kWg, "<probe-push xmlns='urn:velmora:test:probe'/>"), one(ack(kWg, "p1")),
                           {});
}

// Registering nullptr takes the handler away again. Neither a result nor an error may then be
// answered or lead to a call on the missing handler.
void WorkgroupFrameworkTest::replyWithoutHandlerIsDropped()
{
    ProbeSetup setup;
    setup.harness.client().registerProbeHandler(nullptr);
    wgtest::verifyReceived(setup.harness, setup.recorder,
                           iq("result", "r1", kWg, "<probe-query xmlns='urn:velmora:test:probe' a='1'/>"), {}, {});
    wgtest::verifyReceived(setup.harness, setup.recorder,
                           iq("error", "r2", kWg, "<probe-query xmlns='urn:velmora:test:probe' a='1'/>"), {}, {});
}

// Follows the life of a waiting request. It starts with send, which returns the id, and ends with
// the first matching result or error. The error may come from the bare service domain although the
// request went to wg1 at that domain, and the recorded call names the sender of the error.
void WorkgroupFrameworkTest::errorReplyReachesTheErrorOperation()
{
    ProbeSetup setup;
    auto& h = setup.harness;
    const std::string id = h.client().send(ExtProbeQuery, "wg1@workgroup.xmpp.test", {});
    h.takeSent();
    const QString error = QStringLiteral("<error type='wait'><resource-constraint "
                                         "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error>");
    // An error without the element still reaches the operation of the request it answers...
    wgtest::verifyReceived(h, setup.recorder, iq("error", QString::fromStdString(id), kWg, error), {},
                           {"probe-error(workgroup.xmpp.test|error:resource-constraint)"});
    // ...once: the request is no longer waiting.
    wgtest::verifyReceived(h, setup.recorder, iq("error", QString::fromStdString(id), kWg, error), {}, {});
    // An error for an id that no request carries reaches nothing.
    wgtest::verifyReceived(h, setup.recorder, iq("error", "unknown", kWg, error), {}, {});
    // A request answered by its result is no longer waiting either.
    const std::string answered = h.client().send(ExtProbeQuery, "wg1@workgroup.xmpp.test", {});
    // Fed directly because the reply itself is not under test; it only has to use up the waiting
    // request.
    h.feed(iq("result", QString::fromStdString(answered), kWg, "<probe-query xmlns='urn:velmora:test:probe'/>")
               .toStdString());
    // Removes the probe-query call the result has just caused, so that the empty expectation in
    // the next line speaks of the error alone.
    setup.recorder.clearCalls();
    wgtest::verifyReceived(h, setup.recorder, iq("error", QString::fromStdString(answered), kWg, error), {}, {});
    // Requests without a receiver are not waited for.
    const std::string requestOnly = h.client().send(ExtProbeSession, "wg1@workgroup.xmpp.test", {});
    wgtest::verifyReceived(h, setup.recorder, iq("error", QString::fromStdString(requestOnly), kWg, error), {}, {});

    // The same for an error that carries the element: only the waiting request's, once.
    const QString withElement = "<probe-query xmlns='urn:velmora:test:probe'/>" + error;
    wgtest::verifyReceived(h, setup.recorder, iq("error", "stray", kWg, withElement), {}, {});
    const std::string waiting = h.client().send(ExtProbeQuery, "wg1@workgroup.xmpp.test", {});
    h.takeSent();
    // The element inside the error must not be taken for a normal reply: the expected call is
    // probe-error, not probe-query.
    wgtest::verifyReceived(h, setup.recorder, iq("error", QString::fromStdString(waiting), kWg, withElement), {},
                           {"probe-error(workgroup.xmpp.test|error:resource-constraint)"});
    wgtest::verifyReceived(h, setup.recorder, iq("error", QString::fromStdString(waiting), kWg, withElement), {}, {});
    // Nor does another element's waiting request make it an error of this one.
    const std::string other = h.client().send(ExtProbeTag, "", {});
    // The empty addressee is fine for probe-tag, which takes its address from the settings.
    h.takeSent();
    wgtest::verifyReceived(h, setup.recorder, iq("error", QString::fromStdString(other), kWg, withElement), {}, {});
}

// The sender is checked before the request is looked up and removed. In the other order a stanza
// from elsewhere with the right id would end the wait, and the real error would find no request.
void WorkgroupFrameworkTest::errorReplyFromForeignSenderIsDropped()
{
    ProbeSetup setup;
    auto& h = setup.harness;
    const QString id = QString::fromStdString(h.client().send(ExtProbeQuery, "wg1@workgroup.xmpp.test", {}));
    const QString error = "<error type='cancel'><not-allowed xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error>";
    wgtest::verifyReceived(h, setup.recorder, iq("error", id, "evil.test", error), {}, {});
    // The forged error did not use up the request: the real one still arrives.
    wgtest::verifyReceived(h, setup.recorder, iq("error", id, "wg1@workgroup.xmpp.test", error), {},
                           {"probe-error(wg1@workgroup.xmpp.test|error:not-allowed)"});
}

// Three ways to have no usable address: none given, one that does not parse, and an empty tag
// domain for an element addressed by the settings. Each gives an empty id, which callers can test
// for, and nothing goes out.
void WorkgroupFrameworkTest::requestNeedsAnAddressee()
{
    ProbeSetup setup;
    auto& h = setup.harness;
    QCOMPARE(h.client().send(ExtProbeQuery, "", {}), std::string());
    QCOMPARE(h.client().send(ExtProbeQuery, "not a jid@x", {}), std::string());
    h.domains().setTagDomain("");
    QCOMPARE(h.client().send(ExtProbeTag, "", {}), std::string());
    QVERIFY(h.takeSent().empty());
}

// While disconnected, send returns an empty id just as it does without an addressee, and no stanza
// is written.
void WorkgroupFrameworkTest::requestWaitsForTheConnection()
{
    ProbeSetup setup;
    auto& h = setup.harness;
    h.connection().setConnected(false);
    QCOMPARE(h.client().send(ExtProbeQuery, "wg1@workgroup.xmpp.test", {}), std::string());
    QVERIFY(h.takeSent().empty());
}

// The last argument of send becomes the iq id only for elements whose row asks for it. An empty
// argument, or an element without that rule, gets a generated id.
void WorkgroupFrameworkTest::requestIdComesFromItsArgumentWhenGiven()
{
    ProbeSetup setup;
    auto& h = setup.harness;
    using Case = wgtest::RequestCase<wgtest::ProbeClient>;
    const std::string session = "20161011120000-visitor";
    // A case lists its name, the call, then the expected type, addressee, id and payload. A
    // nullptr as id stands for a generated one that cannot be known beforehand.
    wgtest::verifyRequest(
        h,
        Case{"id from argument",
             [&](wgtest::ProbeClient& c) {
                 // The session is passed twice on purpose, once as the value of the field and once
                 // as the id. The two are independent: the field alone does not set the id.
                 return c.send(ExtProbeSession, "wg1@workgroup.xmpp.test", {{"chatsessionid", session}}, session);
             },
             "set", "wg1@workgroup.xmpp.test", "20161011120000-visitor",
             "<probe-session xmlns='urn:velmora:test:probe' chatsessionid='20161011120000-visitor'/>"});
    wgtest::verifyRequest(
        h,
        Case{"empty argument: fresh id",
             [](wgtest::ProbeClient& c) { return c.send(ExtProbeSession, "wg1@workgroup.xmpp.test"); }, "set",
             "wg1@workgroup.xmpp.test", nullptr, "<probe-session xmlns='urn:velmora:test:probe'/>"});
    wgtest::verifyRequest(
        h,
        Case{"other elements ignore the argument",
             [](wgtest::ProbeClient& c) { return c.send(ExtProbeQuery, "wg1@workgroup.xmpp.test", {}, "mine"); }, "get",
             "wg1@workgroup.xmpp.test", nullptr, "<probe-query xmlns='urn:velmora:test:probe'><item/></probe-query>"});
    // Two identical requests go out with two ids.
    const std::string first = h.client().send(ExtProbeQuery, "wg1@workgroup.xmpp.test");
    const std::string second = h.client().send(ExtProbeQuery, "wg1@workgroup.xmpp.test");
    // Waiting requests are found by id, so a repeated id would make the two impossible to tell
    // apart when an error arrives.
    QVERIFY(first != second);
}

// probe-tag goes to the configured tag domain whatever the caller passes, which is why the lambda
// hands over an address that must not appear in the stanza. The same lambda is used before and
// after the change, so only the setting can make the difference.
void WorkgroupFrameworkTest::settingsAddresseeIsReadAtEachSend()
{
    ProbeSetup setup;
    auto& h = setup.harness;
    using Case = wgtest::RequestCase<wgtest::ProbeClient>;
    const auto send = [](wgtest::ProbeClient& c) {
        return c.send(ExtProbeTag, "ignored@else.test", {{"username", "u1"}});
    };
    wgtest::verifyRequest(h,
                          Case{"tag domain", send, "get", "tag.xmpp.test", nullptr,
                               "<probe-tag xmlns='urn:velmora:test:probe' username='u1'/>"});
    // Changed on the running client without registering anything again. A value cached at start-up
    // would still give tag.xmpp.test.
    h.domains().setTagDomain("10.0.0.7");
    wgtest::verifyRequest(h,
                          Case{"changed tag domain", send, "get", "10.0.0.7", nullptr,
                               "<probe-tag xmlns='urn:velmora:test:probe' username='u1'/>"});
}

// Several receivers share one namespace, but disco must list it once. It may go only when the last
// receiver naming it is dropped, otherwise the client would deny a feature it still handles.
void WorkgroupFrameworkTest::featuresAreAdvertisedOnceAndRemovedWithTheLastReceiver()
{
    ProbeSetup setup;
    auto& client = setup.harness.client();
    QCOMPARE(featureCount(client.disco(), wgtest::XMLNS_PROBE), 1);
    QCOMPARE(featureCount(client.disco(), wgtest::XMLNS_PROBE_OTHER), 0); // its row names none
    // Drops all receivers naming the namespace but one, so the count has to stay at 1 until
    // probe-renamed goes as well.
    for (int ext : {ExtProbeQuery, ExtProbePush, ExtProbeAny, ExtProbeTag})
        client.dropReceiver(ext);
    QCOMPARE(featureCount(client.disco(), wgtest::XMLNS_PROBE), 1); // one receiver still names it
    client.dropReceiver(ExtProbeRenamed);
    QCOMPARE(featureCount(client.disco(), wgtest::XMLNS_PROBE), 0);
}

// The handler is still registered, but without the receiver the element counts as unknown. The
// answer is therefore feature-not-implemented and neither an acknowledgement nor a refusal.
void WorkgroupFrameworkTest::droppedReceiverNoLongerTakesItsElement()
{
    ProbeSetup setup;
    setup.harness.client().dropReceiver(ExtProbePush);
    wgtest::verifyReceived(setup.harness, setup.recorder,
                           iq("set", "p1", kWg, "<probe-push xmlns='urn:velmora:test:probe'/>"),
                           one(featureNotImplemented(kWg, "p1")), {});
}

// These mistakes lie in the calling code and not in the input, so they throw instead of returning
// the empty id used for a missing address or connection.
void WorkgroupFrameworkTest::unknownTypesAndFieldsAreProgrammingErrors()
{
    ProbeSetup setup;
    // 183 lies in the gap between 171 and 185 of the protocol's values, so no row exists for it.
    QVERIFY_EXCEPTION_THROWN(setup.harness.client().send(wgExt(183), "wg1@workgroup.xmpp.test"), std::logic_error);
    // A misspelt field name must not vanish silently from the request.
    QVERIFY_EXCEPTION_THROWN(setup.harness.client().send(ExtProbeQuery, "wg1@workgroup.xmpp.test", {{"nofield", "x"}}),
                             std::logic_error);
    // probe-push has a row, but only for receiving, so it cannot be sent.
    QVERIFY_EXCEPTION_THROWN(setup.harness.client().send(ExtProbePush, "wg1@workgroup.xmpp.test"), std::logic_error);
    // A second, different row for a type already taken.
    const std::vector<velmora::WorkgroupElement> clash = {
        velmora::WorkgroupElement(ExtProbeQuery, "other-query", wgtest::XMLNS_PROBE)};
    // The type already belongs to probe-query, and a second name for it would leave open which
    // element to write or read.
    QVERIFY_EXCEPTION_THROWN(velmora::WorkgroupElementTable::instance().add(clash), std::logic_error);
    // A reply may only name fields the row has declared, and b is not among them. The mistake
    // surfaces while the row is being built, before it reaches the table.
    QVERIFY_EXCEPTION_THROWN(
        velmora::WorkgroupElement(ExtProbeQuery, "x", wgtest::XMLNS_PROBE).fields({"a"}).reply({"b"}),
        std::logic_error);
}

// With room for three, the order after renewing a is b, c, a. Adding d pushes out b and leaves c,
// a, d. The bound keeps requests that are never answered from piling up.
void WorkgroupFrameworkTest::requestTrackerForgetsTheOldestFirst()
{
    velmora::WorkgroupRequestTracker tracker(3);
    tracker.remember("a", 1);
    tracker.remember("b", 2);
    tracker.remember("c", 3);
    tracker.remember("a", 4); // renewed: now the newest
    tracker.remember("d", 5); // "b" is the oldest and goes
    QCOMPARE(tracker.size(), std::size_t(3));
    // take returns 0 for an id that is not waiting, so 0 cannot serve as the type of a request.
    QCOMPARE(tracker.take("b"), 0);
    // peek leaves the entry in place, which the take after it proves. The value is 4 and not 1:
    // renewing replaced the type as well as the age.
    QCOMPARE(tracker.peek("a"), 4);
    QCOMPARE(tracker.take("a"), 4);
    QCOMPARE(tracker.take("a"), 0);
    QCOMPARE(tracker.take("c"), 3);
    QCOMPARE(tracker.take("d"), 5);
    QCOMPARE(tracker.size(), std::size_t(0));
}

// A key attached to a waiting request must come back with the error that answers it, even when
// several requests of the same type are open and their errors arrive in another order.
void WorkgroupFrameworkTest::errorReplyNamesTheKeyOfItsRequest()
{
    ProbeSetup setup;
    auto& h = setup.harness;
    const std::string first = h.client().send(ExtProbeQuery, "wg1@workgroup.xmpp.test", {});
    const std::string second = h.client().send(ExtProbeQuery, "wg1@workgroup.xmpp.test", {});
    const std::string plain = h.client().send(ExtProbeQuery, "wg1@workgroup.xmpp.test", {});
    h.takeSent();
    QVERIFY(h.client().labelRequest(first, "S1"));
    QVERIFY(h.client().labelRequest(second, "S2"));
    // Labelling succeeds only while the id is waiting, so a caller learns from the result that the
    // key was not stored.
    QVERIFY(!h.client().labelRequest("nobody-waits", "S9"));
    const QString error = QStringLiteral("<error type='cancel'><not-allowed "
                                         "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error>");
    // Answered out of order: each error operation sees its own reply's id and its request's key.
    for (const std::string& id : {second, plain, first})
        wgtest::verifyReceived(h, setup.recorder, iq("error", QString::fromStdString(id), kWg, error), {},
                               {"probe-error(workgroup.xmpp.test|error:not-allowed)"});
    // Each entry is the id and the key joined by a bar, in the order the errors came in. The
    // unlabelled request shows an empty key and does not inherit S2 from the one answered before
    // it.
    QCOMPARE(setup.recorder.replyContexts, (std::vector<std::string>{second + "|S2", plain + "|", first + "|S1"}));
    // The context holds only while an operation runs. A value left behind would be taken for that
    // of the next reply.
    QVERIFY(velmora::WorkgroupReplyContext::id().empty() && velmora::WorkgroupReplyContext::key().empty());

    // A request sent again with the same id starts without a key.
    velmora::WorkgroupRequestTracker tracker;
    tracker.remember("a", 1);
    QVERIFY(tracker.label("a", "K"));
    tracker.remember("a", 1);
    // Starts with a value that cannot be the result, so the check also proves that take overwrites
    // the string when there is no key.
    std::string key = "unset";
    QCOMPARE(tracker.take("a", &key), 1);
    QCOMPARE(key, std::string());
}

// Needs no display, as only a QCoreApplication is created. The moc include after it is required
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(WorkgroupFrameworkTest)
#include "WorkgroupFrameworkTest.moc"
