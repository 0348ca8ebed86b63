/*
 * Draws the logo, window buttons, menu and capture tools, status marks, avatars, waiting frames
 * and the banner as vector shapes. Each function sets pen and brush through the Canvas and draws
 * with its painter, in a unit square except where the transform is reset to work in device pixels.
 * Pen and brush stay set between steps, so a disc or backing has to come before the settings for
 * the sign on top of it. Arcs take their angles in sixteenths of a degree, counted anticlockwise
 * from three o'clock, and a negative sweep runs clockwise.
 */
#include "Glyphs.h"

#include "Canvas.h"

#include <QPainterPath>
#include <QtMath>

namespace Glyphs {

// The extern declaration in the header gives this constant external linkage. Without it a const at
// namespace scope would be private to this file, and other users would not link.
const QColor brandBlue(22, 140, 204);

namespace {

const QColor white(255, 255, 255);
const QColor ink(70, 84, 98);

// The inset is the margin left on each side: 0.04 gives a disc 0.92 across. It has to stay below
// 0.5 for anything to remain.
void disc(Canvas& canvas, const QColor& color, qreal inset = 0.04)
{
    canvas.noStroke();
    canvas.setFill(color);
    canvas.painter().drawEllipse(QRectF(inset, inset, 1 - 2 * inset, 1 - 2 * inset));
}

void line(Canvas& canvas, qreal x1, qreal y1, qreal x2, qreal y2)
{
    canvas.painter().drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

} // namespace

void logo(Canvas& canvas, bool gray)
{
    QPainter& p = canvas.painter();
    // A speech bubble with a tail at the lower left, holding a "V".
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(0.06, 0.08, 0.88, 0.68), 0.2, 0.2);
    QPainterPath tail;
    tail.moveTo(0.2, 0.66);
    tail.lineTo(0.14, 0.94);
    tail.lineTo(0.44, 0.72);
    tail.closeSubpath();
    const QColor face = gray ? QColor(150, 150, 150) : white;
    const QColor rim = gray ? QColor(110, 110, 110) : QColor(10, 90, 150);
    canvas.setStroke(rim, 0.05);
    canvas.setFill(face);
    // Uniting the two shapes first makes the rim run round bubble and tail as one outline; drawn
    // separately, the rim would cut across the place where they join.
    p.drawPath(bubble.united(tail));
    canvas.setStroke(gray ? QColor(90, 90, 90) : brandBlue, 0.12);
    canvas.noFill();
    QPainterPath v;
    v.moveTo(0.3, 0.24);
    v.lineTo(0.5, 0.6);
    v.lineTo(0.7, 0.24);
    p.drawPath(v);
}

void minimise(Canvas& canvas)
{
    canvas.setStroke(white, 0.08);
    line(canvas, 0.3, 0.62, 0.7, 0.62);
}

void maximise(Canvas& canvas)
{
    canvas.setStroke(white, 0.07);
    canvas.painter().drawRect(QRectF(0.3, 0.3, 0.4, 0.4));
}

void restore(Canvas& canvas)
{
    canvas.setStroke(white, 0.07);
    canvas.painter().drawRect(QRectF(0.27, 0.4, 0.33, 0.33));
    // The back frame has the front one's size, moved 0.13 up and to the right. The path follows
    // just the edges that the front frame leaves visible, from its top edge round to its right
    // edge.
    QPainterPath back;
    back.moveTo(0.4, 0.4);
    back.lineTo(0.4, 0.27);
    back.lineTo(0.73, 0.27);
    back.lineTo(0.73, 0.6);
    back.lineTo(0.6, 0.6);
    canvas.painter().drawPath(back);
}

void close(Canvas& canvas)
{
    canvas.setStroke(white, 0.08);
    line(canvas, 0.32, 0.32, 0.68, 0.68);
    line(canvas, 0.68, 0.32, 0.32, 0.68);
}

void menu(Canvas& canvas)
{
    canvas.setStroke(white, 0.08);
    for (qreal y : {0.33, 0.5, 0.67})
        line(canvas, 0.28, y, 0.72, y);
}

void buttonBacking(Canvas& canvas, const QColor& color)
{
    canvas.noStroke();
    canvas.setFill(color);
    QPainter& p = canvas.painter();
    // The backing fills the whole button, whatever its aspect.
    p.save();
    // From here the units are device pixels, so the corner radius of 3 stays the same and is not
    // stretched on a 25 x 20 button. The restore below brings the unit square back for the glyph
    // that is drawn over the backing.
    p.resetTransform();
    // Without a device the rectangle is empty instead of reading a size through a null pointer.
    const QRect whole = p.device() ? QRect(0, 0, p.device()->width(), p.device()->height()) : QRect();
    p.drawRoundedRect(whole, 3, 3);
    p.restore();
}

void about(Canvas& canvas)
{
    disc(canvas, brandBlue);
    canvas.setStroke(white, 0.13);
    line(canvas, 0.5, 0.46, 0.5, 0.74);
    // The dot of the "i" is a line just 0.01 long; the 0.13 pen gives it its breadth.
    line(canvas, 0.5, 0.28, 0.5, 0.29);
}

void help(Canvas& canvas)
{
    disc(canvas, QColor(60, 160, 90));
    canvas.setStroke(white, 0.11);
    QPainterPath q;
    // The brush still holds the disc's green. The area that the open curve encloses is therefore
    // filled in the colour already beneath it, and just the white stroke shows.
    q.moveTo(0.36, 0.38);
    q.cubicTo(0.36, 0.2, 0.66, 0.2, 0.64, 0.38);
    q.cubicTo(0.62, 0.5, 0.5, 0.48, 0.5, 0.6);
    canvas.painter().drawPath(q);
    line(canvas, 0.5, 0.76, 0.5, 0.77);
}

void settings(Canvas& canvas)
{
    QPainter& p = canvas.painter();
    QPainterPath gear;
    const int teeth = 8;
    // Sixteen steps of 22.5 degrees alternate between the tip radius 0.46 (even) and the root
    // radius 0.34 (odd). Each step adds two points, 0.17 radians to either side of its angle,
    // which gives flat tips and roots instead of a star's points.
    for (int i = 0; i < teeth * 2; ++i) {
        const qreal angle = M_PI * i / teeth;
        const qreal radius = (i % 2 == 0) ? 0.46 : 0.34;
        for (qreal step : {-0.17, 0.17}) {
            const QPointF point(0.5 + radius * qCos(angle + step), 0.5 + radius * qSin(angle + step));
            // The first point has to open the outline, since a lineTo on an empty path would start
            // from (0, 0) and add a stray edge.
            if (gear.elementCount() == 0)
                gear.moveTo(point);
            else
                gear.lineTo(point);
        }
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(QPointF(0.5, 0.5), 0.14, 0.14);
    canvas.noStroke();
    canvas.setFill(ink);
    // The hole is cut out of the shape rather than painted over, so the background shows through
    // whatever its colour.
    p.drawPath(gear.subtracted(hole));
}

void home(Canvas& canvas)
{
    QPainterPath house;
    // One outline, clockwise from the roof's peak. The doorway is a notch in the bottom edge
    // between 0.42 and 0.58, so it stays unpainted without a second shape.
    house.moveTo(0.5, 0.1);
    house.lineTo(0.92, 0.48);
    house.lineTo(0.8, 0.48);
    house.lineTo(0.8, 0.9);
    house.lineTo(0.58, 0.9);
    house.lineTo(0.58, 0.64);
    house.lineTo(0.42, 0.64);
    house.lineTo(0.42, 0.9);
    house.lineTo(0.2, 0.9);
    house.lineTo(0.2, 0.48);
    house.lineTo(0.08, 0.48);
    house.closeSubpath();
    canvas.noStroke();
    canvas.setFill(brandBlue);
    canvas.painter().drawPath(house);
}

void transfer(Canvas& canvas)
{
    canvas.setStroke(brandBlue, 0.1);
    line(canvas, 0.12, 0.32, 0.8, 0.32);
    line(canvas, 0.64, 0.16, 0.82, 0.32);
    line(canvas, 0.64, 0.48, 0.82, 0.32);
    canvas.setStroke(QColor(240, 140, 30), 0.1);
    // The lower arrow is the upper one with x turned into 1 - x and moved 0.38 down; change both
    // together to keep the pair matched.
    line(canvas, 0.88, 0.7, 0.2, 0.7);
    line(canvas, 0.36, 0.54, 0.18, 0.7);
    line(canvas, 0.36, 0.86, 0.18, 0.7);
}

void quit(Canvas& canvas)
{
    canvas.setStroke(QColor(205, 50, 50), 0.11);
    canvas.painter().drawArc(QRectF(0.14, 0.16, 0.72, 0.72), 120 * 16, -240 * 16);
    line(canvas, 0.5, 0.08, 0.5, 0.5);
}

void open(Canvas& canvas)
{
    QPainterPath folder;
    folder.moveTo(0.08, 0.22);
    folder.lineTo(0.4, 0.22);
    folder.lineTo(0.48, 0.32);
    folder.lineTo(0.92, 0.32);
    folder.lineTo(0.92, 0.84);
    folder.lineTo(0.08, 0.84);
    folder.closeSubpath();
    canvas.setStroke(QColor(170, 120, 20), 0.05);
    canvas.setFill(QColor(245, 195, 70));
    canvas.painter().drawPath(folder);
}

void records(Canvas& canvas)
{
    canvas.setStroke(ink, 0.06);
    canvas.setFill(white);
    canvas.painter().drawRoundedRect(QRectF(0.18, 0.08, 0.64, 0.84), 0.06, 0.06);
    for (qreal y : {0.3, 0.46, 0.62})
        line(canvas, 0.32, y, 0.68, y);
}

void face(Canvas& canvas)
{
    canvas.setStroke(QColor(190, 130, 0), 0.05);
    canvas.setFill(QColor(255, 205, 60));
    canvas.painter().drawEllipse(QRectF(0.06, 0.06, 0.88, 0.88));
    canvas.setStroke(QColor(90, 60, 0), 0.09);
    line(canvas, 0.36, 0.38, 0.36, 0.4);
    line(canvas, 0.64, 0.38, 0.64, 0.4);
    canvas.noFill();
    canvas.setStroke(QColor(90, 60, 0), 0.07);
    // From 20 degrees below the right-hand side, 140 degrees clockwise through the bottom: the
    // lower part of the ellipse, a smile.
    canvas.painter().drawArc(QRectF(0.28, 0.34, 0.44, 0.36), -20 * 16, -140 * 16);
}

void contacts(Canvas& canvas)
{
    // White with a dark rim, like the history clock: it shows on the blue switch buttons.
    canvas.setStroke(ink, 0.06);
    canvas.setFill(white);
    canvas.painter().drawEllipse(QRectF(0.32, 0.08, 0.36, 0.36));
    QPainterPath body;
    body.moveTo(0.12, 0.92);
    // The control points are at 0.5, but the curve itself rises only to 0.25 * 0.92 + 0.75 * 0.5 =
    // 0.605. That keeps the shoulders clear of the head, which ends at 0.44.
    body.cubicTo(0.12, 0.5, 0.88, 0.5, 0.88, 0.92);
    body.closeSubpath();
    canvas.painter().drawPath(body);
}

void history(Canvas& canvas)
{
    canvas.setStroke(ink, 0.07);
    canvas.setFill(white);
    canvas.painter().drawEllipse(QRectF(0.08, 0.08, 0.84, 0.84));
    // Both hands start at the centre: the long one points straight up, the short one to about four
    // o'clock.
    line(canvas, 0.5, 0.5, 0.5, 0.24);
    line(canvas, 0.5, 0.5, 0.7, 0.6);
}

void captureRect(Canvas& canvas)
{
    canvas.setStroke(ink, 0.07);
    canvas.painter().drawRect(QRectF(0.18, 0.26, 0.64, 0.48));
}

void captureArrow(Canvas& canvas)
{
    canvas.setStroke(ink, 0.08);
    // The shaft and the two strokes of the head share the point (0.78, 0.22), so moving the tip
    // means changing all three lines.
    line(canvas, 0.2, 0.8, 0.78, 0.22);
    line(canvas, 0.44, 0.22, 0.78, 0.22);
    line(canvas, 0.78, 0.56, 0.78, 0.22);
}

void captureText(Canvas& canvas)
{
    canvas.setStroke(ink, 0.09);
    // An "A" made of three strokes, which needs no font. The crossbar's ends, 0.33 and 0.67, lie
    // about where the legs are at that height.
    line(canvas, 0.22, 0.82, 0.5, 0.16);
    line(canvas, 0.5, 0.16, 0.78, 0.82);
    line(canvas, 0.33, 0.58, 0.67, 0.58);
}

void captureLine(Canvas& canvas)
{
    canvas.setStroke(ink, 0.08);
    line(canvas, 0.2, 0.8, 0.8, 0.2);
}

void captureCancel(Canvas& canvas)
{
    canvas.setStroke(QColor(205, 50, 50), 0.11);
    line(canvas, 0.24, 0.24, 0.76, 0.76);
    line(canvas, 0.76, 0.24, 0.24, 0.76);
}

void captureOk(Canvas& canvas)
{
    canvas.setStroke(QColor(60, 160, 60), 0.11);
    QPainterPath tick;
    tick.moveTo(0.18, 0.52);
    tick.lineTo(0.42, 0.76);
    tick.lineTo(0.84, 0.26);
    canvas.painter().drawPath(tick);
}

void statusMark(Canvas& canvas, const QColor& color, StatusSign sign)
{
    QPainter& p = canvas.painter();
    // The ring has no disc under it and so returns early. Its 0.16 pen is centred on an ellipse
    // inset by 0.16, which puts the outer edge at 0.08, the same as the disc of the other marks.
    if (sign == StatusSign::Ring) {
        canvas.setStroke(color, 0.16);
        canvas.noFill();
        p.drawEllipse(QRectF(0.16, 0.16, 0.68, 0.68));
        return;
    }
    disc(canvas, color, 0.08);
    // Set after disc(), which switches the stroke off and fills with the status colour.
    canvas.setStroke(white, 0.1);
    canvas.noFill();
    switch (sign) {
    case StatusSign::Clock:
        line(canvas, 0.5, 0.5, 0.5, 0.26);
        line(canvas, 0.5, 0.5, 0.68, 0.6);
        break;
    case StatusSign::Fork:
        line(canvas, 0.4, 0.26, 0.4, 0.76);
        line(canvas, 0.6, 0.26, 0.6, 0.76);
        break;
    case StatusSign::Moon:
        // From 60 degrees, 240 degrees anticlockwise over the left side to 300: a crescent open to
        // the right.
        p.drawArc(QRectF(0.3, 0.28, 0.4, 0.44), 60 * 16, 240 * 16);
        break;
    case StatusSign::Cross:
        line(canvas, 0.36, 0.36, 0.64, 0.64);
        line(canvas, 0.64, 0.36, 0.36, 0.64);
        break;
    case StatusSign::Mute:
        line(canvas, 0.3, 0.5, 0.7, 0.5);
        break;
    // None leaves the plain disc. Ring has already returned above and is listed so that the switch
    // names each value.
    case StatusSign::None:
    case StatusSign::Ring:
        break;
    }
}

void spinnerFrame(Canvas& canvas, int frame)
{
    QPainter& p = canvas.painter();
    // Eight dots round a circle; the head dot moves one place per frame and
    // the ones behind it fade.
    for (int i = 0; i < 8; ++i) {
        // How many places the dot lies behind the head, 0 to 7. In frame 1 dot 0 has age 0, dot 7
        // has age 1 and dot 1 has age 7. The added 8 keeps the left side from going negative,
        // because % would then give a negative age; this holds for frames from 1 up.
        const int age = (frame - 1 - i + 8) % 8;
        // A quarter turn back puts dot 0 at the top. As y grows downwards, the following dots run
        // clockwise, 45 degrees apart.
        const qreal angle = M_PI / 4 * i - M_PI / 2;
        QColor color = brandBlue;
        // Opacity falls from 1.0 to 0.23 at age 7, and the radius below from 0.1 to 0.058, so the
        // oldest dot is faint but still there.
        color.setAlphaF(1.0 - age * 0.11);
        canvas.noStroke();
        canvas.setFill(color);
        const qreal radius = 0.1 - age * 0.006;
        p.drawEllipse(QPointF(0.5 + 0.36 * qCos(angle), 0.5 + 0.36 * qSin(angle)), radius, radius);
    }
}

void deleteMark(Canvas& canvas)
{
    // No inset: the disc reaches the picture's edges, unlike the other discs here.
    disc(canvas, QColor(160, 160, 160), 0.0);
    canvas.setStroke(white, 0.16);
    line(canvas, 0.32, 0.32, 0.68, 0.68);
    line(canvas, 0.68, 0.32, 0.32, 0.68);
}

void clientAvatar(Canvas& canvas, ClientKind kind, bool gray)
{
    QColor color;
    switch (kind) {
    case ClientKind::Web:
        color = QColor(40, 120, 210);
        break;
    case ClientKind::Android:
        color = QColor(120, 180, 40);
        break;
    case ClientKind::IPhone:
        color = QColor(90, 100, 120);
        break;
    case ClientKind::Weixin:
        color = QColor(30, 170, 90);
        break;
    }
    // The weighted brightness goes into all three channels, which removes the hue, and is then
    // raised by a quarter. The web blue (40, 120, 210) has the level 106 and ends at about 132.
    if (gray) {
        const int level = qGray(color.rgb());
        color = QColor(level, level, level).lighter(125);
    }
    disc(canvas, color, 0.02);
    QPainter& p = canvas.painter();
    // Has to follow disc(), which leaves the stroke off and the brush in the disc's colour. The
    // cases below that need a filled shape set the brush again themselves.
    canvas.setStroke(white, 0.06);
    canvas.noFill();
    switch (kind) {
    case ClientKind::Web: // a globe
        p.drawEllipse(QRectF(0.24, 0.24, 0.52, 0.52));
        p.drawEllipse(QRectF(0.38, 0.24, 0.24, 0.52));
        line(canvas, 0.24, 0.5, 0.76, 0.5);
        break;
    case ClientKind::Android: // a phone with a bar of keys
        p.drawRoundedRect(QRectF(0.34, 0.2, 0.32, 0.6), 0.05, 0.05);
        line(canvas, 0.42, 0.7, 0.58, 0.7);
        break;
    case ClientKind::IPhone: // a phone with a round button
        p.drawRoundedRect(QRectF(0.34, 0.2, 0.32, 0.6), 0.09, 0.09);
        canvas.setFill(white);
        canvas.noStroke();
        p.drawEllipse(QRectF(0.46, 0.66, 0.08, 0.08));
        break;
    case ClientKind::Weixin: // two speech bubbles
        canvas.setFill(white);
        canvas.noStroke();
        p.drawEllipse(QRectF(0.18, 0.26, 0.4, 0.32));
        // The front bubble takes the disc's current colour, grey included, so it seems cut out of
        // the white bubble behind it, with a white rim between them.
        canvas.setFill(color);
        canvas.setStroke(white, 0.05);
        p.drawEllipse(QRectF(0.42, 0.44, 0.38, 0.3));
        break;
    }
}

void trainingBanner(Canvas& canvas)
{
    QPainter& p = canvas.painter();
    // The banner is laid out in pixels, and the transform is not put back: on the same canvas,
    // anything drawn after this would also be in pixels.
    p.resetTransform();
    const QRectF area(0, 0, p.device()->width(), p.device()->height());
    QLinearGradient backing(area.topLeft(), area.topRight());
    backing.setColorAt(0, QColor(22, 140, 204));
    backing.setColorAt(1, QColor(60, 180, 230));
    p.setPen(Qt::NoPen);
    p.setBrush(backing);
    // One pixel is left free on each side, so the smoothed edge is not cut off.
    p.drawRoundedRect(area.adjusted(1, 1, -1, -1), 6, 6);
    // A mortarboard on the left, and an open book on the right.
    const qreal h = area.height();
    // Sizes are multiples of the height, so the drawing grows with it. At 48 pixels high the board
    // runs from 9.6 to 57.6 across.
    QPainterPath board;
    board.moveTo(h * 0.2, h * 0.42);
    board.lineTo(h * 0.7, h * 0.22);
    board.lineTo(h * 1.2, h * 0.42);
    board.lineTo(h * 0.7, h * 0.62);
    board.closeSubpath();
    p.setBrush(white);
    p.drawPath(board);
    p.drawRect(QRectF(h * 0.45, h * 0.5, h * 0.5, h * 0.24));
    p.setPen(QPen(white, h * 0.05, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(h * 1.1, h * 0.42), QPointF(h * 1.1, h * 0.72));
    // The book is 1.2 heights wide, which leaves 0.3 heights free on its right. On a 220 x 48
    // canvas it starts at 148 and ends at 205.6.
    const qreal x = area.width() - h * 1.5;
    QPainterPath book;
    book.moveTo(x, h * 0.3);
    book.quadTo(x + h * 0.3, h * 0.22, x + h * 0.6, h * 0.32);
    book.quadTo(x + h * 0.9, h * 0.22, x + h * 1.2, h * 0.3);
    book.lineTo(x + h * 1.2, h * 0.76);
    book.quadTo(x + h * 0.9, h * 0.68, x + h * 0.6, h * 0.78);
    book.quadTo(x + h * 0.3, h * 0.68, x, h * 0.76);
    book.closeSubpath();
    p.setPen(QPen(QColor(22, 140, 204), h * 0.03));
    p.setBrush(white);
    p.drawPath(book);
    // The spine joins the points where the two page curves meet at the top and bottom.
    p.drawLine(QPointF(x + h * 0.6, h * 0.32), QPointF(x + h * 0.6, h * 0.78));
    // Lines of the page between them.
    p.setPen(QPen(QColor(255, 255, 255, 170), h * 0.06, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        // The lines start at 1.6 heights and get shorter by half a height each: at 220 x 48 they
        // run from 76.8 to 128.8, 104.8 and 80.8. A canvas narrower than 4.5 heights would put the
        // third line's end to the left of its start.
        const qreal y = h * (0.32 + 0.18 * i);
        p.drawLine(QPointF(h * 1.6, y), QPointF(x - h * (0.4 + 0.5 * i), y));
    }
}

} // namespace Glyphs
