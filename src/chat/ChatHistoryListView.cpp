/*
 * Sets the row delegate and passes the menu action on without naming a row, so the receiver reads
 * the current index.
 */
#include "chat/ChatHistoryListView.h"

#include "chat/ChatHistoryListViewStandardItemDelegate.h"

#include <QAction>

ChatHistoryListView::ChatHistoryListView(QWidget* parent) : ChatContextMenuListView(tr("start chat"), parent)
{
    setItemDelegate(new ChatHistoryListViewStandardItemDelegate(this));
    connect(contextAction(), &QAction::triggered, this, &ChatHistoryListView::signalStartChatFromHistory);
}
