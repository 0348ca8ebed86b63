/*
 * Holds the capture's state, paints it and hands the picture out. Input changes the state and the
 * raw points; refresh() then derives m_selection and its handles from them, places the tool strip
 * and asks for a repaint of the old and new decorations, which paintEvent() draws. The strip's
 * tool signals only set m_tool, which the next mouse press reads. Saving, cancelling and double
 * clicking lead to endCapture(), which clears the shapes and the state, so the picture has to be
 * taken before it.
 */
#include "composer/CapscreenWidget.h"

#include "composer/CapscreenToolsWidget.h"
#include "hub/SingleApplication.h"
#include "storage/FileNames.h"
#include "storage/SafeFileName.h"
#include "storage/TimeStrings.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

// Alpha 100 of 255 takes about 39 percent of the light from the desktop, so the selection, drawn
// unshaded, stands out.
const QColor kShade(0, 0, 0, 100);
const QColor kHandleColor(0, 0, 255);
const QColor kTipBoxColor(100, 100, 100, 200);
const QColor kCoordinateBoxColor(239, 234, 228, 200);

QPen capturePen(const QColor& color)
{
    return QPen(color, 2, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin);
}

// A line drawn upwards or to the left gives a negative height or width, which normalized() turns
// round; toAlignedRect() then rounds outwards, so the repaint loses no part of the line.
QRect lineBounds(const QLineF& line)
{
    return QRectF(line.p1(), line.p2()).normalized().toAlignedRect();
}

} // namespace

// The desktop is grabbed here, before the window can be shown, so the capture does not appear in
// its own picture. Without a primary screen the pixmap stays null and the area 0 by 0.
CapscreenWidget::CapscreenWidget(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_toolStrip(new CapscreenToolsWidget)
{
    m_saveImageText = tr("save image");
    m_reselectText = tr("reselect");
    m_exitText = tr("exit");
    m_imagesFilter = tr("Images (*.jpg *.png *.bmp)");
    // Qt does not clear the window before a paint; paintEvent() lays the desktop down first
    // instead.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connectToolStrip();
    resetSelection();

    QRect screenGeometry;
    QPixmap desktop;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        screenGeometry = screen->geometry();
        desktop = screen->grabWindow(0, screenGeometry.x(), screenGeometry.y(), screenGeometry.width(),
                                     screenGeometry.height());
    }
    loadBackgroundPixmap(desktop, 0, 0, screenGeometry.width(), screenGeometry.height());
    setGeometry(screenGeometry);
    setWindowState(Qt::WindowFullScreen | Qt::WindowActive);
}

CapscreenWidget::~CapscreenWidget()
{
    // The strip was made without a parent, so Qt does not free it along with this window.
    delete m_toolStrip;
}

void CapscreenWidget::connectToolStrip()
{
    CapscreenToolsWidget* strip = m_toolStrip;
    connect(strip, &CapscreenToolsWidget::signalRectButtonChecked, this, &CapscreenWidget::slotRectButtonClicked);
    connect(strip, &CapscreenToolsWidget::signalArrowButtonChecked, this, &CapscreenWidget::slotArrowButtonClicked);
    connect(strip, &CapscreenToolsWidget::signalTextButtonChecked, this, &CapscreenWidget::slotTextButtonClicked);
    connect(strip, &CapscreenToolsWidget::signalLineButtonChecked, this, &CapscreenWidget::slotLineButtonClicked);
    connect(strip, &CapscreenToolsWidget::signalRectButtonUnChecked, this, &CapscreenWidget::slotRectButtonUnClicked);
    connect(strip, &CapscreenToolsWidget::signalArrowButtonUnChecked, this, &CapscreenWidget::slotArrowButtonUnClicked);
    connect(strip, &CapscreenToolsWidget::signalTextButtonUnChecked, this, &CapscreenWidget::slotTextButtonUnClicked);
    connect(strip, &CapscreenToolsWidget::signalLineButtonUnChecked, this, &CapscreenWidget::slotLineButtonUnClicked);
    connect(strip, &CapscreenToolsWidget::signalCancelButtonChecked, this, &CapscreenWidget::slotCancelButtonClicked);
    connect(strip, &CapscreenToolsWidget::signalOkButtonChecked, this, &CapscreenWidget::slotOkButtonClicked);
}

// The area takes the primary screen's size even where the pixmap's differs; the pixmap's own size
// counts only when there is no screen.
void CapscreenWidget::loadBackgroundPixmap(const QPixmap& bgPixmap)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->geometry().size() : bgPixmap.size();
    loadBackgroundPixmap(bgPixmap, 0, 0, size.width(), size.height());
}

// The position is where the background's top left corner lies in the window; the size bounds both
// the shade and the moves of the selection. m_selection keeps its old value until the next
// refresh(), which does no harm because painting in Idle does not read it.
void CapscreenWidget::loadBackgroundPixmap(const QPixmap& bgPixmap, int x, int y, int width, int height)
{
    m_background = bgPixmap;
    m_origin = QPoint(x, y);
    m_width = width;
    m_height = height;
    resetSelection();
    m_painted = tipBoxRect(); // what Idle draws over the shaded desktop
    update();
}

// Leaves m_selection and the finished shapes alone: refresh() recomputes the one and endCapture()
// clears the others. Null move points mean a zero offset in movedRect(), and a null m_shapeEnd
// means that no stroke has an end yet.
void CapscreenWidget::resetSelection()
{
    m_handles.fill(QRect());
    m_selectionStart = m_selectionEnd = m_moveStart = m_moveEnd = m_shapeStart = m_shapeEnd = QPoint();
    m_state = Idle;
    m_tool = NoTool;
    setCursor(Qt::CrossCursor);
}

void CapscreenWidget::cancelSelectedRect()
{
    // The state is reset first because refresh() must see Idle: it then erases the old decorations
    // and does not bring back the strip that resetTools() has just hidden.
    resetSelection();
    m_toolStrip->resetTools();
    refresh();
}

// Rests on the order of the enum: DrawingRect (8) and everything after it count as drawing,
// finished shapes such as RectDrawn included. A state added at the end would count too.
bool CapscreenWidget::isDrawingState() const
{
    return m_state >= DrawingRect;
}

bool CapscreenWidget::isSettledState() const
{
    return m_state == Selected || m_state == Moved || m_state == Resized || m_state == RectDrawn ||
        m_state == ArrowDrawn || m_state == TextDrawn || m_state == LineDrawn;
}

int CapscreenWidget::handleAt(const QPoint& point) const
{
    // refresh() fills the handles during Selecting as well, so without this test a point could hit
    // a handle of a selection that is still being dragged out.
    if (m_state == Idle || m_state == Selecting)
        return 0;
    return capture::handleAt(m_handles, point);
}

// Not const, because capture::movedRect() writes the end of the move, held within the window, back
// to m_moveEnd.
QRect CapscreenWidget::movedRect()
{
    return capture::movedRect(m_selectionStart, m_selectionEnd, m_moveStart, m_moveEnd, m_width, m_height);
}

// Starts from the selection as it was at the press. Its two points change only on the release, so
// successive mouse moves do not add up.
QRect CapscreenWidget::resizedRect() const
{
    return capture::resizedRect(rectFromPoints(m_selectionStart, m_selectionEnd), m_draggedHandle, m_moveEnd);
}

QRect CapscreenWidget::currentRect() const
{
    switch (m_state) {
    case Idle:
    case Selecting:
        return QRect();
    case Moving: {
        // The copy takes the limiting that capture::movedRect() does, so this query leaves
        // m_moveEnd as it was.
        QPoint moveEnd = m_moveEnd;
        return capture::movedRect(m_selectionStart, m_selectionEnd, m_moveStart, moveEnd, m_width, m_height);
    }
    case Resizing:
        return resizedRect();
    default:
        return rectFromPoints(m_selectionStart, m_selectionEnd);
    }
}

QRect CapscreenWidget::selectionForState()
{
    switch (m_state) {
    case Idle:
        return QRect();
    case Selecting:
    case Selected:
        return rectFromPoints(m_selectionStart, m_selectionEnd);
    case Resizing:
        return resizedRect();
    case Resized: // settled on the release: the selection points hold the result
        return rectFromPoints(m_selectionStart, m_selectionEnd);
    default: // moving, moved and every drawing state
        return movedRect();
    }
}

QRect CapscreenWidget::tipBoxRect() const
{
    return QRect((m_width - m_tipBoxSize.width()) / 2, (m_height - m_tipBoxSize.height()) / 2, m_tipBoxSize.width(),
                 m_tipBoxSize.height());
}

// A top of 200 puts the box at 150, where its 50 rows end right above the selection. A top of 30
// leaves no room for that, so the box stays at 30 and overlaps the selection.
QRect CapscreenWidget::coordinateBoxRect() const
{
    const int top = m_selection.top() > 50 ? m_selection.top() - 50 : m_selection.top();
    return QRect(QPoint(m_selection.left() + 5, top), m_coordinateBoxSize);
}

QString CapscreenWidget::coordinateText() const
{
    return tr(" 坐标信息\n x:%1 y:%2\n w:%3 h:%4")
        .arg(m_selection.left(), 4)
        .arg(m_selection.top(), 4)
        .arg(m_selection.width(), 4)
        .arg(m_selection.height(), 4);
}

// Has to cover all that paintEvent() draws over the shade in the present state. refresh() repaints
// nothing beyond these bounds, so anything drawn outside them would be left behind as a trail.
QRect CapscreenWidget::decorationBounds() const
{
    if (m_state == Idle)
        return tipBoxRect();
    // The outline's pen and the handles reach up to 8 pixels beyond the selection.
    QRect bounds = m_selection.adjusted(-10, -10, 10, 10);
    if (isDrawingState()) {
        QRect shapes = QRect(m_shapeStart, m_shapeEnd).normalized();
        for (const QRect& rectangle : m_rectangles)
            shapes |= rectangle;
        for (const QLineF& arrow : m_arrows)
            shapes |= lineBounds(arrow);
        for (const QLineF& line : m_lines)
            shapes |= lineBounds(line);
        // A head's corners lie 20 pixels from its tip and half the pen adds 1, so 22 is enough; a
        // bigger head or a wider pen needs a bigger margin.
        bounds |= shapes.adjusted(-22, -22, 22, 22); // the pen and an arrow's head
    } else {
        bounds |= coordinateBoxRect();
    }
    return bounds;
}

// To be called after a change of state or points. m_selection is set first because the handles,
// the strip's place and the bounds are all worked out from it.
void CapscreenWidget::refresh()
{
    m_selection = selectionForState();
    if (m_state == Idle)
        m_handles.fill(QRect());
    else
        m_handles = capture::handleRects(m_selection);
    if (m_state != Idle && !isDrawingState())
        placeToolStrip();
    // Repainting the old bounds erases what was drawn there. Two rectangles in a region, rather
    // than one around both, leave the space between them untouched when they lie apart.
    const QRect now = decorationBounds();
    update(QRegion(m_painted).united(now));
    m_painted = now;
}

void CapscreenWidget::placeToolStrip()
{
    if (!isVisible())
        return;
    // The size must be settled before the place is reckoned from it. For a selection with top 200
    // and height 300 and a strip 40 high, the top is 150 + 300 + 40 + 15 = 505, a little below the
    // selection's last row, 499.
    m_toolStrip->adjustSize();
    const QRect box = coordinateBoxRect();
    const QPoint place(m_selection.right() - m_toolStrip->width(),
                       box.top() + m_selection.height() + m_toolStrip->height() + 15);
    m_toolStrip->move(mapToGlobal(place));
    if (m_toolStrip->isHidden())
        m_toolStrip->show();
    m_toolStrip->raise();
}

// Shapes are kept in window coordinates. The window paints them with a zero offset, the picture
// with the selection's top left: a rectangle at 120, 70 in a selection at 100, 50 lands at 20, 20.
// Outside the drawing states nothing is painted, though the lists are kept.
void CapscreenWidget::paintShapes(QPainter& painter, const QPoint& offset) const
{
    if (!isDrawingState())
        return;
    painter.save();
    painter.translate(-offset);
    painter.setPen(capturePen(Qt::red));
    painter.setBrush(Qt::NoBrush);
    for (const QRect& rectangle : m_rectangles)
        painter.drawRect(rectangle);
    // The shape under the mouse joins its list only on the release, so until then it is painted
    // from the two shape points.
    if (m_state == DrawingRect)
        painter.drawRect(rectFromPoints(m_shapeStart, m_shapeEnd));
    for (const QLineF& line : m_lines)
        painter.drawLine(line);
    if (m_state == DrawingLine)
        painter.drawLine(QLineF(m_shapeStart, m_shapeEnd));
    const auto drawArrow = [&painter](const QLineF& shaft, const QPolygonF& head) {
        painter.drawLine(shaft);
        if (head.isEmpty())
            return;
        painter.setBrush(Qt::red);
        painter.drawPolygon(head, Qt::OddEvenFill);
        painter.setBrush(Qt::NoBrush);
    };
    // The two lists share an index, so whatever adds an arrow must add a head as well, even an
    // empty one.
    for (int i = 0; i < m_arrows.size(); ++i)
        drawArrow(m_arrows.at(i), m_arrowHeads.at(i));
    // While the end is still null, an arrow would point to the window's corner at 0, 0.
    if (m_state == DrawingArrow && !m_shapeEnd.isNull())
        drawArrow(QLineF(m_shapeStart, m_shapeEnd), capture::arrowHead(m_shapeStart, m_shapeEnd));
    painter.restore();
}

void CapscreenWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(capturePen(Qt::blue));
    painter.drawPixmap(m_origin, m_background);
    painter.fillRect(QRect(m_origin, QSize(m_width, m_height)), kShade);
    if (m_state == Idle) {
        const QRect tip = tipBoxRect();
        painter.fillRect(tip, kTipBoxColor);
        painter.setPen(Qt::white);
        painter.drawText(tip, Qt::AlignCenter,
                         tr("温馨提示\n鼠标拖动进行截屏;截屏区域内右键保存;\n截屏区域外右键取消;ESC退出;"));
        return;
    }
    painter.drawRect(m_selection);
    // drawPixmap() takes a source width or height of 0 as the rest of the pixmap, so without this
    // test a press with no drag would uncover the desktop from there to its bottom right corner.
    // Drawn after the outline, the picture also covers the part of the pen that falls inside.
    if (m_selection.width() > 0 && m_selection.height() != 0)
        painter.drawPixmap(m_selection.topLeft(), m_background, m_selection.translated(-m_origin));
    for (const QRect& handle : m_handles)
        painter.fillRect(handle, kHandleColor);
    paintShapes(painter, QPoint());
    if (!isDrawingState()) {
        const QRect box = coordinateBoxRect();
        painter.fillRect(box, kCoordinateBoxColor);
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, coordinateText());
    }
}

// Holds no shapes. QPixmap::copy() clips to the background and takes an empty rectangle to mean
// the whole pixmap.
QPixmap CapscreenWidget::selectedPicture() const
{
    return m_background.copy(m_selection.translated(-m_origin));
}

QPixmap CapscreenWidget::capturedPicture() const
{
    QPixmap picture = selectedPicture();
    if (!picture.isNull() && isDrawingState()) {
        QPainter painter(&picture);
        paintShapes(painter, m_selection.topLeft());
    }
    return picture;
}

// open() returns at once, and the picture is made only when a name has been chosen. A failed write
// leaves the capture open, so another name can be tried, unlike with the OK button.
void CapscreenWidget::savePixmap()
{
    auto* dialog = new QFileDialog(this, m_saveImageText, QDir::currentPath(), m_imagesFilter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& name) {
        if (name.trimmed().isEmpty())
            return;
        if (!capturedPicture().save(name)) {
            if (SingleApplication* app = appInstance())
                app->showTrayWarning(m_saveImageText, tr("The picture could not be saved as %1.").arg(name));
            return;
        }
        endCapture();
    });
    dialog->open();
}

// The path is built first so that the warning can name it. The condition stops at the first
// failure: no folder, no picture or no file written. The capture ends either way, but the path is
// emitted only after a successful save.
void CapscreenWidget::slotOkButtonClicked()
{
    const QString folder = QDir::cleanPath(userDataDir(QStringLiteral("captured_images")));
    const QString user = appInstance() ? appInstance()->username() : QString();
    const QString path =
        uniqueFilePath(folder, user + QLatin1Char('_') + currentTimeStampString() + QStringLiteral(".png"));
    const QPixmap picture = capturedPicture();
    if (privateUserDataDir(QStringLiteral("captured_images")).isEmpty() || picture.isNull() ||
        !picture.save(path, "PNG")) {
        if (SingleApplication* app = appInstance())
            app->showTrayWarning(tr("capture picture"), tr("The picture could not be saved as %1.").arg(path));
        endCapture();
        return;
    }
    emit signalCapturedPixmap(path);
    endCapture();
}

void CapscreenWidget::slotCancelButtonClicked()
{
    endCapture();
}

// deleteLater() waits for the event loop, so the button, menu or dialog handler that led here can
// still return into a living object. A second call may arrive in the meantime, and m_ended makes
// it do nothing.
void CapscreenWidget::endCapture()
{
    if (m_ended)
        return;
    m_ended = true;
    hide();
    m_toolStrip->resetTools();
    m_rectangles.clear();
    m_arrows.clear();
    m_arrowHeads.clear();
    m_lines.clear();
    resetSelection();
    deleteLater();
}

void CapscreenWidget::slotRectButtonClicked()
{
    m_tool = RectTool;
}

void CapscreenWidget::slotArrowButtonClicked()
{
    m_tool = ArrowTool;
}

void CapscreenWidget::slotTextButtonClicked()
{
    m_tool = TextTool;
}

void CapscreenWidget::slotLineButtonClicked()
{
    m_tool = LineTool;
}

// With no tool left, a press inside the selection moves it again instead of starting a shape.
void CapscreenWidget::slotRectButtonUnClicked()
{
    m_tool = NoTool;
}

void CapscreenWidget::slotArrowButtonUnClicked()
{
    m_tool = NoTool;
}

void CapscreenWidget::slotTextButtonUnClicked()
{
    m_tool = NoTool;
}

void CapscreenWidget::slotLineButtonUnClicked()
{
    m_tool = NoTool;
}
