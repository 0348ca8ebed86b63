#include "DemoLedger.h"

#include "AgentToolsStandIn.h"
#include "WorkgroupStandIn.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <set>

namespace standin {
namespace {

    // The chats kept: the oldest closed ones go beyond this, so a long shift stays small.
    constexpr std::size_t kKeptSessions = 200;

    std::string bareOf(const std::string& jid)
    {
        // Without a '/', find gives npos and substr keeps the whole string, so a bare JID passes
        // through unchanged.
        return jid.substr(0, jid.find('/'));
    }

    std::string userOf(const std::string& jid)
    {
        // A string without '@' yields empty rather than itself, so a JID that is only a domain
        // never passes for a user name. "lily@host/pc" yields "lily".
        const std::size_t at = jid.find('@');
        return at == std::string::npos ? std::string() : jid.substr(0, at);
    }

    // The bare JID as the server routes it: the form the agent's requests name the visitor in.
    std::string routedBare(const std::string& jid)
    {
        return routedJid(bareOf(jid));
    }

    std::string clientOf(const DemoPersona& p)
    {
        return p.resource;
    }

    // A one-page PDF document showing these lines.
    std::string pdfOf(const std::vector<std::string>& lines)
    {
        // Td starts near the top left of the 595 by 842 page, and T* moves down by the 18 set with
        // TL. The lines become PDF literal strings as they are, so they must hold no backslashes
        // or unbalanced parentheses.
        std::string text = "BT /F1 14 Tf 60 780 Td 18 TL";
        for (const std::string& line : lines)
            text += " (" + line + ") Tj T*";
        text += " ET";
        // The position in this list fixes the object number: index 0 is written as object 1. The
        // "2 0 R" style references rely on that, so a new object belongs at the end.
        const std::vector<std::string> objects = {
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R "
            ">> >> >>",
            "<< /Length " + std::to_string(text.size()) + " >>\nstream\n" + text + "\nendstream",
            "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        };
        std::string pdf = "%PDF-1.4\n";
        std::vector<std::size_t> offsets;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            // The offset is taken before the object is appended, because the cross-reference table
            // needs the byte where "N 0 obj" begins. The first is 9, the length of the header
            // line.
            offsets.push_back(pdf.size());
            pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
        }
        const std::size_t xref = pdf.size();
        // The count includes the free entry 0 that heads the table, so five objects give "0 6".
        pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
        for (const std::size_t offset : offsets) {
            const std::string number = std::to_string(offset);
            // A cross-reference entry must be exactly 20 bytes, hence the zero padding and the
            // space before the newline. Offset 9 becomes "0000000009 00000 n " and a newline.
            pdf += std::string(10 - number.size(), '0') + number + " 00000 n \n";
        }
        pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
            std::to_string(xref) + "\n%%EOF\n";
        return pdf;
    }

} // namespace

// The text of a WeChat text message body ({"touser":..,"text":{"content":"..."}}).
std::string weixinText(const std::string& body)
{
    const std::string key = "\"content\":";
    std::size_t at = body.find(key);
    if (at == std::string::npos)
        return body;
    // The search resumes after the colon, so the quote found opens the value whether or not a
    // space precedes it.
    at = body.find('"', at + key.size());
    if (at == std::string::npos)
        return body;
    std::string text;
    for (std::size_t i = at + 1; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '"')
            return text;
        if (c == '\\' && i + 1 < body.size()) {
            // Advancing i here consumes the escaped character, so an escaped quote joins the text
            // instead of ending it. Apart from n and t, the character after the backslash is taken
            // as it is.
            const char e = body[++i];
            text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
        } else {
            text += c;
        }
    }
    // The value never closed, so the whole body is returned rather than a partial text.
    return body;
}

DemoLedger::DemoLedger(std::string agentUser, std::string xmppDomain)
    : m_agent(std::move(agentUser))
    , m_domain(std::move(xmppDomain))
{
    m_state.team = team(m_agent);
    // The first colleague is the creator of both earlier tasks and the one who blocked the
    // visitor; at(1) needs team() to list at least two members.
    const std::string colleague = m_state.team.at(1).user;
    // These dates are worked out once, at construction, and do not move if the ledger lives past
    // midnight.
    m_state.sentNotices = {{"n-7", "Holiday hours", "We close at 18:00 on Friday.", m_agent, "1",
                            day(7) + " 18:00:00", day(0) + " 08:30:00"}};
    // One task is answered with its deadline yesterday, the other is unanswered and due tomorrow,
    // so both states are there from the start.
    m_state.earlierTasks = {
        {"task-9", colleague, "13800000001", "fee complain", "settle account", "answer now", day(-1) + " 18:00:00",
         "Charged twice last month", "Refund issued"},
        {"task-12", colleague, "13800000001", "资费投诉", "结算", "立即回复", day(1) + " 18:00:00",
         "客户反映上月账单重复扣费，请核实。", ""},
    };
    m_state.blocked = {{"visitor-9", colleague, "Spam", day(-2)}};
}

std::string DemoLedger::day(int days)
{
    // The cast makes the multiplication run in time_t rather than int. A negative count goes back,
    // so day(-1) is yesterday.
    const std::time_t t = std::time(nullptr) + std::time_t(days) * 24 * 60 * 60;
    std::tm local{};
    // localtime_r fills the caller's own buffer, where localtime would share one between threads.
    localtime_r(&t, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

std::vector<DemoLedger::Member> DemoLedger::team(const std::string& agentUser)
{
    // The order is relied on: answerRows takes the front member as the demo agent, and the
    // constructor takes the second as the colleague.
    return {{agentUser, "Demo agent"}, {"lily", "Lily"}, {"wangfang", "王芳"}};
}

DemoLedger::Member DemoLedger::supervisor()
{
    return {"lead", "Team lead"};
}

std::vector<MonitoredChat> DemoLedger::currentChats(const Snapshot& state)
{
    std::vector<MonitoredChat> chats;
    for (const Session& s : state.sessions) {
        if (!s.end.empty())
            continue;
        // The user name stands in as the nickname when the serving agent is not in the team.
        std::string nickname = s.agent;
        for (const Member& member : state.team)
            if (member.user == s.agent)
                nickname = member.nickname;
        chats.push_back({"wg1", "Velmora demo workgroup", routedJid(s.visitor), s.id, s.agent, nickname});
    }
    return chats;
}

const std::vector<DemoLedger::LibraryFile>& DemoLedger::libraryFiles()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid; the language makes this initialisation thread-safe.
    static const std::vector<LibraryFile> files = {
        {"price-list.pdf", pdfOf({"Velmora demo shop: price list", "Desk lamp  129 yuan", "Headphones  399 yuan",
                                  "Delivery  free from 99 yuan"})},
    };
    return files;
}

std::map<std::string, VisitorStats> DemoLedger::visitorStatistics(const Snapshot& state)
{
    std::map<std::string, VisitorStats> stats;
    std::map<std::string, bool> ended; // whether the last chat counted is an ended one
    for (const Session& s : state.sessions) { // oldest first
        const std::string visitor = routedBare(s.visitor);
        VisitorStats& row = stats[visitor];
        // The count is held as text. A new row's empty string reads as 0 and becomes "1".
        row.count = std::to_string(std::atoi(row.count.c_str()) + 1);
        const bool over = !s.end.empty();
        // An ended chat always overwrites the row, an open one only while no ended chat has been
        // seen. With an ended chat by lily followed by an open one by the demo agent, the count is
        // 2 but agent and timestamp stay lily's.
        if (over || !ended[visitor]) {
            row.agent = s.agent;
            row.timestamp = s.start;
            ended[visitor] = ended[visitor] || over;
        }
    }
    return stats;
}

std::string DemoLedger::now()
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

void DemoLedger::attach(CoreStandIn* core, AgentToolsStandIn* tools)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_core = core;
        m_tools = tools;
    }
    changed();
}

void DemoLedger::setListener(std::function<void(const Snapshot&)> listener)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_listener = std::move(listener);
    }
    changed();
}

DemoLedger::Snapshot DemoLedger::snapshot() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state;
}

DemoLedger::Session* DemoLedger::sessionOf(const std::string& id)
{
    // The pointer returned leads into m_state.sessions, so it holds only under m_mutex and until
    // the vector grows or shrinks. An empty id matches nothing.
    for (Session& s : m_state.sessions)
        if (!id.empty() && s.id == id)
            return &s;
    return nullptr;
}

// A visitor is found by any form of its JID, as the server routes it too.
DemoLedger::Session* DemoLedger::openSessionOfVisitor(const std::string& jid)
{
    if (jid.empty())
        return nullptr;
    // Walking backwards finds the newest open chat first.
    for (auto s = m_state.sessions.rbegin(); s != m_state.sessions.rend(); ++s)
        if (sameAccount(s->visitor, jid) && s->end.empty())
            return &*s;
    return nullptr;
}

DemoLedger::Visitor* DemoLedger::visitorOf(const std::string& jid)
{
    if (jid.empty())
        return nullptr;
    for (Visitor& v : m_state.visitors)
        if (sameAccount(v.jid, jid))
            return &v;
    return nullptr;
}

void DemoLedger::visitorCame(const DemoPersona& persona, const std::string& jid, const std::string& session,
                             const std::string& agent)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const std::string time = now();
        // A returning visitor keeps its stored persona, with any card or remark saved by the
        // agent, and its firstSeen. Only the JID is refreshed, as its resource may differ.
        if (Visitor* known = visitorOf(jid)) {
            known->jid = jid;
        } else {
            m_state.visitors.push_back(Visitor{persona, jid, time, {}});
        }
        // A visitor has one chat at a time: one still open ends as the new one begins.
        for (Session& earlier : m_state.sessions)
            if (earlier.end.empty() && routedBare(earlier.visitor) == routedBare(jid))
                end(earlier, time);
        // Added after the earlier chats are ended; otherwise the loop above would close the new
        // chat too.
        m_state.sessions.push_back(Session{session, jid, agent, time, {}, {}, {}, {}, {}, {}});
        // Beyond the kept number, the oldest closed chats go.
        while (m_state.sessions.size() > kKeptSessions) {
            const auto old = std::find_if(m_state.sessions.begin(), m_state.sessions.end(),
                                          [](const Session& s) { return !s.end.empty(); });
            // When all the chats are open the list may exceed the limit: a chat going on is never
            // dropped, and without this break the loop would not finish.
            if (old == m_state.sessions.end())
                break;
            m_state.sessions.erase(old);
        }
    }
    changed();
}

void DemoLedger::said(const std::string& session, const std::string& writer, const std::string& text)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Session* s = sessionOf(session);
        if (!s)
            return;
        // The agent is copied into the line, so a later transfer does not change who was serving
        // when it was written. An ended chat still accepts lines.
        s->lines.push_back(Line{now(), writer, text, s->agent});
    }
    changed();
}

void DemoLedger::setNextLine(const std::string& jid, const std::string& text)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Visitor* v = visitorOf(jid);
        // An unchanged preview returns early, which spares a full publication.
        if (!v || v->nextLine == text)
            return;
        v->nextLine = text;
    }
    changed();
}

void DemoLedger::closed(const std::string& session)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Session* s = sessionOf(session);
        // A second close is ignored, so the first end time and its place in the order stand.
        if (!s || !s->end.empty())
            return;
        end(*s, now());
    }
    changed();
}

void DemoLedger::end(Session& session, const std::string& time)
{
    session.end = time;
    // Times have a resolution of one second, so two chats may share an end time; this number still
    // orders them. Counting starts at 1, which leaves 0 for a chat going on.
    session.endedAs = ++m_endings;
}

void DemoLedger::noticeArrived(Notice notice)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (notice.time.empty())
            notice.time = now();
        m_state.notices.push_back(std::move(notice));
    }
    changed();
}

void DemoLedger::catchUp(const WorkgroupStandIn& standIn)
{
    // Held through reading and applying, so two callers cannot take the same stanzas twice or
    // apply them out of order. It also guards m_seen.
    std::lock_guard<std::mutex> reading(m_catchUpMutex);
    const long seen = m_seen;
    const std::vector<Stanza> fresh = standIn.received([seen](const Stanza& s) { return s.sequence > seen; });
    if (fresh.empty())
        return;
    // Relies on received returning stanzas in rising sequence. With m_seen at 5 and stanzas up to
    // 8, this call takes 6 to 8 and the next starts after 8.
    m_seen = fresh.back().sequence;
    bool change = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // apply must stand first: with the operands swapped, the short circuit would skip the
        // stanzas after the first change.
        for (const Stanza& s : fresh)
            change = apply(s) || change;
    }
    if (change)
        changed();
}

void DemoLedger::observe(const Stanza& stanza)
{
    bool change;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // This path leaves m_seen alone, so a stanza given here and also read by catchUp would be
        // applied twice; a reply would then appear as two lines.
        change = apply(stanza);
    }
    if (change)
        changed();
}

bool DemoLedger::apply(const Stanza& s)
{
    const std::string writer = userOf(s.fromBare());
    if (s.kind == "message") {
        // The agent's reply to a visitor: through the workgroup with the visitor as subject, or
        // (WeChat) to the visitor itself.
        if (writer != m_agent || s.body.empty() || s.body.rfind("system_info:", 0) == 0)
            return false;
        // The subject is tried first. If it names no visitor with an open chat, the recipient is
        // tried, and a match there marks the body as WeChat JSON to be unpacked by weixinText.
        Session* session = openSessionOfVisitor(s.subject);
        const bool weixin = !session && (session = openSessionOfVisitor(s.to)) != nullptr;
        if (!session)
            return false;
        session->lines.push_back(Line{now(), writer, weixin ? weixinText(s.body) : s.body, session->agent});
        return true;
    }
    if (s.kind != "iq" || (s.type != "set" && s.type != "get"))
        return false;
    const auto value = [&s](const char* name) { return s.field(name); };
    if (s.element == "close-session2" || s.element == "close-session-byagent2" ||
        s.element == "close-session-byuser2") {
        Session* session = sessionOf(value("chatsessionid"));
        if (!session || !session->end.empty())
            return false;
        end(*session, now());
        return true;
    }
    if (s.element == "chatsession-evaluate") {
        Session* session = sessionOf(value("chatsessionid"));
        // Unlike a close, an evaluation is accepted whether the chat is open or ended.
        if (!session)
            return false;
        session->subject = value("subject");
        session->evaluation = value("evaluation");
        session->remark = value("remark");
        return true;
    }
    if (s.element == "evaluate-chat") { // by the visitor's user name: the visitor's latest chat
        Session* latest = nullptr;
        // There is no break on purpose: sessions run oldest first, so the last match is the newest
        // chat.
        for (Session& candidate : m_state.sessions)
            if (sameAccount(userOf(candidate.visitor), value("username")))
                latest = &candidate;
        if (!latest)
            return false;
        latest->subject = value("subject");
        latest->evaluation = value("evaluation");
        latest->remark = value("remark");
        return true;
    }
    if (s.element == "transfer-chat-accept2") { // the agent takes over a colleague's chat
        Session* session = sessionOf(value("chatsessionid"));
        if (!session)
            session = openSessionOfVisitor(value("userjid"));
        if (!session)
            return false;
        // The former agent must be saved before it is overwritten. If lily served the chat,
        // transferAgent becomes lily and the sender of this stanza becomes the agent.
        session->transferAgent = session->agent;
        session->agent = writer;
        return true;
    }
    if (s.element == "transfer-chat2") { // the agent hands a chat to a colleague
        Session* session = sessionOf(value("chatsessionid"));
        if (!session)
            return false;
        // Only the other party is noted here; the serving agent changes when an accept arrives.
        session->transferAgent = userOf(value("agentjid"));
        return true;
    }
    if (s.element == "vcardnote-update") {
        Visitor* v = nullptr;
        for (Visitor& candidate : m_state.visitors)
            if (sameAccount(userOf(candidate.jid), value("username")))
                v = &candidate;
        if (!v)
            return false;
        // Only fields the card already has are updated; other fields in the stanza are not added.
        for (auto& [field, old] : v->persona.card)
            old = value(field.c_str());
        return true;
    }
    if (s.element == "remark-save") {
        Visitor* v = visitorOf(value("jid"));
        if (!v)
            return false;
        v->persona.remark = value("remark");
        v->persona.remarkName = value("remarknickname");
        return true;
    }
    return false;
}

void DemoLedger::changed()
{
    // One publication at a time, each of the state as it is then: a later state is never
    // overwritten by an earlier one.
    std::lock_guard<std::mutex> publishing(m_publishMutex);
    CoreStandIn* core;
    AgentToolsStandIn* tools;
    std::function<void(const Snapshot&)> listener;
    Snapshot state;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        core = m_core;
        tools = m_tools;
        listener = m_listener;
        state = m_state;
    }
    if (core) {
        for (auto& [element, rows] : answerRows(state, m_domain))
            core->setAnswers(element, std::move(rows));
    }
    if (tools) {
        auto stats = visitorStatistics(state);
        auto chats = currentChats(state);
        tools->update([&stats, &chats](AgentToolsState& s) {
            s.visitorStats = std::move(stats);
            // The size is read before the next statement moves the list away.
            s.chatting = std::to_string(chats.size());
            s.currentChats = std::move(chats);
        });
    }
    // Runs while m_publishMutex is held, so a listener that calls a function leading back to
    // changed, such as said, would deadlock.
    if (listener)
        listener(state);
}

std::map<std::string, std::vector<AnswerRow>> DemoLedger::answerRows(const Snapshot& state,
                                                                     const std::string& xmppDomain)
{
    std::map<std::string, std::vector<AnswerRow>> rows;
    // Creating the lists up front means an element without data is still published, as an empty
    // list, instead of being left out of the map.
    for (const char* element :
         {"vcardnote-query", "query-user-tag2", "remark-query-result", "deviceinfoandroid-query", "deviceinfoios-query",
          "deviceinfoweb-query", "msgpreknow", "history-conversation2", "history-conversation-count", "message-session",
          "message-record-session", "message-agent", "message-record-agent", "message-record-agent-count",
          "chatsession-detail", "chatsession-msg", "chatsession-query", "transfer-chat-message"})
        rows[element];

    // The pointers lead into the snapshot passed in, which must stay unchanged during this call.
    std::map<std::string, const Visitor*> visitors; // by bare JID
    for (const Visitor& v : state.visitors) {
        visitors[routedBare(v.jid)] = &v;
        const DemoPersona& p = v.persona;
        const std::string user = userOf(routedBare(v.jid));
        AnswerRow card = {{"username", user}};
        card.insert(card.end(), p.card.begin(), p.card.end());
        rows["vcardnote-query"].push_back(card);
        if (!p.tags.empty()) {
            AnswerRow tags = {{"username", user}};
            tags.insert(tags.end(), p.tags.begin(), p.tags.end());
            rows["query-user-tag2"].push_back(tags);
        }
        rows["remark-query-result"].push_back({{"jid", routedJid(v.jid)}, {"remark", p.remark}, {"remarknickname", p.remarkName}});
        // The apps' devices; a web or WeChat visitor's browser (WeChat's own, for WeChat).
        const char* device = p.resource == "android" ? "deviceinfoandroid-query"
            : p.resource == "iphone"                 ? "deviceinfoios-query"
                                                     : "deviceinfoweb-query";
        if (!p.device.empty()) {
            AnswerRow info = {{"username", user}};
            info.insert(info.end(), p.device.begin(), p.device.end());
            rows[device].push_back(info);
        }
        // The row is written even when nextLine is empty, so clearing the preview is published
        // too.
        rows["msgpreknow"].push_back({{"fulljid", routedBare(v.jid)}, {"content", v.nextLine}});
    }

    // The history: the demo agent's ended chats, the last ended first, each at its end.
    const std::string agent = state.team.empty() ? std::string() : state.team.front().user;
    std::vector<const Session*> ended;
    for (const Session& s : state.sessions)
        if (!s.end.empty() && s.agent == agent)
            ended.push_back(&s);
    // Sorted by ending number, not start order: a chat that began first but ended last heads the
    // history.
    std::sort(ended.begin(), ended.end(), [](const Session* a, const Session* b) { return a->endedAs > b->endedAs; });
    for (const Session* s : ended) {
        const auto known = visitors.find(routedBare(s->visitor));
        const std::string nickname = known == visitors.end() ? userOf(routedBare(s->visitor)) : known->second->persona.nickname;
        rows["history-conversation2"].push_back(
            {{"userjid", routedJid(s->visitor)}, {"nickname", nickname}, {"timestamp", s->end}, {"chatsessionid", s->id}});
    }
    std::map<std::pair<std::string, std::string>, int> perAgent; // (visitor, agent) -> lines
    // Chat records are listed newest first, while the loop over lines further down goes oldest
    // first so that messages read in order.
    for (auto s = state.sessions.rbegin(); s != state.sessions.rend(); ++s) {
        const std::string visitor = routedBare(s->visitor);
        const auto known = visitors.find(visitor);
        const Visitor* v = known == visitors.end() ? nullptr : known->second;
        const std::string user = userOf(visitor);
        rows["message-session"].push_back(
            {{"userjid", visitor}, {"chatsessionid", s->id}, {"agentname", s->agent}, {"requesttime", s->start}});
        rows["chatsession-detail"].push_back({{"chatsessionid", s->id},
                                              {"starttime", s->start},
                                              {"endtime", s->end},
                                              {"fromclient", v ? clientOf(v->persona) : std::string()},
                                              {"ip", v ? v->persona.ip : std::string()},
                                              {"agentname", s->agent},
                                              {"transferagentname", s->transferAgent},
                                              {"subject", s->subject},
                                              {"evaluation", s->evaluation}});
        // Only evaluated chats are listed; one still open is dated by its start.
        if (!s->evaluation.empty())
            rows["chatsession-query"].push_back({{"chatsessionid", s->id},
                                                 {"timestamp", s->end.empty() ? s->start : s->end},
                                                 {"agentname", s->agent},
                                                 {"subject", s->subject},
                                                 {"evaluation", s->evaluation},
                                                 {"remark", s->remark}});
        // Here the agentjid column carries the chat id, so this element can be asked for the lines
        // of one chat as well as for those of one agent, added at the end.
        rows["message-record-agent-count"].push_back(
            {{"userjid", visitor}, {"agentjid", s->id}, {"count", std::to_string(s->lines.size())}});
    }
    for (const Session& s : state.sessions) {
        const std::string visitor = routedBare(s.visitor);
        const std::string user = userOf(visitor);
        const auto known = visitors.find(visitor);
        const Visitor* v = known == visitors.end() ? nullptr : known->second;
        for (const Line& l : s.lines) {
            // Uses the agent stored with the line, so a transferred chat is split between the
            // records of both agents.
            const std::string agentJid = l.agent + "@" + xmppDomain;
            // The visitor's own lines under its user part as the agent knows it.
            const std::string writer = sameAccount(l.writer, user) ? user : l.writer;
            rows["message-record-session"].push_back({{"userjid", visitor},
                                                      {"chatsessionid", s.id},
                                                      {"content", l.text},
                                                      {"timestamp", l.time},
                                                      {"sender", writer}});
            rows["message-record-agent"].push_back({{"userjid", visitor},
                                                    {"agentjid", agentJid},
                                                    {"content", l.text},
                                                    {"timestamp", l.time},
                                                    {"sender", writer}});
            rows["chatsession-msg"].push_back({{"chatsessionid", s.id},
                                               {"timestamp", l.time},
                                               {"sendername", writer},
                                               {"msgbody", l.text}});
            rows["transfer-chat-message"].push_back({{"username", user},
                                                     {"agentname", l.agent},
                                                     {"content", l.text},
                                                     {"timestamp", l.time},
                                                     {"sendername", writer},
                                                     {"fromclient", v ? clientOf(v->persona) : std::string()}});
            // The increment counts each line, and its old value of 0 marks the first of a pair.
            // Two lines under lily and three under the demo agent give two message-agent rows and
            // counts of 2 and 3.
            if (perAgent[{visitor, l.agent}]++ == 0)
                rows["message-agent"].push_back({{"userjid", visitor}, {"agentjid", agentJid}});
        }
    }
    // Has to follow the loop above, since the totals are complete only then.
    for (const auto& [key, count] : perAgent)
        rows["message-record-agent-count"].push_back(
            {{"userjid", key.first}, {"agentjid", key.second + "@" + xmppDomain}, {"count", std::to_string(count)}});
    // A single row, counted from the same list as the history rows, so the two agree.
    rows["history-conversation-count"] = {{{"count", std::to_string(ended.size())}}};
    return rows;
}

} // namespace standin
