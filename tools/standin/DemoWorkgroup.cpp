#include "DemoWorkgroup.h"

#include "AgentToolsDemo.h"

namespace standin {

DemoWorkgroup::DemoWorkgroup(const WorkgroupStandIn::Config& config, const std::string& agent, const std::string& token,
                             Colleagues colleagues)
    : m_standIn(config)
{
    WorkgroupScenario scenario;
    scenario.xmppDomain = config.xmppDomain;
    scenario.workgroupJid = "wg1@" + config.workgroupDomain;
    scenario.token = token;
    scenario.roster = {{agent, "Demo agent"},
                       {"agent2", "Colleague"},
                       {"agent3", "Lily"},
                       {"checker", "Quality checker", "offline", "2"}};
    installWorkgroupScenario(m_standIn, scenario);
    AgentToolsState tools = demoAgentToolsState(config.xmppDomain, {agent, "agent2", "agent3", "checker"});
    for (const RosterAgent& member : scenario.roster) { // as the chat groups' member lists show them
        tools.accounts[member.user].nickname = member.nickname;
        tools.accounts[member.user].status = member.presence;
    }
    m_tools = std::make_unique<AgentToolsStandIn>(m_standIn, std::move(tools));
    m_tools->install();
    m_core = std::make_unique<CoreStandIn>(m_standIn);
    m_core->install();
    m_ledger = std::make_unique<DemoLedger>(agent, config.xmppDomain);
    m_ledger->attach(m_core.get());
    DemoVisitors::Options visitors;
    visitors.ledger = m_ledger.get();
    visitors.agentJid = agent + "@" + config.xmppDomain + "/pc";
    visitors.xmppDomain = config.xmppDomain;
    visitors.wechatDomain = "weixin." + config.xmppDomain;
    m_visitors = std::make_unique<DemoVisitors>(m_standIn, visitors);
    DemoShift::Options shift;
    shift.agentJid = visitors.agentJid;
    shift.colleagueJid = "agent2@" + config.xmppDomain + "/pc";
    shift.xmppDomain = config.xmppDomain;
    shift.workgroupJid = scenario.workgroupJid;
    shift.ledger = m_ledger.get();
    shift.teamwork.conferenceDomain = colleagues.conferenceDomain;
    shift.teamwork.colleagues = std::move(colleagues.logins);
    m_shift = std::make_unique<DemoShift>(m_standIn, shift);
}

DemoWorkgroup::~DemoWorkgroup()
{
    stop();
}

void DemoWorkgroup::setTaskListener(std::function<void(const std::vector<CoopTask>&)> listener)
{
    m_tools->setTaskListener(std::move(listener));
}

void DemoWorkgroup::setShiftListener(std::function<void(const DemoLedger::Snapshot&)> listener)
{
    m_ledger->setListener(std::move(listener));
}

bool DemoWorkgroup::start(bool playShift)
{
    if (!m_standIn.start())
        return false;
    if (playShift) {
        m_visitors->start();
        m_shift->start();
    }
    return true;
}

void DemoWorkgroup::stop()
{
    m_visitors->stop();
    m_shift->stop();
    m_standIn.stop();
}

} // namespace standin
