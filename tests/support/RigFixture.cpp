#include "RigFixture.h"

#include <fstream>

namespace testsupport {

RigFixture::RigFixture(rig::ProsodyServer::Options options)
    : m_server(std::make_unique<rig::ProsodyServer>(std::move(options)))
{
}

RigFixture::~RigFixture()
{
    stop();
}

bool RigFixture::start()
{
    if (!m_server->start()) {
        m_error = m_server->error();
        return false;
    }
    standin::WorkgroupStandIn::Config config;
    config.port = m_server->componentPort();
    config.xmppDomain = m_server->domain();
    config.workgroupDomain = workgroupDomain();
    config.components = m_server->componentSecrets();
    m_standIn = std::make_unique<standin::WorkgroupStandIn>(config);

    m_scenario.xmppDomain = m_server->domain();
    m_scenario.workgroupJid = "wg1@" + workgroupDomain();
    m_scenario.token = rig::randomToken(8);
    m_scenario.roster = {{"agent1", "Agent One"}, {"agent2", "Agent Two"}};
    // Installed before the components connect, so the answers are in place for the first request.
    applyScenario();
    if (!m_standIn->start()) {
        m_error = "the workgroup stand-in could not connect its components (see " + m_server->logFile() + ")";
        return false;
    }
    return true;
}

void RigFixture::stop()
{
    if (m_standIn)
        m_standIn->stop();
    m_server->stop();
}

void RigFixture::applyScenario()
{
    standin::installWorkgroupScenario(*m_standIn, m_scenario);
}

std::string RigFixture::agentFullJid(const std::string& user, const std::string& resource) const
{
    return m_server->jid(user) + "/" + resource;
}

std::string RigFixture::writeUserIni(const std::string& folder) const
{
    const std::string path = folder + "/user.ini";
    std::ofstream out(path);
    const std::string d = m_server->domain();
    out << "[config]\n"
        << "glooxdomain=" << d << "\n"
        << "atglooxdomain=@" << d << "\n"
        << "workgroupdomain=" << m_server->componentDomain("workgroup") << "\n"
        << "conferencedomain=" << m_server->conferenceDomain() << "\n"
        << "atconferencedomain=@" << m_server->conferenceDomain() << "\n"
        << "tagdomain=" << m_server->componentDomain("tag") << "\n"
        << "weixindomain=" << m_server->componentDomain("weixin") << "\n"
        << "weixinopendomain=" << m_server->componentDomain("weixinopen") << "\n"
        << "xmppserver=" << m_server->host() << "\n"
        << "xmppport=" << m_server->clientPort() << "\n"
        << "cafile=" << m_server->certificates().caFile << "\n"
        << "loginStatus=online\n"
        << "doPlayMessageVoice=0\n"
        << "doShowNotificationWindow=0\n";
    // An empty path tells the caller that the file could not be opened.
    return out ? path : std::string();
}

} // namespace testsupport
