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

int HubConnectionHandlers::reportedError(int libraryError)
{
    const int reported = m_reportedError;
    m_reportedError = 0;
    return reported ? reported : libraryError;
}

void HubConnectionHandlers::onConnect()
{
    // The connection thread reports it (GlooxClient): the GUI thread emits signalConnected.
}

void HubConnectionHandlers::onDisconnect(gloox::ConnectionError)
{
    m_messages.detachClient(); // the client and its sessions go away with the connection
}

bool HubConnectionHandlers::onTLSConnect(const gloox::CertInfo& info)
{
    // Only a certificate that the library verified (chain, name, dates) is accepted; any other
    // ends the attempt with ConnTlsFailed.
    return info.status == gloox::CertOk;
}

void HubConnectionHandlers::handleLog(gloox::LogLevel, gloox::LogArea, const std::string& message)
{
    // Passwords, the SASL exchange and the web token never leave the library's log unmasked.
    emit app().signalLogMsg(q(velmora::maskLogSecrets(message)));
}

void HubConnectionHandlers::handleEvent(const gloox::Event& event)
{
    // Any answer to the hub's ping shows that the stream is alive, an error too: a server without
    // the ping module answers at once with one.
    if (event.eventType() == gloox::Event::PingPong || event.eventType() == gloox::Event::PingError)
        inGuiThread([this] { pongReceived(); });
}

} // namespace velmora
