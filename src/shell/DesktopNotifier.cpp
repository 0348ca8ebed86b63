#include "DesktopNotifier.h"

#include "shell/BalloonWindow.h"
#include "shell/NotifDialog.h"
#include "shell/NotificationWindow.h"
#include "shell/SystemTray.h"

DesktopNotifier::DesktopNotifier(ShellHub& hub) : m_hub(hub) { }

NotificationWindow* DesktopNotifier::internalNotificationWindow() const
{
    if (!m_internalNotificationWindow) {
        m_internalNotificationWindow = std::make_unique<NotificationWindow>(m_hub);
        m_internalNotificationWindow->setObjectName(QStringLiteral("internalNotificationWindow"));
    }
    return m_internalNotificationWindow.get();
}

NotificationWindow* DesktopNotifier::transferNotificationWindow() const
{
    if (!m_transferNotificationWindow) {
        m_transferNotificationWindow = std::make_unique<NotificationWindow>(m_hub);
        m_transferNotificationWindow->setObjectName(QStringLiteral("transferNotificationWindow"));
    }
    return m_transferNotificationWindow.get();
}

BalloonWindow* DesktopNotifier::balloonWindow() const
{
    if (!m_balloonWindow) {
        m_balloonWindow = std::make_unique<BalloonWindow>();
        m_balloonWindow->setObjectName(QStringLiteral("balloonWindow"));
    }
    return m_balloonWindow.get();
}

NotifDialog* DesktopNotifier::notifDialog() const
{
    if (!m_notifDialog) {
        m_notifDialog = std::make_unique<NotifDialog>(m_hub);
        m_notifDialog->setObjectName(QStringLiteral("notifDialog"));
    }
    return m_notifDialog.get();
}

DesktopNotifier::~DesktopNotifier() = default;

void DesktopNotifier::setSystemTray(SystemTray* tray)
{
    m_systemTray = tray;
}

void DesktopNotifier::showBalloon(const QString& title, const QString& text, QSystemTrayIcon::MessageIcon icon,
                                  int milliseconds)
{
    if (!SystemTray::isHostAvailable()) {
        balloonWindow()->showBalloon(title, text);
        return;
    }
    if (m_systemTray)
        m_systemTray->showBalloon(title, text, icon, milliseconds);
}

void DesktopNotifier::popUpVisitorMessage(const QString& fulljid, const QString& nickname, const QString& body)
{
    notifDialog()->setMessage(fulljid, nickname, body);
    notifDialog()->showAndShake();
}

void DesktopNotifier::popUpInternalMessage()
{
    internalNotificationWindow()->showInternalMessageNotice();
    internalNotificationWindow()->showAndShake();
}

void DesktopNotifier::popUpGroupMessage()
{
    internalNotificationWindow()->showGroupMessageNotice();
    internalNotificationWindow()->showAndShake();
}

void DesktopNotifier::popUpTransferInvitation(const TransferInvitation& invitation)
{
    transferNotificationWindow()->showInvitationButtons();
    transferNotificationWindow()->setTransferInvitation(invitation.userjid, invitation.usernickname,
                                                        invitation.agentjid, invitation.comment, invitation.sessionid,
                                                        invitation.workgroup);
    transferNotificationWindow()->showAndShake();
}
