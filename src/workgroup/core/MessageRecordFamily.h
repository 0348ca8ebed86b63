/*
 * Gives the application one object through which it asks for message records and history and
 * receives the answers. Requests go out through the send methods, and results and errors come back
 * through handler interfaces, one interface for each kind of element. An application object
 * normally calls registerMessageRecordHandlers once, which picks out the interfaces it implements,
 * and then sends requests. The object owns its receivers but only refers to the connection, which
 * must outlive its use.
 */
#pragma once
// The message records and history family of the client: the agent's history of
// conversations and its size, the message records of a visitor by agent and by
// session, a chat session's detail and messages, and the replies to leave-messages.
// Lists arrive as one result IQ per entry; the views ask in pages of 10 ("fromindex").

#include "workgroup/core/MessageRecordReceivers.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace velmora {

// A forward declaration is enough, since this header uses the connection only by pointer and
// reference. The source file includes the full type because it calls sendWorkgroup.
class WorkgroupConnection;

// The unique_ptr members make the class impossible to copy, so the set of receivers has a single
// owner.
class MessageRecordFamily {
public:
    // The protocol description of this family, one row per receiver member below. Rows and members
    // must be extended together.
    static const std::vector<velmora::WorkgroupElement>& elements();

    // Requires a connection that is not null. It also adds the rows of elements() to the shared
    // table, so creating an object has an effect beyond the object itself.
    explicit MessageRecordFamily(WorkgroupConnection* connection);
    ~MessageRecordFamily();

    // All send methods return the string that the connection's sendWorkgroup gives back,
    // unchanged. The records themselves arrive only through the handlers.
    std::string sendWorkgroupHistoryConversation(const std::string& to, const std::string& fromindex);
    std::string sendWorkgroupHistoryConversationCount(const std::string& to);
    std::string sendWorkgroupMessage(const std::string& to, const std::string& userjid, const std::string& agentjid,
                                     const std::string& fromindex);
    // A step before the two agent-based requests around it: it finds the agents for whom records
    // of this visitor can be asked.
    std::string sendWorkgroupMessageAgent(const std::string& to, const std::string& userjid);
    std::string sendWorkgroupMessageCount(const std::string& to, const std::string& userjid,
                                          const std::string& agentjid);
    std::string sendWorkgroupMessageRecordSession(const std::string& to, const std::string& userjid,
                                                  const std::string& chatsessionid, const std::string& fromindex);
    // Yields the session ids that the session-based record request above takes as its
    // chatsessionid.
    std::string sendWorkgroupMessageSession(const std::string& to, const std::string& userjid);
    std::string sendWorkgroupHistoryChatSessionDetail(const std::string& to, const std::string& chatsessionid);
    std::string sendWorkgroupHistoryChatSessionMsg(const std::string& to, const std::string& chatsessionid);
    // The only method here that changes something on the server; the other requests just read.
    std::string sendWorkgroupLeaveMessageReply(const std::string& to, const std::string& sessionid,
                                               const std::string& subject, const std::string& content);
    std::string sendWorkgroupLeaveMessageReplyQuery(const std::string& to, const std::string& sessionid);

    void registerWorkgroupHistoryConversationHandler(gloox::WorkgroupHistoryConversationHandler* handler);
    void registerWorkgroupHistoryConversationCountHandler(gloox::WorkgroupHistoryConversationCountHandler* handler);
    void registerWorkgroupMessageHandler(gloox::WorkgroupMessageHandler* handler);
    void registerWorkgroupMessageAgentHandler(gloox::WorkgroupMessageAgentHandler* handler);
    void registerWorkgroupMessageCountHandler(gloox::WorkgroupMessageCountHandler* handler);
    void registerWorkgroupMessageRecordSessionHandler(gloox::WorkgroupMessageRecordSessionHandler* handler);
    void registerWorkgroupMessageSessionHandler(gloox::WorkgroupMessageSessionHandler* handler);
    void registerWorkgroupMessageSessionCountHandler(gloox::WorkgroupMessageSessionCountHandler* handler);
    void registerWorkgroupHistoryChatSessionListHandler(gloox::WorkgroupHistoryChatSessionListHandler* handler);
    void registerWorkgroupHistoryChatSessionDetailHandler(gloox::WorkgroupHistoryChatSessionDetailHandler* handler);
    void registerWorkgroupHistoryChatSessionMsgHandler(gloox::WorkgroupHistoryChatSessionMsgHandler* handler);
    void registerWorkgroupLeaveMessageReplyHandler(gloox::WorkgroupLeaveMessageReplyHandler* handler);
    void registerWorkgroupLeaveMessageReplyQueryHandler(gloox::WorkgroupLeaveMessageReplyQueryHandler* handler);

    // Registers app for each handler interface that its class derives from. The choice is made at
    // compile time from the static type of the pointer: a class derived from
    // WorkgroupMessageHandler and WorkgroupMessageCountHandler gets two registrations, and the
    // other eleven branches are dropped. Passed as a pointer to a base class without these
    // interfaces, the same object would be registered for nothing, and no error would tell of it.
    template <class Application>
    void registerMessageRecordHandlers(Application* app)
    {
        using namespace gloox;
        // The test must be "if constexpr": with a plain "if" the call would still be compiled, and
        // converting app to an interface it lacks would fail. Application must be a complete type
        // here, and the interfaces must be public bases, because is_base_of_v is also true for
        // private ones, where the conversion does not compile.
        if constexpr (std::is_base_of_v<WorkgroupHistoryConversationHandler, Application>)
            registerWorkgroupHistoryConversationHandler(app);
        if constexpr (std::is_base_of_v<WorkgroupHistoryConversationCountHandler, Application>)
            registerWorkgroupHistoryConversationCountHandler(app);
        if constexpr (std::is_base_of_v<WorkgroupMessageHandler, Application>)
            registerWorkgroupMessageHandler(app);
        if constexpr (std::is_base_of_v<WorkgroupMessageAgentHandler, Application>)
            registerWorkgroupMessageAgentHandler(app);
        if constexpr (std::is_base_of_v<WorkgroupMessageCountHandler, Application>)
            registerWorkgroupMessageCountHandler(app);
        if constexpr (std::is_base_of_v<WorkgroupMessageRecordSessionHandler, Application>)
            registerWorkgroupMessageRecordSessionHandler(app);
        if constexpr (std::is_base_of_v<WorkgroupMessageSessionHandler, Application>)
            registerWorkgroupMessageSessionHandler(app);
        if constexpr (std::is_base_of_v<WorkgroupMessageSessionCountHandler, Application>)
            registerWorkgroupMessageSessionCountHandler(app);
        if constexpr (std::is_base_of_v<WorkgroupHistoryChatSessionListHandler, Application>)
            registerWorkgroupHistoryChatSessionListHandler(app);
        if constexpr (std::is_base_of_v<WorkgroupHistoryChatSessionDetailHandler, Application>)
            registerWorkgroupHistoryChatSessionDetailHandler(app);
        if constexpr (std::is_base_of_v<WorkgroupHistoryChatSessionMsgHandler, Application>)
            registerWorkgroupHistoryChatSessionMsgHandler(app);
        if constexpr (std::is_base_of_v<WorkgroupLeaveMessageReplyHandler, Application>)
            registerWorkgroupLeaveMessageReplyHandler(app);
        // A new handler interface needs its own branch like this one; without it, an application
        // that implements the interface compiles but is not registered by this method.
        if constexpr (std::is_base_of_v<WorkgroupLeaveMessageReplyQueryHandler, Application>)
            registerWorkgroupLeaveMessageReplyQueryHandler(app);
    }

private:
    // A reference, so it is bound once in the constructor and cannot be moved to another
    // connection later. All send methods go through it.
    WorkgroupConnection& m_wg;
    // The receivers are all created in the constructor and not replaced afterwards, so the
    // register methods use them without a null check.
    std::unique_ptr<gloox::WorkgroupHistoryConversation> m_workgroupHistoryConversation;
    std::unique_ptr<gloox::WorkgroupHistoryConversationCount> m_workgroupHistoryConversationCount;
    std::unique_ptr<gloox::WorkgroupMessage> m_workgroupMessage;
    std::unique_ptr<gloox::WorkgroupMessageAgent> m_workgroupMessageAgent;
    std::unique_ptr<gloox::WorkgroupMessageCount> m_workgroupMessageCount;
    std::unique_ptr<gloox::WorkgroupMessageRecordSession> m_workgroupMessageRecordSession;
    std::unique_ptr<gloox::WorkgroupMessageSession> m_workgroupMessageSession;
    std::unique_ptr<gloox::WorkgroupMessageSessionCount> m_workgroupMessageSessionCount;
    std::unique_ptr<gloox::WorkgroupHistoryChatSessionList> m_workgroupHistoryChatSessionList;
    std::unique_ptr<gloox::WorkgroupHistoryChatSessionDetail> m_workgroupHistoryChatSessionDetail;
    std::unique_ptr<gloox::WorkgroupHistoryChatSessionMsg> m_workgroupHistoryChatSessionMsg;
    std::unique_ptr<gloox::WorkgroupLeaveMessageReply> m_workgroupLeaveMessageReply;
    std::unique_ptr<gloox::WorkgroupLeaveMessageReplyQuery> m_workgroupLeaveMessageReplyQuery;
};

} // namespace velmora
