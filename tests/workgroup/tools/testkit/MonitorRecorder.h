/*
 * Keeps a log of the monitoring callbacks: current chats, statistics, and the joining, stopping
 * and messaging of a chat session. Each callback goes straight to record in the shared CallLog, so
 * entries stand in the order in which the callbacks fired. No callback looks at earlier ones, so a
 * stop without a join before it is logged like any other call.
 */
#pragma once
// Records the calls of the monitoring interfaces.

#include "CallLog.h"

#include "workgroup/tools/MonitorHandlers.h"

namespace wgtest {

// The override on each method ties it to its handler interface: if a signature there changes, this
// class stops compiling instead of silently missing the call.
class MonitorRecorder : public virtual CallLog,
                        public gloox::WorkgroupMonitorCurrentChatsHandler,
                        public gloox::WorkgroupMonitorStatsHandler,
                        public gloox::WorkgroupMonitorJoinHandler,
                        public gloox::WorkgroupMonitorStopHandler,
                        public gloox::WorkgroupMonitorSendMessageHandler {
public:
    void handleWorkgroupMonitorCurrentChatsResult(const gloox::JID& from, const std::string& workgroupname,
                                                  const std::string& workgroupnickname,
                                                  const std::string& chatsessionid, const std::string& userjid,
                                                  const std::string& agentname,
                                                  const std::string& agentnickname) override
    {
        // Names and nicknames come in pairs, first for the workgroup and then for the agent, with
        // the session id and user between them. The order follows the parameter list and has to
        // stay in step with the expected calls.
        record("handleWorkgroupMonitorCurrentChatsResult", from, workgroupname, workgroupnickname, chatsessionid,
               userjid, agentname, agentnickname);
    }
    void handleWorkgroupMonitorCurrentChatsError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupMonitorCurrentChatsError", from, error);
    }
    void handleWorkgroupMonitorStatsResult(const gloox::JID& from, const std::string& queuing,
                                           const std::string& chatting, const std::string& online,
                                           const std::string& offline) override
    {
        // The four figures arrive as strings and are passed on without being parsed, so an
        // expected call has to give them as text, in the order queuing, chatting, online, offline.
        record("handleWorkgroupMonitorStatsResult", from, queuing, chatting, online, offline);
    }
    void handleWorkgroupMonitorStatsError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupMonitorStatsError", from, error);
    }
    void handleWorkgroupMonitorJoinResult(const gloox::JID& from, const std::string& chatsessionid,
                                          const std::string& status) override
    {
        record("handleWorkgroupMonitorJoinResult", from, chatsessionid, status);
    }
    void handleWorkgroupMonitorJoinError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupMonitorJoinError", from, error);
    }
    // Join and stop both report a session id and a status, so for equal values their entries
    // differ only in the recorded name.
    void handleWorkgroupMonitorStopResult(const gloox::JID& from, const std::string& chatsessionid,
                                          const std::string& status) override
    {
        record("handleWorkgroupMonitorStopResult", from, chatsessionid, status);
    }
    void handleWorkgroupMonitorStopError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupMonitorStopError", from, error);
    }
    void handleWorkgroupMonitorSendMessageResult(const gloox::JID& from, const std::string& chatsessionid,
                                                 const std::string& content) override
    {
        // The last value is the message content, where join and stop have a status.
        record("handleWorkgroupMonitorSendMessageResult", from, chatsessionid, content);
    }
    void handleWorkgroupMonitorSendMessageError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupMonitorSendMessageError", from, error);
    }
};

} // namespace wgtest
