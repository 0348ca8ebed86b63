/*
 * Turns each agent rank or statistics reply into one signal with four texts. Nothing is collected
 * or sorted between callbacks, so putting several replies together is left to the receivers.
 * Errors go to reportError with two extra texts, the first of which differs between the two
 * operations.
 */
#pragma once
// The statistics replies.
// One operation per reply or push and per error (see HubHandlerBase.h); connection thread.

#include "hub/SingleApplication.h"
#include "hub/handlers/HubHandlerBase.h"
#include "workgroup/core/WorkgroupExtTypes.h"

#include "workgroup/tools/StatisticsHandlers.h"
#include <gloox/error.h>
#include <gloox/jid.h>

namespace velmora {

class HubStatisticsHandlers : public HubHandlerBase,
                              public gloox::WorkgroupAgentRankHandler,
                              public gloox::WorkgroupStatsHandler {
public:
    using HubHandlerBase::HubHandlerBase;

    void handleWorkgroupAgentRankResult(const gloox::JID&, const std::string& order, const std::string& agent,
                                        const std::string& count, const std::string& rate) override
    {
        // The numbers travel as text, so a receiver that sorts by them has to convert first:
        // compared as text, "10" comes before "9".
        emitSignal(&SingleApplication::signalAgentRank, q(order), q(agent), q(count), q(rate));
    }
    void handleWorkgroupAgentRankError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupAgentRank, error, "agentrank", "error");
    }

    void handleWorkgroupStatsResult(const gloox::JID&, const std::string& userjid, const std::string& agent,
                                    const std::string& count, const std::string& timestamp) override
    {
        emitSignal(&SingleApplication::signalStats, q(userjid), q(agent), q(count), q(timestamp));
    }
    void handleWorkgroupStatsError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupStats, error, "stats", "error");
    }
};

} // namespace velmora
