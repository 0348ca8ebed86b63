#include "ShellParts.h"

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
#include "shell/XmppLogger.h"
#include "shell/settings/SettingsDialog.h"

#include <QFont>
#include <QSettings>
#include <QUrl>
#include <QWebSettings>

ShellParts::ShellParts(std::unique_ptr<Notifier> notifier) : m_notifier(std::move(notifier)) { }

ShellParts::~ShellParts()
{
    delete m_loginDialog;
    delete m_mainWindow; // and its children, the tray icon among them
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

void ShellParts::createMainWindow(SingleApplication& app)
{
    makeHub(app);
    m_mainWindow = new MainWindow(*m_hub, *m_notifier);
    MainWindow* window = m_mainWindow;
    QObject::connect(&app, &SingleApplication::signalConnected, window, &MainWindow::slotConnected);
    QObject::connect(&app, &SingleApplication::signalMessageWithIdReceived, window,
                     &MainWindow::slotMessageWithIdReceived);
    QObject::connect(&app, &SingleApplication::signalInternalMessageReceived, window,
                     &MainWindow::slotInternalMessageReceived);
    QObject::connect(&app, &SingleApplication::signalMUCMessage, window, &MainWindow::slotMUCMessageReceived);
    QObject::connect(&app, &SingleApplication::signalWebUserJoinChat, window, &MainWindow::slotWebUserJoinChat);
    QObject::connect(&app, &SingleApplication::signalTransferChatInvite, window, &MainWindow::slotTransferChatInvite);
    QObject::connect(&app, &SingleApplication::signalNoticeUrgent, window, &MainWindow::slotNoticeUrgent);
    QObject::connect(&app, &SingleApplication::signalNoticeCommon, window, &MainWindow::slotNoticeCommon);
    QObject::connect(&app, &SingleApplication::signalRoleType, window, &MainWindow::slotRoleType);
    QObject::connect(&app, &SingleApplication::signalChangeNicknameResult, window,
                     &MainWindow::slotChangeNicknameResult);
    QObject::connect(window, &MainWindow::signalSendMessage, &app, &SingleApplication::slotSendMessage);
    QObject::connect(window, &MainWindow::signalSendImageMessage, &app, &SingleApplication::slotSendImageMessage);
    QObject::connect(window, &MainWindow::signalSendInternalMessage, &app, &SingleApplication::slotSendInternalMessage);
    QObject::connect(window, &MainWindow::signalSendInitialWelcomeMessage, &app,
                     &SingleApplication::slotSendInitialWelcomeMessage);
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

void ShellParts::createNewsWindow(SingleApplication&)
{
    m_newsWindow = new NewsWindow;
}

void ShellParts::createSystemTray(SingleApplication& app)
{
    makeHub(app);
    m_systemTray = new SystemTray(*m_hub, m_mainWindow);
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
    m_unEvaluatedDialog = new ChatUnEvaluatedDialog(m_mainWindow);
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
    m_settingsDialog = new SettingsDialog(*m_hub, m_mainWindow);
    QObject::connect(m_settingsDialog, &SettingsDialog::signalAddSubject, &app, &SingleApplication::signalAddSubject);
    QObject::connect(m_settingsDialog, &SettingsDialog::signalUpdateSubject, &app,
                     &SingleApplication::signalUpdateSubject);
    QObject::connect(m_settingsDialog, &SettingsDialog::signalDeleteSubject, &app,
                     &SingleApplication::signalDeleteSubject);
}

void ShellParts::showLoginDialog()
{
    if (m_loginDialog)
        m_loginDialog->show();
}

void ShellParts::showMainWindow()
{
    if (m_mainWindow)
        m_mainWindow->showAndRestoreStatus();
}

void ShellParts::hideMainWindow()
{
    if (m_mainWindow)
        m_mainWindow->hide();
}

void ShellParts::showNewsWindow()
{
    if (m_newsWindow)
        m_newsWindow->showNews();
}

void ShellParts::setDisplayName(const QString& name)
{
    if (m_mainWindow)
        m_mainWindow->setDisplayName(name);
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

void ShellParts::showTrayBalloon(const QString& title, const QString& text, QSystemTrayIcon::MessageIcon icon,
                                 int milliseconds)
{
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
