#pragma once

#include "composer/BackOfficeTabWidget.h"

#include <QPointer>
#include <QString>

// The three back-office pages of one side of the quality page, each a
// `ChatQualityCheckTabView`: tab 0 the chat sessions, tab 1 the leave-messages, tab 2 the
// quality checks. A loader builds its page's address now, loads it and shows its tab; the
// refresh loads all three in tab order and keeps the current tab. Nothing loads while the
// workgroup identity is unknown.
class QualityPagesTabWidget : public BackOfficeTabWidget {
    Q_OBJECT

public:
    enum Tab { ChatSessionTab = 0, LeaveMessageTab = 1, QualityCheckTab = 2 };

    void loadChatSessionPage();
    void loadLeaveMessagePage();
    void loadQualityCheckPage();
    void refreshWebPages();

public slots:
    // A new document in the main frame of tab 0, 1 or 2: the tab's bridge gives it the
    // script object "queryAgentWidget" (when it comes from the back office).
    void slotPopulateChatSessionJavaScriptWindowObject();
    void slotPopulateLeaveMessageJavaScriptWindowObject();
    void slotPopulateQualityCheckJavaScriptWindowObject();

protected:
    // Installs `tabBar`, then the three pages under their texts.
    QualityPagesTabWidget(QTabBar* tabBar, const QString (&pageNames)[3], const QString (&texts)[3], QWidget* parent);

    // The full JID of a visitor that a page names by user name and client (user name,
    // the visitor domain, "/", client). Empty, and one log line naming `what`, when either
    // is not a valid part of a JID or the session id is empty: the call is refused.
    static QString acceptedVisitor(const char* what, const QString& username, const QString& fromclient,
                                   const QString& sessionid);

    void bindBridge(int index, BackOfficeBridge* bridge, QWebFrame* frame) override;

private:
    void loadAndShow(int index);
};
