#pragma once
// Receivers of the monitoring family. Every payload of the family is a WorkgroupPayload shaped by
// the family's rows; the receivers hold only the call of their handler operation.

#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"
#include "workgroup/tools/MonitorHandlers.h"

namespace gloox {

class WorkgroupMonitorCurrentChats : public WorkgroupReceiver<WorkgroupMonitorCurrentChatsHandler> {
public:
    using WorkgroupIqMonitorCurrentChats = WorkgroupPayload;
    explicit WorkgroupMonitorCurrentChats(velmora::WorkgroupConnection* parent);
};

class WorkgroupMonitorStats : public WorkgroupReceiver<WorkgroupMonitorStatsHandler> {
public:
    using WorkgroupIqMonitorStats = WorkgroupPayload;
    explicit WorkgroupMonitorStats(velmora::WorkgroupConnection* parent);
};

class WorkgroupMonitorJoin : public WorkgroupReceiver<WorkgroupMonitorJoinHandler> {
public:
    using WorkgroupIqMonitorJoin = WorkgroupPayload;
    explicit WorkgroupMonitorJoin(velmora::WorkgroupConnection* parent);
};

class WorkgroupMonitorStop : public WorkgroupReceiver<WorkgroupMonitorStopHandler> {
public:
    using WorkgroupIqMonitorStop = WorkgroupPayload;
    explicit WorkgroupMonitorStop(velmora::WorkgroupConnection* parent);
};

class WorkgroupMonitorSendMessage : public WorkgroupReceiver<WorkgroupMonitorSendMessageHandler> {
public:
    using WorkgroupIqMonitorSendMessage = WorkgroupPayload;
    explicit WorkgroupMonitorSendMessage(velmora::WorkgroupConnection* parent);
};

} // namespace gloox
