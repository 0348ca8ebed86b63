// The visitor data family on the wire.

#include "CoreFixture.h"
#include "WireCheck.h"

#include <QtTest/QtTest>

using namespace wgtest;

// Checks the stanzas about a visitor's data: remarks, tags, note cards, device details, the CRM
// entry and WeChat user information. Requests come from a table of client calls with their
// expected IQ, and incoming stanzas from data rows with the expected answers and handler calls.
// Separate tests cover what a single row cannot: a tag domain changed at run time, tag results
// matched to earlier requests by IQ id, and a push without a handler. Each test run starts with a
// new CoreFixture, so pending requests and handler changes do not carry over.
#define NS "http://jabber.org/protocol/workgroup"
// The tag query has its own namespace and its own service. A result for it is expected from
// tag.xmpp.test; the same element from the workgroup service is dropped.
#define NS_TAG "http://jabber.org/protocol/tag"
// Only the WeChat push uses this namespace, although it is sent by the workgroup service like the
// other pushes.
#define NS_WEIXIN "http://jabber.org/protocol/weixin#userinfo"

namespace {

// Sender of the incoming stanzas except those of the tag service, and the first argument of the
// handlers that report a sender.
const char kSvc[] = "workgroup.xmpp.test";

// None of these calls takes an id, so the fifth value is nullptr throughout. The fourth is the
// recipient, which is kWorkgroupJid everywhere but in the tag query.
const CoreRequest kRequests[] = {
    {"remark-save",
     [](velmora::CoreClient& c) {
         return c.sendWorkgroupRemarkSave(kWorkgroupJid, "visitor1@xmpp.test/web", "pays late", "Mr. T");
     },
     "set", kWorkgroupJid, nullptr,
     "<remark-save xmlns='" NS "' jid='visitor1@xmpp.test/web' remark='pays late' remarknickname='Mr. T'/>"},
    {"remark-save with an empty remark",
     [](velmora::CoreClient& c) {
         // An empty remark is left out of the request, not sent as remark=''. The nickname after
         // it must still land in remarknickname and not move up into the free place.
         return c.sendWorkgroupRemarkSave(kWorkgroupJid, "visitor1@xmpp.test/web", "", "Mr. T");
     },
     "set", kWorkgroupJid, nullptr,
     "<remark-save xmlns='" NS "' jid='visitor1@xmpp.test/web' remarknickname='Mr. T'/>"},
    {"remark-query",
     [](velmora::CoreClient& c) { return c.sendWorkgroupRemarkQuery(kWorkgroupJid, "visitor1@xmpp.test/web"); }, "get",
     kWorkgroupJid, nullptr, "<remark-query xmlns='" NS "' jid='visitor1@xmpp.test/web'/>"},
    {"query-user-tag2 goes to the tag service",
     [](velmora::CoreClient& c) { return c.sendWorkgroupUserTag("visitor1"); }, "get", "tag.xmpp.test", nullptr,
     "<query-user-tag2 xmlns='" NS_TAG "' username='visitor1'/>"},
    {"vcardnote-query", [](velmora::CoreClient& c) { return c.sendWorkgroupVCardNoteQuery(kWorkgroupJid, "visitor1"); },
     "get", kWorkgroupJid, nullptr, "<vcardnote-query xmlns='" NS "' username='visitor1'/>"},
    {"vcardnote-update",
     [](velmora::CoreClient& c) {
         // Nine neighbouring string arguments follow the order of the attributes. Each has a
         // different value, so two swapped fields cannot cancel out in the comparison.
         return c.sendWorkgroupVCardNoteUpdate(kWorkgroupJid, "visitor1", "m", "Tom", "vip", "13800000000",
                                               "tom@mail.test", "1 Road", "1990-01-01", "driver");
     },
     "set", kWorkgroupJid, nullptr,
     "<vcardnote-update xmlns='" NS "' username='visitor1' sex='m' nickname='Tom' type='vip' mobile='13800000000' "
     "email='tom@mail.test' address='1 Road' birthday='1990-01-01' job='driver'/>"},
    {"deviceinfoandroid-query",
     [](velmora::CoreClient& c) { return c.sendWorkgroupDeviceInfoAndroidQuery(kWorkgroupJid, "visitor1"); }, "get",
     kWorkgroupJid, nullptr, "<deviceinfoandroid-query xmlns='" NS "' username='visitor1'/>"},
    {"deviceinfoios-query",
     [](velmora::CoreClient& c) { return c.sendWorkgroupDeviceInfoiOSQuery(kWorkgroupJid, "visitor1"); }, "get",
     kWorkgroupJid, nullptr, "<deviceinfoios-query xmlns='" NS "' username='visitor1'/>"},
    {"deviceinfoweb-query",
     [](velmora::CoreClient& c) { return c.sendWorkgroupDeviceInfoWebQuery(kWorkgroupJid, "visitor1"); }, "get",
     kWorkgroupJid, nullptr, "<deviceinfoweb-query xmlns='" NS "' username='visitor1'/>"},
    {"add-to-crm: nineteen attributes, sex before nickname",
     [](velmora::CoreClient& c) {
         // The last two values are easy to mix up: the time "2016-10-12 09:00:00" belongs in
         // callback, while the text "call back" belongs in follow. Likewise "vip" is the remark
         // here, whereas vcardnote-update uses it as the type.
         return c.sendWorkgroupAddToCRM(kWorkgroupJid, "visitor1", "m", "Tom", "web", "buyer", "CN", "GD", "SZ",
                                        "10001", "tom@mail.test", "0755-1", "13800000000", "ACME", "Sales", "driver",
                                        "1 Road", "vip", "2016-10-12 09:00:00", "call back");
     },
     "set", kWorkgroupJid, nullptr,
     "<add-to-crm xmlns='" NS "' username='visitor1' sex='m' nickname='Tom' fromclient='web' category='buyer' "
     "country='CN' province='GD' city='SZ' qq='10001' email='tom@mail.test' tel='0755-1' mobile='13800000000' "
     "company='ACME' department='Sales' job='driver' address='1 Road' remark='vip' callback='2016-10-12 09:00:00' "
     "follow='call back'/>"},
};

} // namespace

class VisitorDataFamilyTest : public QObject {
    Q_OBJECT

private slots:
    void requests_data();
    void requests();
    // Stands outside the request table because the domain has to be changed on the fixture before
    // the call is made.
    void userTagFollowsTheServerChoice();
    void received_data();
    void received();
    // Needs several stanzas on one client, which a data row with a single incoming IQ cannot
    // express.
    void userTagResultsNameTheVisitorOfTheirRequest();
    void weixinUserInfoWithoutHandlerIsAcknowledgedOnly();
};

void VisitorDataFamilyTest::requests_data()
{
    // Makes the rows from the array that requests() indexes, so a request added to the array is
    // tested without further code.
    addRequestRows(kRequests);
}

void VisitorDataFamilyTest::requests()
{
    QFETCH(int, index);
    CoreFixture f;
    // A new client for each row keeps an earlier request from showing up among the stanzas checked
    // here.
    verifyRequest(f.harness, kRequests[index]);
}

void VisitorDataFamilyTest::userTagFollowsTheServerChoice()
{
    CoreFixture f;
    f.harness.domains().setTagDomain("192.168.1.9");
    verifyRequest(f.harness,
                  CoreRequest{"ip tag domain", [](velmora::CoreClient& c) { return c.sendWorkgroupUserTag("v"); },
                              "get", "192.168.1.9", nullptr, "<query-user-tag2 xmlns='" NS_TAG "' username='v'/>"});
}

void VisitorDataFamilyTest::received_data()
{
    // The columns come first; each row then gives the incoming IQ, the answers and the calls, in
    // that order.
    addReceivedColumns();

    // clang-format off
    QTest::newRow("remark push of type result: acknowledged, then handled")
        << receivedIq("result", "r1", kSvc,
               "<remark-query-result xmlns='" NS "' jid='visitor1@xmpp.test/web' remarknickname='Mr. T'>"
               "<remark>pays late</remark></remark-query-result>")
        << answer(ack(kSvc, "r1"))
        << QStringList{"handleWorkgroupRemarkQueryResult(workgroup.xmpp.test|visitor1@xmpp.test/web|pays late|Mr. T)"};
    // The remark is read from a child element and the nickname from an attribute. With both
    // missing the handler is still called, with two empty strings after the jid.
    QTest::newRow("remark push without remark")
        << receivedIq("result", "r2", kSvc, "<remark-query-result xmlns='" NS "' jid='visitor1@xmpp.test/web'/>")
        << answer(ack(kSvc, "r2"))
        << QStringList{"handleWorkgroupRemarkQueryResult(workgroup.xmpp.test|visitor1@xmpp.test/web||)"};
    // This push is taken as a result, as in r1 and r2, and refused as a set. The refusal is an
    // error reply, so the server does not get the acknowledgement that r3 would otherwise look
    // like.
    QTest::newRow("remark push of type set is not taken")
        << receivedIq("set", "r3", kSvc, "<remark-query-result xmlns='" NS "' jid='visitor1@xmpp.test/web'/>")
        << answer(serviceUnavailable(kSvc, "r3")) << QStringList{};
    // The first argument is the visitor's name, which comes from the request that has the same id.
    // No request with id u1 was sent here, so it is empty. The second item, "Other", leaves no
    // trace.
    QTest::newRow("user tag: first item only, no sender")
        << receivedIq("result", "u1", "tag.xmpp.test",
               "<query-user-tag2 xmlns='" NS_TAG "'><item nickname='Tom' sex='m' language='zh' country='CN' "
               "province='GD' city='SZ' other='likes tea'/><item nickname='Other'/></query-user-tag2>")
        << QStringList{} << QStringList{"handleWorkgroupUserTagResult(|Tom|m|zh|CN|GD|SZ|likes tea)"};
    // Without an item the handler still runs, and all eight arguments are empty: seven separators
    // with nothing between them.
    QTest::newRow("user tag without item")
        << receivedIq("result", "u2", "tag.xmpp.test", "<query-user-tag2 xmlns='" NS_TAG "'/>") << QStringList{}
        << QStringList{"handleWorkgroupUserTagResult(|||||||)"};
    // Values count only inside an item. Even username='visitor1' on the element itself does not
    // fill the first argument.
    QTest::newRow("user tag values on the element are not read")
        << receivedIq("result", "u3", "tag.xmpp.test",
               "<query-user-tag2 xmlns='" NS_TAG "' username='visitor1' nickname='Tom' sex='m'/>")
        << QStringList{} << QStringList{"handleWorkgroupUserTagResult(|||||||)"};
    // Element, namespace and item are as in a good result, so the sender alone decides. As a
    // result it is dropped without an answer.
    QTest::newRow("user tag from the workgroup service is dropped")
        << receivedIq("result", "u4", kSvc, "<query-user-tag2 xmlns='" NS_TAG "'><item nickname='Tom'/></query-user-tag2>")
        << QStringList{} << QStringList{};
    // This is a reply and not a push, so no acknowledgement goes out, unlike the remark push of
    // the same IQ type.
    QTest::newRow("note card")
        << receivedIq("result", "n1", kSvc,
               "<vcardnote-query xmlns='" NS "' username='visitor1' sex='m' nickname='Tom' type='vip' "
               "mobile='138' email='t@mail.test' address='1 Road' birthday='1990-01-01' job='driver'/>")
        << QStringList{}
        << QStringList{"handleWorkgroupVCardNoteQueryResult(workgroup.xmpp.test|visitor1|m|Tom|vip|138|t@mail.test|"
                       "1 Road|1990-01-01|driver)"};
    // Carries the same attributes as n1 under the update element, but everything after username is
    // ignored: the call has just the sender and the user name.
    QTest::newRow("note card update confirms only the user name")
        << receivedIq("result", "n2", kSvc,
               "<vcardnote-update xmlns='" NS "' username='visitor1' sex='m' nickname='Tom' type='vip' "
               "mobile='138' email='t@mail.test' address='1 Road' birthday='1990-01-01' job='driver'/>")
        << QStringList{} << QStringList{"handleWorkgroupVCardNoteUpdateResult(workgroup.xmpp.test|visitor1)"};
    // The two version pairs hold different values (33 and 13, 2.1 and 21), so mixing up sdk with
    // release or version name with version code makes the row fail.
    QTest::newRow("android device")
        << receivedIq("result", "dev1", kSvc,
               "<deviceinfoandroid-query xmlns='" NS "' username='visitor1' devicemodel='Pixel' versionsdk='33' "
               "versionrelease='13' appversionname='2.1' appversioncode='21'/>")
        << QStringList{}
        << QStringList{"handleWorkgroupDeviceInfoAndroidQueryResult(workgroup.xmpp.test|visitor1|Pixel|33|13|2.1|21)"};
    // The attributes are written in exactly the reverse of the argument order, from appcountry to
    // username. The row passes only if they are read by name and not by position.
    QTest::newRow("ios device: devicename before systemname")
        << receivedIq("result", "dev2", kSvc,
               "<deviceinfoios-query xmlns='" NS "' appcountry='CN' applanguage='zh' appversion='3' appname='Shop' "
               "devicelocalmodel='iPhone' devicemodel='iPhone14' systemversion='17' systemname='iOS' "
               "devicename='Tom phone' username='visitor1'/>")
        << QStringList{}
        << QStringList{"handleWorkgroupDeviceInfoiOSQueryResult(workgroup.xmpp.test|visitor1|Tom phone|iOS|17|iPhone14|"
                       "iPhone|Shop|3|zh|CN)"};
    QTest::newRow("web device")
        << receivedIq("result", "dev3", kSvc, "<deviceinfoweb-query xmlns='" NS "' username='visitor1' browser='Firefox'/>")
        << QStringList{} << QStringList{"handleWorkgroupDeviceInfoWebQueryResult(workgroup.xmpp.test|visitor1|Firefox)"};
    // The payload names a known element, but the IQ is an error and its id belongs to no request
    // of this client. Neither a handler call nor an answer may follow.
    QTest::newRow("device error answering no request reaches nothing")
        << receivedIq("error", "dev4", kSvc,
               "<deviceinfoweb-query xmlns='" NS "' username='visitor1'/><error type='cancel'><item-not-found "
               "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error>")
        << QStringList{} << QStringList{};
    // Apart from the jid, the values are child elements. City comes before province and country
    // here, the opposite of the user tag result. Though the type is result, this is a push and is
    // acknowledged.
    QTest::newRow("weixin user information")
        << receivedIq("result", "w1", kSvc,
               "<userinfo-query-result xmlns='" NS_WEIXIN "' jid='oAbC@weixin.xmpp.test'><subscribe>1</subscribe>"
               "<nickname>Tom</nickname><sex>1</sex><language>zh_CN</language><city>SZ</city><province>GD</province>"
               "<country>CN</country><headimgurl>http://img.test/t.png</headimgurl>"
               "<subscribe_time>1476158400</subscribe_time></userinfo-query-result>")
        << answer(ack(kSvc, "w1"))
        << QStringList{"handleWeixinUserInfoQueryResult(workgroup.xmpp.test|oAbC@weixin.xmpp.test|1|Tom|1|zh_CN|SZ|GD|"
                       "CN|http://img.test/t.png|1476158400)"};
    // The push is taken only in the type the server uses for it; a set gets service-unavailable
    // and the handler is not called.
    QTest::newRow("weixin user information in a set is not taken")
        << receivedIq("set", "w2", kSvc, "<userinfo-query-result xmlns='" NS_WEIXIN "' jid='o@weixin.xmpp.test'/>")
        << answer(serviceUnavailable(kSvc, "w2")) << QStringList{};
    // remark-save is an element the client sends. Its echo in a result has no handler to go to,
    // and a result needs no answer, so nothing happens at all.
    QTest::newRow("a reply to remark-save reaches nothing")
        << receivedIq("result", "x1", kSvc, "<remark-save xmlns='" NS "' jid='visitor1@xmpp.test'/>") << QStringList{}
        << QStringList{};
    QTest::newRow("a reply to add-to-crm reaches nothing")
        << receivedIq("result", "x2", kSvc, "<add-to-crm xmlns='" NS "' username='visitor1'/>") << QStringList{}
        << QStringList{};
    // clang-format on
}

void VisitorDataFamilyTest::received()
{
    // Fetched by name and type from the columns of addReceivedColumns(): one string and two string
    // lists. An empty list means that nothing may be sent or called.
    QFETCH(QString, incoming);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, calls);
    CoreFixture f;
    verifyReceived(f.harness, f.recorder, incoming, answers, calls);
}

void VisitorDataFamilyTest::userTagResultsNameTheVisitorOfTheirRequest()
{
    // Both requests must go through one client, since that client has to remember which visitor
    // each id stands for.
    CoreFixture f;
    // The returned IQ id is the only link between request and result, as the result's payload does
    // not name the visitor. Hence both ids are kept and put into the results below.
    const std::string first = f.client().sendWorkgroupUserTag("visitor1");
    const std::string second = f.client().sendWorkgroupUserTag("visitor2");
    // Builds a tag result with a chosen id and nickname. The two-argument arg() fills both places
    // in one pass, so a "%2" inside the id would not be replaced by the nickname.
    const auto result = [](const std::string& id, const char* nickname) {
        return QStringLiteral("<iq type='result' id='%1' from='tag.xmpp.test'><query-user-tag2 xmlns='" NS_TAG
                              "'><item nickname='%2'/></query-user-tag2></iq>")
            .arg(QString::fromStdString(id), QString::fromLatin1(nickname));
    };
    // Answered in the opposite order: each result still names its own visitor.
    verifyReceived(f.harness, f.recorder, result(second, "Two"), {},
                   {"handleWorkgroupUserTagResult(visitor2|Two||||||)"});
    // The first request is still open after the second was answered: its id gives visitor1, not
    // the visitor asked about last.
    verifyReceived(f.harness, f.recorder, result(first, "One"), {},
                   {"handleWorkgroupUserTagResult(visitor1|One||||||)"});
    // A result for no request of ours names nobody.
    verifyReceived(f.harness, f.recorder, result("other", "X"), {}, {"handleWorkgroupUserTagResult(|X||||||)"});
}

void VisitorDataFamilyTest::weixinUserInfoWithoutHandlerIsAcknowledgedOnly()
{
    // The application attaches no handler to the WeChat push.
    CoreFixture f;
    // Takes away the handler that is otherwise attached, as row w1 shows by its recorded call. It
    // has to happen before the stanza is fed.
    f.client().registerWeixinUserInfoQueryResultHandler(nullptr);
    // The acknowledgement does not depend on a handler: the server still gets its answer for w1,
    // and the list of calls stays empty.
    verifyReceived(
        f.harness, f.recorder,
        receivedIq("result", "w1", kSvc, "<userinfo-query-result xmlns='" NS_WEIXIN "' jid='o@weixin.xmpp.test'/>"),
        answer(ack(kSvc, "w1")), {});
}

QTEST_GUILESS_MAIN(VisitorDataFamilyTest)
#include "VisitorDataFamilyTest.moc"
