// The shell's parts wired to the real application object over the hub's fake connection
// (no server): the login dialog's login reaches the hub, the connection shows the main
// window, and a reply from the main window's chat page goes out as the literal stanza.
#include "shell/ShellParts.h"
#include "FakeHub.h"
#include "LogIn.h"
#include "QueuedSpy.h"
#include "basics/ChatsessionSubjectModel.h"
#include "chat/ChatUnEvaluatedDialog.h"
#include "chat/SettingsChatSessionSubjectAddDialog.h"
#include "chat/SettingsChatSessionSubjectAdminWidget.h"
#include "composer/WebKitMemory.h"
#include "shell/ChatWinWidget.h"
#include "shell/LoginDialog.h"
#include "shell/MainWindow.h"
#include "shell/settings/SettingsDialog.h"
#include "storage/ConfigFile.h"
#include "visitor/ChatRightUtilEvaluateWidget.h"

#include "hub/ConnectionErrors.h"
#include "hub/GlooxClient.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QWebSettings>

using testkit::app;
using testkit::server;

namespace {

ShellParts* g_shell = nullptr;

} // namespace

class ShellPartsTest : public QObject {
    Q_OBJECT

private slots:
    void loginDialogLogsInAndMainWindowShows();
    void onlyTheWidgetsWithALookGoThroughAStyleSheet();
    void mainWindowRepliesThroughTheHub();
    void settingsDialogOpensFromTheMainWindow();
    void subjectChangesReachTheOtherViews();
    void confirmedPasswordReachesTheLoginDialog();
    void cancelLogsOut();
    void refusedIdentityLogsInAgainLater();
    void aLoginAfterACancelDuringASlowConnectConnects();
    void webViewsGetTheDefaultsWithPlugInsOff();

private:
    void clickLoginButton()
    {
        QTest::mouseClick(g_shell->loginDialog()->findChild<QPushButton*>("loginGreenButton"), Qt::LeftButton);
    }
};

// The login dialog shows before the main window and its pages are made; the login makes them
// before the connection, so that every page hears it; the unevaluated-sessions dialog made at the
// login and the tray icon become the window's own; the settings dialog waits until it is asked for.
void ShellPartsTest::loginDialogLogsInAndMainWindowShows()
{
    const auto madeWindow = [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<MainWindow*>(widget))
                return window;
        return static_cast<MainWindow*>(nullptr);
    };
    const auto madeSettings = [] {
        for (QWidget* widget : QApplication::allWidgets())
            if (qobject_cast<SettingsDialog*>(widget))
                return true;
        return false;
    };
    LoginDialog* dialog = g_shell->loginDialog();
    app().showLoginDialog();
    QVERIFY(dialog->isVisible());
    QVERIFY(!madeWindow());
    QVERIFY(!madeSettings());
    QVERIFY(g_shell->unEvaluatedDialog() && !g_shell->unEvaluatedDialog()->parentWidget());
    dialog->findChild<QComboBox*>("accountBox")->setEditText("agent1");
    dialog->findChild<QLineEdit*>("passwordEdit")->setText("secret");
    QTest::mouseClick(dialog->findChild<QPushButton*>("loginGreenButton"), Qt::LeftButton);
    MainWindow* window = madeWindow();
    QVERIFY(window);
    QVERIFY(!app().isConnected());
    QCOMPARE(g_shell->mainWindow(), window);
    // The settings dialog is made when first asked for, as the window's own.
    QVERIFY(!madeSettings());
    QCOMPARE(g_shell->settingsDialog()->parentWidget(), static_cast<QWidget*>(window));
    QCOMPARE(g_shell->unEvaluatedDialog()->parentWidget(), static_cast<QWidget*>(window));
    QVERIFY(g_shell->settingsDialog()->isWindow() && g_shell->unEvaluatedDialog()->isWindow());
    QVERIFY(server().waitForLogin());
    QCOMPARE(server().sent().at(1),
             std::string("<auth xmlns='urn:ietf:params:xml:ns:xmpp-sasl' "
                         "mechanism='PLAIN'>AGFnZW50MQBzZWNyZXQ=</auth>"));
    QTRY_VERIFY(window->isVisible());
    QVERIFY(!dialog->isVisible());
    // The identity reply's role reaches the window's status bar.
    QTRY_VERIFY(!window->findChild<QLabel*>("roleLabel")->text().isEmpty());
}

// The window and its pages are drawn by the application's style; a style sheet draws only the
// widgets that carry one of their own (the named looks and a few marks), with what they hold.
void ShellPartsTest::onlyTheWidgetsWithALookGoThroughAStyleSheet()
{
    QVERIFY(g_shell->mainWindow()->isVisible());
    QVERIFY(app().styleSheet().isEmpty());
    const auto underASheet = [](const QWidget* widget) {
        for (; widget; widget = widget->parentWidget())
            if (!widget->styleSheet().isEmpty())
                return true;
        return false;
    };
    int sheeted = 0;
    const QWidgetList widgets = QApplication::allWidgets();
    for (const QWidget* widget : widgets) {
        if (widget->style() == app().style())
            continue;
        QVERIFY2(underASheet(widget), widget->metaObject()->className());
        ++sheeted;
    }
    QVERIFY(sheeted > 0);
    QVERIFY2(sheeted * 10 < widgets.size(), qPrintable(QString::number(sheeted)));
    const QWidget* knowledgeBase = g_shell->mainWindow()->findChild<QPushButton*>("switchButton");
    QVERIFY(knowledgeBase && knowledgeBase->style() != app().style());
}

void ShellPartsTest::mainWindowRepliesThroughTheHub()
{
    // The automatic reply, the agent's own text, answers the visitor's message.
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("loginStatus"), QStringLiteral("online")));
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("autoAnswerSelfDefineText"), QStringLiteral("hi <there>")));
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("autoAnswer"), QStringLiteral("6")));
    const std::size_t before = server().sentCount();
    QSignalSpy received(&app(), &SingleApplication::signalMessageWithIdReceived);
    server().send("<message from='v1@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='S1'>"
                  "<subject>Nick</subject><body>hello</body></message>");
    QVERIFY(received.wait(5000));
    const std::string reply = server().waitForSent("<thread>agent2</thread>", 5000, before);
    QVERIFY2(reply.find("<message to='wg1@workgroup.xmpp.test' id='S1' type='chat' from='agent1@xmpp.test/pc' "
                        "xmlns='jabber:client'><body>hi &lt;there&gt;</body>") == 0,
             reply.c_str());
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("autoAnswer"), QStringLiteral("5")));
}

void ShellPartsTest::settingsDialogOpensFromTheMainWindow()
{
    MainWindow* window = g_shell->mainWindow();
    SettingsDialog* dialog = g_shell->settingsDialog();
    QVERIFY(dialog);
    QCOMPARE(app().settingsDialog(), dialog);
    QCOMPARE(dialog->parentWidget(), static_cast<QWidget*>(window));
    QAction* settings = nullptr;
    for (QAction* action : window->findChildren<QAction*>())
        if (action->text() == QCoreApplication::translate("MainWindow", "settings"))
            settings = action;
    QVERIFY(settings);
    settings->trigger();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->currentPage(), SettingsPage::WelcomeMessage);
    dialog->hide();
    emit window->chatWinWidget()->signalShowSettingsDialogForTransfer();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->currentPage(), SettingsPage::Profile);
    emit window->chatWinWidget()->signalShowSettingsDialogForWelcomeMessage();
    QCOMPARE(dialog->currentPage(), SettingsPage::WelcomeMessage);
    dialog->hide();

    // The subject page's changes reach the application's signals.
    QSignalSpy added(&app(), &SingleApplication::signalAddSubject);
    QSignalSpy updated(&app(), &SingleApplication::signalUpdateSubject);
    QSignalSpy deleted(&app(), &SingleApplication::signalDeleteSubject);
    emit dialog->subjectAdminPage()->signalAddSubject("1", "12", "refund");
    emit dialog->subjectAdminPage()->signalUpdateSubject("12", "refunds");
    emit dialog->subjectAdminPage()->signalDeleteSubject("12");
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.first(), (QList<QVariant>{"1", "12", "refund"}));
    QCOMPARE(updated.first(), (QList<QVariant>{"12", "refunds"}));
    QCOMPARE(deleted.first(), (QList<QVariant>{"12"}));
}

// The note tab's subject button opens the settings dialog's subject page; what is added there
// reaches the note tab's own tree through the application's signals.
void ShellPartsTest::subjectChangesReachTheOtherViews()
{
    SettingsDialog* dialog = app().settingsDialog();
    QVERIFY(dialog);
    ChatRightUtilEvaluateWidget tab;
    QPushButton* subjectButton = nullptr;
    for (QPushButton* button : tab.findChildren<QPushButton*>())
        if (!button->icon().isNull() && button->text().isEmpty())
            subjectButton = button;
    QVERIFY(subjectButton);
    dialog->hide();
    subjectButton->click();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->currentPage(), SettingsPage::ChatSessionSubject);

    SettingsChatSessionSubjectAdminWidget* page = dialog->subjectAdminPage();
    emit app().signalChatSessionSubjectQueryResults("1", "0", "Orders");
    QCoreApplication::processEvents();
    QCOMPARE(tab.subjectModel()->rowCount(), 1);
    page->addDialog()->openForSubject("1");
    page->addDialog()->findChild<QLineEdit*>()->setText("Refunds");
    const std::size_t beforeSave = testkit::server().sentCount();
    for (QPushButton* button : page->addDialog()->findChildren<QPushButton*>())
        if (button->text() == QCoreApplication::translate("SettingsChatSessionSubjectAddDialog", "save"))
            button->click();
    QVERIFY(!testkit::server().waitForSent("<chatsessionsubject-add", 10000, beforeSave).empty());
    // The server answers the save; the answer names the request it is for.
    QSignalSpy added(&app(), &SingleApplication::signalChatSessionSubjectAdded);
    QVERIFY(testkit::deliver(
        testkit::workgroupAnswer("<chatsessionsubject-add xmlns='http://jabber.org/protocol/workgroup' "
                                 "id='12' parentid='1'/>"),
        added));
    QTRY_COMPARE(tab.subjectModel()->item(0)->rowCount(), 1);
    QCOMPARE(tab.subjectModel()->item(0)->child(0)->text(), QString("Refunds"));
    dialog->hide();
}

// A password the server confirmed is the login dialog's, for its next login.
void ShellPartsTest::confirmedPasswordReachesTheLoginDialog()
{
    app().setPassword("n3w-secret1");
    QCOMPARE(app().password(), QString("n3w-secret1"));
    QCOMPARE(g_shell->loginDialog()->findChild<QLineEdit*>("passwordEdit")->text(), QString("n3w-secret1"));
}

void ShellPartsTest::cancelLogsOut()
{
    // The agent's own logout through the dialog's signal closes the stream.
    LoginDialog* dialog = g_shell->loginDialog();
    // Recorded in the GUI thread: the connection thread may end the stream (and emit) before
    // a QSignalSpy would start waiting.
    QueuedSpy disconnected(&app(), &SingleApplication::signalDisconnected);
    emit dialog->signalLogout();
    QTRY_VERIFY_WITH_TIMEOUT(!disconnected.isEmpty(), 5000);
    QTRY_VERIFY(!server().isLoggedIn());
}

void ShellPartsTest::refusedIdentityLogsInAgainLater()
{
    // The workgroup service refuses the identity query: the login failed, and the dialog logs in
    // again after a while, as after a lost connection.
    LoginDialog* dialog = g_shell->loginDialog();
    server().setAnswer("<query-workgroup",
                       "<iq type='error' id='{id}' from='workgroup.xmpp.test'><query-workgroup "
                       "xmlns='http://jabber.org/protocol/workgroup'/><error type='cancel'><not-authorized "
                       "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>");
    app().showLoginDialog();
    QSignalSpy disconnected(&app(), &SingleApplication::signalDisconnected);
    clickLoginButton();
    QTRY_VERIFY_WITH_TIMEOUT(!disconnected.isEmpty(), 5000); // emitted by the connection thread
    QCOMPARE(disconnected.first().first().toInt(), ConnWorkgroupIdentityFailed);
    server().resetAnswers();
    QTRY_VERIFY(dialog->isReloginTimerActive());
    QTRY_VERIFY(!app().connectionThread().isRunning());
    // The dialog's re-login brings the agent back once the service answers.
    QMetaObject::invokeMethod(dialog, "slotTimerLogin", Qt::DirectConnection);
    QTRY_VERIFY(server().isLoggedIn());
    QTRY_VERIFY(!dialog->isReloginTimerActive());
    QSignalSpy loggedOut(&app(), &SingleApplication::signalDisconnected);
    emit dialog->signalLogout();
    QTRY_VERIFY_WITH_TIMEOUT(!loggedOut.isEmpty(), 5000);
}

void ShellPartsTest::aLoginAfterACancelDuringASlowConnectConnects()
{
    // The agent logs in, cancels while the TCP connect hangs, and logs in again: the second
    // login follows the cancelled one instead of leaving the dialog waiting with no timer.
    LoginDialog* dialog = g_shell->loginDialog();
    MainWindow* window = g_shell->mainWindow();
    window->hide();
    app().showLoginDialog();
    const int attempts = server().connectAttempts();
    server().holdConnects(true);
    clickLoginButton();
    QTRY_COMPARE(server().connectAttempts(), attempts + 1);
    clickLoginButton(); // cancel
    QVERIFY(!dialog->isLoggingIn());
    clickLoginButton(); // log in again
    QVERIFY(dialog->isLoggingIn());
    server().holdConnects(false);
    QTRY_VERIFY(window->isVisible());
    QVERIFY(!dialog->isVisible());
    QVERIFY(server().isLoggedIn());
    QVERIFY(!dialog->isReloginTimerActive());
}

void ShellPartsTest::webViewsGetTheDefaultsWithPlugInsOff()
{
    QWebSettings* web = QWebSettings::globalSettings();
    QVERIFY(web->testAttribute(QWebSettings::JavascriptEnabled));
    QVERIFY(!web->testAttribute(QWebSettings::PluginsEnabled));
    QVERIFY(web->testAttribute(QWebSettings::DnsPrefetchEnabled));
    QVERIFY(web->userStyleSheetUrl().isEmpty());
    // What the engine keeps of pages no longer shown is bounded with them: no page kept whole
    // for going back.
    QCOMPARE(QWebSettings::maximumPagesInCache(), webkit::kPagesInCache);
}

int main(int argc, char** argv)
{
    auto parts = std::make_unique<ShellParts>();
    g_shell = parts.get();
    return testkit::runFakeHubTest<ShellPartsTest>(argc, argv, std::move(parts));
}

#include "ShellPartsTest.moc"
