#pragma once

#include "shell/TransferInvitation.h"

#include <QString>
#include <QSystemTrayIcon>

// How the workstation tells the agent that something happened while they look
// elsewhere: the tray icon's balloons and the pop-up windows in the corner of the
// screen. Every balloon and every pop-up of the program goes through this one
// interface: the program's `DesktopNotifier` sends them to the tray icon and the
// pop-up windows, tests record them (`RecordingNotifier`, src/shell/testing).
//
// Texts from the network are shown as plain text wherever they end up.
class Notifier {
public:
    virtual ~Notifier() = default;

    // A balloon of the tray icon, shown for `milliseconds` (the program's are 1000 ms).
    virtual void showBalloon(const QString& title, const QString& text, QSystemTrayIcon::MessageIcon icon,
                             int milliseconds) = 0;

    // The new-message pop-up for a visitor's message or a visitor who joined: one
    // window, whose text the latest message replaces ("nickname:" and the message, a
    // picture or voice clip named as such).
    virtual void popUpVisitorMessage(const QString& fulljid, const QString& nickname, const QString& body) = 0;
    // The notice pop-up for a colleague's message and for a chat-group message; it
    // names only the kind of message, not its content.
    virtual void popUpInternalMessage() = 0;
    virtual void popUpGroupMessage() = 0;
    // The invitation pop-up for a chat that a colleague transfers, with accept and reject.
    virtual void popUpTransferInvitation(const TransferInvitation& invitation) = 0;
};
