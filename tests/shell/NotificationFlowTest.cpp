// End to end against the rig (Prosody and the workgroup stand-in), in a virtual display
// with a system tray: the real program's windows, tray icon and pop-ups. The agent logs
// in, chooses an automatic answer and closes the main window; a visitor's message pops
// up and is answered by itself; the pop-up's "OK" brings the window back; a colleague's
// transfer is accepted from its pop-up; the tray's "change account" is refused while the
// visitor's session waits for its evaluation, and ends the session once it is evaluated.
#include "RigFixture.h"
#include "ShellFlow.h"
#include "StanzaXml.h"
#include "basics/ToolbarPushButton.h"
#include "chat/ChatEvaluateDialog2.h"
#include "chat/ChatUnEvaluatedDialog.h"
#include "hub/SingleApplication.h"
#include "shell/DesktopNotifier.h"
#include "shell/LoginDialog.h"
#include "shell/MainWindow.h"
#include "shell/NotifDialog.h"
#include "shell/NotificationWindow.h"
#include "shell/ShellParts.h"
#include "shell/SystemTray.h"
#include "storage/ConfigFile.h"
#include "storage/OutsideText.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using standin::WorkgroupStandIn;

namespace {

QString mw(const char* text)
{
    return QCoreApplication::translate("MainWindow", text);
}

template <class Window>
Window* shownWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

// The balloon the toolkit draws by the tray icon, if one is on screen.
QWidget* balloon()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && QByteArray(widget->metaObject()->className()) == "QBalloonTip")
            return widget;
    return nullptr;
}

} // namespace

class NotificationFlowTest : public QObject {
    Q_OBJECT

public:
    bool prepare()
    {
        if (!m_rig.start()) {
            qWarning("rig: %s", m_rig.error().c_str());
            return false;
        }
        m_rig.writeUserIni(m_folder.path().toStdString());
        QDir::setCurrent(m_folder.path());
        return writeConfigValue(userIniPath(), "doShowNotificationWindow", "1");
    }
    void attach(SingleApplication* app, ShellParts* shell)
    {
        m_app = app;
        m_shell = shell;
    }

private slots:
    void logsInWithTheTrayIcon();
    void visitorMessagePopsUpAndIsAnswered();
    void transferAcceptedFromItsPopUp();
    void changeOfAccountFromTheTray();

private:
    std::string wg() const { return m_rig.workgroupJid(); }
    // Waits with the event loop running: the program works in this thread.
    std::optional<standin::Stanza> waitFor(const standin::StanzaPredicate& match, long after)
    {
        return testsupport::waitForStanza(m_rig.standIn(), match, after);
    }

    testsupport::RigFixture m_rig;
    QTemporaryDir m_folder;
    SingleApplication* m_app = nullptr;
    ShellParts* m_shell = nullptr;
};

void NotificationFlowTest::logsInWithTheTrayIcon()
{
    LoginDialog* dialog = m_shell->loginDialog();
    MainWindow* window = m_shell->mainWindow();
    // The display's tray host may still be starting.
    QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 10000);
    QVERIFY(!m_shell->systemTray()->isVisible());
    m_app->showLoginDialog();
    dialog->findChild<QComboBox*>("accountBox")->setEditText("agent1");
    dialog->findChild<QLineEdit*>("passwordEdit")->setText(QString::fromStdString(m_rig.server().password("agent1")));
    QTest::mouseClick(dialog->findChild<QPushButton*>("loginGreenButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), 20000);
    QVERIFY(m_shell->systemTray()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!window->findChild<QLabel*>("roleLabel")->text().isEmpty(), 10000);
    // The stored status goes to the workgroup after the identity reply.
    QVERIFY(waitFor(WorkgroupStandIn::iqElement("change-status", "set"), 0));
}

void NotificationFlowTest::visitorMessagePopsUpAndIsAnswered()
{
    MainWindow* window = m_shell->mainWindow();
    auto* answers = window->findChild<QToolButton*>("autoAnswerButton");
    for (QAction* action : answers->menu()->actions())
        if (action->text() == mw("on the phone"))
            action->trigger();
    QCOMPARE(answers->text(), mw("on the phone"));

    // Closing hides the window and says how to quit, in a balloon by the tray icon.
    QTest::mouseClick(window->findChild<ToolbarPushButton*>("closeButton"), Qt::LeftButton);
    QVERIFY(!window->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(balloon(), 5000);

    const long before = m_rig.standIn().lastSequence();
    const std::string visitor = testsupport::visitorJid(m_rig, "visitor-1");
    m_rig.standIn().sendMessage({visitor, m_rig.agentFullJid("agent1"), "S100", "Ann", "", "hello <b>there</b>"});
    QTRY_VERIFY_WITH_TIMEOUT(shownWindow<NotifDialog>(), 10000);
    NotifDialog* popUp = shownWindow<NotifDialog>();
    QCOMPARE(popUp->messageText(), outsideText("Ann") + ":" + outsideText("hello <b>there</b>"));
    QVERIFY(popUp->findChild<QLabel*>("messageLabel")->textFormat() == Qt::PlainText);

    // The automatic answer reached the workgroup for the visitor's session.
    const auto answer = waitFor(
        [&](const standin::Stanza& s) {
            return s.kind == "message" && s.fromBare() == "agent1@" + m_rig.domain() && s.thread == "agent2";
        },
        before);
    QVERIFY(answer);
    QCOMPARE(QString::fromStdString(answer->body), mw("on the phone"));
    QCOMPARE(answer->id, std::string("S100"));
    QCOMPARE(answer->to.substr(0, answer->to.find('/')), wg());

    // "OK" brings the main window back and stops the pop-up.
    QTest::mouseClick(popUp->findChild<QPushButton*>("okButton"), Qt::LeftButton);
    QTRY_VERIFY(window->isVisible());
    QVERIFY(!popUp->isVisible());
}

void NotificationFlowTest::transferAcceptedFromItsPopUp()
{
    const long before = m_rig.standIn().lastSequence();
    const std::string visitor = testsupport::visitorJid(m_rig, "visitor-2");
    m_rig.standIn().push(m_rig.agentFullJid("agent1"),
                         standin::xml::element("transfer-chat-invite2", "http://jabber.org/protocol/workgroup",
                                               {{"userjid", visitor},
                                                {"usernickname", "Bo"},
                                                {"agentjid", m_rig.agentFullJid("agent2")},
                                                {"sessionid", "T7"},
                                                {"comment", "billing question"},
                                                {"workgroup", wg()}}));
    QTRY_VERIFY_WITH_TIMEOUT(shownWindow<NotificationWindow>(), 10000);
    NotificationWindow* popUp = shownWindow<NotificationWindow>();
    // The colleague by the roster's nickname, else by account; the comment on a line of its own.
    const QString colleague = m_app->colleagueNickname(QString::fromStdString(m_rig.agentFullJid("agent2")));
    QVERIFY(withoutIsolates(popUp->messageText()).startsWith(colleague.isEmpty() ? QString("agent2") : colleague));
    QVERIFY(popUp->messageText().endsWith(outsideText("Bo") + '\n' + outsideText("billing question")));
    QTest::mouseClick(popUp->findChild<QPushButton*>("acceptButton"), Qt::LeftButton);
    QVERIFY(!popUp->isVisible());
    const auto accept = waitFor(WorkgroupStandIn::iqElement("transfer-chat-accept2", "set"), before);
    QVERIFY(accept);
    QCOMPARE(accept->field("userjid"), visitor);
    QCOMPARE(accept->field("chatsessionid"), std::string("T7"));
    QCOMPARE(accept->id, std::string("T7"));
}

void NotificationFlowTest::changeOfAccountFromTheTray()
{
    const QString entry = QCoreApplication::translate("SystemTray", "change account");
    auto changeAccount = [&] {
        for (QAction* action : m_shell->systemTray()->menu()->actions())
            if (action->text() == entry)
                action->trigger();
    };
    // The visitor's session waits for its evaluation: the change is refused and the unevaluated
    // sessions are shown.
    ChatUnEvaluatedDialog* unevaluated = m_app->unEvaluatedDialog();
    QVERIFY(unevaluated);
    QCOMPARE(unevaluated->rowCount(), 1);
    QCOMPARE(m_app->unevaluatedCount(), 1);
    long before = m_rig.standIn().lastSequence();
    changeAccount();
    QVERIFY(unevaluated->isVisible());
    QVERIFY(m_app->isConnected());

    // Evaluated: the session's messages are asked for, the evaluation goes out, and the
    // workgroup's confirmation removes the row.
    QPushButton* evaluate = unevaluated->table()
                                ->cellWidget(0, ChatUnEvaluatedDialog::ActionsColumn)
                                ->findChildren<QPushButton*>()
                                .value(0);
    QVERIFY(evaluate);
    // The workgroup confirms an evaluation with the session and the visitor it names.
    m_rig.standIn().setResponder("chatsession-evaluate", [](const standin::Stanza& request) {
        return std::vector<std::string>{
            standin::xml::result(request,
                                 standin::xml::element("chatsession-evaluate", "http://jabber.org/protocol/workgroup",
                                                       {{"chatsessionid", request.field("chatsessionid")},
                                                        {"userjid", request.field("userjid")}}))};
    });
    QSignalSpy confirmed(m_app, &SingleApplication::signalChatSessionEvaluate);
    evaluate->click();
    const auto messages = waitFor(WorkgroupStandIn::iqElement("chatsession-msg"), before);
    QVERIFY(messages);
    QCOMPARE(messages->field("chatsessionid"), std::string("S100"));
    ChatEvaluateDialog2* dialog = unevaluated->evaluateDialog();
    QVERIFY(dialog->isVisible());
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == QCoreApplication::translate("ChatEvaluateDialog2", "evaluate"))
            button->click();
    const auto evaluation = waitFor(WorkgroupStandIn::iqElement("chatsession-evaluate", "set"), before);
    QVERIFY(evaluation);
    QCOMPARE(evaluation->field("chatsessionid"), std::string("S100"));
    QCOMPARE(evaluation->field("userjid"), testsupport::visitorJid(m_rig, "visitor-1"));
    QTRY_VERIFY_WITH_TIMEOUT(confirmed.count() > 0, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(unevaluated->rowCount(), 0, 10000);
    QCOMPARE(m_app->unevaluatedCount(), 0);

    before = m_rig.standIn().lastSequence();
    changeAccount();
    QVERIFY(waitFor(WorkgroupStandIn::iqElement("quit"), before));
    const auto status = waitFor(WorkgroupStandIn::iqElement("change-status", "set"), before);
    QVERIFY(status);
    QCOMPARE(status->field("status"), std::string("quit"));
    QTRY_VERIFY(m_shell->loginDialog()->isVisible());
    QVERIFY(!m_shell->mainWindow()->isVisible());
    QVERIFY(!m_shell->systemTray()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->isConnected(), 10000);
}

int main(int argc, char* argv[])
{
    NotificationFlowTest test;
    if (!test.prepare())
        return 1;
    auto parts = std::make_unique<ShellParts>();
    ShellParts* shell = parts.get();
    SingleApplication app(argc, argv, std::move(parts));
    test.attach(&app, shell);
    return QTest::qExec(&test, argc, argv);
}

#include "NotificationFlowTest.moc"
