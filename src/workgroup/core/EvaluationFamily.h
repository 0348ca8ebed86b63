/*
 * Declares a base class that gives a client its evaluation requests and the receivers for their
 * replies. Requests go out through the connection that the constructor is given, and replies reach
 * the application through handlers, attached one by one or all together with
 * registerEvaluationHandlers(). The element rows are static, so they can be read without a client.
 */
#pragma once
// The evaluation and session subject family of the client: asking a visitor to rate a
// chat, the agent's evaluation of a chat or of a chat session, reading a session's
// evaluation back, and the tree of session subjects (id, parentid "0" at the top,
// content) from which evaluations are chosen.

#include "workgroup/core/EvaluationReceivers.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace gloox {

using WorkgroupIqRate = velmora::WorkgroupPayload;
using WorkgroupIqEvaluateChat = velmora::WorkgroupPayload;

} // namespace gloox

namespace velmora {

// A forward declaration is enough here, since the header uses the connection just through a
// pointer and a reference.
class WorkgroupConnection;

// Cannot be copied, because the receivers are held by unique_ptr. It is one of the bases of
// CoreClient, which passes itself as the connection.
class EvaluationFamily {
public:
    static const std::vector<velmora::WorkgroupElement>& elements();

    explicit EvaluationFamily(WorkgroupConnection* connection);
    ~EvaluationFamily();

    std::string sendWorkgroupRate(const std::string& to, const std::string& userjid);
    std::string sendWorkgroupEvaluateChat(const std::string& to, const std::string& username,
                                          const std::string& nickname, const std::string& subject,
                                          const std::string& evaluation, const std::string& remark);
    std::string sendWorkgroupChatSessionEvaluate(const std::string& to, const std::string& chatsessionid,
                                                 const std::string& userjid, const std::string& subject,
                                                 const std::string& evaluation, const std::string& remark);
    std::string sendWorkgroupChatSessionQuery(const std::string& to, const std::string& chatsessionid);
    std::string sendWorkgroupChatSessionSubjectAdd(const std::string& to, const std::string& parentid,
                                                   const std::string& content);
    // Takes id before content; the element writes content first.
    std::string sendWorkgroupChatSessionSubjectUpdate(const std::string& to, const std::string& id,
                                                      const std::string& content);
    std::string sendWorkgroupChatSessionSubjectDelete(const std::string& to, const std::string& id);
    std::string sendWorkgroupChatSessionSubjectQuery(const std::string& to, const std::string& parentid);

    void registerWorkgroupChatSessionEvaluateHandler(gloox::WorkgroupChatSessionEvaluateHandler* handler);
    void registerWorkgroupChatSessionQueryHandler(gloox::WorkgroupChatSessionQueryHandler* handler);
    void registerWorkgroupChatSessionSubjectAddHandler(gloox::WorkgroupChatSessionSubjectAddHandler* handler);
    void registerWorkgroupChatSessionSubjectUpdateHandler(gloox::WorkgroupChatSessionSubjectUpdateHandler* handler);
    void registerWorkgroupChatSessionSubjectDeleteHandler(gloox::WorkgroupChatSessionSubjectDeleteHandler* handler);
    void registerWorkgroupChatSessionSubjectQueryHandler(gloox::WorkgroupChatSessionSubjectQueryHandler* handler);

    // Attaches app to each receiver whose handler interface Application derives from, decided at
    // compile time. An application that implements just the query handler compiles and gets that
    // one call, since the other branches are discarded. Nothing reports an interface that was left
    // out. Application must be a complete type here, and its handler bases must be accessible,
    // because std::is_base_of_v is also true for private bases, where the pointer conversion would
    // then fail to compile.
    template <class Application>
    void registerEvaluationHandlers(Application* app)
    {
        using namespace gloox;
        if constexpr (std::is_base_of_v<WorkgroupChatSessionEvaluateHandler, Application>)
            registerWorkgroupChatSessionEvaluateHandler(app);
        if constexpr (std::is_base_of_v<WorkgroupChatSessionQueryHandler, Application>)
            registerWorkgroupChatSessionQueryHandler(app);
        if constexpr (std::is_base_of_v<WorkgroupChatSessionSubjectAddHandler, Application>)
            registerWorkgroupChatSessionSubjectAddHandler(app);
        if constexpr (std::is_base_of_v<WorkgroupChatSessionSubjectUpdateHandler, Application>)
            registerWorkgroupChatSessionSubjectUpdateHandler(app);
        if constexpr (std::is_base_of_v<WorkgroupChatSessionSubjectDeleteHandler, Application>)
            registerWorkgroupChatSessionSubjectDeleteHandler(app);
        if constexpr (std::is_base_of_v<WorkgroupChatSessionSubjectQueryHandler, Application>)
            registerWorkgroupChatSessionSubjectQueryHandler(app);
    }

private:
    // Not owned; it must outlive this object, as each send method goes through it.
    WorkgroupConnection& m_wg;
    // This receiver and the five below are created in the constructor and not replaced later, so
    // the register methods use them without a null check. A new element with a handler needs a
    // row, a receiver here, a register method and a branch in registerEvaluationHandlers().
    std::unique_ptr<gloox::WorkgroupChatSessionEvaluate> m_workgroupChatSessionEvaluate;
    std::unique_ptr<gloox::WorkgroupChatSessionQuery> m_workgroupChatSessionQuery;
    std::unique_ptr<gloox::WorkgroupChatSessionSubjectAdd> m_workgroupChatSessionSubjectAdd;
    std::unique_ptr<gloox::WorkgroupChatSessionSubjectUpdate> m_workgroupChatSessionSubjectUpdate;
    std::unique_ptr<gloox::WorkgroupChatSessionSubjectDelete> m_workgroupChatSessionSubjectDelete;
    std::unique_ptr<gloox::WorkgroupChatSessionSubjectQuery> m_workgroupChatSessionSubjectQuery;
};

} // namespace velmora
