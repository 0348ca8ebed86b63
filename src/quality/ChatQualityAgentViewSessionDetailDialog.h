#pragma once

#include <QMainWindow>
#include <QString>

class ChatQualityAgentViewSessionDetailTabWidget;

// The agent's window on one chat session, opened maximized from the agent's chat-session
// page: the session, its transcript and its quality records
// (`ChatQualityAgentViewSessionDetailWidget`). Reused; closing only hides it.
class ChatQualityAgentViewSessionDetailDialog : public QMainWindow {
    Q_OBJECT

public:
    explicit ChatQualityAgentViewSessionDetailDialog(QWidget* parent = nullptr);

    void openForSession(const QString& visitorJid, const QString& chatSessionId);

    QString visitorJid() const { return m_visitorJid; }
    QString chatSessionId() const { return m_chatSessionId; }
    ChatQualityAgentViewSessionDetailTabWidget* tabWidget() const { return m_tabWidget; }

private slots:
    // Kept for buttons the window does not show (the session's detail, the visitor's
    // information): nothing is connected to them and they do nothing.
    void slotChatSessionDetailButtonClicked();
    void slotUserInfoButtonClicked();

private:
    QString m_visitorJid;
    QString m_chatSessionId;
    ChatQualityAgentViewSessionDetailTabWidget* m_tabWidget = nullptr;
};
