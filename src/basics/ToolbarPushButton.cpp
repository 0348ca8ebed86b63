/*
 * Pointer events choose one of three states, and each change schedules a repaint that loads the
 * picture for the new state. The handlers pass their events on to QPushButton, which still does
 * the click handling.
 */
#include "ToolbarPushButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

ToolbarPushButton::ToolbarPushButton(const QString& picturePath, QWidget* parent)
    : QPushButton(parent)
    , m_picturePath(picturePath)
{
    setFixedSize(25, 20);
}

QString ToolbarPushButton::currentPicturePath() const
{
    switch (m_state) {
    case Hovered:
        return m_picturePath + QStringLiteral("_hover");
    case Pressed:
        return m_picturePath + QStringLiteral("_pressed");
    default:
        return m_picturePath;
    }
}

void ToolbarPushButton::setState(int state)
{
    m_state = state;
    update();
}

void ToolbarPushButton::mousePressEvent(QMouseEvent* event)
{
    // Other mouse buttons leave the face as it was.
    if (event->button() == Qt::LeftButton)
        setState(Pressed);
    QPushButton::mousePressEvent(event);
}

void ToolbarPushButton::mouseReleaseEvent(QMouseEvent* event)
{
    setState(Normal);
    QPushButton::mouseReleaseEvent(event);
}

void ToolbarPushButton::enterEvent(QEvent* event)
{
    setState(Hovered);
    QPushButton::enterEvent(event);
}

void ToolbarPushButton::leaveEvent(QEvent* event)
{
    setState(Normal);
    QPushButton::leaveEvent(event);
}

// The base class's painting is not called, so no native frame or label appears; the picture is
// stretched to the button's whole area.
void ToolbarPushButton::paintEvent(QPaintEvent*)
{
    // A missing picture leaves the face empty.
    const QPixmap picture(currentPicturePath());
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(rect(), picture);
}
