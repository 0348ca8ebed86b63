// The quality checks, monitoring and statistics of AgentToolsStandIn.

#include "AgentToolsStandIn.h"

#include "StanzaXml.h"
#include "WorkgroupStandIn.h"

#include "workgroup/core/WorkgroupExtTypes.h"

#include <algorithm>

namespace standin {

using namespace gloox;

namespace {

    // Handles quality checks, live chat monitoring and statistics. Checks are kept per session in
    // m_state, and this list fixes which stored fields a record query returns and in what order.
    // For monitoring, monitorJoin marks a session as monitored and registers the requester as a
    // watcher; relayMonitoredMessage then copies chat lines to the watchers, monitorSendMessage
    // lets a supervisor speak into the chat, and monitorStop undoes the join. The monitor requests
    // first pass mayMonitor. The rank and visitor figures are simply read from m_state.
    const char* const kRecordFields[] = {
        "sessionid",        "fulljid",           "agentname",        "timestamp",        "checkscoretype",
        "subject",          "totalscore",        "servicespacscore", "explaintechscore", "busisolutionscore",
        "wordcorrectscore", "serviceefficiency", "comment"};

} // namespace

AgentToolsStandIn::Answers AgentToolsStandIn::qualityCheckSubmit(const Stanza& r)
{
    const std::string sessionid = attribute(r, "sessionid");
    if (sessionid.empty())
        return {refuse(r, "bad-request")};
    Attributes record = r.attributes;
    // Set after copying the attributes, so a timestamp or checker sent by the client is
    // overwritten. The checker is stored but is not among kRecordFields, so queries do not return
    // it.
    record["timestamp"] = m_clock();
    record["checker"] = userOf(r.from);
    // A session already checked is checked again: the second record is its re-check.
    const bool recheck = m_state.checks.count(sessionid) != 0;
    (recheck ? m_state.rechecks : m_state.checks)[sessionid] = std::move(record);
    return {reply(r, recheck ? ExtWorkgroupQualityReCheckSubmit : ExtWorkgroupQualityCheckSubmit,
                  {{"sessionid", sessionid}})};
}

AgentToolsStandIn::Answers AgentToolsStandIn::qualityRecordQuery(const Stanza& r, bool recheck)
{
    const std::string sessionid = attribute(r, "sessionid");
    const int ext = recheck ? ExtWorkgroupQualityReCheckQuery : ExtWorkgroupQualityCheckQuery;
    const auto& records = recheck ? m_state.rechecks : m_state.checks;
    const auto it = records.find(sessionid);
    // No record is not an error: the reply then holds the sessionid alone, which is how a client
    // can tell it from a stored record.
    if (it == records.end())
        return {reply(r, ext, {{"sessionid", sessionid}})};
    Values values;
    for (const char* field : kRecordFields) {
        const auto value = it->second.find(field);
        // A field the submission lacked is returned empty, so each stored record yields the same
        // fields in the same order.
        values.emplace_back(field, value == it->second.end() ? std::string() : value->second);
    }
    return {reply(r, ext, values)};
}

AgentToolsStandIn::Answers AgentToolsStandIn::qualityCheckComplain(const Stanza& r)
{
    const std::string sessionid = attribute(r, "sessionid");
    // Looking at the first checks is enough, because a re-check is stored only for a session that
    // already has one.
    if (!m_state.checks.count(sessionid))
        return {refuse(r, "item-not-found")};
    if (attribute(r, "complain").find_first_not_of(" \t\r\n") == std::string::npos)
        return {refuse(r, "bad-request")};
    // One complaint is kept per session; a new one replaces the old.
    m_state.complaints[sessionid] = attribute(r, "complain");
    return {reply(r, ExtWorkgroupQualityCheckComplain, {{"sessionid", sessionid}})};
}

bool AgentToolsStandIn::mayMonitor(const Stanza& r) const
{
    const auto role = m_state.roles.find(userOf(r.from));
    // A user with no recorded role passes; with one recorded, only "1" and "5" do. The end() test
    // has to come first, as role must not be dereferenced otherwise.
    return role == m_state.roles.end() || role->second == "1" || role->second == "5";
}

int AgentToolsStandIn::relayMonitoredMessage(const std::string& chatsessionid, bool fromVisitor,
                                             const std::string& body)
{
    // Takes m_mutex itself, and std::mutex is not recursive, so a caller must not already hold it.
    // The messages are built under the lock and sent after the inner block releases it, so sending
    // does not hold up other users of the state.
    std::vector<std::string> messages;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const MonitorWatch& watch : m_state.monitorWatches) {
            if (watch.chatsessionid != chatsessionid)
                continue;
            xml::ChatMessage message;
            // The watcher sees the message coming from the workgroup JID its join request was
            // addressed to, stored in the watch for this purpose.
            message.from = watch.workgroupJid;
            message.to = watch.agentJid;
            message.id = chatsessionid;
            // The thread tells the watcher which way the line went: what the visitor wrote is
            // marked as going to the agent, what the agent wrote as going to the visitor.
            message.thread = fromVisitor ? "monitor_to_agent" : "monitor_to_visitor";
            message.body = body;
            messages.push_back(xml::message(message));
        }
    }
    m_standIn.send(messages);
    // The number of watchers reached with a message, 0 if nobody watches the session.
    return int(messages.size());
}

AgentToolsStandIn::Answers AgentToolsStandIn::monitorCurrentChats(const Stanza& r)
{
    if (!mayMonitor(r))
        return {refuse(r, "forbidden")};
    Answers out;
    for (const MonitoredChat& c : m_state.currentChats)
        out.push_back(reply(r, ExtWorkgroupMonitorCurrentChats,
                            {{"workgroupname", c.workgroupname},
                             {"workgroupnickname", c.workgroupnickname},
                             {"userjid", c.userjid},
                             {"chatsessionid", c.chatsessionid},
                             {"agentname", c.agentname},
                             {"agentnickname", c.agentnickname}}));
    return out.empty() ? Answers{emptyResult(r)} : out;
}

AgentToolsStandIn::Answers AgentToolsStandIn::monitorStats(const Stanza& r)
{
    if (!mayMonitor(r))
        return {refuse(r, "forbidden")};
    std::string online = m_state.online, offline = m_state.offline;
    // Preset figures win: if either is set, both are reported as they stand. Counting happens only
    // when both are empty.
    if (online.empty() && offline.empty()) {
        int present = 0;
        for (const std::string& agent : m_state.agents) {
            const auto account = m_state.accounts.find(agent);
            // An agent without an account entry counts as present. Of three agents, one with no
            // entry, one present and one not, present becomes 2 and offline 3 - 2 = 1.
            present += account == m_state.accounts.end() || isPresent(account->second.status) ? 1 : 0;
        }
        online = std::to_string(present);
        // The cast keeps the subtraction in int instead of the unsigned type of size().
        offline = std::to_string(static_cast<int>(m_state.agents.size()) - present);
    }
    return {reply(r, ExtWorkgroupMonitorStats,
                  {{"queuing", m_state.queuing}, {"chatting", m_state.chatting}, {"online", online}, {"offline", offline}})};
}

AgentToolsStandIn::Answers AgentToolsStandIn::monitorJoin(const Stanza& r)
{
    if (!mayMonitor(r))
        return {refuse(r, "forbidden")};
    const std::string session = attribute(r, "chatsessionid");
    if (std::none_of(m_state.currentChats.begin(), m_state.currentChats.end(),
                     [&](const MonitoredChat& c) { return c.chatsessionid == session; }))
        return {refuse(r, "item-not-found")};
    // Two records with different uses: monitoredSessions is what monitorSendMessage checks, while
    // monitorWatches says who gets the relayed lines.
    m_state.monitoredSessions.insert(session);
    // Joining twice from the same JID adds no second watch, which would double each relayed line.
    // The JID is compared whole, so another resource of the same user gets its own watch.
    if (std::none_of(m_state.monitorWatches.begin(), m_state.monitorWatches.end(),
                     [&](const MonitorWatch& w) { return w.chatsessionid == session && w.agentJid == r.from; }))
        m_state.monitorWatches.push_back({session, r.from, r.to});
    return {reply(r, ExtWorkgroupMonitorJoin, {{"chatsessionid", session}, {"status", "success"}})};
}

AgentToolsStandIn::Answers AgentToolsStandIn::monitorStop(const Stanza& r)
{
    if (!mayMonitor(r))
        return {refuse(r, "forbidden")};
    const std::string session = attribute(r, "chatsessionid");
    // Ends monitoring of the session for every watcher, not just the requester. Stopping a session
    // that is not monitored changes nothing and still reports success.
    m_state.monitoredSessions.erase(session);
    m_state.monitorWatches.erase(std::remove_if(m_state.monitorWatches.begin(), m_state.monitorWatches.end(),
                                                [&](const MonitorWatch& w) { return w.chatsessionid == session; }),
                                 m_state.monitorWatches.end());
    return {reply(r, ExtWorkgroupMonitorStop, {{"chatsessionid", session}, {"status", "success"}})};
}

AgentToolsStandIn::Answers AgentToolsStandIn::monitorSendMessage(const Stanza& r)
{
    if (!mayMonitor(r))
        return {refuse(r, "forbidden")};
    const std::string session = attribute(r, "chatsessionid");
    // Some join must have come before, though not necessarily from this sender; after monitorStop
    // the session is refused until it is joined again.
    if (!m_state.monitoredSessions.count(session))
        return {refuse(r, "not-allowed")};
    m_state.monitorMessages.emplace_back(session, attribute(r, "content"));
    // The supervisor's own confirmation comes first, and is sent even if no agent is found for the
    // chat below.
    Answers out = {
        reply(r, ExtWorkgroupMonitorSendMessage, {{"chatsessionid", session}, {"content", attribute(r, "content")}})};
    // The chat's agent gets it in the chat, marked as the supervisor's.
    for (const MonitoredChat& chat : m_state.currentChats) {
        if (chat.chatsessionid != session || chat.agentname.empty())
            continue;
        xml::ChatMessage message;
        message.from = r.to;
        // A chat message needs the agent's full address, so the configured resource is appended to
        // the bare JID.
        message.to = bareJidOf(chat.agentname) + "/" + m_state.agentResource;
        message.id = session;
        message.subject = chat.userjid;
        message.thread = "monitor_sendmessage";
        message.body = attribute(r, "content");
        out.push_back(xml::message(message));
    }
    return out;
}

AgentToolsStandIn::Answers AgentToolsStandIn::agentRank(const Stanza& r)
{
    Answers out;
    for (const RankRow& row : m_state.rank)
        out.push_back(reply(r, ExtWorkgroupAgentRank,
                            {{"order", row.order}, {"agent", row.agent}, {"count", row.count}, {"rate", row.rate}}));
    return out.empty() ? Answers{emptyResult(r)} : out;
}

AgentToolsStandIn::Answers AgentToolsStandIn::visitorStats(const Stanza& r)
{
    // A visitor's statistics are the visitor's, whatever form of its JID is asked.
    const std::string userjid = attribute(r, "userjid");
    auto it = m_state.visitorStats.find(userjid);
    // The exact key is tried first; only if that fails does the loop look for an entry of the same
    // account. Setting it also ends the loop, so the first match counts.
    for (auto other = m_state.visitorStats.begin(); it == m_state.visitorStats.end() && other != m_state.visitorStats.end();
         ++other)
        if (sameAccount(other->first, userjid))
            it = other;
    // An unknown visitor gets a count of "0" rather than a refusal.
    if (it == m_state.visitorStats.end())
        return {reply(r, ExtWorkgroupStats, {{"userjid", userjid}, {"count", "0"}})};
    // Echoes the JID as it was asked, not the key it was found under, so the client can match the
    // reply to its request.
    return {reply(r, ExtWorkgroupStats,
                  {{"userjid", userjid},
                   {"agent", it->second.agent},
                   {"count", it->second.count},
                   {"timestamp", it->second.timestamp}})};
}

} // namespace standin
