/*
 * Builds a figure from an ellipse and a closed curve, placed by offset and scale, and combines two
 * figures into one picture.
 */
#include "CollabGlyphs.h"

#include "Canvas.h"

#include <QPainterPath>

namespace {

void person(Canvas& canvas, qreal x, qreal y, qreal scale, const QColor& color)
{
    canvas.noStroke();
    canvas.setFill(color);
    canvas.painter().drawEllipse(QRectF(x + 0.3 * scale, y + 0.08 * scale, 0.4 * scale, 0.4 * scale));
    QPainterPath body;
    body.moveTo(x + 0.1 * scale, y + 0.95 * scale);
    body.cubicTo(x + 0.1 * scale, y + 0.5 * scale, x + 0.9 * scale, y + 0.5 * scale, x + 0.9 * scale, y + 0.95 * scale);
    body.closeSubpath();
    canvas.painter().drawPath(body);
}

} // namespace

namespace CollabGlyphs {

void chatGroup(Canvas& canvas)
{
    // The paler figure is painted first, so the front one covers it where they overlap.
    person(canvas, 0.34, 0.02, 0.66, QColor(120, 170, 220));
    person(canvas, 0.0, 0.3, 0.7, QColor(22, 140, 204));
}

} // namespace CollabGlyphs
