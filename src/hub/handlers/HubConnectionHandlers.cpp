#include "hub/handlers/HubConnectionHandlers.h"

#include "hub/ConnectionErrors.h"
#include "hub/SingleApplication.h"
#include "hub/handlers/HubChatMessageHandlers.h"
#include "workgroup/tools/LogSecretMask.h"

#include <gloox/event.h>

namespace velmora {

HubConnectionHandlers::HubConnectionHandlers(SingleApplication& app, HubChatMessageHandlers& messages)
    : HubHandlerBase(app)
    , m_messages(messages)
{
}

void HubConnectionHandlers::resetLogin()
{
    m_reportedError = 0;
}

void HubConnectionHandlers::markLoginFailed()
{
    m_reportedError = ConnWorkgroupIdentityFailed;
}

void HubConnectionHandlers::markConnectionLost()
{
    m_reportedError = gloox::ConnIoError;
}

void HubConnectionHandlers::onConnect()
{
    emit app().signalConnected();
}

void HubConnectionHandlers::onDisconnect(gloox::ConnectionError error)
{
    m_messages.detachClient(); // the client and its sessions go away with the connection
    int code = static_cast<int>(error);
    if (const int reported = m_reportedError.exchange(0))
        code = reported;
    emit app().signalDisconnected(code);
}

bool HubConnectionHandlers::onTLSConnect(const gloox::CertInfo& info)
{
    // Only a certificate that the library verified (chain, name, dates) is accepted; any other
    // ends the attempt with ConnTlsFailed.
    if (info.status != gloox::CertOk)
        return false;
    emit app().signalTLSConnected();
    return true;
}

void HubConnectionHandlers::handleLog(gloox::LogLevel, gloox::LogArea, const std::string& message)
{
    // Passwords, the SASL exchange and the web token never leave the library's log unmasked.
    emit app().signalLogMsg(q(velmora::maskLogSecrets(message)));
}

void HubConnectionHandlers::handleEvent(const gloox::Event& event)
{
    if (event.eventType() == gloox::Event::PingPong)
        inGuiThread([this] { pongReceived(); });
}

} // namespace velmora
