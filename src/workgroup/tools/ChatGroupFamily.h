#pragma once
// The chat-group family of the client: creating a group (one request per invited agent), learning one's
// groups and invitations, listing a group's members and deleting a group. A group is a chat
// room whose node is the group name.

#include "workgroup/tools/ChatGroupReceivers.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace velmora {

class WorkgroupConnection;

class ChatGroupFamily {
public:
    // The family's rows of the element table.
    static const std::vector<velmora::WorkgroupElement>& elements();

    explicit ChatGroupFamily(WorkgroupConnection* connection);
    ~ChatGroupFamily();

    std::string sendWorkgroupCreateChatGroup(const std::string& to, const std::string& inviteejid,
                                             const std::string& groupname, const std::string& groupnickname);
    std::string sendWorkgroupChatGroupMembers(const std::string& to, const std::string& groupname);
    std::string sendWorkgroupChatGroupQuery(const std::string& to);
    std::string sendWorkgroupChatGroupDelete(const std::string& to, const std::string& groupname);

    void registerWorkgroupCreateChatGroupHandler(gloox::WorkgroupCreateChatGroupHandler* handler);
    void registerWorkgroupChatGroupInviteHandler(gloox::WorkgroupChatGroupInviteHandler* handler);
    void registerWorkgroupChatGroupMembersHandler(gloox::WorkgroupChatGroupMembersHandler* handler);
    void registerWorkgroupChatGroupQueryHandler(gloox::WorkgroupChatGroupQueryHandler* handler);

    // Attaches the application to every interface of the family that it implements.
    template <class Application>
    void registerChatGroupHandlers(Application* app)
    {
        if constexpr (std::is_base_of_v<gloox::WorkgroupCreateChatGroupHandler, Application>)
            registerWorkgroupCreateChatGroupHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupChatGroupInviteHandler, Application>)
            registerWorkgroupChatGroupInviteHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupChatGroupMembersHandler, Application>)
            registerWorkgroupChatGroupMembersHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupChatGroupQueryHandler, Application>)
            registerWorkgroupChatGroupQueryHandler(app);
    }

private:
    WorkgroupConnection& m_wg;
    std::unique_ptr<gloox::WorkgroupCreateChatGroup> m_workgroupCreateChatGroup;
    std::unique_ptr<gloox::WorkgroupChatGroupInvite> m_workgroupChatGroupInvite;
    std::unique_ptr<gloox::WorkgroupChatGroupMembers> m_workgroupChatGroupMembers;
    std::unique_ptr<gloox::WorkgroupChatGroupQuery> m_workgroupChatGroupQuery;
};

} // namespace velmora
