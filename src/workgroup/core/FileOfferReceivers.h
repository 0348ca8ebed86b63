#pragma once
// Receivers of the file offer family.

#include "workgroup/core/FileOfferHandlers.h"
#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"

namespace gloox {

class WorkgroupSendFileRequest : public WorkgroupReceiver<WorkgroupSendFileRequestHandler> {
public:
    using WorkgroupIqSendFileRequest = WorkgroupPayload;
    explicit WorkgroupSendFileRequest(wg::WorkgroupConnection* parent);
};

class WorkgroupSendFileAccept : public WorkgroupReceiver<WorkgroupSendFileAcceptHandler> {
public:
    using WorkgroupIqSendFileAccept = WorkgroupPayload;
    explicit WorkgroupSendFileAccept(wg::WorkgroupConnection* parent);
};

class WorkgroupSendFileReject : public WorkgroupReceiver<WorkgroupSendFileRejectHandler> {
public:
    using WorkgroupIqSendFileReject = WorkgroupPayload;
    explicit WorkgroupSendFileReject(wg::WorkgroupConnection* parent);
};

class WorkgroupSendFileCancel : public WorkgroupReceiver<WorkgroupSendFileCancelHandler> {
public:
    using WorkgroupIqSendFileCancel = WorkgroupPayload;
    explicit WorkgroupSendFileCancel(wg::WorkgroupConnection* parent);
};

} // namespace gloox
