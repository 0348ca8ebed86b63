#pragma once
// Handler interfaces of the chat transfer family.

#include <gloox/jid.h>

#include <string>

namespace gloox {

class Error;

// "transfer-chat-invite2" pushes: agentjid is the colleague handing the chat over.
class WorkgroupTransferChatInviteHandler {
public:
    virtual ~WorkgroupTransferChatInviteHandler() { }
    virtual void handleWorkgroupTransferChatInvite(const JID& from, const std::string& userjid,
                                                   const std::string& usernickname, const std::string& agentjid,
                                                   const std::string& sessionid, const std::string& comment,
                                                   const std::string& workgroup) = 0;
    virtual void handleWorkgroupTransferChatError(const JID& from, const Error* error) = 0;
};

// "transfer-chat-offline2" pushes: the asked colleague is offline.
class WorkgroupTransferChatOfflineHandler {
public:
    virtual ~WorkgroupTransferChatOfflineHandler() { }
    virtual void handleWorkgroupTransferChatOffline(const JID& from, const std::string& userjid,
                                                    const std::string& usernickname, const std::string& agentjid,
                                                    const std::string& comment) = 0;
    virtual void handleWorkgroupTransferChatOfflineError(const JID& from, const Error* error) = 0;
};

// "transfer-chat-accept2" pushes: the asked colleague took the chat; msgbody is always empty.
class WorkgroupTransferChatAcceptHandler {
public:
    virtual ~WorkgroupTransferChatAcceptHandler() { }
    virtual void handleWorkgroupTransferChatAccept(const JID& from, const std::string& userjid,
                                                   const std::string& agentjid, const std::string& msgbody) = 0;
    virtual void handleWorkgroupTransferChatAcceptError(const JID& from, const Error* error) = 0;
};

// "transfer-chat-reject" pushes: agent is the colleague who refused.
class WorkgroupTransferChatRejectHandler {
public:
    virtual ~WorkgroupTransferChatRejectHandler() { }
    virtual void handleWorkgroupTransferChatReject(const JID& from, const std::string& jid, const std::string& agent,
                                                   const std::string& muc) = 0;
    virtual void handleWorkgroupTransferChatRejectError(const JID& from, const Error* error) = 0;
};

// "transfer-chat-message" pushes: one message of a transferred chat; no sender is passed.
class WorkgroupTransferChatMessageHandler {
public:
    virtual ~WorkgroupTransferChatMessageHandler() { }
    virtual void handleWorkgroupTransferChatMessage(const std::string& username, const std::string& agentname,
                                                    const std::string& content, const std::string& timestamp,
                                                    const std::string& sendername, const std::string& fromclient) = 0;
    virtual void handleWorkgroupTransferChatMessageError(const JID& from, const Error* error) = 0;
};

} // namespace gloox
