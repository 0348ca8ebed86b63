/*
 * Hosts two web pages of notices and connects their buttons to the composer and the server. A
 * click in a page arrives as a bridge signal; editing and viewing go to the composer, while
 * sending and deleting become requests whose answers reload a tab and show a message. The composer
 * reports back through its own refresh signal, which reloads both tabs. The pages are first loaded
 * when an identity reply arrives or when a page is opened by name.
 */
#include "collab/ChatNotificationTabWidget.h"

#include "basics/QualityMessageBox.h"
#include "collab/ChatNotificationSendDialog.h"
#include "collab/ChatNotificationTabBar.h"
#include "collab/NotificationBridge.h"
#include "composer/BackOfficeTabView.h"
#include "hub/AwaitedRequests.h"
#include "hub/SessionBacklog.h"
#include "hub/SingleApplication.h"

#include <QWebView>

ChatNotificationTabWidget::ChatNotificationTabWidget(QWidget* parent)
    : BackOfficeTabWidget(parent)
    , m_composer(std::make_unique<ChatNotificationSendDialog>(this))
    , m_requests(new AwaitedRequests(this))
{
    // QTabWidget requires its tab bar to be replaced before the first tab is added.
    setTabBar(new ChatNotificationTabBar(this));
    // The views are made when the pages first load: after the workgroup identity.
    addPageTab(new BackOfficeTabView(QStringLiteral("notifsendbyme")), tr("SendByMeNotif"));
    // The order in which the pages are added has to agree with SendByMeTab and ReceivedTab, which
    // serve as tab indexes from here on.
    addPageTab(new BackOfficeTabView(QStringLiteral("notifmyreceived")), tr("ReceivedNotif"));
    connect(m_composer.get(), &ChatNotificationSendDialog::signalRefresh, this,
            &ChatNotificationTabWidget::slotRefresh);
    if (SingleApplication* app = appInstance()) {
        app->backlog()->hear(&SingleApplication::signalRoleType, this, &ChatNotificationTabWidget::slotRoleType);
        // The requests of the session that ended wait no more (their tracker forgets them too).
        connect(app, &SingleApplication::signalAgentSessionEnded, this, [this] {
            m_pendingSends.clear();
            m_pendingDeletes.clear();
        });
    }
}

ChatNotificationTabWidget::~ChatNotificationTabWidget() = default;

// Both pages get the same kind of bridge, wired to the same slots, so index and view are not
// needed. The bridge has no parent when it is returned.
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

// Picks the slot that puts the bridge into the page's frame. The two slots take no arguments, so
// each tab needs its own to know which index to populate.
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

// Refreshes a page that has been loaded and loads one that has not. The tests run in this order
// because a tab may have no view yet, and a view that has loaded nothing has an empty, hence
// invalid, URL.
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
    // loadPageTab rather than reloadTab, since a plain reload would fetch the address the view
    // already holds.
    loadPageTab(ReceivedTab);
}

void ChatNotificationTabWidget::slotSendNow(const QString& id)
{
    sendNoticeRequest(QStringLiteral("notice-send"), id);
}

// The page supplies the text to edit; the result comes back through the composer's signalRefresh.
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
    sendNoticeRequest(QStringLiteral("notice-delete"), id);
}

// Serves the composer's signal as well as the refresh signal of either page.
void ChatNotificationTabWidget::slotRefresh()
{
    reloadTab(SendByMeTab);
    reloadTab(ReceivedTab);
}

namespace {

// What the two notice requests do with their answers.
struct NoticeRequestRow {
    const char* element;
    // Reloaded on success only; a refusal leaves both pages as they are.
    int reloadedTab;
    // Source text that is merely marked for translation in the table; tr() looks it up when the
    // message is shown, in the language then installed.
    const char* doneText;
    const char* refusedText;
};

// clang-format off
const NoticeRequestRow kPageNoticeRequests[] = {
    {"notice-send", ChatNotificationTabWidget::SendByMeTab, QT_TRANSLATE_NOOP("ChatNotificationTabWidget", "通知已发送"),
     QT_TRANSLATE_NOOP("ChatNotificationTabWidget", "通知发送失败")},
    {"notice-delete", ChatNotificationTabWidget::ReceivedTab, QT_TRANSLATE_NOOP("ChatNotificationTabWidget", "通知已删除"),
     QT_TRANSLATE_NOOP("ChatNotificationTabWidget", "通知删除失败")},
};
// clang-format on

} // namespace

// Sends or deletes one notice and keeps its id in the matching pending list until the request is
// settled. An id asked for twice stands there twice, and each answer removes one entry: "12", "12"
// becomes "12" after the first.
void ChatNotificationTabWidget::sendNoticeRequest(const QString& element, const QString& id)
{
    SingleApplication* app = appInstance();
    if (!app)
        return;
    const bool send = element == QLatin1String("notice-send");
    // Chosen by position, so the send row must stay first; an element other than "notice-send" is
    // treated as a deletion. The table has static storage, which lets the callbacks use row long
    // after this method has returned.
    const NoticeRequestRow& row = kPageNoticeRequests[send ? 0 : 1];
    (send ? m_pendingSends : m_pendingDeletes) << id;
    // Each request is answered by its own reply, whatever the order and whatever it names.
    auto done = [this, send, id] {
        (send ? m_pendingSends : m_pendingDeletes).removeOne(id);
    };
    // The sending lambda refers to locals of this method and must run before it returns; the
    // answer callbacks run later and therefore copy the id and the flag.
    const QString sent = m_requests->send(
        element, [&] { return send ? app->sendWorkgroupNoticeSend(id) : app->sendWorkgroupNoticeDelete(id); },
        [this, done, &row] {
            done();
            reloadTab(row.reloadedTab);
            showQualityInformation(this, tr("提示"), tr(row.doneText));
        },
        [this, done, &row](const QString&) {
            done();
            showQualityInformation(this, tr("提示"), tr(row.refusedText));
        },
        done);
    // No answer will come for a request that was not sent, so its pending entry is removed here.
    if (sent.isEmpty()) { // not sent: no connection
        done();
        showNotDoneOffline(this);
    }
}
