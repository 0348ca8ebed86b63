/*
 * Keeps one detail widget for all sessions and reloads it, instead of making a page per session.
 */
#include "ChatQualityAgentViewSessionDetailTabWidget.h"

#include "quality/ChatQualityAgentViewSessionDetailWidget.h"

ChatQualityAgentViewSessionDetailTabWidget::ChatQualityAgentViewSessionDetailTabWidget(QWidget* parent)
    : QTabWidget(parent)
    , m_sessionTabTitle(tr("chatsession detail"))
    , m_detailWidget(new ChatQualityAgentViewSessionDetailWidget)
{
}

ChatQualityAgentViewSessionDetailTabWidget::~ChatQualityAgentViewSessionDetailTabWidget()
{
    // The detail widget is made without a parent and gets one from addTab, so before the first
    // showSession nobody else would delete it.
    if (indexOf(m_detailWidget) < 0)
        delete m_detailWidget;
}

void ChatQualityAgentViewSessionDetailTabWidget::showSession(const QString& visitorJid, const QString& chatSessionId)
{
    if (count() > 0)
        removeTab(0);
    addTab(m_detailWidget, m_sessionTabTitle);
    m_detailWidget->loadSession(visitorJid, chatSessionId);
}
