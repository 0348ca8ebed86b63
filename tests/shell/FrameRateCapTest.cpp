// A window under a stream of changes repaints once per frame interval: a change within the
// interval after a repaint is held until the interval is over, then painted; a change after a
// quiet interval is painted at once. Time is the test's clock.
#include "shell/FrameRateCap.h"

#include <QtTest/QtTest>
#include <QWidget>

namespace {

class CountingWidget : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

} // namespace

class FrameRateCapTest : public QObject {
    Q_OBJECT

private slots:
    void changesWithinAFrameArePaintedOnceAtItsEnd();
};

void FrameRateCapTest::changesWithinAFrameArePaintedOnceAtItsEnd()
{
    qint64 now = 1000;
    QWidget window;
    window.resize(200, 100);
    auto* row = new CountingWidget(&window);
    row->setGeometry(0, 0, 200, 50);
    FrameRateCap cap(&window, [&now] { return now; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(row->paints > 0);
    const int shown = row->paints;

    // A change long after the window showed is painted at once.
    now += 10 * FrameRateCap::kIntervalMs;
    row->update();
    QTRY_COMPARE(row->paints, shown + 1);
    const int held = cap.heldRepaints();

    // Changes within the interval: held, not painted, however many.
    now += FrameRateCap::kIntervalMs / 2;
    for (int i = 0; i < 20; ++i) {
        row->update();
        QCoreApplication::processEvents();
    }
    QTRY_VERIFY(cap.heldRepaints() > held);
    QCOMPARE(row->paints, shown + 1);

    // The interval over: painted once, with every change.
    now += FrameRateCap::kIntervalMs;
    QTRY_COMPARE(row->paints, shown + 2);

    // A change after a quiet interval goes through without being held.
    now += 10 * FrameRateCap::kIntervalMs;
    const int heldBefore = cap.heldRepaints();
    row->update();
    QTRY_COMPARE(row->paints, shown + 3);
    QCOMPARE(cap.heldRepaints(), heldBefore);
}

QTEST_MAIN(FrameRateCapTest)
#include "FrameRateCapTest.moc"
