/*
 * Declares five receivers for chat transfer traffic, each one the shared WorkgroupReceiver
 * template bound to its own handler interface. A class adds only a constructor, which takes the
 * connection, and an alias for the payload type.
 */
#pragma once
// Receivers of the chat transfer family.

#include "workgroup/core/TransferHandlers.h"
#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"

namespace gloox {

// The payload alias here and in the four classes below names the same WorkgroupPayload, so to the
// compiler they are one type: functions can't be overloaded on them, and a mix-up between them
// compiles.
class WorkgroupTransferChatInvite : public velmora::WorkgroupReceiver<WorkgroupTransferChatInviteHandler> {
public:
    using WorkgroupIqTransferChatInvite = velmora::WorkgroupPayload;
    explicit WorkgroupTransferChatInvite(velmora::WorkgroupConnection* parent);
};

class WorkgroupTransferChatOffline : public velmora::WorkgroupReceiver<WorkgroupTransferChatOfflineHandler> {
public:
    using WorkgroupIqTransferChatOffline = velmora::WorkgroupPayload;
    explicit WorkgroupTransferChatOffline(velmora::WorkgroupConnection* parent);
};

class WorkgroupTransferChatAccept : public velmora::WorkgroupReceiver<WorkgroupTransferChatAcceptHandler> {
public:
    using WorkgroupIqTransferChatAccept = velmora::WorkgroupPayload;
    explicit WorkgroupTransferChatAccept(velmora::WorkgroupConnection* parent);
};

class WorkgroupTransferChatReject : public velmora::WorkgroupReceiver<WorkgroupTransferChatRejectHandler> {
public:
    using WorkgroupIqTransferChatReject = velmora::WorkgroupPayload;
    explicit WorkgroupTransferChatReject(velmora::WorkgroupConnection* parent);
};

class WorkgroupTransferChatMessage : public velmora::WorkgroupReceiver<WorkgroupTransferChatMessageHandler> {
public:
    using WorkgroupIqTransferChatMessage = velmora::WorkgroupPayload;
    explicit WorkgroupTransferChatMessage(velmora::WorkgroupConnection* parent);
};

} // namespace gloox
