#include "collab/ChatInternalRosterListView.h"

#include "collab/ChatInternalRosterItemDelegate.h"

#include <QHeaderView>

ChatInternalRosterListView::ChatInternalRosterListView(QWidget* parent) : QTreeView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameStyle(QFrame::NoFrame | QFrame::Plain);
    header()->hide();
    setItemDelegate(new ChatInternalRosterItemDelegate(this));
}
