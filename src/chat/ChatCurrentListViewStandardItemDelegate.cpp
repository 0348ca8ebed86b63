#include "chat/ChatCurrentListViewStandardItemDelegate.h"

#include "chat/ChatRowPainter.h"

ChatCurrentListViewStandardItemDelegate::ChatCurrentListViewStandardItemDelegate(QObject* parent)
    : QItemDelegate(parent)
{
}

void ChatCurrentListViewStandardItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                                    const QModelIndex& index) const
{
    paintChatRow(painter, option, index, kCurrentChatRowStyle, m_texts);
}

QSize ChatCurrentListViewStandardItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(kChatRowWidth, kChatRowHeight);
}
