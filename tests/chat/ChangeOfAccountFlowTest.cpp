// End to end against the rig (Prosody, the workgroup stand-in answering the chat requests), under a
// virtual display, with the program's own windows: agent 1 has two chats (the limit), a draft and
// a visitor waiting when the account is changed, and agent 2 logs in to an empty workspace: no row, queue,
// draft, open chat or counter of agent 1's, nothing sent for agent 1's visitors, and agent 2's own
// visitors served up to its own limit (two accepted, the third queued and told its place). The
// internal page agent 1 opened lists agent 1's colleagues; agent 2's lists agent 2's only.
#include "ColleagueJids.h"
#include "CoreStandIn.h"
#include "RigFixture.h"
#include "ShellFlow.h"
#include "chat/ChatCurrentListView.h"
#include "chat/ChatCurrentListModel.h"
#include "chat/ChatCurrentListViewWidget.h"
#include "chat/ChatHistoryListViewWidget.h"
#include "chat/ChatLeftWidget.h"
#include "chat/ChatListItemRole.h"
#include "chat/ChatMiddleWidget.h"
#include "chat/ChatWaitingQueueWidget.h"
#include "collab/ChatInternalChatWidget.h"
#include "collab/ChatInternalLeftWidget.h"
#include "collab/ChatInternalRosterWidget.h"
#include "collab/ChatInternalTabWidget.h"
#include "collab/ChatInternalWidget.h"
#include "hub/SingleApplication.h"
#include "shell/ChatWinWidget.h"
#include "shell/LoginDialog.h"
#include "shell/MainWindow.h"
#include "shell/ShellParts.h"
#include "shell/SystemTray.h"
#include "storage/ConfigFile.h"
#include "visitor/ChatRightUtilTabWidget.h"
#include "visitor/ChatRightWidget.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

using standin::Stanza;
using testsupport::bareJid;
using testsupport::settleOnRig;
using testsupport::visitorJid;
using testsupport::waitForIq;

namespace {

constexpr int kWait = 10000;

} // namespace

class ChangeOfAccountFlowTest : public QObject {
    Q_OBJECT

public:
    bool prepare();
    void attach(testsupport::BalloonRecordingParts* parts) { m_parts = parts; }

private slots:
    void agentOneServesTwoChatsAndAQueue();
    void agentOneOpensItsColleagues();
    void changeOfAccountWithChatsAndAQueue();
    void agentTwoStartsWithAnEmptyWorkspace();
    void agentTwoIsServedUpToItsOwnLimit();
    void agentTwoSeesItsOwnColleagues();

private:
    SingleApplication& app() { return *appInstance(); }
    ChatWinWidget* chatWindow() { return m_parts->mainWindow()->chatWinWidget(); }
    ChatCurrentListViewWidget* currentList() { return chatWindow()->leftPane()->currentList(); }
    ChatWaitingQueueWidget* queue() { return chatWindow()->waitingQueue(); }
    void visitorWrites(const std::string& agent, const std::string& user, const std::string& session,
                       const std::string& subject, const std::string& body)
    {
        m_rig.standIn().sendMessage({visitorJid(m_rig, user), m_rig.agentFullJid(agent), session, subject, "", body});
    }
    // Opens a page with its button, as the agent does.
    void openPage(const char* buttonName)
    {
        for (QPushButton* button : m_parts->mainWindow()->findChildren<QPushButton*>())
            if (button->property("pageButtonName").toString() == QLatin1String(buttonName))
                QTest::mouseClick(button, Qt::LeftButton);
    }
    // The colleagues on the internal page's roster.
    QStringList colleagues()
    {
        return testsupport::colleagueJids(*m_parts->mainWindow()
                                               ->chatInternalWidget()
                                               ->tabWidget()
                                               ->chatWidget()
                                               ->leftWidget()
                                               ->rosterWidget()
                                               ->sourceModel());
    }
    QString agentJid(const char* agent) { return QString::fromStdString(bareJid(m_rig, agent)); }
    // The queued visitor has been told that one visitor is ahead of it (after `after`).
    bool toldFirstInLine(const char* visitor, long after)
    {
        return testsupport::waitForStanza(
                   m_rig.standIn(),
                   [&](const Stanza& s) {
                       return s.kind == "message" && s.subject == bareJid(m_rig, visitor) &&
                           s.body.find("您前面还有1个人") != std::string::npos;
                   },
                   after, kWait)
            .has_value();
    }
    bool savePicture(const char* step)
    {
        return chatWindow()->grab().save(testsupport::artifactFolder("chat") + "/e2e-" + step + "-zh.png");
    }

    testsupport::RigFixture m_rig;
    std::unique_ptr<standin::CoreStandIn> m_core;
    QTemporaryDir m_folder;
    testsupport::BalloonRecordingParts* m_parts = nullptr;
    long m_agentTwoFrom = 0;
};

bool ChangeOfAccountFlowTest::prepare()
{
    m_rig.scenario().maxChats = "2";
    if (!m_rig.start()) {
        qWarning("rig: %s", m_rig.error().c_str());
        return false;
    }
    m_core = std::make_unique<standin::CoreStandIn>(m_rig.standIn());
    m_core->install();
    m_rig.writeUserIni(m_folder.path().toStdString());
    QDir::setCurrent(m_folder.path());
    const QList<QPair<const char*, QString>> settings = {
        {"autoAnswer", "1"},
        {"doAutoAnswer", "1"},
        {"autoAnswerMessage", QStringLiteral("请稍等")},
        {"autoAnswerTimeinterval", "600"},
        {"autoAnswerMessageCount", "3"},
        {"doShowEvaluateDialog", "0"},
    };
    for (const auto& [key, value] : settings)
        if (!writeConfigValue(userIniPath(), key, value))
            return false;
    return true;
}

void ChangeOfAccountFlowTest::agentOneServesTwoChatsAndAQueue()
{
    QVERIFY(testsupport::logInThroughTheDialog(*m_parts, m_rig, "agent1"));
    QCOMPARE(app().maxChats(), 2);
    const long after = m_rig.standIn().lastSequence();
    visitorWrites("agent1", "a1-visitor", "S-A1", "Anna", "system_info:visitor_join_chat_session");
    visitorWrites("agent1", "a2-visitor", "S-A2", "Ben__10.0.0.2__Town", "system_info:visitor_join_chat_session2");
    QVERIFY(waitForIq(m_rig.standIn(), "accept3", after, "userjid", bareJid(m_rig, "a2-visitor")));
    visitorWrites("agent1", "a3-visitor", "S-A3", "Cai", "system_info:visitor_join_chat_session");
    visitorWrites("agent1", "a1-visitor", "S-A1", "Anna", "where is my parcel?");
    QTRY_COMPARE_WITH_TIMEOUT(queue()->table()->rowCount(), 1, kWait);
    // The queued visitor is told its place once its join is acknowledged: on the wire before the
    // agent changes account, which then tells it nothing more.
    QVERIFY(toldFirstInLine("a3-visitor", after));
    const QString first = QString::fromStdString(visitorJid(m_rig, "a1-visitor"));
    QTRY_VERIFY_WITH_TIMEOUT(
        currentList()->chatItem(first) && currentList()->chatItem(first)->data(UnreadCountRole).toInt() == 1, kWait);
    QCOMPARE(currentList()->currentChatCount(), 2);

    // The agent opens the first chat and starts a reply.
    ChatCurrentListView* view = currentList()->view();
    const QModelIndex row = view->model()->index(1, 0);
    QCOMPARE(row.data(FullJidRole).toString(), QString::fromStdString(visitorJid(m_rig, "a1-visitor")));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row).center());
    ChatMiddleWidget* area = chatWindow()->chatArea();
    QCOMPARE(area->currentVisitor(), QString::fromStdString(visitorJid(m_rig, "a1-visitor")));
    area->input()->setPlainText(QStringLiteral("您的包裹"));
    QVERIFY(savePicture("account-agent1"));
}

void ChangeOfAccountFlowTest::agentOneOpensItsColleagues()
{
    openPage("internalPageButton");
    QCOMPARE(m_parts->mainWindow()->currentPage(), int(InternalCollaborationPage));
    QTRY_COMPARE_WITH_TIMEOUT(colleagues(), QStringList{agentJid("agent2")}, kWait);
    openPage("chatWindowPageButton");
    // Agent 2's workgroup names another colleague (the roster leaves out the agent asking).
    m_rig.scenario().roster = {{"agent2", "Agent Two"}, {"agent3", "Agent Three"}};
    m_rig.applyScenario();
}

void ChangeOfAccountFlowTest::changeOfAccountWithChatsAndAQueue()
{
    // A visitor who wrote has a session to evaluate; with "doShowEvaluateDialog" "0" the quit guard
    // lets the agent go, visitor waiting or not.
    QVERIFY(app().unevaluatedCount() > 0);
    const long after = m_rig.standIn().lastSequence();
    emit m_parts->systemTray()->signalChangeAccount();
    QTRY_VERIFY_WITH_TIMEOUT(!app().isConnected(), kWait);
    QVERIFY(!m_parts->mainWindow()->isVisible());
    QVERIFY(m_parts->loginDialog()->isVisible());
    QVERIFY(waitForIq(m_rig.standIn(), "quit", after)); // the agent left the workgroup
    // Before anybody logs in again the workspace is empty; the waiting visitor was told nothing.
    QCOMPARE(currentList()->currentChatCount(), 0);
    QCOMPARE(queue()->table()->rowCount(), 0);
    const auto toTheQueued = m_rig.standIn().received([&](const Stanza& s) {
        return s.sequence > after && s.kind == "message" && s.subject == bareJid(m_rig, "a3-visitor");
    });
    QVERIFY2(toTheQueued.empty(), toTheQueued.empty() ? "" : toTheQueued.front().xml.c_str());
}

void ChangeOfAccountFlowTest::agentTwoStartsWithAnEmptyWorkspace()
{
    m_agentTwoFrom = m_rig.standIn().lastSequence();
    QVERIFY(testsupport::logInThroughTheDialog(*m_parts, m_rig, "agent2"));
    QTRY_VERIFY_WITH_TIMEOUT(app().isConnected() && app().username() == QLatin1String("agent2"), kWait);
    QVERIFY(waitForIq(m_rig.standIn(), "change-status", m_agentTwoFrom));
    QCOMPARE(currentList()->currentChatCount(), 0);
    QCOMPARE(queue()->table()->rowCount(), 0);
    ChatMiddleWidget* area = chatWindow()->chatArea();
    QVERIFY(area->currentVisitor().isEmpty());
    QVERIFY(area->input()->toPlainText().isEmpty());
    QVERIFY(!area->hasDraft(QString::fromStdString(visitorJid(m_rig, "a1-visitor"))));
    QCOMPARE(chatWindow()->leftPane()->findChild<QLabel*>("chatCounterLabel")->text(), QString("已接0会话,0无效会话"));
    // The visitor pane shows none of agent 1's visitor (its note, device and information tabs).
    for (QLineEdit* field : chatWindow()->visitorPane()->tabs()->findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(field->parent()))
            QVERIFY2(field->text().isEmpty(), qPrintable(field->text()));
    for (QTextEdit* field : chatWindow()->visitorPane()->tabs()->findChildren<QTextEdit*>())
        QVERIFY2(field->toPlainText().isEmpty(), qPrintable(field->toPlainText()));
    QVERIFY(savePicture("account-agent2"));
}

void ChangeOfAccountFlowTest::agentTwoIsServedUpToItsOwnLimit()
{
    const long after = m_rig.standIn().lastSequence();
    visitorWrites("agent2", "b1-visitor", "S-B1", "Dan", "system_info:visitor_join_chat_session");
    visitorWrites("agent2", "b2-visitor", "S-B2", "Eve", "system_info:visitor_join_chat_session");
    visitorWrites("agent2", "b3-visitor", "S-B3", "Fay", "system_info:visitor_join_chat_session");
    QVERIFY(waitForIq(m_rig.standIn(), "accept3", after, "userjid", bareJid(m_rig, "b1-visitor")));
    QVERIFY(waitForIq(m_rig.standIn(), "accept3", after, "userjid", bareJid(m_rig, "b2-visitor")));
    QTRY_COMPARE_WITH_TIMEOUT(queue()->table()->rowCount(), 1, kWait);
    QCOMPARE(queue()->arrivalOrder(), QStringList{QString::fromStdString(visitorJid(m_rig, "b3-visitor"))});
    QCOMPARE(currentList()->currentChatCount(), 2);
    // The queued visitor is told it is first in line.
    QVERIFY(toldFirstInLine("b3-visitor", after));
    QVERIFY(settleOnRig(m_rig.standIn()) > 0);
    // Agent 2's session sent nothing for agent 1's visitors: no accept, ping, reply or notice.
    for (const Stanza& s : m_rig.standIn().received([](const Stanza&) { return true; })) {
        if (s.sequence <= m_agentTwoFrom)
            continue;
        for (const char* visitor : {"a1-visitor", "a2-visitor", "a3-visitor"})
            QVERIFY2(s.xml.find(visitor) == std::string::npos, s.xml.c_str());
    }
    QVERIFY(savePicture("account-agent2-served"));
}

void ChangeOfAccountFlowTest::agentTwoSeesItsOwnColleagues()
{
    openPage("internalPageButton");
    QTRY_COMPARE_WITH_TIMEOUT(colleagues(), QStringList{agentJid("agent3")}, kWait);
    QVERIFY(m_parts->mainWindow()->grab().save(testsupport::artifactFolder("chat") + "/e2e-account-agent2-colleagues-zh.png"));
}

int main(int argc, char* argv[])
{
    return testsupport::runShellFlowTest<ChangeOfAccountFlowTest, testsupport::BalloonRecordingParts>(argc, argv);
}

#include "ChangeOfAccountFlowTest.moc"
