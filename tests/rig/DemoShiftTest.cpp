// The demo's shift against the rig, with a plain client as the demo agent: a colleague's
// transfer invitation reaches the agent, the transferred visitor writes under the session of the
// invitation once the agent accepts (and not before), and the workgroup's notices arrive urgent
// first, then common, each with a thread the workstation reads as a notice. Colleagues logged
// in to the server open a chat group with the agent in it, write there once the agent has
// joined its room, and raise a cooperation task that the workgroup service keeps and the
// agent is told about.
#include "DemoRigOptions.h"
#include "DemoShift.h"
#include "AgentToolsStandIn.h"
#include "DemoPersonas.h"
#include "DemoVisitors.h"
#include "RigFixture.h"
#include "RigTestClient.h"

#include "workgroup/core/ChatMessageFields.h"

#include <QtTest>
#include <mutex>
#include <set>

using standin::Stanza;
using testsupport::RigTestClient;

class DemoShiftTest : public QObject {
    Q_OBJECT
    testsupport::RigFixture m_rig;

    // The shift around agent1, with agent2 as the transferring colleague.
    standin::DemoShift::Options shiftOptions() { return testsupport::demoShiftOptions(m_rig); }

    // The agent takes visitors: the shift begins.
    void goOnline(RigTestClient& agent)
    {
        agent.sendXml("<iq type='set' id='online' to='" + m_rig.workgroupJid() +
                      "'><change-status xmlns='http://jabber.org/protocol/workgroup' status='online'/></iq>");
    }

private slots:
    void initTestCase() { QVERIFY2(m_rig.start(), m_rig.error().c_str()); }
    void transferInAndNotices();
    void colleaguesOpenAGroupAndRaiseATask();
    void visitorsComeOnlyWhileTheAgentTakesThem();
    void visitorsWaitForAFirstAnswerSomeLeave();
    void onlyTheAgentsOwnWordsAnswer();
    void aVisitorComesAgainOnlyAfterItsVisit();
};

void DemoShiftTest::transferInAndNotices()
{
    RigTestClient agent(m_rig.server(), "agent1", "pc");
    QVERIFY(agent.login());
    standin::DemoShift::Options options = shiftOptions();
    options.firstTransfer = std::chrono::milliseconds(100);
    options.firstNotice = std::chrono::milliseconds(1500);
    options.cycle = std::chrono::milliseconds(3000);
    options.lineInterval = std::chrono::milliseconds(300);
    standin::DemoShift shift(m_rig.standIn(), options);
    shift.start();
    goOnline(agent);

    const Stanza invite = agent.waitFor([](const Stanza& s) { return s.element == "transfer-chat-invite2"; });
    QCOMPARE(invite.type, std::string("set"));
    QCOMPARE(invite.field("agentjid"), m_rig.agentFullJid("agent2"));
    QCOMPARE(invite.field("workgroup"), std::string("wg1"));
    const std::string visitor = invite.field("userjid");
    const std::string session = invite.field("sessionid");
    QVERIFY(visitor.find("@" + m_rig.domain() + "/web") != std::string::npos);
    QVERIFY(!session.empty());
    // Nothing from the visitor before the agent accepts.
    agent.pump(800);
    for (const Stanza& s : agent.received())
        QVERIFY(s.from != visitor);

    agent.sendXml("<iq type='set' id='" + session + "' to='" + m_rig.workgroupJid() +
                  "'><transfer-chat-accept2 xmlns='http://jabber.org/protocol/workgroup' userjid='" + visitor +
                  "' usernickname='x' agentjid='" + m_rig.agentFullJid("agent2") + "' chatsessionid='" + session +
                  "'/></iq>");
    for (int i = 0; i < 3; ++i) {
        const Stanza line =
            agent.waitFor([&](const Stanza& s) { return s.kind == "message" && s.from == visitor && !s.body.empty(); });
        QCOMPARE(line.id, session);
    }

    // The notices, wherever they came among the visitor's lines.
    std::vector<velmora::NoticeThread> notices;
    std::vector<std::string> levels;
    const auto collect = [&] {
        notices.clear();
        levels.clear();
        for (const Stanza& s : agent.received()) {
            if (s.kind != "message" || s.thread.rfind("notice_", 0) != 0)
                continue;
            QCOMPARE(s.from, m_rig.workgroupJid());
            QVERIFY(!s.subject.empty() && !s.body.empty());
            notices.push_back(velmora::parseNoticeThread(s.thread));
            levels.push_back(s.thread.substr(0, 8));
        }
    };
    for (int waited = 0; waited < 10000 && notices.size() < 2; waited += 200) {
        agent.pump(200);
        collect();
    }
    QCOMPARE(levels, (std::vector<std::string>{"notice_0", "notice_1"}));
    QCOMPARE(notices[0].sender, std::string("agent2"));
    QVERIFY(!notices[0].id.empty() && notices[0].id != notices[1].id);
    // Valid for days from now, whatever the day the shift is played.
    const QDateTime expiry = QDateTime::fromString(QString::fromStdString(notices[0].expiry), "yyyy-MM-dd hh:mm:ss");
    QVERIFY2(expiry > QDateTime::currentDateTime().addDays(1), notices[0].expiry.c_str());
    shift.stop();
    agent.logout();
}

void DemoShiftTest::colleaguesOpenAGroupAndRaiseATask()
{
    m_rig.server().addUser("agent3");
    standin::AgentToolsState state;
    state.xmppDomain = m_rig.domain();
    state.agents = {"agent1", "agent2", "agent3"};
    standin::AgentToolsStandIn tools(m_rig.standIn(), state);
    tools.install();
    std::vector<standin::CoopTask> listed;
    std::mutex listedMutex;
    tools.setTaskListener([&](const std::vector<standin::CoopTask>& tasks) {
        std::lock_guard<std::mutex> lock(listedMutex);
        listed = tasks;
    });
    RigTestClient agent(m_rig.server(), "agent1", "pc");
    QVERIFY(agent.login());

    standin::DemoShift::Options options = shiftOptions();
    options.firstTransfer = options.firstNotice = std::chrono::hours(1);
    options.cycle = std::chrono::milliseconds(3000); // the group's second round and the second task
    options.teamwork.conferenceDomain = m_rig.server().conferenceDomain();
    options.teamwork.firstGroup = std::chrono::milliseconds(100);
    options.teamwork.firstTask = std::chrono::milliseconds(100);
    options.teamwork.lineInterval = std::chrono::milliseconds(400);
    for (const char* user : {"agent2", "agent3"}) {
        standin::DemoColleague::Login login;
        login.host = m_rig.server().host();
        login.port = m_rig.server().clientPort();
        login.domain = m_rig.domain();
        login.user = user;
        login.password = m_rig.server().password(user);
        login.caFile = m_rig.server().certificates().caFile;
        options.teamwork.colleagues.push_back(login);
    }
    standin::DemoShift shift(m_rig.standIn(), options);
    shift.start();
    goOnline(agent);

    // The invitation, from the workgroup service, as the workstation takes it.
    const Stanza invite = agent.waitFor([](const Stanza& s) { return s.element == "chatgroup-invite"; }, 10000);
    QCOMPARE(invite.type, std::string("result"));
    QCOMPARE(invite.from, m_rig.workgroupJid());
    QCOMPARE(invite.field("inviterjid"), "agent2@" + m_rig.domain());
    const std::string group = invite.field("groupname");
    QVERIFY2(group.rfind("agent2_", 0) == 0 && group.size() == 7 + 14, group.c_str());
    QVERIFY(!invite.field("groupnickname").empty());
    const auto members = [&] {
        const auto groups = tools.state().chatGroups;
        return groups.size() == 1 && groups[0].name == group ? groups[0].members : std::vector<std::string>{};
    };
    QTRY_COMPARE_WITH_TIMEOUT(
        members(),
        (std::vector<std::string>{"agent2@" + m_rig.domain(), "agent1@" + m_rig.domain(), "agent3@" + m_rig.domain()}),
        5000);

    // Nothing is said before the agent is in the room (it would come as delayed history); then
    // both colleagues write there.
    const std::string room = group + "@" + m_rig.server().conferenceDomain();
    agent.pump(600);
    agent.sendXml("<presence to='" + room + "/agent1'><x xmlns='http://jabber.org/protocol/muc'/></presence>");
    std::set<std::string> speakers;
    for (int i = 0; i < 4; ++i) {
        const Stanza line = agent.waitFor(
            [](const Stanza& s) { return s.kind == "message" && s.type == "groupchat" && !s.body.empty(); }, 10000);
        QVERIFY2(line.fromBare() == room, line.xml.c_str());
        QVERIFY2(line.xml.find("urn:xmpp:delay") == std::string::npos, line.xml.c_str());
        speakers.insert(line.from.substr(line.from.find('/') + 1));
    }
    QCOMPARE(speakers, (std::set<std::string>{"agent2", "agent3"}));

    // The task: kept by the service, listed, and the agent told its id by the colleague.
    const auto isTold = [](const Stanza& s) { return s.kind == "message" && s.thread == "agent" && !s.body.empty(); };
    const auto isLine = [](const Stanza& s) { return s.kind == "message" && s.type == "groupchat" && !s.body.empty(); };
    const auto all = [&](const std::function<bool(const Stanza&)>& match, std::size_t count) {
        std::vector<Stanza> found;
        for (int waited = 0; waited <= 10000; waited += 200) {
            found.clear();
            for (const Stanza& s : agent.received())
                if (match(s))
                    found.push_back(s);
            if (found.size() >= count)
                break;
            agent.pump(200);
        }
        return found;
    };
    const Stanza told = all(isTold, 1).at(0);
    QCOMPARE(told.fromBare(), "agent2@" + m_rig.domain());
    const auto endsWith = [](const std::string& text, const std::string& end) {
        return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    };
    auto tasks = tools.state().coopTasks;
    QVERIFY(!tasks.empty());
    QCOMPARE(tasks[0].creator, std::string("agent2"));
    QVERIFY2(endsWith(told.body, tasks[0].id), told.body.c_str());
    for (const char* field : {"chatsessionid", "fulljid", "mobile", "questiontype", "dealworkgroup", "emergencytype",
                              "deadline", "description"})
        QVERIFY2(!tasks[0].fields.at(field).empty(), field);
    QVERIFY(
        QDateTime::fromString(QString::fromStdString(tasks[0].fields.at("deadline")), "yyyy-MM-dd hh:mm:ss").isValid());
    {
        std::lock_guard<std::mutex> lock(listedMutex);
        QVERIFY(!listed.empty());
        QCOMPARE(listed[0].id, tasks[0].id);
    }

    // A cycle later: another round of lines in the same room and another task.
    const auto lines = all(isLine, 7);
    QCOMPARE(lines.size(), std::size_t(7));
    for (const Stanza& line : lines)
        QVERIFY2(line.fromBare() == room && line.xml.find("urn:xmpp:delay") == std::string::npos, line.xml.c_str());
    const auto toldAgain = all(isTold, 2);
    QCOMPARE(toldAgain.size(), std::size_t(2));
    tasks = tools.state().coopTasks;
    QCOMPARE(tasks.size(), std::size_t(2));
    QVERIFY(tasks[1].id != tasks[0].id);
    QVERIFY(tasks[1].fields.at("description") != tasks[0].fields.at("description"));
    QVERIFY2(endsWith(toldAgain[1].body, tasks[1].id), toldAgain[1].body.c_str());
    shift.stop();
    tools.uninstall();
    agent.logout();
}

// A platform routes visitors only to an agent who is online: none comes before the agent's
// status says so; none while the agent is away ("nonewcome"), when those already there go on
// and leave; they come again once the agent is back.
void DemoShiftTest::visitorsComeOnlyWhileTheAgentTakesThem()
{
    m_rig.standIn().clearRecord(); // the statuses of the tests before
    RigTestClient agent(m_rig.server(), "agent1", "pc");
    QVERIFY(agent.login());
    standin::DemoVisitors::Options options = testsupport::demoVisitorOptions(m_rig);
    options.firstJoin = std::chrono::milliseconds(0);
    options.joinInterval = std::chrono::milliseconds(50); // far more often than a visitor leaves
    options.lineInterval = std::chrono::milliseconds(200);
    options.maxActive = 20;
    standin::DemoVisitors visitors(m_rig.standIn(), options);
    visitors.start();
    const auto isJoin = [](const Stanza& s) {
        return s.kind == "message" && s.body.rfind("system_info:visitor_join_chat_session", 0) == 0;
    };
    const auto status = [&](const std::string& word) {
        agent.sendXml("<iq type='set' id='status-" + word + "' to='" + m_rig.workgroupJid() +
                      "'><change-status xmlns='http://jabber.org/protocol/workgroup' status='" + word + "'/></iq>");
        return agent.waitFor([&](const Stanza& s) { return s.id == "status-" + word; }).id == "status-" + word;
    };
    // Logged in but not yet taking visitors: the first join comes after the status "online".
    QVERIFY(status("offline")); // the word "invisible" sends: still no visitor
    QVERIFY(status("online"));
    const std::size_t online = agent.received().size();
    const Stanza first = agent.waitFor(isJoin);
    QVERIFY(!first.from.empty());
    for (std::size_t i = 0; i < online; ++i)
        QVERIFY2(!isJoin(agent.received()[i]), agent.received()[i].xml.c_str());

    // Away: the agent answers the first visitor, who thanks it; from the thanks on (the service
    // has read the status by then) nobody joins until that visitor has left.
    QVERIFY(status("nonewcome"));
    agent.sendXml("<message type='chat' to='" + m_rig.workgroupJid() + "' id='r1'><subject>" + first.fromBare() +
                  "</subject><body>One moment, please.</body></message>");
    const std::string thanks = standin::demoVisitorPersonas().front().thanks;
    const Stanza thanked =
        agent.waitFor([&](const Stanza& s) { return s.fromBare() == first.fromBare() && s.body == thanks; }, 10000);
    QCOMPARE(thanked.body, thanks);
    const std::size_t away = agent.received().size();
    const Stanza left = agent.waitFor(
        [&](const Stanza& s) {
            return s.fromBare() == first.fromBare() && s.body == "system_info:visitor_leave_chat_session";
        },
        10000);
    QVERIFY(!left.from.empty());
    for (std::size_t i = away; i < agent.received().size(); ++i)
        QVERIFY2(!isJoin(agent.received()[i]), agent.received()[i].xml.c_str());

    // Back: visitors come again.
    QVERIFY(status("online"));
    QVERIFY(!agent.waitFor(isJoin, 10000).from.empty());
    visitors.stop();
    agent.logout();
}

void DemoShiftTest::visitorsWaitForAFirstAnswerSomeLeave()
{
    m_rig.standIn().clearRecord();
    RigTestClient agent(m_rig.server(), "agent1", "pc");
    QVERIFY(agent.login());
    standin::DemoVisitors::Options options = testsupport::demoVisitorOptions(m_rig);
    options.firstJoin = std::chrono::milliseconds(0);
    options.joinInterval = std::chrono::milliseconds(100);
    options.lineInterval = std::chrono::milliseconds(100);
    options.maxActive = 2;
    options.patience = std::chrono::minutes(2); // far beyond what this test takes
    options.shortPatience = std::chrono::seconds(3); // long after the first one's lines
    options.impatientEvery = 2; // the second visitor
    standin::DemoVisitors visitors(m_rig.standIn(), options);
    visitors.start();
    agent.sendXml("<iq type='set' id='status-online' to='" + m_rig.workgroupJid() +
                  "'><change-status xmlns='http://jabber.org/protocol/workgroup' status='online'/></iq>");
    const auto isJoin = [](const Stanza& s) {
        return s.kind == "message" && s.body.rfind("system_info:visitor_join_chat_session", 0) == 0;
    };
    const auto isLeave = [](const Stanza& s) { return s.body == "system_info:visitor_leave_chat_session"; };
    const Stanza first = agent.waitFor(isJoin, 10000);
    QVERIFY(!first.from.empty());
    const Stanza second =
        agent.waitFor([&](const Stanza& s) { return isJoin(s) && s.fromBare() != first.fromBare(); }, 10000);
    QVERIFY(!second.from.empty());
    // Nobody answers: the impatient one leaves; the other, its lines said long before, still waits.
    const Stanza gaveUp = agent.waitFor([&](const Stanza& s) { return isLeave(s); }, 20000);
    QCOMPARE(gaveUp.fromBare(), second.fromBare());
    const std::string lastLine = standin::demoVisitorPersonas().front().lines.back();
    bool saidAll = false;
    for (const Stanza& s : agent.received())
        saidAll = saidAll || (s.fromBare() == first.fromBare() && s.body == lastLine);
    QVERIFY(saidAll);
    // The first answer: it thanks, and leaves after that.
    agent.sendXml("<message type='chat' to='" + m_rig.workgroupJid() + "' id='r1'><subject>" + first.fromBare() +
                  "</subject><body>Sorry for the wait.</body></message>");
    const std::string thanks = standin::demoVisitorPersonas().front().thanks;
    QCOMPARE(agent.waitFor([&](const Stanza& s) { return s.fromBare() == first.fromBare() && s.body == thanks; }, 10000)
                 .body,
             thanks);
    QVERIFY(!agent.waitFor([&](const Stanza& s) { return s.fromBare() == first.fromBare() && isLeave(s); }, 10000)
                 .from.empty());
    visitors.stop();
    agent.logout();
}

// What the workstation sends by itself (the welcome, the place in the queue) answers nobody: the
// visitor says its lines and waits on; the agent's own words draw its thanks.
void DemoShiftTest::onlyTheAgentsOwnWordsAnswer()
{
    m_rig.standIn().clearRecord();
    RigTestClient agent(m_rig.server(), "agent1", "pc");
    QVERIFY(agent.login());
    standin::DemoVisitors::Options options = testsupport::demoVisitorOptions(m_rig);
    options.firstJoin = std::chrono::milliseconds(0);
    options.lineInterval = std::chrono::milliseconds(100);
    options.maxActive = 1;
    options.patience = std::chrono::minutes(2); // far beyond what this test takes
    options.impatientEvery = 0;
    const std::string welcome = "Welcome to the Velmora shop!";
    const std::string queued = "1 before you, please wait, we will serve you as soon as possible";
    options.automatic = [&](const std::string& text) { return text == welcome || text == queued; };
    standin::DemoVisitors visitors(m_rig.standIn(), options);
    visitors.start();
    agent.sendXml("<iq type='set' id='status-online' to='" + m_rig.workgroupJid() +
                  "'><change-status xmlns='http://jabber.org/protocol/workgroup' status='online'/></iq>");
    const Stanza join = agent.waitFor(
        [](const Stanza& s) { return s.body.rfind("system_info:visitor_join_chat_session", 0) == 0; }, 10000);
    QVERIFY(!join.from.empty());
    const auto toVisitor = [&](const std::string& id, const std::string& body) {
        agent.sendXml("<message type='chat' to='" + m_rig.workgroupJid() + "' id='" + id + "'><subject>" +
                      join.fromBare() + "</subject><body>" + body + "</body></message>");
    };
    toVisitor("w1", welcome);
    toVisitor("q1", queued);
    const standin::DemoPersona& persona = standin::demoVisitorPersonas().front();
    const auto from = [&](const std::string& body) {
        return [&join, body](const Stanza& s) { return s.fromBare() == join.fromBare() && s.body == body; };
    };
    QVERIFY(!agent.waitFor(from(persona.lines.back()), 10000).from.empty());
    for (const Stanza& s : agent.received())
        QVERIFY2(!(s.fromBare() == join.fromBare() && (s.body == persona.thanks ||
                                                        s.body == "system_info:visitor_leave_chat_session")),
                 s.xml.c_str());
    toVisitor("r1", "Let me look at your order.");
    QCOMPARE(agent.waitFor(from(persona.thanks), 10000).body, persona.thanks);
    visitors.stop();
    agent.logout();
}

// A visitor has one chat at a time: one still there (waiting for a first answer) does not come
// again as a new visitor, however many the workgroup may serve.
void DemoShiftTest::aVisitorComesAgainOnlyAfterItsVisit()
{
    m_rig.standIn().clearRecord();
    RigTestClient agent(m_rig.server(), "agent1", "pc");
    QVERIFY(agent.login());
    const auto& personas = standin::demoVisitorPersonas();
    standin::DemoVisitors::Options options = testsupport::demoVisitorOptions(m_rig);
    options.firstJoin = std::chrono::milliseconds(0);
    options.joinInterval = std::chrono::milliseconds(50); // far more often than a visitor leaves
    options.lineInterval = std::chrono::milliseconds(100);
    options.maxActive = static_cast<int>(personas.size()) + 2;
    options.patience = std::chrono::minutes(2);
    options.impatientEvery = 0;
    standin::DemoVisitors visitors(m_rig.standIn(), options);
    visitors.start();
    agent.sendXml("<iq type='set' id='status-online' to='" + m_rig.workgroupJid() +
                  "'><change-status xmlns='http://jabber.org/protocol/workgroup' status='online'/></iq>");
    // Every persona has come and said its lines (the last one's last line), long after a fifth
    // join would have come.
    const std::string lastLine = personas.back().lines.back();
    QVERIFY(!agent.waitFor([&](const Stanza& s) { return s.body == lastLine; }, 10000).from.empty());
    std::vector<std::string> joined;
    for (const Stanza& s : agent.received())
        if (s.kind == "message" && s.body.rfind("system_info:visitor_join_chat_session", 0) == 0)
            joined.push_back(s.fromBare());
    QCOMPARE(joined.size(), personas.size());
    QCOMPARE(std::set<std::string>(joined.begin(), joined.end()).size(), personas.size());
    visitors.stop();
    agent.logout();
}

QTEST_GUILESS_MAIN(DemoShiftTest)
#include "DemoShiftTest.moc"
