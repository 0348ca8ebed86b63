/*
 * Computes the capture's rectangles and arrow heads from points alone, keeping nothing between
 * calls. Coordinates are the window's, with y growing downwards. The numbers 1 to 8 tie three
 * functions together: handleRects() sets their order, handleAt() returns them and resizedRect()
 * acts on them, so they must change together.
 */
#include "composer/CaptureGeometry.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace capture {

// The points may come in any order. The size is their plain difference, so 10 and 110 give width
// 100 and a right() of 109; equal points give an empty rectangle.
QRect rectFromPoints(const QPoint& a, const QPoint& b)
{
    return QRect(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(a.x() - b.x()), std::abs(a.y() - b.y()));
}

std::array<QRect, 8> handleRects(const QRect& selection)
{
    const int l = selection.left(), t = selection.top(), r = selection.right(), b = selection.bottom();
    const int mx = (l + r) / 2, my = (t + b) / 2;
    const auto square = [](int x1, int y1, int x2, int y2) { return QRect(QPoint(x1, y1), QPoint(x2, y2)); };
    return {
        square(l - 6, t - 6, l - 1, t - 1), // 1 top left
        square(mx - 6, t - 6, mx - 1, t - 1), // 2 top middle
        square(r - 6, t - 6, r - 1, t - 1), // 3 top right
        square(r + 3, my + 3, r + 8, my + 8), // 4 right middle
        square(r + 3, b + 3, r + 8, b + 8), // 5 bottom right
        square(mx + 3, b + 3, mx + 8, b + 8), // 6 bottom middle
        square(l - 6, b - 6, l - 1, b - 1), // 7 bottom left
        square(l - 6, my - 6, l - 1, my - 1), // 8 left middle
    };
}

int handleAt(const std::array<QRect, 8>& handles, const QPoint& point)
{
    // Around a very small selection the squares overlap, and the lowest number wins.
    for (int i = 0; i < 8; ++i)
        if (handles[i].contains(point))
            return i + 1;
    return 0;
}

// Limits the move by changing moveEnd itself. With left at 30 and a drag of -50, moveEnd is set 30
// before moveStart, so the selection stops at 0 with its size kept.
QRect movedRect(const QPoint& start, const QPoint& end, const QPoint& moveStart, QPoint& moveEnd, int width, int height)
{
    const QRect base = rectFromPoints(start, end);
    if (base.left() + (moveEnd.x() - moveStart.x()) < 0)
        moveEnd.setX(moveStart.x() - base.left());
    if (base.top() + (moveEnd.y() - moveStart.y()) < 0)
        moveEnd.setY(moveStart.y() - base.top());
    if (base.right() + (moveEnd.x() - moveStart.x()) > width - 1)
        moveEnd.setX(width - 1 - base.right() + moveStart.x());
    if (base.bottom() + (moveEnd.y() - moveStart.y()) > height - 1)
        moveEnd.setY(height - 1 - base.bottom() + moveStart.y());
    const QPoint offset = moveEnd - moveStart;
    return rectFromPoints(start + offset, end + offset);
}

// A corner handle keeps the opposite corner, an edge handle the other dimension. Dragging past the
// fixed side flips the result: for handle 6 and top 100, y 250 gives rows 100 to 249, y 60 rows 60
// to 99.
QRect resizedRect(const QRect& base, int handle, const QPoint& p)
{
    const int l = base.left(), t = base.top(), r = base.right(), b = base.bottom();
    switch (handle) {
    case 1:
        return rectFromPoints(QPoint(r, b), p);
    case 3:
        return rectFromPoints(QPoint(l, b), p);
    case 5:
        return rectFromPoints(QPoint(l, t), p);
    case 7:
        return rectFromPoints(QPoint(r, t), p);
    case 2:
        return QRect(l, std::min(p.y(), b), r - l + 1, std::abs(p.y() - b));
    case 6:
        return QRect(l, std::min(t, p.y()), r - l + 1, std::abs(p.y() - t));
    case 4:
        return QRect(std::min(l, p.x()), t, std::abs(l - p.x()), b - t + 1);
    case 8:
        return QRect(std::min(p.x(), r), t, std::abs(r - p.x()), b - t + 1);
    default:
        return base;
    }
}

QPolygonF arrowHead(const QPointF& start, const QPointF& end)
{
    const qreal length = QLineF(start, end).length();
    // Keeps the division below from a length of zero.
    if (length < 1)
        return {};
    // Pi is taken as 3.14, as the capture's arrows have always been drawn.
    constexpr qreal pi = 3.14;
    // Rounding could push the quotient past 1, where acos() gives no number. acos() covers only
    // half a turn, so the sign of the y difference picks the half.
    qreal theta = std::acos(std::clamp((end.x() - start.x()) / length, -1.0, 1.0));
    if (end.y() - start.y() >= 0)
        theta = 2 * pi - theta;
    constexpr qreal a = pi / 3;
    constexpr qreal side = 20;
    // An arrow from 0, 0 to 100, 0 has theta 6.28 and gets corners near 82.7, -10.1 and 82.6, 9.9.
    return QPolygonF({end, end - side * QPointF(std::sin(theta + a), std::cos(theta + a)),
                      end - side * QPointF(std::sin(theta + pi - a), std::cos(theta + pi - a))});
}

} // namespace capture
