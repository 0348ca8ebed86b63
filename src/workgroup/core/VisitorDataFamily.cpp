/*
 * Describes the visitor data exchanges as a table of elements, sends the requests and connects
 * handlers to the answers. A send method turns its arguments into name and value pairs and hands
 * them to the connection under an extension type; elements() holds the row for that type. Answers
 * come in through receivers built for the same types, one for each row that has a reply() or a
 * push(). The constructor adds the rows to the shared table, so the names used in a send have to
 * match its row.
 */
#include "workgroup/core/VisitorDataFamily.h"

#include "workgroup/core/WorkgroupConnection.h"
#include "workgroup/core/WorkgroupElementTable.h"
#include "workgroup/core/WorkgroupExtTypes.h"
#include "workgroup/core/WorkgroupNamespaces.h"

namespace velmora {

using namespace gloox;

// The rows tie each extension type to an element name, a namespace and field names. A plain name
// stands for an attribute and wgChild() for child text. Where request() has a second list, it
// names the fields the request carries: for "vcardnote-query" that is username alone, while the
// receiver reads all nine fields of the row from the answer.
const std::vector<velmora::WorkgroupElement>& VisitorDataFamily::elements()
{
    // Built once, on the first call, and C++ makes that initialisation thread-safe. In the
    // "query-user-tag2" row the reply list leaves out username, which is why
    // sendWorkgroupUserTag() stores it beside the request id. The request list of "add-to-crm"
    // puts sex before nickname, unlike its fields(); the header promises that wire order, so don't
    // merge the two lists.
    static const std::vector<velmora::WorkgroupElement> rows = {
        velmora::WorkgroupElement(ExtWorkgroupRemarkSave, "remark-save", XMLNS_WORKGROUP)
            .fields({"jid", "remark", "remarknickname"})
            .request(IQ::Set),
        velmora::WorkgroupElement(ExtWorkgroupRemarkQuery, "remark-query", XMLNS_WORKGROUP)
            .fields({"jid"})
            .request(IQ::Get),
        // The remark travels as child text here, as an attribute in "remark-save".
        velmora::WorkgroupElement(ExtWorkgroupRemarkQueryResult, "remark-query-result", XMLNS_WORKGROUP)
            .fields({"jid", velmora::wgChild("remark"), "remarknickname"})
            .push(velmora::WorkgroupIqResult)
            .receivedOrder({"jid", "remarknickname", "remark"}),
        velmora::WorkgroupElement(ExtWorkgroupUserTag, "query-user-tag2", XMLNS_TAG)
            .fields({"username", velmora::wgItem("nickname"), velmora::wgItem("sex"), velmora::wgItem("language"),
                     velmora::wgItem("country"), velmora::wgItem("province"), velmora::wgItem("city"),
                     velmora::wgItem("other")})
            .request(IQ::Get, {"username"})
            .addressedTo(velmora::WorkgroupAddressee::TagDomain)
            .reply({"nickname", "sex", "language", "country", "province", "city", "other"})
            .trust(velmora::WorkgroupTrust::TagService),
        velmora::WorkgroupElement(ExtWorkgroupVCardNoteQuery, "vcardnote-query", XMLNS_WORKGROUP)
            .fields({"username", "sex", "nickname", "type", "mobile", "email", "address", "birthday", "job"})
            .request(IQ::Get, {"username"})
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupVCardNoteUpdate, "vcardnote-update", XMLNS_WORKGROUP)
            .fields({"username", "sex", "nickname", "type", "mobile", "email", "address", "birthday", "job"})
            .request(IQ::Set)
            .reply({"username"}),
        velmora::WorkgroupElement(ExtWorkgroupDeviceInfoAndroidQuery, "deviceinfoandroid-query", XMLNS_WORKGROUP)
            .fields({"username", "devicemodel", "versionsdk", "versionrelease", "appversionname", "appversioncode"})
            .request(IQ::Get, {"username"})
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupDeviceInfoiOSQuery, "deviceinfoios-query", XMLNS_WORKGROUP)
            .fields({"username", "devicename", "systemname", "systemversion", "devicemodel", "devicelocalmodel",
                     "appname", "appversion", "applanguage", "appcountry"})
            .request(IQ::Get, {"username"})
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupDeviceInfoWebQuery, "deviceinfoweb-query", XMLNS_WORKGROUP)
            .fields({"username", "browser"})
            .request(IQ::Get, {"username"})
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupAddToCRM, "add-to-crm", XMLNS_WORKGROUP)
            .fields({"username", "nickname", "sex", "fromclient", "category", "country", "province", "city", "qq",
                     "email", "tel", "mobile", "company", "department", "job", "address", "remark", "callback",
                     "follow"})
            .request(IQ::Set,
                     {"username", "sex", "nickname", "fromclient", "category", "country", "province", "city", "qq",
                      "email", "tel", "mobile", "company", "department", "job", "address", "remark", "callback",
                      "follow"}),
        velmora::WorkgroupElement(ExtWeixinUserInfoQueryResult, "userinfo-query-result", XMLNS_WEIXIN_USERINFO)
            .fields({"jid", velmora::wgChild("subscribe"), velmora::wgChild("nickname"), velmora::wgChild("sex"),
                     velmora::wgChild("language"), velmora::wgChild("city"), velmora::wgChild("province"),
                     velmora::wgChild("country"), velmora::wgChild("headimgurl"), velmora::wgChild("subscribe_time")})
            .push(velmora::WorkgroupIqResult),
    };
    // The vector is static, so the reference stays valid after the return and repeated calls give
    // the same rows.
    return rows;
}

// The pointer is dereferenced in the initialiser, so it must not be null. The connection must also
// outlive this object, which keeps a reference to it.
VisitorDataFamily::VisitorDataFamily(WorkgroupConnection* connection) : m_wg(*connection)
{
    // The rows go into the shared table before a receiver for them is created. Three types get no
    // receiver below: remark save, remark query and add to CRM, whose rows have neither reply()
    // nor push().
    velmora::WorkgroupElementTable::instance().add(elements());
    // The extension type isn't passed here or in the lines below; each receiver's own constructor
    // names it.
    m_workgroupRemarkQueryResult = std::make_unique<WorkgroupRemarkQueryResult>(connection);
    m_workgroupUserTag = std::make_unique<WorkgroupUserTag>(connection);
    m_workgroupVCardNoteQuery = std::make_unique<WorkgroupVCardNoteQuery>(connection);
    m_workgroupVCardNoteUpdate = std::make_unique<WorkgroupVCardNoteUpdate>(connection);
    m_workgroupDeviceInfoAndroidQuery = std::make_unique<WorkgroupDeviceInfoAndroidQuery>(connection);
    m_workgroupDeviceInfoiOSQuery = std::make_unique<WorkgroupDeviceInfoiOSQuery>(connection);
    m_workgroupDeviceInfoWebQuery = std::make_unique<WorkgroupDeviceInfoWebQuery>(connection);
    m_weixinUserInfoQueryResult = std::make_unique<WeixinUserInfoQueryResult>(connection);
}

// Members are destroyed in reverse order of declaration, so the receivers go first and m_wg last.
// The connection itself isn't owned and lives on.
VisitorDataFamily::~VisitorDataFamily() = default;

// An empty remark or remarknickname is still handed on as a pair; nothing is left out at this
// point.
std::string VisitorDataFamily::sendWorkgroupRemarkSave(const std::string& to, const std::string& jid,
                                                       const std::string& remark, const std::string& remarknickname)
{
    return m_wg.sendWorkgroup(ExtWorkgroupRemarkSave, to,
                              {{"jid", jid}, {"remark", remark}, {"remarknickname", remarknickname}});
}

// The remark doesn't come back under this row's type. It arrives as ExtWorkgroupRemarkQueryResult
// and goes to the handler set with registerWorkgroupRemarkQueryResultHandler().
std::string VisitorDataFamily::sendWorkgroupRemarkQuery(const std::string& to, const std::string& jid)
{
    return m_wg.sendWorkgroup(ExtWorkgroupRemarkQuery, to, {{"jid", jid}});
}

std::string VisitorDataFamily::sendWorkgroupUserTag(const std::string& username)
{
    // No address is given, because the row for this type is marked addressedTo(TagDomain).
    const std::string id = m_wg.sendWorkgroup(ExtWorkgroupUserTag, {}, {{"username", username}});
    // Without an id there is nothing to match an answer by, so nothing is stored. Otherwise the
    // pair is kept for WorkgroupUserTag::deliver(), which looks up the username by the id of the
    // answer.
    if (!id.empty())
        m_workgroupUserTag->rememberRequest(id, username);
    return id;
}

// Only username goes out. The other eight fields of the row belong to the answer and are read in
// the receiver.
std::string VisitorDataFamily::sendWorkgroupVCardNoteQuery(const std::string& to, const std::string& username)
{
    return m_wg.sendWorkgroup(ExtWorkgroupVCardNoteQuery, to, {{"username", username}});
}

// Hands on all nine fields of the row, empty ones included. The answer lists username only, so it
// doesn't repeat the stored values.
std::string VisitorDataFamily::sendWorkgroupVCardNoteUpdate(const std::string& to, const std::string& username,
                                                            const std::string& sex, const std::string& nickname,
                                                            const std::string& type, const std::string& mobile,
                                                            const std::string& email, const std::string& address,
                                                            const std::string& birthday, const std::string& job)
{
    // The pairs are keyed by name, but all the arguments are strings: two swapped by a caller
    // compile and end up under the wrong names.
    return m_wg.sendWorkgroup(ExtWorkgroupVCardNoteUpdate, to,
                              {{"username", username},
                               {"sex", sex},
                               {"nickname", nickname},
                               {"type", type},
                               {"mobile", mobile},
                               {"email", email},
                               {"address", address},
                               {"birthday", birthday},
                               {"job", job}});
}

// Asks with the username alone; the receiver takes five more values from the answer, devicemodel
// to appversioncode.
std::string VisitorDataFamily::sendWorkgroupDeviceInfoAndroidQuery(const std::string& to, const std::string& username)
{
    return m_wg.sendWorkgroup(ExtWorkgroupDeviceInfoAndroidQuery, to, {{"username", username}});
}

// Works like the Android query under its own element, with nine values besides username in the
// answer, devicename to appcountry.
std::string VisitorDataFamily::sendWorkgroupDeviceInfoiOSQuery(const std::string& to, const std::string& username)
{
    return m_wg.sendWorkgroup(ExtWorkgroupDeviceInfoiOSQuery, to, {{"username", username}});
}

// The answer adds a single value to username, the browser text.
std::string VisitorDataFamily::sendWorkgroupDeviceInfoWebQuery(const std::string& to, const std::string& username)
{
    return m_wg.sendWorkgroup(ExtWorkgroupDeviceInfoWebQuery, to, {{"username", username}});
}

// No receiver is built for this type, so the class offers no callback for the outcome; the
// returned string is all a caller gets here.
std::string VisitorDataFamily::sendWorkgroupAddToCRM(
    const std::string& to, const std::string& username, const std::string& sex, const std::string& nickname,
    const std::string& fromclient, const std::string& category, const std::string& country, const std::string& province,
    const std::string& city, const std::string& qq, const std::string& email, const std::string& tel,
    const std::string& mobile, const std::string& company, const std::string& department, const std::string& job,
    const std::string& address, const std::string& remark, const std::string& callback, const std::string& follow)
{
    // The pairs follow the row's request list name for name. A new value needs a place in
    // fields(), in that request list, in the parameters and in these pairs.
    return m_wg.sendWorkgroup(ExtWorkgroupAddToCRM, to,
                              {{"username", username},
                               {"sex", sex},
                               {"nickname", nickname},
                               {"fromclient", fromclient},
                               {"category", category},
                               {"country", country},
                               {"province", province},
                               {"city", city},
                               {"qq", qq},
                               {"email", email},
                               {"tel", tel},
                               {"mobile", mobile},
                               {"company", company},
                               {"department", department},
                               {"job", job},
                               {"address", address},
                               {"remark", remark},
                               {"callback", callback},
                               {"follow", follow}});
}

// Like the seven register methods below, this hands the plain pointer to the receiver and keeps no
// copy. Nothing in this class deletes the handler.
void VisitorDataFamily::registerWorkgroupRemarkQueryResultHandler(WorkgroupRemarkQueryResultHandler* handler)
{
    m_workgroupRemarkQueryResult->registerHandler(handler);
}

// The username in this handler's results is filled in by the receiver when it finds the request id
// among the remembered ones.
void VisitorDataFamily::registerWorkgroupUserTagHandler(WorkgroupUserTagHandler* handler)
{
    m_workgroupUserTag->registerHandler(handler);
}

void VisitorDataFamily::registerWorkgroupVCardNoteQueryHandler(WorkgroupVCardNoteQueryHandler* handler)
{
    m_workgroupVCardNoteQuery->registerHandler(handler);
}

void VisitorDataFamily::registerWorkgroupVCardNoteUpdateHandler(WorkgroupVCardNoteUpdateHandler* handler)
{
    m_workgroupVCardNoteUpdate->registerHandler(handler);
}

// Android, iOS and web answers have separate receivers, so an application that wants all three
// registers three times.
void VisitorDataFamily::registerWorkgroupDeviceInfoAndroidQueryHandler(WorkgroupDeviceInfoAndroidQueryHandler* handler)
{
    m_workgroupDeviceInfoAndroidQuery->registerHandler(handler);
}

void VisitorDataFamily::registerWorkgroupDeviceInfoiOSQueryHandler(WorkgroupDeviceInfoiOSQueryHandler* handler)
{
    m_workgroupDeviceInfoiOSQuery->registerHandler(handler);
}

void VisitorDataFamily::registerWorkgroupDeviceInfoWebQueryHandler(WorkgroupDeviceInfoWebQueryHandler* handler)
{
    m_workgroupDeviceInfoWebQuery->registerHandler(handler);
}

// Serves pushes only: no send method of this class asks for this data.
void VisitorDataFamily::registerWeixinUserInfoQueryResultHandler(WeixinUserInfoQueryResultHandler* handler)
{
    m_weixinUserInfoQueryResult->registerHandler(handler);
}

} // namespace velmora
