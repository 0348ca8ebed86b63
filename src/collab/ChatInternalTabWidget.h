#pragma once

#include <QTabWidget>

class ChatInternalChatWidget;
class ChatInternalMonitorWidget;
class ChatNotificationWidget;

// The tabs of the internal collaboration page, in this order: "chat internal" (the
// conversations), "notif publish" (the notice pages) and "system monitor" (the monitor of
// colleagues' current chats). The monitor tab is shown while the role of the last login may
// monitor (workgroup and system administrators, and any role not known to be barred): a
// role starting with "0", "2", "3" or "4" removes it, a later login with a monitoring role
// brings it back at its place. With the debug switch on, every role keeps it. A removed tab's
// page lives on with its connections.
class ChatInternalTabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit ChatInternalTabWidget(QWidget* parent = nullptr);

    static constexpr int monitorTabIndex = 2;
    // Whether a role may see the monitor tab (its first character decides).
    static bool roleMonitors(const QString& roleType);

    ChatInternalChatWidget* chatWidget() const { return m_chatWidget; }
    ChatNotificationWidget* notificationWidget() const { return m_notificationWidget; }
    ChatInternalMonitorWidget* monitorWidget() const { return m_monitorWidget; }

public slots:
    void slotRoleType(const QString& roleType);

private:
    ChatInternalChatWidget* m_chatWidget;
    ChatNotificationWidget* m_notificationWidget;
    ChatInternalMonitorWidget* m_monitorWidget;
};
