#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>

// A transparent square-cornered picture with an antialiasing painter whose
// coordinates run from 0 to 1 across the shorter side; glyphs are drawn in
// those unit coordinates so one drawing serves every size.
class Canvas
{
public:
    Canvas(int width, int height);

    QPainter& painter() { return m_painter; }
    QImage finish();

    // Pen of a stroke width given in unit coordinates.
    void setStroke(const QColor& color, qreal width);
    void noStroke();
    void setFill(const QColor& color);
    void noFill();

private:
    QImage m_image;
    QPainter m_painter;
};
