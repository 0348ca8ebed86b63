#include "collab/ChatInternalRoserMRWidget.h"

#include "collab/ChatInternalMiddleWidget.h"
#include "collab/ChatInternalRightWidget.h"
#include "collab/InternalConversationSplit.h"

ChatInternalRoserMRWidget::ChatInternalRoserMRWidget(QWidget* parent)
    : QWidget(parent)
    , m_middleWidget(new ChatInternalMiddleWidget)
    , m_rightWidget(new ChatInternalRightWidget)
{
    // Beside a colleague the member pane lists nobody: switched off and out of sight.
    m_rightWidget->disableMemberList();
    m_rightWidget->hide();
    placeSideBySide(this, m_middleWidget, m_rightWidget, {700, 180}, 0);
    connect(this, &ChatInternalRoserMRWidget::signalRosterTableViewRowClicked, m_middleWidget,
            &ChatInternalMiddleWidget::slotRosterTableViewRowClicked);
    connect(this, &ChatInternalRoserMRWidget::signalRosterTableViewRowClicked, m_rightWidget,
            &ChatInternalRightWidget::slotRosterTableViewRowClicked);
    connect(m_middleWidget, &ChatInternalMiddleWidget::signalInternalMessageReceived, this,
            &ChatInternalRoserMRWidget::signalInternalMessageReceived);
}
