#pragma once

#include "quality/QualityPagesTabWidget.h"

#include <memory>

class ChatQualityAgentCheckRecordDialog;
class ChatQualityAgentLeaveMessageReplyDialog;
class ChatQualityAgentViewSessionDetailDialog;

// The agent's quality pages: "agentquerychatsessions", "agentqueryleavemsg" and
// "agentqueryqualitychecker". Their script object is a `QualityAgentBridge`, whose calls
// open the session detail window, the leave-message reply window (to reply or to view the
// reply) and the check record window, for the visitor the page names. Each window is made
// on its first use and then reused. A reply sent reloads the leave-message page.
class ChatQualityAgentTabWidget : public QualityPagesTabWidget {
    Q_OBJECT

public:
    explicit ChatQualityAgentTabWidget(QWidget* parent = nullptr);
    ~ChatQualityAgentTabWidget() override;

    ChatQualityAgentViewSessionDetailDialog* sessionDetailDialog();
    ChatQualityAgentLeaveMessageReplyDialog* leaveMessageReplyDialog();
    ChatQualityAgentCheckRecordDialog* checkRecordDialog();
    // The windows if they have been made (null before).
    ChatQualityAgentViewSessionDetailDialog* madeSessionDetailDialog() const { return m_sessionDetailDialog.get(); }
    ChatQualityAgentLeaveMessageReplyDialog* madeLeaveMessageReplyDialog() const
    {
        return m_leaveMessageReplyDialog.get();
    }
    ChatQualityAgentCheckRecordDialog* madeCheckRecordDialog() const { return m_checkRecordDialog.get(); }

public slots:
    // What the pages ask for (through the bridge); a visitor that is not a valid JID or an
    // empty session opens nothing.
    void slotCallChatSessionFromJavascript(const QString& username, const QString& fromclient,
                                           const QString& chatsessionid);
    void slotCallLeaveMesssageFromJavascript(const QString& username, const QString& fromclient,
                                             const QString& sessionid, const QString& timestamp, const QString& mobile,
                                             const QString& content, const QString& reply, const QString& agentname);
    void slotCallLeaveMessageViewFromJavascript(const QString& username, const QString& fromclient,
                                                const QString& sessionid, const QString& timestamp,
                                                const QString& mobile, const QString& content, const QString& reply,
                                                const QString& replycontent, const QString& agentname);
    void slotCallQualityCheckFromJavascript(const QString& username, const QString& fromclient,
                                            const QString& chatsessionid);
    void slotRefreshLeaveMessage();

protected:
    BackOfficeBridge* createBridge(int index, QWebView* view) override;

private:
    std::unique_ptr<ChatQualityAgentViewSessionDetailDialog> m_sessionDetailDialog;
    std::unique_ptr<ChatQualityAgentLeaveMessageReplyDialog> m_leaveMessageReplyDialog;
    std::unique_ptr<ChatQualityAgentCheckRecordDialog> m_checkRecordDialog;
};
