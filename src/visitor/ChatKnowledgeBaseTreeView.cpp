/*
 * Sets up the tree's look and passes mouse events on as signals that carry an index.
 */
#include "visitor/ChatKnowledgeBaseTreeView.h"

#include "visitor/ChatKnowledgeBaseTreeItemDelegate.h"

#include <QHeaderView>

ChatKnowledgeBaseTreeView::ChatKnowledgeBaseTreeView(QWidget* parent) : QTreeView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    header()->hide();
    // Every row has the delegate's height: the tree lays out thousands of rows without asking each.
    setUniformRowHeights(true);
    // setItemDelegate does not take ownership, so the view is made the parent and deletes the
    // delegate.
    auto* delegate = new ChatKnowledgeBaseTreeItemDelegate;
    delegate->setParent(this);
    setItemDelegate(delegate);
    setMinimumWidth(200);
    setMaximumWidth(400);
}

void ChatKnowledgeBaseTreeView::mousePressEvent(QMouseEvent* event)
{
    // The base class goes first because it moves the current index to the row pressed.
    QTreeView::mousePressEvent(event);
    emit signalClicked(currentIndex());
}

void ChatKnowledgeBaseTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeView::mouseDoubleClickEvent(event);
    emit signalDoubleClicked(currentIndex());
}
