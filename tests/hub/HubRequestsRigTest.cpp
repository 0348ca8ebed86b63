// One request and its answer end to end through the real server: the agent's rank request goes
// from the application object through the connection thread and Prosody to the workgroup
// stand-in, and the stand-in's answer comes back as the application's signal. (HubRequestsTest
// holds every request, literally, on the fake server.)
#include "QueuedSpy.h"
#include "support/HubDriver.h"

#include "WorkgroupScenario.h"

using namespace hubtest;
using standin::Stanza;
using standin::WorkgroupStandIn;

class HubRequestsRigTest : public QObject {
    Q_OBJECT
    testsupport::RigFixture m_rig;

private slots:
    void initTestCase()
    {
        QVERIFY2(m_rig.start(), m_rig.error().c_str());
        QVERIFY(!m_rig.writeUserIni(QDir::currentPath().toStdString()).empty());
        QVERIFY(loginAndWaitForIdentity(QStringLiteral("agent1"),
                                        QString::fromStdString(m_rig.server().password("agent1"))));
    }

    void aRequestAndItsAnswerThroughTheServer()
    {
        m_rig.standIn().setResponder("rank", [](const Stanza& request) {
            return std::vector<std::string>{standin::xml::result(
                request,
                standin::xml::itemElement("rank", standin::kWorkgroupNamespace,
                                          {{"order", "1"}, {"agent", "代理-2"}, {"count", "41"}, {"rate", "98%"}}))};
        });
        QueuedSpy rank(&app(), &SingleApplication::signalAgentRank);
        const long before = m_rig.standIn().lastSequence();
        app().sendWorkgroupAgentRank();

        const auto requests = waitForStandIn(m_rig, WorkgroupStandIn::iqElement("rank"), 1, before);
        QCOMPARE(requests.size(), std::size_t(1));
        QCOMPARE(requests.front().type, std::string("get"));
        QCOMPARE(requests.front().to, m_rig.workgroupJid());
        QCOMPARE(requests.front().from, m_rig.agentFullJid("agent1"));
        QVERIFY(waitUntil([&] { return rank.count() == 1; }));
        QCOMPARE(rank.front(),
                 (QList<QVariant>{QStringLiteral("1"), QStringLiteral("代理-2"), QStringLiteral("41"),
                                  QStringLiteral("98%")}));
    }
};

VELMORA_HUB_TEST_MAIN(HubRequestsRigTest)
#include "HubRequestsRigTest.moc"
