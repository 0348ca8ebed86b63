// A change of account ends the agent's session whole on the windows' side, against the real
// application object on the fake hub with the shell's own parts (the program's pop-up windows,
// the login dialog, the main window and its chat page): agent one's transfer pop-up, visitor
// pop-up and capture viewer are gone, so that agent one logging in again cannot accept agent
// two's invitation and the next agent sees nothing of agent one's visitors; the login dialog's
// re-login after a lost connection ends with the session; and every window the session opened
// is closed (a table), leaving the login dialog alone on the screen.
#include "FakeHub.h"
#include "LogIn.h"
#include "basics/AgentSessionWindow.h"
#include "chat/ChatBlockDialog.h"
#include "chat/ChatCloseChatDialog.h"
#include "chat/ChatInformationBox.h"
#include "chat/ChatMiddleWidget.h"
#include "chat/ChatUnEvaluatedDialog.h"
#include "chat/SettingsChatSessionSubjectAddDialog.h"
#include "chat/SettingsChatSessionSubjectAdminWidget.h"
#include "collab/ChatInternalCreateChatGroupDialog.h"
#include "collab/ChatInternalMucWidget.h"
#include "collab/ChatNotificationSendDialog.h"
#include "collab/ChatNotificationTabWidget.h"
#include "visitor/ChatCUWAddCategory.h"
#include "visitor/ChatCUWWidgets.h"
#include "composer/CapImageViewer.h"
#include "composer/ChatFaceDialog.h"
#include "composer/ChatRecordVoiceDialog.h"
#include "composer/ChatInputToolbarWidget.h"
#include "composer/ChatMessageRecordsDialog.h"
#include "composer/ChatMessageRecordsWidget.h"
#include "composer/ViewImageWidget.h"
#include "basics/XmppLogger.h"
#include "hub/GlooxClient.h"
#include "shell/BalloonWindow.h"
#include "shell/ChatWinWidget.h"
#include "shell/DesktopNotifier.h"
#include "shell/LoginDialog.h"
#include "shell/MainWindow.h"
#include "shell/NotifDialog.h"
#include "shell/NotificationWindow.h"
#include "shell/ShellParts.h"
#include "shell/SystemTray.h"
#include "shell/settings/SettingsDialog.h"
#include "storage/ConfigFile.h"
#include "storage/OutsideText.h"

#include <gloox/gloox.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <functional>

using namespace testkit;

using OpenWindow = std::function<QWidget*()>;
Q_DECLARE_METATYPE(OpenWindow)

namespace {

// The shell's parts with the program's own notifier (its pop-up windows) and the message sound
// recorded instead of played.
class Parts : public ShellParts {
public:
    Parts() : ShellParts(nullptr) { }
    void playSound(const QString& file) override { sounds << file; }
    QStringList sounds;
};

Parts* g_parts = nullptr;

DesktopNotifier& desktop()
{
    return dynamic_cast<DesktopNotifier&>(g_parts->notifier());
}

MainWindow& window()
{
    return *g_parts->mainWindow();
}

ChatMiddleWidget& chatArea()
{
    return *window().chatWinWidget()->chatArea();
}

ChatInputToolbarWidget& toolbar()
{
    return *chatArea().toolbar();
}

// The main window's page of the button, made and shown; the first widget of the kind in it.
template <class Part>
Part* pagePart(const char* buttonName)
{
    for (QPushButton* button : window().findChildren<QPushButton*>())
        if (button->property("pageButtonName").toString() == QLatin1String(buttonName))
            button->click();
    return window().findChild<Part*>();
}

// The windows of a kind on the screen.
template <class Window>
QList<Window*> shown()
{
    QList<Window*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
            windows << window;
    return windows;
}

// Every window on the screen but the login dialog and the debug log window.
QStringList otherWindowsShown()
{
    QStringList names;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget != g_parts->loginDialog() && !qobject_cast<XmppLogger*>(widget))
            names << QString::fromLatin1(widget->metaObject()->className()) + "/" + widget->objectName();
    return names;
}

// The agent chooses "change account" in the tray's menu.
void changeAccount()
{
    emit g_parts->systemTray()->signalChangeAccount();
}

// The window logged in as agent one, the session's pages ready.
bool loggedIn()
{
    if (app().isConnected() && app().username() == kAgent && !app().workgroupJid().isEmpty())
        return true;
    return logInAgain(kAgent, kPassword);
}

std::string transferInvitation(const std::string& id, const std::string& visitor, const std::string& session)
{
    return "<iq type='set' from='workgroup.xmpp.test' to='agent1@xmpp.test/pc' id='" + id +
        "'><transfer-chat-invite2 xmlns='http://jabber.org/protocol/workgroup' userjid='" + visitor +
        "' usernickname='Vee' agentjid='agent2@xmpp.test/pc' sessionid='" + session +
        "' comment='over to you' workgroup='wg1@workgroup.xmpp.test'/></iq>";
}

// The visitor pop-ups, shown or not, that hold a message of the visitor.
int keptPopUpsOf(const QString& fulljid)
{
    int kept = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* popUp = qobject_cast<NotifDialog*>(widget))
            kept += popUp->fulljid() == fulljid ? 1 : 0;
    return kept;
}

QString capturePicture(const QString& name)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = QDir::currentPath() + "/" + name;
    return picture.save(path) ? path : QString();
}

} // namespace

class ChangeOfAccountTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init()
    {
        QVERIFY(loggedIn());
        // In the tray: what arrives pops up.
        window().hide();
        QApplication::setActiveWindow(nullptr);
    }
    void cleanup() { SystemTray::setHostProbe({}); }
    void theTransferPopUpCannotAcceptForTheNextLogin();
    void theVisitorPopUpShowsNothingOfTheAgentWhoLeft();
    void theCaptureViewerShowsNothingOfTheAgentWhoLeft();
    void theReloginEndsWithTheLostSession();
    void everyWindowOfTheSessionCloses_data();
    void everyWindowOfTheSessionCloses();
};

void ChangeOfAccountTest::initTestCase()
{
    server().setAccount(kAgent.toStdString(), kPassword.toStdString());
    // The chats of a session need no evaluation before the account may change.
    QVERIFY(writeConfigValue(userIniPath(), "doShowEvaluateDialog", "0"));
    QVERIFY(writeConfigValue(userIniPath(), "doShowNotificationWindow", "1")); // visitors' messages pop up
}

// Agent one's transfer pop-up is on the screen when agent one changes the account; agent one
// logs in again and would accept it: no acceptance goes out for agent two's invitation.
void ChangeOfAccountTest::theTransferPopUpCannotAcceptForTheNextLogin()
{
    QSignalSpy invited(&app(), &SingleApplication::signalTransferChatInvite);
    QVERIFY(deliver(transferInvitation("t77", "v77@xmpp.test/web", "S77"), invited));
    QCOMPARE(shown<NotificationWindow>().size(), 1);
    QCOMPARE(shown<NotificationWindow>().first()->transferInvitation().sessionid, QString("S77"));

    changeAccount();
    QVERIFY(logInAgain(kAgent, kPassword));
    const std::size_t from = mark();
    // Whatever pop-up is still on the screen, the agent accepts.
    for (NotificationWindow* popUp : shown<NotificationWindow>())
        QTest::mouseClick(popUp->findChild<QPushButton*>("acceptButton"), Qt::LeftButton);
    QVERIFY(settle());
    QCOMPARE(sentSince(from, "<transfer-chat-accept2"), std::vector<std::string>{});
    QVERIFY(shown<NotificationWindow>().isEmpty());
}

// A visitor's message pops up while the main window is away; after a change of account and
// agent two's login, no pop-up shows agent one's visitor or text.
void ChangeOfAccountTest::theVisitorPopUpShowsNothingOfTheAgentWhoLeft()
{
    QSignalSpy received(&app(), &SingleApplication::signalMessageWithIdReceived);
    QVERIFY(deliver("<message from='v5@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='S5'>"
                    "<subject>Ann</subject><body>my card number</body></message>",
                    received));
    QCOMPARE(shown<NotifDialog>().size(), 1);
    QCOMPARE(shown<NotifDialog>().first()->messageText(), outsideText("Ann") + ":" + outsideText("my card number"));

    changeAccount();
    server().setAccount("agent2", "other");
    QVERIFY(logInAgain("agent2", "other"));
    QVERIFY(shown<NotifDialog>().isEmpty());
    // Nor is it kept hidden for a later pop-up: it went with what it showed.
    QTRY_VERIFY(keptPopUpsOf("v5@xmpp.test/web") == 0);
    QCOMPARE(desktop().notifDialog()->messageText(), QString());
    server().setAccount(kAgent.toStdString(), kPassword.toStdString());
}

// A capture sits in the viewer when the agent changes the account: the next agent's viewer
// shows nothing of it, and its "send" has nothing to send.
void ChangeOfAccountTest::theCaptureViewerShowsNothingOfTheAgentWhoLeft()
{
    const QString picture = capturePicture("agent1-capture.png");
    QVERIFY(!picture.isEmpty());
    QVERIFY(QMetaObject::invokeMethod(&toolbar(), "slotCapturedPixmap", Q_ARG(QString, picture)));
    QPointer<CapImageViewer> viewer = toolbar().captureViewer();
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->imagePath(), picture);

    changeAccount();
    QVERIFY(shown<CapImageViewer>().isEmpty());
    QTRY_VERIFY(viewer.isNull());
    QVERIFY(logInAgain("agent1", kPassword));
    QCOMPARE(toolbar().captureViewer()->imagePath(), QString());
    QVERIFY(!toolbar().captureViewer()->isVisible());
}

// Agent one is logged in, the network goes, the agent changes the account while the dialog
// logs in again every ten seconds, and touches nothing: nobody is logged in by itself, not at
// the re-login's next turn, nor when an attempt of the lost session reports its failure late.
void ChangeOfAccountTest::theReloginEndsWithTheLostSession()
{
    LoginDialog* dialog = g_parts->loginDialog();
    QSignalSpy disconnected(&app(), &SingleApplication::signalDisconnected);
    server().dropConnection();
    QTRY_VERIFY(!disconnected.isEmpty());
    QVERIFY(dialog->isReloginTimerActive());
    QTRY_VERIFY(!app().connectionThread().isConnectionActive());
    const int attempts = server().connectAttempts();

    changeAccount();
    QVERIFY(dialog->isVisible());
    // Ten seconds pass: the re-login, were it still running, takes its turn.
    if (dialog->isReloginTimerActive())
        QVERIFY(QMetaObject::invokeMethod(dialog, "slotTimerLogin", Qt::DirectConnection));
    QVERIFY(!app().connectionThread().isConnectionActive());
    dialog->slotDisconnected(gloox::ConnIoError); // a late report of the lost session
    QVERIFY(!dialog->isReloginTimerActive());
    QCOMPARE(server().connectAttempts(), attempts);
    QVERIFY(dialog->isVisible());
    QVERIFY(!window().isVisible());

    // The next login the agent starts is logged in again after a loss, as before.
    server().setAccount("agent2", "other");
    QVERIFY(logIn("agent2", "other"));
    server().dropConnection();
    QTRY_VERIFY(dialog->isReloginTimerActive());
    server().setAccount(kAgent.toStdString(), kPassword.toStdString());
    QVERIFY(logInAgain(kAgent, kPassword));
}

void ChangeOfAccountTest::everyWindowOfTheSessionCloses_data()
{
    QTest::addColumn<OpenWindow>("open");
    const auto row = [](const char* name, OpenWindow open) { QTest::newRow(name) << open; };
    row("visitor pop-up", [] {
        desktop().popUpVisitorMessage("v1@xmpp.test/web", "Ann", "hello");
        return desktop().notifDialog();
    });
    row("colleague's message pop-up", [] {
        desktop().popUpInternalMessage();
        return desktop().internalNotificationWindow();
    });
    row("transfer pop-up", [] {
        desktop().popUpTransferInvitation({"v2@xmpp.test/web", "Bo", "agent2@xmpp.test/pc", "S2", "", "wg1"});
        return desktop().transferNotificationWindow();
    });
    row("balloon without a tray host", [] {
        SystemTray::setHostProbe([] { return false; });
        desktop().showBalloon("promotion", "the transfer was accepted", QSystemTrayIcon::Information, 1000);
        return desktop().balloonWindow();
    });
    row("capture viewer", [] {
        QMetaObject::invokeMethod(&toolbar(), "slotCapturedPixmap", Q_ARG(QString, capturePicture("census.png")));
        return toolbar().captureViewer();
    });
    row("whole-screen capture", []() -> QWidget* {
        toolbar().captureMenu()->actions().at(2)->trigger();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && QByteArray(widget->metaObject()->className()) == "Screenshot")
                return widget;
        return nullptr;
    });
    row("face picker", [] {
        QMetaObject::invokeMethod(&toolbar(), "slotShowEmotionButtonClicked");
        return toolbar().faceDialog();
    });
    row("voice recorder", [] {
        toolbar().setPeerJid("v1@xmpp.test/web", "S1");
        QMetaObject::invokeMethod(&toolbar(), "slotRecordVoiceButtonClicked");
        return toolbar().recordVoiceDialog();
    });
    row("block dialog", [] {
        chatArea().blockDialog()->showForUser("v1@xmpp.test/web", "Ann");
        return chatArea().blockDialog();
    });
    row("close dialog", [] {
        chatArea().closeDialog()->showForChat("v1@xmpp.test/web", "Ann", "S1");
        return chatArea().closeDialog();
    });
    row("message records", [] {
        chatArea().recordsDialog()->showForUser("v1@xmpp.test/web");
        return chatArea().recordsDialog();
    });
    row("picture viewer of the transcript", [] {
        chatArea().records()->imageViewer()->show();
        return chatArea().records()->imageViewer();
    });
    row("box of the chat area", [] { return showChatInformation(&chatArea(), "promotion", "offline"); });
    row("settings dialog", [] {
        g_parts->showSettings(SettingsView::Last);
        return app().settingsDialog();
    });
    row("unevaluated sessions", [] {
        g_parts->showUnEvaluatedDialog();
        return app().unEvaluatedDialog();
    });
    row("received notice", []() -> QWidget* {
        window().slotNoticeUrgent("n1", "Closing early", "today", "0", "admin", "");
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && QByteArray(widget->metaObject()->className()) == "ChatNotificationDialog")
                return widget;
        return nullptr;
    });
    row("first-login password form", []() -> QWidget* {
        QMetaObject::invokeMethod(&window(), "slotFirstLoginReply");
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && QByteArray(widget->metaObject()->className()) == "SettingsChangePasswordDialog")
                return widget;
        return nullptr;
    });
    // The panes' page-owned dialogs go with the main window's pages.
    row("notice composer", []() -> QWidget* {
        auto* tabs = pagePart<ChatNotificationTabWidget>("internalPageButton");
        if (!tabs)
            return nullptr;
        tabs->newNotice();
        return tabs->composer();
    });
    row("chat group creation", []() -> QWidget* {
        auto* groups = pagePart<ChatInternalMucWidget>("internalPageButton");
        if (!groups)
            return nullptr;
        groups->createDialog()->showAndActivate();
        return groups->createDialog();
    });
    row("canned response editor", []() -> QWidget* {
        auto* tree = window().findChild<ChatCUWWidgets*>();
        if (!tree)
            return nullptr;
        tree->categoryEditor()->showForAdd();
        return tree->categoryEditor();
    });
    row("session subject dialog", []() -> QWidget* {
        g_parts->showSettings(SettingsView::SessionSubject);
        auto* subjects = app().settingsDialog()->findChild<SettingsChatSessionSubjectAdminWidget*>();
        if (!subjects)
            return nullptr;
        subjects->addDialog()->openForCategory();
        return subjects->addDialog();
    });
    row("message dialog", []() -> QWidget* {
        QMetaObject::invokeMethod(&window(), "slotMessageBoxButtonClicked");
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && QByteArray(widget->metaObject()->className()) == "UnreadMessageDialog")
                return widget;
        return nullptr;
    });
}

void ChangeOfAccountTest::everyWindowOfTheSessionCloses()
{
    QFETCH(OpenWindow, open);
    QPointer<QWidget> opened = open();
    QVERIFY(opened);
    QVERIFY(opened->isVisible());
    const bool tied = AgentSessionWindow::isTied(opened);

    changeAccount();
    QVERIFY(!opened || !opened->isVisible());
    QCOMPARE(otherWindowsShown(), QStringList());
    QVERIFY(g_parts->loginDialog()->isVisible());
    QVERIFY(tied); // by the one mechanism
}

int main(int argc, char** argv)
{
    auto parts = std::make_unique<Parts>();
    g_parts = parts.get();
    return testkit::runFakeHubTest<ChangeOfAccountTest>(argc, argv, std::move(parts));
}

#include "ChangeOfAccountTest.moc"
