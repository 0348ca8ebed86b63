#pragma once
// Receivers of the account changes family. Every payload of the family is a WorkgroupPayload shaped by
// the family's rows; the receivers hold only the call of their handler operation.

#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"
#include "workgroup/tools/AccountHandlers.h"

namespace gloox {

class WorkgroupChangeNickname : public velmora::WorkgroupReceiver<WorkgroupChangeNicknameHandler> {
public:
    using WorkgroupIqChangeNickname = velmora::WorkgroupPayload;
    explicit WorkgroupChangeNickname(velmora::WorkgroupConnection* parent);
};

class WorkgroupChangePassword : public velmora::WorkgroupReceiver<WorkgroupChangePasswordHandler> {
public:
    using WorkgroupIqChangePassword = velmora::WorkgroupPayload;
    explicit WorkgroupChangePassword(velmora::WorkgroupConnection* parent);
};

class WorkgroupChangeStatus : public velmora::WorkgroupReceiver<WorkgroupChangeStatusHandler> {
public:
    using WorkgroupIqChangeStatus = velmora::WorkgroupPayload;
    explicit WorkgroupChangeStatus(velmora::WorkgroupConnection* parent);
};

class WorkgroupChangeAvatar : public velmora::WorkgroupReceiver<WorkgroupChangeAvatarHandler> {
public:
    using WorkgroupIqChangeAvatar = velmora::WorkgroupPayload;
    explicit WorkgroupChangeAvatar(velmora::WorkgroupConnection* parent);
};

} // namespace gloox
