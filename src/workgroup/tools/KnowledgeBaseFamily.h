/*
 * Declares the part of the client that manages the knowledge base, for use as a base class next to
 * the other families. Requests leave through the send methods and the connection held by
 * reference; replies come back through one owned receiver per element, which calls the handler
 * registered for it. An application normally attaches itself once with the template method, which
 * picks the interfaces it implements at compile time, and should do so before sending if it wants
 * the replies.
 */
#pragma once
// The knowledge-base family of the client: the human-answer and robot-answer trees (entries under a
// parent id, "0" at the top) and the knowledge files. Every value is an attribute of the
// element itself.

#include "workgroup/tools/KnowledgeBaseReceivers.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace velmora {

// A forward declaration is enough, since this header only uses a pointer and a reference to the
// connection.
class WorkgroupConnection;

// Holds a reference and unique pointers, so it can be neither copied nor assigned.
class KnowledgeBaseFamily {
public:
    // The family's rows of the element table.
    static const std::vector<velmora::WorkgroupElement>& elements();

    // Needs a non-null connection that outlives the family, and adds the family's rows to the
    // shared table as a side effect.
    explicit KnowledgeBaseFamily(WorkgroupConnection* connection);
    // Not virtual, so an object must not be deleted through a pointer to this class.
    ~KnowledgeBaseFamily();

    // The id of the new entry is not the return value; it arrives later as the "id" field of the
    // reply.
    std::string sendWorkgroupKnowledgeHumanAdd(const std::string& to, const std::string& parentid,
                                               const std::string& title, const std::string& content,
                                               const std::string& html);
    // Takes the id of the entry itself, where add and query take a parentid; both are plain
    // strings, so the compiler does not catch a mix-up.
    std::string sendWorkgroupKnowledgeHumanUpdate(const std::string& to, const std::string& id,
                                                  const std::string& title, const std::string& content,
                                                  const std::string& html);
    std::string sendWorkgroupKnowledgeHumanDelete(const std::string& to, const std::string& id);
    std::string sendWorkgroupKnowledgeHumanQuery(const std::string& to, const std::string& parentid);
    std::string sendWorkgroupKnowledgeRobotAdd(const std::string& to, const std::string& parentid,
                                               const std::string& title, const std::string& content);
    std::string sendWorkgroupKnowledgeRobotUpdate(const std::string& to, const std::string& id,
                                                  const std::string& title, const std::string& content);
    std::string sendWorkgroupKnowledgeRobotDelete(const std::string& to, const std::string& id);
    std::string sendWorkgroupKnowledgeRobotQuery(const std::string& to, const std::string& parentid);
    // filebytes is a string like the rest, so a numeric value must be turned into text by the
    // caller.
    std::string sendWorkgroupKnowledgeFileAdd(const std::string& to, const std::string& filename,
                                              const std::string& filebytes, const std::string& url);
    std::string sendWorkgroupKnowledgeFileDelete(const std::string& to, const std::string& id);
    // The only send method here without a value besides the address.
    std::string sendWorkgroupKnowledgeFileQuery(const std::string& to);

    // Takes a plain pointer and gives the family no ownership through its type, so the application
    // keeps charge of the handler's lifetime.
    void registerWorkgroupKnowledgeHumanAddHandler(gloox::WorkgroupKnowledgeHumanAddHandler* handler);
    void registerWorkgroupKnowledgeHumanUpdateHandler(gloox::WorkgroupKnowledgeHumanUpdateHandler* handler);
    void registerWorkgroupKnowledgeHumanDeleteHandler(gloox::WorkgroupKnowledgeHumanDeleteHandler* handler);
    void registerWorkgroupKnowledgeHumanQueryHandler(gloox::WorkgroupKnowledgeHumanQueryHandler* handler);
    void registerWorkgroupKnowledgeRobotAddHandler(gloox::WorkgroupKnowledgeRobotAddHandler* handler);
    void registerWorkgroupKnowledgeRobotUpdateHandler(gloox::WorkgroupKnowledgeRobotUpdateHandler* handler);
    void registerWorkgroupKnowledgeRobotDeleteHandler(gloox::WorkgroupKnowledgeRobotDeleteHandler* handler);
    void registerWorkgroupKnowledgeRobotQueryHandler(gloox::WorkgroupKnowledgeRobotQueryHandler* handler);
    void registerWorkgroupKnowledgeFileAddHandler(gloox::WorkgroupKnowledgeFileAddHandler* handler);
    void registerWorkgroupKnowledgeFileDeleteHandler(gloox::WorkgroupKnowledgeFileDeleteHandler* handler);
    void registerWorkgroupKnowledgeFileQueryHandler(gloox::WorkgroupKnowledgeFileQueryHandler* handler);

    // Attaches the application to every interface of the family that it implements.
    template <class Application>
    void registerKnowledgeBaseHandlers(Application* app)
    {
        // The test is made at compile time on the static type Application. For an interface it
        // lacks, the call is dropped and never compiled, so a class implementing only the query
        // handlers is accepted. Passing a pointer to a base type registers only what that base
        // implements, even if the object itself implements more.
        if constexpr (std::is_base_of_v<gloox::WorkgroupKnowledgeHumanAddHandler, Application>)
            registerWorkgroupKnowledgeHumanAddHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupKnowledgeHumanUpdateHandler, Application>)
            registerWorkgroupKnowledgeHumanUpdateHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupKnowledgeHumanDeleteHandler, Application>)
            registerWorkgroupKnowledgeHumanDeleteHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupKnowledgeHumanQueryHandler, Application>)
            registerWorkgroupKnowledgeHumanQueryHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupKnowledgeRobotAddHandler, Application>)
            registerWorkgroupKnowledgeRobotAddHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupKnowledgeRobotUpdateHandler, Application>)
            registerWorkgroupKnowledgeRobotUpdateHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupKnowledgeRobotDeleteHandler, Application>)
            registerWorkgroupKnowledgeRobotDeleteHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupKnowledgeRobotQueryHandler, Application>)
            registerWorkgroupKnowledgeRobotQueryHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupKnowledgeFileAddHandler, Application>)
            registerWorkgroupKnowledgeFileAddHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupKnowledgeFileDeleteHandler, Application>)
            registerWorkgroupKnowledgeFileDeleteHandler(app);
        // A new handler interface needs its own pair of lines in this method; without them an
        // application implementing it is silently left unattached.
        if constexpr (std::is_base_of_v<gloox::WorkgroupKnowledgeFileQueryHandler, Application>)
            registerWorkgroupKnowledgeFileQueryHandler(app);
    }

private:
    // Declared before the receivers and not owned; it serves the send methods, while the receivers
    // get the connection pointer directly.
    WorkgroupConnection& m_wg;
    // Each receiver is created in the constructor and never replaced, so the register methods use
    // these pointers without a null check.
    std::unique_ptr<gloox::WorkgroupKnowledgeHumanAdd> m_workgroupKnowledgeHumanAdd;
    std::unique_ptr<gloox::WorkgroupKnowledgeHumanUpdate> m_workgroupKnowledgeHumanUpdate;
    std::unique_ptr<gloox::WorkgroupKnowledgeHumanDelete> m_workgroupKnowledgeHumanDelete;
    std::unique_ptr<gloox::WorkgroupKnowledgeHumanQuery> m_workgroupKnowledgeHumanQuery;
    std::unique_ptr<gloox::WorkgroupKnowledgeRobotAdd> m_workgroupKnowledgeRobotAdd;
    std::unique_ptr<gloox::WorkgroupKnowledgeRobotUpdate> m_workgroupKnowledgeRobotUpdate;
    std::unique_ptr<gloox::WorkgroupKnowledgeRobotDelete> m_workgroupKnowledgeRobotDelete;
    std::unique_ptr<gloox::WorkgroupKnowledgeRobotQuery> m_workgroupKnowledgeRobotQuery;
    std::unique_ptr<gloox::WorkgroupKnowledgeFileAdd> m_workgroupKnowledgeFileAdd;
    std::unique_ptr<gloox::WorkgroupKnowledgeFileDelete> m_workgroupKnowledgeFileDelete;
    std::unique_ptr<gloox::WorkgroupKnowledgeFileQuery> m_workgroupKnowledgeFileQuery;
};

} // namespace velmora
