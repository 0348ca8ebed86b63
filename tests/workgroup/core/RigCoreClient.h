#pragma once
// The core client logged in to the rig's Prosody as one agent, over TLS verified against
// the rig's CA, with a recorder attached to every core interface and the chat messages it
// receives kept as "from|subject|thread|body". Driven from the test's thread.

#include "CoreRecorder.h"

#include "workgroup/core/CoreClient.h"
#include "workgroup/core/WorkgroupDomains.h"

#include "RigConnection.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rig {
class ProsodyServer;
}

namespace wgtest {

class RigCoreClient {
public:
    RigCoreClient(const rig::ProsodyServer& server, const std::string& user);
    ~RigCoreClient();

    bool login(int timeoutMs = 10000) { return m_connection.login(timeoutMs); }
    void logout() { m_connection.logout(); }
    velmora::CoreClient& client() { return *m_client; }
    CoreRecorder& recorder() { return m_recorder; }
    // Receives until done() holds; false on timeout or a lost connection.
    bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000)
    {
        return m_connection.waitUntil(done, timeoutMs);
    }
    // Asks the workgroup and the tag service once more and receives until both answers are
    // in: every reply to an earlier request of this client has arrived by then. Returns
    // the calls made since the last call, without those two answers.
    std::vector<std::string> settle(const std::string& workgroupJid);
    bool waitForMessages(std::size_t count, int timeoutMs = 10000)
    {
        return m_connection.waitForMessages(count, timeoutMs);
    }
    std::vector<std::string> takeMessages() { return m_connection.takeMessages(); }

private:
    velmora::FixedWorkgroupDomains m_domains;
    std::unique_ptr<velmora::CoreClient> m_client;
    CoreRecorder m_recorder;
    testsupport::RigConnection m_connection;
    int m_settled = 0;
};

} // namespace wgtest
