#pragma once

#include "shell/SessionParts.h"

#include <memory>

class MainWindow;

// The session's parts (see SessionParts.h): made when the first login starts, with the
// downloader, the players, the unevaluated-sessions and settings dialogs (which become the
// main window's once it is made) and the web views' settings; the main window on first need,
// the news window when it is first shown. Owns them all.
class MainWindowParts : public SessionParts {
public:
    explicit MainWindowParts(const SessionContext& context);
    ~MainWindowParts() override;

    MainWindow* mainWindow() override;
    MainWindow* existingMainWindow() const override { return m_mainWindow; }
    Downloader* downloader() const override { return m_downloader.get(); }
    VoicePlayer* voicePlayer() const override { return m_voicePlayer.get(); }
    MyQuickTimePlayer* quickTimePlayer() const override { return m_quickTimePlayer.get(); }
    ChatUnEvaluatedDialog* unEvaluatedDialog() const override { return m_unEvaluatedDialog; }
    SettingsDialog* settingsDialog() const override { return m_settingsDialog; }
    NewsWindow* newsWindow() const override { return m_newsWindow; }

    void showMainWindow() override;
    void hideMainWindow() override;
    void setDisplayName(const QString& name) override;
    void showUnEvaluatedDialog() override;
    void showNewsWindow() override;
    void showSettings(SettingsView view) override;
    void playSound(const QString& file) override;

    // The group "websettings" of the application's default settings, for the web views.
    static void applyWebSettings();

private:
    void makeUnEvaluatedDialog();
    void makeSettingsDialog();
    void relayToMainWindow();
    template <typename... Args>
    void relay(void (SingleApplication::*signal)(Args...), void (MainWindow::*slot)(Args...));
    template <typename... Args>
    void relay(void (SingleApplication::*signal)(Args...), ChatUnEvaluatedDialog* dialog,
               void (ChatUnEvaluatedDialog::*slot)(Args...));
    void makeMainWindow();

    SessionContext m_context;
    MainWindow* m_mainWindow = nullptr;
    std::unique_ptr<Downloader> m_downloader;
    std::unique_ptr<VoicePlayer> m_voicePlayer;
    std::unique_ptr<MyQuickTimePlayer> m_quickTimePlayer;
    NewsWindow* m_newsWindow = nullptr;
    ChatUnEvaluatedDialog* m_unEvaluatedDialog = nullptr; // the main window's once it is made
    SettingsDialog* m_settingsDialog = nullptr; // the main window's once it is made
};
