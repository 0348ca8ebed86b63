/*
 * Declares the callbacks for monitoring replies as one abstract interface per operation, each with
 * a Result and an Error method. An application implements the ones it needs and is attached
 * through MonitorFamily, whose registration template checks for each interface separately. Values
 * arrive as strings in the order of the parameters.
 */
#pragma once
// Handler interfaces of the monitoring replies. "from" is the sender of the result IQ; the
// other parameters are the fields of the same name, empty when the result lacks them.

#include <gloox/jid.h>

#include <string>

namespace gloox {

// Only the name is needed here, as the error is passed by pointer.
class Error;

class WorkgroupMonitorCurrentChatsHandler {
public:
    virtual ~WorkgroupMonitorCurrentChatsHandler() { }
    // One chat per result IQ; chatsessionid comes before userjid.
    virtual void handleWorkgroupMonitorCurrentChatsResult(const JID& from, const std::string& workgroupname,
                                                          const std::string& workgroupnickname,
                                                          const std::string& chatsessionid, const std::string& userjid,
                                                          const std::string& agentname,
                                                          const std::string& agentnickname) = 0;
    // Names no chat or workgroup field; only the sender tells where the failure came from.
    virtual void handleWorkgroupMonitorCurrentChatsError(const JID& from, const Error* error) = 0;
};

class WorkgroupMonitorStatsHandler {
public:
    virtual ~WorkgroupMonitorStatsHandler() { }
    // The counters are text, not numbers, so an implementation must convert them and cope with an
    // empty string before calculating.
    virtual void handleWorkgroupMonitorStatsResult(const JID& from, const std::string& queuing,
                                                   const std::string& chatting, const std::string& online,
                                                   const std::string& offline) = 0;
    virtual void handleWorkgroupMonitorStatsError(const JID& from, const Error* error) = 0;
};

class WorkgroupMonitorJoinHandler {
public:
    virtual ~WorkgroupMonitorJoinHandler() { }
    // The status is handed over as text and not interpreted on the way, so a Result call alone
    // doesn't say what the status holds.
    virtual void handleWorkgroupMonitorJoinResult(const JID& from, const std::string& chatsessionid,
                                                  const std::string& status) = 0;
    virtual void handleWorkgroupMonitorJoinError(const JID& from, const Error* error) = 0;
};

// Has the same argument list as the join interface; only the method names keep the two apart in a
// class that implements both.
class WorkgroupMonitorStopHandler {
public:
    virtual ~WorkgroupMonitorStopHandler() { }
    virtual void handleWorkgroupMonitorStopResult(const JID& from, const std::string& chatsessionid,
                                                  const std::string& status) = 0;
    virtual void handleWorkgroupMonitorStopError(const JID& from, const Error* error) = 0;
};

class WorkgroupMonitorSendMessageHandler {
public:
    virtual ~WorkgroupMonitorSendMessageHandler() { }
    // Gets the session id and content from the reply, so the handler can match the message to its
    // chat without storing the request.
    virtual void handleWorkgroupMonitorSendMessageResult(const JID& from, const std::string& chatsessionid,
                                                         const std::string& content) = 0;
    // Carries neither session id nor content, so a handler that wants to show the failed text must
    // keep it itself.
    virtual void handleWorkgroupMonitorSendMessageError(const JID& from, const Error* error) = 0;
};

} // namespace gloox
