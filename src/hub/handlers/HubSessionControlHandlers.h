#pragma once
// The replies about a visitor's web page and what the visitor is typing.
// One operation per reply or push and per error (see HubHandlerBase.h); connection thread.

#include "hub/SingleApplication.h"
#include "hub/handlers/HubHandlerBase.h"
#include "workgroup/core/SessionControlHandlers.h"
#include "workgroup/core/WorkgroupExtTypes.h"

#include <gloox/error.h>
#include <gloox/jid.h>

namespace velmora {

class HubSessionControlHandlers : public HubHandlerBase,
                                  public gloox::WorkgroupPingWebHandler,
                                  public gloox::WorkgroupMsgPreKnowHandler {
public:
    using HubHandlerBase::HubHandlerBase;

    void handleWorkgroupPingWebResult(const gloox::JID&, const std::string& fulljid) override
    {
        emitSignal(&SingleApplication::signalPingWeb, q(fulljid));
    }
    void handleWorkgroupPingWebError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupPingWeb, error);
    }

    void handleWorkgroupMsgPreKnowResult(const gloox::JID&, const std::string& fulljid,
                                         const std::string& content) override
    {
        emitSignal(&SingleApplication::signalMsgPreKnow, q(fulljid), q(content));
    }
    void handleWorkgroupMsgPreKnowError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupMsgPreKnow, error);
    }
};

} // namespace velmora
