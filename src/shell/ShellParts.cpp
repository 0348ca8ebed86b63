#include "ShellParts.h"

#include "hub/PictureIcon.h"
#include "hub/SingleApplication.h"
#include "shell/ApplicationShellHub.h"
#include "shell/DesktopNotifier.h"
#include "shell/LoginDialog.h"
#include "shell/SessionRelay.h"
#include "shell/SystemTray.h"
#include "basics/XmppLogger.h"

#include <QDebug>

ShellParts::ShellParts(std::unique_ptr<Notifier> notifier, SessionFactory session)
    : m_sessionFactory(session), m_notifier(std::move(notifier))
{
}

ShellParts::~ShellParts()
{
    m_relay.reset(); // nothing reaches the session's windows from here on
    delete m_loginDialog;
    delete m_systemTray;
    m_session.reset(); // the main window and the session's other windows
    delete xmppLoggerIfMade();
    m_notifier.reset(); // the pop-ups
}

void ShellParts::makeHub(SingleApplication& app)
{
    if (m_hub)
        return;
    m_app = &app;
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
    m_loginDialog = new LoginDialog(*m_hub);
    // The log collects the library's lines from the first one on, in the connection thread that
    // logs them; the window, made when the agent opens it, shows them.
    QObject::connect(
        &app, &SingleApplication::signalLogMsg, m_loginDialog, [](const QString& line) { xmppLogLines()->add(line); },
        Qt::DirectConnection);
    QObject::connect(&app, &SingleApplication::signalConnected, m_loginDialog, &LoginDialog::slotConnected);
    QObject::connect(&app, &SingleApplication::signalDisconnected, m_loginDialog, &LoginDialog::slotDisconnected);
    QObject::connect(&app, &SingleApplication::signalAgentSessionEnded, m_loginDialog,
                     &LoginDialog::slotAgentSessionEnded);
    QObject::connect(m_loginDialog, &LoginDialog::signalLogin, &app,
                     [this](const QString& account, const QString& password) { login(account, password); });
    QObject::connect(m_loginDialog, &LoginDialog::signalLogout, &app, &SingleApplication::slotLogout);
}

// A login from the dialog needs the session's parts: made (in the program, the module loaded)
// now if not yet, before the connection starts (the main window itself is made by
// prepareSession). Without them there is no main window to log in to: the login does not
// start, the dialog says so and stays ready.
void ShellParts::login(const QString& account, const QString& password)
{
    if (!session()) {
        m_loginDialog->reportSessionNotLoaded();
        return;
    }
    m_app->slotLogin(account, password);
}

SessionParts* ShellParts::session() const
{
    if (m_session || !m_sessionError.isEmpty() || !m_app || !m_sessionFactory)
        return m_session.get();
    auto* self = const_cast<ShellParts*>(this);
    if (!m_relay) // parts made without the application's windows
        self->m_relay = std::make_unique<SessionRelay>(*m_app);
    QString error;
    m_session = m_sessionFactory(SessionContext{*m_app, *self->m_hub, *m_notifier, *self->m_relay, *self}, error);
    if (!m_session) {
        m_sessionError = error.isEmpty() ? QStringLiteral("no session") : error; // not tried again
        qWarning().noquote() << "the session's parts could not be made:" << m_sessionError;
    }
    return m_session.get();
}

// The main window and the session's other windows are made when the first login starts (or
// when something asks for them before): the login dialog shows without them. The hub's signals
// reach them through connections made here, so that they keep their place before the
// application's own slots whenever the windows are made.
void ShellParts::createMainWindow(SingleApplication& app)
{
    makeHub(app);
    m_relay = std::make_unique<SessionRelay>(app);
    m_relay->reserve(&SingleApplication::signalConnected);
    m_relay->reserve(&SingleApplication::signalMessageWithIdReceived);
    m_relay->reserve(&SingleApplication::signalInternalMessageReceived);
    m_relay->reserve(&SingleApplication::signalMUCMessage);
    m_relay->reserve(&SingleApplication::signalWebUserJoinChat);
    m_relay->reserve(&SingleApplication::signalTransferChatInvite);
    m_relay->reserve(&SingleApplication::signalNoticeUrgent);
    m_relay->reserve(&SingleApplication::signalNoticeCommon);
    m_relay->reserve(&SingleApplication::signalRoleType);
    m_relay->reserve(&SingleApplication::signalChangeNicknameResult);
}

// The unevaluated sessions hear every visitor message and evaluation confirmation.
void ShellParts::createUnEvaluatedDialog(SingleApplication&)
{
    if (!m_relay)
        return;
    m_relay->reserve(&SingleApplication::signalMessageWithIdReceived);
    m_relay->reserve(&SingleApplication::signalChatSessionEvaluate);
}

MainWindow* ShellParts::mainWindow()
{
    SessionParts* parts = session();
    return parts ? parts->mainWindow() : nullptr;
}

void ShellParts::prepareSession()
{
    mainWindow();
}

Downloader* ShellParts::downloader() const
{
    SessionParts* parts = session();
    return parts ? parts->downloader() : nullptr;
}

VoiceClipPlayer* ShellParts::voicePlayer() const
{
    SessionParts* parts = session();
    return parts ? parts->voicePlayer() : nullptr;
}

MyQuickTimePlayer* ShellParts::quickTimePlayer() const
{
    SessionParts* parts = session();
    return parts ? parts->quickTimePlayer() : nullptr;
}

ChatUnEvaluatedDialog* ShellParts::unEvaluatedDialog() const
{
    SessionParts* parts = session();
    return parts ? parts->unEvaluatedDialog() : nullptr;
}

SettingsDialog* ShellParts::settingsDialog() const
{
    SessionParts* parts = session();
    return parts ? parts->settingsDialog() : nullptr;
}

NewsWindow* ShellParts::newsWindow() const
{
    return m_session ? m_session->newsWindow() : nullptr;
}

void ShellParts::showUnEvaluatedDialog()
{
    if (SessionParts* parts = session())
        parts->showUnEvaluatedDialog();
}

void ShellParts::showSettings(SettingsView view)
{
    if (SessionParts* parts = session())
        parts->showSettings(view);
}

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

SystemTray* ShellParts::systemTray() const
{
    return m_systemTray;
}

XmppLogger* ShellParts::xmppLogger() const
{
    return xmppLoggerInstance(nullptr);
}

void ShellParts::showLoginDialog()
{
    if (m_loginDialog)
        m_loginDialog->show();
}

void ShellParts::showMainWindow()
{
    if (SessionParts* parts = session())
        parts->showMainWindow();
}

void ShellParts::hideMainWindow()
{
    if (m_session)
        m_session->hideMainWindow();
}

void ShellParts::showNewsWindow()
{
    if (SessionParts* parts = session())
        parts->showNewsWindow();
}

void ShellParts::setDisplayName(const QString& name)
{
    if (SessionParts* parts = session())
        parts->setDisplayName(name);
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
        m_systemTray->setIcon(pictureIcon(resource));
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

// The message sound comes with messages, after a login: only once the session is there.
void ShellParts::playSound(const QString& file)
{
    if (m_session)
        m_session->playSound(file);
}

void ShellParts::setLoginPassword(const QString& password)
{
    if (m_loginDialog)
        m_loginDialog->setPassword(password);
}
