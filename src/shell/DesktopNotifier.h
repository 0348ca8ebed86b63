#pragma once

#include "shell/Notifier.h"

#include <QPointer>

class BalloonWindow;
class NotifDialog;
class NotificationWindow;
class ShellHub;
class SystemTray;

// The program's notifier: balloons on the tray icon, and three pop-up windows made
// when first needed (not at start-up: the login dialog shows without them) and reused: the new-message pop-up for
// visitors, the notice pop-up for colleagues' and chat groups' messages, and the invitation pop-up for transferred
// chats. Without a tray host a balloon shows in a window of its own (`BalloonWindow`);
// with one, a balloon before the tray icon exists, or after it is gone, is dropped.
// The four windows are the agent's session's (AgentSessionWindow): when it ends they close and
// go, with what they showed (a visitor's message, an invitation that could still be accepted),
// and the next agent's traffic makes new ones.
// A pop-up or balloon window that comes up shows where it covers neither the others on the
// screen nor the tray icon (`freePlaceFor`, PopUpPlace.h): the last to come stacks above or
// beside the earlier ones, as desktop notifications do; one already on the screen stays put.
class DesktopNotifier : public Notifier {
public:
    explicit DesktopNotifier(ShellHub& hub);
    ~DesktopNotifier() override;

    void setSystemTray(SystemTray* tray);

    void showBalloon(const QString& title, const QString& text, QSystemTrayIcon::MessageIcon icon,
                     int milliseconds) override;
    void popUpVisitorMessage(const QString& fulljid, const QString& nickname, const QString& body) override;
    void popUpInternalMessage() override;
    void popUpGroupMessage() override;
    void popUpTransferInvitation(const TransferInvitation& invitation) override;

    // Each made on first call (and again after the agent's session ended).
    NotifDialog* notifDialog() const;
    NotificationWindow* internalNotificationWindow() const;
    NotificationWindow* transferNotificationWindow() const;
    BalloonWindow* balloonWindow() const;

    // Where `popUp` shows when it comes up now: inside the primary screen's work area, clear of
    // the other pop-ups on the screen and of the tray icon.
    QPoint freePlaceFor(const QWidget* popUp) const;

private:
    ShellHub& m_hub;
    QPointer<SystemTray> m_systemTray;
    mutable QPointer<NotificationWindow> m_internalNotificationWindow;
    mutable QPointer<NotificationWindow> m_transferNotificationWindow;
    mutable QPointer<BalloonWindow> m_balloonWindow; // balloons without a tray host
    mutable QPointer<NotifDialog> m_notifDialog;
};
