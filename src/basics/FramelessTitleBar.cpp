/*
 * Builds the parts of a title bar as children of a caller's window and moves that window when its
 * top strip is dragged. The window forwards its mouse events here: a press stores the pointer's
 * offset, and later moves place the window from that offset, so the press has to be forwarded
 * first. The painting, row and button helpers are static and keep no state.
 */
#include "FramelessTitleBar.h"

#include "basics/ToolbarPushButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

const QColor bandBlue(22, 140, 204);

} // namespace

// The labels and buttons are children of `window`, which deletes them; the members only point at
// them. They are not laid out here: the caller puts them in a row.
FramelessTitleBar::FramelessTitleBar(QWidget* window, int dragZoneBottom, const QString& caption, const QString& minTip,
                                     const QString& closeTip)
    : m_window(window)
    , m_dragZoneBottom(dragZoneBottom)
    , m_logoLabel(new QLabel(window))
    , m_captionLabel(new QLabel(caption, window))
    , m_minButton(new ToolbarPushButton(QStringLiteral(":/toolbar/min"), window))
    , m_closeButton(new ToolbarPushButton(QStringLiteral(":/toolbar/close"), window))
{
    m_logoLabel->setPixmap(QPixmap(QStringLiteral(":/logo/logo16")));
    m_captionLabel->setTextFormat(Qt::PlainText);
    makeTextWhite(m_captionLabel);
    m_minButton->setToolTip(minTip);
    m_closeButton->setToolTip(closeTip);
    makeClickOnly({m_minButton, m_closeButton});
}

void FramelessTitleBar::makeClickOnly(std::initializer_list<QPushButton*> buttons)
{
    for (QPushButton* button : buttons) {
        button->setFocusPolicy(Qt::NoFocus);
        // In a dialog a push button is auto-default unless told otherwise, and Enter could then
        // press it even without the focus policy above.
        button->setAutoDefault(false);
    }
}

// The row has no parent yet, so the caller must install it in a widget or layout. For example
// {logo, caption, nullptr, min, close} pushes the last two to the right edge.
QHBoxLayout* FramelessTitleBar::makeRow(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets) {
        if (widget)
            row->addWidget(widget);
        else
            row->addStretch();
    }
    return row;
}

bool FramelessTitleBar::inStrip(const QMouseEvent* event) const
{
    // The limit itself belongs to the strip: with a limit of 30, y = 30 is in and y = 31 is out.
    // There is no upper limit, so a drag whose pointer runs above the window (negative y) goes on.
    return event->pos().y() <= m_dragZoneBottom;
}

bool FramelessTitleBar::mousePress(QMouseEvent* event)
{
    if (!inStrip(event) || event->button() != Qt::LeftButton)
        return false;
    // The pointer's distance from the frame's top-left corner, taken from the window's own
    // coordinates: the place the toolkit holds for a window that a window manager has just
    // placed can lag behind the place on the screen, and a drag would then jump.
    m_dragPosition = event->pos() + (m_window->geometry().topLeft() - m_window->frameGeometry().topLeft());
    event->accept();
    return true;
}

bool FramelessTitleBar::mouseMove(QMouseEvent* event)
{
    // A move event names no single button, so the held buttons are tested here, not `button()` as
    // in the press.
    if (!inStrip(event) || !(event->buttons() & Qt::LeftButton))
        return false;
    // `move()` places the frame's corner, which is why the offset is measured from there. With an
    // offset of (40, 10) and the pointer at (500, 300) on the screen, the window goes to (460,
    // 290).
    m_window->move(event->globalPos() - m_dragPosition);
    event->accept();
    return true;
}

bool FramelessTitleBar::mouseDoubleClick(QMouseEvent* event)
{
    if (!inStrip(event) || !m_doubleClick)
        return false;
    m_doubleClick();
    return true;
}

void FramelessTitleBar::paintBand(QWidget* window, int whiteFrom)
{
    QPainter painter(window);
    painter.setPen(bandBlue);
    painter.setBrush(bandBlue);
    painter.drawRect(window->rect());
    // Without this the white part would get a blue outline from the pen set above.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(QRect(0, whiteFrom, window->width(), window->height() - whiteFrom));
}

void FramelessTitleBar::makeTextWhite(QWidget* widget)
{
    QPalette palette = widget->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, Qt::white);
    widget->setPalette(palette);
}
