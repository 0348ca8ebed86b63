/*
 * Connects the three side buttons to the page loaders of the agent's tab widget; the slots just
 * forward to it.
 */
#include "ChatQualityAgentWidget.h"

#include "quality/ChatQualityAgentTabWidget.h"

ChatQualityAgentWidget::ChatQualityAgentWidget(QWidget* parent)
    : ChatQualityAgentWidget(new ChatQualityAgentTabWidget, parent)
{
}

// The public constructor delegates here so that one new tab widget can be given both to the base
// class and to m_tabWidget.
ChatQualityAgentWidget::ChatQualityAgentWidget(ChatQualityAgentTabWidget* tabWidget, QWidget* parent)
    : QualitySideWidget({tr("query chatsession"), tr("query leavemsg"), tr("query qualitycheck")}, tabWidget, parent)
    , m_tabWidget(tabWidget)
{
    // The numbers are positions in the title list above, so reordering the titles means
    // renumbering these.
    connectButton(0, &ChatQualityAgentWidget::slotChatSessionButtonClicked);
    connectButton(1, &ChatQualityAgentWidget::slotLeaveMsgButtonClicked);
    connectButton(2, &ChatQualityAgentWidget::slotQualityCheckRecordButtonClicked);
}

void ChatQualityAgentWidget::refreshWebPages()
{
    m_tabWidget->refreshWebPages();
}

void ChatQualityAgentWidget::slotChatSessionButtonClicked()
{
    m_tabWidget->loadChatSessionPage();
}

void ChatQualityAgentWidget::slotLeaveMsgButtonClicked()
{
    m_tabWidget->loadLeaveMessagePage();
}

void ChatQualityAgentWidget::slotQualityCheckRecordButtonClicked()
{
    m_tabWidget->loadQualityCheckPage();
}
