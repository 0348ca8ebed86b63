#pragma once

#include <gloox/tlsbase.h>
#include <gnutls/gnutls.h>
#include <string>

// TLS for the XMPP stream, on GnuTLS. The server certificate is checked against the
// system trust store, or against the given CA files alone when there are any, and
// against the expected server name; the connection listener then accepts only
// CertOk. One object serves one client for as many connections as it makes: the
// session is made anew per connection, the credentials once, and everything is
// released on destruction.
class VerifyingTls : public gloox::TLSBase {
public:
    VerifyingTls(gloox::TLSHandler* handler, const std::string& serverName, const gloox::StringList& caFiles = {});
    ~VerifyingTls() override;
    VerifyingTls(const VerifyingTls&) = delete;
    VerifyingTls& operator=(const VerifyingTls&) = delete;

    bool init(const std::string& clientKey = gloox::EmptyString, const std::string& clientCerts = gloox::EmptyString,
              const gloox::StringList& cacerts = gloox::StringList()) override;
    bool encrypt(const std::string& data) override;
    int decrypt(const std::string& data) override;
    void cleanup() override;
    bool handshake() override;
    bool hasChannelBinding() const override;
    const std::string channelBinding() const override;
    void setCACerts(const gloox::StringList& cacerts) override;
    void setClientCert(const std::string& clientKey, const std::string& clientCerts) override;

    // Why init() failed (a CA file that does not load, say); empty otherwise.
    const std::string& error() const { return m_error; }

private:
    // The library may end the connection from inside a call of this object (a write that
    // fails while a record goes out, a stream error inside decrypted data); the session is
    // then released when the outermost call returns, not under GnuTLS's feet.
    class Busy;
    void releaseSession();
    bool loadCredentials();
    bool startSession();
    void finishHandshake();
    static ssize_t push(gnutls_transport_ptr_t self, const void* data, size_t size);
    static ssize_t pull(gnutls_transport_ptr_t self, void* data, size_t size);

    gnutls_certificate_credentials_t m_credentials = nullptr;
    gnutls_session_t m_session = nullptr;
    gloox::StringList m_caFiles;
    std::string m_incoming;
    std::string m_error;
    bool m_handshakeDone = false;
    int m_busy = 0;
    bool m_cleanupPending = false;
};
