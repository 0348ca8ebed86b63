// The connection thread under load: the GUI thread posts 1,000 requests while the workgroup
// stand-in sends 1,000 visitor messages that the connection thread acknowledges. Every request
// and every acknowledgement arrives, each kind in its order, and the stream never breaks.
#include "support/HubDriver.h"

#include "hub/GlooxClient.h"

#include <thread>

using namespace hubtest;
using standin::Stanza;
using standin::WorkgroupStandIn;
namespace xml = standin::xml;

class HubStressTest : public QObject {
    Q_OBJECT
    testsupport::RigFixture m_rig;

private slots:
    void initTestCase()
    {
        QVERIFY2(m_rig.start(), m_rig.error().c_str());
        QVERIFY(!m_rig.writeUserIni(QDir::currentPath().toStdString()).empty());
    }

    void thousandRequestsWhileThousandMessagesArrive()
    {
        constexpr int kCount = 1000;
        constexpr int kVisitors = 10;
        QVERIFY(
            loginAndSettle(m_rig, QStringLiteral("agent1"), QString::fromStdString(m_rig.server().password("agent1"))));
        QueuedSpy disconnected(&app(), &SingleApplication::signalDisconnected);
        const std::string agent = m_rig.agentFullJid("agent1");
        const long before = m_rig.standIn().lastSequence();
        QElapsedTimer clock;
        clock.start();

        // Visitors write from the stand-in's side, several at once so that sessions change hands.
        std::thread visitors([&] {
            for (int i = 0; i < kCount; ++i) {
                xml::ChatMessage m;
                m.from = "visitor-" + std::to_string(i % kVisitors) + "@" + m_rig.domain() + "/web";
                m.to = agent;
                m.id = "session-" + std::to_string(i);
                m.subject = "Visitor " + std::to_string(i % kVisitors);
                m.body = "message " + std::to_string(i);
                m_rig.standIn().sendMessage(m);
            }
        });
        // Meanwhile the GUI thread makes its requests, keeping its event loop running.
        for (int i = 0; i < kCount; ++i) {
            app().sendWorkgroupHistoryConversation(QString::number(i));
            if (i % 50 == 0)
                QCoreApplication::processEvents();
        }
        visitors.join();

        const auto ofAgent = [agent](const char* element) {
            return [agent, element](const Stanza& s) { return s.from == agent && s.element == element; };
        };
        const auto requests = waitForStandIn(m_rig, ofAgent("history-conversation2"), kCount, before, 120000);
        const auto acks = waitForStandIn(m_rig, ofAgent("message-ack"), kCount, before, 120000);
        const qint64 elapsed = clock.elapsed();
        QCOMPARE(int(requests.size()), kCount);
        QCOMPARE(int(acks.size()), kCount);
        for (int i = 0; i < kCount; ++i) {
            QCOMPARE(requests[i].field("fromindex"), std::to_string(i));
            QCOMPARE(acks[i].field("msgpacketid"), "session-" + std::to_string(i));
            QCOMPARE(acks[i].field("userjid"),
                     "visitor-" + std::to_string(i % kVisitors) + "@" + m_rig.domain() + "/web");
            QCOMPARE(acks[i].to, m_rig.workgroupJid());
        }

        // The stream held: no disconnect, and it still answers.
        QCOMPARE(disconnected.count(), 0);
        QVERIFY(app().isConnected());
        const long after = m_rig.standIn().lastSequence();
        app().queryRoster();
        QVERIFY(!waitForStandIn(m_rig, WorkgroupStandIn::iqElement("query-roster2"), 1, after).empty());
        QCOMPARE(app().connectionThread().clientsAlive(), 1);
        qInfo("%d requests and %d acknowledged visitor messages, all in order, in %lld ms", kCount, kCount,
              static_cast<long long>(elapsed));
        QVERIFY(logoutAndWait());
    }
};

VELMORA_HUB_TEST_MAIN(HubStressTest)
#include "HubStressTest.moc"
