#pragma once
// Receivers of the chat transfer family.

#include "workgroup/core/TransferHandlers.h"
#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"

namespace gloox {

class WorkgroupTransferChatInvite : public WorkgroupReceiver<WorkgroupTransferChatInviteHandler> {
public:
    using WorkgroupIqTransferChatInvite = WorkgroupPayload;
    explicit WorkgroupTransferChatInvite(velmora::WorkgroupConnection* parent);
};

class WorkgroupTransferChatOffline : public WorkgroupReceiver<WorkgroupTransferChatOfflineHandler> {
public:
    using WorkgroupIqTransferChatOffline = WorkgroupPayload;
    explicit WorkgroupTransferChatOffline(velmora::WorkgroupConnection* parent);
};

class WorkgroupTransferChatAccept : public WorkgroupReceiver<WorkgroupTransferChatAcceptHandler> {
public:
    using WorkgroupIqTransferChatAccept = WorkgroupPayload;
    explicit WorkgroupTransferChatAccept(velmora::WorkgroupConnection* parent);
};

class WorkgroupTransferChatReject : public WorkgroupReceiver<WorkgroupTransferChatRejectHandler> {
public:
    using WorkgroupIqTransferChatReject = WorkgroupPayload;
    explicit WorkgroupTransferChatReject(velmora::WorkgroupConnection* parent);
};

class WorkgroupTransferChatMessage : public WorkgroupReceiver<WorkgroupTransferChatMessageHandler> {
public:
    using WorkgroupIqTransferChatMessage = WorkgroupPayload;
    explicit WorkgroupTransferChatMessage(velmora::WorkgroupConnection* parent);
};

} // namespace gloox
