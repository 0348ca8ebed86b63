#pragma once
// The application's client (every family) logged in to the rig's Prosody as one agent,
// over TLS verified against the rig's CA, with a recorder attached to every interface
// and the chat messages it receives kept as "subject|thread|body". Driven from the
// test's thread.

#include "ToolsRecorder.h"

#include "workgroup/core/WorkgroupDomains.h"
#include "workgroup/tools/Client.h"

#include "RigConnection.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rig {
class ProsodyServer;
}

namespace wgtest {

class RigToolsClient {
public:
    RigToolsClient(const rig::ProsodyServer& server, const std::string& user);
    ~RigToolsClient();

    bool login(int timeoutMs = 10000) { return m_connection.login(timeoutMs); }
    void logout() { m_connection.logout(); }
    velmora::Client& client() { return *m_client; }
    ToolsRecorder& recorder() { return m_recorder; }
    // Receives until done() holds; false on timeout or a lost connection.
    bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000)
    {
        return m_connection.waitUntil(done, timeoutMs);
    }
    // Receives until the recorder holds at least count calls; false on timeout.
    bool waitForCalls(std::size_t count, int timeoutMs = 5000);
    // Receives until at least count chat messages arrived; false on timeout.
    bool waitForMessages(std::size_t count, int timeoutMs = 5000)
    {
        return m_connection.waitForMessages(count, timeoutMs);
    }
    std::vector<std::string> takeMessages() { return m_connection.takeMessages(); }

private:
    velmora::FixedWorkgroupDomains m_domains;
    std::unique_ptr<velmora::Client> m_client;
    ToolsRecorder m_recorder;
    testsupport::RigConnection m_connection;
};

} // namespace wgtest
