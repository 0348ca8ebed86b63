/*
 * Fills the page with the tab widget, leaving 5 pixels free above it.
 */
#include "visitor/ChatKnowledgeBaseWidget.h"

#include "visitor/ChatKnowledgeBaseTabWidget.h"

#include <QVBoxLayout>

ChatKnowledgeBaseWidget::ChatKnowledgeBaseWidget(QWidget* parent)
    : QWidget(parent), m_tabWidget(new ChatKnowledgeBaseTabWidget)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 5, 0, 0);
    layout->addWidget(m_tabWidget);
}
