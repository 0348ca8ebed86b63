/*
 * Declares the receivers for an offer and its three possible answers or endings, each bound
 * through the template argument to its own handler interface.
 */
#pragma once
// Receivers of the file offer family.

#include "workgroup/core/FileOfferHandlers.h"
#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"

namespace gloox {

// The constructor supplies all the behaviour; the class adds no members beyond an alias of the
// common payload type.
class WorkgroupSendFileRequest : public velmora::WorkgroupReceiver<WorkgroupSendFileRequestHandler> {
public:
    using WorkgroupIqSendFileRequest = velmora::WorkgroupPayload;
    explicit WorkgroupSendFileRequest(velmora::WorkgroupConnection* parent);
};

// Has its own handler type, so an application can follow acceptances without implementing the
// other three interfaces.
class WorkgroupSendFileAccept : public velmora::WorkgroupReceiver<WorkgroupSendFileAcceptHandler> {
public:
    using WorkgroupIqSendFileAccept = velmora::WorkgroupPayload;
    explicit WorkgroupSendFileAccept(velmora::WorkgroupConnection* parent);
};

class WorkgroupSendFileReject : public velmora::WorkgroupReceiver<WorkgroupSendFileRejectHandler> {
public:
    using WorkgroupIqSendFileReject = velmora::WorkgroupPayload;
    explicit WorkgroupSendFileReject(velmora::WorkgroupConnection* parent);
};

class WorkgroupSendFileCancel : public velmora::WorkgroupReceiver<WorkgroupSendFileCancelHandler> {
public:
    using WorkgroupIqSendFileCancel = velmora::WorkgroupPayload;
    explicit WorkgroupSendFileCancel(velmora::WorkgroupConnection* parent);
};

} // namespace gloox
