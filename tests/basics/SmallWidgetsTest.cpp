// The picture button's faces by state, and the clickable label.
#include "basics/ClickableLabel.h"
#include "basics/ToolbarPushButton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The expected side of the comparison: the picture stretched to the button's size on a transparent
// ground. Size and format match those of face(), so the two images can be compared pixel by pixel.
QImage pictureAt(const QString& path, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawPixmap(QRect(QPoint(0, 0), size), QPixmap(path));
    return image;
}

// Renders with DrawChildren alone, leaving out the window background: a pixel the button does not
// paint itself stays transparent. The fill is needed because a new QImage holds undefined pixels.
QImage face(ToolbarPushButton& button)
{
    QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Delivers the event directly and synchronously, so the widget need not be shown and its state can
// be checked as soon as this returns.
void send(QWidget* widget, QEvent::Type type, Qt::MouseButton button)
{
    if (type == QEvent::Enter || type == QEvent::Leave) {
        QEvent event(type);
        QApplication::sendEvent(widget, &event);
        return;
    }
    const QPoint pos(5, 5);
    // Qt's buttons() tells what is held after the event: a press includes its own button, a
    // release no longer does.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class SmallWidgetsTest : public QObject {
    Q_OBJECT

private slots:
    void pictureByState_data();
    void pictureByState();
    void missingStatePictureLeavesFaceEmpty();
    void clickStillWorks();
    void clickableLabelReportsEveryPress();
};

void SmallWidgetsTest::pictureByState_data()
{
    QTest::addColumn<QString>("events"); // e enter, l leave, p left press, r right press, u release
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("picture");
    // clang-format off
    QTest::newRow("at rest") << "" << 0 << ":/toolbar/close";
    QTest::newRow("hovered") << "e" << 1 << ":/toolbar/close_hover";
    QTest::newRow("pressed") << "ep" << 2 << ":/toolbar/close_pressed";
    // Only the left button leads to the pressed face; after a right press the state stays 1.
    QTest::newRow("right press keeps hover") << "er" << 1 << ":/toolbar/close_hover";
    // The pointer is still inside after the release, yet the state is 0, not 1: hover comes back
    // only with a new Enter, as the last row checks.
    QTest::newRow("released over the button shows normal") << "epu" << 0 << ":/toolbar/close";
    QTest::newRow("left") << "el" << 0 << ":/toolbar/close";
    QTest::newRow("released, left and entered again") << "epule" << 1 << ":/toolbar/close_hover";
    // clang-format on
}

void SmallWidgetsTest::pictureByState()
{
    QFETCH(QString, events);
    QFETCH(int, state);
    QFETCH(QString, picture);
    ToolbarPushButton button(":/toolbar/close");
    QCOMPARE(button.size(), QSize(25, 20));
    for (QChar event : events) {
        switch (event.toLatin1()) {
        case 'e':
            send(&button, QEvent::Enter, Qt::NoButton);
            break;
        case 'l':
            send(&button, QEvent::Leave, Qt::NoButton);
            break;
        case 'p':
            send(&button, QEvent::MouseButtonPress, Qt::LeftButton);
            break;
        case 'r':
            send(&button, QEvent::MouseButtonPress, Qt::RightButton);
            break;
        case 'u':
            send(&button, QEvent::MouseButtonRelease, Qt::LeftButton);
            break;
        }
    }
    QCOMPARE(button.state(), state);
    QCOMPARE(button.currentPicturePath(), picture);
    // The number and the path could be right while the painting is not, so the pixels are compared
    // too.
    QCOMPARE(face(button), pictureAt(picture, button.size()));
}

// With no picture for the hovered state the button must not fall back to the one at rest: each
// pixel has to keep alpha 0.
void SmallWidgetsTest::missingStatePictureLeavesFaceEmpty()
{
    ToolbarPushButton button(":/logo/logo16"); // has no "_hover" picture
    send(&button, QEvent::Enter, Qt::NoButton);
    const QImage image = face(button);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(qAlpha(image.pixel(x, y)), 0);
}

// The button handles mouse events for its faces; this checks that press and release still reach
// QPushButton, which emits clicked once for the pair.
void SmallWidgetsTest::clickStillWorks()
{
    ToolbarPushButton button(":/toolbar/min");
    QSignalSpy clicked(&button, &QPushButton::clicked);
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

// Three presses with three different buttons and no release between them give three signals, so
// the label reports on the press itself.
void SmallWidgetsTest::clickableLabelReportsEveryPress()
{
    ClickableLabel label;
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    QSignalSpy clicked(&label, &ClickableLabel::signalClicked);
    send(&label, QEvent::MouseButtonPress, Qt::LeftButton);
    send(&label, QEvent::MouseButtonPress, Qt::RightButton);
    send(&label, QEvent::MouseButtonPress, Qt::MiddleButton);
    QCOMPARE(clicked.count(), 3);
}

QTEST_MAIN(SmallWidgetsTest)
#include "SmallWidgetsTest.moc"
