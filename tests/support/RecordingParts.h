#pragma once
// Application parts for the hub's tests: no window at all, every call the application makes
// on its windows recorded as one line ("showLoginDialog", "balloon Warning|title|text", ...).

#include "hub/ApplicationParts.h"

#include <QObject>
#include <QStringList>

class RecordingParts : public ApplicationParts {
public:
    QStringList calls;
    QStringList created; // the parts, in the order the application asked for them
    bool rememberPassword = false;

    // The login dialog and the main window connect to the application's connected signal as
    // they do in the program, recording "login dialog: connected" and "main window: connected".
    void createLoginDialog(SingleApplication& app) override;
    void createMainWindow(SingleApplication& app) override;
    void createNewsWindow(SingleApplication&) override { created << QStringLiteral("news window"); }
    void createSystemTray(SingleApplication&) override { created << QStringLiteral("tray"); }
    void createDownloader(SingleApplication&) override { created << QStringLiteral("downloader"); }
    void createVoicePlayer(SingleApplication&) override { created << QStringLiteral("voice player"); }
    void createUnEvaluatedDialog(SingleApplication&) override { created << QStringLiteral("unevaluated dialog"); }
    void createSettingsDialog(SingleApplication&) override { created << QStringLiteral("settings dialog"); }
    void createQuickTimePlayer(SingleApplication&) override { created << QStringLiteral("web voice player"); }
    void applyWebSettings() override { created << QStringLiteral("web settings"); }

    void showLoginDialog() override { calls << QStringLiteral("showLoginDialog"); }
    void showMainWindow() override { calls << QStringLiteral("showMainWindow"); }
    void hideMainWindow() override { calls << QStringLiteral("hideMainWindow"); }
    void showNewsWindow() override { calls << QStringLiteral("showNewsWindow"); }
    void setDisplayName(const QString& name) override { calls << QStringLiteral("displayName ") + name; }
    bool isRememberPasswordChecked() const override { return rememberPassword; }
    void setLoginPassword(const QString& password) override { calls << QStringLiteral("loginPassword ") + password; }
    void showUnEvaluatedDialog() override { calls << QStringLiteral("showUnEvaluatedDialog"); }
    void setTrayIconVisible(bool visible) override
    {
        calls << (visible ? QStringLiteral("trayShown") : QStringLiteral("trayHidden"));
    }
    void setTrayIcon(const QString& resource) override { calls << QStringLiteral("trayIcon ") + resource; }
    void playSound(const QString& file) override { calls << QStringLiteral("sound ") + file; }
    void showTrayBalloon(const QString& title, const QString& text, QSystemTrayIcon::MessageIcon icon,
                         int milliseconds) override;

    // The recorded lines that start with prefix.
    QStringList callsStartingWith(const QString& prefix) const;

private:
    QObject m_receiver; // lives in the GUI thread, like the windows
};
