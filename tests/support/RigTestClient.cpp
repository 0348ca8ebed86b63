#include "RigTestClient.h"

#include "ProsodyServer.h"
#include "StanzaXml.h"

#include <chrono>
#include <gloox/tag.h>
#include "VerifyingTls.h"

namespace testsupport {

RigTestClient::RigTestClient(const rig::ProsodyServer& server, const std::string& user, const std::string& resource,
                             const std::string& caFile)
    : gloox::Client(gloox::JID(server.jid(user) + "/" + resource), server.password(user), server.clientPort())
    , m_domain(server.domain())
    , m_tlsName(server.domain())
    , m_caFiles{caFile.empty() ? server.certificates().caFile : caFile}
{
    setServer(server.host());
    setTls(gloox::TLSRequired);
    registerConnectionListener(this);
}

bool RigTestClient::login(int timeoutMs)
{
    if (!m_tls) {
        m_tls = new VerifyingTls(this, m_tlsName, gloox::StringList(m_caFiles.begin(), m_caFiles.end()));
        m_tls->init();
        setEncryptionImpl(m_tls);
    }
    m_bound = m_disconnected = false;
    if (!connect(false))
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!m_bound && !m_disconnected && std::chrono::steady_clock::now() < deadline)
        recv(10000);
    return m_bound;
}

void RigTestClient::pump(int ms)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!m_disconnected && std::chrono::steady_clock::now() < deadline)
        recv(10000);
}

standin::Stanza RigTestClient::waitFor(const std::function<bool(const standin::Stanza&)>& match, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        for (; m_checked < m_received.size(); ++m_checked)
            if (match(m_received[m_checked]))
                return m_received[m_checked++];
        if (m_disconnected || std::chrono::steady_clock::now() >= deadline)
            return {};
        recv(10000);
    }
}

void RigTestClient::sendXml(const std::string& stanza)
{
    if (gloox::Tag* tag = standin::xml::parse(stanza))
        send(tag);
}

void RigTestClient::setTlsCheck(const std::string& name, const std::vector<std::string>& caFiles)
{
    m_tlsName = name;
    m_caFiles = caFiles;
}

void RigTestClient::logout()
{
    if (!m_disconnected)
        disconnect();
}

void RigTestClient::handleTag(gloox::Tag* tag)
{
    if (tag && (tag->name() == "iq" || tag->name() == "message" || tag->name() == "presence"))
        m_received.push_back(standin::stanzaFromTag(*tag, m_domain, static_cast<long>(m_received.size()) + 1));
    gloox::Client::handleTag(tag);
}

void RigTestClient::onDisconnect(gloox::ConnectionError e)
{
    m_disconnected = true;
    m_bound = false;
    m_reason = e;
}

bool RigTestClient::onTLSConnect(const gloox::CertInfo& info)
{
    m_certStatus = info.status;
    return info.status == gloox::CertOk;
}

} // namespace testsupport
