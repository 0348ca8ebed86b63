#include "DesktopNotifier.h"

#include "shell/BalloonWindow.h"
#include "shell/NotifDialog.h"
#include "shell/NotificationWindow.h"
#include "shell/SystemTray.h"

DesktopNotifier::DesktopNotifier(ShellHub& hub)
    : m_internalNotificationWindow(std::make_unique<NotificationWindow>(hub))
    , m_transferNotificationWindow(std::make_unique<NotificationWindow>(hub))
    , m_balloonWindow(std::make_unique<BalloonWindow>())
    , m_notifDialog(std::make_unique<NotifDialog>(hub))
{
    m_internalNotificationWindow->setObjectName(QStringLiteral("internalNotificationWindow"));
    m_transferNotificationWindow->setObjectName(QStringLiteral("transferNotificationWindow"));
    m_notifDialog->setObjectName(QStringLiteral("notifDialog"));
    m_balloonWindow->setObjectName(QStringLiteral("balloonWindow"));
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
        m_balloonWindow->showBalloon(title, text);
        return;
    }
    if (m_systemTray)
        m_systemTray->showBalloon(title, text, icon, milliseconds);
}

void DesktopNotifier::popUpVisitorMessage(const QString& fulljid, const QString& nickname, const QString& body)
{
    m_notifDialog->setMessage(fulljid, nickname, body);
    m_notifDialog->showAndShake();
}

void DesktopNotifier::popUpInternalMessage()
{
    m_internalNotificationWindow->showInternalMessageNotice();
    m_internalNotificationWindow->showAndShake();
}

void DesktopNotifier::popUpGroupMessage()
{
    m_internalNotificationWindow->showGroupMessageNotice();
    m_internalNotificationWindow->showAndShake();
}

void DesktopNotifier::popUpTransferInvitation(const TransferInvitation& invitation)
{
    m_transferNotificationWindow->showInvitationButtons();
    m_transferNotificationWindow->setTransferInvitation(invitation.userjid, invitation.usernickname,
                                                        invitation.agentjid, invitation.comment, invitation.sessionid,
                                                        invitation.workgroup);
    m_transferNotificationWindow->showAndShake();
}
