#pragma once
// The agent-to-agent file offers.
// One operation per reply or push and per error (see HubHandlerBase.h); connection thread.

#include "hub/SingleApplication.h"
#include "hub/handlers/HubHandlerBase.h"
#include "workgroup/core/FileOfferHandlers.h"
#include "workgroup/core/WorkgroupExtTypes.h"

#include <gloox/error.h>
#include <gloox/jid.h>

namespace velmora {

class HubFileOfferHandlers : public HubHandlerBase,
                             public gloox::WorkgroupSendFileRequestHandler,
                             public gloox::WorkgroupSendFileAcceptHandler,
                             public gloox::WorkgroupSendFileRejectHandler,
                             public gloox::WorkgroupSendFileCancelHandler {
public:
    using HubHandlerBase::HubHandlerBase;

    void handleWorkgroupSendFileRequest(const gloox::JID&, const std::string&, const std::string&,
                                        const std::string&) override
    {
        promptBalloon("handleWorkgroupSendFileRequest");
    }
    void handleWorkgroupSendFileRequestError(const gloox::JID&, const gloox::Error* error) override
    {
        reportErrorWithPrompt(gloox::ExtWorkgroupSendFileRequest, error, "handleWorkgroupSendFileRequestError");
    }

    void handleWorkgroupSendFileAccept(const gloox::JID&, const std::string& receiverjid, const std::string& senderjid,
                                       const std::string& filename) override
    {
        emitSignal(&SingleApplication::signalSendFileAccept, q(receiverjid), q(senderjid), q(filename));
    }
    void handleWorkgroupSendFileAcceptError(const gloox::JID&, const gloox::Error* error) override
    {
        reportErrorWithPrompt(gloox::ExtWorkgroupSendFileAccept, error, "handleWorkgroupSendFileAcceptError");
    }

    void handleWorkgroupSendFileReject(const gloox::JID&, const std::string& receiverjid, const std::string& senderjid,
                                       const std::string& filename) override
    {
        emitSignal(&SingleApplication::signalSendFileReject, q(receiverjid), q(senderjid), q(filename));
    }
    void handleWorkgroupSendFileRejectError(const gloox::JID&, const gloox::Error* error) override
    {
        reportErrorWithPrompt(gloox::ExtWorkgroupSendFileReject, error, "handleWorkgroupSendFileRejectError");
    }

    void handleWorkgroupSendFileCancel(const gloox::JID&, const std::string&, const std::string&,
                                       const std::string&) override
    {
        promptBalloon("handleWorkgroupSendFileCancel");
    }
    void handleWorkgroupSendFileCancelError(const gloox::JID&, const gloox::Error* error) override
    {
        reportErrorWithPrompt(gloox::ExtWorkgroupSendFileCancel, error, "handleWorkgroupSendFileCancelError");
    }
};

} // namespace velmora
