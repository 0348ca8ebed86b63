#pragma once
// The reply to an answered cooperation task.
// One operation per reply or push and per error (see HubHandlerBase.h); connection thread.

#include "hub/SingleApplication.h"
#include "hub/handlers/HubHandlerBase.h"
#include "workgroup/core/WorkgroupExtTypes.h"

#include "workgroup/tools/CoopTaskHandlers.h"
#include <gloox/error.h>
#include <gloox/jid.h>

namespace velmora {

class HubCoopTaskHandlers : public HubHandlerBase, public gloox::WorkgroupCoopTaskAnswerHandler {
public:
    using HubHandlerBase::HubHandlerBase;

    void handleWorkgroupCoopTaskAnswerResult(const gloox::JID&, const std::string&) override { }
    void handleWorkgroupCoopTaskAnswerError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupCoopTaskAnswer, error);
    }
};

} // namespace velmora
