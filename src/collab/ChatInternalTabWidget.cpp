/*
 * Builds three pages as tabs and takes the monitor tab out or puts it back as roles are announced.
 * `slotRoleType` compares what `roleMonitors` allows with whether the tab is there now, so the
 * same role announced twice changes nothing.
 */
#include "collab/ChatInternalTabWidget.h"

#include "collab/ChatInternalChatWidget.h"
#include "collab/ChatInternalMonitorWidget.h"
#include "collab/ChatInternalTabBar.h"
#include "collab/ChatNotificationWidget.h"
#include "hub/SessionBacklog.h"
#include "hub/SingleApplication.h"
#include "storage/Settings.h"

ChatInternalTabWidget::ChatInternalTabWidget(QWidget* parent)
    : QTabWidget(parent)
    , m_chatWidget(new ChatInternalChatWidget)
    , m_notificationWidget(new ChatNotificationWidget)
    , m_monitorWidget(new ChatInternalMonitorWidget)
{
    // Qt wants a custom tab bar set before the first tab is added.
    setTabBar(new ChatInternalTabBar(this));
    addTab(m_chatWidget, tr("chat internal"));
    addTab(m_notificationWidget, tr("notif publish"));
    addTab(m_monitorWidget, tr("system monitor"));
    if (SingleApplication* app = appInstance())
        app->backlog()->hear(&SingleApplication::signalRoleType, this, &ChatInternalTabWidget::slotRoleType);
}

bool ChatInternalTabWidget::roleMonitors(const QString& roleType)
{
    // Agents, quality checkers, their administrators and other cooperators do not monitor.
    for (const char* barred : {"0", "2", "3", "4"})
        if (roleType.startsWith(QLatin1String(barred)))
            return false;
    // Role "21" is barred by its first character, while "1" passes, and so does an empty role,
    // which starts with none of the four.
    return true;
}

void ChatInternalTabWidget::slotRoleType(const QString& roleType)
{
    if (isDebug())
        return;
    // -1 while the tab is taken out; without this test a second monitoring role would insert the
    // page again.
    const int shown = indexOf(m_monitorWidget);
    if (!roleMonitors(roleType)) {
        if (shown >= 0)
            removeTab(shown);
    } else if (shown < 0) {
        insertTab(monitorTabIndex, m_monitorWidget, tr("system monitor"));
    }
}
