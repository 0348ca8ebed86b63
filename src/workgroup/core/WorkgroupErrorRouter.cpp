/*
 * Listens for error IQs for as long as it lives, and uses the reply's id to find the waiting
 * request's type and from that the receiver whose answerError() finishes the job. The connection
 * must outlive it, since the destructor unregisters there.
 */
#include "workgroup/core/WorkgroupErrorRouter.h"

#include "workgroup/core/WorkgroupConnection.h"
#include "workgroup/core/WorkgroupReceiverBase.h"

#include <gloox/iq.h>

namespace velmora {

WorkgroupErrorRouter::WorkgroupErrorRouter(WorkgroupConnection& connection) : m_connection(connection)
{
    m_connection.registerIqHandler(this, gloox::ExtError);
}

WorkgroupErrorRouter::~WorkgroupErrorRouter()
{
    m_connection.removeIqHandler(this, gloox::ExtError);
}

bool WorkgroupErrorRouter::handleIq(const gloox::IQ& iq)
{
    if (iq.subtype() != gloox::IQ::Error)
        return false;
    // Only peeked at, so a reply dropped below leaves the request waiting; answerError() is what
    // takes it.
    const int ext = m_connection.requests().peek(iq.id());
    if (ext == 0)
        return false;
    velmora::WorkgroupReceiverBase* receiver = m_connection.receiverFor(ext);
    if (!receiver)
        return false;
    if (!m_connection.isTrustedSender(iq.from(), receiver->element().trustRule())) {
        m_connection.logDebug("workgroup: error reply from untrusted sender " + iq.from().full() + " dropped");
        return false;
    }
    return receiver->answerError(iq);
}

} // namespace velmora
