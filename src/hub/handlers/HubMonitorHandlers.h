/*
 * Passes the replies of chat monitoring on to the application. The current chats and the
 * statistics become signals only; an accepted join raises a balloon and a signal, and a stop
 * raises a balloon only. Errors go to reportError without a title, so they are seen through the
 * error signals and not in the tray.
 */
#pragma once
// The monitoring replies.
// One operation per reply or push and per error (see HubHandlerBase.h); connection thread.

#include "hub/SingleApplication.h"
#include "hub/handlers/HubHandlerBase.h"
#include "workgroup/core/WorkgroupExtTypes.h"

#include "workgroup/tools/MonitorHandlers.h"
#include <gloox/error.h>
#include <gloox/jid.h>

namespace velmora {

// Keeps no record of which sessions are being monitored; a listener has to remember that itself.
class HubMonitorHandlers : public HubHandlerBase,
                           public gloox::WorkgroupMonitorCurrentChatsHandler,
                           public gloox::WorkgroupMonitorStatsHandler,
                           public gloox::WorkgroupMonitorJoinHandler,
                           public gloox::WorkgroupMonitorStopHandler {
public:
    using HubHandlerBase::HubHandlerBase;

    void handleWorkgroupMonitorCurrentChatsResult(const gloox::JID&, const std::string& workgroupname,
                                                  const std::string& workgroupnickname,
                                                  const std::string& chatsessionid, const std::string& userjid,
                                                  const std::string& agentname,
                                                  const std::string& agentnickname) override
    {
        // One chat per call. The workgroup and the agent each come as a name followed by a
        // nickname, so keep each pair in this order.
        emitSignal(&SingleApplication::signalMonitorCurrentChats, q(workgroupname), q(workgroupnickname),
                   q(chatsessionid), q(userjid), q(agentname), q(agentnickname));
    }
    void handleWorkgroupMonitorCurrentChatsError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupMonitorCurrentChats, error);
    }

    void handleWorkgroupMonitorStatsResult(const gloox::JID&, const std::string& queuing, const std::string& chatting,
                                           const std::string& online, const std::string& offline) override
    {
        // The four figures stay strings, in the order queuing, chatting, online, offline; "3" is
        // passed on as text.
        emitSignal(&SingleApplication::signalMonitorStats, q(queuing), q(chatting), q(online), q(offline));
    }
    void handleWorkgroupMonitorStatsError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupMonitorStats, error);
    }

    void handleWorkgroupMonitorJoinResult(const gloox::JID&, const std::string& chatsessionid,
                                          const std::string&) override
    {
        // The balloon is requested before the signal is queued.
        balloon("handleWorkgroupMonitorJoinResult", "handleWorkgroupMonitorJoinResult");
        // Only the session id is passed on; the second string of the reply is ignored.
        emitSignal(&SingleApplication::signalMonitorJoinAccepted, q(chatsessionid));
    }
    void handleWorkgroupMonitorJoinError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupMonitorJoin, error);
    }

    void handleWorkgroupMonitorStopResult(const gloox::JID&, const std::string&, const std::string&) override
    {
        // No signal follows, so listeners learn nothing of a successful stop from this method.
        balloon("handleWorkgroupMonitorStopResult", "handleWorkgroupMonitorStopResult");
    }
    void handleWorkgroupMonitorStopError(const gloox::JID&, const gloox::Error* error) override
    {
        // A refused stop, unlike an accepted one, does reach listeners, through
        // signalWorkgroupError.
        reportError(gloox::ExtWorkgroupMonitorStop, error);
    }
};

} // namespace velmora
