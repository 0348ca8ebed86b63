#include "DemoWorkgroup.h"

#include "AgentToolsDemo.h"

namespace standin {

DemoWorkgroup::DemoWorkgroup(const WorkgroupStandIn::Config& config, const std::string& agent, const std::string& token)
    : m_standIn(config)
{
    WorkgroupScenario scenario;
    scenario.xmppDomain = config.xmppDomain;
    scenario.workgroupJid = "wg1@" + config.workgroupDomain;
    scenario.token = token;
    scenario.roster = {{agent, "Demo agent"}, {"agent2", "Colleague"}, {"checker", "Quality checker", "offline", "2"}};
    installWorkgroupScenario(m_standIn, scenario);
    m_tools = std::make_unique<AgentToolsStandIn>(m_standIn,
                                                  demoAgentToolsState(config.xmppDomain, {agent, "agent2", "checker"}));
    m_tools->install();
    m_core = std::make_unique<CoreStandIn>(m_standIn);
    m_core->install();
    DemoVisitors::Options visitors;
    visitors.agentJid = agent + "@" + config.xmppDomain + "/pc";
    visitors.xmppDomain = config.xmppDomain;
    visitors.wechatDomain = "weixin." + config.xmppDomain;
    m_visitors = std::make_unique<DemoVisitors>(m_standIn, visitors);
}

DemoWorkgroup::~DemoWorkgroup()
{
    stop();
}

bool DemoWorkgroup::start(bool playVisitors)
{
    if (!m_standIn.start())
        return false;
    if (playVisitors)
        m_visitors->start();
    return true;
}

void DemoWorkgroup::stop()
{
    m_visitors->stop();
    m_standIn.stop();
}

} // namespace standin
