#pragma once
// The geometry of the region capture, as pure functions of points and rectangles in screen
// coordinates: the selection made from two corner points, its eight handles, a move that keeps
// it on the screen, a resize by one handle, and the head of an arrow.

#include <QPolygonF>
#include <QRect>

#include <array>

namespace capture {

// left = min(a.x, b.x), top = min(a.y, b.y), width = |a.x - b.x|, height = |a.y - b.y|: the
// column and the row of the larger point are not part of it.
QRect rectFromPoints(const QPoint& a, const QPoint& b);

// The eight 6 x 6 handles around a selection, numbered 1 to 8 from the top-left corner
// clockwise (index 0 holds handle 1).
std::array<QRect, 8> handleRects(const QRect& selection);

// The number (1 to 8) of the first handle holding the point, or 0.
int handleAt(const std::array<QRect, 8>& handles, const QPoint& point);

// The selection made from start and end, moved by moveEnd - moveStart. The move is limited so
// that the rectangle stays on a screen of the given size: moveEnd is changed so that an edge
// that would leave the screen lands on its border (left and top on 0, right on width - 1,
// bottom on height - 1).
QRect movedRect(const QPoint& start, const QPoint& end, const QPoint& moveStart, QPoint& moveEnd, int width,
                int height);

// The base rectangle resized by dragging handle 1 to 8 to the point; any other handle number
// gives the base.
QRect resizedRect(const QRect& base, int handle, const QPoint& point);

// The head of an arrow from start to end: a triangle with its tip at the end, sides of 20
// pixels. Empty when the two points are less than a pixel apart (an arrow without direction).
QPolygonF arrowHead(const QPointF& start, const QPointF& end);

} // namespace capture
