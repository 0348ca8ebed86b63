/*
 * Binds the three side buttons to the three page loaders of one ChatQualityCheckerTabWidget, which
 * the widget also hands to its base class.
 */
#include "ChatQualityCheckerWidget.h"

#include "quality/ChatQualityCheckerTabWidget.h"

// The tab widget is created before delegating because the base class is initialised ahead of
// m_tabWidget, and both must hold the same pointer.
ChatQualityCheckerWidget::ChatQualityCheckerWidget(QWidget* parent)
    : ChatQualityCheckerWidget(new ChatQualityCheckerTabWidget, parent)
{
}

ChatQualityCheckerWidget::ChatQualityCheckerWidget(ChatQualityCheckerTabWidget* tabWidget, QWidget* parent)
    : QualitySideWidget({tr("quality chatsession"), tr("query leavemsg"), tr("query qualitycheck")}, tabWidget, parent)
    , m_tabWidget(tabWidget)
{
    // Indices follow the caption order given to QualitySideWidget.
    connectButton(0, &ChatQualityCheckerWidget::slotChatSessionButtonClicked);
    connectButton(1, &ChatQualityCheckerWidget::slotLeaveMsgButtonClicked);
    connectButton(2, &ChatQualityCheckerWidget::slotCheckRecordsButtonClicked);
}

void ChatQualityCheckerWidget::refreshWebPages()
{
    m_tabWidget->refreshWebPages();
}

void ChatQualityCheckerWidget::slotChatSessionButtonClicked()
{
    m_tabWidget->loadChatSessionPage();
}

void ChatQualityCheckerWidget::slotLeaveMsgButtonClicked()
{
    m_tabWidget->loadLeaveMessagePage();
}

void ChatQualityCheckerWidget::slotCheckRecordsButtonClicked()
{
    m_tabWidget->loadQualityCheckPage();
}
