#pragma once
// The agent-to-agent file offers.
// One operation per reply or push and per error (see HubHandlerBase.h); connection thread. An offer
// or a withdrawal without its receiver, sender or file name is logged (debug) and dropped.

#include "hub/HubLogging.h"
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

    void handleWorkgroupSendFileRequest(const gloox::JID& from, const std::string& receiverjid,
                                        const std::string& senderjid, const std::string& filename) override
    {
        if (isWhole(from, "send-file-request", receiverjid, senderjid, filename))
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

    void handleWorkgroupSendFileCancel(const gloox::JID& from, const std::string& receiverjid,
                                       const std::string& senderjid, const std::string& filename) override
    {
        if (isWhole(from, "send-file-cancel", receiverjid, senderjid, filename))
            promptBalloon("handleWorkgroupSendFileCancel");
    }
    void handleWorkgroupSendFileCancelError(const gloox::JID&, const gloox::Error* error) override
    {
        reportErrorWithPrompt(gloox::ExtWorkgroupSendFileCancel, error, "handleWorkgroupSendFileCancelError");
    }

private:
    // An offer or a withdrawal names both parties and the file; a push that leaves one out tells
    // the agent nothing and is logged and dropped (it was acknowledged all the same).
    static bool isWhole(const gloox::JID& from, const char* element, const std::string& receiverjid,
                        const std::string& senderjid, const std::string& filename)
    {
        if (!receiverjid.empty() && !senderjid.empty() && !filename.empty())
            return true;
        qCDebug(hubConnection) << element << "push without its receiver, sender or file dropped; from"
                               << q(from.full());
        return false;
    }
};

} // namespace velmora
