// The geometry of the region capture as pure functions: the selection made from two points,
// its eight handles, moves that stop at the screen's edges, a resize by each handle, and the
// arrow head (an arrow without length has none, and nothing becomes NaN).
#include "composer/CaptureGeometry.h"

#include <QtTest>

#include <cmath>

using namespace capture;

// Feeds the geometry functions of the capture namespace rows of literal input and compares their
// results with literal expectations. Each test slot is paired with a _data slot of the same name,
// which Qt Test calls first to fill the table, and then runs once for each row. The tests share no
// state and a row is a single call, so rows can be added or reordered freely. The rectangle tests
// lean on QRect's rule that right is left + width - 1: the selection dragged from (100, 100) to
// (300, 200) is 200 wide but ends at column 299.
class CaptureGeometryTest : public QObject {
    Q_OBJECT
private slots:
    void rectFromPoints_data();
    void rectFromPoints();
    void handles_data();
    void handles();
    void movesStayOnTheScreen_data();
    void movesStayOnTheScreen();
    void resizeByEachHandle_data();
    void resizeByEachHandle();
    void arrowHead_data();
    void arrowHead();
};

void CaptureGeometryTest::rectFromPoints_data()
{
    QTest::addColumn<QPoint>("a");
    QTest::addColumn<QPoint>("b");
    QTest::addColumn<QRect>("rect");
    // clang-format off
    QTest::newRow("drag down right") << QPoint(100, 100) << QPoint(300, 200) << QRect(100, 100, 200, 100);
    QTest::newRow("drag up left") << QPoint(300, 200) << QPoint(100, 100) << QRect(100, 100, 200, 100);
    QTest::newRow("drag up right") << QPoint(5, 50) << QPoint(20, 10) << QRect(5, 10, 15, 40);
    // Equal points give a rectangle of width and height 0 at that point, not one pixel, in line
    // with the end point being outside.
    QTest::newRow("one point") << QPoint(7, 7) << QPoint(7, 7) << QRect(7, 7, 0, 0);
    // clang-format on
}

// The slot has the same name as the function under test and hides it inside the class, so the call
// needs its capture:: prefix in spite of the using directive.
void CaptureGeometryTest::rectFromPoints()
{
    QFETCH(QPoint, a);
    QFETCH(QPoint, b);
    QFETCH(QRect, rect);
    const QRect made = capture::rectFromPoints(a, b);
    QCOMPARE(made, rect);
    // The larger point's column and row are outside.
    if (a != b) {
        QVERIFY(!made.contains(QPoint(std::max(a.x(), b.x()), std::min(a.y(), b.y()))));
        // The last column and row inside are one less than the larger coordinates, here (299,
        // 199). A new row whose points differ in only one coordinate would fail here, as its
        // rectangle has no width or no height and contains nothing.
        QVERIFY(made.contains(QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1)));
    }
}

void CaptureGeometryTest::handles_data()
{
    // The selection left 100, top 100, width 200, height 100: right 299, bottom 199, middles
    // 199 and 149.
    QTest::addColumn<int>("handle");
    QTest::addColumn<QRect>("square");
    QTest::addColumn<QPoint>("inside");
    // clang-format off
    QTest::newRow("1 top left") << 1 << QRect(QPoint(94, 94), QPoint(99, 99)) << QPoint(96, 96);
    // The squares are not centred on their points. On an axis where a handle lies before its
    // point, the square covers the 6 pixels ending just before it: the middle 199 gives 193 to
    // 198.
    QTest::newRow("2 top middle") << 2 << QRect(QPoint(193, 94), QPoint(198, 99)) << QPoint(195, 97);
    QTest::newRow("3 top right") << 3 << QRect(QPoint(293, 94), QPoint(298, 99)) << QPoint(298, 99);
    // Handles 4, 5 and 6 start 3 pixels after their point on both axes: right 299 gives 302 to
    // 307, and the middle 149 gives 152 to 157.
    QTest::newRow("4 right middle") << 4 << QRect(QPoint(302, 152), QPoint(307, 157)) << QPoint(302, 152);
    QTest::newRow("5 bottom right") << 5 << QRect(QPoint(302, 202), QPoint(307, 207)) << QPoint(305, 205);
    QTest::newRow("6 bottom middle") << 6 << QRect(QPoint(202, 202), QPoint(207, 207)) << QPoint(204, 206);
    QTest::newRow("7 bottom left") << 7 << QRect(QPoint(94, 193), QPoint(99, 198)) << QPoint(94, 193);
    QTest::newRow("8 left middle") << 8 << QRect(QPoint(94, 143), QPoint(99, 148)) << QPoint(97, 146);
    // clang-format on
}

void CaptureGeometryTest::handles()
{
    QFETCH(int, handle);
    QFETCH(QRect, square);
    QFETCH(QPoint, inside);
    const std::array<QRect, 8> handles = handleRects(QRect(100, 100, 200, 100));
    // Handle numbers start at 1 and array indexes at 0. The number 0 is left free for handleAt to
    // report that no handle was hit.
    QCOMPARE(handles[handle - 1], square);
    QCOMPARE(square.size(), QSize(6, 6));
    QCOMPARE(handleAt(handles, inside), handle);
    QCOMPARE(handleAt(handles, QPoint(200, 150)), 0); // inside the selection, on no handle
    QCOMPARE(handleAt(handles, QPoint(10, 10)), 0);
}

void CaptureGeometryTest::movesStayOnTheScreen_data()
{
    // The selection (100, 100) to (300, 200) on a screen of 1280 x 1024, moved from (150, 150).
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("moved");
    QTest::addColumn<QPoint>("limitedEnd");
    // clang-format off
    QTest::newRow("inside the screen") << QPoint(250, 180) << QRect(200, 130, 200, 100) << QPoint(250, 180);
    // The pointer asks for a shift of 0 - 150 = -150, which would put the left side at -50. It
    // stops at 0, a shift of -100, so the limited end is 150 - 100 = 50.
    QTest::newRow("past the left edge") << QPoint(0, 150) << QRect(0, 100, 200, 100) << QPoint(50, 150);
    QTest::newRow("past the top edge") << QPoint(150, -40) << QRect(100, 0, 200, 100) << QPoint(150, 50);
    // The left side can reach at most 1280 - 200 = 1080, a shift of 980 from 100, so the end is
    // limited to 150 + 980 = 1130.
    QTest::newRow("past the right edge") << QPoint(1300, 150) << QRect(1080, 100, 200, 100) << QPoint(1130, 150);
    QTest::newRow("past the bottom edge") << QPoint(150, 1200) << QRect(100, 924, 200, 100) << QPoint(150, 974);
    QTest::newRow("past the top left corner") << QPoint(-500, -500) << QRect(0, 0, 200, 100) << QPoint(50, 50);
    // clang-format on
}

void CaptureGeometryTest::movesStayOnTheScreen()
{
    QFETCH(QPoint, to);
    QFETCH(QRect, moved);
    QFETCH(QPoint, limitedEnd);
    // movedRect changes this argument to the point where the move really ended, so it gets a copy
    // and the row's own input stays as it was.
    QPoint moveEnd = to;
    const QRect result = movedRect(QPoint(100, 100), QPoint(300, 200), QPoint(150, 150), moveEnd, 1280, 1024);
    QCOMPARE(result, moved);
    QCOMPARE(moveEnd, limitedEnd);
    QCOMPARE(result.size(), QSize(200, 100)); // a move keeps the size
    QVERIFY(QRect(0, 0, 1280, 1024).contains(result));
}

void CaptureGeometryTest::resizeByEachHandle_data()
{
    // The base left 100, top 100, width 200, height 100 (right 299, bottom 199).
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QRect>("resized");
    // clang-format off
    QTest::newRow("1 top left outwards") << 1 << QPoint(50, 60) << QRect(50, 60, 249, 139);
    // The opposite corner (299, 199) stays fixed and becomes the top left once the pointer passes
    // it: 400 - 299 = 101 and 300 - 199 = 101.
    QTest::newRow("1 top left past the bottom right") << 1 << QPoint(400, 300) << QRect(299, 199, 101, 101);
    QTest::newRow("2 top middle up") << 2 << QPoint(150, 60) << QRect(100, 60, 200, 139);
    QTest::newRow("3 top right") << 3 << QPoint(350, 60) << QRect(100, 60, 250, 139);
    QTest::newRow("4 right middle") << 4 << QPoint(350, 150) << QRect(100, 100, 250, 100);
    QTest::newRow("5 bottom right") << 5 << QPoint(350, 250) << QRect(100, 100, 250, 150);
    QTest::newRow("6 bottom middle") << 6 << QPoint(150, 250) << QRect(100, 100, 200, 150);
    QTest::newRow("7 bottom left") << 7 << QPoint(50, 250) << QRect(50, 100, 249, 150);
    // Pulling a left or top side measures to the fixed side's last pixel, so the width is 299 - 50
    // = 249 and not 250. Pulling the bottom gives 250 - 100 = 150.
    QTest::newRow("8 left middle") << 8 << QPoint(50, 150) << QRect(50, 100, 249, 100);
    QTest::newRow("8 left middle past the right edge") << 8 << QPoint(320, 150) << QRect(299, 100, 21, 100);
    QTest::newRow("no handle keeps the base") << 0 << QPoint(50, 50) << QRect(100, 100, 200, 100);
    QTest::newRow("unknown handle keeps the base") << 9 << QPoint(50, 50) << QRect(100, 100, 200, 100);
    // clang-format on
}

void CaptureGeometryTest::resizeByEachHandle()
{
    QFETCH(int, handle);
    QFETCH(QPoint, pointer);
    QFETCH(QRect, resized);
    QCOMPARE(resizedRect(QRect(100, 100, 200, 100), handle, pointer), resized);
}

void CaptureGeometryTest::arrowHead_data()
{
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<QVector<QPointF>>("head"); // empty: no head
    // clang-format off
    QTest::newRow("to the right") << QPointF(0, 0) << QPointF(100, 0) << QVector<QPointF>({QPointF(100, 0), QPointF(82.72, -10.06), QPointF(82.64, 9.93)});
    // The head of the row above turned by a quarter: each (x, y) becomes (-y, x), so (82.72,
    // -10.06) turns into (10.06, 82.72). Both side points lie about 20 from the tip.
    QTest::newRow("downwards") << QPointF(0, 0) << QPointF(0, 100) << QVector<QPointF>({QPointF(0, 100), QPointF(10.06, 82.72), QPointF(-9.93, 82.64)});
    QTest::newRow("zero length") << QPointF(50, 50) << QPointF(50, 50) << QVector<QPointF>();
    // This arrow is about 0.71 long. It has a direction, but still gets no head.
    QTest::newRow("shorter than a pixel") << QPointF(0, 0) << QPointF(0.5, 0.5) << QVector<QPointF>();
    // clang-format on
}

void CaptureGeometryTest::arrowHead()
{
    QFETCH(QPointF, start);
    QFETCH(QPointF, end);
    QFETCH(QVector<QPointF>, head);
    const QPolygonF made = capture::arrowHead(start, end);
    // A differing size ends the test here, which keeps head[i] below within its range. For rows
    // without a head the loop does not run at all.
    QCOMPARE(made.size(), head.size());
    for (int i = 0; i < made.size(); ++i) {
        QVERIFY(!std::isnan(made[i].x()) && !std::isnan(made[i].y()));
        // The expected points are rounded to two decimals, so they are compared with a tolerance
        // instead of exactly.
        QVERIFY2(std::abs(made[i].x() - head[i].x()) < 0.02 && std::abs(made[i].y() - head[i].y()) < 0.02,
                 qPrintable(QStringLiteral("point %1: (%2, %3)").arg(i).arg(made[i].x()).arg(made[i].y())));
    }
}

// No application object is created, which is enough for points and rectangles. A test that needs
// widgets or pixmaps would not work under this main.
QTEST_APPLESS_MAIN(CaptureGeometryTest)
#include "CaptureGeometryTest.moc"
