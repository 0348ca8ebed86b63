/*
 * Runs the client side of TLS for gloox with GnuTLS and checks the server's certificate. It owns
 * no socket: decrypt puts received bytes into m_incoming, where pull fetches them for GnuTLS, and
 * push hands outgoing records to the handler. As bytes come in, decrypt calls handshake again
 * until finishHandshake reports the result; only from then on does encrypt accept data. The
 * handler may call cleanup from inside any of this, so the release waits until no GnuTLS call is
 * using the session.
 */
#include "VerifyingTls.h"

#include <cerrno>
#include <cstring>
#include <gloox/tlshandler.h>
#include <gnutls/x509.h>

namespace {

// GnuTLS sets GNUTLS_CERT_INVALID along with the particular reason, so an expired certificate
// gives both CertInvalid and CertExpired. With no bit set the result stays CertOk, which
// finishHandshake takes as a verified chain.
int certificateStatus(unsigned int verify)
{
    int status = gloox::CertOk;
    if (verify & GNUTLS_CERT_INVALID)
        status |= gloox::CertInvalid;
    if (verify & GNUTLS_CERT_SIGNER_NOT_FOUND)
        status |= gloox::CertSignerUnknown;
    if (verify & GNUTLS_CERT_REVOKED)
        status |= gloox::CertRevoked;
    if (verify & GNUTLS_CERT_EXPIRED)
        status |= gloox::CertExpired;
    if (verify & GNUTLS_CERT_NOT_ACTIVATED)
        status |= gloox::CertNotActive;
    if (verify & GNUTLS_CERT_UNEXPECTED_OWNER)
        status |= gloox::CertWrongPeer;
    if (verify & GNUTLS_CERT_SIGNER_NOT_CA)
        status |= gloox::CertSignerNotCa;
    if (verify & GNUTLS_CERT_INSECURE_ALGORITHM)
        status |= gloox::CertInvalid;
    return status;
}

std::string orEmpty(const char* s)
{
    return s ? std::string(s) : std::string();
}

} // namespace

// Counts the running calls that use the session. GnuTLS calls push, push calls the handler, and
// the handler may call cleanup; freeing the session there would take it from under GnuTLS. When
// decrypt has called handshake the count is 2: a cleanup then only sets m_cleanupPending, and the
// session is released when the outer guard brings the count to 0.
class VerifyingTls::Busy {
public:
    explicit Busy(VerifyingTls& tls) : m_tls(tls) { ++m_tls.m_busy; }
    ~Busy()
    {
        if (--m_tls.m_busy == 0 && m_tls.m_cleanupPending)
            m_tls.releaseSession();
    }

private:
    VerifyingTls& m_tls;
};

VerifyingTls::VerifyingTls(gloox::TLSHandler* handler, const std::string& serverName, const gloox::StringList& caFiles)
    : gloox::TLSBase(handler, serverName)
    , m_caFiles(caFiles)
{
}

VerifyingTls::~VerifyingTls()
{
    if (m_session)
        gnutls_deinit(m_session);
    if (m_credentials)
        gnutls_certificate_free_credentials(m_credentials);
}

bool VerifyingTls::init(const std::string&, const std::string&, const gloox::StringList& cacerts)
{
    for (const auto& file : cacerts)
        if (!file.empty())
            m_caFiles.push_back(file);
    return loadCredentials();
}

void VerifyingTls::setCACerts(const gloox::StringList& cacerts)
{
    for (const auto& file : cacerts)
        if (!file.empty())
            m_caFiles.push_back(file);
    // Trust already loaded stays; a change takes effect with the next credentials.
    if (m_credentials && !cacerts.empty()) {
        gnutls_certificate_free_credentials(m_credentials);
        m_credentials = nullptr;
    }
}

void VerifyingTls::setClientCert(const std::string&, const std::string&)
{
    // The workstation authenticates with SASL; client certificates are not used.
}

bool VerifyingTls::loadCredentials()
{
    if (m_credentials)
        return true;
    m_error.clear();
    if (gnutls_certificate_allocate_credentials(&m_credentials) != GNUTLS_E_SUCCESS) {
        m_credentials = nullptr;
        m_error = "cannot allocate TLS credentials";
        return false;
    }
    int loaded = 0;
    // The system's trust store is used only when no file is named. One file that yields no
    // certificate fails the whole load, and the credentials are freed so that a later call starts
    // afresh.
    if (m_caFiles.empty()) {
        loaded = gnutls_certificate_set_x509_system_trust(m_credentials);
    } else {
        for (const auto& file : m_caFiles) {
            const int n = gnutls_certificate_set_x509_trust_file(m_credentials, file.c_str(), GNUTLS_X509_FMT_PEM);
            if (n <= 0) {
                m_error = "cannot load the certificate authority file " + file;
                gnutls_certificate_free_credentials(m_credentials);
                m_credentials = nullptr;
                return false;
            }
            loaded += n;
        }
    }
    if (loaded <= 0)
        m_error = "no trusted certificate authority is available";
    m_valid = true;
    return true;
}

bool VerifyingTls::startSession()
{
    if (!loadCredentials())
        return false;
    if (m_session) {
        gnutls_deinit(m_session);
        m_session = nullptr;
    }
    m_incoming.clear();
    m_handshakeDone = false;
    m_secure = false;
    m_certInfo = gloox::CertInfo();
    if (gnutls_init(&m_session, GNUTLS_CLIENT) != GNUTLS_E_SUCCESS) {
        m_session = nullptr;
        return false;
    }
    gnutls_set_default_priority(m_session);
    gnutls_credentials_set(m_session, GNUTLS_CRD_CERTIFICATE, m_credentials);
    if (!m_server.empty())
        gnutls_server_name_set(m_session, GNUTLS_NAME_DNS, m_server.data(), m_server.size());
    gnutls_transport_set_ptr(m_session, this);
    gnutls_transport_set_push_function(m_session, &VerifyingTls::push);
    gnutls_transport_set_pull_function(m_session, &VerifyingTls::pull);
    return true;
}

bool VerifyingTls::handshake()
{
    Busy busy(*this);
    if (!m_session && !startSession()) {
        m_handler->handleHandshakeResult(this, false, m_certInfo);
        return false;
    }
    const int rc = gnutls_handshake(m_session);
    // Tested before the return code: if the handler ended the connection during the handshake, no
    // result is reported, and the guard releases the session on the way out.
    if (m_cleanupPending)
        return false;
    // The usual end of the first call: the opening message went out through push and pull had
    // nothing to give. True means under way here, not finished; decrypt calls again when bytes
    // arrive.
    if (rc == GNUTLS_E_AGAIN || rc == GNUTLS_E_INTERRUPTED)
        return true;
    if (rc != GNUTLS_E_SUCCESS) {
        m_certInfo.status = gloox::CertInvalid;
        m_handler->handleHandshakeResult(this, false, m_certInfo);
        return false;
    }
    finishHandshake();
    return true;
}

void VerifyingTls::finishHandshake()
{
    // Set before the handler is called, as it may send at once and encrypt refuses data until
    // m_handshakeDone is true. The handler is told true even when the certificate fails the
    // checks; what they found is in m_certInfo, which it has to read.
    m_handshakeDone = true;
    m_secure = true;
    unsigned int verify = 0;
    const int rc = gnutls_certificate_verify_peers3(m_session, m_server.empty() ? nullptr : m_server.c_str(), &verify);
    m_certInfo.status =
        rc == GNUTLS_E_SUCCESS ? certificateStatus(verify) : (gloox::CertInvalid | gloox::CertSignerUnknown);
    m_certInfo.chain = m_certInfo.status == gloox::CertOk;
    m_certInfo.protocol = orEmpty(gnutls_protocol_get_name(gnutls_protocol_get_version(m_session)));
    m_certInfo.cipher = orEmpty(gnutls_cipher_get_name(gnutls_cipher_get(m_session)));
    m_certInfo.mac = orEmpty(gnutls_mac_get_name(gnutls_mac_get(m_session)));
    m_certInfo.compression = "NULL";
    unsigned int count = 0;
    const gnutls_datum_t* chain = gnutls_certificate_get_peers(m_session, &count);
    gnutls_x509_crt_t cert;
    if (chain && count > 0 && gnutls_x509_crt_init(&cert) == GNUTLS_E_SUCCESS) {
        if (gnutls_x509_crt_import(cert, &chain[0], GNUTLS_X509_FMT_DER) == GNUTLS_E_SUCCESS) {
            m_certInfo.date_from = static_cast<int>(gnutls_x509_crt_get_activation_time(cert));
            m_certInfo.date_to = static_cast<int>(gnutls_x509_crt_get_expiration_time(cert));
            char name[256];
            size_t size = sizeof name;
            if (gnutls_x509_crt_get_issuer_dn(cert, name, &size) == GNUTLS_E_SUCCESS)
                m_certInfo.issuer = name;
            // The call before changed size to the length it needed, so the full room is set again.
            size = sizeof name;
            if (gnutls_x509_crt_get_dn(cert, name, &size) == GNUTLS_E_SUCCESS)
                m_certInfo.server = name;
        }
        gnutls_x509_crt_deinit(cert);
    }
    m_handler->handleHandshakeResult(this, true, m_certInfo);
}

bool VerifyingTls::encrypt(const std::string& data)
{
    if (!m_session || !m_handshakeDone || m_cleanupPending)
        return false;
    Busy busy(*this);
    size_t sent = 0;
    // One call may take only part of the data: if it takes 16384 of 40000 bytes, the next is
    // offered the remaining 23616. Empty data succeeds without sending anything.
    while (sent < data.size()) {
        const ssize_t n = gnutls_record_send(m_session, data.data() + sent, data.size() - sent);
        if (m_cleanupPending)
            return false; // the connection ended while the record went out
        if (n == GNUTLS_E_AGAIN || n == GNUTLS_E_INTERRUPTED)
            continue;
        if (n < 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

int VerifyingTls::decrypt(const std::string& data)
{
    // All input is reported as taken, because bytes not yet used wait in m_incoming or inside
    // GnuTLS for the next delivery.
    m_incoming += data;
    if (!m_session || m_cleanupPending)
        return static_cast<int>(data.size());
    Busy busy(*this);
    if (!m_handshakeDone) {
        handshake();
        if (!m_handshakeDone || !m_session || m_cleanupPending)
            return static_cast<int>(data.size());
    }
    char buffer[16384];
    // Each delivery may end the connection (and with it the session) from inside the handler.
    while (m_session && !m_cleanupPending) {
        const size_t before = m_incoming.size();
        const ssize_t n = gnutls_record_recv(m_session, buffer, sizeof buffer);
        if (n > 0) {
            m_handler->handleDecryptedData(this, std::string(buffer, static_cast<size_t>(n)));
            continue;
        }
        // A record that carried no application data (a TLS 1.3 session ticket, say) also
        // answers "again"; go on while it used up input. Otherwise the rest is a partial
        // record, or the peer closed (0) or failed, and gloox learns of it from the connection.
        if ((n == GNUTLS_E_AGAIN || n == GNUTLS_E_INTERRUPTED) && !m_incoming.empty() && m_incoming.size() < before)
            continue;
        break;
    }
    return static_cast<int>(data.size());
}

void VerifyingTls::cleanup()
{
    if (m_busy > 0) {
        // The session lives on until the last guard ends, but m_secure drops at once, and encrypt
        // and the loop in decrypt stop on m_cleanupPending.
        m_cleanupPending = true;
        m_secure = false;
        return;
    }
    releaseSession();
}

void VerifyingTls::releaseSession()
{
    if (m_session) {
        if (m_handshakeDone) {
            // The closing alert's write may fail and ask for a clean-up again: that one is
            // this one, so it is only noted.
            ++m_busy;
            gnutls_bye(m_session, GNUTLS_SHUT_WR);
            // Lowered by hand, as a Busy guard would call releaseSession again if the alert's
            // write had asked for a clean-up.
            --m_busy;
        }
        gnutls_deinit(m_session);
        m_session = nullptr;
    }
    // Cleared only after the closing alert, which may have set it; left true, it would make
    // encrypt and decrypt turn away the next session's data. The credentials are kept for that
    // session.
    m_cleanupPending = false;
    m_incoming.clear();
    m_handshakeDone = false;
    m_secure = false;
}

bool VerifyingTls::hasChannelBinding() const
{
    gnutls_datum_t cb{};
    if (!m_session || gnutls_session_channel_binding(m_session, GNUTLS_CB_TLS_UNIQUE, &cb) != GNUTLS_E_SUCCESS)
        return false;
    gnutls_free(cb.data);
    return true;
}

const std::string VerifyingTls::channelBinding() const
{
    gnutls_datum_t cb{};
    if (!m_session || gnutls_session_channel_binding(m_session, GNUTLS_CB_TLS_UNIQUE, &cb) != GNUTLS_E_SUCCESS)
        return {};
    std::string out(reinterpret_cast<const char*>(cb.data), cb.size);
    gnutls_free(cb.data);
    return out;
}

ssize_t VerifyingTls::push(gnutls_transport_ptr_t self, const void* data, size_t size)
{
    auto* tls = static_cast<VerifyingTls*>(self);
    tls->m_handler->handleEncryptedData(tls, std::string(static_cast<const char*>(data), size));
    // The full size is reported whatever the handler did. A connection it ended shows in
    // m_cleanupPending, which handshake, encrypt and decrypt test after their GnuTLS calls.
    return static_cast<ssize_t>(size);
}

ssize_t VerifyingTls::pull(gnutls_transport_ptr_t self, void* data, size_t size)
{
    auto* tls = static_cast<VerifyingTls*>(self);
    // Returning 0 would tell GnuTLS that the peer had closed, so an empty buffer gives -1 with
    // EAGAIN, which comes out as GNUTLS_E_AGAIN.
    if (tls->m_incoming.empty()) {
        gnutls_transport_set_errno(tls->m_session, EAGAIN);
        return -1;
    }
    // If GnuTLS asks for 5 bytes and 3 are there, it gets those 3. They are erased from
    // m_incoming, and decrypt tells by this shrinking whether a call used up input.
    const size_t n = std::min(size, tls->m_incoming.size());
    std::memcpy(data, tls->m_incoming.data(), n);
    tls->m_incoming.erase(0, n);
    return static_cast<ssize_t>(n);
}
