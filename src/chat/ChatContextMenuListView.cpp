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
    m_frame.setSingleShot(true);
    m_frame.setInterval(kFrameMs);
    connect(&m_frame, &QTimer::timeout, this, &ChatContextMenuListView::endFrame);
}

void ChatContextMenuListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                          const QVector<int>& roles)
{
    if (!m_frame.isActive()) {
        QListView::dataChanged(topLeft, bottomRight, roles); // painted at the next turn
        m_frame.start();
        return;
    }
    m_changedInFrame = true; // painted with the others at the frame's end
}

void ChatContextMenuListView::endFrame()
{
    if (!m_changedInFrame)
        return; // a quiet frame: the next change is painted at once
    m_changedInFrame = false;
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    if (rows > 0)
        QListView::dataChanged(model()->index(0, 0, rootIndex()), model()->index(rows - 1, 0, rootIndex()));
    m_frame.start();
}

void ChatContextMenuListView::mousePressEvent(QMouseEvent* event)
{
    QListView::mousePressEvent(event);
    if (event->button() == Qt::RightButton)
        m_menu->popup(event->globalPos());
}
