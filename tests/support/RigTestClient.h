#pragma once

#include "RigConnection.h"
#include "Stanza.h"

#include <functional>
#include <gloox/client.h>
#include <string>
#include <vector>

namespace rig {
class ProsodyServer;
}

namespace testsupport {

// A plain XMPP client for tests, driven from the test's own thread: it logs in over
// TLS verified against a given CA file (never by accepting any certificate), records
// every stanza it receives and sends raw XML.
class RigTestClient : public gloox::Client {
public:
    RigTestClient(const rig::ProsodyServer& server, const std::string& user, const std::string& resource = "test",
                  const std::string& caFile = {});

    bool login(int timeoutMs = 10000) { return m_connection.login(timeoutMs); }
    void pump(int ms) { m_connection.pump(ms); }
    // Pumps until a received stanza matches; returns it, or an empty stanza on timeout.
    standin::Stanza waitFor(const std::function<bool(const standin::Stanza&)>& match, int timeoutMs = 5000);
    void sendXml(const std::string& stanza);
    void logout() { m_connection.logout(); }
    void setTlsCheck(const std::string& name, const std::vector<std::string>& caFiles)
    {
        m_connection.setTlsCheck(name, caFiles);
    }

    bool isBound() const { return m_connection.isBound(); }
    gloox::ConnectionError disconnectReason() const { return m_connection.disconnectReason(); }
    int certificateStatus() const { return m_connection.certificateStatus(); }
    const std::vector<standin::Stanza>& received() const { return m_received; }

    void handleTag(gloox::Tag* tag) override;

private:
    std::string m_domain;
    RigConnection m_connection;
    std::vector<standin::Stanza> m_received;
    size_t m_checked = 0;
};

} // namespace testsupport
