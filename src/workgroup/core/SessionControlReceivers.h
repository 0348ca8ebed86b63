/*
 * Declares four receivers, each a WorkgroupReceiver instantiated with the handler interface it
 * delivers to. The classes add only a constructor taking the connection and an alias for the
 * common WorkgroupPayload type; since the four aliases name one type, overloads cannot tell their
 * payloads apart.
 */
#pragma once
// Receivers of the chat session control family.

#include "workgroup/core/SessionControlHandlers.h"
#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"

namespace gloox {

class WorkgroupPingWeb : public velmora::WorkgroupReceiver<WorkgroupPingWebHandler> {
public:
    using WorkgroupIqPingWeb = velmora::WorkgroupPayload;
    // explicit, as in the other three, so that a connection pointer never converts silently into a
    // receiver.
    explicit WorkgroupPingWeb(velmora::WorkgroupConnection* parent);
};

class WorkgroupMsgPreKnow : public velmora::WorkgroupReceiver<WorkgroupMsgPreKnowHandler> {
public:
    using WorkgroupIqMsgPreKnow = velmora::WorkgroupPayload;
    explicit WorkgroupMsgPreKnow(velmora::WorkgroupConnection* parent);
};

class WorkgroupOffer : public velmora::WorkgroupReceiver<WorkgroupOfferHandler> {
public:
    using WorkgroupIqOffer = velmora::WorkgroupPayload;
    explicit WorkgroupOffer(velmora::WorkgroupConnection* parent);
};

class WorkgroupOfferRevoke : public velmora::WorkgroupReceiver<WorkgroupOfferRevokeHandler> {
public:
    using WorkgroupIqOfferRevoke = velmora::WorkgroupPayload;
    explicit WorkgroupOfferRevoke(velmora::WorkgroupConnection* parent);
};

} // namespace gloox
