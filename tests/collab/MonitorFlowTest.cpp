// End to end against the rig (Prosody, the workgroup stand-in with the agent tools) under a
// virtual display, with the program's own windows for a workgroup administrator (agent 1) and a
// plain XMPP client for the agent whose chats are watched (agent 2): the service's current chats
// are listed once each under their workgroup; two joined chats are relayed and each message shows
// only in its own chat's transcript and is stored once under its own session; the supervisor's
// message goes out for the chat on view and reaches the chat's agent with the supervisor's
// thread; once the service no longer lets agent 1 monitor, a join is refused by the service and
// the refusal is shown. Asserted on the stand-in's record and state, agent 2's client, the local
// store and the widgets; each step saves a picture under test-artifacts/collab.
#include "AgentToolsStandIn.h"
#include "RigFixture.h"
#include "RigTestClient.h"
#include "ShellFlow.h"
#include "collab/ChatInternalMonitorMRWidget.h"
#include "collab/ChatInternalMonitorTopWidget.h"
#include "collab/ChatInternalMonitorWidget.h"
#include "collab/ChatInternalRosterItem.h"
#include "collab/ChatInternalRosterListView.h"
#include "collab/ChatInternalTabWidget.h"
#include "collab/ChatInternalWidget.h"
#include "composer/ChatMessageRecordsWidget.h"
#include "hub/SingleApplication.h"
#include "shell/MainWindow.h"
#include "shell/ShellParts.h"
#include "storage/DatabaseManager.h"
#include "storage/OutsideText.h"

#include <QDir>

#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>
#include <algorithm>

using standin::Stanza;
using testsupport::bareJid;
using testsupport::RigTestClient;
using testsupport::waitForIq;

namespace {

constexpr int kWait = 10000;

} // namespace

class MonitorFlowTest : public QObject {
    Q_OBJECT

public:
    bool prepare();
    void attach(testsupport::BalloonRecordingParts* parts) { m_parts = parts; }

private slots:
    void administratorOpensTheMonitor();
    void currentChatsListedOnceUnderTheirWorkgroup();
    void relayedMessagesShowInTheirOwnChat();
    void supervisorMessageReachesTheChatsAgent();
    void serviceRefusesANonMonitoringAgent();

private:
    SingleApplication& app() { return *appInstance(); }
    ChatInternalMonitorMRWidget* monitor()
    {
        return m_parts->mainWindow()->chatInternalWidget()->tabWidget()->monitorWidget()->monitorWidget();
    }
    void showChat(const QString& chatsessionid)
    {
        ChatInternalRosterListView* tree = monitor()->treeView();
        const QModelIndex index = monitor()->chatIndex(chatsessionid);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
    }
    // The transcript's messages as the page shows them.
    QStringList shownMessages()
    {
        QStringList texts;
        for (const QWebElement& bubble :
             monitor()->transcript()->page()->mainFrame()->findAllElements("p.triangle-left, p.triangle-right"))
            texts << (bubble.hasClass("triangle-right") ? "right|" : "left|") + bubble.toPlainText();
        return texts;
    }
    QStringList storedRows(const QString& chatsessionid)
    {
        QStringList rows;
        for (const auto& row : app().databaseManager()->monitorHistory(chatsessionid))
            rows << row.content + QLatin1Char('|') + row.fromagent;
        return rows;
    }
    void save(const char* name)
    {
        QVERIFY(m_parts->mainWindow()->chatInternalWidget()->grab().save(testsupport::artifactFolder("collab") + "/" +
                                                                         name));
    }

    testsupport::RigFixture m_rig;
    std::unique_ptr<standin::AgentToolsStandIn> m_tools;
    std::unique_ptr<RigTestClient> m_agent2;
    QTemporaryDir m_folder;
    testsupport::BalloonRecordingParts* m_parts = nullptr;
};

bool MonitorFlowTest::prepare()
{
    if (!m_rig.start()) {
        qWarning("rig: %s", m_rig.error().c_str());
        return false;
    }
    // Agent 1 administers the workgroup; agent 2 serves its visitors.
    m_rig.scenario().roster = {{"agent1", "Agent One", "online", "1"}, {"agent2", "Agent Two"}};
    m_rig.applyScenario();
    standin::AgentToolsState state;
    state.xmppDomain = m_rig.domain();
    state.agents = {"agent1", "agent2"};
    state.roles = {{"agent1", "1"}, {"agent2", "0"}};
    const std::string wg = "wg1";
    // The service lists the first chat twice (it is reported by two of its nodes).
    state.currentChats = {{wg, "Front desk", "visitor-1@" + m_rig.domain() + "/web", "M-1", "agent2", "Agent Two"},
                          {wg, "Front desk", "visitor-2@" + m_rig.domain() + "/web", "M-2", "agent2", "Agent Two"},
                          {wg, "Front desk", "visitor-1@" + m_rig.domain() + "/web", "M-1", "agent2", "Agent Two"}};
    m_tools = std::make_unique<standin::AgentToolsStandIn>(m_rig.standIn(), state);
    m_tools->install();
    m_agent2 = std::make_unique<RigTestClient>(m_rig.server(), "agent2", "pc");
    if (!m_agent2->login())
        return false;
    m_rig.writeUserIni(m_folder.path().toStdString());
    return QDir::setCurrent(m_folder.path());
}

void MonitorFlowTest::administratorOpensTheMonitor()
{
    QVERIFY(testsupport::logInThroughTheDialog(*m_parts, m_rig, "agent1"));
    for (QPushButton* button : m_parts->mainWindow()->findChildren<QPushButton*>())
        if (button->property("pageButtonName").toString() == "internalPageButton")
            QTest::mouseClick(button, Qt::LeftButton);
    ChatInternalTabWidget* tabs = m_parts->mainWindow()->chatInternalWidget()->tabWidget();
    QTRY_COMPARE_WITH_TIMEOUT(tabs->count(), ChatInternalTabWidget::monitorTabIndex + 1, kWait);
    tabs->setCurrentIndex(ChatInternalTabWidget::monitorTabIndex);
    QTRY_VERIFY_WITH_TIMEOUT(monitor()->isVisible(), kWait);
    QVERIFY(monitor()->refreshCurrentChatButton()->isVisible());
    QVERIFY(!monitor()->inputEdit()->isEnabled());
}

// The service's chats, each once, as children of their workgroup.
void MonitorFlowTest::currentChatsListedOnceUnderTheirWorkgroup()
{
    const long after = m_rig.standIn().lastSequence();
    QTest::mouseClick(monitor()->refreshCurrentChatButton(), Qt::LeftButton);
    QVERIFY(waitForIq(m_rig.standIn(), "monitor-currentchats", after));
    QStandardItemModel* model = monitor()->model();
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 1, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(model->item(0)->rowCount(), 2, kWait);
    QVERIFY(testsupport::readAllOnRig(m_rig)); // the repeated chat has come too
    QCOMPARE(model->item(0)->rowCount(), 2);
    QCOMPARE(withoutIsolates(model->item(0)->text()), QString("Front desk"));
    QCOMPARE(model->item(0)->child(0)->data(ChatInternalRosterItem::RosterSessionIdRole).toString(), QString("M-1"));
    QCOMPARE(model->item(0)->child(1)->data(ChatInternalRosterItem::RosterSessionIdRole).toString(), QString("M-2"));
    save("e2e-monitor-current-chats-zh.png");
}

// Both chats joined; each relayed message shows only while its own chat is on view and is
// stored once, under its own session.
void MonitorFlowTest::relayedMessagesShowInTheirOwnChat()
{
    long after = m_rig.standIn().lastSequence();
    for (const char* session : {"M-1", "M-2"}) {
        showChat(session);
        QCOMPARE(monitor()->topWidget()->shownSessionId(), QString(session));
        QTest::mouseClick(monitor()->topWidget()->startButton(), Qt::LeftButton);
        const auto join = testsupport::waitForStanza(
            m_rig.standIn(),
            [&](const Stanza& s) { return s.element == "monitor-join" && s.field("chatsessionid") == session; }, after,
            kWait);
        QVERIFY(join);
    }
    QTRY_COMPARE_WITH_TIMEOUT(int(m_tools->state().monitorWatches.size()), 2, kWait);
    QVERIFY(monitor()->inputEdit()->isEnabled());

    // M-2 is on view.
    QCOMPARE(m_tools->relayMonitoredMessage("M-2", true, "Where is my parcel?"), 1);
    QTRY_COMPARE_WITH_TIMEOUT(storedRows("M-2").size(), 1, kWait);
    QCOMPARE(m_tools->relayMonitoredMessage("M-1", true, "Hello from the first chat"), 1);
    QTRY_COMPARE_WITH_TIMEOUT(storedRows("M-1").size(), 1, kWait);
    QCOMPARE(m_tools->relayMonitoredMessage("M-2", false, "It ships today"), 1);
    QTRY_COMPARE_WITH_TIMEOUT(storedRows("M-2").size(), 2, kWait);
    const QString visitorPrefix = QCoreApplication::translate("ChatInternalMonitorMRWidget", "visitor:");
    const QString agentPrefix = QCoreApplication::translate("ChatInternalMonitorMRWidget", "agent:");
    QTRY_COMPARE_WITH_TIMEOUT(
        shownMessages(),
        (QStringList{"left|" + visitorPrefix + "Where is my parcel?", "right|" + agentPrefix + "It ships today"}),
        kWait);
    QCOMPARE(storedRows("M-2"), (QStringList{"Where is my parcel?|0", "It ships today|1"}));
    QCOMPARE(storedRows("M-1"), QStringList{"Hello from the first chat|0"});
    save("e2e-monitor-relayed-zh.png");

    // The first chat, on view, shows its own message.
    showChat("M-1");
    QTRY_VERIFY_WITH_TIMEOUT(shownMessages().join('\n').contains("Hello from the first chat"), kWait);
    QVERIFY(!shownMessages().join('\n').contains("Where is my parcel?"));
    showChat("M-2");
}

// The supervisor writes into the chat on view: the request names that chat, and the service
// hands the text to the chat's agent under the supervisor's thread.
void MonitorFlowTest::supervisorMessageReachesTheChatsAgent()
{
    const long after = m_rig.standIn().lastSequence();
    QTest::keyClicks(monitor()->inputEdit(), "Offer the voucher");
    QTest::keyClick(monitor()->inputEdit(), Qt::Key_Return);
    const auto whisper = waitForIq(m_rig.standIn(), "monitor-sendmessage", after);
    QVERIFY(whisper);
    QCOMPARE(whisper->type, std::string("set"));
    QCOMPARE(testsupport::recordedElement(*whisper),
             std::string("<monitor-sendmessage xmlns='http://jabber.org/protocol/workgroup' "
                         "chatsessionid='M-2' content='Offer the voucher'/>"));
    QVERIFY(monitor()->inputEdit()->toPlainText().isEmpty());
    Stanza relayed;
    for (int waited = 0; waited < kWait && relayed.kind.empty(); waited += 40) {
        relayed = m_agent2->waitFor([](const Stanza& s) { return s.kind == "message" && s.id == "M-2"; }, 10);
        QTest::qWait(30);
    }
    QCOMPARE(relayed.thread, std::string("monitor_sendmessage"));
    QCOMPARE(relayed.body, std::string("Offer the voucher"));
    QCOMPARE(relayed.fromBare(), m_rig.workgroupJid());
    QCOMPARE(storedRows("M-2").last(), QString("Offer the voucher|1"));
}

// The service no longer lets agent 1 monitor: the join is refused, the chat is not monitored
// and the supervisor is told.
void MonitorFlowTest::serviceRefusesANonMonitoringAgent()
{
    showChat("M-1");
    long after = m_rig.standIn().lastSequence();
    QTest::mouseClick(monitor()->topWidget()->stopButton(), Qt::LeftButton);
    QVERIFY(waitForIq(m_rig.standIn(), "monitor-stop", after));
    QTRY_COMPARE_WITH_TIMEOUT(int(m_tools->state().monitorWatches.size()), 1, kWait);

    m_tools->update([](standin::AgentToolsState& state) { state.roles["agent1"] = "0"; });
    after = m_rig.standIn().lastSequence();
    QTest::mouseClick(monitor()->topWidget()->startButton(), Qt::LeftButton);
    QVERIFY(waitForIq(m_rig.standIn(), "monitor-join", after));
    QTRY_VERIFY2_WITH_TIMEOUT(monitor()->topWidget()->startButton()->isVisible(),
                              qPrintable(m_parts->balloons.join('\n')), kWait);
    QVERIFY(!monitor()->topWidget()->stopButton()->isVisible());
    QVERIFY(!monitor()->topWidget()->isMonitored("M-1"));
    QVERIFY(!monitor()->inputEdit()->isEnabled());
    QVERIFY(monitor()->topWidget()->isMonitored("M-2"));
    const QString refusal = QCoreApplication::translate(
        "ChatInternalMonitorMRWidget", "The workgroup service refused to let you monitor this chat (%1).");
    QVERIFY(std::any_of(m_parts->balloons.begin(), m_parts->balloons.end(),
                        [&](const QString& balloon) { return balloon.endsWith(refusal.arg("StanzaErrorForbidden")); }));
    const standin::AgentToolsState state = m_tools->state();
    QCOMPARE(int(state.monitorWatches.size()), 1);
    QCOMPARE(state.monitorWatches.front().chatsessionid, std::string("M-2"));
    save("e2e-monitor-refused-zh.png");
}

int main(int argc, char* argv[])
{
    return testsupport::runShellFlowTest<MonitorFlowTest, testsupport::BalloonRecordingParts>(argc, argv);
}

#include "MonitorFlowTest.moc"
