#pragma once
// Receivers of the chat-group family. Every payload of the family is a WorkgroupPayload shaped by
// the family's rows; the receivers hold only the call of their handler operation.

#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"
#include "workgroup/tools/ChatGroupHandlers.h"

namespace gloox {

class WorkgroupCreateChatGroup : public WorkgroupReceiver<WorkgroupCreateChatGroupHandler> {
public:
    using WorkgroupIqCreateChatGroup = WorkgroupPayload;
    explicit WorkgroupCreateChatGroup(velmora::WorkgroupConnection* parent);
};

class WorkgroupChatGroupInvite : public WorkgroupReceiver<WorkgroupChatGroupInviteHandler> {
public:
    using WorkgroupIqChatGroupInvite = WorkgroupPayload;
    explicit WorkgroupChatGroupInvite(velmora::WorkgroupConnection* parent);
};

class WorkgroupChatGroupMembers : public WorkgroupReceiver<WorkgroupChatGroupMembersHandler> {
public:
    using WorkgroupIqChatGroupMembers = WorkgroupPayload;
    explicit WorkgroupChatGroupMembers(velmora::WorkgroupConnection* parent);
};

class WorkgroupChatGroupQuery : public WorkgroupReceiver<WorkgroupChatGroupQueryHandler> {
public:
    using WorkgroupIqChatGroupQuery = WorkgroupPayload;
    explicit WorkgroupChatGroupQuery(velmora::WorkgroupConnection* parent);
};

using WorkgroupIqChatGroupDelete = WorkgroupPayload;

} // namespace gloox
