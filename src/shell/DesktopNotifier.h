#pragma once

#include "shell/Notifier.h"

#include <QPointer>

#include <memory>

class BalloonWindow;
class NotifDialog;
class NotificationWindow;
class ShellHub;
class SystemTray;

// The program's notifier: balloons on the tray icon, and three pop-up windows made
// once and reused: the new-message pop-up for visitors, the notice pop-up for
// colleagues' and chat groups' messages, and the invitation pop-up for transferred
// chats. Without a tray host a balloon shows in a window of its own (`BalloonWindow`);
// with one, a balloon before the tray icon exists, or after it is gone, is dropped.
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

    NotifDialog* notifDialog() const { return m_notifDialog.get(); }
    NotificationWindow* internalNotificationWindow() const { return m_internalNotificationWindow.get(); }
    NotificationWindow* transferNotificationWindow() const { return m_transferNotificationWindow.get(); }
    BalloonWindow* balloonWindow() const { return m_balloonWindow.get(); }

private:
    QPointer<SystemTray> m_systemTray;
    std::unique_ptr<NotificationWindow> m_internalNotificationWindow;
    std::unique_ptr<NotificationWindow> m_transferNotificationWindow;
    std::unique_ptr<BalloonWindow> m_balloonWindow; // balloons without a tray host
    std::unique_ptr<NotifDialog> m_notifDialog;
};
