#include "collab/ChatInternalMucListView.h"

#include "collab/ChatInternalMucItemDelegate.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>

ChatInternalMucListView::ChatInternalMucListView(QWidget* parent)
    : QListView(parent)
    , m_deleteAction(new QAction(tr("delete chatgroup"), this))
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameStyle(QFrame::NoFrame | QFrame::Plain);
    setUniformItemSizes(true); // every row is 56 pixels high: laid out without asking each row
    setItemDelegate(new ChatInternalMucItemDelegate(this));
    connect(m_deleteAction, &QAction::triggered, this, &ChatInternalMucListView::signalDeleteChatGroup);
}

void ChatInternalMucListView::mousePressEvent(QMouseEvent* event)
{
    QListView::mousePressEvent(event);
    if (event->button() != Qt::RightButton)
        return;
    if (m_deletable && !m_deletable(currentIndex()))
        return; // nothing to offer on this row
    // Shown without waiting for it: the menu deletes itself when it closes.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(m_deleteAction);
    menu->popup(event->globalPos());
}
