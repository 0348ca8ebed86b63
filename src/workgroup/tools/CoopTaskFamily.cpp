/*
 * Describes the two cooperation-task elements, sends their requests and routes their replies. The
 * rows in elements() state which fields an element has, and the constructor puts them in the
 * shared table and creates one receiver per element. A send method then passes named values to the
 * connection under the element's type, and a handler registered here is given to the receiver of
 * that same type.
 */
#include "workgroup/tools/CoopTaskFamily.h"

#include "workgroup/core/WorkgroupConnection.h"
#include "workgroup/core/WorkgroupElementTable.h"
#include "workgroup/core/WorkgroupExtTypes.h"
#include "workgroup/core/WorkgroupNamespaces.h"

#include <gloox/gloox.h>

namespace velmora {

using namespace gloox;

const std::vector<velmora::WorkgroupElement>& CoopTaskFamily::elements()
{
    // Built on the first call and kept until the program ends, so references and pointers to the
    // rows stay valid. The add request lists every field but "id", which is the one field its
    // reply lists.
    static const std::vector<velmora::WorkgroupElement> rows = {
        velmora::WorkgroupElement(ExtWorkgroupCoopTaskAdd, "cooptask-add", XMLNS_WORKGROUP)
            .fields({"chatsessionid", "fulljid", "mobile", "questiontype", "dealworkgroup", "emergencytype", "deadline",
                     "description", "id"})
            .request(IQ::Set,
                     {"chatsessionid", "fulljid", "mobile", "questiontype", "dealworkgroup", "emergencytype",
                      "deadline", "description"})
            .reply({"id"}),
        velmora::WorkgroupElement(ExtWorkgroupCoopTaskAnswer, "cooptask-answer", XMLNS_WORKGROUP)
            .fields({"id", "answer"})
            .request(IQ::Set)
            .reply({"id"}),
    };
    return rows;
}

// The connection is dereferenced at once and kept by reference, so it must not be null and must
// outlive the family.
CoopTaskFamily::CoopTaskFamily(WorkgroupConnection* connection) : m_wg(*connection)
{
    velmora::WorkgroupElementTable::instance().add(elements());
    m_workgroupCoopTaskAdd = std::make_unique<WorkgroupCoopTaskAdd>(connection);
    m_workgroupCoopTaskAnswer = std::make_unique<WorkgroupCoopTaskAnswer>(connection);
}

CoopTaskFamily::~CoopTaskFamily() = default;

std::string CoopTaskFamily::sendWorkgroupCoopTaskAdd(const std::string& to, const std::string& chatsessionid,
                                                     const std::string& fulljid, const std::string& mobile,
                                                     const std::string& questiontype, const std::string& dealworkgroup,
                                                     const std::string& emergencytype, const std::string& deadline,
                                                     const std::string& description)
{
    // The keys are the field names of the request in the add row; a renamed field has to change in
    // both places. Values, the deadline included, are passed on as given, without a check here.
    return m_wg.sendWorkgroup(ExtWorkgroupCoopTaskAdd, to,
                              {{"chatsessionid", chatsessionid},
                               {"fulljid", fulljid},
                               {"mobile", mobile},
                               {"questiontype", questiontype},
                               {"dealworkgroup", dealworkgroup},
                               {"emergencytype", emergencytype},
                               {"deadline", deadline},
                               {"description", description}});
}

std::string CoopTaskFamily::sendWorkgroupCoopTaskAnswer(const std::string& to, const std::string& id,
                                                        const std::string& answer)
{
    // Unlike the add request, this one carries the "id" itself.
    return m_wg.sendWorkgroup(ExtWorkgroupCoopTaskAnswer, to, {{"id", id}, {"answer", answer}});
}

void CoopTaskFamily::registerWorkgroupCoopTaskAddHandler(WorkgroupCoopTaskAddHandler* handler)
{
    // The receiver exists from construction on, so a handler can be registered at any time in the
    // family's life.
    m_workgroupCoopTaskAdd->registerHandler(handler);
}

void CoopTaskFamily::registerWorkgroupCoopTaskAnswerHandler(WorkgroupCoopTaskAnswerHandler* handler)
{
    m_workgroupCoopTaskAnswer->registerHandler(handler);
}

} // namespace velmora
