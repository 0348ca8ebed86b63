/*
 * Describes the knowledge-base elements, sends their requests and routes their replies for three
 * groups: human entries, robot entries and files. The table rows state the fields of each element;
 * the constructor adds them to the shared table and creates one receiver per element. Each send
 * method passes its values, keyed by field name, to the connection under the element's type and
 * returns the string the connection gives back. Replies take the other path, through the receiver
 * of the same type to the handler registered with it.
 */
#include "workgroup/tools/KnowledgeBaseFamily.h"

#include "workgroup/core/WorkgroupConnection.h"
#include "workgroup/core/WorkgroupElementTable.h"
#include "workgroup/core/WorkgroupExtTypes.h"
#include "workgroup/core/WorkgroupNamespaces.h"

#include <gloox/gloox.h>

namespace velmora {

using namespace gloox;

const std::vector<velmora::WorkgroupElement>& KnowledgeBaseFamily::elements()
{
    // Built once on the first call and kept for the life of the program. The three add rows leave
    // "id" out of the request and list it alone for the reply, while update and delete requests
    // name no separate field list. Human and robot rows differ in more than "html": the human
    // query is an IQ of type Get, the robot query one of type Set, so a row copied from one group
    // to the other needs its type checked. The file query is a bare Get.
    static const std::vector<velmora::WorkgroupElement> rows = {
        velmora::WorkgroupElement(ExtWorkgroupKnowledgeHumanAdd, "knowledgehuman-add", XMLNS_WORKGROUP)
            .fields({"parentid", "id", "title", "content", "html"})
            .request(IQ::Set, {"parentid", "title", "content", "html"})
            .reply({"id"}),
        velmora::WorkgroupElement(ExtWorkgroupKnowledgeHumanUpdate, "knowledgehuman-update", XMLNS_WORKGROUP)
            .fields({"id", "title", "content", "html"})
            .request(IQ::Set)
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupKnowledgeHumanDelete, "knowledgehuman-delete", XMLNS_WORKGROUP)
            .fields({"id"})
            .request(IQ::Set)
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupKnowledgeHumanQuery, "knowledgehuman-query", XMLNS_WORKGROUP)
            .fields({"parentid", "id", "title", "content", "html"})
            .request(IQ::Get, {"parentid"})
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupKnowledgeRobotAdd, "knowledgerobot-add", XMLNS_WORKGROUP)
            .fields({"parentid", "id", "title", "content"})
            .request(IQ::Set, {"parentid", "title", "content"})
            .reply({"id"}),
        velmora::WorkgroupElement(ExtWorkgroupKnowledgeRobotUpdate, "knowledgerobot-update", XMLNS_WORKGROUP)
            .fields({"id", "title", "content"})
            .request(IQ::Set)
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupKnowledgeRobotDelete, "knowledgerobot-delete", XMLNS_WORKGROUP)
            .fields({"id"})
            .request(IQ::Set)
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupKnowledgeRobotQuery, "knowledgerobot-query", XMLNS_WORKGROUP)
            .fields({"parentid", "id", "title", "content"})
            .request(IQ::Set, {"parentid"})
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupKnowledgeFileAdd, "knowledgefile-add", XMLNS_WORKGROUP)
            .fields({"id", "filename", "filebytes", "url"})
            .request(IQ::Set, {"filename", "filebytes", "url"})
            .reply({"id"}),
        velmora::WorkgroupElement(ExtWorkgroupKnowledgeFileDelete, "knowledgefile-delete", XMLNS_WORKGROUP)
            .fields({"id"})
            .request(IQ::Set)
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupKnowledgeFileQuery, "knowledgefile-query", XMLNS_WORKGROUP)
            .fields({"id", "filename", "filebytes", "url"})
            .bareRequest(IQ::Get)
            .reply(),
    };
    // The caller gets a reference to the shared rows, not a copy; Client::toolFamilies keeps
    // pointers to them.
    return rows;
}

// The connection must not be null and must outlive this object, because it is dereferenced here
// and the reference is used by every send method.
KnowledgeBaseFamily::KnowledgeBaseFamily(WorkgroupConnection* connection) : m_wg(*connection)
{
    // Each new family object adds the same shared rows again, and Client::registerElements can add
    // them as well, so the table may be handed them more than once.
    velmora::WorkgroupElementTable::instance().add(elements());
    // A new element needs a row, a receiver created here and a register method; without the
    // receiver, the register method would call through a null pointer.
    m_workgroupKnowledgeHumanAdd = std::make_unique<WorkgroupKnowledgeHumanAdd>(connection);
    m_workgroupKnowledgeHumanUpdate = std::make_unique<WorkgroupKnowledgeHumanUpdate>(connection);
    m_workgroupKnowledgeHumanDelete = std::make_unique<WorkgroupKnowledgeHumanDelete>(connection);
    m_workgroupKnowledgeHumanQuery = std::make_unique<WorkgroupKnowledgeHumanQuery>(connection);
    m_workgroupKnowledgeRobotAdd = std::make_unique<WorkgroupKnowledgeRobotAdd>(connection);
    m_workgroupKnowledgeRobotUpdate = std::make_unique<WorkgroupKnowledgeRobotUpdate>(connection);
    m_workgroupKnowledgeRobotDelete = std::make_unique<WorkgroupKnowledgeRobotDelete>(connection);
    m_workgroupKnowledgeRobotQuery = std::make_unique<WorkgroupKnowledgeRobotQuery>(connection);
    m_workgroupKnowledgeFileAdd = std::make_unique<WorkgroupKnowledgeFileAdd>(connection);
    m_workgroupKnowledgeFileDelete = std::make_unique<WorkgroupKnowledgeFileDelete>(connection);
    m_workgroupKnowledgeFileQuery = std::make_unique<WorkgroupKnowledgeFileQuery>(connection);
}

// The receivers are released here, in the reverse of the order in which the header declares them.
KnowledgeBaseFamily::~KnowledgeBaseFamily() = default;

std::string KnowledgeBaseFamily::sendWorkgroupKnowledgeHumanAdd(const std::string& to, const std::string& parentid,
                                                                const std::string& title, const std::string& content,
                                                                const std::string& html)
{
    // No id is sent for a new entry. With parentid "0" the entry goes to the top of the tree; any
    // other value names the parent it is placed under.
    return m_wg.sendWorkgroup(ExtWorkgroupKnowledgeHumanAdd, to,
                              {{"parentid", parentid}, {"title", title}, {"content", content}, {"html", html}});
}

std::string KnowledgeBaseFamily::sendWorkgroupKnowledgeHumanUpdate(const std::string& to, const std::string& id,
                                                                   const std::string& title, const std::string& content,
                                                                   const std::string& html)
{
    // The id picks the entry, and no parentid is sent, so this request has no way to name a new
    // parent. All three texts are sent each time, so a caller changing only the title still passes
    // the content and html.
    return m_wg.sendWorkgroup(ExtWorkgroupKnowledgeHumanUpdate, to,
                              {{"id", id}, {"title", title}, {"content", content}, {"html", html}});
}

std::string KnowledgeBaseFamily::sendWorkgroupKnowledgeHumanDelete(const std::string& to, const std::string& id)
{
    // The id is the only value sent; nothing here looks at entries that may lie below it.
    return m_wg.sendWorkgroup(ExtWorkgroupKnowledgeHumanDelete, to, {{"id", id}});
}

std::string KnowledgeBaseFamily::sendWorkgroupKnowledgeHumanQuery(const std::string& to, const std::string& parentid)
{
    // The value sent is the parent's id, not that of the entry wanted: "0" asks for the top of the
    // tree.
    return m_wg.sendWorkgroup(ExtWorkgroupKnowledgeHumanQuery, to, {{"parentid", parentid}});
}

std::string KnowledgeBaseFamily::sendWorkgroupKnowledgeRobotAdd(const std::string& to, const std::string& parentid,
                                                                const std::string& title, const std::string& content)
{
    // Same shape as the human add, but without html, which the robot rows do not have.
    return m_wg.sendWorkgroup(ExtWorkgroupKnowledgeRobotAdd, to,
                              {{"parentid", parentid}, {"title", title}, {"content", content}});
}

std::string KnowledgeBaseFamily::sendWorkgroupKnowledgeRobotUpdate(const std::string& to, const std::string& id,
                                                                   const std::string& title, const std::string& content)
{
    // Title and content go out together with the id, even when only one of them has changed.
    return m_wg.sendWorkgroup(ExtWorkgroupKnowledgeRobotUpdate, to,
                              {{"id", id}, {"title", title}, {"content", content}});
}

std::string KnowledgeBaseFamily::sendWorkgroupKnowledgeRobotDelete(const std::string& to, const std::string& id)
{
    // The robot tree has its own element type, so the id must come from a robot entry; the type,
    // not the id, tells the two trees apart.
    return m_wg.sendWorkgroup(ExtWorkgroupKnowledgeRobotDelete, to, {{"id", id}});
}

std::string KnowledgeBaseFamily::sendWorkgroupKnowledgeRobotQuery(const std::string& to, const std::string& parentid)
{
    // The call looks the same as the human query, but its row makes it an IQ of type Set instead
    // of Get.
    return m_wg.sendWorkgroup(ExtWorkgroupKnowledgeRobotQuery, to, {{"parentid", parentid}});
}

std::string KnowledgeBaseFamily::sendWorkgroupKnowledgeFileAdd(const std::string& to, const std::string& filename,
                                                               const std::string& filebytes, const std::string& url)
{
    // The file itself is not read or uploaded here; only its name, the filebytes string and the
    // url are sent. The caller must supply all three as text.
    return m_wg.sendWorkgroup(ExtWorkgroupKnowledgeFileAdd, to,
                              {{"filename", filename}, {"filebytes", filebytes}, {"url", url}});
}

std::string KnowledgeBaseFamily::sendWorkgroupKnowledgeFileDelete(const std::string& to, const std::string& id)
{
    // Files are picked by id, not by filename or url.
    return m_wg.sendWorkgroup(ExtWorkgroupKnowledgeFileDelete, to, {{"id", id}});
}

std::string KnowledgeBaseFamily::sendWorkgroupKnowledgeFileQuery(const std::string& to)
{
    // Files have no parent, so the query takes no field at all, which matches the bare request in
    // its row.
    return m_wg.sendWorkgroup(ExtWorkgroupKnowledgeFileQuery, to);
}

void KnowledgeBaseFamily::registerWorkgroupKnowledgeHumanAddHandler(WorkgroupKnowledgeHumanAddHandler* handler)
{
    // The handler goes to the receiver of this one element; the other receivers are untouched, so
    // each operation of the family needs its own registration.
    m_workgroupKnowledgeHumanAdd->registerHandler(handler);
}

void KnowledgeBaseFamily::registerWorkgroupKnowledgeHumanUpdateHandler(WorkgroupKnowledgeHumanUpdateHandler* handler)
{
    m_workgroupKnowledgeHumanUpdate->registerHandler(handler);
}

void KnowledgeBaseFamily::registerWorkgroupKnowledgeHumanDeleteHandler(WorkgroupKnowledgeHumanDeleteHandler* handler)
{
    m_workgroupKnowledgeHumanDelete->registerHandler(handler);
}

void KnowledgeBaseFamily::registerWorkgroupKnowledgeHumanQueryHandler(WorkgroupKnowledgeHumanQueryHandler* handler)
{
    m_workgroupKnowledgeHumanQuery->registerHandler(handler);
}

void KnowledgeBaseFamily::registerWorkgroupKnowledgeRobotAddHandler(WorkgroupKnowledgeRobotAddHandler* handler)
{
    m_workgroupKnowledgeRobotAdd->registerHandler(handler);
}

void KnowledgeBaseFamily::registerWorkgroupKnowledgeRobotUpdateHandler(WorkgroupKnowledgeRobotUpdateHandler* handler)
{
    m_workgroupKnowledgeRobotUpdate->registerHandler(handler);
}

void KnowledgeBaseFamily::registerWorkgroupKnowledgeRobotDeleteHandler(WorkgroupKnowledgeRobotDeleteHandler* handler)
{
    m_workgroupKnowledgeRobotDelete->registerHandler(handler);
}

void KnowledgeBaseFamily::registerWorkgroupKnowledgeRobotQueryHandler(WorkgroupKnowledgeRobotQueryHandler* handler)
{
    m_workgroupKnowledgeRobotQuery->registerHandler(handler);
}

void KnowledgeBaseFamily::registerWorkgroupKnowledgeFileAddHandler(WorkgroupKnowledgeFileAddHandler* handler)
{
    // File replies have receivers of their own, so handlers for human or robot entries do not see
    // them.
    m_workgroupKnowledgeFileAdd->registerHandler(handler);
}

void KnowledgeBaseFamily::registerWorkgroupKnowledgeFileDeleteHandler(WorkgroupKnowledgeFileDeleteHandler* handler)
{
    m_workgroupKnowledgeFileDelete->registerHandler(handler);
}

void KnowledgeBaseFamily::registerWorkgroupKnowledgeFileQueryHandler(WorkgroupKnowledgeFileQueryHandler* handler)
{
    m_workgroupKnowledgeFileQuery->registerHandler(handler);
}

} // namespace velmora
