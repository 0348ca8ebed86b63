#pragma once

#include "hub/ApplicationParts.h"

#include <memory>

class ApplicationShellHub;
class LoginDialog;
class MainWindow;

// The windows of the shell that the application object owns: created by it at
// start-up through this factory, and connected with it (both ways, pointers to
// members) as they are created.
// Parts of later subsystems are added here as they are built. The application
// object owns the parts and deletes them, and with them the windows, before it ends.
class ShellParts : public ApplicationParts {
public:
    ShellParts();
    ~ShellParts() override;

    void createLoginDialog(SingleApplication& app) override;
    void createMainWindow(SingleApplication& app) override;
    void createDownloader(SingleApplication& app) override;
    void createVoicePlayer(SingleApplication& app) override;
    void createQuickTimePlayer(SingleApplication& app) override;

    Downloader* downloader() const override { return m_downloader.get(); }
    VoicePlayer* voicePlayer() const override { return m_voicePlayer.get(); }
    MyQuickTimePlayer* quickTimePlayer() const override { return m_quickTimePlayer.get(); }

    void showLoginDialog() override;
    void showMainWindow() override;
    void hideMainWindow() override;
    void setDisplayName(const QString& name) override;
    bool isRememberPasswordChecked() const override;

    LoginDialog* loginDialog() const { return m_loginDialog; }
    MainWindow* mainWindow() const { return m_mainWindow; }

private:
    std::unique_ptr<ApplicationShellHub> m_hub;
    LoginDialog* m_loginDialog = nullptr;
    MainWindow* m_mainWindow = nullptr;
    std::unique_ptr<Downloader> m_downloader;
    std::unique_ptr<VoicePlayer> m_voicePlayer;
    std::unique_ptr<MyQuickTimePlayer> m_quickTimePlayer;
};
