/*
 * Paints a whole row by hand without calling the base class's paint, in layers: row band,
 * selection, text, bottom line. The painter's state is saved at the start and restored at the end,
 * so pens and hints set here do not leak into whatever is painted next.
 */
#include "basics/ChatsessionSubjectItemDelegate.h"
#include "storage/OutsideText.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

const QColor kOddRow(239, 245, 254);
const QColor kSelected(60, 140, 222);
const QColor kLine(244, 244, 244);
constexpr int kTextLeft = 8;
constexpr int kTextDown = 3;
constexpr int kTextRightMargin = 33;
constexpr int kLineInset = 4;

} // namespace

ChatsessionSubjectItemDelegate::ChatsessionSubjectItemDelegate(QObject* parent) : QItemDelegate(parent) { }

void ChatsessionSubjectItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    const QRect rect = option.rect;
    if (index.row() % 2 != 0)
        painter->fillRect(rect, kOddRow);
    const bool selected = option.state & QStyle::State_Selected;
    QColor lineColor = kLine;
    QColor textColor = Qt::black;
    // Filled over the odd-row band, so a selected row looks the same at any position. The line
    // takes the selection's colour and disappears into it.
    if (selected) {
        painter->fillRect(rect, kSelected);
        textColor = Qt::white;
        lineColor = kSelected;
    }

    // Top and bottom both move down by 3, which lowers the text without making its box less tall
    // than the row.
    const QRect textRect(QPoint(rect.left() + kTextLeft, rect.top() + kTextDown),
                         QPoint(rect.right(), rect.bottom() + kTextDown));
    const QFontMetrics metrics(painter->font());
    // The text goes through outsideText before it is measured, so the elided width fits what is
    // drawn. In a row 200 pixels wide starting at 0, the text gets 199 - 8 - 33 = 158 pixels.
    const QString text = metrics.elidedText(outsideText(index.data(Qt::DisplayRole).toString()), Qt::ElideRight,
                                            textRect.right() - textRect.left() - kTextRightMargin);
    painter->setPen(textColor);
    painter->drawText(textRect, text, QTextOption());

    // A pen of width 0 is cosmetic: one pixel wide whatever the painter's scale.
    painter->setPen(QPen(lineColor, 0));
    painter->drawLine(rect.left() + kLineInset, rect.bottom(), rect.right() - kLineInset, rect.bottom());
    painter->restore();
}

QSize ChatsessionSubjectItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(44, 33);
}
