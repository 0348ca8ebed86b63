#pragma once
// What every workgroup receiver does with a received IQ, whatever its handler.
//
// handleIq, in order:
//  1. Take the IQ only when it carries the receiver's element (the library has already
//     parsed it into a WorkgroupPayload).
//  2. Decline it when its sender is not trusted for the element: the workgroup service
//     domain or the domain of the workgroup JID, or the tag service domain for the user
//     tags. The library then answers a get or set with "service-unavailable".
//  3. A swallowing receiver takes it and does nothing more.
//  4. An IQ of type error answering one of the element's requests that still waits goes to
//     the handler's error operation; an error whose id no request of the element waits for
//     is dropped. The error operation can read the reply's id and the key its request was
//     sent with from WorkgroupReplyContext.
//  5. An IQ of a type the receiver does not take is declined.
//  6. A push is acknowledged with an empty result of its id, to its sender, before
//     anything else; the receiver then claims it even without a handler, so the push
//     gets exactly one answer.
//  7. The handler's operation is called once, with the reply's id and the key its request was
//     sent with in WorkgroupReplyContext; a reply to a request sent with a key is then told to
//     the connection's answer listener. An element answered with a result per entry keeps its
//     request waiting, so that each of its results names the request's key. A reply without a handler is declined (and dropped by
//     the library, since results are never answered).

#include "workgroup/core/WorkgroupElement.h"

#include <gloox/iqhandler.h>

namespace velmora {

class WorkgroupConnection;
class WorkgroupPayload;

class WorkgroupReceiverBase : public gloox::IqHandler {
public:
    // Registers the receiver with its client: the element's prototype, the IQ handler for
    // its type and its service-discovery feature.
    WorkgroupReceiverBase(WorkgroupConnection* parent, int ext);
    ~WorkgroupReceiverBase() override;
    WorkgroupReceiverBase(const WorkgroupReceiverBase&) = delete;
    WorkgroupReceiverBase& operator=(const WorkgroupReceiverBase&) = delete;

    bool handleIq(const gloox::IQ& iq) override;
    // No workgroup request is sent with reply tracking.
    void handleIqID(const gloox::IQ& iq, int context) override { }

    const WorkgroupElement& element() const { return m_element; }
    // Takes the waiting request that the error reply answers (the sender and the element are
    // already checked) and calls the error operation, with the reply's id and the request's key
    // in WorkgroupReplyContext during the call; false when there is no handler.
    bool answerError(const gloox::IQ& iq);
    // Calls the error operation for an error reply; false when there is no handler.
    virtual bool deliverError(const gloox::IQ& iq) { return false; }

protected:
    // Calls the handler's operation; false when there is no handler.
    virtual bool deliver(const gloox::IQ& iq, const WorkgroupPayload& payload) = 0;

    WorkgroupConnection* m_parent;
    const WorkgroupElement& m_element;
};

} // namespace velmora
