/*
 * Connects a list pane to two conversation views kept in a stack, and turns the stack when the
 * pane's buttons are clicked. Row clicks travel from the pane to the view of their kind, and
 * received messages travel back from the views to the pane. Both views exist from the start, so
 * the hidden one still passes its messages on.
 */
#include "collab/ChatInternalChatWidget.h"

#include "collab/ChatInternalLeftWidget.h"
#include "collab/ChatInternalMucMRWidget.h"
#include "collab/ChatInternalRoserMRWidget.h"
#include "collab/InternalConversationSplit.h"

#include <QStackedWidget>

ChatInternalChatWidget::ChatInternalChatWidget(QWidget* parent)
    : QWidget(parent)
    , m_leftWidget(new ChatInternalLeftWidget)
    , m_viewStack(new QStackedWidget)
    , m_rosterView(new ChatInternalRoserMRWidget)
    , m_mucView(new ChatInternalMucMRWidget)
{
    // Added first, so it has index 0, the page selected below.
    m_viewStack->addWidget(m_rosterView);
    m_viewStack->addWidget(m_mucView);
    m_viewStack->setCurrentIndex(0);
    placeSideBySide(this, m_leftWidget, m_viewStack, {340, 940}, 1);

    // Signal to signal: the view emits the click again for its own listeners.
    connect(m_leftWidget, &ChatInternalLeftWidget::signalRosterTableViewRowClicked, m_rosterView,
            &ChatInternalRoserMRWidget::signalRosterTableViewRowClicked);
    connect(m_leftWidget, &ChatInternalLeftWidget::signalMUCTableViewRowClicked, m_mucView,
            &ChatInternalMucMRWidget::signalMUCTableViewRowClicked);
    connect(m_rosterView, &ChatInternalRoserMRWidget::signalInternalMessageReceived, m_leftWidget,
            &ChatInternalLeftWidget::slotInternalMessageReceived);
    connect(m_mucView, &ChatInternalMucMRWidget::signalMUCMessageReceived, m_leftWidget,
            &ChatInternalLeftWidget::slotMUCMessageReceived);
    connect(m_leftWidget, &ChatInternalLeftWidget::signalRosterButtonClicked, this,
            &ChatInternalChatWidget::slotRosterButtonClicked);
    connect(m_leftWidget, &ChatInternalLeftWidget::signalMUCButtonClicked, this,
            &ChatInternalChatWidget::slotMUCButtonClicked);
}

// Changes the right side only; the left pane has already turned its own page when it emits the
// signal.
void ChatInternalChatWidget::slotRosterButtonClicked()
{
    m_viewStack->setCurrentWidget(m_rosterView);
}

void ChatInternalChatWidget::slotMUCButtonClicked()
{
    m_viewStack->setCurrentWidget(m_mucView);
}
