#pragma once
// The receiver of one element with a handler interface: WorkgroupReceiverBase's wire
// rules plus the handler pointer and the two adapters that call the interface's
// operations. Every gloox::Workgroup<Name> with a handler derives from it and gives
// only its adapters (which fields, in which order, and whether "from" is passed).

#include "workgroup/core/WorkgroupReceiverBase.h"

#include <gloox/iq.h>

namespace velmora {

template <class Handler>
class WorkgroupReceiver : public WorkgroupReceiverBase {
public:
    using ResultCall = void (*)(Handler& handler, const gloox::IQ& iq, const WorkgroupPayload& payload);
    using ErrorCall = void (*)(Handler& handler, const gloox::JID& from, const gloox::Error* error);

    WorkgroupReceiver(velmora::WorkgroupConnection* parent, int ext, ResultCall result, ErrorCall error)
        : WorkgroupReceiverBase(parent, ext)
        , m_result(result)
        , m_error(error)
    {
    }

    // Attaches the handler; null detaches.
    void registerHandler(Handler* handler) { m_handler = handler; }
    Handler* handler() const { return m_handler; }

    bool deliverError(const gloox::IQ& iq) override
    {
        if (!m_handler)
            return false;
        m_error(*m_handler, iq.from(), iq.error());
        return true;
    }

protected:
    bool deliver(const gloox::IQ& iq, const WorkgroupPayload& payload) override
    {
        if (!m_handler)
            return false;
        m_result(*m_handler, iq, payload);
        return true;
    }

    Handler* m_handler = nullptr;

private:
    ResultCall m_result;
    ErrorCall m_error;
};

// The receiver of an element that is taken and ignored ("presence-online" and the like).
class WorkgroupSwallowingReceiver : public WorkgroupReceiverBase {
public:
    using WorkgroupReceiverBase::WorkgroupReceiverBase;

protected:
    bool deliver(const gloox::IQ&, const WorkgroupPayload&) override { return true; }
};

} // namespace velmora
