#include "hub/handlers/HubChatMessageHandlers.h"

#include "hub/ChatSenderTrust.h"
#include "hub/ColleagueRoster.h"
#include "hub/HubLogging.h"
#include "hub/IncomingChatMessage.h"
#include "hub/SingleApplication.h"
#include "storage/Settings.h"
#include "workgroup/core/MessageCategory.h"
#include "workgroup/core/MessageSession.h"
#include "workgroup/core/RawMessageFrom.h"
#include "workgroup/tools/Client.h"

#include <gloox/chatstatefilter.h>
#include <gloox/message.h>
#include <gloox/messageeventfilter.h>

namespace velmora {

HubChatMessageHandlers::HubChatMessageHandlers(SingleApplication& app, ColleagueRoster& colleagues)
    : HubHandlerBase(app)
    , m_colleagues(colleagues)
{
}

void HubChatMessageHandlers::attachClient(velmora::Client& client)
{
    m_client = &client;
    m_session = nullptr;
    m_colleagues.start([this] {
        if (m_client)
            m_client->sendWorkgroupRosterItems();
    });
}

void HubChatMessageHandlers::detachClient()
{
    m_colleagues.stop();
    m_client = nullptr;
    m_session = nullptr; // deleted with the client
}

void HubChatMessageHandlers::makeCurrent(velmora::MessageSession* session)
{
    if (m_session && m_client)
        m_client->disposeMessageSession(m_session); // unregisters and deletes it, with its filters
    m_session = session;
    session->registerMessageHandler(this);
}

void HubChatMessageHandlers::send(const OutgoingChatMessage& message)
{
    const gloox::JID to(message.to);
    if (!m_client || !to) {
        qCDebug(hubConnection) << "no connection or no addressee; chat message not sent";
        return;
    }
    auto* session = new velmora::MessageSession(m_client, to); // registers itself with the client
    session->setAddressee(message.to);
    makeCurrent(session);
    if (message.extended)
        session->sendExtended(message.body, message.subject, message.sessionId, message.messageId, message.type,
                              message.userJid, message.timestamp);
    else
        session->send(message.body, message.subject);
}

void HubChatMessageHandlers::handleMessage(const gloox::Message& message, gloox::MessageSession* session)
{
    if (!session) {
        // A peer without a session, as the library would make one: only for a message with a body.
        if (!m_client || message.body().empty())
            return;
        auto* fresh = new velmora::MessageSession(m_client, message.from());
        makeCurrent(fresh);
        auto* events = new gloox::MessageEventFilter(fresh); // the filters belong to the session
        events->registerMessageEventHandler(this);
        auto* chatStates = new gloox::ChatStateFilter(fresh);
        chatStates->registerChatStateHandler(this);
        // The library hands on the message it parsed; the session reads it and calls back here.
        fresh->handleMessage(const_cast<gloox::Message&>(message));
        return;
    }

    IncomingChatMessage incoming;
    // The sender as the server wrote it: a WeChat openid keeps its letter case.
    incoming.fullJid = q(rawFrom(message));
    incoming.sessionId = q(message.id());
    incoming.nickname = q(message.subject());
    incoming.thread = q(message.thread());
    incoming.body = q(message.body());
    if (!isTrustedChatSender(incoming.thread, q(message.from().server()), ChatSenderDomains::fromSettings())) {
        qCDebug(hubConnection) << "chat message from an untrusted sender dropped:" << incoming.fullJid;
        return;
    }
    // Stored, then acknowledged, in the GUI thread: the workgroup service learns that the message
    // arrived once it is in the local store.
    auto route = [this, incoming] { inGuiThread([this, incoming] { routeIncomingMessage(incoming); }); };
    // The XMPP domain is also the visitors': a colleague's message comes from a JID of the
    // workgroup roster, or it is neither stored, acknowledged, shown nor sounded.
    if (messageCategory(message.thread()) == MessageCategory::Agent) {
        m_colleagues.admit(message.from().bare(), QStringLiteral("colleague message from ") + incoming.fullJid,
                           std::move(route));
        return;
    }
    route();
}

void HubChatMessageHandlers::handleMessageEvent(const gloox::JID&, gloox::MessageEventType)
{
    if (isDebug())
        balloon("handleMessageEvent", "handleMessageEvent");
}

void HubChatMessageHandlers::handleChatState(const gloox::JID&, gloox::ChatStateType)
{
    if (isDebug())
        balloon("handleChatState", "handleChatState");
}

} // namespace velmora
