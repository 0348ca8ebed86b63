#include "ShellParts.h"

#include "basics/XmppLogger.h"
#include "chat/ChatUnEvaluatedDialog.h"
#include "composer/Downloader.h"
#include "composer/MyQuickTimePlayer.h"
#include "composer/VoicePlayer.h"
#include "hub/SingleApplication.h"
#include "shell/ApplicationShellHub.h"
#include "shell/DesktopNotifier.h"
#include "shell/LoginDialog.h"
#include "shell/MainWindow.h"
#include "shell/MessageSoundPlayer.h"
#include "shell/NewsWindow.h"
#include "shell/SystemTray.h"
#include "shell/settings/ProfilePage.h"
#include "shell/settings/SettingsChangeNicknameDialog.h"
#include "shell/settings/SettingsDialog.h"

#include <QFont>
#include <QSettings>
#include <QUrl>
#include <QWebSettings>

ShellParts::ShellParts(std::unique_ptr<Notifier> notifier) : m_notifier(std::move(notifier)) { }

ShellParts::~ShellParts()
{
    m_windowRelay.reset(); // nothing reaches the main window from here on
    delete m_loginDialog;
    delete m_systemTray;
    if (!m_mainWindow) {
        // Never logged in: the dialogs never became the main window's.
        delete m_unEvaluatedDialog;
        delete m_settingsDialog;
    }
    delete m_mainWindow; // and its children
    delete m_newsWindow;
    delete m_xmppLogger;
    m_notifier.reset(); // the pop-ups
}

void ShellParts::makeHub(SingleApplication& app)
{
    if (m_hub)
        return;
    m_hub = std::make_unique<ApplicationShellHub>(app, *this);
    if (!m_notifier) {
        auto desktop = std::make_unique<DesktopNotifier>(*m_hub);
        m_desktopNotifier = desktop.get();
        m_notifier = std::move(desktop);
    }
}

void ShellParts::createLoginDialog(SingleApplication& app)
{
    makeHub(app);
    // The log window collects the library's lines from the start, shown or not.
    m_xmppLogger = xmppLoggerInstance(nullptr);
    QObject::connect(&app, &SingleApplication::signalLogMsg, m_xmppLogger.data(), &XmppLogger::slotLogMsg);
    m_loginDialog = new LoginDialog(*m_hub);
    QObject::connect(&app, &SingleApplication::signalConnected, m_loginDialog, &LoginDialog::slotConnected);
    QObject::connect(&app, &SingleApplication::signalDisconnected, m_loginDialog, &LoginDialog::slotDisconnected);
    QObject::connect(m_loginDialog, &LoginDialog::signalLogin, &app, &SingleApplication::slotLogin);
    QObject::connect(m_loginDialog, &LoginDialog::signalLogout, &app, &SingleApplication::slotLogout);
}

// The main window and its pages are made when the first login starts (or when something asks
// for the window before): the login dialog shows without them. The hub's signals reach the
// window through connections made here, so that they keep their place before the application's
// own slots whenever the window is made.
void ShellParts::createMainWindow(SingleApplication& app)
{
    makeHub(app);
    m_app = &app;
    m_windowRelay = std::make_unique<QObject>();
    relayToMainWindow(app, &SingleApplication::signalConnected, &MainWindow::slotConnected);
    relayToMainWindow(app, &SingleApplication::signalMessageWithIdReceived, &MainWindow::slotMessageWithIdReceived);
    relayToMainWindow(app, &SingleApplication::signalInternalMessageReceived, &MainWindow::slotInternalMessageReceived);
    relayToMainWindow(app, &SingleApplication::signalMUCMessage, &MainWindow::slotMUCMessageReceived);
    relayToMainWindow(app, &SingleApplication::signalWebUserJoinChat, &MainWindow::slotWebUserJoinChat);
    relayToMainWindow(app, &SingleApplication::signalTransferChatInvite, &MainWindow::slotTransferChatInvite);
    relayToMainWindow(app, &SingleApplication::signalNoticeUrgent, &MainWindow::slotNoticeUrgent);
    relayToMainWindow(app, &SingleApplication::signalNoticeCommon, &MainWindow::slotNoticeCommon);
    relayToMainWindow(app, &SingleApplication::signalRoleType, &MainWindow::slotRoleType);
    relayToMainWindow(app, &SingleApplication::signalChangeNicknameResult, &MainWindow::slotChangeNicknameResult);
}

template <typename... Args>
void ShellParts::relayToMainWindow(SingleApplication& app, void (SingleApplication::*signal)(Args...),
                                   void (MainWindow::*slot)(Args...))
{
    QObject::connect(&app, signal, m_windowRelay.get(), [this, slot](Args... args) { (mainWindow()->*slot)(args...); });
}

MainWindow* ShellParts::mainWindow()
{
    if (!m_mainWindow && m_windowRelay)
        makeMainWindow();
    return m_mainWindow;
}

void ShellParts::prepareSession()
{
    mainWindow();
}

void ShellParts::makeMainWindow()
{
    SingleApplication& app = *m_app;
    m_mainWindow = new MainWindow(*m_hub, *m_notifier);
    MainWindow* window = m_mainWindow;
    QObject::connect(window, &MainWindow::signalSendMessage, &app, &SingleApplication::slotSendMessage);
    QObject::connect(window, &MainWindow::signalSendImageMessage, &app, &SingleApplication::slotSendImageMessage);
    QObject::connect(window, &MainWindow::signalSendInternalMessage, &app, &SingleApplication::slotSendInternalMessage);
    QObject::connect(window, &MainWindow::signalSendInitialWelcomeMessage, &app,
                     &SingleApplication::slotSendInitialWelcomeMessage);
    QObject::connect(window, &MainWindow::signalQuitApp, &app, &SingleApplication::slotQuitApp);
    // The tray icon and the dialogs made at start-up become the window's own (the dialogs
    // stacked over it, all gone with it).
    if (m_systemTray)
        m_systemTray->setParent(window);
    for (QWidget* dialog : {static_cast<QWidget*>(m_unEvaluatedDialog), static_cast<QWidget*>(m_settingsDialog)}) {
        if (!dialog)
            continue;
        const bool shown = dialog->isVisible();
        dialog->setParent(window, dialog->windowFlags());
        if (shown)
            dialog->show();
    }
}

// The hub's media objects, made without parent and kept for the whole process.
void ShellParts::createDownloader(SingleApplication&)
{
    m_downloader = std::make_unique<Downloader>();
}

void ShellParts::createVoicePlayer(SingleApplication&)
{
    m_voicePlayer = std::make_unique<VoicePlayer>();
}

void ShellParts::createQuickTimePlayer(SingleApplication&)
{
    m_quickTimePlayer = std::make_unique<MyQuickTimePlayer>();
}

// The news window is a web view: it is made when it is first shown.
void ShellParts::createNewsWindow(SingleApplication&) { }

void ShellParts::createSystemTray(SingleApplication& app)
{
    makeHub(app);
    m_systemTray = new SystemTray(*m_hub);
    QObject::connect(m_systemTray.data(), &SystemTray::signalChangeAccount, &app,
                     &SingleApplication::slotChangeAccount);
    QObject::connect(m_systemTray.data(), &SystemTray::signalQuitApp, &app, &SingleApplication::slotQuitApp);
    if (m_desktopNotifier)
        m_desktopNotifier->setSystemTray(m_systemTray);
}

// The unevaluated sessions: every visitor message and evaluation confirmation in, the count out
// to the quit guard (and from there to the chat window's left pane).
void ShellParts::createUnEvaluatedDialog(SingleApplication& app)
{
    m_unEvaluatedDialog = new ChatUnEvaluatedDialog(m_mainWindow); // the window's once it is made
    ChatUnEvaluatedDialog* dialog = m_unEvaluatedDialog;
    QObject::connect(&app, &SingleApplication::signalMessageWithIdReceived, dialog,
                     &ChatUnEvaluatedDialog::slotMessageWithIdReceived);
    QObject::connect(&app, &SingleApplication::signalChatSessionEvaluate, dialog,
                     &ChatUnEvaluatedDialog::slotChatSessionEvaluate);
    QObject::connect(dialog, &ChatUnEvaluatedDialog::signalUnevaluatedCount, &app,
                     &SingleApplication::slotUnevaluatedCount);
}

void ShellParts::showUnEvaluatedDialog()
{
    if (m_unEvaluatedDialog)
        m_unEvaluatedDialog->showAndActivate();
}

void ShellParts::showSessionSubjectSettings()
{
    if (m_settingsDialog)
        m_settingsDialog->showChatSessionSubjectPage();
}

SystemTray* ShellParts::systemTray() const
{
    return m_systemTray;
}

XmppLogger* ShellParts::xmppLogger() const
{
    return m_xmppLogger;
}

void ShellParts::createSettingsDialog(SingleApplication& app)
{
    makeHub(app);
    m_settingsDialog = new SettingsDialog(*m_hub, m_mainWindow); // the window's once it is made
    QObject::connect(m_settingsDialog, &SettingsDialog::signalAddSubject, &app, &SingleApplication::signalAddSubject);
    QObject::connect(m_settingsDialog, &SettingsDialog::signalUpdateSubject, &app,
                     &SingleApplication::signalUpdateSubject);
    QObject::connect(m_settingsDialog, &SettingsDialog::signalDeleteSubject, &app,
                     &SingleApplication::signalDeleteSubject);
    // The nickname the change-nickname dialog adopted (also from a confirmation without one).
    SettingsChangeNicknameDialog* nicknameDialog = m_settingsDialog->profilePage()->nicknameDialog();
    QObject::connect(nicknameDialog, &SettingsChangeNicknameDialog::signalChanageNickname, m_settingsDialog,
                     [this](const QString& nickname) {
                         if (m_mainWindow)
                             m_mainWindow->setDisplayName(nickname);
                     });
}

void ShellParts::showLoginDialog()
{
    if (m_loginDialog)
        m_loginDialog->show();
}

void ShellParts::showMainWindow()
{
    if (MainWindow* window = mainWindow())
        window->showAndRestoreStatus();
}

void ShellParts::hideMainWindow()
{
    if (m_mainWindow)
        m_mainWindow->hide();
}

void ShellParts::showNewsWindow()
{
    if (!m_newsWindow)
        m_newsWindow = new NewsWindow;
    m_newsWindow->showNews();
}

void ShellParts::setDisplayName(const QString& name)
{
    if (MainWindow* window = mainWindow())
        window->setDisplayName(name);
}

bool ShellParts::isRememberPasswordChecked() const
{
    return m_loginDialog && m_loginDialog->isRememberPasswordChecked();
}

void ShellParts::setTrayIconVisible(bool visible)
{
    if (m_systemTray)
        m_systemTray->setVisible(visible);
}

void ShellParts::setTrayIcon(const QString& resource)
{
    if (m_systemTray)
        m_systemTray->setIcon(QIcon(resource));
}

// While the login dialog is up its status line says what a balloon says: a failed login is
// explained where the agent waits (the tray icon shows only after a login, and a desktop may
// have no tray host at all). Without a tray host that is all; otherwise, and whenever the
// dialog is not up, the notifier shows the balloon (in a window of its own without a host).
void ShellParts::showTrayBalloon(const QString& title, const QString& text, QSystemTrayIcon::MessageIcon icon,
                                 int milliseconds)
{
    if (m_loginDialog && m_loginDialog->isVisible()) {
        m_loginDialog->showNotice(text);
        if (!SystemTray::isHostAvailable())
            return;
    }
    if (m_notifier)
        m_notifier->showBalloon(title, text, icon, milliseconds);
}

void ShellParts::playSound(const QString& file)
{
    MessageSoundPlayer::instance().play(file);
}

void ShellParts::applyWebSettings()
{
    QWebSettings* web = QWebSettings::globalSettings();
    QSettings settings;
    settings.beginGroup(QStringLiteral("websettings"));
    const QFont standard(web->fontFamily(QWebSettings::StandardFont), web->fontSize(QWebSettings::DefaultFontSize));
    const QFont fixed(web->fontFamily(QWebSettings::FixedFont), web->fontSize(QWebSettings::DefaultFixedFontSize));
    const QFont standardFont = settings.value(QStringLiteral("standardFont"), standard).value<QFont>();
    const QFont fixedFont = settings.value(QStringLiteral("fixedFont"), fixed).value<QFont>();
    web->setFontFamily(QWebSettings::StandardFont, standardFont.family());
    web->setFontSize(QWebSettings::DefaultFontSize, standardFont.pointSize());
    web->setFontFamily(QWebSettings::FixedFont, fixedFont.family());
    web->setFontSize(QWebSettings::DefaultFixedFontSize, fixedFont.pointSize());
    web->setAttribute(QWebSettings::JavascriptEnabled,
                      settings.value(QStringLiteral("enableJavascript"), true).toBool());
    // Plug-ins run native code from remote pages: off whatever the settings say.
    web->setAttribute(QWebSettings::PluginsEnabled, false);
    web->setUserStyleSheetUrl(settings.value(QStringLiteral("userStyleSheet")).toUrl());
    web->setAttribute(QWebSettings::DnsPrefetchEnabled, true);
    settings.endGroup();
}

void ShellParts::setLoginPassword(const QString& password)
{
    if (m_loginDialog)
        m_loginDialog->setPassword(password);
}
