#include "DemoShift.h"

#include "StanzaXml.h"
#include "WorkgroupStandIn.h"

#include <ctime>

namespace standin {

namespace {

    const char* const kWorkgroupNs = "http://jabber.org/protocol/workgroup";

    struct Transferred {
        const char* user;
        const char* nickname;
        const char* comment;
        const char* lines[3];
    };

    const Transferred kTransferred[] = {
        {"visitor-mei",
         "美美",
         "发票问题，请帮忙处理",
         {"你好，我需要开一张增值税专用发票。", "公司抬头是杭州示例科技有限公司。", "好的，谢谢！"}},
        {"visitor-tom",
         "Tom",
         "wants to talk about a refund",
         {"Hello, my colleague said you handle refunds.", "I returned the headphones on Monday.", "Great, thanks!"}},
    };

    struct NoticeText {
        const char* title;
        const char* content;
    };

    const NoticeText kNotices[] = {
        {"今晚22:00系统维护", "今晚22:00至22:30进行系统维护，期间请勿关闭工作台，未结束的会话会自动保留。"},
        {"New refund policy", "From next Monday refunds up to 200 yuan are approved in the chat, without a ticket."},
    };

} // namespace

DemoShift::DemoShift(WorkgroupStandIn& standIn, Options options) : m_standIn(standIn), m_options(std::move(options))
{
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
    stop();
}

void DemoShift::start()
{
    const auto now = std::chrono::steady_clock::now();
    m_nextTransfer = now + m_options.firstTransfer;
    m_nextNotice = now + m_options.firstNotice;
    if (m_teamwork)
        m_teamwork->start(now);
    m_thread = std::thread([this] { run(); });
}

void DemoShift::stop()
{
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
    if (now >= m_nextTransfer) {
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
    // The agent's acceptance of the transferred visitor.
    for (const Stanza& s : m_standIn.received([this](const Stanza& s) {
             return s.sequence > m_seen && s.kind == "iq" && s.element == "transfer-chat-accept2";
         })) {
        m_seen = std::max(m_seen, s.sequence);
        if (s.field("chatsessionid") == m_transferredSession || s.id == m_transferredSession) {
            m_accepted = true;
            m_nextLine = now + m_options.lineInterval / 2;
        }
    }
    const Transferred& visitor = kTransferred[(m_transfers - 1) % 2];
    if (m_accepted && now >= m_nextLine && m_linesSaid < 3) {
        xml::ChatMessage m;
        m.from = m_transferredJid;
        m.to = m_options.agentJid;
        m.id = m_transferredSession;
        m.subject = visitor.nickname;
        m.body = visitor.lines[m_linesSaid++];
        m_standIn.sendMessage(m);
        m_nextLine = now + m_options.lineInterval;
    }
}

void DemoShift::transferIn()
{
    const Transferred& visitor = kTransferred[m_transfers % 2];
    ++m_transfers;
    m_transferredJid = std::string(visitor.user) + "@" + m_options.xmppDomain + "/web";
    m_transferredSession =
        "demoT" + std::to_string(static_cast<long>(std::time(nullptr))) + "-" + std::to_string(m_transfers);
    m_accepted = false;
    m_linesSaid = 0;
    m_seen = m_standIn.lastSequence();
    const std::string workgroup = m_options.workgroupJid.substr(0, m_options.workgroupJid.find('@'));
    m_standIn.push(m_options.agentJid,
                   xml::element("transfer-chat-invite2", kWorkgroupNs,
                                {{"userjid", m_transferredJid},
                                 {"usernickname", visitor.nickname},
                                 {"agentjid", m_options.colleagueJid},
                                 {"sessionid", m_transferredSession},
                                 {"comment", visitor.comment},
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
    m.thread = "notice_" + type + "_demo" + std::to_string(m_notices) + "_0_" + colleague + "_2027-01-31 18:00:00";
    m.body = notice.content;
    m_standIn.sendMessage(m);
}

} // namespace standin
