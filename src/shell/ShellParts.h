#pragma once

#include "hub/ApplicationParts.h"
#include "shell/Notifier.h"
#include "shell/SessionParts.h"

#include <QPointer>

#include <memory>

class ApplicationShellHub;
class DesktopNotifier;
class LoginDialog;
class MainWindow;
class NewsWindow;
class SessionRelay;
class SettingsDialog;
class SystemTray;
class XmppLogger;

// The windows of the shell that the application object owns: created by it at
// start-up through this factory, and connected with it (both ways, pointers to
// members) as they are created. What the login dialog needs is made at start-up:
// the login dialog, the tray icon, the pop-ups and the log window. The rest (the
// main window with its pages, the settings, unevaluated-sessions and news windows,
// the downloader, the players, the message sound: `SessionParts`) is made when the
// first login starts, by `session` (in the program: loaded from the session module
// beside the program; in tests: linked in), and this forwards to it. Should it not
// load, the login dialog says so and stays as it is.
// The application object owns the parts and deletes them, and with them the windows,
// before it ends.
//
// Every balloon and pop-up goes through one `Notifier`: the desktop's tray icon and
// pop-up windows (`DesktopNotifier`) unless another is passed (tests pass a
// `RecordingNotifier`).
class ShellParts : public ApplicationParts {
public:
    explicit ShellParts(std::unique_ptr<Notifier> notifier = nullptr, SessionFactory session = &makeLinkedSession);
    ~ShellParts() override;

    void createLoginDialog(SingleApplication& app) override;
    void createMainWindow(SingleApplication& app) override;
    void prepareSession() override; // makes the main window
    void createUnEvaluatedDialog(SingleApplication& app) override;
    // The downloader and the players come with the session's parts, on first need.
    void createDownloader(SingleApplication& app) override { makeHub(app); }
    void createVoicePlayer(SingleApplication& app) override { makeHub(app); }
    void createQuickTimePlayer(SingleApplication& app) override { makeHub(app); }

    // The session's parts, made on first need.
    Downloader* downloader() const override;
    VoiceClipPlayer* voicePlayer() const override;
    MyQuickTimePlayer* quickTimePlayer() const override;
    ChatUnEvaluatedDialog* unEvaluatedDialog() const override;
    SettingsDialog* settingsDialog() const override;
    void showUnEvaluatedDialog() override;
    void createSystemTray(SingleApplication& app) override;

    void showLoginDialog() override;
    void showMainWindow() override;
    void hideMainWindow() override;
    void showNewsWindow() override;
    void setDisplayName(const QString& name) override;
    bool isRememberPasswordChecked() const override;
    void setTrayIconVisible(bool visible) override;
    void setTrayIcon(const QString& resource) override;
    void showTrayBalloon(const QString& title, const QString& text, QSystemTrayIcon::MessageIcon icon,
                         int milliseconds) override;
    void playSound(const QString& file) override;
    void setLoginPassword(const QString& password) override;

    void showSettings(SettingsView view);
    // The settings dialog on its page of the session subjects (the evaluation windows' subject button).
    void showSessionSubjectSettings() override { showSettings(SettingsView::SessionSubject); }

    LoginDialog* loginDialog() const { return m_loginDialog; }
    MainWindow* mainWindow(); // made on first call

    NewsWindow* newsWindow() const; // null until first shown
    SystemTray* systemTray() const;
    XmppLogger* xmppLogger() const; // the log window, made on first call
    Notifier& notifier() const { return *m_notifier; }
    // The session's parts, made (or loaded) on first call; null when they cannot be (then
    // `sessionError` says why, and they are not tried again).
    SessionParts* session() const;
    QString sessionError() const { return m_sessionError; }

private:
    void makeHub(SingleApplication& app);
    void login(const QString& account, const QString& password);

    SessionFactory m_sessionFactory;
    std::unique_ptr<ApplicationShellHub> m_hub;
    std::unique_ptr<Notifier> m_notifier;
    DesktopNotifier* m_desktopNotifier = nullptr; // m_notifier, when it is the desktop's
    LoginDialog* m_loginDialog = nullptr;
    SingleApplication* m_app = nullptr;
    std::unique_ptr<SessionRelay> m_relay; // the hub's signals to the session, made or not
    QPointer<SystemTray> m_systemTray;
    mutable std::unique_ptr<SessionParts> m_session;
    mutable QString m_sessionError; // why the session could not be made, once tried
};
