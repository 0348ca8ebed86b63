/*
 * Declares the callbacks through which answers about message records and history reach the
 * application. Each interface pairs a result call, which passes the sender's address and the
 * fields as text, with an error call. The receivers unpack a result and call the matching method,
 * and a list is delivered as repeated calls, with no call here to mark its end. Method names
 * differ between all interfaces, so one class can implement several of them without a clash.
 */
#pragma once
// Handler interfaces of the message records and history family.

#include <gloox/jid.h>

#include <string>

namespace gloox {

// Declared only, as the callbacks take it by pointer. A handler that reads the error's details
// must include the gloox header that defines it.
class Error;

// One conversation of the agent's history per result.
class WorkgroupHistoryConversationHandler {
public:
    // Virtual, so that deleting an implementation through a pointer to the interface runs its own
    // destructor. The other interfaces do the same.
    virtual ~WorkgroupHistoryConversationHandler() { }
    // Collect entries over several calls, since each call holds just one conversation. The page
    // index is not passed back, so a view that pages must remember which page it asked for. Copy
    // any string that is needed after the call, as they are all passed by reference.
    virtual void handleWorkgroupHistoryConversationResult(const JID& from, const std::string& userjid,
                                                          const std::string& nickname, const std::string& timestamp,
                                                          const std::string& chatsessionid) = 0;
    // Carries the sender and the error but none of the request's values. An application with
    // several requests under way cannot tell from these arguments which one failed; this is true
    // of every error call in these interfaces.
    virtual void handleWorkgroupHistoryConversationError(const JID& from, const Error* error) = 0;
};

// The size of the agent's conversation history, useful for working out how many pages there are:
// 25 conversations in pages of 10 make three.
class WorkgroupHistoryConversationCountHandler {
public:
    virtual ~WorkgroupHistoryConversationCountHandler() { }
    // The count is text, just as it stood in the answer. Nothing between the element and this call
    // turns it into a number, so the handler must convert it and cope with text that is not one.
    virtual void handleWorkgroupHistoryConversationCountResult(const JID& from, const std::string& count) = 0;
    virtual void handleWorkgroupHistoryConversationCountError(const JID& from, const Error* error) = 0;
};

// One message record of a visitor with an agent per result.
class WorkgroupMessageHandler {
public:
    virtual ~WorkgroupMessageHandler() { }
    // The visitor and agent are repeated in each call, so a handler can sort out records that
    // belong to a pair it no longer shows.
    virtual void handleWorkgroupMessageResult(const JID& from, const std::string& userjid, const std::string& agentjid,
                                              const std::string& content, const std::string& timestamp,
                                              const std::string& sender) = 0;
    virtual void handleWorkgroupMessageError(const JID& from, const Error* error) = 0;
};

// One agent who served the visitor per result.
class WorkgroupMessageAgentHandler {
public:
    virtual ~WorkgroupMessageAgentHandler() { }
    // Repeats the visitor beside each agent, which lets a handler match the entry to the visitor
    // it asked about.
    virtual void handleWorkgroupMessageAgentResult(const JID& from, const std::string& userjid,
                                                   const std::string& agentjid) = 0;
    virtual void handleWorkgroupMessageAgentError(const JID& from, const Error* error) = 0;
};

// The number of message records between one visitor and one agent, the total for the pages that
// WorkgroupMessageHandler receives.
class WorkgroupMessageCountHandler {
public:
    virtual ~WorkgroupMessageCountHandler() { }
    // Visitor and agent come with the count, so answers for different pairs can be told apart. The
    // count is text here too.
    virtual void handleWorkgroupMessageCountResult(const JID& from, const std::string& userjid,
                                                   const std::string& agentjid, const std::string& count) = 0;
    virtual void handleWorkgroupMessageCountError(const JID& from, const Error* error) = 0;
};

// One message record of a chat session per result.
class WorkgroupMessageRecordSessionHandler {
public:
    virtual ~WorkgroupMessageRecordSessionHandler() { }
    // Has the same shape as handleWorkgroupMessageResult, with chatsessionid in the place of
    // agentjid. Both are plain strings, so the compiler does not notice when one is taken for the
    // other.
    virtual void handleWorkgroupMessageRecordSessionResult(const JID& from, const std::string& userjid,
                                                           const std::string& chatsessionid, const std::string& content,
                                                           const std::string& timestamp, const std::string& sender) = 0;
    virtual void handleWorkgroupMessageRecordSessionError(const JID& from, const Error* error) = 0;
};

// One chat session of the visitor per result.
class WorkgroupMessageSessionHandler {
public:
    virtual ~WorkgroupMessageSessionHandler() { }
    // The chatsessionid is the value to use in a later request for the messages of this session.
    virtual void handleWorkgroupMessageSessionResult(const JID& from, const std::string& userjid,
                                                     const std::string& chatsessionid, const std::string& agentname,
                                                     const std::string& requesttime) = 0;
    virtual void handleWorkgroupMessageSessionError(const JID& from, const Error* error) = 0;
};

// The number of message records in one chat session, as text, with the visitor and session it
// belongs to.
class WorkgroupMessageSessionCountHandler {
public:
    virtual ~WorkgroupMessageSessionCountHandler() { }
    virtual void handleWorkgroupMessageSessionCountResult(const JID& from, const std::string& userjid,
                                                          const std::string& chatsessionid,
                                                          const std::string& count) = 0;
    virtual void handleWorkgroupMessageSessionCountError(const JID& from, const Error* error) = 0;
};

// One chat session per call, but identified by "fulljid" where the other session interface has
// "userjid".
class WorkgroupHistoryChatSessionListHandler {
public:
    virtual ~WorkgroupHistoryChatSessionListHandler() { }
    // The order differs from handleWorkgroupMessageSessionResult: here the time comes first and
    // the session id last, there the session id comes before the agent and the time is last.
    virtual void handleWorkgroupHistoryChatSessionListResult(const JID& from, const std::string& fulljid,
                                                             const std::string& timestamp, const std::string& agentname,
                                                             const std::string& chatsessionid) = 0;
    virtual void handleWorkgroupHistoryChatSessionListError(const JID& from, const Error* error) = 0;
};

// The summary of a single chat session, whose messages come separately through
// WorkgroupHistoryChatSessionMsgHandler.
class WorkgroupHistoryChatSessionDetailHandler {
public:
    virtual ~WorkgroupHistoryChatSessionDetailHandler() { }
    // Nine strings follow the address, all of one type, so two swapped parameters in an override
    // would compile and silently mix up values. Keep the order equal to that of the call in the
    // receiver. Times and the evaluation are passed as text, unconverted.
    virtual void handleWorkgroupHistoryChatSessionDetailResult(
        const JID& from, const std::string& chatsessionid, const std::string& starttime, const std::string& endtime,
        const std::string& fromclient, const std::string& ip, const std::string& agentname,
        const std::string& transferagentname, const std::string& subject, const std::string& evaluation) = 0;
    virtual void handleWorkgroupHistoryChatSessionDetailError(const JID& from, const Error* error) = 0;
};

// One message of a chat session per result.
class WorkgroupHistoryChatSessionMsgHandler {
public:
    virtual ~WorkgroupHistoryChatSessionMsgHandler() { }
    // Names the sender by "sendername" and the text by "msgbody", unlike the record interfaces
    // above with their "sender" and "content".
    virtual void handleWorkgroupHistoryChatSessionMsgResult(const JID& from, const std::string& chatsessionid,
                                                            const std::string& timestamp, const std::string& sendername,
                                                            const std::string& msgbody) = 0;
    virtual void handleWorkgroupHistoryChatSessionMsgError(const JID& from, const Error* error) = 0;
};

// "leavemessage-reply" results. The application attaches no handler.
class WorkgroupLeaveMessageReplyHandler {
public:
    virtual ~WorkgroupLeaveMessageReplyHandler() { }
    // Only the session id comes back, which is enough to match the confirmation to the reply that
    // was sent.
    virtual void handleWorkgroupLeaveMessageReplyResult(const JID& from, const std::string& sessionid) = 0;
    virtual void handleWorkgroupLeaveMessageReplyError(const JID& from, const Error* error) = 0;
};

// One reply to a leave-message per result.
class WorkgroupLeaveMessageReplyQueryHandler {
public:
    virtual ~WorkgroupLeaveMessageReplyQueryHandler() { }
    // The session id links the reply to its leave-message. Several replies to one message give
    // several calls with the same id, so do not use it as a unique key for them.
    virtual void handleWorkgroupLeaveMessageReplyQueryResult(const JID& from, const std::string& sessionid,
                                                             const std::string& agentname, const std::string& subject,
                                                             const std::string& content,
                                                             const std::string& timestamp) = 0;
    virtual void handleWorkgroupLeaveMessageReplyQueryError(const JID& from, const Error* error) = 0;
};

} // namespace gloox
