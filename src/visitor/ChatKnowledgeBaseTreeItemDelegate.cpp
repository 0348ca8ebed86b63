/*
 * Draws the rows of a knowledge tree entirely by hand, without the base class's painting. Each
 * call lays down shading, selection fill, title, content and separator in that order, and a later
 * layer covers an earlier one, so the order matters. The text comes from two roles of the index
 * and passes through outsideText before it is measured and drawn.
 */
#include "visitor/ChatKnowledgeBaseTreeItemDelegate.h"

#include "storage/OutsideText.h"
#include "visitor/KnowledgeItemRole.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>

namespace {

const QColor kOddRow(239, 245, 254);
const QColor kSelected(60, 140, 222);
const QColor kSeparator(244, 244, 244);

} // namespace

ChatKnowledgeBaseTreeItemDelegate::ChatKnowledgeBaseTreeItemDelegate() : QItemDelegate(nullptr) { }

void ChatKnowledgeBaseTreeItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const
{
    const QRect rect = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    if (index.row() % 2 == 1)
        painter->fillRect(rect, kOddRow);

    const bool selected = option.state & QStyle::State_Selected;
    QColor separator = kSeparator;
    QColor titleColor = Qt::black;
    QColor contentColor = Qt::darkGray;
    if (selected) {
        painter->fillRect(rect, kSelected);
        // The separator takes the fill's colour, so no line shows under a selected row.
        separator = kSelected;
        titleColor = Qt::white;
        contentColor = Qt::white;
    }

    const QFont font;
    const QFontMetrics metrics(font);
    painter->setFont(font);
    // A third of the row each, or the font's height where that is more, so that the two lines
    // neither clip nor overlap.
    const int lineHeight = qMax(rect.height() / 3, metrics.height());
    // In a row 43 pixels high a third is 14. With a font 16 high lineHeight is 16: the title
    // covers offsets 3 to 19 and the content 19 to 35, which leaves 8 pixels for the separator.
    const QRect titleRect(rect.left() + 8, rect.top() + 3, rect.right() - rect.left() - 8, lineHeight);
    const QRect contentRect(titleRect.left(), titleRect.top() + lineHeight, titleRect.width(), lineHeight);
    // Eliding 34 pixels short of the rectangle keeps the text on one line; the default QTextOption
    // would wrap a longer one.
    const int textWidth = titleRect.width() - 34;
    painter->setPen(titleColor);
    painter->drawText(
        titleRect,
        metrics.elidedText(outsideText(index.data(KnowledgeTitleRole).toString()), Qt::ElideRight, textWidth),
        QTextOption());
    painter->setPen(contentColor);
    painter->drawText(
        contentRect,
        metrics.elidedText(outsideText(index.data(KnowledgeContentRole).toString()), Qt::ElideRight, textWidth),
        QTextOption());

    QPen pen(separator);
    pen.setWidth(1);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->drawLine(rect.left() + 4, rect.bottom(), rect.right() - 4, rect.bottom());
    painter->restore();
}

QSize ChatKnowledgeBaseTreeItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(44, rowHeight);
}
