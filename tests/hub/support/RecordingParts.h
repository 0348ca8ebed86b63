#pragma once
// Application parts for the hub's tests: no window at all, every call the application makes
// on its windows recorded as one line ("showLoginDialog", "balloon Warning|title|text", ...).

#include "hub/ApplicationParts.h"

#include <QStringList>

class RecordingParts : public ApplicationParts {
public:
    QStringList calls;
    bool rememberPassword = false;

    void showLoginDialog() override { calls << QStringLiteral("showLoginDialog"); }
    void showMainWindow() override { calls << QStringLiteral("showMainWindow"); }
    void hideMainWindow() override { calls << QStringLiteral("hideMainWindow"); }
    void showNewsWindow() override { calls << QStringLiteral("showNewsWindow"); }
    void setDisplayName(const QString& name) override { calls << QStringLiteral("displayName ") + name; }
    bool isRememberPasswordChecked() const override { return rememberPassword; }
    void showUnEvaluatedDialog() override { calls << QStringLiteral("showUnEvaluatedDialog"); }
    void setTrayIconVisible(bool visible) override
    {
        calls << (visible ? QStringLiteral("trayShown") : QStringLiteral("trayHidden"));
    }
    void setTrayIcon(const QString& resource) override { calls << QStringLiteral("trayIcon ") + resource; }
    void showTrayBalloon(const QString& title, const QString& text, QSystemTrayIcon::MessageIcon icon,
        int milliseconds) override;

    // The recorded lines that start with prefix.
    QStringList callsStartingWith(const QString& prefix) const;
};
