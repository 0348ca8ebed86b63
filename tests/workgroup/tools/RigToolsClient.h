#pragma once
// The application's client (every family) logged in to the rig's Prosody as one agent,
// over TLS verified against the rig's CA, with a recorder attached to every interface
// and the chat messages it receives kept as "subject|thread|body". Driven from the
// test's thread.

#include "ToolsRecorder.h"

#include "workgroup/core/WorkgroupDomains.h"
#include "workgroup/tools/Client.h"

#include <gloox/connectionlistener.h>
#include <gloox/messagehandler.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class VerifyingTls;

namespace rig {
class ProsodyServer;
}

namespace wgtest {

class RigToolsClient : public gloox::ConnectionListener, public gloox::MessageHandler {
public:
    RigToolsClient(const rig::ProsodyServer& server, const std::string& user);
    ~RigToolsClient() override;

    bool login(int timeoutMs = 10000);
    void logout();
    wg::Client& client() { return *m_client; }
    ToolsRecorder& recorder() { return m_recorder; }
    // Receives until done() holds; false on timeout or a lost connection.
    bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000);
    // Receives until the recorder holds at least count calls; false on timeout.
    bool waitForCalls(std::size_t count, int timeoutMs = 5000);
    // Receives until at least count chat messages arrived; false on timeout.
    bool waitForMessages(std::size_t count, int timeoutMs = 5000);
    std::vector<std::string> takeMessages();

    void onConnect() override { m_bound = true; }
    void onDisconnect(gloox::ConnectionError) override { m_bound = false, m_disconnected = true; }
    bool onTLSConnect(const gloox::CertInfo& info) override { return info.status == gloox::CertOk; }
    void handleMessage(const gloox::Message& message, gloox::MessageSession*) override;

private:
    std::string m_domain;
    std::string m_caFile;
    wg::FixedWorkgroupDomains m_domains;
    std::unique_ptr<wg::Client> m_client;
    ToolsRecorder m_recorder;
    std::vector<std::string> m_messages;
    VerifyingTls* m_tls = nullptr;
    bool m_bound = false;
    bool m_disconnected = false;
};

} // namespace wgtest
