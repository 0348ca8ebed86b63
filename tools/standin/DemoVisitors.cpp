/*
 * Drives scripted visitors from one background thread that wakes about four times a second and
 * decides by time points. Each pass brings the ledger and the agent's status up to date, matches
 * the agent's new messages to visitors, lets at most one visitor join, and then lets those whose
 * time has come speak, wait or leave. The visitor list has no lock: it belongs to that thread
 * while it runs and is freed after the thread has ended.
 */
#include "DemoVisitors.h"

#include "DemoLedger.h"
#include "DemoPersonas.h"
#include "WorkgroupStandIn.h"

#include <algorithm>
#include <ctime>
#include <memory>

namespace standin {
namespace {

    std::string sessionId(int n)
    {
        return "demo" + std::to_string(static_cast<long>(std::time(nullptr))) + "-" + std::to_string(n);
    }

} // namespace

struct DemoVisitors::Visitor {
    const DemoPersona* persona;
    std::string jid;
    std::string session;
    size_t nextLine = 0;
    std::chrono::steady_clock::time_point nextAt;
    int pendingAnswers = 0;
    bool answered = false; // the agent has written to it
    std::chrono::steady_clock::time_point leaveBy; // unanswered, it leaves then
    bool left = false;
};

DemoVisitors::DemoVisitors(WorkgroupStandIn& standIn, Options options)
    : m_standIn(standIn)
    , m_options(std::move(options))
    , m_agent(m_options.agentJid)
{
}

DemoVisitors::~DemoVisitors()
{
    stop();
}

void DemoVisitors::setAutomatic(std::function<bool(const std::string& text)> automatic)
{
    m_options.automatic = std::move(automatic);
}

void DemoVisitors::start()
{
    m_thread = std::thread([this] { run(); });
}

void DemoVisitors::stop()
{
    m_stop = true;
    // The thread uses m_active without a lock, so it has to end before the visitors are deleted;
    // that can take the rest of its 250 ms sleep. A second call finds nothing to join or delete.
    if (m_thread.joinable())
        m_thread.join();
    for (Visitor* v : m_active)
        delete v;
    m_active.clear();
}

void DemoVisitors::run()
{
    while (!m_stop) {
        tick(std::chrono::steady_clock::now());
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
}

void DemoVisitors::say(Visitor& v, const std::string& body)
{
    xml::ChatMessage m;
    m.from = v.jid;
    m.to = m_options.agentJid;
    m.id = v.session;
    m.subject = v.persona->nickname;
    m.body = body;
    m_standIn.sendMessage(m);
    // Matches only at the start of the text: control texts such as the leave notice are sent, but
    // not recorded as the visitor's words.
    if (m_options.ledger && body.rfind("system_info:", 0) != 0)
        m_options.ledger->said(v.session, v.persona->user, body);
}

// What the visitor writes next, as the typing preview shows it.
void DemoVisitors::tellNextLine(const Visitor& v)
{
    if (!m_options.ledger)
        return;
    // Same precedence as in tick: the thanks come before the next line. With neither left, the
    // preview is set to an empty text.
    std::string next;
    if (v.pendingAnswers > 0)
        next = v.persona->thanks;
    else if (v.nextLine < v.persona->lines.size())
        next = v.persona->lines[v.nextLine];
    m_options.ledger->setNextLine(v.jid, next);
}

const DemoPersona* DemoVisitors::nextPersona()
{
    const std::vector<DemoPersona>& personas = demoVisitorPersonas();
    // Searches in turn from m_nextPersona: with 5 personas, the index at 3 and persona 3 still
    // here, it takes 4 and moves the index to (3 + 1 + 1) % 5 = 0. When it finds none, the index
    // stays.
    for (std::size_t i = 0; i < personas.size(); ++i) {
        const DemoPersona& p = personas[(m_nextPersona + i) % personas.size()];
        if (std::none_of(m_active.begin(), m_active.end(), [&p](const Visitor* v) { return v->persona == &p; })) {
            m_nextPersona = (m_nextPersona + i + 1) % personas.size();
            return &p;
        }
    }
    return nullptr;
}

void DemoVisitors::tick(std::chrono::steady_clock::time_point now)
{
    if (m_options.ledger)
        m_options.ledger->catchUp(m_standIn);
    // Read before catchUp, so that the first login is noticed once and m_nextJoin is set from it
    // only then.
    const bool wasOnline = m_agent.everOnline();
    m_agent.catchUp(m_standIn);
    if (!m_agent.everOnline())
        return; // the shift begins with the agent's first login
    if (!wasOnline)
        m_nextJoin = now + m_options.firstJoin;
    // A reply of the agent reaches the workgroup with the visitor's JID as subject (a WeChat
    // visitor's goes to the visitor itself, as WeChat's message); what the workstation sends by
    // itself is no answer.
    for (const Stanza& s : m_standIn.received(
             [this](const Stanza& s) { return s.sequence > m_seen && s.kind == "message" && !s.body.empty(); })) {
        // Raised for messages that match no visitor too, so that the next pass doesn't go through
        // them again.
        m_seen = std::max(m_seen, s.sequence);
        for (Visitor* v : m_active) {
            const bool toWeixin = sameAccount(s.to, v->jid);
            if (!toWeixin && !sameAccount(s.subject, v->jid))
                continue;
            if (m_options.automatic && m_options.automatic(toWeixin ? weixinText(s.body) : s.body))
                continue;
            ++v->pendingAnswers;
            v->answered = true;
            // One waiting for an answer thanks for it soon.
            v->nextAt = std::min(v->nextAt, now + m_options.lineInterval / 2);
            tellNextLine(*v);
        }
    }
    const DemoPersona* persona = nullptr;
    // nextPersona comes last because it moves m_nextPersona: asked while the agent is away or all
    // places are taken, it would pass over personas who never joined.
    if (m_agent.online() && now >= m_nextJoin && static_cast<int>(m_active.size()) < m_options.maxActive &&
        (persona = nextPersona()) != nullptr) {
        const DemoPersona& p = *persona;
        auto* v = new Visitor{&p, {}, sessionId(m_joined), 0, now + m_options.lineInterval / 2, 0, false, {}, false};
        // m_joined doesn't include this visitor yet: with impatientEvery 3, the counts 2 and 5
        // match, the 3rd and 6th visitor. The first test also keeps a zero out of the modulo.
        const bool impatient =
            m_options.impatientEvery > 0 && m_joined % m_options.impatientEvery == m_options.impatientEvery - 1;
        v->leaveBy = now + (impatient ? m_options.shortPatience : m_options.patience);
        const std::string domain = p.wechat ? m_options.wechatDomain : m_options.xmppDomain;
        v->jid = p.user + "@" + domain + "/" + p.resource;
        ++m_joined;
        m_nextJoin = now + m_options.joinInterval;
        xml::ChatMessage join;
        join.from = v->jid;
        join.to = m_options.agentJid;
        join.id = v->session;
        if (p.resource == "web") {
            join.subject = p.nickname + "__" + p.ip + "__" + p.location;
            join.body = "system_info:visitor_join_chat_session2";
        } else {
            join.subject = p.nickname;
            join.body = "system_info:visitor_join_chat_session";
        }
        if (m_options.ledger) {
            const std::string agent = m_options.agentJid.substr(0, m_options.agentJid.find('@'));
            m_options.ledger->visitorCame(p, v->jid, v->session, agent);
            tellNextLine(*v);
        }
        m_standIn.sendMessage(join);
        m_active.push_back(v);
    }
    for (auto it = m_active.begin(); it != m_active.end();) {
        Visitor& v = **it;
        if (now >= v.nextAt) {
            if (v.pendingAnswers > 0) {
                v.pendingAnswers = 0;
                say(v, v.persona->thanks);
            } else if (v.nextLine < v.persona->lines.size()) {
                say(v, v.persona->lines[v.nextLine++]);
            } else if (!v.answered && now < v.leaveBy) {
                // Nothing to do until its patience ends; an answer before that pulls nextAt
                // forward in the message loop above.
                v.nextAt = v.leaveBy; // still waiting for a first answer
                ++it;
                continue;
            } else {
                say(v, "system_info:visitor_leave_chat_session");
                v.left = true;
                if (m_options.ledger)
                    m_options.ledger->closed(v.session);
            }
            tellNextLine(v);
            // With the default interval the next line follows after 6 s; once no lines are left,
            // the visitor lingers 30 s after its last line or its thanks before it may leave.
            v.nextAt = now + m_options.lineInterval * (v.nextLine < v.persona->lines.size() ? 1 : 5);
        }
        if (v.left) {
            delete *it;
            it = m_active.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace standin
