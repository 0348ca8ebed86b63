/*
 * Wraps one session tab widget in a top-level window and passes it each session to load before
 * showing itself.
 */
#include "ChatQualityAgentViewSessionDetailDialog.h"

#include "quality/ChatQualityAgentViewSessionDetailTabWidget.h"

ChatQualityAgentViewSessionDetailDialog::ChatQualityAgentViewSessionDetailDialog(QWidget* parent)
    : QMainWindow(parent, Qt::Window)
    , m_tabWidget(new ChatQualityAgentViewSessionDetailTabWidget)
{
    setObjectName(QStringLiteral("sessionDetailWindow"));
    setCentralWidget(m_tabWidget);
    // The window opens maximized, so this is the size it takes when the user restores it from
    // there.
    resize(1000, 680);
}

void ChatQualityAgentViewSessionDetailDialog::openForSession(const QString& visitorJid, const QString& chatSessionId)
{
    m_visitorJid = visitorJid;
    m_chatSessionId = chatSessionId;
    m_tabWidget->showSession(visitorJid, chatSessionId);
    showMaximized();
    activateWindow();
}

void ChatQualityAgentViewSessionDetailDialog::slotChatSessionDetailButtonClicked() { }

void ChatQualityAgentViewSessionDetailDialog::slotUserInfoButtonClicked() { }
