#pragma once

#include "composer/BackOfficeTabWidget.h"

#include <QStringList>

#include <memory>

class AwaitedRequests;
class ChatNotificationSendDialog;

// The notice page's two back-office pages: the notices the agent sent ("notifsendbyme",
// tab 0) and those the agent received ("notifmyreceived", tab 1), and the one notice
// composer of the process. The pages' script ("queryAgentWidget", `NotificationBridge`)
// sends a stored notice at once, opens it in the composer for editing or viewing, deletes
// it, and refreshes the lists.
//
// Sending and deleting wait for the server: the answer to each request (matched by the
// request, AwaitedRequests, never "the oldest waiting") confirms it, showing "通知已发送" and
// reloading the sent notices, or "通知已删除" and reloading the received notices; a refusal is
// reported and reloads nothing. A request whose connection or session ended waits no more.
class ChatNotificationTabWidget : public BackOfficeTabWidget {
    Q_OBJECT
public:
    explicit ChatNotificationTabWidget(QWidget* parent = nullptr);
    ~ChatNotificationTabWidget() override;

    enum Tab { SendByMeTab = 0, ReceivedTab = 1 };

    void newNotice();
    void loadSendByMePage();
    void loadReceivedPage();

    ChatNotificationSendDialog* composer() const { return m_composer.get(); }
    // Notices whose send or delete waits for the server's answer.
    QStringList pendingSends() const { return m_pendingSends; }
    QStringList pendingDeletes() const { return m_pendingDeletes; }

public slots:
    void slotRoleType(const QString& roleType);
    void slotSendNow(const QString& id);
    void slotUpdateRecord(const QString& id, const QString& title, const QString& content, const QString& withfile);
    void slotViewRecord(const QString& id, const QString& title, const QString& content, const QString& withfile);
    void slotDeleteRecord(const QString& id);
    void slotRefresh();
    // A new document in the sent or received page's main frame: the tab's bridge gives it the
    // script object "queryAgentWidget" (when it comes from the back office).
    void slotPopulateNotifSendByMeJavaScriptWindowObject();
    void slotPopulateReceivedByMeJavaScriptWindowObject();

protected:
    BackOfficeBridge* createBridge(int index, QWebView* view) override;
    void bindBridge(int index, BackOfficeBridge* bridge, QWebFrame* frame) override;

private:
    // Reloads the tab's page at the address it has (its first load when it has none).
    void reloadTab(int index);
    // Sends the notice request of `element` for `id` and follows its answer.
    void sendNoticeRequest(const QString& element, const QString& id);

    std::unique_ptr<ChatNotificationSendDialog> m_composer;
    QStringList m_pendingSends;
    QStringList m_pendingDeletes;
    AwaitedRequests* m_requests;
};
