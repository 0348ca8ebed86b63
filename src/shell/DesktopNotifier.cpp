#include "DesktopNotifier.h"

#include "basics/AgentSessionWindow.h"
#include "shell/BalloonWindow.h"
#include "shell/NotifDialog.h"
#include "shell/NotificationWindow.h"
#include "shell/SystemTray.h"

namespace {

// A pop-up of the agent's session: it goes when the session ends.
template <class Window>
Window* made(QPointer<Window>& window, const char* name, Window* (*make)(ShellHub&), ShellHub& hub)
{
    if (!window) {
        window = make(hub);
        window->setObjectName(QLatin1String(name));
        AgentSessionWindow::tie(window, AgentSessionWindow::Delete);
    }
    return window;
}

} // namespace

DesktopNotifier::DesktopNotifier(ShellHub& hub) : m_hub(hub) { }

NotificationWindow* DesktopNotifier::internalNotificationWindow() const
{
    return made<NotificationWindow>(
        m_internalNotificationWindow, "internalNotificationWindow",
        [](ShellHub& hub) { return new NotificationWindow(hub); }, m_hub);
}

NotificationWindow* DesktopNotifier::transferNotificationWindow() const
{
    return made<NotificationWindow>(
        m_transferNotificationWindow, "transferNotificationWindow",
        [](ShellHub& hub) { return new NotificationWindow(hub); }, m_hub);
}

BalloonWindow* DesktopNotifier::balloonWindow() const
{
    return made<BalloonWindow>(
        m_balloonWindow, "balloonWindow", [](ShellHub&) { return new BalloonWindow; }, m_hub);
}

NotifDialog* DesktopNotifier::notifDialog() const
{
    return made<NotifDialog>(
        m_notifDialog, "notifDialog", [](ShellHub& hub) { return new NotifDialog(hub); }, m_hub);
}

DesktopNotifier::~DesktopNotifier()
{
    delete m_internalNotificationWindow.data();
    delete m_transferNotificationWindow.data();
    delete m_balloonWindow.data();
    delete m_notifDialog.data();
}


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
