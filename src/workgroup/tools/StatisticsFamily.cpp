/*
 * Describes the two statistics elements, sends their requests and attaches handlers to their
 * replies. The constructor adds the rows to the element table, then creates the receivers, and
 * needs a non-null connection that outlives the family.
 */
#include "workgroup/tools/StatisticsFamily.h"

#include "workgroup/core/WorkgroupConnection.h"
#include "workgroup/core/WorkgroupElementTable.h"
#include "workgroup/core/WorkgroupExtTypes.h"
#include "workgroup/core/WorkgroupNamespaces.h"

#include <gloox/gloox.h>

namespace velmora {

using namespace gloox;

const std::vector<velmora::WorkgroupElement>& StatisticsFamily::elements()
{
    // Names wrapped in wgItem sit on the "item" child, while the plain userjid sits on the element
    // itself. The receivers read both kinds by bare name, so agent is looked up as "agent" in
    // either row.
    static const std::vector<velmora::WorkgroupElement> rows = {
        velmora::WorkgroupElement(ExtWorkgroupAgentRank, "rank", XMLNS_WORKGROUP)
            .fields(
                {velmora::wgItem("order"), velmora::wgItem("agent"), velmora::wgItem("count"), velmora::wgItem("rate")})
            .request(IQ::Get)
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupStats, "stats", XMLNS_WORKGROUP)
            .fields({"userjid", velmora::wgItem("agent"), velmora::wgItem("count"), velmora::wgItem("timestamp")})
            .request(IQ::Get)
            .reply(),
    };
    return rows;
}

StatisticsFamily::StatisticsFamily(WorkgroupConnection* connection) : m_wg(*connection)
{
    velmora::WorkgroupElementTable::instance().add(elements());
    m_workgroupAgentRank = std::make_unique<WorkgroupAgentRank>(connection);
    m_workgroupStats = std::make_unique<WorkgroupStats>(connection);
}

StatisticsFamily::~StatisticsFamily() = default;

std::string StatisticsFamily::sendWorkgroupAgentRank(const std::string& to)
{
    // No fields are passed: the rank is asked of the address as a whole.
    return m_wg.sendWorkgroup(ExtWorkgroupAgentRank, to);
}

std::string StatisticsFamily::sendWorkgroupStats(const std::string& to, const std::string& userjid)
{
    // userjid selects the visitor whose statistics are wanted.
    return m_wg.sendWorkgroup(ExtWorkgroupStats, to, {{"userjid", userjid}});
}

void StatisticsFamily::registerWorkgroupAgentRankHandler(WorkgroupAgentRankHandler* handler)
{
    m_workgroupAgentRank->registerHandler(handler);
}

void StatisticsFamily::registerWorkgroupStatsHandler(WorkgroupStatsHandler* handler)
{
    m_workgroupStats->registerHandler(handler);
}

} // namespace velmora
