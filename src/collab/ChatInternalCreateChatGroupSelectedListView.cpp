#include "collab/ChatInternalCreateChatGroupSelectedListView.h"

#include "collab/ChatInternalMucItemDelegate.h"

ChatInternalCreateChatGroupSelectedListView::ChatInternalCreateChatGroupSelectedListView(QWidget* parent)
    : QListView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setUniformItemSizes(true); // every row is 56 pixels high: laid out without asking each row
    setItemDelegate(new ChatInternalMucItemDelegate(this));
}
