#pragma once
// The chat transfer family of the client: handing a visitor's chat to a colleague,
// accepting or refusing a chat handed over, and the pushes that carry the other side's
// answers and the messages of the transferred chat.

#include "workgroup/core/TransferReceivers.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace gloox {
using WorkgroupIqTransferChat = velmora::WorkgroupPayload;
} // namespace gloox

namespace velmora {

class WorkgroupConnection;

class TransferFamily {
public:
    static const std::vector<velmora::WorkgroupElement>& elements();

    explicit TransferFamily(WorkgroupConnection* connection);
    ~TransferFamily();

    // agentjid: the colleague who is to take over. The IQ id is chatsessionid when it is
    // not empty; the comment argument comes before the chat session id.
    std::string sendWorkgroupTransferChat(const std::string& to, const std::string& userjid,
                                          const std::string& usernickname, const std::string& agentjid,
                                          const std::string& comment, const std::string& chatsessionid);
    // agentjid: the colleague who handed over. The IQ id is chatsessionid when it is not empty.
    std::string sendWorkgroupTransferChatAccept(const std::string& to, const std::string& userjid,
                                                const std::string& usernickname, const std::string& agentjid,
                                                const std::string& agentnickname, const std::string& agentavatarurl,
                                                const std::string& chatsessionid);
    // The IQ id is id when it is not empty; id goes into no attribute.
    std::string sendWorkgroupTransferChatReject(const std::string& to, const std::string& jid, const std::string& agent,
                                                const std::string& muc, const std::string& id);

    void registerWorkgroupTransferChatInviteHandler(gloox::WorkgroupTransferChatInviteHandler* handler);
    void registerWorkgroupTransferChatOfflineHandler(gloox::WorkgroupTransferChatOfflineHandler* handler);
    void registerWorkgroupTransferChatAcceptHandler(gloox::WorkgroupTransferChatAcceptHandler* handler);
    void registerWorkgroupTransferChatRejectHandler(gloox::WorkgroupTransferChatRejectHandler* handler);
    void registerWorkgroupTransferChatMessageHandler(gloox::WorkgroupTransferChatMessageHandler* handler);

    template <class Application>
    void registerTransferHandlers(Application* app)
    {
        if constexpr (std::is_base_of_v<gloox::WorkgroupTransferChatInviteHandler, Application>)
            registerWorkgroupTransferChatInviteHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupTransferChatOfflineHandler, Application>)
            registerWorkgroupTransferChatOfflineHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupTransferChatAcceptHandler, Application>)
            registerWorkgroupTransferChatAcceptHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupTransferChatRejectHandler, Application>)
            registerWorkgroupTransferChatRejectHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupTransferChatMessageHandler, Application>)
            registerWorkgroupTransferChatMessageHandler(app);
    }

private:
    WorkgroupConnection& m_wg;
    std::unique_ptr<gloox::WorkgroupTransferChatInvite> m_workgroupTransferChatInvite;
    std::unique_ptr<gloox::WorkgroupTransferChatOffline> m_workgroupTransferChatOffline;
    std::unique_ptr<gloox::WorkgroupTransferChatAccept> m_workgroupTransferChatAccept;
    std::unique_ptr<gloox::WorkgroupTransferChatReject> m_workgroupTransferChatReject;
    std::unique_ptr<gloox::WorkgroupTransferChatMessage> m_workgroupTransferChatMessage;
};

} // namespace velmora
