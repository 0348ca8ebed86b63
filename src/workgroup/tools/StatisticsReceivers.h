#pragma once
// Receivers of the statistics family. Every payload of the family is a WorkgroupPayload shaped by
// the family's rows; the receivers hold only the call of their handler operation.

#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"
#include "workgroup/tools/StatisticsHandlers.h"

namespace gloox {

class WorkgroupAgentRank : public velmora::WorkgroupReceiver<WorkgroupAgentRankHandler> {
public:
    using WorkgroupIqAgentRank = velmora::WorkgroupPayload;
    explicit WorkgroupAgentRank(velmora::WorkgroupConnection* parent);
};

class WorkgroupStats : public velmora::WorkgroupReceiver<WorkgroupStatsHandler> {
public:
    using WorkgroupIqStats = velmora::WorkgroupPayload;
    explicit WorkgroupStats(velmora::WorkgroupConnection* parent);
};

} // namespace gloox
