#include "RigCoreClient.h"

#include "ProsodyServer.h"
#include "VerifyingTls.h"

#include <gloox/message.h>

#include <chrono>

namespace wgtest {

RigCoreClient::RigCoreClient(const rig::ProsodyServer& server, const std::string& user)
    : m_domain(server.domain()),
      m_caFile(server.certificates().caFile),
      m_domains(server.componentDomain("workgroup"), server.componentDomain("tag")),
      m_client(std::make_unique<wg::CoreClient>(
          gloox::JID(server.jid(user) + "/pc"), server.password(user), m_domains, server.clientPort()))
{
    m_client->setServer(server.host());
    m_client->setTls(gloox::TLSRequired);
    m_client->registerConnectionListener(this);
    m_client->registerMessageHandler(this);
    m_client->registerCoreHandlers(&m_recorder);
}

RigCoreClient::~RigCoreClient()
{
    logout();
}

bool RigCoreClient::login(int timeoutMs)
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

void RigCoreClient::logout()
{
    if (m_bound)
        m_client->disconnect();
    m_bound = false;
}

bool RigCoreClient::waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (m_disconnected || std::chrono::steady_clock::now() >= deadline)
            return false;
        m_client->recv(10000);
    }
    return true;
}

std::vector<std::string> RigCoreClient::settle(const std::string& workgroupJid)
{
    // One question to each service component: each answers in order, so once both
    // answers are in, every earlier reply of either has arrived.
    const std::string mark = "settled-" + std::to_string(++m_settled);
    m_client->sendWorkgroupPingWeb(workgroupJid, mark);
    m_client->sendWorkgroupUserTag(mark);
    const std::string workgroupMark = "handleWorkgroupPingWebResult(" + workgroupJid + "|" + mark + ")";
    const std::string tagMark = "handleWorkgroupUserTagResult(" + mark + "|";
    const auto isMark = [&](const std::string& call) {
        return call == workgroupMark || call.rfind(tagMark, 0) == 0;
    };
    const bool arrived = waitUntil([&] {
        int marks = 0;
        for (const std::string& call : m_recorder.calls())
            marks += isMark(call) ? 1 : 0;
        return marks == 2;
    });
    std::vector<std::string> calls;
    for (const std::string& call : m_recorder.takeCalls()) {
        if (!isMark(call))
            calls.push_back(call);
    }
    if (!arrived)
        calls.push_back("(no answer to " + mark + ")");
    return calls;
}

bool RigCoreClient::waitForMessages(std::size_t count, int timeoutMs)
{
    return waitUntil([this, count] { return m_messages.size() >= count; }, timeoutMs);
}

std::vector<std::string> RigCoreClient::takeMessages()
{
    std::vector<std::string> messages;
    messages.swap(m_messages);
    return messages;
}

void RigCoreClient::handleMessage(const gloox::Message& message, gloox::MessageSession*)
{
    if (message.subtype() == gloox::Message::Error)
        return;
    m_messages.push_back(
        message.from().full() + "|" + message.subject() + "|" + message.thread() + "|" + message.body());
}

} // namespace wgtest
