#include "collab/ChatInternalMonitorWidget.h"

#include "collab/ChatInternalMonitorLeftWidget.h"
#include "collab/ChatInternalMonitorMRWidget.h"
#include "storage/Settings.h"

#include <QHBoxLayout>
#include <QSplitter>

ChatInternalMonitorWidget::ChatInternalMonitorWidget(QWidget* parent)
    : QWidget(parent)
    , m_leftWidget(new ChatInternalMonitorLeftWidget)
    , m_monitorWidget(new ChatInternalMonitorMRWidget)
{
    m_leftWidget->setMaximumWidth(300);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(m_leftWidget);
    splitter->addWidget(m_monitorWidget);
    // Hidden or shown once in place: shown before, it would be a window of its own for a moment.
    m_leftWidget->setVisible(isDebug());
    splitter->setStretchFactor(1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
}
