#include "chat/ChatWaitingQueueWidget.h"

ChatWaitingQueueWidget::ChatWaitingQueueWidget(QWidget* parent) : QWidget(parent) { }

ChatWaitingQueueWidget::~ChatWaitingQueueWidget() = default;

void ChatWaitingQueueWidget::addVisitor(const QString&, const QString&, const QString&, const QString&) { }

int ChatWaitingQueueWidget::findVisitorRow(const QString&) const
{
    return -1;
}

void ChatWaitingQueueWidget::slotCloseSession(const QString&, const QString&, const QString&) { }
