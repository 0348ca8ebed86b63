#include "collab/ChatInternalMucItemDelegate.h"

#include "collab/ChatInternalMucItem.h"
#include "collab/InternalRowPainter.h"

#include <QPainter>
#include <QPixmap>

void ChatInternalMucItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    using Item = ChatInternalMucItem;
    InternalRowPainter::begin(*painter, option, index);
    const QRect& r = option.rect;
    const int height = r.bottom() - r.top() + 1;
    const QPixmap icon(QStringLiteral(":/chat/group"));
    painter->drawPixmap(r.left() + 2, r.top() + (height - icon.height()) / 2, icon);
    InternalRowPainter::finish(*painter, option, icon.width(),
                               {index.data(Item::MucNameRole).toString(),
                                index.data(Item::MucLastMessageRole).toString(),
                                index.data(Item::MucTimeRole).toString(), index.data(Item::MucUnreadRole).toInt()},
                               m_texts);
}

QSize ChatInternalMucItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(InternalRowPainter::rowWidth, InternalRowPainter::rowHeight);
}
