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
    // Painted with the others at the frame's end.
    if (topLeft.parent() != rootIndex())
        return;
    m_firstChanged = m_firstChanged < 0 ? topLeft.row() : qMin(m_firstChanged, topLeft.row());
    m_lastChanged = qMax(m_lastChanged, bottomRight.row());
}

void ChatContextMenuListView::endFrame()
{
    if (m_firstChanged < 0)
        return; // a quiet frame: the next change is painted at once
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    const int first = m_firstChanged;
    const int last = qMin(m_lastChanged, rows - 1);
    m_firstChanged = m_lastChanged = -1;
    // Each row by itself: a change of a range of rows would repaint the whole list. (Rows added
    // or taken away within the frame have laid out and painted the list again anyway.)
    for (int row = first; row <= last; ++row)
        update(model()->index(row, 0, rootIndex()));
    m_frame.start();
}

void ChatContextMenuListView::mousePressEvent(QMouseEvent* event)
{
    QListView::mousePressEvent(event);
    if (event->button() == Qt::RightButton)
        m_menu->popup(event->globalPos());
}
