#pragma once
// Receivers of the file offer family.

#include "workgroup/core/FileOfferHandlers.h"
#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"

namespace gloox {

class WorkgroupSendFileRequest : public WorkgroupReceiver<WorkgroupSendFileRequestHandler> {
public:
    using WorkgroupIqSendFileRequest = WorkgroupPayload;
    explicit WorkgroupSendFileRequest(velmora::WorkgroupConnection* parent);
};

class WorkgroupSendFileAccept : public WorkgroupReceiver<WorkgroupSendFileAcceptHandler> {
public:
    using WorkgroupIqSendFileAccept = WorkgroupPayload;
    explicit WorkgroupSendFileAccept(velmora::WorkgroupConnection* parent);
};

class WorkgroupSendFileReject : public WorkgroupReceiver<WorkgroupSendFileRejectHandler> {
public:
    using WorkgroupIqSendFileReject = WorkgroupPayload;
    explicit WorkgroupSendFileReject(velmora::WorkgroupConnection* parent);
};

class WorkgroupSendFileCancel : public WorkgroupReceiver<WorkgroupSendFileCancelHandler> {
public:
    using WorkgroupIqSendFileCancel = WorkgroupPayload;
    explicit WorkgroupSendFileCancel(velmora::WorkgroupConnection* parent);
};

} // namespace gloox
