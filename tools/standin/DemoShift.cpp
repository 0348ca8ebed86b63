/*
 * Drives the timed events around the demo agent from one background thread. The thread calls tick
 * four times a second or a little less; tick waits for the agent's first login, then starts
 * transfers and notices when their times are due and passes the time on to DemoTeamwork. A
 * transfer sets the session, and later ticks watch for its acceptance before they send the
 * visitor's lines. Apart from the atomic stop flag, the shift's state has no lock, so tick and
 * what it calls belong to that thread alone.
 */
#include "DemoShift.h"

#include "DemoLedger.h"
#include "DemoPersonas.h"
#include "StanzaXml.h"
#include "WorkgroupStandIn.h"

#include <ctime>

namespace standin {

namespace {

    const char* const kWorkgroupNs = "http://jabber.org/protocol/workgroup";

    struct NoticeText {
        const char* title;
        const char* content;
    };

    // sendNotice picks the text and the urgency by the same odd or even count, so the first entry
    // goes out as urgent. The divisor 2 is written out there and has to change if entries are
    // added.
    const NoticeText kNotices[] = {
        {"今晚22:00系统维护", "今晚22:00至22:30进行系统维护，期间请勿关闭工作台，未结束的会话会自动保留。"},
        {"New refund policy", "From next Monday refunds up to 200 yuan are approved in the chat, without a ticket."},
    };

} // namespace

// The options are moved into the member first, so the agent's JID is read from m_options and not
// from the emptied parameter. This relies on m_options being declared before m_agent.
DemoShift::DemoShift(WorkgroupStandIn& standIn, Options options)
    : m_standIn(standIn)
    , m_options(std::move(options))
    , m_agent(m_options.agentJid)
{
    // Without colleagues m_teamwork stays null, and its users test for that.
    if (m_options.teamwork.colleagues.empty())
        return;
    DemoTeamwork::Options teamwork = m_options.teamwork;
    teamwork.agentJid = m_options.agentJid;
    teamwork.workgroupJid = m_options.workgroupJid;
    teamwork.cycle = m_options.cycle;
    m_teamwork = std::make_unique<DemoTeamwork>(std::move(teamwork));
}

DemoShift::~DemoShift()
{
    // A std::thread destroyed while still joinable ends the program, so the destructor has to join
    // it.
    stop();
}

void DemoShift::start()
{
    // Call this once: assigning over a running thread would end the program, and m_stop isn't set
    // back after a stop.
    m_thread = std::thread([this] { run(); });
}

void DemoShift::stop()
{
    // The thread is joined before the teamwork is stopped, so no tick can be using the colleagues
    // meanwhile. The wait lasts up to one sleep plus the tick in progress. A second call finds
    // nothing to join.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_teamwork)
        m_teamwork->stop();
}

void DemoShift::run()
{
    while (!m_stop) {
        tick(std::chrono::steady_clock::now());
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
}

void DemoShift::tick(std::chrono::steady_clock::time_point now)
{
    m_agent.catchUp(m_standIn);
    if (!m_begun) {
        if (!m_agent.everOnline())
            return; // the shift begins with the agent's first login
        m_begun = true;
        m_nextTransfer = now + m_options.firstTransfer;
        m_nextNotice = now + m_options.firstNotice;
        if (m_teamwork)
            m_teamwork->start(now);
    }
    // If the agent is offline at the due time, this turn is dropped and the next comes a full
    // cycle later. m_transfers doesn't advance then, so the same visitor is still next.
    if (now >= m_nextTransfer) {
        if (m_agent.online()) // a colleague hands a chat only to an agent who takes visitors
            transferIn();
        m_nextTransfer = now + m_options.cycle;
    }
    if (now >= m_nextNotice) {
        sendNotice();
        m_nextNotice = now + m_options.cycle;
    }
    if (m_teamwork)
        m_teamwork->tick(now);
    if (m_transferredJid.empty())
        return;
    if (m_options.ledger)
        m_options.ledger->catchUp(m_standIn);
    // The agent's acceptance of the transferred visitor.
    for (const Stanza& s : m_standIn.received([this](const Stanza& s) {
             return s.sequence > m_seen && s.kind == "iq" && s.element == "transfer-chat-accept2";
         })) {
        m_seen = std::max(m_seen, s.sequence);
        // An acceptance counts if either its session field or its stanza id names the current
        // session; one for an earlier transfer is passed over.
        if (s.field("chatsessionid") == m_transferredSession || s.id == m_transferredSession) {
            m_accepted = true;
            // The first line comes after half an interval, 3500 ms with the default of 7000.
            m_nextLine = now + m_options.lineInterval / 2;
        }
    }
    const auto& personas = demoTransferredPersonas();
    // transferIn has already raised the count, hence the minus one: with two personas, counts 1, 2
    // and 3 give indexes 0, 1 and 0.
    const DemoPersona& visitor = personas[(m_transfers - 1) % personas.size()];
    const int lines = static_cast<int>(visitor.lines.size());
    if (m_accepted && now >= m_nextLine && m_linesSaid < lines) {
        xml::ChatMessage m;
        m.from = m_transferredJid;
        m.to = m_options.agentJid;
        m.id = m_transferredSession;
        m.subject = visitor.nickname;
        m.body = visitor.lines[m_linesSaid++];
        m_standIn.sendMessage(m);
        m_nextLine = now + m_options.lineInterval;
        if (m_options.ledger) {
            m_options.ledger->said(m_transferredSession, visitor.user, m.body);
            m_options.ledger->setNextLine(m_transferredJid, m_linesSaid < lines ? visitor.lines[m_linesSaid] : "");
        }
    }
}

void DemoShift::transferIn()
{
    const auto& personas = demoTransferredPersonas();
    const DemoPersona& visitor = personas[m_transfers % personas.size()];
    ++m_transfers;
    m_transferredJid = visitor.user + "@" + m_options.xmppDomain + "/" + visitor.resource;
    m_transferredSession =
        "demoT" + std::to_string(static_cast<long>(std::time(nullptr))) + "-" + std::to_string(m_transfers);
    m_accepted = false;
    m_linesSaid = 0;
    // Remembering the last sequence number before the invitation goes out keeps older stanzas from
    // being taken for its acceptance.
    m_seen = m_standIn.lastSequence();
    // Keeps the part before the "@", so "wg1@workgroup.<domain>" becomes "wg1".
    const std::string workgroup = m_options.workgroupJid.substr(0, m_options.workgroupJid.find('@'));
    if (m_options.ledger) {
        // The visitor came to the colleague first, who passes the chat on.
        const std::string colleague = m_options.colleagueJid.substr(0, m_options.colleagueJid.find('@'));
        m_options.ledger->visitorCame(visitor, m_transferredJid, m_transferredSession, colleague);
        m_options.ledger->said(m_transferredSession, visitor.user, visitor.lineToColleague);
        m_options.ledger->said(m_transferredSession, colleague, visitor.colleagueAnswer);
        m_options.ledger->setNextLine(m_transferredJid, visitor.lines.empty() ? "" : visitor.lines.front());
    }
    m_standIn.push(m_options.agentJid,
                   xml::element("transfer-chat-invite2", kWorkgroupNs,
                                {{"userjid", m_transferredJid},
                                 {"usernickname", visitor.nickname},
                                 {"agentjid", m_options.colleagueJid},
                                 {"sessionid", m_transferredSession},
                                 {"comment", visitor.transferComment},
                                 {"workgroup", workgroup}}));
}

void DemoShift::sendNotice()
{
    const NoticeText& notice = kNotices[m_notices % 2];
    const std::string type = m_notices % 2 == 0 ? "0" : "1"; // urgent, then common
    ++m_notices;
    const std::string colleague = m_options.colleagueJid.substr(0, m_options.colleagueJid.find('@'));
    xml::ChatMessage m;
    m.from = m_options.workgroupJid;
    m.to = m_options.agentJid.substr(0, m_options.agentJid.find('/'));
    m.id = xml::newId();
    m.subject = notice.title;
    // The count has been raised already, so the first id is "demo1". The thread text below and the
    // ledger entry share this id.
    const std::string id = "demo" + std::to_string(m_notices);
    const std::string expiry = DemoLedger::day(7) + " 18:00:00"; // a week from today
    m.thread = "notice_" + type + "_" + id + "_0_" + colleague + "_" + expiry;
    m.body = notice.content;
    m_standIn.sendMessage(m);
    if (m_options.ledger)
        m_options.ledger->noticeArrived({id, notice.title, notice.content, colleague, type, expiry, {}});
}

} // namespace standin
