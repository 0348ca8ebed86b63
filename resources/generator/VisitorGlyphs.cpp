/*
 * Paints three small pictures with the canvas's QPainter. Each function sets the stroke and fill
 * before the shapes that use them, and a later shape covers an earlier one, so the order of
 * statements is also the stacking order.
 */
#include "VisitorGlyphs.h"

#include "Canvas.h"

#include <QPainterPath>

namespace VisitorGlyphs {

void avatar(Canvas& canvas)
{
    QPainter& p = canvas.painter();
    canvas.noStroke();
    canvas.setFill(QColor(150, 170, 190));
    p.drawEllipse(QRectF(0.02, 0.02, 0.96, 0.96));
    canvas.setFill(Qt::white);
    p.drawEllipse(QRectF(0.34, 0.18, 0.32, 0.32));
    QPainterPath body;
    body.moveTo(0.18, 0.86);
    // Both control points lie at y = 0.58, so the curve peaks at 0.65, below the head, which ends
    // at 0.50.
    body.cubicTo(0.2, 0.58, 0.8, 0.58, 0.82, 0.86);
    body.closeSubpath();
    p.drawPath(body);
}

void mark(Canvas& canvas)
{
    QPainter& p = canvas.painter();
    canvas.setStroke(QColor(60, 60, 60), 0.08);
    p.drawLine(QPointF(0.22, 0.1), QPointF(0.22, 0.92));
    canvas.noStroke();
    canvas.setFill(QColor(230, 90, 40));
    QPainterPath flag;
    flag.moveTo(0.26, 0.12);
    flag.lineTo(0.86, 0.28);
    flag.lineTo(0.26, 0.5);
    flag.closeSubpath();
    p.drawPath(flag);
}

void medal(Canvas& canvas)
{
    QPainter& p = canvas.painter();
    canvas.noStroke();
    canvas.setFill(QColor(40, 120, 210));
    QPainterPath ribbon;
    ribbon.moveTo(0.28, 0.04);
    ribbon.lineTo(0.46, 0.04);
    ribbon.lineTo(0.56, 0.42);
    ribbon.lineTo(0.4, 0.46);
    ribbon.closeSubpath();
    ribbon.moveTo(0.72, 0.04);
    ribbon.lineTo(0.54, 0.04);
    ribbon.lineTo(0.44, 0.42);
    ribbon.lineTo(0.6, 0.46);
    ribbon.closeSubpath();
    p.drawPath(ribbon);
    canvas.setStroke(QColor(190, 130, 20), 0.06);
    canvas.setFill(QColor(250, 195, 50));
    // Drawn after the ribbon so that the disc and its rim hide the ribbon's lower ends, which
    // reach down to y = 0.46.
    p.drawEllipse(QRectF(0.24, 0.4, 0.52, 0.52));
}

} // namespace VisitorGlyphs
