/*
 * Hands each row to the shared chat row painter with the history style and reports one fixed size
 * for every row, so a row's content never changes its height.
 */
#include "chat/ChatHistoryListViewStandardItemDelegate.h"

#include "chat/ChatRowPainter.h"

ChatHistoryListViewStandardItemDelegate::ChatHistoryListViewStandardItemDelegate(QObject* parent)
    : QItemDelegate(parent)
{
}

void ChatHistoryListViewStandardItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                                    const QModelIndex& index) const
{
    paintChatRow(painter, option, index, kHistoryChatRowStyle, m_texts);
}

QSize ChatHistoryListViewStandardItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(kChatRowWidth, kChatRowHeight);
}
