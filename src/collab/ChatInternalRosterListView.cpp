/*
 * Sets up the tree view once, in its constructor; the delegate that paints the rows is created as
 * the view's child, so Qt deletes it with the view.
 */
#include "collab/ChatInternalRosterListView.h"

#include "collab/ChatInternalRosterItemDelegate.h"

#include <QHeaderView>

ChatInternalRosterListView::ChatInternalRosterListView(QWidget* parent) : QTreeView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameStyle(QFrame::NoFrame | QFrame::Plain);
    header()->hide();
    setUniformRowHeights(true); // colleagues and workgroup headers alike are 56 pixels high
    setItemDelegate(new ChatInternalRosterItemDelegate(this));
}
