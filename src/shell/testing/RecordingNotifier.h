#pragma once

#include "shell/Notifier.h"

#include <QStringList>

// A notifier for tests: shows nothing and records every balloon and pop-up as one
// line, in order:
//   "balloon Information|title|text" (also Warning, Critical; NoIcon)
//   "visitor|fulljid|nickname|body", "internal", "group",
//   "transfer|userjid|usernickname|agentjid|sessionid|comment|workgroup"
class RecordingNotifier : public Notifier {
public:
    void showBalloon(const QString& title, const QString& text, QSystemTrayIcon::MessageIcon icon,
                     int milliseconds) override;
    void popUpVisitorMessage(const QString& fulljid, const QString& nickname, const QString& body) override;
    void popUpInternalMessage() override;
    void popUpGroupMessage() override;
    void popUpTransferInvitation(const TransferInvitation& invitation) override;

    // The lines that start with prefix ("balloon", "visitor", ...).
    QStringList linesStartingWith(const QString& prefix) const;
    void clear() { lines.clear(); }

    QStringList lines;
    int lastBalloonMs = 0;
};
