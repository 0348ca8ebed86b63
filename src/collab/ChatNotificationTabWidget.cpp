#include "collab/ChatNotificationTabWidget.h"

#include "basics/QualityMessageBox.h"
#include "collab/ChatNotificationSendDialog.h"
#include "collab/ChatNotificationTabBar.h"
#include "collab/NotificationBridge.h"
#include "composer/BackOfficeTabView.h"
#include "hub/SessionBacklog.h"
#include "hub/SingleApplication.h"

#include <QWebView>

ChatNotificationTabWidget::ChatNotificationTabWidget(QWidget* parent)
    : BackOfficeTabWidget(parent)
    , m_composer(std::make_unique<ChatNotificationSendDialog>(this))
{
    setTabBar(new ChatNotificationTabBar(this));
    // The views are made when the pages first load: after the workgroup identity.
    addPageTab(new BackOfficeTabView(QStringLiteral("notifsendbyme")), tr("SendByMeNotif"));
    addPageTab(new BackOfficeTabView(QStringLiteral("notifmyreceived")), tr("ReceivedNotif"));
    connect(m_composer.get(), &ChatNotificationSendDialog::signalRefresh, this,
            &ChatNotificationTabWidget::slotRefresh);
    if (SingleApplication* app = appInstance()) {
        app->backlog()->hear(&SingleApplication::signalRoleType, this, &ChatNotificationTabWidget::slotRoleType);
        connect(app, &SingleApplication::signalNoticeSend, this, &ChatNotificationTabWidget::slotNoticeSend);
        connect(app, &SingleApplication::signalNoticeDelete, this, &ChatNotificationTabWidget::slotNoticeDelete);
        connect(app, &SingleApplication::signalWorkgroupError, this, &ChatNotificationTabWidget::slotWorkgroupError);
    }
}

ChatNotificationTabWidget::~ChatNotificationTabWidget() = default;

BackOfficeBridge* ChatNotificationTabWidget::createBridge(int, QWebView*)
{
    using W = ChatNotificationTabWidget;
    auto* bridge = new NotificationBridge;
    connect(bridge, &NotificationBridge::signalSendNow, this, &W::slotSendNow);
    connect(bridge, &NotificationBridge::signalUpdateRecord, this, &W::slotUpdateRecord);
    connect(bridge, &NotificationBridge::signalViewRecord, this, &W::slotViewRecord);
    connect(bridge, &NotificationBridge::signalDeleteRecord, this, &W::slotDeleteRecord);
    connect(bridge, &NotificationBridge::signalRefresh, this, &W::slotRefresh);
    return bridge;
}

void ChatNotificationTabWidget::bindBridge(int index, BackOfficeBridge* bridge, QWebFrame* frame)
{
    using W = ChatNotificationTabWidget;
    if (index == SendByMeTab)
        bindBridgeThrough(index, bridge, frame, &W::slotPopulateNotifSendByMeJavaScriptWindowObject);
    else if (index == ReceivedTab)
        bindBridgeThrough(index, bridge, frame, &W::slotPopulateReceivedByMeJavaScriptWindowObject);
    else
        BackOfficeTabWidget::bindBridge(index, bridge, frame);
}

void ChatNotificationTabWidget::slotPopulateNotifSendByMeJavaScriptWindowObject()
{
    populateBridge(SendByMeTab);
}

void ChatNotificationTabWidget::slotPopulateReceivedByMeJavaScriptWindowObject()
{
    populateBridge(ReceivedTab);
}

void ChatNotificationTabWidget::newNotice()
{
    m_composer->newNotice();
}

void ChatNotificationTabWidget::loadSendByMePage()
{
    loadPageTab(SendByMeTab);
    setCurrentIndex(SendByMeTab);
}

void ChatNotificationTabWidget::loadReceivedPage()
{
    loadPageTab(ReceivedTab);
    setCurrentIndex(ReceivedTab);
}

void ChatNotificationTabWidget::reloadTab(int index)
{
    BackOfficeTabView* tab = pageTab(index);
    if (tab && tab->webView() && tab->webView()->url().isValid())
        tab->webView()->reload();
    else
        loadPageTab(index);
}

void ChatNotificationTabWidget::slotRoleType(const QString&)
{
    // Every identity reply loads both pages afresh, with the identity's values.
    loadPageTab(SendByMeTab);
    loadPageTab(ReceivedTab);
}

void ChatNotificationTabWidget::slotSendNow(const QString& id)
{
    if (SingleApplication* app = appInstance()) {
        m_pendingSends << id;
        app->sendWorkgroupNoticeSend(id);
    }
}

void ChatNotificationTabWidget::slotUpdateRecord(const QString& id, const QString& title, const QString& content,
                                                 const QString& withfile)
{
    m_composer->editNotice(id, title, content, withfile);
}

void ChatNotificationTabWidget::slotViewRecord(const QString& id, const QString& title, const QString& content,
                                               const QString& withfile)
{
    m_composer->viewNotice(id, title, content, withfile);
}

void ChatNotificationTabWidget::slotDeleteRecord(const QString& id)
{
    if (SingleApplication* app = appInstance()) {
        m_pendingDeletes << id;
        app->sendWorkgroupNoticeDelete(id);
    }
}

void ChatNotificationTabWidget::slotRefresh()
{
    reloadTab(SendByMeTab);
    reloadTab(ReceivedTab);
}

bool ChatNotificationTabWidget::takePending(QStringList& pending, const QString& id)
{
    if (pending.removeOne(id))
        return true;
    // A reply without the id answers the oldest request.
    if (id.isEmpty() && !pending.isEmpty()) {
        pending.removeFirst();
        return true;
    }
    return false;
}

void ChatNotificationTabWidget::slotNoticeSend(const QString& id)
{
    if (!takePending(m_pendingSends, id))
        return;
    showQualityInformation(this, tr("提示"), tr("通知已发送"));
    reloadTab(SendByMeTab);
}

void ChatNotificationTabWidget::slotNoticeDelete(const QString& id)
{
    if (!takePending(m_pendingDeletes, id))
        return;
    reloadTab(ReceivedTab);
    showQualityInformation(this, tr("提示"), tr("通知已删除"));
}

void ChatNotificationTabWidget::slotWorkgroupError(const QString& element, const QString&)
{
    // An error names no notice: it answers the oldest request of its kind.
    if (element == QLatin1String("notice-send") && !m_pendingSends.isEmpty()) {
        m_pendingSends.removeFirst();
        showQualityInformation(this, tr("提示"), tr("通知发送失败"));
    } else if (element == QLatin1String("notice-delete") && !m_pendingDeletes.isEmpty()) {
        m_pendingDeletes.removeFirst();
        showQualityInformation(this, tr("提示"), tr("通知删除失败"));
    }
}
