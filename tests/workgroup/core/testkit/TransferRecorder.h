/*
 * Turns chat transfer callbacks into log entries, so that a test can compare what the library's
 * dispatch reported with what it expected. Every override makes one record() call, with its own
 * name first and then its arguments in parameter order. The entries go into the CallLog base,
 * which verifyReceived clears before it feeds a stanza and empties afterwards.
 */
#pragma once
// Records the calls of the interfaces of the chat transfer family.

#include "CallLog.h"

#include "workgroup/core/TransferHandlers.h"

namespace wgtest {

// CallLog is a virtual base so that a class deriving from this recorder and from another one with
// the same virtual base has a single log. Calls of both families then stand in one sequence, and
// their relative order can be checked.
class TransferRecorder : public virtual CallLog,
                         public gloox::WorkgroupTransferChatInviteHandler,
                         public gloox::WorkgroupTransferChatOfflineHandler,
                         public gloox::WorkgroupTransferChatAcceptHandler,
                         public gloox::WorkgroupTransferChatRejectHandler,
                         public gloox::WorkgroupTransferChatMessageHandler {
public:
    // The sender and six strings are recorded. The strings share one type, so swapping two of them
    // would still compile and show up as a changed entry.
    void handleWorkgroupTransferChatInvite(const gloox::JID& from, const std::string& userjid,
                                           const std::string& usernickname, const std::string& agentjid,
                                           const std::string& sessionid, const std::string& comment,
                                           const std::string& workgroup) override
    {
        record("handleWorkgroupTransferChatInvite", from, userjid, usernickname, agentjid, sessionid, comment,
               workgroup);
    }
    // The error half of the invite interface; its name carries no "Invite", unlike the other error
    // callbacks here, which repeat the name of their result. The pointer is passed on to record()
    // without being read here.
    void handleWorkgroupTransferChatError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupTransferChatError", from, error);
    }
    void handleWorkgroupTransferChatOffline(const gloox::JID& from, const std::string& userjid,
                                            const std::string& usernickname, const std::string& agentjid,
                                            const std::string& comment) override
    {
        record("handleWorkgroupTransferChatOffline", from, userjid, usernickname, agentjid, comment);
    }
    void handleWorkgroupTransferChatOfflineError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupTransferChatOfflineError", from, error);
    }
    void handleWorkgroupTransferChatAccept(const gloox::JID& from, const std::string& userjid,
                                           const std::string& agentjid, const std::string& msgbody) override
    {
        record("handleWorkgroupTransferChatAccept", from, userjid, agentjid, msgbody);
    }
    void handleWorkgroupTransferChatAcceptError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupTransferChatAcceptError", from, error);
    }
    void handleWorkgroupTransferChatReject(const gloox::JID& from, const std::string& jid, const std::string& agent,
                                           const std::string& muc) override
    {
        record("handleWorkgroupTransferChatReject", from, jid, agent, muc);
    }
    void handleWorkgroupTransferChatRejectError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupTransferChatRejectError", from, error);
    }
    // Has no sender JID, so the entry starts with the username, while the error callback below
    // does start with the sender.
    void handleWorkgroupTransferChatMessage(const std::string& username, const std::string& agentname,
                                            const std::string& content, const std::string& timestamp,
                                            const std::string& sendername, const std::string& fromclient) override
    {
        record("handleWorkgroupTransferChatMessage", username, agentname, content, timestamp, sendername, fromclient);
    }
    void handleWorkgroupTransferChatMessageError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupTransferChatMessageError", from, error);
    }
};

} // namespace wgtest
