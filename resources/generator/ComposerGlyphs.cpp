/*
 * Draws small pictures from lines, arcs and filled shapes in the canvas's unit coordinates. Pen
 * and brush carry over from one shape to the next, so each drawing sets what it needs before it
 * paints. Later shapes cover earlier ones, which makes the order of calls part of the picture.
 */
#include "ComposerGlyphs.h"

#include "Canvas.h"

#include <QPainterPath>

#include <tuple>

namespace ComposerGlyphs {
namespace {

    const QColor ink(70, 84, 98);
    const QColor blue(22, 140, 204);
    const QColor white(255, 255, 255);

    void line(Canvas& canvas, qreal x1, qreal y1, qreal x2, qreal y2)
    {
        canvas.painter().drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }

    // A microphone head on its stand, in the given colour.
    void microphoneShape(Canvas& canvas, const QColor& color, qreal stroke)
    {
        QPainter& p = canvas.painter();
        canvas.noStroke();
        canvas.setFill(color);
        p.drawRoundedRect(QRectF(0.36, 0.08, 0.28, 0.5), 0.14, 0.14);
        canvas.setStroke(color, stroke);
        canvas.noFill();
        // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock.
        // From 200 to 340 degrees is the lower part of the ellipse, with its lowest point at y
        // 0.72, where the stand begins.
        p.drawArc(QRectF(0.24, 0.22, 0.52, 0.5), 200 * 16, 140 * 16);
        line(canvas, 0.5, 0.72, 0.5, 0.86);
        line(canvas, 0.34, 0.88, 0.66, 0.88);
    }

} // namespace

void pickPicture(Canvas& canvas)
{
    QPainter& p = canvas.painter();
    canvas.setStroke(ink, 0.06);
    canvas.setFill(white);
    p.drawRoundedRect(QRectF(0.08, 0.16, 0.84, 0.68), 0.06, 0.06);
    canvas.noStroke();
    canvas.setFill(QColor(240, 180, 40));
    p.drawEllipse(QPointF(0.34, 0.36), 0.08, 0.08);
    canvas.setFill(QColor(70, 160, 80));
    QPainterPath hills;
    hills.moveTo(0.14, 0.78);
    hills.lineTo(0.4, 0.5);
    hills.lineTo(0.56, 0.66);
    hills.lineTo(0.7, 0.52);
    hills.lineTo(0.86, 0.78);
    hills.closeSubpath();
    p.drawPath(hills);
}

void sendFile(Canvas& canvas)
{
    QPainter& p = canvas.painter();
    QPainterPath page;
    page.moveTo(0.2, 0.06);
    page.lineTo(0.6, 0.06);
    page.lineTo(0.8, 0.26);
    page.lineTo(0.8, 0.94);
    page.lineTo(0.2, 0.94);
    page.closeSubpath();
    canvas.setStroke(ink, 0.06);
    canvas.setFill(white);
    p.drawPath(page);
    // The two lines meet at (0.6, 0.26) and close the cut corner into a folded one.
    line(canvas, 0.6, 0.06, 0.6, 0.26);
    line(canvas, 0.6, 0.26, 0.8, 0.26);
    canvas.setStroke(blue, 0.08);
    line(canvas, 0.5, 0.8, 0.5, 0.42);
    // Both strokes end at the top of the shaft, (0.5, 0.42), and form the arrow head.
    line(canvas, 0.36, 0.56, 0.5, 0.42);
    line(canvas, 0.64, 0.56, 0.5, 0.42);
}

void voiceFile(Canvas& canvas)
{
    QPainter& p = canvas.painter();
    canvas.noStroke();
    canvas.setFill(ink);
    QPainterPath speaker;
    speaker.moveTo(0.1, 0.38);
    speaker.lineTo(0.26, 0.38);
    speaker.lineTo(0.46, 0.2);
    speaker.lineTo(0.46, 0.8);
    speaker.lineTo(0.26, 0.62);
    speaker.lineTo(0.1, 0.62);
    speaker.closeSubpath();
    p.drawPath(speaker);
    canvas.setStroke(blue, 0.07);
    canvas.noFill();
    // From -60 to 60 degrees both arcs open towards the speaker; they reach x 0.64 and 0.84.
    p.drawArc(QRectF(0.36, 0.32, 0.28, 0.36), -60 * 16, 120 * 16);
    p.drawArc(QRectF(0.36, 0.16, 0.48, 0.68), -60 * 16, 120 * 16);
}

void recordVoice(Canvas& canvas)
{
    // The button's own background is blue (style sheet): a white microphone with a red dot.
    microphoneShape(canvas, white, 0.07);
    canvas.noStroke();
    canvas.setFill(QColor(230, 60, 60));
    // The dot's left edge is at 0.67, just clear of the microphone head, which ends at 0.64.
    canvas.painter().drawEllipse(QPointF(0.8, 0.2), 0.13, 0.13);
}

void takePicture(Canvas& canvas)
{
    QPainter& p = canvas.painter();
    canvas.setStroke(ink, 0.07);
    canvas.noFill();
    // Four corner marks of a selection and a pair of scissors' blades across it.
    for (const auto& [x, y, dx, dy] :
         {std::tuple{0.1, 0.1, 1, 1}, {0.9, 0.1, -1, 1}, {0.1, 0.9, 1, -1}, {0.9, 0.9, -1, -1}}) {
        // dx and dy point inwards: the corner (0.9, 0.1) with -1 and 1 gets lines to (0.68, 0.1)
        // and (0.9, 0.32).
        line(canvas, x, y, x + dx * 0.22, y);
        line(canvas, x, y, x, y + dy * 0.22);
    }
    canvas.setStroke(blue, 0.07);
    line(canvas, 0.3, 0.3, 0.66, 0.66);
    line(canvas, 0.7, 0.3, 0.34, 0.66);
    // The brush is still off, so these are rings in the blue pen.
    p.drawEllipse(QPointF(0.3, 0.72), 0.08, 0.08);
    p.drawEllipse(QPointF(0.7, 0.72), 0.08, 0.08);
}

void calculator(Canvas& canvas)
{
    QPainter& p = canvas.painter();
    canvas.setStroke(ink, 0.06);
    canvas.setFill(white);
    p.drawRoundedRect(QRectF(0.2, 0.06, 0.6, 0.88), 0.08, 0.08);
    canvas.noStroke();
    canvas.setFill(QColor(120, 200, 230));
    p.drawRect(QRectF(0.3, 0.16, 0.4, 0.18));
    canvas.setFill(ink);
    // Columns start at 0.3, 0.45 and 0.6, so the last key ends at 0.7, level with the display's
    // right edge.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            p.drawRect(QRectF(0.3 + column * 0.15, 0.44 + row * 0.15, 0.1, 0.1));
}

void microphone(Canvas& canvas)
{
    microphoneShape(canvas, white, 0.06);
}

// A level of 3 lights bars 0 to 2. Values outside the range need no clamping: 0 or less lights
// none, 7 or more lights all.
void levelMeter(Canvas& canvas, int level)
{
    QPainter& p = canvas.painter();
    canvas.noStroke();
    constexpr int kBars = 7;
    for (int bar = 0; bar < kBars; ++bar) {
        // Bars grow in height from left to right; the lit ones are white, the others faint.
        const qreal x = 0.06 + bar * 0.13;
        const qreal height = 0.16 + bar * 0.11;
        canvas.setFill(bar < level ? white : QColor(255, 255, 255, 70));
        // All bars stand on y 0.92; the last one is 0.82 high and reaches up to 0.1.
        p.drawRect(QRectF(x, 0.92 - height, 0.09, height));
    }
}

} // namespace ComposerGlyphs
