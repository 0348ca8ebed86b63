// The demo's shift against the rig, with a plain client as the demo agent: a colleague's
// transfer invitation reaches the agent, the transferred visitor writes under the session of the
// invitation once the agent accepts (and not before), and the workgroup's notices arrive urgent
// first, then common, each with a thread the workstation reads as a notice.
#include "DemoShift.h"
#include "RigFixture.h"
#include "RigTestClient.h"

#include "workgroup/core/ChatMessageFields.h"

#include <QtTest>

using standin::Stanza;
using testsupport::RigTestClient;

class DemoShiftTest : public QObject {
    Q_OBJECT
    testsupport::RigFixture m_rig;

private slots:
    void initTestCase() { QVERIFY2(m_rig.start(), m_rig.error().c_str()); }
    void transferInAndNotices();
};

void DemoShiftTest::transferInAndNotices()
{
    RigTestClient agent(m_rig.server(), "agent1", "pc");
    QVERIFY(agent.login());
    standin::DemoShift::Options options;
    options.agentJid = m_rig.agentFullJid("agent1");
    options.colleagueJid = m_rig.agentFullJid("agent2");
    options.xmppDomain = m_rig.domain();
    options.workgroupJid = m_rig.workgroupJid();
    options.firstTransfer = std::chrono::milliseconds(100);
    options.firstNotice = std::chrono::milliseconds(1500);
    options.cycle = std::chrono::milliseconds(3000);
    options.lineInterval = std::chrono::milliseconds(300);
    standin::DemoShift shift(m_rig.standIn(), options);
    shift.start();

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
    QCOMPARE(notices[0].expiry, std::string("2027-01-31 18:00:00"));
    shift.stop();
    agent.logout();
}

QTEST_GUILESS_MAIN(DemoShiftTest)
#include "DemoShiftTest.moc"
