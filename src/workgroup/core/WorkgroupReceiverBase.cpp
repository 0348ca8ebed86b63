#include "workgroup/core/WorkgroupReceiverBase.h"

#include "workgroup/core/WorkgroupConnection.h"
#include "workgroup/core/WorkgroupElementTable.h"
#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReplyContext.h"

#include <gloox/iq.h>

#include <stdexcept>

namespace velmora {

using namespace gloox;
namespace {

    const WorkgroupElement& receivedElement(int ext)
    {
        const WorkgroupElement* element = WorkgroupElementTable::instance().find(ext);
        if (!element || !element->hasReceiver())
            throw std::logic_error("no received workgroup element is registered for type " + std::to_string(ext));
        return *element;
    }

} // namespace

WorkgroupReceiverBase::WorkgroupReceiverBase(velmora::WorkgroupConnection* parent, int ext)
    : m_parent(parent)
    , m_element(receivedElement(ext))
{
    m_parent->attachReceiver(*this);
}

WorkgroupReceiverBase::~WorkgroupReceiverBase()
{
    m_parent->detachReceiver(*this);
}

bool WorkgroupReceiverBase::handleIq(const IQ& iq)
{
    const auto* payload = iq.findExtension<WorkgroupPayload>(m_element.ext());
    if (!payload)
        return false;
    if (!m_parent->isTrustedSender(iq.from(), m_element.trustRule())) {
        m_parent->logDebug("workgroup: \"" + m_element.name() + "\" from untrusted sender " + iq.from().full() +
                           " declined");
        return false;
    }
    if (m_element.receiverKind() == WorkgroupReceiverKind::Swallow)
        return true;

    if (!m_element.accepts(iq.subtype())) {
        if (iq.subtype() != IQ::Error)
            return false;
        // Only the answer to one of the element's own waiting requests: a stray error (an id
        // nobody waits for, or another element's) must not pass for the failure of a request.
        if (m_parent->requests().peek(iq.id()) != m_element.ext()) {
            m_parent->logDebug("workgroup: error \"" + m_element.name() + "\" answers no waiting request; dropped");
            return false;
        }
        return answerError(iq);
    }
    if (m_element.receiverKind() == WorkgroupReceiverKind::Push) {
        m_parent->acknowledge(iq);
        deliver(iq, *payload);
        return true;
    }
    // A reply: the request it answers is taken, and its key (if it was sent with one) is named
    // during the operation and told to the answer listener after it. A request answered with a
    // result per entry waits on for its further results (until the record forgets it).
    std::string key;
    if (m_element.hasResultPerEntry() && m_parent->requests().peek(iq.id()) == m_element.ext())
        m_parent->requests().peek(iq.id(), &key);
    else
        m_parent->requests().take(iq.id(), &key);
    bool delivered = false;
    {
        const WorkgroupReplyContext::Scope reply(iq.id(), key);
        delivered = deliver(iq, *payload);
    }
    if (delivered && !key.empty())
        m_parent->requestAnswered(m_element.ext(), key);
    return delivered;
}

bool WorkgroupReceiverBase::answerError(const IQ& iq)
{
    std::string key;
    m_parent->requests().take(iq.id(), &key);
    const WorkgroupReplyContext::Scope reply(iq.id(), key);
    return deliverError(iq);
}

} // namespace velmora
