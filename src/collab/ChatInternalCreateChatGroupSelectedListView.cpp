#include "collab/ChatInternalCreateChatGroupSelectedListView.h"

#include "collab/ChatInternalMucItemDelegate.h"

ChatInternalCreateChatGroupSelectedListView::ChatInternalCreateChatGroupSelectedListView(QWidget* parent)
    : QListView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setItemDelegate(new ChatInternalMucItemDelegate(this));
}
