// The region capture's handling of the mouse, the keyboard and the context menu.
#include "composer/CapscreenWidget.h"

#include "composer/CapscreenToolsWidget.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace {

// Handles run clockwise from the top left, so opposite ones, such as 1 and 5, share a cursor. 0,
// for no handle, gets the arrow and never reaches the table.
Qt::CursorShape handleCursor(int handle)
{
    static const Qt::CursorShape cursors[] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor,   Qt::SizeBDiagCursor,
                                              Qt::SizeHorCursor,   Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                              Qt::SizeBDiagCursor, Qt::SizeHorCursor};
    return handle >= 1 && handle <= 8 ? cursors[handle - 1] : Qt::ArrowCursor;
}

} // namespace

// The first press starts the selection. Later ones move it or start a shape when inside it, and
// resize it when on a handle; a press elsewhere changes nothing, so a new selection needs
// cancelSelectedRect() first.
void CapscreenWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->pos();
    if (m_state == Idle) {
        m_state = Selecting;
        m_selectionStart = m_selectionEnd = point;
    }
    // Just after the first press the state is Selecting, for which handleAt() gives 0 and
    // currentRect() is empty, so neither branch below is taken.
    const int handle = handleAt(point);
    if (currentRect().contains(point) && handle == 0) {
        switch (m_tool) {
        case NoTool:
            m_state = Moving;
            m_moveStart = m_moveEnd = point; // a click without a drag leaves the selection where it is
            break;
        case RectTool:
            m_state = DrawingRect;
            break;
        case ArrowTool:
            m_state = DrawingArrow;
            break;
        case TextTool:
            m_state = DrawingText;
            break;
        case LineTool:
            m_state = DrawingLine;
            break;
        }
        // An arrow's end is left as it is, since paintShapes() holds back an arrow with a null
        // end. The other shapes take the press point when they have no end, or they would first be
        // drawn towards 0, 0.
        if (m_tool == ArrowTool) {
            m_shapeStart = point;
        } else if (m_tool != NoTool) {
            m_shapeStart = point;
            if (m_shapeEnd.isNull())
                m_shapeEnd = point;
        }
    } else if (handle != 0) {
        m_state = Resizing;
        m_draggedHandle = handle;
        m_moveStart = m_moveEnd = point;
    }
    refresh();
}

void CapscreenWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->pos();
    switch (m_state) {
    case Selecting:
        m_selectionEnd = point;
        refresh();
        break;
    case Moving:
    case Resizing:
        m_moveEnd = point;
        refresh();
        break;
    case DrawingRect:
    case DrawingArrow:
    case DrawingText:
    case DrawingLine:
        m_shapeEnd = point;
        refresh();
        break;
    // In a settled state a move changes only the cursor, so nothing is repainted.
    default:
        break;
    }
    updateCursor(point);
    // Without tracking, Qt sends moves only while a button is held. The first drag switches it on,
    // and from then on the cursor also follows the free pointer over the selection and its
    // handles.
    setMouseTracking(true);
}

void CapscreenWidget::updateCursor(const QPoint& point)
{
    switch (m_state) {
    case Idle:
    case Selecting:
        setCursor(Qt::CrossCursor);
        break;
    case Selected:
    case Moved:
    case Resized:
        // The handles lie outside the selection, so the two tests cannot both hold. Away from
        // both, handleAt() gives 0 and the cursor is the arrow.
        setCursor(currentRect().contains(point) ? Qt::OpenHandCursor : handleCursor(handleAt(point)));
        break;
    case Moving:
        setCursor(Qt::OpenHandCursor);
        break;
    case Resizing:
        setCursor(handleCursor(m_draggedHandle));
        break;
    default:
        setCursor(Qt::ArrowCursor);
        break;
    }
}

void CapscreenWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->pos();
    // After a move, a resize or a rectangle, the selection as drawn becomes the base of what
    // follows.
    const auto settle = [this](const QRect& selection) {
        m_selectionStart = selection.topLeft();
        // QRect's bottom right is inclusive while rectFromPoints() takes the difference. A
        // selection over columns 10 to 109 is stored as 10 and 110, which gives the width 100
        // again; without the added 1 each move would shave off a pixel.
        m_selectionEnd = selection.bottomRight() + QPoint(1, 1);
        m_moveStart = m_moveEnd = m_shapeStart = m_shapeEnd = QPoint();
    };
    switch (m_state) {
    case Selecting:
        m_selectionEnd = point;
        m_state = Selected;
        break;
    case Moving:
        m_moveEnd = point;
        // The rectangle is worked out before settle() runs, which then clears the move points that
        // it came from.
        settle(movedRect());
        m_state = Moved;
        break;
    case Resizing:
        m_moveEnd = point;
        settle(resizedRect());
        m_state = Resized;
        break;
    case DrawingRect:
        m_shapeEnd = point;
        m_rectangles << rectFromPoints(m_shapeStart, m_shapeEnd);
        settle(movedRect());
        m_state = RectDrawn;
        break;
    case DrawingArrow:
        m_shapeEnd = point;
        if (!m_shapeEnd.isNull()) {
            m_arrows << QLineF(m_shapeStart, m_shapeEnd);
            m_arrowHeads << capture::arrowHead(m_shapeStart, m_shapeEnd);
        }
        m_state = ArrowDrawn;
        break;
    // No list takes this stroke; only the state changes.
    case DrawingText:
        m_shapeEnd = point;
        m_state = TextDrawn;
        break;
    case DrawingLine:
        m_shapeEnd = point;
        m_lines << QLineF(m_shapeStart, m_shapeEnd);
        m_state = LineDrawn;
        break;
    // Reached when the press started nothing, for instance beside the selection.
    default:
        return;
    }
    refresh();
}

// The first click's press and release come before this event, so they have already settled the
// state. The picture goes out through finishPixmap without the drawn shapes, and no file is
// written here.
void CapscreenWidget::mouseDoubleClickEvent(QMouseEvent*)
{
    if (!isSettledState())
        return;
    emit finishPixmap(selectedPicture());
    endCapture();
}

void CapscreenWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        slotCancelButtonClicked();
    else
        event->ignore();
}

// popup() returns at once, so the menu has to outlive this call; it frees itself on closing, and
// the QPointer m_contextMenu then turns null. With nothing selected currentRect() is empty, so the
// choices are reselect and exit.
void CapscreenWidget::contextMenuEvent(QContextMenuEvent* event)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (currentRect().contains(event->pos())) {
        menu->addAction(m_saveImageText, this, &CapscreenWidget::savePixmap);
    } else {
        menu->addAction(m_reselectText, this, &CapscreenWidget::cancelSelectedRect);
        menu->addAction(m_exitText, this, &CapscreenWidget::endCapture);
    }
    m_contextMenu = menu;
    menu->popup(event->globalPos());
}
