/*
 * Builds both pages, which the tab widget owns once they are added.
 */
#include "visitor/ChatKnowledgeBaseTabWidget.h"

#include "visitor/ChatKnowledgeBaseHumanView.h"
#include "visitor/ChatKnowledgeBaseTabBar.h"
#include "visitor/ChatKnowledgebaseFileView.h"

ChatKnowledgeBaseTabWidget::ChatKnowledgeBaseTabWidget(QWidget* parent) : QTabWidget(parent)
{
    // QTabWidget needs its bar replaced before the first tab is added.
    setTabBar(new ChatKnowledgeBaseTabBar);
    m_humanView = new ChatKnowledgeBaseHumanView;
    m_fileView = new ChatKnowledgebaseFileView;
    addTab(m_humanView, tr("human knowledge"));
    addTab(m_fileView, tr("file knowledge"));
}
