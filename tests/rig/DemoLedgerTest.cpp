// The demo's shift tells one story: against the rig, with a plain client as the demo agent,
// visitors come (each with a card of its own), write, and are answered; what they and the agent
// wrote is what the records and the history give back, each line under its writer's user name
// (the visitor's lines on the visitor's side); the typing preview is the visitor's own next line;
// a visitor transferred in brings what it wrote to the colleague; the notice just received, the
// shift's visitors and chats, with today's date, are on the back office's pages.
#include "DemoLedger.h"
#include "AgentToolsDemo.h"
#include "AgentToolsStandIn.h"
#include "BackOfficeStandIn.h"
#include "CoreStandIn.h"
#include "DemoAdminPages.h"
#include "DemoPersonas.h"
#include "DemoRigOptions.h"
#include "DemoShift.h"
#include "DemoShiftRecord.h"
#include "DemoVisitors.h"
#include "RigFixture.h"
#include "RigTestClient.h"

#include <QDate>
#include <QtTest>
#include <httplib.h>

using standin::Stanza;
using testsupport::RigTestClient;

namespace {
const char* const kWorkgroupNs = "http://jabber.org/protocol/workgroup";
}

class DemoLedgerTest : public QObject {
    Q_OBJECT
    testsupport::RigFixture m_rig;
    int m_ids = 0;

    // Sends a request of `element` with these attributes; returns every result of it.
    std::vector<Stanza> ask(RigTestClient& agent, const std::string& element, const std::string& attributes,
                            const std::string& ns = kWorkgroupNs)
    {
        const std::string id = "q" + std::to_string(++m_ids);
        agent.sendXml("<iq type='get' id='" + id + "' to='" + m_rig.workgroupJid() + "'><" + element + " xmlns='" + ns +
                      "' " + attributes + "/></iq>");
        agent.waitFor([&](const Stanza& s) { return s.id == id && s.type == "result"; });
        agent.pump(300); // the rest of a list
        std::vector<Stanza> results;
        for (const Stanza& s : agent.received())
            if (s.id == id && s.type == "result")
                results.push_back(s);
        return results;
    }

    static std::string today() { return QDate::currentDate().toString("yyyy-MM-dd").toStdString(); }

private slots:
    void initTestCase() { QVERIFY2(m_rig.start(), m_rig.error().c_str()); }
    void theShiftIsWhatThePlatformAnswers();
    void aVisitorIsFoundAsTheServerRoutesIt();
    void aVisitorServedTwiceHasTwoChatsAndALastAgent();
    void theSupervisorMonitorsTheShiftsChats();
    void theHistoryIsTheAgentsEndedChatsLastFirst();
    void aVisitorHasOneChatAtATime();
    void theAgentsOnlineAreThoseLoggedIn();
};

void DemoLedgerTest::theShiftIsWhatThePlatformAnswers()
{
    standin::CoreStandIn core(m_rig.standIn());
    core.install();
    standin::DemoLedger ledger("agent1", m_rig.domain());
    ledger.attach(&core);
    backoffice::BackOfficeStandIn office;
    QVERIFY(office.start());
    backoffice::installDemoAdminPages(office);
    ledger.setListener([&office](const standin::DemoLedger::Snapshot& shift) {
        backoffice::installDemoShiftPages(office, "agent1", demoShiftRecord(shift));
    });
    RigTestClient agent(m_rig.server(), "agent1", "pc");
    QVERIFY(agent.login());

    // Two visitors come (Amy on the web, then 小王 on WeChat) and write their first lines.
    standin::DemoVisitors::Options options = testsupport::demoVisitorOptions(m_rig);
    options.joinInterval = std::chrono::milliseconds(400);
    options.lineInterval = std::chrono::milliseconds(3000);
    options.maxActive = 2;
    options.ledger = &ledger;
    standin::DemoVisitors visitors(m_rig.standIn(), options);
    visitors.start();
    // The agent takes visitors: they come.
    agent.sendXml("<iq type='set' id='online' to='" + m_rig.workgroupJid() +
                  "'><change-status xmlns='http://jabber.org/protocol/workgroup' status='online'/></iq>");
    const auto& personas = standin::demoVisitorPersonas();
    const standin::DemoPersona& amy = personas.at(0);
    const standin::DemoPersona& wang = personas.at(1);
    QVERIFY(wang.wechat);
    const std::string amyBare = amy.user + "@" + m_rig.domain();
    const std::string wangBare = wang.user + "@" + m_rig.weixinDomain();
    const Stanza amyJoin = agent.waitFor(
        [&](const Stanza& s) { return s.kind == "message" && s.fromBare() == amyBare && !s.id.empty(); }, 10000);
    const std::string amySession = amyJoin.id;
    const Stanza firstLine = agent.waitFor(
        [&](const Stanza& s) { return s.kind == "message" && s.fromBare() == amyBare && s.body == amy.lines[0]; },
        10000);
    agent.waitFor([&](const Stanza& s) { return s.kind == "message" && s.fromBare() == wangBare; }, 10000);

    // Each visitor's card is its own.
    const auto cardOf = [&](const std::string& user) {
        const auto results = ask(agent, "vcardnote-query", "username='" + user + "'");
        return results.empty() ? Stanza() : results.front();
    };
    const Stanza amyCard = cardOf(amy.user);
    const Stanza wangCard = cardOf(wang.user);
    QCOMPARE(amyCard.field("nickname"), std::string("Amy Chen"));
    QCOMPARE(wangCard.field("nickname"), std::string("王小明"));
    QCOMPARE(wangCard.field("sex"), std::string("男")); // as the card's own choices read in Chinese
    QVERIFY(amyCard.field("mobile") != wangCard.field("mobile"));
    QVERIFY(amyCard.field("address") != wangCard.field("address"));
    // The WeChat visitor's browser, remark and tags, as the agent's requests name it.
    const auto first = [&](const std::string& element, const std::string& attributes,
                           const std::string& ns = kWorkgroupNs) {
        const auto results = ask(agent, element, attributes, ns);
        return results.empty() ? Stanza() : results.front();
    };
    QCOMPARE(first("deviceinfoweb-query", "username='" + wang.user + "'").field("browser"),
             standin::demoField(wang.device, "browser"));
    QCOMPARE(first("query-user-tag2", "username='" + wang.user + "'", "http://jabber.org/protocol/tag").field("city"),
             std::string("杭州"));

    // The agent answers Amy through the workgroup; then her records hold both lines, each under
    // its writer: her user part for hers (the visitor's side), the agent's user name for his.
    const std::string reply = "Let me look at your order.";
    agent.sendXml("<message type='chat' to='" + m_rig.workgroupJid() + "' id='r1'><subject>" + amyBare +
                  "</subject><body>" + reply + "</body></message>");
    std::vector<Stanza> records;
    const auto senderOf = [&](const std::string& content) {
        for (const Stanza& s : records)
            if (s.field("content") == content)
                return s.field("sender");
        return std::string("(missing)");
    };
    for (int tries = 0; tries < 20 && senderOf(reply) == "(missing)"; ++tries)
        records = ask(agent, "message-record-session",
                      "userjid='" + amyBare + "' chatsessionid='" + amySession + "' fromindex='0'");
    QCOMPARE(senderOf(amy.lines[0]), amy.user);
    QCOMPARE(senderOf(reply), std::string("agent1"));
    QVERIFY(records.front().field("timestamp").rfind(today(), 0) == 0);
    // No line of another visitor in her chat.
    for (const Stanza& s : records)
        QVERIFY2(s.field("sender") == amy.user || s.field("sender") == "agent1", s.xml.c_str());

    // The evaluation's messages of her chat name each writer as the platform does: her lines by
    // the user name her JID begins with (so they show on her side), the agent's by his.
    std::map<std::string, std::string> evaluationSenders;
    for (const Stanza& s : ask(agent, "chatsession-msg", "chatsessionid='" + amySession + "'"))
        evaluationSenders[s.field("msgbody")] = s.field("sendername");
    QCOMPARE(evaluationSenders[amy.lines[0]], amy.user);
    QVERIFY(amyBare.rfind(evaluationSenders[amy.lines[0]], 0) == 0);
    QCOMPARE(evaluationSenders[reply], std::string("agent1"));

    // The history lists this shift's chats, today, once ended.
    ledger.closed(amySession);
    bool listed = false;
    for (const Stanza& s : ask(agent, "history-conversation2", "fromindex='0'"))
        if (s.field("chatsessionid") == amySession) {
            listed = true;
            QCOMPARE(s.field("nickname"), amy.nickname);
            QVERIFY(s.field("timestamp").rfind(today(), 0) == 0);
        }
    QVERIFY(listed);

    // The typing preview is each visitor's own next line.
    const auto previewOf = [&](const standin::DemoPersona& p) {
        const std::string domain = p.wechat ? m_rig.weixinDomain() : m_rig.domain();
        const auto results = ask(agent, "msgpreknow", "fulljid='" + p.user + "@" + domain + "'");
        return results.empty() ? std::string() : results.front().field("content");
    };
    for (const standin::DemoPersona* p : {&amy, &wang}) {
        const std::string preview = previewOf(*p);
        QVERIFY2(preview == p->thanks || std::find(p->lines.begin(), p->lines.end(), preview) != p->lines.end(),
                 preview.c_str());
    }

    // A colleague transfers 美美 in and a notice arrives.
    standin::DemoShift::Options shiftOptions = testsupport::demoShiftOptions(m_rig);
    shiftOptions.firstTransfer = std::chrono::milliseconds(100);
    shiftOptions.firstNotice = std::chrono::milliseconds(200);
    shiftOptions.cycle = std::chrono::hours(1);
    shiftOptions.lineInterval = std::chrono::milliseconds(300);
    shiftOptions.ledger = &ledger;
    standin::DemoShift shift(m_rig.standIn(), shiftOptions);
    shift.start();
    const Stanza invite = agent.waitFor([](const Stanza& s) { return s.element == "transfer-chat-invite2"; });
    const std::string mei = invite.field("userjid");
    const std::string meiSession = invite.field("sessionid");
    const standin::DemoPersona& meiPersona = standin::demoTransferredPersonas().at(0);
    agent.sendXml("<iq type='set' id='" + meiSession + "' to='" + m_rig.workgroupJid() +
                  "'><transfer-chat-accept2 xmlns='http://jabber.org/protocol/workgroup' userjid='" + mei +
                  "' usernickname='x' agentjid='" + m_rig.agentFullJid("agent2") + "' chatsessionid='" + meiSession +
                  "'/></iq>");
    // What 美美 wrote to the colleague comes with the chat, under her name.
    const Stanza before = agent.waitFor([&](const Stanza& s) {
        return s.element == "transfer-chat-message" && s.field("content") == meiPersona.lineToColleague;
    });
    QCOMPARE(before.field("sendername"), meiPersona.user);
    const Stanza notice =
        agent.waitFor([](const Stanza& s) { return s.kind == "message" && s.thread.rfind("notice_", 0) == 0; });

    // The agent evaluates Amy's chat and closes it.
    agent.sendXml("<iq type='set' id='e1' to='" + m_rig.workgroupJid() +
                  "'><chatsession-evaluate xmlns='http://jabber.org/protocol/workgroup' chatsessionid='" + amySession +
                  "' userjid='" + amy.user +
                  "' subject='Delivery' evaluation='veryuseful' remark='Lamp resent'/></iq>");
    agent.sendXml("<iq type='set' id='" + amySession + "' to='" + m_rig.workgroupJid() +
                  "'><close-session-byagent2 xmlns='http://jabber.org/protocol/workgroup' userjid='" + amyBare +
                  "' chatsessionid='" + amySession + "'/></iq>");
    const auto detailOfAmy = [&] {
        const auto results = ask(agent, "chatsession-detail", "chatsessionid='" + amySession + "'");
        return results.empty() ? Stanza() : results.front();
    };
    QTRY_VERIFY_WITH_TIMEOUT(!detailOfAmy().field("endtime").empty(), 5000);
    const Stanza detail = detailOfAmy();
    QCOMPARE(detail.field("evaluation"), std::string("veryuseful"));
    QCOMPARE(detail.field("fromclient"), std::string("web"));
    QCOMPARE(detail.field("ip"), amy.ip);
    QVERIFY(detail.field("starttime").rfind(today(), 0) == 0);

    // The back office's pages: the notice just received, the shift's visitors and chats, today.
    httplib::Client http(office.baseUrl());
    const auto pageText = [&](const std::string& path) {
        const auto answer = http.Get(("/admin/" + path).c_str());
        return answer ? answer->body : std::string();
    };
    QTRY_VERIFY_WITH_TIMEOUT(pageText("notifmyreceived.php").find(notice.subject) != std::string::npos, 5000);
    const std::string customers = pageText("crmcrm.php");
    QVERIFY2(customers.find("Amy Chen") != std::string::npos && customers.find("王小明") != std::string::npos &&
                 customers.find(today()) != std::string::npos,
             customers.c_str());
    QVERIFY(customers.find("2024") == std::string::npos);
    const std::string chats = pageText("agentquerychatsessions.php");
    QVERIFY2(chats.find(amySession) != std::string::npos && chats.find(meiSession) != std::string::npos &&
                 chats.find(today()) != std::string::npos,
             chats.c_str());
    const std::string evaluations = pageText("crmchatevaluation.php");
    QVERIFY2(evaluations.find(amySession) != std::string::npos && evaluations.find("veryuseful") != std::string::npos,
             evaluations.c_str());
    // Her closed chat is among those to check.
    QVERIFY(pageText("checkerquerychatsessions.php").find(amySession) != std::string::npos);
    // No page of the CRM, of quality checks or of notices is from another year's made-up data.
    for (const char* page : {"crmcrm.php", "crmchatevaluation.php", "crmblocked.php", "checkerquerychatsessions.php",
                             "checkerqueryqualitychecker.php", "checkerqueryleavemsg.php", "agentquerychatsessions.php",
                             "agentqueryleavemsg.php", "agentqueryqualitychecker.php", "notifmyreceived.php",
                             "notifsendbyme.php"})
        QVERIFY2(pageText(page).find("2024-") == std::string::npos, (page + pageText(page)).c_str());
    // The notice the agent sent is valid from today on.
    const std::string sent = pageText("notifsendbyme.php");
    QVERIFY2(sent.find(standin::DemoLedger::day(7)) != std::string::npos, sent.c_str());
    // The statistics are the shift's: its visitors' cities and its agents, by the names the
    // roster shows.
    const std::string cities = pageText("statsadmincrmlocation.php");
    QVERIFY2(cities.find("Suzhou") != std::string::npos && cities.find("杭州") != std::string::npos &&
                 cities.find("Beijing") == std::string::npos,
             cities.c_str());
    const std::string agents = pageText("statsagentagentchatsessioncount.php");
    for (const standin::DemoLedger::Member& member : standin::DemoLedger::team("agent1"))
        QVERIFY2(agents.find(">" + member.nickname + "<") != std::string::npos, agents.c_str());
    QVERIFY2(agents.find("agent2") == std::string::npos, agents.c_str());
    // The knowledge base's files download from the back office.
    installDemoLibraryFiles(office);
    for (const standin::DemoLedger::LibraryFile& file : standin::DemoLedger::libraryFiles()) {
        const auto answer = http.Get(("/files/" + file.name).c_str());
        QVERIFY(answer && answer->status == 200);
        QVERIFY(answer->body.rfind("%PDF-", 0) == 0);
    }

    shift.stop();
    visitors.stop();
    ledger.setListener(nullptr);
    office.stop();
    core.uninstall();
    agent.logout();
    Q_UNUSED(firstLine);
}

// The server hands a WeChat visitor's JID on in lower case: the card, remark, device and typing
// preview of a visitor whose openid has capitals are found by the JID the agent's requests name.
void DemoLedgerTest::aVisitorIsFoundAsTheServerRoutesIt()
{
    standin::CoreStandIn core(m_rig.standIn());
    core.install();
    standin::DemoLedger ledger("agent1", m_rig.domain());
    ledger.attach(&core);
    standin::DemoPersona persona = standin::demoVisitorPersonas().at(1);
    persona.user = "oMiXeD_9q";
    const std::string jid = persona.user + "@" + m_rig.weixinDomain() + "/weixin";
    ledger.visitorCame(persona, jid, "mixed-1", "agent1");
    ledger.setNextLine(jid, "in a moment");
    RigTestClient agent(m_rig.server(), "agent1", "pc");
    QVERIFY(agent.login());
    const std::string routed = "omixed_9q@" + m_rig.weixinDomain();
    const auto first = [&](const std::string& element, const std::string& attributes) {
        const auto results = ask(agent, element, attributes);
        return results.empty() ? Stanza() : results.front();
    };
    QCOMPARE(first("vcardnote-query", "username='omixed_9q'").field("nickname"),
             standin::demoField(persona.card, "nickname"));
    QCOMPARE(first("deviceinfoweb-query", "username='omixed_9q'").field("browser"),
             standin::demoField(persona.device, "browser"));
    QCOMPARE(first("msgpreknow", "fulljid='" + routed + "'").field("content"), std::string("in a moment"));
    agent.sendXml("<iq type='get' id='rq' to='" + m_rig.workgroupJid() +
                  "'><remark-query xmlns='http://jabber.org/protocol/workgroup' jid='" + routed + "/weixin'/></iq>");
    const Stanza remark = agent.waitFor([](const Stanza& s) { return s.element == "remark-query-result"; });
    QCOMPARE(remark.field("remarknickname"), persona.remarkName);
    QVERIFY2(remark.xml.find(persona.remark) != std::string::npos, remark.xml.c_str());
    core.uninstall();
    agent.logout();
}

// "接入次数" and the last agent: a visitor's chats are counted, and its last ended chat names the
// agent who served it, whatever form of the visitor's JID is asked.
void DemoLedgerTest::aVisitorServedTwiceHasTwoChatsAndALastAgent()
{
    standin::DemoLedger ledger("agent1", m_rig.domain());
    const standin::DemoPersona& amy = standin::demoVisitorPersonas().at(0);
    const std::string jid = amy.user + "@" + m_rig.domain() + "/web";
    ledger.visitorCame(amy, jid, "twice-1", "lily");
    ledger.closed("twice-1");
    ledger.visitorCame(amy, jid, "twice-2", "agent1");
    ledger.visitorCame(standin::demoVisitorPersonas().at(2), "visitor-li@" + m_rig.domain() + "/android", "once-1",
                       "agent1");
    standin::AgentToolsState state;
    state.xmppDomain = m_rig.domain();
    standin::AgentToolsStandIn tools(m_rig.standIn(), state);
    tools.install();
    ledger.attach(nullptr, &tools);
    RigTestClient agent(m_rig.server(), "agent1", "pc");
    QVERIFY(agent.login());
    const auto statsOf = [&](const std::string& userjid) {
        const auto results = ask(agent, "stats", "userjid='" + userjid + "'");
        return results.empty() ? Stanza() : results.front();
    };
    const std::string firstStart = ledger.snapshot().sessions.at(0).start;
    for (const std::string& asked : {jid, amy.user + "@" + m_rig.domain()}) {
        const Stanza amyStats = statsOf(asked);
        QCOMPARE(amyStats.field("count"), std::string("2"));
        QCOMPARE(amyStats.field("agent"), std::string("lily"));
        QCOMPARE(amyStats.field("timestamp"), firstStart);
    }
    // A first visit: this chat, by the agent serving it.
    const Stanza li = statsOf("visitor-li@" + m_rig.domain() + "/android");
    QCOMPARE(li.field("count"), std::string("1"));
    QCOMPARE(li.field("agent"), std::string("agent1"));
    tools.uninstall();
    agent.logout();
}

// The demo's supervisor (role "1") sees the chats going on in the monitoring, by the visitor's
// JID as routed and the agent serving it; the demo agent (role "0") may not monitor.
void DemoLedgerTest::theSupervisorMonitorsTheShiftsChats()
{
    const standin::DemoLedger::Member supervisor = standin::DemoLedger::supervisor();
    m_rig.server().addUser(supervisor.user);
    standin::DemoLedger ledger("agent1", m_rig.domain());
    const standin::DemoPersona& amy = standin::demoVisitorPersonas().at(0);
    const standin::DemoPersona& li = standin::demoVisitorPersonas().at(2);
    const std::string amyJid = amy.user + "@" + m_rig.domain() + "/web";
    ledger.visitorCame(amy, amyJid, "monitor-1", "agent1");
    ledger.visitorCame(li, "visitor-li@" + m_rig.domain() + "/android", "monitor-2", "agent1");
    ledger.closed("monitor-2");
    standin::AgentToolsState state = standin::demoAgentToolsState(
        m_rig.domain(), {{"agent1", "Demo agent"}, {supervisor.user, supervisor.nickname, "1"}});
    standin::AgentToolsStandIn tools(m_rig.standIn(), state);
    tools.install();
    ledger.attach(nullptr, &tools);
    ledger.said("monitor-1", amy.user, amy.lines[0]); // any change publishes the ledger

    RigTestClient lead(m_rig.server(), supervisor.user, "pc");
    QVERIFY(lead.login());
    const std::vector<Stanza> chats = ask(lead, "monitor-currentchats", "");
    QCOMPARE(chats.size(), std::size_t(1));
    QCOMPARE(chats.front().field("chatsessionid"), std::string("monitor-1"));
    QCOMPARE(chats.front().field("userjid"), amyJid);
    QCOMPARE(chats.front().field("agentname"), std::string("agent1"));
    QCOMPARE(chats.front().field("agentnickname"), std::string("Demo agent"));
    const std::vector<Stanza> stats = ask(lead, "monitor-stats", "");
    QVERIFY(!stats.empty());
    QCOMPARE(stats.front().field("chatting"), std::string("1"));
    lead.logout();

    RigTestClient agent(m_rig.server(), "agent1", "pc");
    QVERIFY(agent.login());
    const std::string id = "forbidden-monitor";
    agent.sendXml("<iq type='get' id='" + id + "' to='" + m_rig.workgroupJid() +
                  "'><monitor-currentchats xmlns='http://jabber.org/protocol/workgroup'/></iq>");
    QCOMPARE(agent.waitFor([&](const Stanza& s) { return s.id == id; }).type, std::string("error"));
    tools.uninstall();
    agent.logout();
}

// The closed chats' history pages through the demo agent's ended chats, the last ended first,
// each at the time it ended, and counts them: chats going on and the colleagues' are not there.
void DemoLedgerTest::theHistoryIsTheAgentsEndedChatsLastFirst()
{
    standin::CoreStandIn core(m_rig.standIn());
    core.install();
    standin::DemoLedger ledger("agent1", m_rig.domain());
    ledger.attach(&core);
    const auto& personas = standin::demoVisitorPersonas();
    const auto jidOf = [&](std::size_t i) {
        return personas.at(i).user + "@" + (personas.at(i).wechat ? m_rig.weixinDomain() : m_rig.domain()) + "/" +
            personas.at(i).resource;
    };
    ledger.visitorCame(personas.at(0), jidOf(0), "h-1", "agent1");
    ledger.visitorCame(personas.at(1), jidOf(1), "h-2", "agent1");
    ledger.visitorCame(personas.at(2), jidOf(2), "h-3", "lily");
    ledger.visitorCame(personas.at(3), jidOf(3), "h-4", "agent1");
    ledger.closed("h-2");
    ledger.closed("h-3");
    ledger.closed("h-1"); // h-4 goes on
    RigTestClient agent(m_rig.server(), "agent1", "pc");
    QVERIFY(agent.login());
    std::vector<std::string> sessions;
    for (const Stanza& s : ask(agent, "history-conversation2", "fromindex='0'")) {
        sessions.push_back(s.field("chatsessionid"));
        QVERIFY(!s.field("nickname").empty());
    }
    QCOMPARE(sessions, (std::vector<std::string>{"h-1", "h-2"}));
    const std::vector<Stanza> count = ask(agent, "history-conversation-count", "");
    QVERIFY(!count.empty());
    QCOMPARE(count.front().field("count"), std::string("2"));
    core.uninstall();
    agent.logout();
}

// A visitor has one chat at a time: a new chat of a visitor whose earlier chat went on (a
// colleague's transfer of it again) ends that one, and the monitoring lists the visitor once.
void DemoLedgerTest::aVisitorHasOneChatAtATime()
{
    standin::DemoLedger ledger("agent1", m_rig.domain());
    const standin::DemoPersona& tom = standin::demoTransferredPersonas().back();
    const std::string jid = tom.user + "@" + m_rig.domain() + "/" + tom.resource;
    ledger.visitorCame(tom, jid, "again-1", "lily");
    ledger.visitorCame(tom, jid, "again-2", "lily");
    const auto chats = standin::DemoLedger::currentChats(ledger.snapshot());
    QCOMPARE(chats.size(), std::size_t(1));
    QCOMPARE(chats.front().chatsessionid, std::string("again-2"));
    QVERIFY(!ledger.snapshot().sessions.front().end.empty());
}

// The monitor counts the agents logged in: an agent who quit counts as offline.
void DemoLedgerTest::theAgentsOnlineAreThoseLoggedIn()
{
    const standin::DemoLedger::Member supervisor = standin::DemoLedger::supervisor();
    m_rig.server().addUser(supervisor.user);
    standin::AgentToolsState state = standin::demoAgentToolsState(
        m_rig.domain(), {{"agent1", "Demo agent"}, {"agent2", "Colleague"}, {supervisor.user, supervisor.nickname, "1"}});
    standin::AgentToolsStandIn tools(m_rig.standIn(), state);
    tools.install();
    RigTestClient agent(m_rig.server(), "agent1", "pc");
    QVERIFY(agent.login());
    agent.sendXml("<iq type='set' id='quit' to='" + m_rig.workgroupJid() +
                  "'><change-status xmlns='http://jabber.org/protocol/workgroup' status='quit'/></iq>");
    agent.waitFor([](const Stanza& s) { return s.id == "quit"; });
    agent.logout();
    RigTestClient lead(m_rig.server(), supervisor.user, "pc");
    QVERIFY(lead.login());
    const std::vector<Stanza> stats = ask(lead, "monitor-stats", "");
    QVERIFY(!stats.empty());
    QCOMPARE(stats.front().field("online"), std::string("2"));
    QCOMPARE(stats.front().field("offline"), std::string("1"));
    tools.uninstall();
    lead.logout();
}

QTEST_GUILESS_MAIN(DemoLedgerTest)
#include "DemoLedgerTest.moc"
