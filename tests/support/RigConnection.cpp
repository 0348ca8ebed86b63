/*
 * Runs a gloox client against the test server without a thread of its own: the waits call recv,
 * and the callbacks fill the state that the waits check. Login, pumping and waiting for messages
 * all share waitUntil.
 */
#include "RigConnection.h"

#include "ProsodyServer.h"
#include "VerifyingTls.h"

#include <chrono>
#include <gloox/client.h>
#include <gloox/message.h>

namespace testsupport {

RigConnection::RigConnection(gloox::Client& client, const rig::ProsodyServer& server)
    : m_client(client)
    , m_tlsName(server.domain())
    , m_caFiles{server.certificates().caFile}
{
    m_client.setServer(server.host());
    m_client.setTls(gloox::TLSRequired);
    m_client.registerConnectionListener(this);
    m_client.registerMessageHandler(this);
}

// Call this before the first login: the TLS object is built there once with these values and kept
// for later logins.
void RigConnection::setTlsCheck(const std::string& name, const std::vector<std::string>& caFiles)
{
    m_tlsName = name;
    m_caFiles = caFiles;
}

bool RigConnection::login(int timeoutMs)
{
    if (!m_tls) {
        m_tls = new VerifyingTls(&m_client, m_tlsName, gloox::StringList(m_caFiles.begin(), m_caFiles.end()));
        if (!m_tls->init())
            return false;
        m_client.setEncryptionImpl(m_tls);
    }
    // Cleared before connecting, since a disconnect left from an earlier session would make
    // waitUntil give up at once.
    m_bound = m_disconnected = false;
    // The false argument makes connect return without blocking, leaving the reading to waitUntil.
    if (!m_client.connect(false))
        return false;
    return waitUntil([this] { return m_bound; }, timeoutMs);
}

void RigConnection::logout()
{
    if (m_bound)
        m_client.disconnect();
    m_bound = false;
}

bool RigConnection::waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The condition is tested first, so one that already holds succeeds even after a disconnect or
    // with a timeout of 0.
    while (!done()) {
        if (m_disconnected || std::chrono::steady_clock::now() >= deadline)
            return false;
        // The timeout is in microseconds, so each turn blocks for at most about 10 ms before the
        // deadline is checked again.
        m_client.recv(10000);
    }
    return true;
}

void RigConnection::pump(int ms)
{
    // The condition never holds, so this reads for the whole time unless the connection drops.
    waitUntil([] { return false; }, ms);
}

bool RigConnection::waitForMessages(std::size_t count, int timeoutMs)
{
    return waitUntil([this, count] { return m_messages.size() >= count; }, timeoutMs);
}

std::vector<std::string> RigConnection::takeMessages()
{
    std::vector<std::string> messages;
    // The swap leaves the member empty, so each message is handed out once.
    messages.swap(m_messages);
    return messages;
}

void RigConnection::onDisconnect(gloox::ConnectionError e)
{
    m_bound = false;
    m_disconnected = true;
    m_reason = e;
}

bool RigConnection::onTLSConnect(const gloox::CertInfo& info)
{
    m_certStatus = info.status;
    return info.status == gloox::CertOk;
}

void RigConnection::handleMessage(const gloox::Message& message, gloox::MessageSession*)
{
    if (message.subtype() == gloox::Message::Error)
        return;
    // One line per message: sender's full JID, subject, thread and body, separated by "|".
    m_messages.push_back(message.from().full() + "|" + message.subject() + "|" + message.thread() + "|" +
                         message.body());
}

} // namespace testsupport
