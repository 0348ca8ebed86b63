/*
 * Builds the two statistics sets, each as a plain widget filled by a tab widget of three group
 * views. A refresh is handed down from the outer widget through the tab widget to the
 * customer-location view, so that view is kept in a member while the other two are held only as
 * tabs.
 */
#include "ChatStatsSetWidgets.h"

#include "quality/ChatStatsTabViews.h"

#include <QVBoxLayout>

ChatStatsAdminTabWidget::ChatStatsAdminTabWidget(QWidget* parent)
    : QTabWidget(parent)
    , m_crmTabView(new ChatStatsAdminCRMTabView)
{
    // Adding a tab makes the view a child of the tab widget, which then deletes it.
    addTab(m_crmTabView, tr("crm stats"));
    addTab(new ChatStatsAdminChatSessionTabView, tr("chatsession stats"));
    addTab(new ChatStatsAdminAgentTabView, tr("agents stats"));
}

void ChatStatsAdminTabWidget::refreshWebPages()
{
    m_crmTabView->refreshWebPages();
}

ChatStatsAgentTabWidget::ChatStatsAgentTabWidget(QWidget* parent)
    : QTabWidget(parent)
    , m_crmTabView(new ChatStatsAgentCRMTabView)
{
    addTab(m_crmTabView, tr("crm stats"));
    addTab(new ChatStatsAgentChatSessionTabView, tr("chatsession stats"));
    addTab(new ChatStatsAgentAgentTabView, tr("agent stats"));
}

void ChatStatsAgentTabWidget::refreshWebPages()
{
    m_crmTabView->refreshWebPages();
}

ChatStatsAdminWidget::ChatStatsAdminWidget(QWidget* parent) : QWidget(parent), m_tabWidget(new ChatStatsAdminTabWidget)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabWidget);
}

void ChatStatsAdminWidget::refreshWebPages()
{
    m_tabWidget->refreshWebPages();
}

ChatStatsAgentWidget::ChatStatsAgentWidget(QWidget* parent) : QWidget(parent), m_tabWidget(new ChatStatsAgentTabWidget)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the tab widget, created without a parent, a child of this widget.
    layout->addWidget(m_tabWidget);
}

void ChatStatsAgentWidget::refreshWebPages()
{
    m_tabWidget->refreshWebPages();
}
