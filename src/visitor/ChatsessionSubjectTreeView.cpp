/*
 * A tree view set for reading: no editing in place, scrolling by pixel, no frame and no header.
 */
#include "visitor/ChatsessionSubjectTreeView.h"

#include <QHeaderView>

ChatsessionSubjectTreeView::ChatsessionSubjectTreeView(QWidget* parent) : QTreeView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    setFrameShadow(QFrame::Plain);
    header()->hide();
}
