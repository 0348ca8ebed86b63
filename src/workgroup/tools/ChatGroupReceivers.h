#pragma once
// Receivers of the chat-group family. Every payload of the family is a WorkgroupPayload shaped by
// the family's rows; the receivers hold only the call of their handler operation.

#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"
#include "workgroup/tools/ChatGroupHandlers.h"

namespace gloox {

class WorkgroupCreateChatGroup : public velmora::WorkgroupReceiver<WorkgroupCreateChatGroupHandler> {
public:
    using WorkgroupIqCreateChatGroup = velmora::WorkgroupPayload;
    explicit WorkgroupCreateChatGroup(velmora::WorkgroupConnection* parent);
};

class WorkgroupChatGroupInvite : public velmora::WorkgroupReceiver<WorkgroupChatGroupInviteHandler> {
public:
    using WorkgroupIqChatGroupInvite = velmora::WorkgroupPayload;
    explicit WorkgroupChatGroupInvite(velmora::WorkgroupConnection* parent);
};

class WorkgroupChatGroupMembers : public velmora::WorkgroupReceiver<WorkgroupChatGroupMembersHandler> {
public:
    using WorkgroupIqChatGroupMembers = velmora::WorkgroupPayload;
    explicit WorkgroupChatGroupMembers(velmora::WorkgroupConnection* parent);
};

class WorkgroupChatGroupQuery : public velmora::WorkgroupReceiver<WorkgroupChatGroupQueryHandler> {
public:
    using WorkgroupIqChatGroupQuery = velmora::WorkgroupPayload;
    explicit WorkgroupChatGroupQuery(velmora::WorkgroupConnection* parent);
};

using WorkgroupIqChatGroupDelete = velmora::WorkgroupPayload;

} // namespace gloox
