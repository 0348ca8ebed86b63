#pragma once

#include "ProsodyServer.h"
#include "WorkgroupScenario.h"
#include "WorkgroupStandIn.h"

#include <memory>
#include <string>

namespace testsupport {

// The rig of one test program: a Prosody and the workgroup stand-in serving its
// component domains, with a workgroup scenario (identity and roster answers).
// Start it in initTestCase and let it go in cleanupTestCase.
class RigFixture {
public:
    explicit RigFixture(rig::ProsodyServer::Options options = {});
    ~RigFixture();

    // Starts the server and the stand-in; on failure error() says why.
    bool start();
    void stop();
    const std::string& error() const { return m_error; }

    rig::ProsodyServer& server() { return *m_server; }
    standin::WorkgroupStandIn& standIn() { return *m_standIn; }
    standin::WorkgroupScenario& scenario() { return m_scenario; }
    // Installs the (changed) scenario again.
    void applyScenario();

    std::string domain() const { return m_server->domain(); }
    std::string workgroupDomain() const { return m_server->componentDomain("workgroup"); }
    std::string weixinDomain() const { return m_server->componentDomain("weixin"); }
    std::string weixinOpenDomain() const { return m_server->componentDomain("weixinopen"); }
    std::string tagDomain() const { return m_server->componentDomain("tag"); }
    std::string workgroupJid() const { return m_scenario.workgroupJid; }
    // "agent1" -> "agent1@<domain>/pc"
    std::string agentFullJid(const std::string& user, const std::string& resource = "pc") const;

    // Writes a "user.ini" for the workstation in folder (group "config": domains,
    // server host, port and CA file of this rig, quiet options); returns its path.
    std::string writeUserIni(const std::string& folder) const;

private:
    std::unique_ptr<rig::ProsodyServer> m_server;
    std::unique_ptr<standin::WorkgroupStandIn> m_standIn;
    standin::WorkgroupScenario m_scenario;
    std::string m_error;
};

} // namespace testsupport
