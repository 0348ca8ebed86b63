#pragma once

#include <functional>
#include <gloox/connectionlistener.h>
#include <gloox/messagehandler.h>
#include <string>
#include <vector>

class VerifyingTls;

namespace gloox {
class Client;
}

namespace rig {
class ProsodyServer;
}

namespace testsupport {

// Drives any gloox client from the test's thread against the rig's Prosody: logs it in
// over TLS verified against a CA (the rig's, unless told otherwise), receives until a
// condition holds, and keeps the chat messages it receives as "from|subject|thread|body".
class RigConnection : public gloox::ConnectionListener, public gloox::MessageHandler {
public:
    RigConnection(gloox::Client& client, const rig::ProsodyServer& server);

    // Checks the server certificate for name against caFiles (none: the system trust
    // store) instead of the domain against the rig's CA; call before the first login.
    void setTlsCheck(const std::string& name, const std::vector<std::string>& caFiles);
    // Connects and receives until the session is bound (true) or the connection fails.
    bool login(int timeoutMs = 10000);
    void logout();
    // Receives until done() holds; false on timeout or a lost connection.
    bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000);
    // Receives for ms milliseconds, or until the connection is lost.
    void pump(int ms);

    bool isBound() const { return m_bound; }
    bool isDisconnected() const { return m_disconnected; }
    gloox::ConnectionError disconnectReason() const { return m_reason; }
    int certificateStatus() const { return m_certStatus; }

    bool waitForMessages(std::size_t count, int timeoutMs = 10000);
    std::vector<std::string> takeMessages();

    void onConnect() override { m_bound = true; }
    void onDisconnect(gloox::ConnectionError e) override;
    bool onTLSConnect(const gloox::CertInfo& info) override;
    void handleMessage(const gloox::Message& message, gloox::MessageSession*) override;

private:
    gloox::Client& m_client;
    std::string m_tlsName;
    std::vector<std::string> m_caFiles;
    VerifyingTls* m_tls = nullptr; // owned by the client
    std::vector<std::string> m_messages;
    bool m_bound = false;
    bool m_disconnected = false;
    gloox::ConnectionError m_reason = gloox::ConnNoError;
    int m_certStatus = -1;
};

} // namespace testsupport
