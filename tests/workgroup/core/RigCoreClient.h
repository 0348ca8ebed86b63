#pragma once
// The core client logged in to the rig's Prosody as one agent, over TLS verified against
// the rig's CA, with a recorder attached to every core interface and the chat messages it
// receives kept as "from|subject|thread|body". Driven from the test's thread.

#include "CoreRecorder.h"

#include "workgroup/core/CoreClient.h"
#include "workgroup/core/WorkgroupDomains.h"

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

class RigCoreClient : public gloox::ConnectionListener, public gloox::MessageHandler {
public:
    RigCoreClient(const rig::ProsodyServer& server, const std::string& user);
    ~RigCoreClient() override;

    bool login(int timeoutMs = 10000);
    void logout();
    wg::CoreClient& client() { return *m_client; }
    CoreRecorder& recorder() { return m_recorder; }
    // Receives until done() holds; false on timeout or a lost connection.
    bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000);
    // Asks the workgroup and the tag service once more and receives until both answers are
    // in: every reply to an earlier request of this client has arrived by then. Returns
    // the calls made since the last call, without those two answers.
    std::vector<std::string> settle(const std::string& workgroupJid);
    bool waitForMessages(std::size_t count, int timeoutMs = 10000);
    std::vector<std::string> takeMessages();

    void onConnect() override { m_bound = true; }
    void onDisconnect(gloox::ConnectionError) override { m_bound = false, m_disconnected = true; }
    bool onTLSConnect(const gloox::CertInfo& info) override { return info.status == gloox::CertOk; }
    void handleMessage(const gloox::Message& message, gloox::MessageSession*) override;

private:
    std::string m_domain;
    std::string m_caFile;
    wg::FixedWorkgroupDomains m_domains;
    std::unique_ptr<wg::CoreClient> m_client;
    CoreRecorder m_recorder;
    std::vector<std::string> m_messages;
    VerifyingTls* m_tls = nullptr;
    int m_settled = 0;
    bool m_bound = false;
    bool m_disconnected = false;
};

} // namespace wgtest
