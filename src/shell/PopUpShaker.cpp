/*
 * Shakes a pop-up with two timers that share m_stepCounter and m_home. The shake timer starts a
 * round every 3 seconds; the step timer then moves the window around m_home, one offset per tick,
 * until the round is complete. Hiding the window reaches stopShaking through the event filter,
 * which ends both.
 */
#include "PopUpShaker.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

PopUpShaker::PopUpShaker(QWidget* window)
    : QObject(window)
    , m_window(window)
    , m_shakeTimer(new QTimer(this))
    , m_stepTimer(new QTimer(this))
{
    m_shakeTimer->setInterval(shakeIntervalMs);
    m_stepTimer->setInterval(stepIntervalMs);
    connect(m_shakeTimer, &QTimer::timeout, this, &PopUpShaker::slotShakeTimerTimeout);
    connect(m_stepTimer, &QTimer::timeout, this, &PopUpShaker::slotMoveWindowTimeout);
    window->installEventFilter(this);
    m_home = homePosition();
    window->move(m_home);
}

QPoint PopUpShaker::homePosition()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return QPoint(area.x() + area.width() - 255, area.y() + area.height() - 155);
}

void PopUpShaker::startShaking(const QPoint& place)
{
    // A round cut short must not leave its count behind, or the next one would begin midway and
    // make fewer moves.
    m_stepTimer->stop();
    m_stepCounter = 0;
    // The place counts only while the window is hidden, so a caller that wants it used must call
    // this before showing the window.
    if (!m_window->isVisible())
        m_home = place;
    m_window->move(m_home);
    m_shakeTimer->start();
}

void PopUpShaker::stopShaking()
{
    m_shakeTimer->stop();
    m_stepTimer->stop();
    m_stepCounter = 0;
}

bool PopUpShaker::isShaking() const
{
    return m_shakeTimer->isActive() || m_stepTimer->isActive();
}

void PopUpShaker::slotShakeTimerTimeout()
{
    m_shakeTimer->start();
    m_stepTimer->start();
}

void PopUpShaker::slotMoveWindowTimeout()
{
    m_stepTimer->stop();
    // The tick after the 20th move only resets the counter and leaves the step timer stopped. A
    // round thus takes 21 ticks, about 840 ms, and is over well before the next.
    if (m_stepCounter >= shakeSteps) {
        m_stepCounter = 0;
        return;
    }
    ++m_stepCounter;
    static const QPoint offsets[4] = {
        {0, 0}, {0, -shakeDistance}, {-shakeDistance, -shakeDistance}, {-shakeDistance, 0}};
    // Counts 1, 2, 3 and 4 give up, up-left, left and home; 20 % 4 is 0, so the last move ends at
    // home.
    m_window->move(m_home + offsets[m_stepCounter % 4]);
    m_stepTimer->start();
}

void PopUpShaker::mousePress(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragOffset = event->globalPos() - m_window->frameGeometry().topLeft();
}

void PopUpShaker::mouseMove(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        m_window->move(event->globalPos() - m_dragOffset);
}

bool PopUpShaker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Hide)
        stopShaking();
    return QObject::eventFilter(watched, event);
}
