#include "chat/ChatContextMenuListView.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>

ChatContextMenuListView::ChatContextMenuListView(const QString& actionText, QWidget* parent)
    : QListView(parent)
    , m_menu(new QMenu(this))
    , m_action(new QAction(actionText, this))
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true); // every row is 56 pixels high: laid out without asking each row
    m_menu->addAction(m_action);
}

void ChatContextMenuListView::mousePressEvent(QMouseEvent* event)
{
    QListView::mousePressEvent(event);
    if (event->button() == Qt::RightButton)
        m_menu->popup(event->globalPos());
}
