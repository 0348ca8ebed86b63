/*
 * Draws the tool bar pictures as plain shapes in a square that runs from 0 to 1, with y growing
 * downwards. Each public function sets the pen and brush through the Canvas and then draws with
 * its painter. Undo and redo share one arrow, the letter buttons share one routine that fits a
 * glyph to the square, and the alignment buttons share one that draws rows. Pen and brush stay set
 * from one shape to the next, so the order of the calls decides both the colours and which shape
 * covers which.
 */
#include "EditGlyphs.h"

#include "Canvas.h"

#include <QFont>
#include <QPainterPath>
#include <QTransform>

namespace EditGlyphs {

namespace {

    const QColor ink(60, 72, 88);
    const QColor accent(22, 140, 204);

    // A curved arrow from the right towards the left, mirrored for redo.
    void turningArrow(Canvas& canvas, bool mirrored)
    {
        QPainter& p = canvas.painter();
        // Saved because the mirroring below must not reach whatever is drawn on the canvas
        // afterwards.
        p.save();
        if (mirrored) {
            // The two calls together map x to 1 - x, so the tip at 0.08 lands at 0.92. In the
            // opposite order the picture would fall outside the square.
            p.translate(1, 0);
            p.scale(-1, 1);
        }
        canvas.setStroke(accent, 0.1);
        canvas.noFill();
        QPainterPath bend;
        bend.moveTo(0.84, 0.8);
        bend.cubicTo(0.9, 0.42, 0.6, 0.3, 0.24, 0.36);
        p.drawPath(bend);
        canvas.noStroke();
        canvas.setFill(accent);
        QPainterPath head;
        head.moveTo(0.08, 0.36);
        head.lineTo(0.34, 0.14);
        head.lineTo(0.34, 0.58);
        head.closeSubpath();
        p.drawPath(head);
        p.restore();
    }

    // One letter in the given style, centred in the unit square.
    void letter(Canvas& canvas, const QString& text, bool bold, bool italic)
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        // The size only decides how finely the outline is built; the scale below brings any size
        // to the same height.
        font.setPointSizeF(100);
        font.setBold(bold);
        font.setItalic(italic);
        QPainterPath path;
        path.addText(QPointF(0, 0), font, text);
        const QRectF box = path.boundingRect();
        // The outline's height becomes 0.7 of the square: a box 70 high gets the scale 0.01. The
        // text must have a visible outline, because a box without height would mean dividing by
        // zero.
        const qreal scale = 0.7 / box.height();
        QTransform placing;
        // Points are scaled first and then moved, which is why the box centre is multiplied by the
        // scale here. The centre goes to 0.44, so a letter spans 0.09 to 0.79 and leaves room for
        // the underline at 0.92.
        placing.translate(0.5 - box.center().x() * scale, 0.44 - box.center().y() * scale);
        placing.scale(scale, scale);
        canvas.noStroke();
        canvas.setFill(ink);
        canvas.painter().drawPath(placing.map(path));
    }

    // Four lines of text: each line's left and right ends.
    void lines(Canvas& canvas, const qreal (&ends)[4][2])
    {
        canvas.setStroke(ink, 0.09);
        for (int row = 0; row < 4; ++row) {
            // Rows lie at 0.2, 0.4, 0.6 and 0.8.
            const qreal y = 0.2 + row * 0.2;
            canvas.painter().drawLine(QPointF(ends[row][0], y), QPointF(ends[row][1], y));
        }
    }

} // namespace

void undo(Canvas& canvas)
{
    turningArrow(canvas, false);
}
void redo(Canvas& canvas)
{
    turningArrow(canvas, true);
}

void cut(Canvas& canvas)
{
    QPainter& p = canvas.painter();
    canvas.setStroke(ink, 0.08);
    // The blades cross at about (0.5, 0.4), so each one ends at the ring on the other side from
    // its tip.
    p.drawLine(QPointF(0.3, 0.08), QPointF(0.64, 0.62));
    p.drawLine(QPointF(0.7, 0.08), QPointF(0.36, 0.62));
    canvas.setStroke(accent, 0.09);
    canvas.noFill();
    p.drawEllipse(QRectF(0.14, 0.6, 0.28, 0.28));
    p.drawEllipse(QRectF(0.58, 0.6, 0.28, 0.28));
}

void copy(Canvas& canvas)
{
    QPainter& p = canvas.painter();
    canvas.setStroke(ink, 0.07);
    canvas.setFill(Qt::white);
    p.drawRect(QRectF(0.12, 0.1, 0.48, 0.58));
    canvas.setStroke(accent, 0.07);
    // The brush is still white from the sheet behind, so this sheet hides the corner it overlaps.
    p.drawRect(QRectF(0.4, 0.32, 0.48, 0.58));
}

void paste(Canvas& canvas)
{
    QPainter& p = canvas.painter();
    canvas.setStroke(ink, 0.07);
    canvas.setFill(QColor(225, 190, 120));
    p.drawRoundedRect(QRectF(0.14, 0.14, 0.62, 0.76), 0.06, 0.06);
    canvas.setFill(ink);
    p.drawRect(QRectF(0.32, 0.08, 0.26, 0.12));
    canvas.setStroke(accent, 0.07);
    canvas.setFill(Qt::white);
    // Drawn last, so that the white sheet covers the lower right part of the board.
    p.drawRect(QRectF(0.46, 0.42, 0.42, 0.5));
}

void bold(Canvas& canvas)
{
    letter(canvas, QStringLiteral("B"), true, false);
}
void italic(Canvas& canvas)
{
    letter(canvas, QStringLiteral("I"), false, true);
}

void underline(Canvas& canvas)
{
    letter(canvas, QStringLiteral("U"), false, false);
    canvas.setStroke(accent, 0.08);
    canvas.painter().drawLine(QPointF(0.2, 0.92), QPointF(0.8, 0.92));
}

void alignLeft(Canvas& canvas)
{
    const qreal ends[4][2] = {{0.1, 0.9}, {0.1, 0.6}, {0.1, 0.9}, {0.1, 0.5}};
    lines(canvas, ends);
}

void alignCenter(Canvas& canvas)
{
    // The two ends of each row add up to 1, which keeps the short rows centred on 0.5.
    const qreal ends[4][2] = {{0.1, 0.9}, {0.25, 0.75}, {0.1, 0.9}, {0.3, 0.7}};
    lines(canvas, ends);
}

void alignRight(Canvas& canvas)
{
    const qreal ends[4][2] = {{0.1, 0.9}, {0.4, 0.9}, {0.1, 0.9}, {0.5, 0.9}};
    lines(canvas, ends);
}

void alignJustify(Canvas& canvas)
{
    const qreal ends[4][2] = {{0.1, 0.9}, {0.1, 0.9}, {0.1, 0.9}, {0.1, 0.9}};
    lines(canvas, ends);
}

} // namespace EditGlyphs
