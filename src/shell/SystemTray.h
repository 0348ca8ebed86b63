#pragma once

#include <QSystemTrayIcon>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class ShellHub;

// The workstation's icon in the desktop's system tray: it keeps the program
// reachable while its windows are hidden. A click opens the main window; its menu
// opens the main window and the news window, checks for a new version, changes
// the account and quits. The balloons of the program show on it.
class SystemTray : public QSystemTrayIcon {
    Q_OBJECT

public:
    explicit SystemTray(ShellHub& hub, QObject* parent = nullptr);
    ~SystemTray() override;

    // A balloon. Its texts are shown as plain text, whether the toolkit draws the
    // balloon by the tray or hands it to the desktop's notification service (which
    // takes markup in the text).
    void showBalloon(const QString& title, const QString& text, QSystemTrayIcon::MessageIcon icon, int milliseconds);
    // Balloons with the information, warning and critical icons, for 1000 ms.
    void showInformationMessage(const QString& title, const QString& text);
    void showWarningMessage(const QString& title, const QString& text);
    void showCriticalMessage(const QString& title, const QString& text);

    QMenu* menu() const { return m_menu.get(); }

    // Whether the desktop has a tray host now, to show the icon, its menu and its balloons
    // (stock GNOME and a plain X session have none): the toolkit's answer unless a probe
    // is set. Asked anew each time: a host may come or go while the program runs.
    static bool isHostAvailable();
    // Replaces the toolkit's answer (tests); an empty probe restores it.
    static void setHostProbe(std::function<bool()> probe);

    static constexpr int balloonMs = 1000;

signals:
    void signalChangeAccount();
    void signalQuitApp();

private slots:
    void slotSystemTrayIconActivated(QSystemTrayIcon::ActivationReason reason);
    void slotSystemTrayMessageClicked();
    void slotShowMainWindow();
    void slotShowNewsWindow();
    void slotCheckNewVersion();

private:
    ShellHub& m_hub;
    bool m_notificationService; // balloons go to the desktop's notification service
    std::unique_ptr<QMenu> m_menu; // a menu has no parent object here
    QAction* m_chatWindowAction;
    QAction* m_newsWindowAction;
    QAction* m_checkNewVersionAction;
    QAction* m_changeAccountAction;
    QAction* m_exitAction;
};
