/*
 * Passes statistics replies on to their typed handlers. Each constructor gives the base an
 * extension type, a result function that reads the payload by field name, and an error function.
 */
#include "workgroup/tools/StatisticsReceivers.h"

#include "workgroup/core/WorkgroupExtTypes.h"

namespace gloox {

WorkgroupAgentRank::WorkgroupAgentRank(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupAgentRank,
          [](WorkgroupAgentRankHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // Count and rate are handed over as text, unparsed, in the handler's order: order,
              // agent, count, rate.
              h.handleWorkgroupAgentRankResult(iq.from(), p.field("order"), p.field("agent"), p.field("count"),
                                               p.field("rate"));
          },
          [](WorkgroupAgentRankHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupAgentRankError(from, e);
          })
{
}

WorkgroupStats::WorkgroupStats(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupStats,
          [](WorkgroupStatsHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // Here userjid comes first and timestamp takes the last place, where the rank has
              // rate.
              h.handleWorkgroupStatsResult(iq.from(), p.field("userjid"), p.field("agent"), p.field("count"),
                                           p.field("timestamp"));
          },
          [](WorkgroupStatsHandler& h, const JID& from, const Error* e) { h.handleWorkgroupStatsError(from, e); })
{
}

} // namespace gloox
