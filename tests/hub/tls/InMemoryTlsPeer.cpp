/*
 * Joins the two TLS ends by plain calls on one thread. What the client writes collects in
 * m_toServer until GnuTLS pulls it, while what the server pushes goes straight into the client's
 * decrypt, so client callbacks run nested inside gnutls_handshake or gnutls_record_send. The
 * m_failing and m_closed flags stage a failed write, and resetServer must come before the next
 * handshake.
 */
#include "InMemoryTlsPeer.h"

#include <cerrno>
#include <cstring>

InMemoryTlsPeer::InMemoryTlsPeer(const rig::TestCertificates& certificates, const std::string& serverName)
    : m_client(this, serverName, {certificates.caFile})
{
    m_client.init();
    gnutls_certificate_allocate_credentials(&m_credentials);
    gnutls_certificate_set_x509_key_file(m_credentials, certificates.serverCertFile.c_str(),
                                         certificates.serverKeyFile.c_str(), GNUTLS_X509_FMT_PEM);
    startServer();
}

InMemoryTlsPeer::~InMemoryTlsPeer()
{
    // The session refers to the credentials, so it goes first.
    if (m_server)
        gnutls_deinit(m_server);
    gnutls_certificate_free_credentials(m_credentials);
}

void InMemoryTlsPeer::startServer()
{
    if (m_server)
        gnutls_deinit(m_server);
    gnutls_init(&m_server, GNUTLS_SERVER);
    gnutls_set_default_priority(m_server);
    gnutls_credentials_set(m_server, GNUTLS_CRD_CERTIFICATE, m_credentials);
    gnutls_transport_set_ptr(m_server, this);
    gnutls_transport_set_push_function(m_server, &InMemoryTlsPeer::serverPush);
    gnutls_transport_set_pull_function(m_server, &InMemoryTlsPeer::serverPull);
    // Bytes left from the previous session would break the new handshake.
    m_toServer.clear();
}

void InMemoryTlsPeer::resetServer()
{
    startServer();
    m_clientDone = m_clientAccepted = false;
    m_marker.clear();
    // With m_closed still set, the new client hello would be dropped.
    m_failing = m_closed = false;
}

bool InMemoryTlsPeer::handshake()
{
    m_client.handshake(); // the client's hello
    bool serverDone = false;
    // Each round answers what the client queued before it. An empty queue gives a non-fatal error,
    // and the limit of 50 rounds ends a handshake that never completes.
    for (int round = 0; round < 50 && !(serverDone && m_clientDone); ++round) {
        if (!serverDone) {
            const int rc = gnutls_handshake(m_server);
            if (rc == GNUTLS_E_SUCCESS)
                serverDone = true;
            else if (gnutls_error_is_fatal(rc))
                return false;
        }
    }
    return serverDone && m_clientDone && m_clientAccepted;
}

void InMemoryTlsPeer::serverSends(const std::string& text)
{
    gnutls_record_send(m_server, text.data(), text.size());
}

void InMemoryTlsPeer::handleEncryptedData(const gloox::TLSBase*, const std::string& data)
{
    if (m_closed)
        return; // the socket is gone: nothing more is written
    if (m_failing) {
        // What the library does when the socket write fails: it closes the socket and
        // cleans the encryption up, from inside this write.
        m_closed = true;
        // m_closed is already set, so whatever cleanup writes is dropped instead of starting a
        // second cleanup.
        m_client.cleanup();
        return;
    }
    m_toServer += data;
}

void InMemoryTlsPeer::handleDecryptedData(const gloox::TLSBase*, const std::string& data)
{
    m_received += data;
    // The size test keeps the subtraction from wrapping below zero. Comparing the accumulated text
    // also finds a marker split over several records.
    if (!m_marker.empty() && m_received.size() >= m_marker.size() &&
        m_received.compare(m_received.size() - m_marker.size(), m_marker.size(), m_marker) == 0) {
        // Set before encrypt, whose write lands in handleEncryptedData before encrypt returns.
        m_failing = true;
        m_closingWriteFailed = !m_client.encrypt("</stream:stream>");
    }
}

void InMemoryTlsPeer::handleHandshakeResult(const gloox::TLSBase*, bool success, gloox::CertInfo& certinfo)
{
    m_clientDone = true;
    m_clientAccepted = success && certinfo.status == gloox::CertOk;
}

ssize_t InMemoryTlsPeer::serverPush(gnutls_transport_ptr_t self, const void* data, size_t size)
{
    auto* peer = static_cast<InMemoryTlsPeer*>(self);
    peer->m_client.decrypt(std::string(static_cast<const char*>(data), size));
    return static_cast<ssize_t>(size);
}

ssize_t InMemoryTlsPeer::serverPull(gnutls_transport_ptr_t self, void* data, size_t size)
{
    auto* peer = static_cast<InMemoryTlsPeer*>(self);
    if (peer->m_toServer.empty()) {
        // EAGAIN tells GnuTLS to try again later; returning 0 would mean the connection has ended.
        gnutls_transport_set_errno(peer->m_server, EAGAIN);
        return -1;
    }
    const size_t n = std::min(size, peer->m_toServer.size());
    std::memcpy(data, peer->m_toServer.data(), n);
    peer->m_toServer.erase(0, n);
    return static_cast<ssize_t>(n);
}
