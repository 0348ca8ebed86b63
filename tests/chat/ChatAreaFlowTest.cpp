// End to end against the rig (Prosody and the workgroup stand-in) under a virtual display,
// with the program's own windows: a visitor is accepted and a second one queued at the chat
// limit; the agent opens the chat, answers with Return, the visitor writes back, and the agent
// closes the chat asking for a rating; the queued visitor is accepted next. Asserted on the
// stand-in's record, the local store and the widgets.
#include "CoreStandIn.h"
#include "RigFixture.h"
#include "ShellFlow.h"
#include "chat/ChatCloseChatDialog.h"
#include "chat/ChatCurrentListView.h"
#include "chat/ChatCurrentListViewWidget.h"
#include "chat/ChatHistoryListViewWidget.h"
#include "chat/ChatLeftWidget.h"
#include "chat/ChatListItemRole.h"
#include "chat/ChatMiddleWidget.h"
#include "chat/ChatWaitingQueueWidget.h"
#include "composer/ChatBottomWidget.h"
#include "composer/ChatMessageRecordsWidget.h"
#include "hub/SingleApplication.h"
#include "shell/ChatWinWidget.h"
#include "shell/LoginDialog.h"
#include "shell/MainWindow.h"
#include "shell/ShellParts.h"
#include "storage/ConfigFile.h"
#include "storage/DatabaseManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

using standin::Stanza;
using testsupport::bareJid;
using testsupport::sendVisitorMessage;
using testsupport::visitorJid;
using testsupport::waitForIq;

namespace {
// Milliseconds allowed for one wait. Each wait starts its own count, so a case with several waits
// can take a multiple of this before it fails.
constexpr int kWait = 10000;
}

// Qt Test runs the private slots in the order they are declared, and each case goes on from the
// state the one before it left: the login, Anna's open chat (session S-3001), Ben's place in the
// queue (S-3002). A case can't be moved or run on its own.
class ChatAreaFlowTest : public QObject {
    Q_OBJECT

public:
    // Not a slot, so Qt Test doesn't run it as a case. It returns false when the rig doesn't start
    // or a setting can't be written.
    bool prepare();
    // The parts are borrowed, not owned. They must be set before the first case, because the
    // accessors below dereference the pointer unchecked.
    void attach(ShellParts* parts) { m_parts = parts; }

private slots:
    void agentLogsIn();
    void visitorAcceptedAndSecondQueued();
    void agentAnswersWithReturn();
    void visitorWritesBack();
    void closeWithRatingTakesTheQueuedVisitor();

private:
    SingleApplication& app() { return *appInstance(); }
    ChatWinWidget* chatWindow() { return m_parts->mainWindow()->chatWinWidget(); }
    ChatCurrentListViewWidget* currentList() { return chatWindow()->leftPane()->currentList(); }
    ChatMiddleWidget* area() { return chatWindow()->chatArea(); }
    // Looks only at stanzas recorded after the sequence number `after`, so take that number before
    // the action that causes the stanza. Empty when nothing matches in time.
    std::optional<Stanza> waitFor(const standin::StanzaPredicate& match, long after)
    {
        return testsupport::waitForStanza(m_rig.standIn(), match, after, kWait);
    }
    // A picture of the main window after a step: test-artifacts/chat/e2e-area-<step>-zh.png.
    void save(const char* step)
    {
        // Lets pending events, repaints among them, run before the window is grabbed.
        QCoreApplication::processEvents();
        // A failed QVERIFY returns from this helper only: the case is marked as failed, but its
        // remaining lines still run.
        QVERIFY(
            m_parts->mainWindow()->grab().save(testsupport::artifactFolder("chat") + "/e2e-area-" + step + "-zh.png"));
    }
    // Each stored message as "content|issend", so one comparison covers text and direction: the
    // agent's reply ends in "|1", the visitor's message in "|0".
    QStringList storedRows(const QString& user)
    {
        QStringList rows;
        for (const auto& row : app().databaseManager()->chatHistory(user))
            rows << row.content + QLatin1Char('|') + row.issend;
        return rows;
    }

    testsupport::RigFixture m_rig;
    std::unique_ptr<standin::CoreStandIn> m_core;
    QTemporaryDir m_folder;
    ShellParts* m_parts = nullptr;
};

bool ChatAreaFlowTest::prepare()
{
    // One place only: Anna takes it and Ben has to wait. Set before start(), so the rig comes up
    // with this limit.
    m_rig.scenario().maxChats = "1";
    if (!m_rig.start()) {
        qWarning("rig: %s", m_rig.error().c_str());
        return false;
    }
    m_core = std::make_unique<standin::CoreStandIn>(m_rig.standIn());
    m_core->install();
    m_rig.writeUserIni(m_folder.path().toStdString());
    QDir::setCurrent(m_folder.path());
    // Later cases rely on these values: the welcome text is the body expected for Ben once he is
    // accepted, and "sendRate" decides whether the rating box opens ticked.
    const QList<QPair<const char*, QString>> settings = {{"autoAnswer", "5"},
                                                         {"welcomeMessage", QStringLiteral("欢迎光临")},
                                                         {"doSendWelcomeMessageOnlyOnce", "0"},
                                                         {"doAutoAnswer", "0"},
                                                         {"sendRate", "1"}};
    for (const auto& [key, value] : settings)
        if (!writeConfigValue(userIniPath(), key, value))
            return false;
    return true;
}

void ChatAreaFlowTest::agentLogsIn()
{
    QVERIFY(testsupport::logInThroughTheDialog(*m_parts, m_rig, "agent1"));
    // The scenario's "1" has reached the program as a number by the end of the login.
    QCOMPARE(app().maxChats(), 1);
}

void ChatAreaFlowTest::visitorAcceptedAndSecondQueued()
{
    const long after = m_rig.standIn().lastSequence();
    sendVisitorMessage(m_rig, visitorJid(m_rig, "anna"), "S-3001", "Anna", "system_info:visitor_join_chat_session");
    // Ben writes only after Anna's accept is on record; otherwise it would not be certain which of
    // them gets the single place.
    QVERIFY(waitForIq(m_rig.standIn(), "accept3", after, "userjid", bareJid(m_rig, "anna")));
    sendVisitorMessage(m_rig, visitorJid(m_rig, "ben", "android"), "S-3002", "Ben",
                       "system_info:visitor_join_chat_session");
    ChatWaitingQueueWidget* queue = chatWindow()->waitingQueue();
    QTRY_COMPARE_WITH_TIMEOUT(queue->table()->rowCount(), 1, kWait);
    // Ben is told his place, through the workgroup service.
    const std::string text = QStringLiteral("您前面还有1个人，请稍后，我们将会尽快为您服务").toStdString();
    // The whole text is compared, with its count: 1 stands for Anna, the one chat ahead of Ben.
    // The stanza is addressed to the workgroup, so the visitor has to be matched by the subject.
    const auto notice = waitFor(
        [&](const Stanza& s) { return s.kind == "message" && s.subject == bareJid(m_rig, "ben") && s.body == text; },
        after);
    QVERIFY(notice);
    QCOMPARE(notice->to, m_rig.workgroupJid());
    // Ben's session is known from his join: the notice carries it.
    QCOMPARE(notice->id, std::string("S-3002"));
    // The thread is "agent2" although agent1 is logged in; the reply to Anna below carries the
    // same value.
    QCOMPARE(notice->thread, std::string("agent2"));
    QCOMPARE(app().waitingCount(), 1);
    QCOMPARE(currentList()->currentChatCount(), 1);
    save("accepted-and-queued");
}

void ChatAreaFlowTest::agentAnswersWithReturn()
{
    ChatCurrentListView* view = currentList()->view();
    const QModelIndex row = view->model()->index(0, 0);
    QCOMPARE(row.data(FullJidRole).toString(), QString::fromStdString(visitorJid(m_rig, "anna")));
    // Item views take mouse input on their viewport, so the click goes there, at the middle of the
    // row's rectangle.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row).center());
    QCOMPARE(area()->currentVisitor(), QString::fromStdString(visitorJid(m_rig, "anna")));
    QVERIFY(area()->input()->isEnabled());
    // Counted after the chat is opened, so the messages that opening it shows are not taken for
    // the reply.
    const int shown = area()->records()->messageCount();
    const long after = m_rig.standIn().lastSequence();
    // The angle brackets show that typed text is treated as text, not markup: the same characters
    // must come back in the stanza's body and in the stored row.
    QTest::keyClicks(area()->input(), "Hello Anna, <how> can I help?");
    QTest::keyClick(area()->input(), Qt::Key_Return);
    const auto reply = waitFor(
        [](const Stanza& s) { return s.kind == "message" && s.body == "Hello Anna, <how> can I help?"; }, after);
    QVERIFY(reply);
    QCOMPARE(reply->to, m_rig.workgroupJid());
    QCOMPARE(reply->id, std::string("S-3001"));
    QCOMPARE(reply->thread, std::string("agent2"));
    QCOMPARE(reply->subject, bareJid(m_rig, "anna"));
    // The page and the input are checked once, without polling: both must be up to date by the
    // time the reply is on record. Only the store gets time to catch up.
    QCOMPARE(area()->records()->messageCount(), shown + 1);
    QVERIFY(area()->input()->toPlainText().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(storedRows("anna").contains("Hello Anna, <how> can I help?|1"), kWait);
    save("answered");
}

void ChatAreaFlowTest::visitorWritesBack()
{
    const int shown = area()->records()->messageCount();
    sendVisitorMessage(m_rig, visitorJid(m_rig, "anna"), "S-3001", "Anna", "Where is my parcel?");
    QTRY_COMPARE_WITH_TIMEOUT(area()->records()->messageCount(), shown + 1, kWait);
    // Checked without a wait, so the message must be stored by the time it shows on the page.
    QVERIFY(storedRows("anna").contains("Where is my parcel?|0"));
    save("visitor-wrote");
}

void ChatAreaFlowTest::closeWithRatingTakesTheQueuedVisitor()
{
    // One mark serves all the waits below, from the close to Ben's welcome.
    const long after = m_rig.standIn().lastSequence();
    QTest::mouseClick(area()->bottomBar()->closeButton(), Qt::LeftButton);
    ChatCloseChatDialog* dialog = area()->closeDialog();
    // The click on the close button has to return with the dialog still open, or the case could
    // not go on to press the dialog's own button.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY(dialog->rateCheckBox()->isChecked()); // "sendRate" is "1"
    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);

    // The close with the session id, then the rating request; the local messages are gone.
    const auto close = waitForIq(m_rig.standIn(), "close-session-byagent2", after, "userjid", bareJid(m_rig, "anna"));
    QVERIFY(close);
    QCOMPARE(close->id, std::string("S-3001"));
    QCOMPARE(close->field("chatsessionid"), std::string("S-3001"));
    // The rating request names Anna by her full JID, the close by her bare one.
    const auto rate = waitForIq(m_rig.standIn(), "request-rate", after, "userjid", visitorJid(m_rig, "anna"));
    QVERIFY(rate);
    // Both waits start from the same mark and would pass in either order, so the order is compared
    // here.
    QVERIFY(close->sequence < rate->sequence);
    QVERIFY(storedRows("anna").isEmpty());
    QVERIFY(!area()->input()->isEnabled());
    QVERIFY(!area()->records()->isShowingDocument()); // an empty page
    QCOMPARE(chatWindow()->leftPane()->historyList()->model()->index(0, 0).data(FullJidRole).toString(),
             QString::fromStdString(visitorJid(m_rig, "anna")));

    // The place is free: Ben, who waited, is accepted and welcomed.
    const auto accept = waitForIq(m_rig.standIn(), "accept3", after, "userjid", bareJid(m_rig, "ben"));
    QVERIFY(accept);
    QCOMPARE(accept->id, std::string("S-3002"));
    QVERIFY(waitFor(
        [&](const Stanza& s) {
            return s.kind == "message" && s.subject == bareJid(m_rig, "ben") && s.body == "欢迎光临";
        },
        after));
    QTRY_COMPARE_WITH_TIMEOUT(currentList()->currentChatCount(), 1, kWait);
    // The count was 1 before the close too; it is this JID that shows Ben has taken Anna's place.
    // It must be built with "android", as in his join.
    QCOMPARE(currentList()->view()->model()->index(0, 0).data(FullJidRole).toString(),
             QString::fromStdString(visitorJid(m_rig, "ben", "android")));
    QCOMPARE(chatWindow()->waitingQueue()->table()->rowCount(), 0);
    // The hub's own count must agree with the queue's table: Ben has left both.
    QCOMPARE(app().waitingCount(), 0);
    save("closed-next-taken");
}

int main(int argc, char* argv[])
{
    return testsupport::runShellFlowTest<ChatAreaFlowTest>(argc, argv);
}

#include "ChatAreaFlowTest.moc"
