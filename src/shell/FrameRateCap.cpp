/*
 * Filters a window's UpdateRequest events: one that comes too soon after the last frame is
 * swallowed, and a single-shot timer posts it again, back through the same filter.
 */
#include "shell/FrameRateCap.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

FrameRateCap::FrameRateCap(QWidget* window, MonotonicClock clock)
    : QObject(window)
    , m_window(window)
    , m_clock(std::move(clock))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &FrameRateCap::release);
    window->installEventFilter(this);
}

bool FrameRateCap::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window || event->type() != QEvent::UpdateRequest)
        return false;
    const qint64 now = m_clock();
    const qint64 since = now - m_lastFrame;
    // A negative m_lastFrame means no frame yet, so the first passes. With the last at 100 and now
    // 106, since is 6 and the timer runs 10 ms.
    if (m_lastFrame >= 0 && since < kIntervalMs) {
        // Qt posts no further request while this one is pending: the release posts it again.
        ++m_held;
        if (!m_timer.isActive())
            m_timer.start(static_cast<int>(kIntervalMs - since));
        return true;
    }
    m_lastFrame = now;
    return false;
}

void FrameRateCap::release()
{
    QCoreApplication::postEvent(m_window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}
