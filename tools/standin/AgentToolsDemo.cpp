/*
 * Assembles the starting data of the demo in one pass: fixed canned responses and knowledge
 * entries first, then rows derived from the agent list, then the generated library appended behind
 * them. The order of the agents matters, because it decides their rank.
 */
#include "AgentToolsDemo.h"

#include "AgentToolsLibrary.h"

namespace standin {

AgentToolsState demoAgentToolsState(const std::string& xmppDomain, const std::vector<DemoAgent>& agents)
{
    AgentToolsState s;
    s.xmppDomain = xmppDomain;
    for (const DemoAgent& agent : agents)
        s.agents.push_back(agent.user);
    s.categories = {{"1", "public", "Greetings", ""}, {"2", "public", "Payments", ""}};
    s.cannedItems = {{"11", "1", "Hello, how can I help you today?"},
                     {"12", "1", "One moment, please."},
                     {"13", "2", "You can pay by card or bank transfer."}};
    // The second field is the parent's id, with "0" for a top entry: "22" hangs below "21".
    s.humanAnswers = {
        {"21", "0", "Orders", "Everything about orders", "<p>Everything about orders</p>"},
        {"22", "21", "Refunds", "Refunds take up to 7 days.", "<p>Refunds take up to <b>7</b> days.</p>"}};
    s.robotAnswers = {{"31", "0", "Opening hours", "We are open 9:00 to 18:00."}};
    s.queuing = "0", s.chatting = "0", s.online = "", s.offline = ""; // counted from the statuses
    int place = 1;
    for (const DemoAgent& agent : agents) {
        // Figures fall with the place: the first agent gets "43" and "99%", the third "29" and
        // "97%".
        s.rank.push_back(
            {std::to_string(place), agent.user, std::to_string(50 - 7 * place), std::to_string(100 - place) + "%"});
        s.accounts[agent.user].nickname = agent.nickname;
        s.roles[agent.user] = agent.roleType;
        ++place;
    }
    addAnswerLibrary(s);
    return s;
}

} // namespace standin
