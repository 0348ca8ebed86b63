#include "collab/InternalRowPainter.h"

#include "basics/PreparedTextCache.h"

#include "storage/OutsideText.h"

#include <QModelIndex>
#include <QPainter>

namespace {

const QColor kOddRow(239, 245, 254);
const QColor kSelection(60, 140, 222);
const QColor kSeparator(244, 244, 244);
constexpr int kTimeWidth = 79; // the time's place at the right of the lower half
constexpr int kTimeGap = 6;

QRect corners(int x1, int y1, int x2, int y2)
{
    return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

} // namespace

bool InternalRowPainter::isSelected(const QStyleOptionViewItem& option)
{
    return option.state & QStyle::State_Selected;
}

void InternalRowPainter::begin(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (index.row() % 2 == 1)
        painter.fillRect(option.rect, kOddRow);
    if (isSelected(option))
        painter.fillRect(option.rect, kSelection);
}

void InternalRowPainter::finish(QPainter& painter, const QStyleOptionViewItem& option, int pictureWidth,
                                const Texts& texts, PreparedTextCache& prepared)
{
    const QRect& r = option.rect;
    const int height = r.bottom() - r.top() + 1;
    const bool selected = isSelected(option);
    const QColor nameColor = selected ? QColor(Qt::white) : QColor(Qt::black);
    const QColor messageColor = selected ? QColor(Qt::white) : QColor(Qt::darkGray);

    // The name wraps at word boundaries within its place; the other texts keep to one line.
    painter.setPen(nameColor);
    prepared.drawInBox(painter, corners(r.left() + pictureWidth + 8, r.top() + 3, r.right(), r.bottom() + 3),
                       outsideText(texts.name));

    // The message is cut 33 pixels short of the right edge, or before the time when one is shown,
    // so that the two never overlap.
    const int messageRight = texts.time.isEmpty() ? r.right() - 33 : r.right() - kTimeWidth - kTimeGap;
    const int messageWidth = messageRight - r.left() - pictureWidth - 8;
    painter.setPen(messageColor);
    prepared.drawLine(painter, QPoint(r.left() + pictureWidth + 8, r.top() + 3 + height / 2), outsideText(texts.message),
                      qMax(0, messageWidth));

    if (texts.unread != 0) {
        painter.fillRect(corners(r.right() - 29, r.top() + 3, r.right(), r.top() + 27), Qt::red);
        painter.setPen(nameColor);
        prepared.drawLine(painter, QPoint(r.right() - 19, r.top() + 3), QString::number(texts.unread));
    }

    painter.setPen(messageColor);
    prepared.drawLine(painter, QPoint(r.right() - kTimeWidth, r.top() + height / 2 + 2), texts.time);

    painter.setPen(QPen(selected ? kSelection : kSeparator, 1));
    painter.drawLine(r.left() + 4, r.bottom(), r.right() - 4, r.bottom());
    painter.restore();
}
