/*
 * Fills the page with the tab widget, leaving a margin of five pixels at the top alone.
 */
#include "collab/ChatInternalWidget.h"

#include "collab/ChatInternalTabWidget.h"

#include <QVBoxLayout>

ChatInternalWidget::ChatInternalWidget(QWidget* parent) : QWidget(parent), m_tabWidget(new ChatInternalTabWidget)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 5, 0, 0);
    layout->addWidget(m_tabWidget);
}
