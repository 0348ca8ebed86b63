/*
 * Plays the colleagues as a small state machine that DemoShift advances through tick. An empty
 * m_room means no group is open yet; once it is set, colleagues join on invitation, and talk and
 * tasks wait until the opener has seen the agent's presence in the room. What has happened is read
 * from the stanzas each colleague has received, so a tick doesn't block waiting for a reply. At
 * most one task request is open at a time, marked by m_taskRequest. start has to come before the
 * first tick, as it sets the due times and starts the logins.
 */
#include "DemoTeamwork.h"

#include "StanzaXml.h"
#include "WorkgroupScenario.h"

#include <algorithm>
#include <ctime>

namespace standin {

namespace {

    const char* const kGroupNickname = "售后协作 After-sales";

    struct Line {
        std::size_t speaker; // index of the colleague; the opener when that one is not in the room
        const char* text;
    };

    // The two rounds alternate and may differ in length. Speaker 0 is the opener and 1 the second
    // colleague; with a single colleague logged in, the opener says both parts.
    const std::vector<Line> kRounds[] = {
        {{0, "大家好，这个群用来协调今天的退款和发票问题。"},
         {1, "Hi all, I'll take the refunds that come in over WeChat today."},
         {0, "Visitors who ask for an invoice can go to you, OK?"},
         {1, "22:00 有系统维护，记得提前保存会话。"}},
        {{0, "The queue is getting long, can anyone take two more chats?"},
         {1, "我这边还能再接两个。"},
         {0, "Thanks! I've put the refund case on the task page."}},
    };

    struct TaskText {
        const char* visitor;
        const char* mobile;
        const char* questiontype;
        const char* dealworkgroup;
        const char* emergencytype;
        const char* description;
        const char* note; // what the colleague tells the agent, before the task's id
    };

    // Each note ends in a space because the task's id is appended directly to it.
    const TaskText kTasks[] = {
        {"visitor-mei", "13800000123", "资费投诉", "结算", "立即回复", "客户反映12月账单重复扣费68元，请核实后退款。",
         "我给你提了一个协助任务，请在协助任务页处理，编号 "},
        {"visitor-tom", "13900000456", "business consult", "operation", "answer after",
         "Tom asks whether his returned headphones have reached the warehouse.",
         "I've raised a cooperation task for you, it is on the task page: number "},
    };

    // Formats a time in the local zone. strftime returns 0 when the text doesn't fit the 32
    // characters, and the result is then empty; the longest format used here needs 19 and the end
    // mark.
    std::string localTime(const char* format, std::time_t when)
    {
        std::tm parts{};
        localtime_r(&when, &parts);
        char text[32];
        return std::strftime(text, sizeof text, format, &parts) ? text : "";
    }

    // A JID without "@" comes back whole, since substr accepts npos as a length.
    std::string localPartOf(const std::string& jid)
    {
        return jid.substr(0, jid.find('@'));
    }

} // namespace

DemoTeamwork::DemoTeamwork(Options options) : m_options(std::move(options)), m_agentUser(localPartOf(m_options.agentJid))
{
    for (const DemoColleague::Login& login : m_options.colleagues)
        m_colleagues.push_back(std::make_unique<DemoColleague>(login));
    // Runs parallel to m_colleagues, index for index.
    m_joined.assign(m_colleagues.size(), false);
}

DemoTeamwork::~DemoTeamwork()
{
    stop();
}

void DemoTeamwork::start(std::chrono::steady_clock::time_point now)
{
    m_nextGroup = now + m_options.firstGroup;
    m_nextTask = now + m_options.firstTask;
    for (auto& colleague : m_colleagues)
        colleague->start();
}

void DemoTeamwork::stop()
{
    for (auto& colleague : m_colleagues)
        colleague->stop();
}

void DemoTeamwork::tick(std::chrono::steady_clock::time_point now)
{
    // The emptiness test must come first, because opener() takes the front of the vector. While
    // the opener is offline everything pauses, and events that fell due are caught up afterwards.
    if (m_colleagues.empty() || !opener().online())
        return;
    if (m_room.empty()) {
        if (now >= m_nextGroup) {
            openGroup();
            // Makes the first round due at once, so it begins as soon as the agent is in the room.
            m_nextRound = now;
        }
        return;
    }
    joinWhenInvited();
    if (!inRoom(opener(), m_agentUser))
        return;
    talk(now);
    // While a request is unanswered, ticks look for its reply and raise no further task.
    if (!m_taskRequest.empty())
        tellAboutTask();
    else if (now >= m_nextTask) {
        raiseTask();
        m_nextTask = now + m_options.cycle;
    }
}

void DemoTeamwork::openGroup()
{
    // Named as the workstation names the groups it opens: creator, "_", local time.
    m_groupName = opener().user() + "_" + localTime("%Y%m%d%H%M%S", std::time(nullptr));
    // A group opened at 09:05:07 has a name ending in 090507. Setting m_room also keeps tick from
    // opening a second group.
    m_room = m_groupName + "@" + m_options.conferenceDomain;
    // Presence sent to the room's address plus a nickname is how a client enters a multi-user
    // chat. The nickname is the user part, which inRoom relies on to find people.
    opener().send(xml::element("presence", {}, {{"to", m_room + "/" + opener().user()}},
                               xml::element("x", "http://jabber.org/protocol/muc", {})));
    m_joined[0] = true;
    // Invitations go to bare JIDs, so the agent's resource is cut off. The opener is left out,
    // having joined already.
    std::vector<std::string> invitees{m_options.agentJid.substr(0, m_options.agentJid.find('/'))};
    for (std::size_t i = 1; i < m_colleagues.size(); ++i)
        invitees.push_back(m_colleagues[i]->bareJid());
    std::sort(invitees.begin(), invitees.end());
    for (const std::string& invitee : invitees)
        opener().send(xml::element(
            "iq", {}, {{"type", "set"}, {"id", xml::newId()}, {"to", m_options.workgroupJid}},
            xml::element("create-chatgroup", kWorkgroupNamespace,
                         {{"inviteejid", invitee}, {"groupname", m_groupName}, {"groupnickname", kGroupNickname}})));
}

void DemoTeamwork::joinWhenInvited()
{
    for (std::size_t i = 1; i < m_colleagues.size(); ++i) {
        DemoColleague& colleague = *m_colleagues[i];
        // Those who have asked to join are skipped without a search. The invitation must name this
        // group, and count is tested before at, which would throw on a missing attribute.
        if (m_joined[i] ||
            colleague
                .received([this](const Stanza& s) {
                    return s.kind == "iq" && s.element == "chatgroup-invite" && s.attributes.count("groupname") &&
                        s.attributes.at("groupname") == m_groupName;
                })
                .empty())
            continue;
        colleague.send(xml::element("presence", {}, {{"to", m_room + "/" + colleague.user()}},
                                    xml::element("x", "http://jabber.org/protocol/muc", {})));
        m_joined[i] = true;
    }
}

// Judges by the last presence the listener received from that occupant, so someone who entered and
// then left counts as absent, and so does someone never seen. This needs received() to give the
// oldest stanza first.
bool DemoTeamwork::inRoom(DemoColleague& listener, const std::string& nick) const
{
    const std::string occupant = m_room + "/" + nick;
    const auto presences =
        listener.received([&](const Stanza& s) { return s.kind == "presence" && s.from == occupant; });
    return !presences.empty() && presences.back().type != "unavailable" && presences.back().type != "error";
}

void DemoTeamwork::talk(std::chrono::steady_clock::time_point now)
{
    // The test for a begun round comes first, as the index would otherwise be -1.
    const bool talking = m_rounds > 0 && m_linesSaid < int(kRounds[(m_rounds - 1) % 2].size());
    if (!talking) {
        if (now < m_nextRound)
            return;
        ++m_rounds;
        m_linesSaid = 0;
        // With the default interval a round begun at 0 s has its lines at about 3, 9, 15 and 21 s.
        // The next round is timed from this beginning, not from the last line.
        m_nextLine = now + m_options.lineInterval / 2;
        m_nextRound = now + m_options.cycle;
        return;
    }
    if (now < m_nextLine)
        return;
    const Line& line = kRounds[(m_rounds - 1) % 2][m_linesSaid++];
    // The opener speaks unless the line's own colleague exists and is seen in the room; the room
    // would not take a message from someone who isn't an occupant.
    DemoColleague* speaker = &opener();
    if (line.speaker < m_colleagues.size() && inRoom(opener(), m_colleagues[line.speaker]->user()))
        speaker = m_colleagues[line.speaker].get();
    xml::ChatMessage m;
    m.to = m_room;
    m.type = "groupchat";
    m.id = xml::newId();
    m.body = line.text;
    speaker->send(xml::message(m));
    m_nextLine = now + m_options.lineInterval;
}

void DemoTeamwork::raiseTask()
{
    const TaskText& task = kTasks[m_tasks % 2];
    ++m_tasks;
    const std::time_t now = std::time(nullptr);
    const std::string domain = m_options.agentJid.substr(m_options.agentJid.find('@') + 1);
    // Kept before sending, since this id is both the mark of an open request and the key to its
    // reply.
    m_taskRequest = xml::newId();
    opener().send(xml::element(
        "iq", {}, {{"type", "set"}, {"id", m_taskRequest}, {"to", m_options.workgroupJid}},
        xml::element(
            "cooptask-add", kWorkgroupNamespace,
            {{"chatsessionid", "demoC" + std::to_string(static_cast<long>(now)) + "-" + std::to_string(m_tasks)},
             {"fulljid", std::string(task.visitor) + "@" + domain.substr(0, domain.find('/')) + "/web"},
             {"mobile", task.mobile},
             {"questiontype", task.questiontype},
             {"dealworkgroup", task.dealworkgroup},
             {"emergencytype", task.emergencytype},
             {"deadline", localTime("%Y-%m-%d %H:%M:%S", now + 2 * 3600)},
             {"description", task.description}})));
}

void DemoTeamwork::tellAboutTask()
{
    const auto replies = opener().received(
        [this](const Stanza& s) { return s.kind == "iq" && s.id == m_taskRequest && s.type != "set"; });
    if (replies.empty())
        return;
    // Cleared before the reply is judged, so an error or a result without an id ends the wait too:
    // the agent is told nothing and the next task comes at its usual time.
    m_taskRequest.clear();
    const auto id = replies.front().attributes.find("id");
    if (replies.front().type != "result" || id == replies.front().attributes.end())
        return;
    xml::ChatMessage m;
    m.to = m_options.agentJid;
    m.id = xml::newId();
    m.thread = "agent";
    // No task can have been raised since the request, so the count less one still points to the
    // text that was sent.
    m.body = kTasks[(m_tasks - 1) % 2].note + id->second;
    opener().send(xml::message(m));
}

} // namespace standin
