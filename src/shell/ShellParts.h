#pragma once

#include "hub/ApplicationParts.h"
#include "shell/Notifier.h"

#include <QPointer>

#include <memory>

class ApplicationShellHub;
class DesktopNotifier;
class LoginDialog;
class MainWindow;
class NewsWindow;
class SettingsDialog;
class SystemTray;
class XmppLogger;

// The windows of the shell that the application object owns: created by it at
// start-up through this factory, and connected with it (both ways, pointers to
// members) as they are created. The main window, the heaviest, is made when the
// first login starts: the login dialog shows without waiting for it.
// It also makes what the other subsystems share (the downloader, the players, the
// un-evaluated dialog). The application object owns the parts and deletes them, and
// with them the windows, before it ends.
//
// Every balloon and pop-up goes through one `Notifier`: the desktop's tray icon and
// pop-up windows (`DesktopNotifier`) unless another is passed (tests pass a
// `RecordingNotifier`).
class ShellParts : public ApplicationParts {
public:
    explicit ShellParts(std::unique_ptr<Notifier> notifier = nullptr);
    ~ShellParts() override;

    void createLoginDialog(SingleApplication& app) override;
    void createMainWindow(SingleApplication& app) override;
    void prepareSession() override; // makes the main window
    void createDownloader(SingleApplication& app) override;
    void createVoicePlayer(SingleApplication& app) override;
    void createQuickTimePlayer(SingleApplication& app) override;

    Downloader* downloader() const override { return m_downloader.get(); }
    VoicePlayer* voicePlayer() const override { return m_voicePlayer.get(); }
    MyQuickTimePlayer* quickTimePlayer() const override { return m_quickTimePlayer.get(); }
    void createNewsWindow(SingleApplication& app) override;
    void createSystemTray(SingleApplication& app) override;
    void createUnEvaluatedDialog(SingleApplication& app) override;
    ChatUnEvaluatedDialog* unEvaluatedDialog() const override { return m_unEvaluatedDialog; }
    void showUnEvaluatedDialog() override;
    void createSettingsDialog(SingleApplication& app) override;

    SettingsDialog* settingsDialog() const override { return m_settingsDialog; }
    void showSessionSubjectSettings() override;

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
    void applyWebSettings() override;
    void setLoginPassword(const QString& password) override;

    LoginDialog* loginDialog() const { return m_loginDialog; }
    MainWindow* mainWindow(); // made on first call

    NewsWindow* newsWindow() const { return m_newsWindow; } // null until first shown
    SystemTray* systemTray() const;
    XmppLogger* xmppLogger() const;
    Notifier& notifier() const { return *m_notifier; }

private:
    void makeHub(SingleApplication& app);
    void makeMainWindow();
    template <typename... Args>
    void relayToMainWindow(SingleApplication& app, void (SingleApplication::*signal)(Args...),
                           void (MainWindow::*slot)(Args...));

    std::unique_ptr<ApplicationShellHub> m_hub;
    std::unique_ptr<Notifier> m_notifier;
    DesktopNotifier* m_desktopNotifier = nullptr; // m_notifier, when it is the desktop's
    QPointer<XmppLogger> m_xmppLogger;
    LoginDialog* m_loginDialog = nullptr;
    SingleApplication* m_app = nullptr;
    std::unique_ptr<QObject> m_windowRelay; // the hub's signals to the main window, made or not
    MainWindow* m_mainWindow = nullptr;
    std::unique_ptr<Downloader> m_downloader;
    std::unique_ptr<VoicePlayer> m_voicePlayer;
    std::unique_ptr<MyQuickTimePlayer> m_quickTimePlayer;
    NewsWindow* m_newsWindow = nullptr;
    QPointer<SystemTray> m_systemTray;
    ChatUnEvaluatedDialog* m_unEvaluatedDialog = nullptr; // the main window's once it is made
    SettingsDialog* m_settingsDialog = nullptr; // the main window's once it is made
};
