/*
 * Configures a QTreeView once, in its constructor; the model is left to the caller.
 */
#include "basics/ChatsessionSubjectTreeView.h"

#include "basics/ChatsessionSubjectItemDelegate.h"

#include <QHeaderView>

ChatsessionSubjectTreeView::ChatsessionSubjectTreeView(QWidget* parent) : QTreeView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    setFrameShadow(QFrame::Plain);
    header()->hide();
    // The view becomes the delegate's parent because setItemDelegate takes no ownership.
    setItemDelegate(new ChatsessionSubjectItemDelegate(this));
}
