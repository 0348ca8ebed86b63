/*
 * Passes the replies about stored messages, past conversations and chat sessions on to the
 * application as signals. Each Result call carries one record or one count, converted to QString
 * and queued at once; no list is collected and no end of a list is announced here. Each Error call
 * goes to reportError with the extension number of its operation. The two groups of errors differ
 * in what the user sees: conversations, message records and their agents and counts raise a
 * balloon, while the session queries and the leave-message replies are reported by signal only.
 */
#pragma once
// The message records, the history of conversations and chat sessions, and the leave-message replies.
// One operation per reply or push and per error (see HubHandlerBase.h); connection thread.

#include "hub/SingleApplication.h"
#include "hub/handlers/HubHandlerBase.h"
#include "workgroup/core/MessageRecordHandlers.h"
#include "workgroup/core/WorkgroupExtTypes.h"

#include <gloox/error.h>
#include <gloox/jid.h>

namespace velmora {

// Holds no data besides the application reference of the base, which must stay valid as long as
// this object. Queued signals capture this, so the object must not be destroyed while its work can
// still run in the GUI thread.
class HubMessageRecordHandlers : public HubHandlerBase,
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
                                 public gloox::WorkgroupLeaveMessageReplyQueryHandler {
public:
    using HubHandlerBase::HubHandlerBase;

    // The leading JID is ignored here as in the other methods of this class; the user is
    // identified by the userjid string of the record itself.
    void handleWorkgroupHistoryConversationResult(const gloox::JID&, const std::string& userjid,
                                                  const std::string& nickname, const std::string& timestamp,
                                                  const std::string& chatsessionid) override
    {
        // All values are QString and are matched by position, so swapping two of them still
        // compiles. Keep the order of the signal's declaration when a value is added.
        emitSignal(&SingleApplication::signalHistoryConversationReceived, q(userjid), q(nickname), q(timestamp),
                   q(chatsessionid));
    }
    void handleWorkgroupHistoryConversationError(const gloox::JID&, const gloox::Error* error) override
    {
        // With a title, reportError shows the balloon first and then queues signalWorkgroupError.
        reportError(gloox::ExtWorkgroupHistoryConversation, error, "historyconversation", "error");
    }

    void handleWorkgroupHistoryConversationCountResult(const gloox::JID&, const std::string& count) override
    {
        // The count stays text: a reply of "42" reaches the listener as the string "42", and any
        // conversion or check for a bad number is left to the listener.
        emitSignal(&SingleApplication::signalHistoryConversationReceivedCount, q(count));
    }
    void handleWorkgroupHistoryConversationCountError(const gloox::JID&, const gloox::Error* error) override
    {
        // The balloon has the same title and text as that of the conversation list above, so only
        // the element name in the signal tells which of the two requests was refused.
        reportError(gloox::ExtWorkgroupHistoryConversationCount, error, "historyconversation", "error");
    }

    void handleWorkgroupMessageResult(const gloox::JID&, const std::string& userjid, const std::string& agentjid,
                                      const std::string& content, const std::string& timestamp,
                                      const std::string& sender) override
    {
        // One message per signal. The second value is the agent's JID; the session variant further
        // down has the chat session id in that place.
        emitSignal(&SingleApplication::signalMessageRecords, q(userjid), q(agentjid), q(content), q(timestamp),
                   q(sender));
    }
    void handleWorkgroupMessageError(const gloox::JID&, const gloox::Error* error) override
    {
        // This title is also used for a refused count, while the agent query has a title of its
        // own.
        reportError(gloox::ExtWorkgroupMessage, error, "message-records", "error");
    }

    void handleWorkgroupMessageAgentResult(const gloox::JID&, const std::string& userjid,
                                           const std::string& agentjid) override
    {
        // Gives only the pair of user and agent, with no message content; the messages come
        // through signalMessageRecords.
        emitSignal(&SingleApplication::signalMessageRecordsAgent, q(userjid), q(agentjid));
    }
    void handleWorkgroupMessageAgentError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupMessageAgent, error, "message-records-agent", "error");
    }

    void handleWorkgroupMessageCountResult(const gloox::JID&, const std::string& userjid, const std::string& agentjid,
                                           const std::string& count) override
    {
        // The count comes with the user and agent it belongs to, so a listener can match it to its
        // query without remembering the order of requests.
        emitSignal(&SingleApplication::signalMessageRecordsCount, q(userjid), q(agentjid), q(count));
    }
    void handleWorkgroupMessageCountError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupMessageCount, error, "message-records", "error");
    }

    void handleWorkgroupMessageRecordSessionResult(const gloox::JID&, const std::string& userjid,
                                                   const std::string& chatsessionid, const std::string& content,
                                                   const std::string& timestamp, const std::string& sender) override
    {
        // The same kind of record as signalMessageRecords but tied to a chat session, and sent by
        // a separate signal so that views of the two do not receive each other's messages.
        emitSignal(&SingleApplication::signalMessageRecordsSession, q(userjid), q(chatsessionid), q(content),
                   q(timestamp), q(sender));
    }
    void handleWorkgroupMessageRecordSessionError(const gloox::JID&, const gloox::Error* error) override
    {
        // From here on no title is passed, so a refusal shows no balloon and is noticed only by
        // those connected to the error signals.
        reportError(gloox::ExtWorkgroupMessageRecordSession, error);
    }

    void handleWorkgroupMessageSessionResult(const gloox::JID&, const std::string& userjid,
                                             const std::string& chatsessionid, const std::string& agentname,
                                             const std::string& requesttime) override
    {
        // Describes a session, not a message: there is no content, and the time is that of the
        // request.
        emitSignal(&SingleApplication::signalMessageSession, q(userjid), q(chatsessionid), q(agentname),
                   q(requesttime));
    }
    void handleWorkgroupMessageSessionError(const gloox::JID&, const gloox::Error* error) override
    {
        // If the request was sent with a key, reportError also emits
        // signalWorkgroupRequestRefused, which lets the sender recognise its own request.
        reportError(gloox::ExtWorkgroupMessageSession, error);
    }

    void handleWorkgroupMessageSessionCountResult(const gloox::JID&, const std::string& userjid,
                                                  const std::string& chatsessionid, const std::string& count) override
    {
        // Unlike the plain message count, this one is qualified by the chat session id instead of
        // an agent.
        emitSignal(&SingleApplication::signalMessageSessionCount, q(userjid), q(chatsessionid), q(count));
    }
    void handleWorkgroupMessageSessionCountError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupMessageSessionCount, error);
    }

    void handleWorkgroupHistoryChatSessionListResult(const gloox::JID&, const std::string& fulljid,
                                                     const std::string& timestamp, const std::string& agentname,
                                                     const std::string& chatsessionid) override
    {
        // The time comes before the agent's name here, while signalMessageSession has them the
        // other way round. Code copied from one to the other must reorder the arguments.
        emitSignal(&SingleApplication::signalHistoryChatSessionList, q(fulljid), q(timestamp), q(agentname),
                   q(chatsessionid));
    }
    void handleWorkgroupHistoryChatSessionListError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupHistoryChatSessionList, error);
    }

    void handleWorkgroupHistoryChatSessionDetailResult(const gloox::JID&, const std::string& chatsessionid,
                                                       const std::string& starttime, const std::string& endtime,
                                                       const std::string& fromclient, const std::string& ip,
                                                       const std::string& agentname,
                                                       const std::string& transferagentname, const std::string& subject,
                                                       const std::string& evaluation) override
    {
        // Nine strings in a fixed order. agentname and transferagentname stand side by side and
        // are the easiest to mix up; nothing but their position separates them. Start and end time
        // are passed on as received, without a check that either is filled in.
        emitSignal(&SingleApplication::signalHistoryChatSessionDetail, q(chatsessionid), q(starttime), q(endtime),
                   q(fromclient), q(ip), q(agentname), q(transferagentname), q(subject), q(evaluation));
    }
    void handleWorkgroupHistoryChatSessionDetailError(const gloox::JID&, const gloox::Error* error) override
    {
        // The error carries no chat session id, so a listener waiting for several details needs
        // the request's key to know which one failed.
        reportError(gloox::ExtWorkgroupHistoryChatSessionDetail, error);
    }

    void handleWorkgroupHistoryChatSessionMsgResult(const gloox::JID&, const std::string& chatsessionid,
                                                    const std::string& timestamp, const std::string& sendername,
                                                    const std::string& msgbody) override
    {
        // One message of a past session per call. chatsessionid comes first, so a listener can
        // drop messages of a session it no longer shows.
        emitSignal(&SingleApplication::signalHistoryChatSessionMsg, q(chatsessionid), q(timestamp), q(sendername),
                   q(msgbody));
    }
    void handleWorkgroupHistoryChatSessionMsgError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupHistoryChatSessionMsg, error);
    }

    void handleWorkgroupLeaveMessageReplyQueryResult(const gloox::JID&, const std::string& sessionid,
                                                     const std::string& agentname, const std::string& subject,
                                                     const std::string& content, const std::string& timestamp) override
    {
        // Here the content precedes the timestamp, and the session id comes first.
        emitSignal(&SingleApplication::signalLeaveMessageReplyQueryResults, q(sessionid), q(agentname), q(subject),
                   q(content), q(timestamp));
    }
    void handleWorkgroupLeaveMessageReplyQueryError(const gloox::JID&, const gloox::Error* error) override
    {
        // An error object that is null is accepted: reportError then gives the undefined
        // condition.
        reportError(gloox::ExtWorkgroupLeaveMessageReplyQuery, error);
    }
};

} // namespace velmora
