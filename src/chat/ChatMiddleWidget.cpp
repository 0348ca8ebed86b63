#include "chat/ChatMiddleWidget.h"

ChatMiddleWidget::ChatMiddleWidget(QWidget* parent) : QWidget(parent) { }

ChatMiddleWidget::~ChatMiddleWidget() = default;

void ChatMiddleWidget::slotCUWItemDoubleClicked(const QString&) { }

void ChatMiddleWidget::slotKnowledgeDoubleClicked(const QString&, const QString&) { }

void ChatMiddleWidget::slotCloseSession(const QString&, const QString&, const QString&) { }

void ChatMiddleWidget::slotCurrentChatTableViewRowClicked(const QString&, const QString&, const QString&, bool) { }
