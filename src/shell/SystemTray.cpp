#include "SystemTray.h"

#include "hub/PictureIcon.h"
#include "shell/ShellHub.h"
#include "storage/HtmlEscape.h"

#include <QAction>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QMenu>

namespace {

// Whether the toolkit shows this icon through a StatusNotifier host on the session bus
// (and its balloons through the desktop's notification service) rather than drawing
// them itself: it does so when such a host is registered when the icon is made.
bool usesNotificationService()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() &&
        bus.interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher")).value();
}

std::function<bool()>& hostProbe()
{
    static std::function<bool()> probe;
    return probe;
}

} // namespace

bool SystemTray::isHostAvailable()
{
    const std::function<bool()>& probe = hostProbe();
    return probe ? probe() : QSystemTrayIcon::isSystemTrayAvailable();
}

void SystemTray::setHostProbe(std::function<bool()> probe)
{
    hostProbe() = std::move(probe);
}

SystemTray::SystemTray(ShellHub& hub, QObject* parent)
    : QSystemTrayIcon(parent)
    , m_hub(hub)
    , m_notificationService(usesNotificationService())
    , m_menu(std::make_unique<QMenu>())
{
    setIcon(pictureIcon(QStringLiteral(":/logo/logo16")));
    setToolTip(tr("Velmora"));
    m_menu->setObjectName(QStringLiteral("trayMenu"));
    m_chatWindowAction = m_menu->addAction(pictureIcon(QStringLiteral(":/tools/home")), tr("chat window"));
    m_newsWindowAction = m_menu->addAction(tr("news window"));
    m_menu->addSeparator();
    m_checkNewVersionAction = m_menu->addAction(tr("check new version"));
    m_menu->addSeparator();
    m_changeAccountAction = m_menu->addAction(pictureIcon(QStringLiteral(":/tools/transfer")), tr("change account"));
    m_exitAction = m_menu->addAction(pictureIcon(QStringLiteral(":/tools/quit")), tr("exit"));
    setContextMenu(m_menu.get());

    connect(m_chatWindowAction, &QAction::triggered, this, &SystemTray::slotShowMainWindow);
    connect(m_newsWindowAction, &QAction::triggered, this, &SystemTray::slotShowNewsWindow);
    connect(m_checkNewVersionAction, &QAction::triggered, this, &SystemTray::slotCheckNewVersion);
    connect(m_changeAccountAction, &QAction::triggered, this, &SystemTray::signalChangeAccount);
    connect(m_exitAction, &QAction::triggered, this, &SystemTray::signalQuitApp);
    connect(this, &QSystemTrayIcon::activated, this, &SystemTray::slotSystemTrayIconActivated);
    connect(this, &QSystemTrayIcon::messageClicked, this, &SystemTray::slotSystemTrayMessageClicked);
}

SystemTray::~SystemTray()
{
    setContextMenu(nullptr);
}

void SystemTray::showBalloon(const QString& title, const QString& text, QSystemTrayIcon::MessageIcon icon,
                             int milliseconds)
{
    // The toolkit's own balloon shows both texts as plain text; a notification service
    // takes markup in the text.
    showMessage(title, m_notificationService ? htmlEscaped(text) : text, icon, milliseconds);
}

void SystemTray::showInformationMessage(const QString& title, const QString& text)
{
    showBalloon(title, text, QSystemTrayIcon::Information, balloonMs);
}

void SystemTray::showWarningMessage(const QString& title, const QString& text)
{
    showBalloon(title, text, QSystemTrayIcon::Warning, balloonMs);
}

void SystemTray::showCriticalMessage(const QString& title, const QString& text)
{
    showBalloon(title, text, QSystemTrayIcon::Critical, balloonMs);
}

void SystemTray::slotSystemTrayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    // A left, double or middle click opens the main window; a right click only the menu.
    if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger ||
        reason == QSystemTrayIcon::MiddleClick)
        m_hub.showMainWindow();
}

void SystemTray::slotSystemTrayMessageClicked() { }

void SystemTray::slotShowMainWindow()
{
    m_hub.showMainWindow();
}

void SystemTray::slotShowNewsWindow()
{
    m_hub.showNewsWindow();
}

void SystemTray::slotCheckNewVersion()
{
    m_hub.showCheckNewVersionPage();
}
