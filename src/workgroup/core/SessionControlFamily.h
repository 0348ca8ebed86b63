#pragma once
// The chat session control family of the client: accepting, closing and blocking a
// visitor's chat, acknowledging chat messages, leaving the workgroup, asking whether a
// web visitor is still there and what a visitor is typing; and the offers the server
// may push (acknowledged and otherwise ignored).

#include "workgroup/core/SessionControlReceivers.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace gloox {

// Payloads of the requests that have no receiver.
using WorkgroupIqAcceptChat = velmora::WorkgroupPayload;
using WorkgroupIqCloseSession = velmora::WorkgroupPayload;
using WorkgroupIqCloseSessionByuser = velmora::WorkgroupPayload;
using WorkgroupIqCloseSessionByagent = velmora::WorkgroupPayload;
using WorkgroupIqBlock = velmora::WorkgroupPayload;
using WorkgroupIqMessageReceived = velmora::WorkgroupPayload;
using WorkgroupIqQuit = velmora::WorkgroupPayload;

} // namespace gloox

namespace velmora {

class WorkgroupConnection;

class SessionControlFamily {
public:
    static const std::vector<velmora::WorkgroupElement>& elements();

    explicit SessionControlFamily(WorkgroupConnection* connection);
    ~SessionControlFamily();

    // The IQ id of the accept and close requests is chatsessionid when it is not empty.
    std::string sendWorkgroupAcceptChat(const std::string& to, const std::string& userjid, const std::string& nickname,
                                        const std::string& chatsessionid, const std::string& agentnickname,
                                        const std::string& agentavatar);
    std::string sendWorkgroupCloseSession(const std::string& to, const std::string& userjid,
                                          const std::string& chatsessionid);
    std::string sendWorkgroupCloseSessionByuser(const std::string& to, const std::string& userjid,
                                                const std::string& chatsessionid);
    std::string sendWorkgroupCloseSessionByagent(const std::string& to, const std::string& userjid,
                                                 const std::string& chatsessionid);
    std::string sendWorkgroupQuit(const std::string& to);
    std::string sendWorkgroupBlock(const std::string& to, const std::string& userjid, const std::string& nickname,
                                   const std::string& blockreason);
    std::string sendWorkgroupMessageReceived(const std::string& to, const std::string& userjid,
                                             const std::string& msgpacketid);
    std::string sendWorkgroupPingWeb(const std::string& to, const std::string& fulljid);
    std::string sendWorkgroupMsgPreKnow(const std::string& to, const std::string& fulljid);

    void registerWorkgroupPingWebHandler(gloox::WorkgroupPingWebHandler* handler);
    void registerWorkgroupMsgPreKnowHandler(gloox::WorkgroupMsgPreKnowHandler* handler);
    void registerWorkgroupOfferHandler(gloox::WorkgroupOfferHandler* handler);
    void registerWorkgroupOfferRevokeHandler(gloox::WorkgroupOfferRevokeHandler* handler);

    template <class Application>
    void registerSessionControlHandlers(Application* app)
    {
        if constexpr (std::is_base_of_v<gloox::WorkgroupPingWebHandler, Application>)
            registerWorkgroupPingWebHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupMsgPreKnowHandler, Application>)
            registerWorkgroupMsgPreKnowHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupOfferHandler, Application>)
            registerWorkgroupOfferHandler(app);
        if constexpr (std::is_base_of_v<gloox::WorkgroupOfferRevokeHandler, Application>)
            registerWorkgroupOfferRevokeHandler(app);
    }

private:
    WorkgroupConnection& m_wg;
    std::unique_ptr<gloox::WorkgroupPingWeb> m_workgroupPingWeb;
    std::unique_ptr<gloox::WorkgroupMsgPreKnow> m_workgroupMsgPreKnow;
    std::unique_ptr<gloox::WorkgroupOffer> m_workgroupOffer;
    std::unique_ptr<gloox::WorkgroupOfferRevoke> m_workgroupOfferRevoke;
};

} // namespace velmora
