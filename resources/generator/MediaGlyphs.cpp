/*
 * Draws the picture viewer's buttons and the numbered faces in the unit square. Both turning
 * buttons use one arrow, mirrored for the clockwise one. A face is put together from its number:
 * the number gives the skin colour and is then split into an eye, a mouth and a mark style, which
 * three helpers draw in that order over the disc. Each helper sets its own pen and brush, since
 * the one before may have left others behind.
 */
#include "MediaGlyphs.h"

#include "Canvas.h"

#include <QPainterPath>
#include <QtMath>

namespace MediaGlyphs {
namespace {

    const QColor ink(70, 84, 98);
    const QColor blue(22, 140, 204);

    void line(Canvas& canvas, qreal x1, qreal y1, qreal x2, qreal y2)
    {
        canvas.painter().drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }

    // Three quarters of a circle with an arrow head at its end, turning one way or the other.
    void turnArrow(Canvas& canvas, bool clockwise)
    {
        QPainter& p = canvas.painter();
        // Keeps the mirroring, and the pen and brush set here, from outlasting this drawing.
        p.save();
        if (clockwise) { // the drawing below turns the other way: mirrored
            // Together the two calls turn x into 1 - x; the translation has to come first, or the
            // picture would land outside the square.
            p.translate(1, 0);
            p.scale(-1, 1);
        }
        canvas.setStroke(blue, 0.1);
        canvas.noFill();
        // Starts at 100 degrees, just left of the top, and runs 270 degrees clockwise to 190,
        // leaving the upper left open. The head sits at the starting end and points left, so
        // without mirroring the arrow turns anticlockwise.
        p.drawArc(QRectF(0.18, 0.22, 0.64, 0.64), 100 * 16, -270 * 16);
        canvas.noStroke();
        canvas.setFill(blue);
        QPainterPath head;
        head.moveTo(0.62, 0.06);
        head.lineTo(0.62, 0.42);
        head.lineTo(0.36, 0.24);
        head.closeSubpath();
        p.drawPath(head);
        p.restore();
    }

    // Draws the same eye at 0.35 and 0.65, evenly to both sides of the middle. Styles 0 to 3 have
    // their own case and any other value gives wide open eyes. A case may change pen and brush
    // freely, because the second eye runs through the same case and sets them again.
    void eyes(Canvas& canvas, int style, const QColor& color)
    {
        QPainter& p = canvas.painter();
        canvas.setStroke(color, 0.07);
        canvas.noFill();
        for (const qreal x : {0.35, 0.65}) {
            switch (style) {
            case 0: // dots
                canvas.noStroke();
                canvas.setFill(color);
                p.drawEllipse(QPointF(x, 0.4), 0.055, 0.07);
                break;
            case 1: // closed, smiling
                // Half a turn from the right over the top: an arch, as of eyes closed in a smile.
                p.drawArc(QRectF(x - 0.08, 0.35, 0.16, 0.12), 0, 180 * 16);
                break;
            case 2: // lines
                line(canvas, x - 0.07, 0.4, x + 0.07, 0.4);
                break;
            case 3: // crosses
                canvas.setStroke(color, 0.05);
                line(canvas, x - 0.06, 0.34, x + 0.06, 0.46);
                line(canvas, x - 0.06, 0.46, x + 0.06, 0.34);
                break;
            default: // wide open
                canvas.setStroke(color, 0.03);
                canvas.setFill(Qt::white);
                p.drawEllipse(QPointF(x, 0.4), 0.085, 0.095);
                canvas.noStroke();
                canvas.setFill(color);
                // The pupil goes on after the white, and 0.01 lower than its centre.
                p.drawEllipse(QPointF(x, 0.41), 0.04, 0.045);
                break;
            }
        }
    }

    // Styles 0 to 4 have a case; any other value puts the tongue out.
    void mouth(Canvas& canvas, int style, const QColor& color)
    {
        QPainter& p = canvas.painter();
        canvas.setStroke(color, 0.06);
        canvas.noFill();
        switch (style) {
        case 0: // smile
            // The sign of the angles makes the mood: negative ones follow the lower part of the
            // ellipse and smile, while the frown's positive ones follow the upper part.
            p.drawArc(QRectF(0.3, 0.42, 0.4, 0.3), -20 * 16, -140 * 16);
            break;
        case 1: // frown
            p.drawArc(QRectF(0.32, 0.62, 0.36, 0.24), 20 * 16, 140 * 16);
            break;
        case 2: // open
            canvas.setFill(QColor(150, 40, 40));
            p.drawEllipse(QPointF(0.5, 0.7), 0.09, 0.1);
            break;
        case 3: // flat
            line(canvas, 0.36, 0.7, 0.64, 0.7);
            break;
        // The braces keep the path local to this case; without them the jump to the default label
        // would pass over its initialisation, which does not compile.
        case 4: { // grin with teeth
            canvas.setStroke(color, 0.04);
            canvas.setFill(Qt::white);
            QPainterPath grin;
            grin.moveTo(0.3, 0.62);
            grin.quadTo(0.5, 0.9, 0.7, 0.62);
            grin.closeSubpath();
            p.drawPath(grin);
            break;
        }
        default: { // tongue out
            p.drawArc(QRectF(0.32, 0.5, 0.36, 0.22), -10 * 16, -160 * 16);
            canvas.noStroke();
            canvas.setFill(QColor(230, 90, 110));
            // Drawn after the lip line, so that the tongue hangs over it.
            p.drawEllipse(QPointF(0.56, 0.76), 0.07, 0.08);
            break;
        }
        }
    }

    // Style 0, like any value without a case, adds nothing.
    void mark(Canvas& canvas, int style)
    {
        QPainter& p = canvas.painter();
        switch (style) {
        case 1: // blushing cheeks
            canvas.noStroke();
            canvas.setFill(QColor(240, 110, 110, 150));
            p.drawEllipse(QPointF(0.24, 0.58), 0.08, 0.05);
            p.drawEllipse(QPointF(0.76, 0.58), 0.08, 0.05);
            break;
        case 2: { // a tear
            canvas.noStroke();
            canvas.setFill(QColor(80, 160, 240));
            QPainterPath tear;
            tear.moveTo(0.3, 0.48);
            tear.quadTo(0.22, 0.6, 0.3, 0.64);
            tear.quadTo(0.38, 0.6, 0.3, 0.48);
            p.drawPath(tear);
            break;
        }
        case 3: // eyebrows
            canvas.setStroke(ink, 0.05);
            line(canvas, 0.26, 0.24, 0.42, 0.3);
            line(canvas, 0.74, 0.24, 0.58, 0.3);
            break;
        default:
            break;
        }
    }

} // namespace

void rotateLeft(Canvas& canvas)
{
    turnArrow(canvas, false);
}

void rotateRight(Canvas& canvas)
{
    turnArrow(canvas, true);
}

void download(Canvas& canvas)
{
    canvas.setStroke(blue, 0.1);
    line(canvas, 0.5, 0.1, 0.5, 0.58);
    line(canvas, 0.28, 0.4, 0.5, 0.62);
    line(canvas, 0.72, 0.4, 0.5, 0.62);
    canvas.setStroke(ink, 0.09);
    // Three strokes with shared corners form a tray that is open at the top, under the arrow.
    line(canvas, 0.14, 0.66, 0.14, 0.86);
    line(canvas, 0.14, 0.86, 0.86, 0.86);
    line(canvas, 0.86, 0.86, 0.86, 0.66);
}

void face(Canvas& canvas, int number)
{
    // Counted from 0 so that the remainders below begin with style 0. The number has to be at
    // least 1, as a negative n would give negative remainders.
    const int n = number - 1;
    // Warm face colours first, then the whole circle of hues.
    const int hue = (40 + n * 47) % 360;
    // Face 1 has the hue 40, face 2 has 87 and face 8 wraps round to 9. As 47 and 360 share no
    // factor, a hue comes back only after 360 faces.
    const QColor skin = QColor::fromHsv(hue, 150, 250);
    canvas.setStroke(skin.darker(160), 0.04);
    canvas.setFill(skin);
    canvas.painter().drawEllipse(QRectF(0.06, 0.06, 0.88, 0.88));
    // Derived from the skin, so the features stay dark against any hue.
    const QColor features = skin.darker(330);
    // The styles work like the digits of a number: the eyes change with each face, the mouth after
    // 5 and the mark after 30. Face 38 has n = 37, which gives eyes 2, mouth 1 and mark 1. The
    // combinations repeat after 5 * 6 * 4 = 120 faces, more than the 105 in use.
    eyes(canvas, n % 5, features);
    mouth(canvas, (n / 5) % 6, features);
    mark(canvas, (n / 30) % 4);
}

} // namespace MediaGlyphs
