/*
 * Logs agent rankings and workgroup statistics as CallLog entries, one per callback, with figures
 * kept as the strings that arrived.
 */
#pragma once
// Records the calls of the statistics interfaces.

#include "CallLog.h"

#include "workgroup/tools/StatisticsHandlers.h"

namespace wgtest {

class StatisticsRecorder : public virtual CallLog,
                           public gloox::WorkgroupAgentRankHandler,
                           public gloox::WorkgroupStatsHandler {
public:
    // Agent and count hold the second and third place after the sender in both results. The first
    // and last differ: order and rate here, user and timestamp in the other one.
    void handleWorkgroupAgentRankResult(const gloox::JID& from, const std::string& order, const std::string& agent,
                                        const std::string& count, const std::string& rate) override
    {
        record("handleWorkgroupAgentRankResult", from, order, agent, count, rate);
    }
    void handleWorkgroupAgentRankError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupAgentRankError", from, error);
    }
    void handleWorkgroupStatsResult(const gloox::JID& from, const std::string& userjid, const std::string& agent,
                                    const std::string& count, const std::string& timestamp) override
    {
        record("handleWorkgroupStatsResult", from, userjid, agent, count, timestamp);
    }
    // The error carries no agent or user, so an entry can't tell whose figures were asked for.
    void handleWorkgroupStatsError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupStatsError", from, error);
    }
};

} // namespace wgtest
