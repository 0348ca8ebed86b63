#pragma once
// A VerifyingTls client and a GnuTLS server joined in memory (no socket), for the cases
// that a real server cannot produce on demand.

#include "TestCertificates.h"
#include "VerifyingTls.h"

#include <gloox/tlshandler.h>
#include <gnutls/gnutls.h>

#include <string>

class InMemoryTlsPeer : public gloox::TLSHandler {
public:
    InMemoryTlsPeer(const rig::TestCertificates& certificates, const std::string& serverName);
    ~InMemoryTlsPeer() override;

    // Runs both handshakes to the end; true when the client accepted the server.
    bool handshake();
    // Starts the server side afresh (a new connection).
    void resetServer();
    // The server sends application data to the client.
    void serverSends(const std::string& text);
    // Once the client has received text ending in marker, it answers with "</stream:stream>",
    // and the write of that answer fails: the connection ends from inside the write.
    void failWritesAfter(const std::string& marker) { m_marker = marker; }
    bool closingWriteFailed() const { return m_closingWriteFailed; }
    VerifyingTls& client() { return m_client; }

    void handleEncryptedData(const gloox::TLSBase* base, const std::string& data) override;
    void handleDecryptedData(const gloox::TLSBase* base, const std::string& data) override;
    void handleHandshakeResult(const gloox::TLSBase* base, bool success, gloox::CertInfo& certinfo) override;

private:
    static ssize_t serverPush(gnutls_transport_ptr_t self, const void* data, size_t size);
    static ssize_t serverPull(gnutls_transport_ptr_t self, void* data, size_t size);
    void startServer();

    VerifyingTls m_client;
    gnutls_certificate_credentials_t m_credentials = nullptr;
    gnutls_session_t m_server = nullptr;
    std::string m_toServer;
    std::string m_received;
    std::string m_marker;
    bool m_failing = false;
    bool m_closed = false;
    bool m_closingWriteFailed = false;
    bool m_clientDone = false;
    bool m_clientAccepted = false;
};
