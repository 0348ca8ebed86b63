#pragma once
// Receivers of the chat session control family.

#include "workgroup/core/SessionControlHandlers.h"
#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"

namespace gloox {

class WorkgroupPingWeb : public WorkgroupReceiver<WorkgroupPingWebHandler> {
public:
    using WorkgroupIqPingWeb = WorkgroupPayload;
    explicit WorkgroupPingWeb(velmora::WorkgroupConnection* parent);
};

class WorkgroupMsgPreKnow : public WorkgroupReceiver<WorkgroupMsgPreKnowHandler> {
public:
    using WorkgroupIqMsgPreKnow = WorkgroupPayload;
    explicit WorkgroupMsgPreKnow(velmora::WorkgroupConnection* parent);
};

class WorkgroupOffer : public WorkgroupReceiver<WorkgroupOfferHandler> {
public:
    using WorkgroupIqOffer = WorkgroupPayload;
    explicit WorkgroupOffer(velmora::WorkgroupConnection* parent);
};

class WorkgroupOfferRevoke : public WorkgroupReceiver<WorkgroupOfferRevokeHandler> {
public:
    using WorkgroupIqOfferRevoke = WorkgroupPayload;
    explicit WorkgroupOfferRevoke(velmora::WorkgroupConnection* parent);
};

} // namespace gloox
