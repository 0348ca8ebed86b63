#include "collab/ChatInternalMucMRWidget.h"

#include "collab/ChatInternalMiddleWidget.h"
#include "collab/ChatInternalRightWidget.h"
#include "collab/InternalConversationSplit.h"

ChatInternalMucMRWidget::ChatInternalMucMRWidget(QWidget* parent)
    : QWidget(parent)
    , m_middleWidget(new ChatInternalMiddleWidget)
    , m_rightWidget(new ChatInternalRightWidget)
{
    placeSideBySide(this, m_middleWidget, m_rightWidget, {700, 180}, 0);
    connect(this, &ChatInternalMucMRWidget::signalMUCTableViewRowClicked, m_middleWidget,
            &ChatInternalMiddleWidget::slotMUCTableViewRowClicked);
    connect(this, &ChatInternalMucMRWidget::signalMUCTableViewRowClicked, m_rightWidget,
            &ChatInternalRightWidget::slotMUCTableViewRowClicked);
    connect(m_middleWidget, &ChatInternalMiddleWidget::signalMUCMessageReceived, this,
            &ChatInternalMucMRWidget::signalMUCMessageReceived);
}
