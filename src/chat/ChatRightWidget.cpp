/*
 * An empty visitor pane: the constructor only passes the parent on, and the slots ignore their
 * arguments and do nothing.
 */
#include "chat/ChatRightWidget.h"

ChatRightWidget::ChatRightWidget(QWidget* parent) : QWidget(parent) { }

ChatRightWidget::~ChatRightWidget() = default;

void ChatRightWidget::slotCurrentChatTableViewRowClicked(const QString&, const QString&, const QString&, bool) { }

void ChatRightWidget::slotShowMessageRecordsButtonClicked(const QString&) { }

void ChatRightWidget::slotSendFileRequest(const QString&, const QString&) { }
