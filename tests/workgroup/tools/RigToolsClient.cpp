#include "RigToolsClient.h"

#include "ProsodyServer.h"
#include "VerifyingTls.h"

#include <gloox/message.h>

#include <chrono>

namespace wgtest {

RigToolsClient::RigToolsClient(const rig::ProsodyServer& server, const std::string& user)
    : m_domain(server.domain()), m_caFile(server.certificates().caFile),
      m_domains(server.componentDomain("workgroup"), server.componentDomain("tag")),
      m_client(std::make_unique<wg::Client>(
          gloox::JID(server.jid(user) + "/pc"), server.password(user), m_domains, server.clientPort()))
{
    m_client->setServer(server.host());
    m_client->setTls(gloox::TLSRequired);
    m_client->registerConnectionListener(this);
    m_client->registerMessageHandler(this);
    m_client->registerHandlers(&m_recorder);
}

RigToolsClient::~RigToolsClient()
{
    logout();
}

bool RigToolsClient::login(int timeoutMs)
{
    if (!m_tls) {
        m_tls = new VerifyingTls(m_client.get(), m_domain, {m_caFile});
        if (!m_tls->init())
            return false;
        m_client->setEncryptionImpl(m_tls); // the client owns it
    }
    m_bound = m_disconnected = false;
    if (!m_client->connect(false))
        return false;
    return waitUntil([this] { return m_bound; }, timeoutMs);
}

void RigToolsClient::logout()
{
    if (m_bound)
        m_client->disconnect();
    m_bound = false;
}

bool RigToolsClient::waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (m_disconnected || std::chrono::steady_clock::now() >= deadline)
            return false;
        m_client->recv(10000);
    }
    return true;
}

bool RigToolsClient::waitForCalls(std::size_t count, int timeoutMs)
{
    return waitUntil([this, count] { return m_recorder.calls().size() >= count; }, timeoutMs);
}

bool RigToolsClient::waitForMessages(std::size_t count, int timeoutMs)
{
    return waitUntil([this, count] { return m_messages.size() >= count; }, timeoutMs);
}

std::vector<std::string> RigToolsClient::takeMessages()
{
    std::vector<std::string> messages;
    messages.swap(m_messages);
    return messages;
}

void RigToolsClient::handleMessage(const gloox::Message& message, gloox::MessageSession*)
{
    if (message.subtype() == gloox::Message::Error)
        return;
    m_messages.push_back(
        message.from().full() + "|" + message.subject() + "|" + message.thread() + "|" + message.body());
}

} // namespace wgtest
