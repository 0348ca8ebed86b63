/*
 * Paints a canned responses row entirely by itself: background, one line of shortened text and a
 * separator. No base class painting is called, so only what is drawn here appears.
 */
#include "visitor/ChatCUWItemDelegate.h"

#include "storage/OutsideText.h"
#include "visitor/ChatCUWItem.h"

#include <QPainter>

void ChatCUWItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::TextAntialiasing);
    const QRect cell = option.rect;
    // Row numbers count within one parent, so the striping starts afresh under each category: rows
    // 1, 3 and so on are tinted.
    if (index.row() % 2 == 1)
        painter->fillRect(cell, QColor(239, 245, 254));
    QColor textColor(Qt::black);
    QColor lineColor(244, 244, 244);
    if (option.state & QStyle::State_Selected) {
        const QColor selected(60, 140, 222);
        painter->fillRect(cell, selected);
        textColor = Qt::white;
        // The separator takes the selection colour and so disappears into it.
        lineColor = selected;
    }
    const QFont font;
    painter->setFont(font);
    painter->setPen(textColor);
    // A text of several lines is shown on one.
    const QString text = QFontMetrics(font).elidedText(outsideText(index.data(CUWItemTextRole).toString()),
                                                       Qt::ElideRight, cell.width() - 42);
    // The text starts 8 pixels in. In a cell 200 wide it may take 158, leaving at least 34 free on
    // the right.
    const QRect textRect = cell.adjusted(8, 3, 0, 3);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    QPen line(lineColor);
    // Width 0 is a cosmetic pen: one pixel under any scaling.
    line.setWidth(0);
    painter->setPen(line);
    painter->drawLine(cell.left() + 4, cell.bottom(), cell.right() - 4, cell.bottom());
    painter->restore();
}

QSize ChatCUWItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The same for every row, however long its text.
    return {44, 33};
}
