#pragma once
// Receivers of the account changes family. Every payload of the family is a WorkgroupPayload shaped by
// the family's rows; the receivers hold only the call of their handler operation.

#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"
#include "workgroup/tools/AccountHandlers.h"

namespace gloox {

class WorkgroupChangeNickname : public WorkgroupReceiver<WorkgroupChangeNicknameHandler> {
public:
    using WorkgroupIqChangeNickname = WorkgroupPayload;
    explicit WorkgroupChangeNickname(velmora::WorkgroupConnection* parent);
};

class WorkgroupChangePassword : public WorkgroupReceiver<WorkgroupChangePasswordHandler> {
public:
    using WorkgroupIqChangePassword = WorkgroupPayload;
    explicit WorkgroupChangePassword(velmora::WorkgroupConnection* parent);
};

class WorkgroupChangeStatus : public WorkgroupReceiver<WorkgroupChangeStatusHandler> {
public:
    using WorkgroupIqChangeStatus = WorkgroupPayload;
    explicit WorkgroupChangeStatus(velmora::WorkgroupConnection* parent);
};

class WorkgroupChangeAvatar : public WorkgroupReceiver<WorkgroupChangeAvatarHandler> {
public:
    using WorkgroupIqChangeAvatar = WorkgroupPayload;
    explicit WorkgroupChangeAvatar(velmora::WorkgroupConnection* parent);
};

} // namespace gloox
