/*
 * Opens a painter on its own image at construction and lends it out until finish() ends it and
 * returns the image. Pen and brush stay as last set.
 */
#include "Canvas.h"

#include <QPen>

#include <algorithm>

Canvas::Canvas(int width, int height)
    : m_image(width, height, QImage::Format_ARGB32_Premultiplied)
{
    m_image.fill(Qt::transparent);
    m_painter.begin(&m_image);
    m_painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width, height);
    // Centre the unit square in the picture.
    m_painter.translate((width - side) / 2.0, (height - side) / 2.0);
    // Scaling follows the shift, so the shift is in pixels: 40 by 20 moves the origin to (10, 0).
    m_painter.scale(side, side);
    noStroke();
    noFill();
}

QImage Canvas::finish()
{
    m_painter.end();
    return m_image;
}

void Canvas::setStroke(const QColor& color, qreal width)
{
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    m_painter.setPen(pen);
}

void Canvas::noStroke() { m_painter.setPen(Qt::NoPen); }
void Canvas::setFill(const QColor& color) { m_painter.setBrush(color); }
void Canvas::noFill() { m_painter.setBrush(Qt::NoBrush); }
