#pragma once
// The account changes family of the client: the agent's own account: nickname, password, status and avatar.
// Every result echoes the request's values and adds "result", the service's outcome as text,
// which this layer passes on unread. The change-password request and its echoed result carry
// both passwords: LogSecretMask.h keeps them out of the log.

#include "workgroup/tools/AccountReceivers.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace velmora {

class WorkgroupConnection;

class AccountFamily {
public:
    // The family's rows of the element table.
    static const std::vector<velmora::WorkgroupElement>& elements();

    explicit AccountFamily(WorkgroupConnection* connection);
    ~AccountFamily();

    std::string sendWorkgroupChangeNickname(const std::string& to, const std::string& nickname);
    std::string sendWorkgroupChangePassword(const std::string& to, const std::string& oldpassword,
                                            const std::string& newpassword);
    std::string sendWorkgroupChangeStatus(const std::string& to, const std::string& status);
    std::string sendWorkgroupChangeAvatar(const std::string& to, const std::string& avatar);

    void registerWorkgroupChangeNicknameHandler(gloox::WorkgroupChangeNicknameHandler* handler);
    void registerWorkgroupChangePasswordHandler(gloox::WorkgroupChangePasswordHandler* handler);
    void registerWorkgroupChangeStatusHandler(gloox::WorkgroupChangeStatusHandler* handler);
    void registerWorkgroupChangeAvatarHandler(gloox::WorkgroupChangeAvatarHandler* handler);

    // Attaches the application to every interface of the family that it implements.
    template <class Application>
    void registerAccountHandlers(Application* app)
    {
        if constexpr (std::is_base_of_v<gloox::WorkgroupChangeNicknameHandler, Application>)
            registerWorkgroupChangeNicknameHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupChangePasswordHandler, Application>)
            registerWorkgroupChangePasswordHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupChangeStatusHandler, Application>)
            registerWorkgroupChangeStatusHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupChangeAvatarHandler, Application>)
            registerWorkgroupChangeAvatarHandler(app);
    }

private:
    WorkgroupConnection& m_wg;
    std::unique_ptr<gloox::WorkgroupChangeNickname> m_workgroupChangeNickname;
    std::unique_ptr<gloox::WorkgroupChangePassword> m_workgroupChangePassword;
    std::unique_ptr<gloox::WorkgroupChangeStatus> m_workgroupChangeStatus;
    std::unique_ptr<gloox::WorkgroupChangeAvatar> m_workgroupChangeAvatar;
};

} // namespace velmora
