#pragma once

#include "Stanza.h"

#include <functional>
#include <gloox/client.h>
#include <gloox/connectionlistener.h>
#include <string>
#include <vector>

class VerifyingTls;

namespace rig {
class ProsodyServer;
}

namespace testsupport {

// A plain XMPP client for tests, driven from the test's own thread: it logs in
// over TLS verified against a given CA file (never by accepting any certificate),
// records every stanza it receives and sends raw XML.
class RigTestClient : public gloox::Client, public gloox::ConnectionListener {
public:
    RigTestClient(const rig::ProsodyServer& server, const std::string& user, const std::string& resource = "test",
                  const std::string& caFile = {});

    // Connects and pumps until the session is bound (true) or the connection fails (false).
    bool login(int timeoutMs = 10000);
    // Receives for up to ms milliseconds.
    void pump(int ms);
    // Pumps until a received stanza matches; returns it, or an empty stanza on timeout.
    standin::Stanza waitFor(const std::function<bool(const standin::Stanza&)>& match, int timeoutMs = 5000);
    void sendXml(const std::string& stanza);
    void logout();
    // Checks the server certificate for name against caFiles (none: the system trust
    // store) instead of the domain against the rig's CA; call before the first login.
    void setTlsCheck(const std::string& name, const std::vector<std::string>& caFiles);

    bool isBound() const { return m_bound; }
    gloox::ConnectionError disconnectReason() const { return m_reason; }
    int certificateStatus() const { return m_certStatus; }
    const std::vector<standin::Stanza>& received() const { return m_received; }

    void handleTag(gloox::Tag* tag) override;
    void onConnect() override { m_bound = true; }
    void onDisconnect(gloox::ConnectionError e) override;
    bool onTLSConnect(const gloox::CertInfo& info) override;

private:
    std::string m_domain;
    std::string m_tlsName;
    std::vector<std::string> m_caFiles;
    VerifyingTls* m_tls = nullptr; // owned by the client
    bool m_bound = false;
    bool m_disconnected = false;
    gloox::ConnectionError m_reason = gloox::ConnNoError;
    int m_certStatus = -1;
    std::vector<standin::Stanza> m_received;
    size_t m_checked = 0;
};

} // namespace testsupport
