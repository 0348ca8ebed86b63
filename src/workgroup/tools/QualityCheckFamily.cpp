/*
 * Describes the quality-check elements, sends their requests and connects application handlers to
 * their replies. Constructing the family adds its rows to the shared element table and then
 * creates one receiver per element. A send method packs its arguments into name and value pairs
 * and hands them to the connection under the element's extension type; the receiver created for
 * the same type calls the registered handler. The extension type and the field names are thus the
 * link between row, request and reply, and they have to agree in all three.
 */
#include "workgroup/tools/QualityCheckFamily.h"

#include "workgroup/core/WorkgroupConnection.h"
#include "workgroup/core/WorkgroupElementTable.h"
#include "workgroup/core/WorkgroupExtTypes.h"
#include "workgroup/core/WorkgroupNamespaces.h"

#include <gloox/gloox.h>

namespace velmora {

using namespace gloox;

// The rows are a function-local static: they are built on the first call, once even if threads
// race, and the returned reference stays valid until the static is destroyed at program exit.
const std::vector<velmora::WorkgroupElement>& QualityCheckFamily::elements()
{
    // Each row gives the extension type, element name, namespace and fields, then the request and
    // reply. For example, qualitycheck-query has thirteen fields, but its request names sessionid
    // alone, which is just what its send method supplies, while its handler takes all thirteen.
    // The qualityrecheck-submit row has no request part, in step with the family having no send
    // method for it. Keep spellings such as servicespacscore and busisolutionscore as they are,
    // because the receivers look fields up by these same strings.
    static const std::vector<velmora::WorkgroupElement> rows = {
        velmora::WorkgroupElement(ExtWorkgroupQualityCheckSubmit, "qualitycheck-submit", XMLNS_WORKGROUP)
            .fields({"sessionid", "fulljid", "checktype", "agentname", "checkscoretype", "subject", "totalscore",
                     "servicespacscore", "explaintechscore", "busisolutionscore", "wordcorrectscore",
                     "serviceefficiency", "comment"})
            .request(IQ::Set)
            .reply({"sessionid"}),
        velmora::WorkgroupElement(ExtWorkgroupQualityReCheckSubmit, "qualityrecheck-submit", XMLNS_WORKGROUP)
            .fields({"sessionid", "fulljid", "checktype", "agentname", "checkscoretype", "subject", "totalscore",
                     "servicespacscore", "explaintechscore", "busisolutionscore", "wordcorrectscore",
                     "serviceefficiency", "comment"})
            .reply({"sessionid"}),
        velmora::WorkgroupElement(ExtWorkgroupQualityCheckQuery, "qualitycheck-query", XMLNS_WORKGROUP)
            .fields({"sessionid", "fulljid", "agentname", "timestamp", "checkscoretype", "subject", "totalscore",
                     "servicespacscore", "explaintechscore", "busisolutionscore", "wordcorrectscore",
                     "serviceefficiency", "comment"})
            .request(IQ::Get, {"sessionid"})
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupQualityReCheckQuery, "qualityrecheck-query", XMLNS_WORKGROUP)
            .fields({"sessionid", "fulljid", "agentname", "timestamp", "checkscoretype", "subject", "totalscore",
                     "servicespacscore", "explaintechscore", "busisolutionscore", "wordcorrectscore",
                     "serviceefficiency", "comment"})
            .request(IQ::Get, {"sessionid"})
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupQualityCheckComplain, "qualitycheck-complain", XMLNS_WORKGROUP)
            .fields({"sessionid", "complain"})
            .request(IQ::Set)
            .reply({"sessionid"}),
    };
    return rows;
}

// The connection is dereferenced at once to bind m_wg, so it must not be null, and it must outlive
// the family because the reference is used by every send.
QualityCheckFamily::QualityCheckFamily(WorkgroupConnection* connection) : m_wg(*connection)
{
    // The rows are added before the first receiver is created, so the table already knows the
    // family's elements when the receivers are given the connection.
    velmora::WorkgroupElementTable::instance().add(elements());
    m_workgroupQualityCheckSubmit = std::make_unique<WorkgroupQualityCheckSubmit>(connection);
    m_workgroupQualityReCheckSubmit = std::make_unique<WorkgroupQualityReCheckSubmit>(connection);
    m_workgroupQualityCheckQuery = std::make_unique<WorkgroupQualityCheckQuery>(connection);
    m_workgroupQualityReCheckQuery = std::make_unique<WorkgroupQualityReCheckQuery>(connection);
    m_workgroupQualityCheckComplain = std::make_unique<WorkgroupQualityCheckComplain>(connection);
}

// The receivers are released in reverse order of declaration, the complaint receiver first and the
// submit receiver last. The connection is only referenced and is left alone.
QualityCheckFamily::~QualityCheckFamily() = default;

// All the scores travel as text. Nothing here parses them, checks their range or compares
// totalscore with the single scores, so the caller must pass values that are already consistent.
std::string QualityCheckFamily::sendWorkgroupQualityCheckSubmit(
    const std::string& to, const std::string& sessionid, const std::string& fulljid, const std::string& checktype,
    const std::string& agentname, const std::string& checkscoretype, const std::string& subject,
    const std::string& totalscore, const std::string& servicespacscore, const std::string& explaintechscore,
    const std::string& busisolutionscore, const std::string& wordcorrectscore, const std::string& serviceefficiency,
    const std::string& comment)
{
    // Values are paired with names, so the order of the pairs need not follow the signature, but
    // each name must match one in the row. The thirteen parameters before this point are all
    // strings after the address, and two swapped arguments would compile without complaint.
    return m_wg.sendWorkgroup(ExtWorkgroupQualityCheckSubmit, to,
                              {{"sessionid", sessionid},
                               {"fulljid", fulljid},
                               {"checktype", checktype},
                               {"agentname", agentname},
                               {"checkscoretype", checkscoretype},
                               {"subject", subject},
                               {"totalscore", totalscore},
                               {"servicespacscore", servicespacscore},
                               {"explaintechscore", explaintechscore},
                               {"busisolutionscore", busisolutionscore},
                               {"wordcorrectscore", wordcorrectscore},
                               {"serviceefficiency", serviceefficiency},
                               {"comment", comment}});
}

// Only the session is named; the record itself comes back through
// WorkgroupQualityCheckQueryHandler, not through the return value, which is passed on from the
// connection unchanged.
std::string QualityCheckFamily::sendWorkgroupQualityCheckQuery(const std::string& to, const std::string& sessionid)
{
    return m_wg.sendWorkgroup(ExtWorkgroupQualityCheckQuery, to, {{"sessionid", sessionid}});
}

// Takes the same arguments as the check query. The extension type alone selects the re-check
// record and routes the reply to the other handler.
std::string QualityCheckFamily::sendWorkgroupQualityReCheckQuery(const std::string& to, const std::string& sessionid)
{
    return m_wg.sendWorkgroup(ExtWorkgroupQualityReCheckQuery, to, {{"sessionid", sessionid}});
}

// The complaint text goes out with the session, but the reply handler gets only the sessionid
// back, so a caller that needs the text later has to keep it.
std::string QualityCheckFamily::sendWorkgroupQualityCheckComplain(const std::string& to, const std::string& sessionid,
                                                                  const std::string& complain)
{
    return m_wg.sendWorkgroup(ExtWorkgroupQualityCheckComplain, to, {{"sessionid", sessionid}, {"complain", complain}});
}

// The handler is passed on as a raw pointer and the family takes no ownership of it. The same
// holds for the other four registrations.
void QualityCheckFamily::registerWorkgroupQualityCheckSubmitHandler(WorkgroupQualityCheckSubmitHandler* handler)
{
    m_workgroupQualityCheckSubmit->registerHandler(handler);
}

void QualityCheckFamily::registerWorkgroupQualityReCheckSubmitHandler(WorkgroupQualityReCheckSubmitHandler* handler)
{
    m_workgroupQualityReCheckSubmit->registerHandler(handler);
}

void QualityCheckFamily::registerWorkgroupQualityCheckQueryHandler(WorkgroupQualityCheckQueryHandler* handler)
{
    m_workgroupQualityCheckQuery->registerHandler(handler);
}

void QualityCheckFamily::registerWorkgroupQualityReCheckQueryHandler(WorkgroupQualityReCheckQueryHandler* handler)
{
    m_workgroupQualityReCheckQuery->registerHandler(handler);
}

void QualityCheckFamily::registerWorkgroupQualityCheckComplainHandler(WorkgroupQualityCheckComplainHandler* handler)
{
    m_workgroupQualityCheckComplain->registerHandler(handler);
}

} // namespace velmora
