#pragma once
// Receivers of the monitoring family. Every payload of the family is a WorkgroupPayload shaped by
// the family's rows; the receivers hold only the call of their handler operation.

#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"
#include "workgroup/tools/MonitorHandlers.h"

namespace gloox {

class WorkgroupMonitorCurrentChats : public velmora::WorkgroupReceiver<WorkgroupMonitorCurrentChatsHandler> {
public:
    using WorkgroupIqMonitorCurrentChats = velmora::WorkgroupPayload;
    explicit WorkgroupMonitorCurrentChats(velmora::WorkgroupConnection* parent);
};

class WorkgroupMonitorStats : public velmora::WorkgroupReceiver<WorkgroupMonitorStatsHandler> {
public:
    using WorkgroupIqMonitorStats = velmora::WorkgroupPayload;
    explicit WorkgroupMonitorStats(velmora::WorkgroupConnection* parent);
};

class WorkgroupMonitorJoin : public velmora::WorkgroupReceiver<WorkgroupMonitorJoinHandler> {
public:
    using WorkgroupIqMonitorJoin = velmora::WorkgroupPayload;
    explicit WorkgroupMonitorJoin(velmora::WorkgroupConnection* parent);
};

class WorkgroupMonitorStop : public velmora::WorkgroupReceiver<WorkgroupMonitorStopHandler> {
public:
    using WorkgroupIqMonitorStop = velmora::WorkgroupPayload;
    explicit WorkgroupMonitorStop(velmora::WorkgroupConnection* parent);
};

class WorkgroupMonitorSendMessage : public velmora::WorkgroupReceiver<WorkgroupMonitorSendMessageHandler> {
public:
    using WorkgroupIqMonitorSendMessage = velmora::WorkgroupPayload;
    explicit WorkgroupMonitorSendMessage(velmora::WorkgroupConnection* parent);
};

} // namespace gloox
