/*
 * Shows the agent's notices, in pop-up windows or as balloons. Each window accessor goes through
 * made(), which creates the window on demand and keeps it in a QPointer. The pop-up methods fill
 * their window, ask freePlaceFor() for a spot and then show it; the order matters, since the spot
 * depends on the window's size at that moment.
 */
#include "DesktopNotifier.h"

#include "basics/AgentSessionWindow.h"
#include "shell/BalloonWindow.h"
#include "shell/NotifDialog.h"
#include "shell/NotificationWindow.h"
#include "shell/PopUpPlace.h"
#include "shell/SystemTray.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// A pop-up of the agent's session: it goes when the session ends.
template <class Window>
Window* made(QPointer<Window>& window, const char* name, Window* (*make)(ShellHub&), ShellHub& hub)
{
    // The QPointer turns null when its window is deleted, as at the end of the session, so the
    // next call makes, names and ties a new one; otherwise the same window comes back.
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
    // The windows are made without a parent passed in, so they are deleted here. One not made yet,
    // or already gone, is null, and deleting null does nothing.
    delete m_internalNotificationWindow.data();
    delete m_transferNotificationWindow.data();
    delete m_balloonWindow.data();
    delete m_notifDialog.data();
}


void DesktopNotifier::setSystemTray(SystemTray* tray)
{
    m_systemTray = tray;
}

QPoint DesktopNotifier::freePlaceFor(const QWidget* popUp) const
{
    QVector<QRect> taken;
    // Reads the members, not the accessors, which would create windows nobody has needed yet. The
    // casts give the list one element type.
    for (const QWidget* other :
         {static_cast<QWidget*>(m_notifDialog.data()), static_cast<QWidget*>(m_internalNotificationWindow.data()),
          static_cast<QWidget*>(m_transferNotificationWindow.data()), static_cast<QWidget*>(m_balloonWindow.data())}) {
        // The pop-up's own rectangle is left out, or a visible one would have to avoid itself;
        // hidden windows take no place.
        if (other && other != popUp && other->isVisible())
            taken.append(other->frameGeometry());
    }
    if (m_systemTray && m_systemTray->isVisible())
        taken.append(m_systemTray->geometry());
    return freePopUpPlace(QGuiApplication::primaryScreen()->availableGeometry(), popUp->frameGeometry().size(), taken);
}

void DesktopNotifier::showBalloon(const QString& title, const QString& text, QSystemTrayIcon::MessageIcon icon,
                                  int milliseconds)
{
    // Without a host, icon and milliseconds go unused: the window has no timeout here.
    if (!SystemTray::isHostAvailable()) {
        // Sized for its words first: the free place is one for that size.
        BalloonWindow* window = balloonWindow();
        window->setMessage(title, text);
        window->showAt(freePlaceFor(window));
        return;
    }
    if (m_systemTray)
        m_systemTray->showBalloon(title, text, icon, milliseconds);
}

void DesktopNotifier::popUpVisitorMessage(const QString& fulljid, const QString& nickname, const QString& body)
{
    notifDialog()->setMessage(fulljid, nickname, body);
    notifDialog()->showAndShake(freePlaceFor(notifDialog()));
}

void DesktopNotifier::popUpInternalMessage()
{
    internalNotificationWindow()->showInternalMessageNotice();
    internalNotificationWindow()->showAndShake(freePlaceFor(internalNotificationWindow()));
}

void DesktopNotifier::popUpGroupMessage()
{
    // Shares its window with popUpInternalMessage(), so the two notices are never on the screen
    // side by side.
    internalNotificationWindow()->showGroupMessageNotice();
    internalNotificationWindow()->showAndShake(freePlaceFor(internalNotificationWindow()));
}

void DesktopNotifier::popUpTransferInvitation(const TransferInvitation& invitation)
{
    // Invitations have a window of their own, so a message notice does not take it over; a further
    // invitation reuses it with its data set anew.
    transferNotificationWindow()->showInvitationButtons();
    transferNotificationWindow()->setTransferInvitation(invitation.userjid, invitation.usernickname,
                                                        invitation.agentjid, invitation.comment, invitation.sessionid,
                                                        invitation.workgroup);
    transferNotificationWindow()->showAndShake(freePlaceFor(transferNotificationWindow()));
}
