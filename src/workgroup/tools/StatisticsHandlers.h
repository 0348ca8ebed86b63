#pragma once
// Handler interfaces of the statistics replies. "from" is the sender of the result IQ; the
// other parameters are the fields of the same name, empty when the result lacks them.

#include <gloox/jid.h>

#include <string>

namespace gloox {

class Error;

class WorkgroupAgentRankHandler {
public:
    virtual ~WorkgroupAgentRankHandler() { }
    // One agent of the rank per result IQ, from its first "item".
    virtual void handleWorkgroupAgentRankResult(const JID& from, const std::string& order, const std::string& agent,
                                                const std::string& count, const std::string& rate) = 0;
    virtual void handleWorkgroupAgentRankError(const JID& from, const Error* error) = 0;
};

class WorkgroupStatsHandler {
public:
    virtual ~WorkgroupStatsHandler() { }
    // userjid from the element; agent, count and timestamp from its first "item".
    virtual void handleWorkgroupStatsResult(const JID& from, const std::string& userjid, const std::string& agent,
                                            const std::string& count, const std::string& timestamp) = 0;
    virtual void handleWorkgroupStatsError(const JID& from, const Error* error) = 0;
};

} // namespace gloox
