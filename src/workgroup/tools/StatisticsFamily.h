#pragma once
// The statistics family of the client: the agent rank of the workgroup and the visit statistics of one
// visitor, both carried on an "item" child.

#include "workgroup/tools/StatisticsReceivers.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace velmora {

class WorkgroupConnection;

class StatisticsFamily {
public:
    // The family's rows of the element table.
    static const std::vector<velmora::WorkgroupElement>& elements();

    explicit StatisticsFamily(WorkgroupConnection* connection);
    ~StatisticsFamily();

    std::string sendWorkgroupAgentRank(const std::string& to);
    std::string sendWorkgroupStats(const std::string& to, const std::string& userjid);

    void registerWorkgroupAgentRankHandler(gloox::WorkgroupAgentRankHandler* handler);
    void registerWorkgroupStatsHandler(gloox::WorkgroupStatsHandler* handler);

    // Attaches the application to every interface of the family that it implements.
    template <class Application>
    void registerStatisticsHandlers(Application* app)
    {
        if constexpr (std::is_base_of_v<gloox::WorkgroupAgentRankHandler, Application>)
            registerWorkgroupAgentRankHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupStatsHandler, Application>)
            registerWorkgroupStatsHandler(app);
    }

private:
    WorkgroupConnection& m_wg;
    std::unique_ptr<gloox::WorkgroupAgentRank> m_workgroupAgentRank;
    std::unique_ptr<gloox::WorkgroupStats> m_workgroupStats;
};

} // namespace velmora
