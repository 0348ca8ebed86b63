/*
 * Describes the notice stanzas as table rows, sends them and connects their answers to handlers.
 * elements() ties each extension type to an element name, its fields and the IQ type of its
 * request; the constructor adds those rows to the shared element table and then creates one
 * receiver per row. A send method packs its arguments into name/value pairs for the connection,
 * while the answer arrives separately, through the receiver of the same extension type, at the
 * handler set with the matching register method. Field names in the rows, the send methods and the
 * receivers therefore have to agree.
 */
#include "workgroup/tools/NoticeFamily.h"

#include "workgroup/core/WorkgroupConnection.h"
#include "workgroup/core/WorkgroupElementTable.h"
#include "workgroup/core/WorkgroupExtTypes.h"
#include "workgroup/core/WorkgroupNamespaces.h"

#include <gloox/gloox.h>

namespace velmora {

using namespace gloox;

// Each row is the contract for one operation. The senders pass exactly the fields their row's
// request covers, and the receivers read fields that the row's reply covers, so adding a field
// means changing the row, the send method and, if it is answered, the receiver and handler too.
const std::vector<velmora::WorkgroupElement>& NoticeFamily::elements()
{
    // A list given to request() or reply() names a subset of fields(), while a bare call goes with
    // the whole set. For example, "noticefile-query" has five fields, its request is limited to
    // noticeid, and its bare reply() matches a receiver that reads all five. "noticefile-add"
    // works the other way round: the request leaves out id, and the reply names id alone. The
    // static is initialised once, on the first call, even if several threads arrive together.
    static const std::vector<velmora::WorkgroupElement> rows = {
        velmora::WorkgroupElement(ExtWorkgroupNoticeAll, "notice-all", XMLNS_WORKGROUP)
            .fields({"id", "type", "title", "content", "invalidatetime"})
            .request(IQ::Set)
            .reply({"id"}),
        velmora::WorkgroupElement(ExtWorkgroupNoticeGroup, "notice-group", XMLNS_WORKGROUP)
            .fields({"id", "type", "title", "content", "groupname", "invalidatetime"})
            .request(IQ::Set)
            .reply({"id"}),
        velmora::WorkgroupElement(ExtWorkgroupNoticeAgent, "notice-agent", XMLNS_WORKGROUP)
            .fields({"id", "type", "title", "content", "agentname", "invalidatetime"})
            .request(IQ::Set)
            .reply({"id"}),
        velmora::WorkgroupElement(ExtWorkgroupNoticeSave, "notice-save", XMLNS_WORKGROUP)
            .fields({"id", "type", "title", "content", "receivertype", "receivernames", "invalidatetime"})
            .request(IQ::Set)
            .reply({"id"}),
        velmora::WorkgroupElement(ExtWorkgroupNoticeUpdate, "notice-update", XMLNS_WORKGROUP)
            .fields({"id", "type", "title", "content", "receivertype", "receivernames", "invalidatetime"})
            .request(IQ::Set)
            .reply({"id"}),
        velmora::WorkgroupElement(ExtWorkgroupNoticeSend, "notice-send", XMLNS_WORKGROUP)
            .fields({"id"})
            .request(IQ::Set)
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupNoticeDelete, "notice-delete", XMLNS_WORKGROUP)
            .fields({"id"})
            .request(IQ::Set)
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupNoticeFileAdd, "noticefile-add", XMLNS_WORKGROUP)
            .fields({"id", "filename", "filebytes", "url", "noticeid", "islastone"})
            .request(IQ::Set, {"filename", "filebytes", "url", "noticeid", "islastone"})
            .reply({"id"}),
        velmora::WorkgroupElement(ExtWorkgroupNoticeFileSave, "noticefile-save", XMLNS_WORKGROUP)
            .fields({"id", "filename", "filebytes", "url", "noticeid"})
            .request(IQ::Set, {"filename", "filebytes", "url", "noticeid"})
            .reply({"id"}),
        velmora::WorkgroupElement(ExtWorkgroupNoticeFileDelete, "noticefile-delete", XMLNS_WORKGROUP)
            .fields({"fileid"})
            .request(IQ::Set)
            .reply()
            .readFrom("fileid", "id"),
        velmora::WorkgroupElement(ExtWorkgroupNoticeFileQuery, "noticefile-query", XMLNS_WORKGROUP)
            .fields({"id", "filename", "filebytes", "url", "noticeid"})
            .request(IQ::Set, {"noticeid"})
            .reply(),
    };
    // The reference stays valid after the call because the vector has static storage duration.
    return rows;
}

// The connection is dereferenced at once and kept as a reference, so it must not be null and has
// to outlive this object. The same pointer also goes to every receiver.
NoticeFamily::NoticeFamily(WorkgroupConnection* connection) : m_wg(*connection)
{
    // The rows are added before the first receiver exists, so that the table already knows each
    // extension type by the time a receiver for it is set up. Keep this line ahead of the
    // make_unique calls.
    velmora::WorkgroupElementTable::instance().add(elements());
    // From here on there is one receiver per row of elements(). A row without a receiver could be
    // sent, but this class would have nothing to attach a handler to.
    m_workgroupNoticeAll = std::make_unique<WorkgroupNoticeAll>(connection);
    m_workgroupNoticeGroup = std::make_unique<WorkgroupNoticeGroup>(connection);
    m_workgroupNoticeAgent = std::make_unique<WorkgroupNoticeAgent>(connection);
    m_workgroupNoticeSave = std::make_unique<WorkgroupNoticeSave>(connection);
    m_workgroupNoticeUpdate = std::make_unique<WorkgroupNoticeUpdate>(connection);
    m_workgroupNoticeSend = std::make_unique<WorkgroupNoticeSend>(connection);
    m_workgroupNoticeDelete = std::make_unique<WorkgroupNoticeDelete>(connection);
    m_workgroupNoticeFileAdd = std::make_unique<WorkgroupNoticeFileAdd>(connection);
    m_workgroupNoticeFileSave = std::make_unique<WorkgroupNoticeFileSave>(connection);
    m_workgroupNoticeFileDelete = std::make_unique<WorkgroupNoticeFileDelete>(connection);
    m_workgroupNoticeFileQuery = std::make_unique<WorkgroupNoticeFileQuery>(connection);
}

// The receivers are destroyed in reverse order of declaration, so "noticefile-query" goes first
// and "notice-all" last. The connection is only referenced and is left alone.
NoticeFamily::~NoticeFamily() = default;

// Names no recipient field: the extension type alone marks the notice as meant for everyone. The
// id comes from the caller and is not generated here.
std::string NoticeFamily::sendWorkgroupNoticeAll(const std::string& to, const std::string& id, const std::string& type,
                                                 const std::string& title, const std::string& content,
                                                 const std::string& invalidatetime)
{
    return m_wg.sendWorkgroup(
        ExtWorkgroupNoticeAll, to,
        {{"id", id}, {"type", type}, {"title", title}, {"content", content}, {"invalidatetime", invalidatetime}});
}

// Adds groupname to the fields of the notice to all. The value is passed on as one string, with no
// check that it is filled.
std::string NoticeFamily::sendWorkgroupNoticeGroup(const std::string& to, const std::string& id,
                                                   const std::string& type, const std::string& title,
                                                   const std::string& content, const std::string& groupname,
                                                   const std::string& invalidatetime)
{
    return m_wg.sendWorkgroup(ExtWorkgroupNoticeGroup, to,
                              {{"id", id},
                               {"type", type},
                               {"title", title},
                               {"content", content},
                               {"groupname", groupname},
                               {"invalidatetime", invalidatetime}});
}

// Has the same shape as the group variant, with agentname in place of groupname. Since both
// methods take seven strings, calling the wrong one still compiles and puts the name in the wrong
// field.
std::string NoticeFamily::sendWorkgroupNoticeAgent(const std::string& to, const std::string& id,
                                                   const std::string& type, const std::string& title,
                                                   const std::string& content, const std::string& agentname,
                                                   const std::string& invalidatetime)
{
    return m_wg.sendWorkgroup(ExtWorkgroupNoticeAgent, to,
                              {{"id", id},
                               {"type", type},
                               {"title", title},
                               {"content", content},
                               {"agentname", agentname},
                               {"invalidatetime", invalidatetime}});
}

// Covers both kinds of recipient with one pair of fields, receivertype and receivernames, where
// the direct variants have a field of their own for the name. receivernames is a single string; it
// is neither split nor checked against receivertype here.
std::string NoticeFamily::sendWorkgroupNoticeSave(const std::string& to, const std::string& id, const std::string& type,
                                                  const std::string& title, const std::string& content,
                                                  const std::string& receivertype, const std::string& receivernames,
                                                  const std::string& invalidatetime)
{
    return m_wg.sendWorkgroup(ExtWorkgroupNoticeSave, to,
                              {{"id", id},
                               {"type", type},
                               {"title", title},
                               {"content", content},
                               {"receivertype", receivertype},
                               {"receivernames", receivernames},
                               {"invalidatetime", invalidatetime}});
}

// Sends the same seven fields as sendWorkgroupNoticeSave, so only the extension type, and with it
// the element name "notice-update", tells a change from a first save. Every field is passed again,
// not just the changed ones.
std::string NoticeFamily::sendWorkgroupNoticeUpdate(const std::string& to, const std::string& id,
                                                    const std::string& type, const std::string& title,
                                                    const std::string& content, const std::string& receivertype,
                                                    const std::string& receivernames, const std::string& invalidatetime)
{
    return m_wg.sendWorkgroup(ExtWorkgroupNoticeUpdate, to,
                              {{"id", id},
                               {"type", type},
                               {"title", title},
                               {"content", content},
                               {"receivertype", receivertype},
                               {"receivernames", receivernames},
                               {"invalidatetime", invalidatetime}});
}

// Refers to a notice by id alone; title, content and recipients are not part of this request.
std::string NoticeFamily::sendWorkgroupNoticeSend(const std::string& to, const std::string& id)
{
    return m_wg.sendWorkgroup(ExtWorkgroupNoticeSend, to, {{"id", id}});
}

// Differs from sendWorkgroupNoticeSend only in the extension type, so mixing up the two constants
// would delete a notice instead of sending it.
std::string NoticeFamily::sendWorkgroupNoticeDelete(const std::string& to, const std::string& id)
{
    return m_wg.sendWorkgroup(ExtWorkgroupNoticeDelete, to, {{"id", id}});
}

// Takes no id, in line with the row's request list; the id is read from the reply and reaches
// handleWorkgroupNoticeFileAddResult. noticeid links the attachment to its notice, and islastone
// is passed on exactly as given, as a string.
std::string NoticeFamily::sendWorkgroupNoticeFileAdd(const std::string& to, const std::string& filename,
                                                     const std::string& filebytes, const std::string& url,
                                                     const std::string& noticeid, const std::string& islastone)
{
    return m_wg.sendWorkgroup(ExtWorkgroupNoticeFileAdd, to,
                              {{"filename", filename},
                               {"filebytes", filebytes},
                               {"url", url},
                               {"noticeid", noticeid},
                               {"islastone", islastone}});
}

// Matches the add variant without islastone. Here too the attachment's id is known only from the
// result.
std::string NoticeFamily::sendWorkgroupNoticeFileSave(const std::string& to, const std::string& filename,
                                                      const std::string& filebytes, const std::string& url,
                                                      const std::string& noticeid)
{
    return m_wg.sendWorkgroup(ExtWorkgroupNoticeFileSave, to,
                              {{"filename", filename}, {"filebytes", filebytes}, {"url", url}, {"noticeid", noticeid}});
}

// Request and reply use different names for the same id. With fileid "42" the request carries
// fileid=42; readFrom("fileid", "id") in the row then takes the reply's id=42 into the field
// fileid, where the receiver looks for it.
std::string NoticeFamily::sendWorkgroupNoticeFileDelete(const std::string& to, const std::string& fileid)
{
    return m_wg.sendWorkgroup(ExtWorkgroupNoticeFileDelete, to, {{"fileid", fileid}});
}

// Only the notice's id goes out. The attachment's own id, name, size field and url are values of
// the reply, although they share the row with the request.
std::string NoticeFamily::sendWorkgroupNoticeFileQuery(const std::string& to, const std::string& noticeid)
{
    return m_wg.sendWorkgroup(ExtWorkgroupNoticeFileQuery, to, {{"noticeid", noticeid}});
}

// The receiver exists from construction on, so no null check is needed before forwarding. This
// class keeps no copy of the handler pointer, and the handler must live as long as replies can
// still reach it.
void NoticeFamily::registerWorkgroupNoticeAllHandler(WorkgroupNoticeAllHandler* handler)
{
    m_workgroupNoticeAll->registerHandler(handler);
}

void NoticeFamily::registerWorkgroupNoticeGroupHandler(WorkgroupNoticeGroupHandler* handler)
{
    m_workgroupNoticeGroup->registerHandler(handler);
}

// Handlers are kept per operation: one set here sees the answers to the agent variant, not those
// to the notices for all or for a group.
void NoticeFamily::registerWorkgroupNoticeAgentHandler(WorkgroupNoticeAgentHandler* handler)
{
    m_workgroupNoticeAgent->registerHandler(handler);
}

void NoticeFamily::registerWorkgroupNoticeSaveHandler(WorkgroupNoticeSaveHandler* handler)
{
    m_workgroupNoticeSave->registerHandler(handler);
}

void NoticeFamily::registerWorkgroupNoticeUpdateHandler(WorkgroupNoticeUpdateHandler* handler)
{
    m_workgroupNoticeUpdate->registerHandler(handler);
}

// Reports on the request to send a saved notice, separately from the save and update handlers.
void NoticeFamily::registerWorkgroupNoticeSendHandler(WorkgroupNoticeSendHandler* handler)
{
    m_workgroupNoticeSend->registerHandler(handler);
}

void NoticeFamily::registerWorkgroupNoticeDeleteHandler(WorkgroupNoticeDeleteHandler* handler)
{
    m_workgroupNoticeDelete->registerHandler(handler);
}

void NoticeFamily::registerWorkgroupNoticeFileAddHandler(WorkgroupNoticeFileAddHandler* handler)
{
    m_workgroupNoticeFileAdd->registerHandler(handler);
}

void NoticeFamily::registerWorkgroupNoticeFileSaveHandler(WorkgroupNoticeFileSaveHandler* handler)
{
    m_workgroupNoticeFileSave->registerHandler(handler);
}

// The id handed to this handler is the attachment's, not that of the notice it hangs on.
void NoticeFamily::registerWorkgroupNoticeFileDeleteHandler(WorkgroupNoticeFileDeleteHandler* handler)
{
    m_workgroupNoticeFileDelete->registerHandler(handler);
}

// Attach the handler before querying, since the send method's return value does not contain the
// attachments.
void NoticeFamily::registerWorkgroupNoticeFileQueryHandler(WorkgroupNoticeFileQueryHandler* handler)
{
    m_workgroupNoticeFileQuery->registerHandler(handler);
}

} // namespace velmora
