/*
 * Gives tests one object that can be registered for the callbacks of stored messages, chat
 * sessions, their counts and replies to left messages. A callback goes straight to record() of the
 * CallLog base, with the method's name as a literal followed by the arguments in signature order.
 * Nothing is parsed, filtered or kept here, so what a test can check is what the caller passed.
 * The names are written by hand: after renaming a method, its literal has to be changed too, as
 * the compiler does not compare them.
 */
#pragma once
// Records the calls of the interfaces of the message records and history family.

#include "CallLog.h"

#include "workgroup/core/MessageRecordHandlers.h"

namespace wgtest {

// The virtual CallLog base is built by the most derived class. A test class that joins this
// recorder with others therefore has a single log, and record() is not ambiguous in it.
class MessageRecordRecorder : public virtual CallLog,
                              public gloox::WorkgroupHistoryConversationHandler,
                              public gloox::WorkgroupHistoryConversationCountHandler,
                              public gloox::WorkgroupMessageHandler,
                              public gloox::WorkgroupMessageAgentHandler,
                              public gloox::WorkgroupMessageCountHandler,
                              public gloox::WorkgroupMessageRecordSessionHandler,
                              public gloox::WorkgroupMessageSessionHandler,
                              public gloox::WorkgroupMessageSessionCountHandler,
                              public gloox::WorkgroupHistoryChatSessionListHandler,
                              public gloox::WorkgroupHistoryChatSessionDetailHandler,
                              public gloox::WorkgroupHistoryChatSessionMsgHandler,
                              public gloox::WorkgroupLeaveMessageReplyHandler,
                              public gloox::WorkgroupLeaveMessageReplyQueryHandler {
public:
    // The session id is the last of the strings here, while the session detail and session message
    // callbacks put it right after from. Expected arguments cannot be copied from one to the
    // other.
    void handleWorkgroupHistoryConversationResult(const gloox::JID& from, const std::string& userjid,
                                                  const std::string& nickname, const std::string& timestamp,
                                                  const std::string& chatsessionid) override
    {
        record("handleWorkgroupHistoryConversationResult", from, userjid, nickname, timestamp, chatsessionid);
    }
    // As in the other error callbacks of this class, only the sender and the error pointer arrive.
    // Which user or session the failed request was about cannot be read from the recorded call.
    void handleWorkgroupHistoryConversationError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupHistoryConversationError", from, error);
    }
    // This count comes with no user or session, unlike the two other count callbacks, which name
    // what was counted before the number.
    void handleWorkgroupHistoryConversationCountResult(const gloox::JID& from, const std::string& count) override
    {
        record("handleWorkgroupHistoryConversationCountResult", from, count);
    }
    void handleWorkgroupHistoryConversationCountError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupHistoryConversationCountError", from, error);
    }
    // Five strings follow from, with content in the middle and sender at the end. A swapped pair
    // would compile and show up only as a wrong recorded argument.
    void handleWorkgroupMessageResult(const gloox::JID& from, const std::string& userjid, const std::string& agentjid,
                                      const std::string& content, const std::string& timestamp,
                                      const std::string& sender) override
    {
        record("handleWorkgroupMessageResult", from, userjid, agentjid, content, timestamp, sender);
    }
    void handleWorkgroupMessageError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupMessageError", from, error);
    }
    // Carries the user and agent pair alone, in the same order as the message result above but
    // without content, time or sender.
    void handleWorkgroupMessageAgentResult(const gloox::JID& from, const std::string& userjid,
                                           const std::string& agentjid) override
    {
        record("handleWorkgroupMessageAgentResult", from, userjid, agentjid);
    }
    void handleWorkgroupMessageAgentError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupMessageAgentError", from, error);
    }
    // The count is the last argument and stays a string, so "07" and "7" are passed on as
    // different values.
    void handleWorkgroupMessageCountResult(const gloox::JID& from, const std::string& userjid,
                                           const std::string& agentjid, const std::string& count) override
    {
        record("handleWorkgroupMessageCountResult", from, userjid, agentjid, count);
    }
    void handleWorkgroupMessageCountError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupMessageCountError", from, error);
    }
    // Has the same number and types of arguments as handleWorkgroupMessageResult, but the second
    // string is a session id instead of an agent JID. The recorded name is what separates the two.
    void handleWorkgroupMessageRecordSessionResult(const gloox::JID& from, const std::string& userjid,
                                                   const std::string& chatsessionid, const std::string& content,
                                                   const std::string& timestamp, const std::string& sender) override
    {
        record("handleWorkgroupMessageRecordSessionResult", from, userjid, chatsessionid, content, timestamp, sender);
    }
    void handleWorkgroupMessageRecordSessionError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupMessageRecordSessionError", from, error);
    }
    // Here the agent appears as a name, not as a JID, and the time is that of the request
    // according to the parameter name.
    void handleWorkgroupMessageSessionResult(const gloox::JID& from, const std::string& userjid,
                                             const std::string& chatsessionid, const std::string& agentname,
                                             const std::string& requesttime) override
    {
        record("handleWorkgroupMessageSessionResult", from, userjid, chatsessionid, agentname, requesttime);
    }
    void handleWorkgroupMessageSessionError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupMessageSessionError", from, error);
    }
    // Differs from handleWorkgroupMessageCountResult only in its second string, which is the
    // session id where the other has the agent JID.
    void handleWorkgroupMessageSessionCountResult(const gloox::JID& from, const std::string& userjid,
                                                  const std::string& chatsessionid, const std::string& count) override
    {
        record("handleWorkgroupMessageSessionCountResult", from, userjid, chatsessionid, count);
    }
    void handleWorkgroupMessageSessionCountError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupMessageSessionCountError", from, error);
    }
    // Time comes before agent name here, the reverse of the session result above, where the agent
    // name precedes the time.
    void handleWorkgroupHistoryChatSessionListResult(const gloox::JID& from, const std::string& fulljid,
                                                     const std::string& timestamp, const std::string& agentname,
                                                     const std::string& chatsessionid) override
    {
        record("handleWorkgroupHistoryChatSessionListResult", from, fulljid, timestamp, agentname, chatsessionid);
    }
    void handleWorkgroupHistoryChatSessionListError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupHistoryChatSessionListError", from, error);
    }
    // The longest signature of the class: nine strings after from. agentname and transferagentname
    // stand side by side and are easily swapped, so check the order against the interface when
    // editing the call below.
    void handleWorkgroupHistoryChatSessionDetailResult(const gloox::JID& from, const std::string& chatsessionid,
                                                       const std::string& starttime, const std::string& endtime,
                                                       const std::string& fromclient, const std::string& ip,
                                                       const std::string& agentname,
                                                       const std::string& transferagentname, const std::string& subject,
                                                       const std::string& evaluation) override
    {
        record("handleWorkgroupHistoryChatSessionDetailResult", from, chatsessionid, starttime, endtime, fromclient, ip,
               agentname, transferagentname, subject, evaluation);
    }
    void handleWorkgroupHistoryChatSessionDetailError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupHistoryChatSessionDetailError", from, error);
    }
    // The session id leads and the body closes the list. The body is handed on as received, with
    // no trimming or unescaping here.
    void handleWorkgroupHistoryChatSessionMsgResult(const gloox::JID& from, const std::string& chatsessionid,
                                                    const std::string& timestamp, const std::string& sendername,
                                                    const std::string& msgbody) override
    {
        record("handleWorkgroupHistoryChatSessionMsgResult", from, chatsessionid, timestamp, sendername, msgbody);
    }
    void handleWorkgroupHistoryChatSessionMsgError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupHistoryChatSessionMsgError", from, error);
    }
    // Only the session id comes back for a reply; the text of a reply arrives through the query
    // callback below.
    void handleWorkgroupLeaveMessageReplyResult(const gloox::JID& from, const std::string& sessionid) override
    {
        record("handleWorkgroupLeaveMessageReplyResult", from, sessionid);
    }
    void handleWorkgroupLeaveMessageReplyError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupLeaveMessageReplyError", from, error);
    }
    // override makes the build fail if the interface changes this signature. Without it the method
    // would become an unrelated one that is no longer called through the interface.
    void handleWorkgroupLeaveMessageReplyQueryResult(const gloox::JID& from, const std::string& sessionid,
                                                     const std::string& agentname, const std::string& subject,
                                                     const std::string& content, const std::string& timestamp) override
    {
        record("handleWorkgroupLeaveMessageReplyQueryResult", from, sessionid, agentname, subject, content, timestamp);
    }
    void handleWorkgroupLeaveMessageReplyQueryError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupLeaveMessageReplyQueryError", from, error);
    }
};

} // namespace wgtest
