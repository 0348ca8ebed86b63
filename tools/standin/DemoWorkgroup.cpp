#include "DemoWorkgroup.h"

#include "AgentToolsDemo.h"

#include <algorithm>

namespace standin {

DemoWorkgroup::DemoWorkgroup(const WorkgroupStandIn::Config& config, const std::string& agent, const std::string& token,
                             Colleagues colleagues, int pace)
    : m_standIn(config)
{
    const std::vector<DemoLedger::Member> team = DemoLedger::team(agent);
    WorkgroupScenario scenario;
    scenario.xmppDomain = config.xmppDomain;
    scenario.workgroupJid = "wg1@" + config.workgroupDomain;
    scenario.token = token;
    std::vector<DemoAgent> agents;
    for (const DemoLedger::Member& member : team) {
        // The demo agent is offline until its workstation logs in; the colleagues log in with the shift.
        scenario.roster.push_back({member.user, member.nickname, member.user == agent ? "offline" : "online"});
        agents.push_back({member.user, member.nickname});
    }
    scenario.roster.push_back({"checker", "Quality checker", "offline", "2"});
    agents.push_back({"checker", "Quality checker", "2"});
    // The supervisor, who may monitor the shift's chats.
    const DemoLedger::Member supervisor = DemoLedger::supervisor();
    scenario.roster.push_back({supervisor.user, supervisor.nickname, "offline", "1"});
    agents.push_back({supervisor.user, supervisor.nickname, "1"});
    installWorkgroupScenario(m_standIn, scenario);
    m_ledger = std::make_unique<DemoLedger>(agent, config.xmppDomain);
    AgentToolsState tools = demoAgentToolsState(config.xmppDomain, agents);
    for (const RosterAgent& member : scenario.roster) // as the chat groups' member lists show them
        tools.accounts[member.user].status = member.presence;
    // The tasks raised before the shift, to answer like the shift's own.
    for (const DemoLedger::Task& t : m_ledger->snapshot().earlierTasks)
        tools.coopTasks.push_back({t.id,
                                   t.creator,
                                   t.answer,
                                   {{"mobile", t.mobile},
                                    {"questiontype", t.questiontype},
                                    {"dealworkgroup", t.dealworkgroup},
                                    {"emergencytype", t.emergencytype},
                                    {"deadline", t.deadline},
                                    {"description", t.description}}});
    m_tools = std::make_unique<AgentToolsStandIn>(m_standIn, std::move(tools));
    m_tools->install();
    // The roster shows each agent as the service knows it now: online from its status on, offline
    // once it has quit.
    m_standIn.setResponder("query-roster2", [scenario, tools = m_tools.get()](const Stanza& request) {
        WorkgroupScenario now = scenario;
        const AgentToolsState state = tools->state();
        for (RosterAgent& member : now.roster) {
            const auto account = state.accounts.find(member.user);
            if (account != state.accounts.end())
                member.presence = isPresent(account->second.status) ? "online" : "offline";
        }
        return rosterAnswer(request, now);
    });
    m_core = std::make_unique<CoreStandIn>(m_standIn);
    m_core->install();
    // The ledger gets plain pointers, so both must exist by now; the order of the members destroys
    // the ledger before either of them.
    m_ledger->attach(m_core.get(), m_tools.get());
    // A pace below 1 counts as 1, which also rules out a division by zero. Pace 10 turns the 20000
    // ms between joins into 2000; pace 7 turns 6000 ms into 857, with the fraction cut off.
    const auto paced = [pace = std::max(1, pace)](std::chrono::milliseconds interval) { return interval / pace; };
    DemoVisitors::Options visitors;
    visitors.ledger = m_ledger.get();
    visitors.agentJid = agent + "@" + config.xmppDomain + "/pc";
    visitors.xmppDomain = config.xmppDomain;
    visitors.wechatDomain = "weixin." + config.xmppDomain;
    visitors.firstJoin = paced(visitors.firstJoin);
    visitors.joinInterval = paced(visitors.joinInterval);
    visitors.lineInterval = paced(visitors.lineInterval);
    visitors.patience = paced(visitors.patience);
    visitors.shortPatience = paced(visitors.shortPatience);
    // Passed as a copy, not moved, because the shift's options still read visitors.agentJid below.
    m_visitors = std::make_unique<DemoVisitors>(m_standIn, visitors);
    DemoShift::Options shift;
    shift.agentJid = visitors.agentJid;
    // The second team member is the colleague here; at() throws std::out_of_range if the team has
    // fewer than two.
    shift.colleagueJid = team.at(1).user + "@" + config.xmppDomain + "/pc";
    shift.xmppDomain = config.xmppDomain;
    shift.workgroupJid = scenario.workgroupJid;
    shift.ledger = m_ledger.get();
    shift.firstTransfer = paced(shift.firstTransfer);
    shift.firstNotice = paced(shift.firstNotice);
    shift.cycle = paced(shift.cycle);
    shift.lineInterval = paced(shift.lineInterval);
    shift.teamwork.conferenceDomain = colleagues.conferenceDomain;
    shift.teamwork.colleagues = std::move(colleagues.logins);
    shift.teamwork.firstGroup = paced(shift.teamwork.firstGroup);
    shift.teamwork.firstTask = paced(shift.teamwork.firstTask);
    shift.teamwork.lineInterval = paced(shift.teamwork.lineInterval);
    m_shift = std::make_unique<DemoShift>(m_standIn, shift);
}

void DemoWorkgroup::setAutomaticTexts(std::function<bool(const std::string& text)> automatic)
{
    // The visitors' thread reads this function without a lock, which is why it can't be changed
    // once that thread runs.
    m_visitors->setAutomatic(std::move(automatic));
}

void DemoWorkgroup::setFileAddress(const std::string& address)
{
    m_tools->update([&address](AgentToolsState& s) {
        // Emptied first, so that a second call replaces the list instead of adding to it. The file
        // name is appended as it is, so the address has to end with its own separator.
        s.knowledgeFiles.clear();
        for (const DemoLedger::LibraryFile& file : DemoLedger::libraryFiles())
            s.knowledgeFiles.push_back(
                {std::to_string(s.nextId++), {}, file.name, std::to_string(file.content.size()), address + file.name});
    });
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
