#include "workgroup/tools/StatisticsFamily.h"

#include "workgroup/core/WorkgroupConnection.h"
#include "workgroup/core/WorkgroupElementTable.h"
#include "workgroup/core/WorkgroupExtTypes.h"
#include "workgroup/core/WorkgroupNamespaces.h"

#include <gloox/gloox.h>

namespace velmora {

using namespace gloox;

const std::vector<WorkgroupElement>& StatisticsFamily::elements()
{
    static const std::vector<WorkgroupElement> rows = {
        WorkgroupElement(ExtWorkgroupAgentRank, "rank", XMLNS_WORKGROUP)
            .fields({wgItem("order"), wgItem("agent"), wgItem("count"), wgItem("rate")})
            .request(IQ::Get)
            .reply(),
        WorkgroupElement(ExtWorkgroupStats, "stats", XMLNS_WORKGROUP)
            .fields({"userjid", wgItem("agent"), wgItem("count"), wgItem("timestamp")})
            .request(IQ::Get)
            .reply(),
    };
    return rows;
}

StatisticsFamily::StatisticsFamily(WorkgroupConnection* connection) : m_wg(*connection)
{
    WorkgroupElementTable::instance().add(elements());
    m_workgroupAgentRank = std::make_unique<WorkgroupAgentRank>(connection);
    m_workgroupStats = std::make_unique<WorkgroupStats>(connection);
}

StatisticsFamily::~StatisticsFamily() = default;

std::string StatisticsFamily::sendWorkgroupAgentRank(const std::string& to)
{
    return m_wg.sendWorkgroup(ExtWorkgroupAgentRank, to);
}

std::string StatisticsFamily::sendWorkgroupStats(const std::string& to, const std::string& userjid)
{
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
