#pragma once

#include "shell/SessionParts.h"

#include <memory>

class MainWindow;
class SettingsReports;

// The session's parts (see SessionParts.h): made when the first login starts, with the
// unevaluated-sessions dialog (which becomes the main window's once it is made) and what the
// settings dialog's pages need of the time before it is made (`SettingsReports`); the main window
// on first need; the settings dialog, the downloader and the players when first asked for; the
// news window when it is first shown; the web views' settings once the main window was first
// shown (or before the news window). Owns them all.
class MainWindowParts : public SessionParts {
public:
    explicit MainWindowParts(const SessionContext& context);
    ~MainWindowParts() override;

    MainWindow* mainWindow() override;
    MainWindow* existingMainWindow() const override { return m_mainWindow; }
    Downloader* downloader() const override;
    VoiceClipPlayer* voicePlayer() const override;
    MyQuickTimePlayer* quickTimePlayer() const override;
    ChatUnEvaluatedDialog* unEvaluatedDialog() const override { return m_unEvaluatedDialog; }
    SettingsDialog* settingsDialog() override;
    SettingsDialog* existingSettingsDialog() const { return m_settingsDialog; }
    NewsWindow* newsWindow() const override { return m_newsWindow; }

    void showMainWindow() override;
    void hideMainWindow() override;
    void setDisplayName(const QString& name) override;
    void showUnEvaluatedDialog() override;
    void showNewsWindow() override;
    void showSettings(SettingsView view) override;
    void playSound(const QString& file) override;

    // The group "websettings" of the application's default settings, for the web views, and the
    // bounds of the web engine's caches.
    static void applyWebSettings();
    bool areWebSettingsApplied() const { return m_webSettingsApplied; }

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
    void applyWebSettingsOnce();

    SessionContext m_context;
    MainWindow* m_mainWindow = nullptr;
    mutable std::unique_ptr<Downloader> m_downloader;
    mutable std::unique_ptr<VoiceClipPlayer> m_voicePlayer;
    mutable std::unique_ptr<MyQuickTimePlayer> m_quickTimePlayer;
    std::unique_ptr<SettingsReports> m_settingsReports;
    bool m_webSettingsApplied = false;
    NewsWindow* m_newsWindow = nullptr;
    ChatUnEvaluatedDialog* m_unEvaluatedDialog = nullptr; // the main window's once it is made
    SettingsDialog* m_settingsDialog = nullptr; // made when first asked for; the main window's once it is made
};
