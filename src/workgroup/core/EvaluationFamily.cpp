/*
 * Describes the evaluation and session subject elements, sends them and passes handlers to their
 * receivers. The constructor adds the rows of elements() to the shared element table and creates
 * one receiver for each element that has a handler. A send method then names an element by its
 * ExtWorkgroup constant and hands name and value pairs to the connection, while a register method
 * hands the application's handler to the matching receiver.
 */
#include "workgroup/core/EvaluationFamily.h"

#include "workgroup/core/WorkgroupConnection.h"
#include "workgroup/core/WorkgroupElementTable.h"
#include "workgroup/core/WorkgroupExtTypes.h"
#include "workgroup/core/WorkgroupNamespaces.h"

namespace velmora {

using namespace gloox;

// The rows are built on the first call and live until the program ends, so callers may keep the
// reference or the address, as CoreClient::elementFamilies() does.
const std::vector<velmora::WorkgroupElement>& EvaluationFamily::elements()
{
    // Each row joins an ExtWorkgroup constant to an element name and its fields. The two query
    // rows use IQ::Get because they read, the others IQ::Set. Where a request lists its own
    // fields, it carries fewer than the row has: chatsession-query has six fields but asks with
    // chatsessionid alone. The field names are plain strings that the send methods below repeat,
    // so the compiler does not notice when one is renamed in one place and not in the other.
    static const std::vector<velmora::WorkgroupElement> rows = {
        velmora::WorkgroupElement(ExtWorkgroupRate, "request-rate", XMLNS_WORKGROUP)
            .fields({"userjid"})
            .request(IQ::Set),
        velmora::WorkgroupElement(ExtWorkgroupEvaluateChat, "evaluate-chat", XMLNS_WORKGROUP)
            .fields({"username", "nickname", "subject", "evaluation", "remark"})
            .request(IQ::Set),
        velmora::WorkgroupElement(ExtWorkgroupChatSessionEvaluate, "chatsession-evaluate", XMLNS_WORKGROUP)
            .fields({"chatsessionid", "userjid", "subject", "evaluation", "remark"})
            .request(IQ::Set)
            .reply({"chatsessionid", "userjid"}),
        velmora::WorkgroupElement(ExtWorkgroupChatSessionQuery, "chatsession-query", XMLNS_WORKGROUP)
            .fields({"chatsessionid", "timestamp", "agentname", "subject", "evaluation", "remark"})
            .request(IQ::Get, {"chatsessionid"})
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupChatSessionSubjectAdd, "chatsessionsubject-add", XMLNS_WORKGROUP)
            .fields({"parentid", "id", "content"})
            .request(IQ::Set, {"parentid", "content"})
            .reply({"id", "parentid"})
            .receivedOrder({"id", "parentid"}),
        velmora::WorkgroupElement(ExtWorkgroupChatSessionSubjectUpdate, "chatsessionsubject-update", XMLNS_WORKGROUP)
            .fields({"content", "id"})
            .request(IQ::Set)
            .reply({"id"}),
        velmora::WorkgroupElement(ExtWorkgroupChatSessionSubjectDelete, "chatsessionsubject-delete", XMLNS_WORKGROUP)
            .fields({"id"})
            .request(IQ::Set)
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupChatSessionSubjectQuery, "chatsessionsubject-query", XMLNS_WORKGROUP)
            .fields({"parentid", "id", "content"})
            .request(IQ::Get, {"parentid"})
            .reply()
            .receivedOrder({"parentid", "content", "id"}),
    };
    return rows;
}

// The connection must not be null, since it is dereferenced at once to set m_wg. The rows go into
// the table before any receiver is created. request-rate and evaluate-chat get no receiver here;
// their rows declare no reply.
EvaluationFamily::EvaluationFamily(WorkgroupConnection* connection) : m_wg(*connection)
{
    velmora::WorkgroupElementTable::instance().add(elements());
    m_workgroupChatSessionEvaluate = std::make_unique<WorkgroupChatSessionEvaluate>(connection);
    m_workgroupChatSessionQuery = std::make_unique<WorkgroupChatSessionQuery>(connection);
    m_workgroupChatSessionSubjectAdd = std::make_unique<WorkgroupChatSessionSubjectAdd>(connection);
    m_workgroupChatSessionSubjectUpdate = std::make_unique<WorkgroupChatSessionSubjectUpdate>(connection);
    m_workgroupChatSessionSubjectDelete = std::make_unique<WorkgroupChatSessionSubjectDelete>(connection);
    m_workgroupChatSessionSubjectQuery = std::make_unique<WorkgroupChatSessionSubjectQuery>(connection);
}

// Frees the receivers. In CoreClient the connection is an earlier base, so it still exists while
// this runs.
EvaluationFamily::~EvaluationFamily() = default;

// Sends to the address in to; as in the other send methods, the string returned is the one that
// sendWorkgroup() gives back, unchanged.
std::string EvaluationFamily::sendWorkgroupRate(const std::string& to, const std::string& userjid)
{
    return m_wg.sendWorkgroup(ExtWorkgroupRate, to, {{"userjid", userjid}});
}

// Carries no session id: the chat is described by username and nickname. Use
// sendWorkgroupChatSessionEvaluate() when the evaluation belongs to a session known by its id.
std::string EvaluationFamily::sendWorkgroupEvaluateChat(const std::string& to, const std::string& username,
                                                        const std::string& nickname, const std::string& subject,
                                                        const std::string& evaluation, const std::string& remark)
{
    return m_wg.sendWorkgroup(ExtWorkgroupEvaluateChat, to,
                              {{"username", username},
                               {"nickname", nickname},
                               {"subject", subject},
                               {"evaluation", evaluation},
                               {"remark", remark}});
}

// The pairs name all five fields of the row. The reply row lists just chatsessionid and userjid,
// so subject, evaluation and remark are not among its fields.
std::string EvaluationFamily::sendWorkgroupChatSessionEvaluate(const std::string& to, const std::string& chatsessionid,
                                                               const std::string& userjid, const std::string& subject,
                                                               const std::string& evaluation, const std::string& remark)
{
    return m_wg.sendWorkgroup(ExtWorkgroupChatSessionEvaluate, to,
                              {{"chatsessionid", chatsessionid},
                               {"userjid", userjid},
                               {"subject", subject},
                               {"evaluation", evaluation},
                               {"remark", remark}});
}

std::string EvaluationFamily::sendWorkgroupChatSessionQuery(const std::string& to, const std::string& chatsessionid)
{
    return m_wg.sendWorkgroup(ExtWorkgroupChatSessionQuery, to, {{"chatsessionid", chatsessionid}});
}

// Sends no id, because the new subject has none yet; the reply row lists id beside parentid. A
// parentid of "0" puts the subject at the top of the tree.
std::string EvaluationFamily::sendWorkgroupChatSessionSubjectAdd(const std::string& to, const std::string& parentid,
                                                                 const std::string& content)
{
    return m_wg.sendWorkgroup(ExtWorkgroupChatSessionSubjectAdd, to, {{"parentid", parentid}, {"content", content}});
}

// The three parameters share one type, so swapping id and content would still compile. The pairs
// carry their names, which is why their order here may differ from that of the row.
std::string EvaluationFamily::sendWorkgroupChatSessionSubjectUpdate(const std::string& to, const std::string& id,
                                                                    const std::string& content)
{
    return m_wg.sendWorkgroup(ExtWorkgroupChatSessionSubjectUpdate, to, {{"id", id}, {"content", content}});
}

std::string EvaluationFamily::sendWorkgroupChatSessionSubjectDelete(const std::string& to, const std::string& id)
{
    return m_wg.sendWorkgroup(ExtWorkgroupChatSessionSubjectDelete, to, {{"id", id}});
}

// Asks with the parent's id alone, so "0" asks about the top of the tree; the row's reply adds id
// and content.
std::string EvaluationFamily::sendWorkgroupChatSessionSubjectQuery(const std::string& to, const std::string& parentid)
{
    return m_wg.sendWorkgroup(ExtWorkgroupChatSessionSubjectQuery, to, {{"parentid", parentid}});
}

// Can be called at any time after construction, as the constructor has created the receiver. The
// family passes the pointer on and does not take ownership; the same holds for the register
// methods below.
void EvaluationFamily::registerWorkgroupChatSessionEvaluateHandler(WorkgroupChatSessionEvaluateHandler* handler)
{
    m_workgroupChatSessionEvaluate->registerHandler(handler);
}

void EvaluationFamily::registerWorkgroupChatSessionQueryHandler(WorkgroupChatSessionQueryHandler* handler)
{
    m_workgroupChatSessionQuery->registerHandler(handler);
}

void EvaluationFamily::registerWorkgroupChatSessionSubjectAddHandler(WorkgroupChatSessionSubjectAddHandler* handler)
{
    m_workgroupChatSessionSubjectAdd->registerHandler(handler);
}

void EvaluationFamily::registerWorkgroupChatSessionSubjectUpdateHandler(
    WorkgroupChatSessionSubjectUpdateHandler* handler)
{
    m_workgroupChatSessionSubjectUpdate->registerHandler(handler);
}

void EvaluationFamily::registerWorkgroupChatSessionSubjectDeleteHandler(
    WorkgroupChatSessionSubjectDeleteHandler* handler)
{
    m_workgroupChatSessionSubjectDelete->registerHandler(handler);
}

void EvaluationFamily::registerWorkgroupChatSessionSubjectQueryHandler(WorkgroupChatSessionSubjectQueryHandler* handler)
{
    m_workgroupChatSessionSubjectQuery->registerHandler(handler);
}

} // namespace velmora
