// The region capture on the rig's X display over a known background (a full-screen window of a
// colour pattern): a drag selects and shows its coordinates, OK saves exactly the selected part
// of the desktop (no boxes, no handles) as "captured_images/agent1_<time>.png" and emits its
// path, moves stop at the screen's edges, shapes are drawn into the picture, the menus follow
// the click, only the changed part of the window is repainted, and the window frees itself
// when the capture ends. Screenshots in English and Chinese.
#include "composer/CapscreenWidget.h"
#include "ComposerTestMain.h"
#include "FolderMode.h"
#include "composer/CapscreenToolsWidget.h"
#include "storage/FileNames.h"

#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The colour of the background at a point of the screen.
QColor patternAt(int x, int y)
{
    return QColor(x % 256, y % 256, ((x / 256) * 50 + (y / 256) * 30) % 256);
}

// A full-screen window showing the pattern: the desktop the captures see.
class PatternWindow : public QWidget {
public:
    PatternWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    {
        const QSize size = QGuiApplication::primaryScreen()->geometry().size();
        QImage image(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, patternAt(x, y).rgb());
        m_pattern = QPixmap::fromImage(image);
        setGeometry(QRect(QPoint(0, 0), size));
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, m_pattern); }

private:
    QPixmap m_pattern;
};

// Records the regions the capture window repaints.
class PaintRecorder : public QObject {
public:
    QList<QRegion> regions;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            regions << static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

int area(const QRegion& region)
{
    int total = 0;
    for (const QRect& rect : region)
        total += rect.width() * rect.height();
    return total;
}

// A move of the mouse with the left button held, given to the widget directly (QTest's move
// would move the real pointer, whose motion reaches the window later, at any time).
void moveHeld(QWidget* widget, QPoint to)
{
    QMouseEvent move(QEvent::MouseMove, to, widget->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

void drag(QWidget* widget, QPoint from, QPoint to)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    moveHeld(widget, (from + to) / 2);
    moveHeld(widget, to);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
}

// Whether the screen shows the pattern again (an ended capture may still cover it).
bool desktopShowsPattern()
{
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    for (const QPoint at : {QPoint(0, 0), QPoint(300, 200), QPoint(screen.width() - 1, screen.height() - 1)})
        if (screen.pixelColor(at) != patternAt(at.x(), at.y()))
            return false;
    return true;
}

} // namespace

class CapscreenWidgetTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PatternWindow> m_desktop;

    // A capture over the pattern, shown and exposed.
    static QPointer<CapscreenWidget> newCapture()
    {
        if (!QTest::qWaitFor(desktopShowsPattern, 5000))
            return nullptr;
        auto* capture = new CapscreenWidget;
        capture->show();
        capture->activateWindow();
        if (!QTest::qWaitForWindowExposed(capture))
            return nullptr;
        return capture;
    }
    static void endWithEscape(QPointer<CapscreenWidget>& capture)
    {
        if (!capture)
            return;
        QTest::keyClick(capture, Qt::Key_Escape);
        QTRY_VERIFY(capture.isNull());
    }

private slots:
    void initTestCase();
    void cleanupTestCase() { m_desktop.reset(); }
    void cleanup();
    void dragSelectsAndShowsItsCoordinates();
    void okSavesTheSelectedPartOfTheDesktop();
    void coordinateBoxInsideTheSelectionIsNotSaved();
    void movesStopAtTheEdgeAndKeepTheSize();
    void handleResizesAcrossTheOppositeCorner();
    void shapesAreDrawnIntoThePicture();
    void zeroLengthArrowIsHarmless();
    void menuFollowsTheClick_data();
    void menuFollowsTheClick();
    void onlyTheChangedPartIsRepainted();
    void escapeEndsWithoutAPicture();
    void screenshots_data();
    void screenshots();
};

void CapscreenWidgetTest::initTestCase()
{
    QVERIFY(testkit::stayLoggedIn());
    m_desktop = std::make_unique<PatternWindow>();
    m_desktop->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_desktop.get()));
    // Painted on the display (it shows there a little after it is exposed).
    QTRY_VERIFY_WITH_TIMEOUT(desktopShowsPattern(), 15000);
    const QImage grabbed = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    QCOMPARE(grabbed.pixelColor(300, 700), patternAt(300, 700));
}

void CapscreenWidgetTest::cleanup()
{
    // A failed test leaves its capture over the desktop: end it so that the next one sees the pattern.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<CapscreenWidget*>(window))
            delete window;
}

void CapscreenWidgetTest::dragSelectsAndShowsItsCoordinates()
{
    QPointer<CapscreenWidget> capture = newCapture();
    QVERIFY(capture);
    QVERIFY(capture->hasBackground());
    QCOMPARE(capture->state(), CapscreenWidget::Idle);
    QCOMPARE(capture->geometry(), QGuiApplication::primaryScreen()->geometry());
    drag(capture, QPoint(100, 100), QPoint(300, 200));
    QCOMPARE(capture->state(), CapscreenWidget::Selected);
    QCOMPARE(capture->selection(), QRect(100, 100, 200, 100));
    QCOMPARE(capture->coordinateText(), QString::fromUtf8(" 坐标信息\n x: 100 y: 100\n w: 200 h: 100"));
    QCOMPARE(capture->coordinateBoxRect(), QRect(105, 50, 100, 50));
    QVERIFY(capture->toolStrip()->isVisible());
    // Shown: the selection unshaded, the rest shaded, the handles blue.
    QCoreApplication::processEvents();
    const QImage shown = capture->grab().toImage();
    QCOMPARE(shown.pixelColor(200, 150), patternAt(200, 150));
    const QColor shaded = shown.pixelColor(600, 600);
    QVERIFY2(shaded.red() < patternAt(600, 600).red() || shaded.green() < patternAt(600, 600).green(),
             qPrintable(shaded.name()));
    QCOMPARE(shown.pixelColor(96, 96), QColor(0, 0, 255));
    endWithEscape(capture);
}

void CapscreenWidgetTest::okSavesTheSelectedPartOfTheDesktop()
{
    QPointer<CapscreenWidget> capture = newCapture();
    QVERIFY(capture);
    drag(capture, QPoint(100, 100), QPoint(300, 200));
    QSignalSpy saved(capture.data(), &CapscreenWidget::signalCapturedPixmap);
    // Wherever the program was started, the picture goes into the data folder, the user's alone.
    QTemporaryDir elsewhere;
    const QString started = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    capture->toolStrip()->okButton()->click();
    QVERIFY(QDir::setCurrent(started));
    QCOMPARE(saved.count(), 1);
    const QString path = saved.at(0).at(0).toString();
    const QString folder = QDir::cleanPath(userDataDir(QStringLiteral("captured_images")));
    QVERIFY2(QRegularExpression(QStringLiteral("^%1/agent1_\\d{14}\\.png$").arg(QRegularExpression::escape(folder)))
                 .match(path)
                 .hasMatch(),
             qPrintable(path));
    QCOMPARE(composertest::folderMode(folder), 0700);
    QVERIFY(!QFileInfo::exists(elsewhere.path() + QStringLiteral("/captured_images")));
    const QImage picture(path);
    QCOMPARE(picture.size(), QSize(200, 100));
    for (const QPoint& at : {QPoint(0, 0), QPoint(199, 0), QPoint(0, 99), QPoint(199, 99), QPoint(57, 33)})
        QCOMPARE(picture.pixelColor(at), patternAt(100 + at.x(), 100 + at.y()));
    QVERIFY(!capture->isVisible());
    QTRY_VERIFY(capture.isNull()); // the window frees itself
}

void CapscreenWidgetTest::coordinateBoxInsideTheSelectionIsNotSaved()
{
    // With the selection's top at 40 the coordinate box stands inside the selection; the saved
    // picture is the desktop all the same.
    QPointer<CapscreenWidget> capture = newCapture();
    QVERIFY(capture);
    drag(capture, QPoint(100, 40), QPoint(300, 140));
    QCOMPARE(capture->coordinateBoxRect(), QRect(105, 40, 100, 50));
    QSignalSpy saved(capture.data(), &CapscreenWidget::signalCapturedPixmap);
    capture->toolStrip()->okButton()->click();
    QCOMPARE(saved.count(), 1);
    const QImage picture(saved.at(0).at(0).toString());
    QCOMPARE(picture.size(), QSize(200, 100));
    for (const QPoint& at : {QPoint(10, 5), QPoint(50, 25), QPoint(100, 45)})
        QCOMPARE(picture.pixelColor(at), patternAt(100 + at.x(), 40 + at.y()));
    QTRY_VERIFY(capture.isNull());
}

void CapscreenWidgetTest::movesStopAtTheEdgeAndKeepTheSize()
{
    QPointer<CapscreenWidget> capture = newCapture();
    QVERIFY(capture);
    drag(capture, QPoint(100, 100), QPoint(300, 200));
    drag(capture, QPoint(150, 150), QPoint(20, 160));
    QCOMPARE(capture->state(), CapscreenWidget::Moved);
    QCOMPARE(capture->selection(), QRect(0, 110, 200, 100));
    // A click inside without a drag leaves the selection where it is.
    QTest::mouseClick(capture, Qt::LeftButton, {}, QPoint(50, 150));
    QCOMPARE(capture->selection(), QRect(0, 110, 200, 100));
    // Past the right edge of the 1280 pixels wide screen.
    drag(capture, QPoint(100, 150), QPoint(1250, 150));
    QCOMPARE(capture->selection(), QRect(1080, 110, 200, 100));
    QSignalSpy saved(capture.data(), &CapscreenWidget::signalCapturedPixmap);
    capture->toolStrip()->okButton()->click();
    const QImage picture(saved.at(0).at(0).toString());
    QCOMPARE(picture.size(), QSize(200, 100));
    QCOMPARE(picture.pixelColor(199, 99), patternAt(1279, 209));
    QTRY_VERIFY(capture.isNull());
}

void CapscreenWidgetTest::handleResizesAcrossTheOppositeCorner()
{
    QPointer<CapscreenWidget> capture = newCapture();
    QVERIFY(capture);
    drag(capture, QPoint(100, 100), QPoint(300, 200));
    QCOMPARE(capture->handleAt(QPoint(96, 96)), 1);
    drag(capture, QPoint(96, 96), QPoint(400, 300));
    QCOMPARE(capture->state(), CapscreenWidget::Resized);
    QCOMPARE(capture->selection(), QRect(299, 199, 101, 101));
    // The bottom middle handle of the new selection (middle 349, bottom 299).
    drag(capture, QPoint(353, 303), QPoint(353, 350));
    QCOMPARE(capture->selection(), QRect(299, 199, 101, 151));
    endWithEscape(capture);
}

void CapscreenWidgetTest::shapesAreDrawnIntoThePicture()
{
    QPointer<CapscreenWidget> capture = newCapture();
    QVERIFY(capture);
    drag(capture, QPoint(100, 100), QPoint(400, 300));
    capture->toolStrip()->rectButton()->click();
    QCOMPARE(capture->tool(), CapscreenWidget::RectTool);
    drag(capture, QPoint(150, 150), QPoint(250, 250));
    QCOMPARE(capture->state(), CapscreenWidget::RectDrawn);
    capture->toolStrip()->lineButton()->click();
    QVERIFY(!capture->toolStrip()->rectButton()->isChecked());
    QCOMPARE(capture->tool(), CapscreenWidget::LineTool);
    drag(capture, QPoint(300, 120), QPoint(300, 280));
    capture->toolStrip()->arrowButton()->click();
    drag(capture, QPoint(320, 200), QPoint(380, 200));
    QCOMPARE(capture->shapeCount(), 3);
    QSignalSpy saved(capture.data(), &CapscreenWidget::signalCapturedPixmap);
    capture->toolStrip()->okButton()->click();
    const QImage picture(saved.at(0).at(0).toString());
    QCOMPARE(picture.size(), QSize(300, 200));
    const auto isRed = [&picture](int x, int y) {
        const QColor seen = picture.pixelColor(x, y);
        return seen.red() > 200 && seen.green() < 60 && seen.blue() < 60;
    };
    QVERIFY(isRed(50, 100)); // the rectangle's left edge at x 150 of the screen
    QVERIFY(isRed(200, 100)); // the line at x 300
    QVERIFY(isRed(268, 106)); // the arrow's head, beside its shaft, near its end at (380, 200)
    QVERIFY(!isRed(100, 100)); // inside the rectangle
    QCOMPARE(picture.pixelColor(20, 20), patternAt(120, 120));
    QTRY_VERIFY(capture.isNull());
}

void CapscreenWidgetTest::zeroLengthArrowIsHarmless()
{
    QPointer<CapscreenWidget> capture = newCapture();
    QVERIFY(capture);
    drag(capture, QPoint(100, 100), QPoint(300, 200));
    capture->toolStrip()->arrowButton()->click();
    QTest::mouseClick(capture, Qt::LeftButton, {}, QPoint(200, 150));
    QCOMPARE(capture->state(), CapscreenWidget::ArrowDrawn);
    QCOMPARE(capture->shapeCount(), 1);
    QCoreApplication::processEvents(); // painted without a head
    QSignalSpy saved(capture.data(), &CapscreenWidget::signalCapturedPixmap);
    capture->toolStrip()->okButton()->click();
    QCOMPARE(QImage(saved.at(0).at(0).toString()).size(), QSize(200, 100));
    QTRY_VERIFY(capture.isNull());
}

void CapscreenWidgetTest::menuFollowsTheClick_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QStringList>("entries");
    // clang-format off
    QTest::newRow("inside the selection") << QPoint(200, 150) << QStringList{"save image"};
    QTest::newRow("outside the selection") << QPoint(600, 500) << QStringList{"reselect", "exit"};
    // clang-format on
}

void CapscreenWidgetTest::menuFollowsTheClick()
{
    QFETCH(QPoint, at);
    QFETCH(QStringList, entries);
    QPointer<CapscreenWidget> capture = newCapture();
    QVERIFY(capture);
    drag(capture, QPoint(100, 100), QPoint(300, 200));
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, capture->mapToGlobal(at));
    QCoreApplication::sendEvent(capture, &click);
    QPointer<QMenu> menu = capture->contextMenu();
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QStringList shown;
    for (QAction* action : menu->actions())
        shown << action->text();
    QCOMPARE(shown, entries);
    if (entries.first() == QLatin1String("reselect")) {
        menu->actions().at(0)->trigger(); // back to the start, the capture stays
        menu->close();
        QCOMPARE(capture->state(), CapscreenWidget::Idle);
        QVERIFY(capture->isVisible());
        QContextMenuEvent again(QContextMenuEvent::Mouse, at, capture->mapToGlobal(at));
        QCoreApplication::sendEvent(capture, &again);
        menu = capture->contextMenu();
        QSignalSpy saved(capture.data(), &CapscreenWidget::signalCapturedPixmap);
        menu->actions().at(1)->trigger(); // "exit"
        QCOMPARE(saved.count(), 0);
        QTRY_VERIFY(capture.isNull());
    } else {
        menu->close();
        endWithEscape(capture);
    }
}

void CapscreenWidgetTest::onlyTheChangedPartIsRepainted()
{
    QPointer<CapscreenWidget> capture = newCapture();
    QVERIFY(capture);
    // Shown, activated and painted whole before the count begins.
    if (!QTest::qWaitForWindowActive(capture))
        qInfo("the capture was not activated: counting from here");
    QCoreApplication::processEvents();
    PaintRecorder recorder;
    capture->installEventFilter(&recorder);
    QTest::mousePress(capture, Qt::LeftButton, {}, QPoint(100, 100));
    for (int step = 1; step <= 10; ++step) {
        moveHeld(capture, QPoint(100 + step * 20, 100 + step * 10));
        QCoreApplication::processEvents(); // painted between the moves
    }
    QTest::mouseRelease(capture, Qt::LeftButton, {}, QPoint(300, 200));
    QCoreApplication::processEvents();
    capture->removeEventFilter(&recorder);
    QVERIFY(!recorder.regions.isEmpty());
    const int screen = capture->width() * capture->height();
    int largest = 0;
    for (const QRegion& region : recorder.regions)
        largest = std::max(largest, area(region));
    qInfo("%d repaints while dragging, the largest %d pixels of %d", int(recorder.regions.size()), largest, screen);
    QVERIFY2(largest < screen / 10, qPrintable(QString::number(largest)));
    endWithEscape(capture);
}

void CapscreenWidgetTest::escapeEndsWithoutAPicture()
{
    QPointer<CapscreenWidget> capture = newCapture();
    QVERIFY(capture);
    drag(capture, QPoint(100, 100), QPoint(300, 200));
    QPointer<CapscreenToolsWidget> strip = capture->toolStrip();
    QSignalSpy saved(capture.data(), &CapscreenWidget::signalCapturedPixmap);
    QTest::keyClick(capture, Qt::Key_Escape);
    QVERIFY(!capture->isVisible());
    QVERIFY(!strip->isVisible());
    QTRY_VERIFY(capture.isNull());
    QVERIFY(strip.isNull());
    QCOMPARE(saved.count(), 0);
}

void CapscreenWidgetTest::screenshots_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("exitEntry");
    // clang-format off
    QTest::newRow("en") << "en" << "exit";
    QTest::newRow("zh") << "zh" << QString::fromUtf8("退出");
    // clang-format on
}

void CapscreenWidgetTest::screenshots()
{
    QFETCH(QString, language);
    QFETCH(QString, exitEntry);
    std::unique_ptr<mediatest::ChineseTexts> chinese;
    if (language == QLatin1String("zh"))
        chinese = std::make_unique<mediatest::ChineseTexts>();
    QPointer<CapscreenWidget> capture = newCapture();
    QVERIFY(capture);
    QCoreApplication::processEvents();
    QVERIFY(capture->grab().save(mediatest::artifactFolder() + QStringLiteral("/capture-start-%1.png").arg(language)));
    drag(capture, QPoint(300, 260), QPoint(760, 560));
    capture->toolStrip()->rectButton()->click();
    drag(capture, QPoint(340, 300), QPoint(520, 420));
    capture->toolStrip()->arrowButton()->click();
    drag(capture, QPoint(700, 520), QPoint(560, 400));
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(900, 300), capture->mapToGlobal(QPoint(900, 300)));
    QCoreApplication::sendEvent(capture, &click);
    QTRY_VERIFY(capture->contextMenu() && capture->contextMenu()->isVisible());
    QCOMPARE(capture->contextMenu()->actions().at(1)->text(), exitEntry);
    QVERIFY(QTest::qWaitForWindowExposed(capture->contextMenu()));
    QCoreApplication::processEvents();
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    QVERIFY(screen.save(mediatest::artifactFolder() + QStringLiteral("/capture-drawing-%1.png").arg(language)));
    capture->contextMenu()->close();
    endWithEscape(capture);
}

VELMORA_COMPOSER_TEST_MAIN(CapscreenWidgetTest)
#include "CapscreenWidgetTest.moc"
