// The frameless dialog base: drag only by the top strip, minimise and close
// buttons, caption and painting.
#include "basics/BaseDialogWidget.h"
#include "basics/ToolbarPushButton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QtTest>

namespace {

// A dialog of the ordinary kind, with the narrow strip.
class StripDialog : public BaseDialogWidget {
protected:
    // Replacing the paint call is enough to change the look: painting() finds blue down to row 34
    // with this class and down to row 179 with a plain BaseDialogWidget.
    void paintEvent(QPaintEvent*) override { paintTitleStrip(); }
};

// Delivers the event synchronously, so the handler has already run when this returns and the
// caller can check dragOffset() or pos() at once. button is the one that changed and buttons the
// ones held, so a move passes Qt::NoButton together with the held button.
void sendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // The global point is worked out from where the widget stands now: with its corner at (100,
    // 100), local (50, 35) becomes (150, 135).
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class BaseDialogWidgetTest : public QObject {
    Q_OBJECT

private slots:
    void dragOnlyByTopStrip_data();
    void dragOnlyByTopStrip();
    void pressBelowStripKeepsEarlierOffset();
    void closeButtonHides();
    void minimiseButton();
    void setDialogTitleChangesCaptionAndWindowTitle();
    void painting_data();
    void painting();
};

void BaseDialogWidgetTest::dragOnlyByTopStrip_data()
{
    QTest::addColumn<int>("pressY");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("moveY");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QPoint>("shift");
    // clang-format off
    QTest::newRow("left press at 35, move at 35") << 35 << int(Qt::LeftButton) << 35 << QPoint(50, 35) << QPoint(20, 0);
    // Pointer minus offset gives the shift: (70, 10) - (50, 0) = (20, 10).
    QTest::newRow("left press at 0, move at 10") << 0 << int(Qt::LeftButton) << 10 << QPoint(50, 0) << QPoint(20, 10);
    // Row 35 is the last of the strip, so the press is recorded but the move at row 36 leaves the
    // window where it is.
    QTest::newRow("left press at 35, move at 36") << 35 << int(Qt::LeftButton) << 36 << QPoint(50, 35) << QPoint();
    // The press at row 36 records nothing, so the move at row 30 subtracts (0, 0) and the window's
    // corner jumps by the full local position, (70, 30).
    QTest::newRow("left press at 36") << 36 << int(Qt::LeftButton) << 30 << QPoint() << QPoint(70, 30);
    // Another button neither records an offset nor drags, even inside the strip.
    QTest::newRow("right press in the strip") << 10 << int(Qt::RightButton) << 10 << QPoint() << QPoint();
    // clang-format on
}

void BaseDialogWidgetTest::dragOnlyByTopStrip()
{
    QFETCH(int, pressY);
    QFETCH(int, button);
    QFETCH(int, moveY);
    QFETCH(QPoint, offset);
    QFETCH(QPoint, shift);
    BaseDialogWidget dialog;
    dialog.resize(300, 200);
    dialog.move(100, 100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Read back rather than taken as (100, 100), because the window system may place the window
    // elsewhere.
    const QPoint start = dialog.pos();
    const auto mouseButton = Qt::MouseButton(button);
    sendMouse(&dialog, QEvent::MouseButtonPress, QPoint(50, pressY), mouseButton, mouseButton);
    QCOMPARE(dialog.dragOffset(), offset);
    sendMouse(&dialog, QEvent::MouseMove, QPoint(70, moveY), Qt::NoButton, mouseButton);
    // A move in the strip with the left button held puts the window at the
    // pointer minus the offset, also when the press was outside the strip
    // (the offset is then still (0, 0)).
    QCOMPARE(dialog.pos(), start + shift);
}

// The offset outlives the release and a later press below the strip. Only a left press in the
// strip replaces it.
void BaseDialogWidgetTest::pressBelowStripKeepsEarlierOffset()
{
    BaseDialogWidget dialog;
    dialog.resize(300, 200);
    dialog.move(100, 100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Before any press in the strip the offset is (0, 0).
    sendMouse(&dialog, QEvent::MouseButtonPress, QPoint(50, 100), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(dialog.dragOffset(), QPoint(0, 0));
    sendMouse(&dialog, QEvent::MouseButtonRelease, QPoint(50, 100), Qt::LeftButton, Qt::NoButton);
    sendMouse(&dialog, QEvent::MouseButtonPress, QPoint(40, 30), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(dialog.dragOffset(), QPoint(40, 30));
    sendMouse(&dialog, QEvent::MouseButtonRelease, QPoint(40, 30), Qt::LeftButton, Qt::NoButton);
    // Row 36 is the first one below the strip, so this press must leave the (40, 30) of the press
    // before.
    sendMouse(&dialog, QEvent::MouseButtonPress, QPoint(10, 36), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(dialog.dragOffset(), QPoint(40, 30));
    // A move in the strip uses the earlier offset.
    const QPoint pointerGlobal = dialog.mapToGlobal(QPoint(60, 20));
    // The global point had to be taken before this event, since the move shifts the window and the
    // same local point would then map elsewhere. Local (60, 20) less (40, 30) shifts the window by
    // (20, -10).
    sendMouse(&dialog, QEvent::MouseMove, QPoint(60, 20), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(dialog.pos(), pointerGlobal - QPoint(40, 30));
}

void BaseDialogWidgetTest::closeButtonHides()
{
    BaseDialogWidget dialog;
    dialog.showAndActivate();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The button is found by its object name and type. A change to either gives null, and the
    // check below stops the test before the pointer is used.
    auto* closeButton = dialog.findChild<ToolbarPushButton*>("dialogCloseButton");
    QVERIFY(closeButton);
    QCOMPARE(closeButton->toolTip(), QString("close"));
    QTest::mouseClick(closeButton, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
}

void BaseDialogWidgetTest::minimiseButton()
{
    BaseDialogWidget dialog;
    dialog.showAndActivate();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* minButton = dialog.findChild<ToolbarPushButton*>("dialogMinButton");
    QVERIFY(minButton);
    QCOMPARE(minButton->toolTip(), QString("min"));
    QCOMPARE(minButton->size(), QSize(25, 20));
    QTest::mouseClick(minButton, Qt::LeftButton);
    // The window system may report the minimised state some time after the click, so this is
    // retried, whereas hiding on close is checked at once.
    QTRY_VERIFY(dialog.windowState() & Qt::WindowMinimized);
}

void BaseDialogWidgetTest::setDialogTitleChangesCaptionAndWindowTitle()
{
    BaseDialogWidget dialog;
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    // The two defaults differ by one leading space, while setDialogTitle() gives both the very
    // same text.
    QCOMPARE(dialog.windowTitle(), QString(" Velmora"));
    QCOMPARE(dialog.dialogTitle(), QString("  Velmora"));
    dialog.setDialogTitle("transfer chat");
    QCOMPARE(dialog.dialogTitle(), QString("transfer chat"));
    QCOMPARE(dialog.windowTitle(), QString("transfer chat"));
}

void BaseDialogWidgetTest::painting_data()
{
    QTest::addColumn<bool>("narrowStrip");
    QTest::addColumn<int>("lastBlueRow");
    // clang-format off
    QTest::newRow("login header") << false << 179;
    QTest::newRow("narrow strip") << true << 34;
    // clang-format on
}

void BaseDialogWidgetTest::painting()
{
    QFETCH(bool, narrowStrip);
    QFETCH(int, lastBlueRow);
    std::unique_ptr<BaseDialogWidget> dialog(narrowStrip ? new StripDialog : new BaseDialogWidget);
    // 300 rows leave white below the blue in both cases, and row 299 is checked for it.
    dialog->resize(300, 300);
    // grab() renders the widget into a pixmap without showing it, so no wait for the window is
    // needed.
    const QImage image = dialog->grab().toImage();
    const int x = 150; // away from the title-bar widgets
    // Samples inside the blue: row 50 for the header that ends at 179, row 20 for the strip that
    // ends at 34, where row 50 would already be white.
    QCOMPARE(QColor(image.pixel(x, 50 < lastBlueRow ? 50 : 20)), QColor(22, 140, 204));
    QCOMPARE(QColor(image.pixel(x, lastBlueRow)), QColor(22, 140, 204));
    // Together with the check above this fixes the edge to the exact row.
    QCOMPARE(QColor(image.pixel(x, lastBlueRow + 1)), QColor(Qt::white));
    QCOMPARE(QColor(image.pixel(x, 299)), QColor(Qt::white));
}

QTEST_MAIN(BaseDialogWidgetTest)
#include "BaseDialogWidgetTest.moc"
