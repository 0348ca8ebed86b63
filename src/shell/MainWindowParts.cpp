#include "shell/MainWindowParts.h"

#include "basics/SoundModule.h"
#include "basics/VoiceClipPlayer.h"
#include "chat/ChatUnEvaluatedDialog.h"
#include "composer/Downloader.h"
#include "composer/MyQuickTimePlayer.h"
#include "composer/WebKitMemory.h"
#include "hub/SingleApplication.h"
#include "shell/MainWindow.h"
#include "shell/NewsWindow.h"
#include "shell/SessionRelay.h"
#include "shell/ShellParts.h"
#include "shell/SystemTray.h"
#include "shell/settings/ProfilePage.h"
#include "shell/settings/SettingsChangeNicknameDialog.h"
#include "shell/settings/SettingsDialog.h"
#include "shell/settings/SettingsReports.h"

#include <QFont>
#include <QSettings>
#include <QTimer>
#include <QUrl>
#include <QWebSettings>

// The login waits for what is made here: the unevaluated sessions hear every visitor message from
// the start, and what the settings dialog's pages are told is kept for the dialog made later.
MainWindowParts::MainWindowParts(const SessionContext& context)
    : m_context(context)
    , m_settingsReports(std::make_unique<SettingsReports>())
{
    relayToMainWindow();
    makeUnEvaluatedDialog();
}

MainWindowParts::~MainWindowParts()
{
    if (!m_mainWindow) {
        // Never logged in: the dialogs never became the main window's.
        delete m_unEvaluatedDialog;
        delete m_settingsDialog;
    }
    delete m_mainWindow; // and its children
    delete m_newsWindow;
}

// The hub's signals that the main window hears before the application's own slots; the
// window is made by the first of them at the latest.
void MainWindowParts::relayToMainWindow()
{
    relay(&SingleApplication::signalConnected, &MainWindow::slotConnected);
    relay(&SingleApplication::signalMessageWithIdReceived, &MainWindow::slotMessageWithIdReceived);
    relay(&SingleApplication::signalInternalMessageReceived, &MainWindow::slotInternalMessageReceived);
    relay(&SingleApplication::signalMUCMessage, &MainWindow::slotMUCMessageReceived);
    relay(&SingleApplication::signalWebUserJoinChat, &MainWindow::slotWebUserJoinChat);
    relay(&SingleApplication::signalTransferChatInvite, &MainWindow::slotTransferChatInvite);
    relay(&SingleApplication::signalNoticeUrgent, &MainWindow::slotNoticeUrgent);
    relay(&SingleApplication::signalNoticeCommon, &MainWindow::slotNoticeCommon);
    relay(&SingleApplication::signalRoleType, &MainWindow::slotRoleType);
    relay(&SingleApplication::signalChangeNicknameResult, &MainWindow::slotChangeNicknameResult);
}

template <typename... Args>
void MainWindowParts::relay(void (SingleApplication::*signal)(Args...), void (MainWindow::*slot)(Args...))
{
    m_context.relay.attach(signal, [this, slot](Args... args) { (mainWindow()->*slot)(args...); });
}

template <typename... Args>
void MainWindowParts::relay(void (SingleApplication::*signal)(Args...), ChatUnEvaluatedDialog* dialog,
                            void (ChatUnEvaluatedDialog::*slot)(Args...))
{
    m_context.relay.attach(signal, [dialog, slot](Args... args) { (dialog->*slot)(args...); });
}

MainWindow* MainWindowParts::mainWindow()
{
    if (!m_mainWindow)
        makeMainWindow();
    return m_mainWindow;
}

void MainWindowParts::makeMainWindow()
{
    SingleApplication& app = m_context.app;
    m_mainWindow = new MainWindow(m_context.hub, m_context.notifier);
    MainWindow* window = m_mainWindow;
    QObject::connect(window, &MainWindow::signalQuitApp, &app, &SingleApplication::slotQuitApp);
    // The tray icon and the dialogs made before become the window's own (the dialogs
    // stacked over it, all gone with it).
    if (SystemTray* tray = m_context.shell.systemTray())
        tray->setParent(window);
    for (QWidget* dialog : {static_cast<QWidget*>(m_unEvaluatedDialog), static_cast<QWidget*>(m_settingsDialog)}) {
        if (!dialog)
            continue;
        const bool shown = dialog->isVisible();
        dialog->setParent(window, dialog->windowFlags());
        if (shown)
            dialog->show();
    }
}

// The unevaluated sessions: every visitor message and evaluation confirmation in, the count out
// to the quit guard (and from there to the chat window's left pane).
void MainWindowParts::makeUnEvaluatedDialog()
{
    SingleApplication& app = m_context.app;
    m_unEvaluatedDialog = new ChatUnEvaluatedDialog(m_mainWindow); // the window's once it is made
    ChatUnEvaluatedDialog* dialog = m_unEvaluatedDialog;
    relay(&SingleApplication::signalMessageWithIdReceived, dialog, &ChatUnEvaluatedDialog::slotMessageWithIdReceived);
    relay(&SingleApplication::signalChatSessionEvaluate, dialog, &ChatUnEvaluatedDialog::slotChatSessionEvaluate);
    QObject::connect(dialog, &ChatUnEvaluatedDialog::signalUnevaluatedCount, &app,
                     &SingleApplication::slotUnevaluatedCount);
}

// The hub's media objects, made without parent when first asked for and kept for the whole session.
Downloader* MainWindowParts::downloader() const
{
    if (!m_downloader)
        m_downloader = std::make_unique<Downloader>();
    return m_downloader.get();
}

VoiceClipPlayer* MainWindowParts::voicePlayer() const
{
    if (!m_voicePlayer)
        m_voicePlayer.reset(soundModule().makeVoicePlayer());
    return m_voicePlayer.get();
}

MyQuickTimePlayer* MainWindowParts::quickTimePlayer() const
{
    if (!m_quickTimePlayer)
        m_quickTimePlayer = std::make_unique<MyQuickTimePlayer>();
    return m_quickTimePlayer.get();
}

SettingsDialog* MainWindowParts::settingsDialog()
{
    if (!m_settingsDialog)
        makeSettingsDialog();
    return m_settingsDialog;
}

// Made when first opened (or asked for), with what was reported since the login.
void MainWindowParts::makeSettingsDialog()
{
    SingleApplication& app = m_context.app;
    m_settingsDialog =
        new SettingsDialog(m_context.hub, m_mainWindow, m_settingsReports.get()); // the window's once it is made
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

void MainWindowParts::showUnEvaluatedDialog()
{
    if (m_unEvaluatedDialog)
        m_unEvaluatedDialog->showAndActivate();
}

void MainWindowParts::showSettings(SettingsView view)
{
    settingsDialog();
    switch (view) {
    case SettingsView::Last:
        m_settingsDialog->showDialog();
        break;
    case SettingsView::WelcomeMessage:
        m_settingsDialog->showWelcomeMessagePage();
        break;
    case SettingsView::Transfer:
        m_settingsDialog->showTransferPage();
        break;
    case SettingsView::CheckNewVersion:
        m_settingsDialog->showCheckNewVersionPage();
        break;
    case SettingsView::SessionSubject:
        m_settingsDialog->showChatSessionSubjectPage();
        break;
    }
}

void MainWindowParts::showMainWindow()
{
    mainWindow()->showAndRestoreStatus();
    // The web views' settings once the window is on its way to the display: no web page is made
    // before a conversation or a page asks for one, and the global settings reach the pages
    // made before them too.
    if (!m_webSettingsApplied)
        QTimer::singleShot(0, m_mainWindow, [this] { applyWebSettingsOnce(); });
}

void MainWindowParts::applyWebSettingsOnce()
{
    if (m_webSettingsApplied)
        return;
    m_webSettingsApplied = true;
    applyWebSettings();
}

void MainWindowParts::hideMainWindow()
{
    if (m_mainWindow)
        m_mainWindow->hide();
}

void MainWindowParts::setDisplayName(const QString& name)
{
    mainWindow()->setDisplayName(name);
}

// The news window is a web view: it is made when it is first shown.
void MainWindowParts::showNewsWindow()
{
    applyWebSettingsOnce();
    if (!m_newsWindow)
        m_newsWindow = new NewsWindow;
    m_newsWindow->showNews();
}

void MainWindowParts::playSound(const QString& file)
{
    soundModule().playMessageSound(file);
}

void MainWindowParts::applyWebSettings()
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
    webkit::boundCaches();
}
