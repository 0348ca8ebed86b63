#pragma once
// How late the GUI thread's event loop is, for the transcript benchmarks.

#include "FramedTranscript.h"

#include <QTimer>

#include <algorithm>

// How late the GUI thread's event loop is: a 20 ms timer, and the gaps between its ticks.
class StallProbe {
public:
    StallProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(kTickMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }
    void start()
    {
        m_last = Clock::now();
        m_longest = 0;
        m_late = 0;
        m_timer.start();
    }
    void stop()
    {
        tick();
        m_timer.stop();
    }
    double longestMs() const { return m_longest; }
    double lateMs() const { return m_late; }

private:
    static constexpr int kTickMs = 20;
    void tick()
    {
        const double gap = msSince(m_last);
        m_last = Clock::now();
        m_longest = std::max(m_longest, gap);
        m_late += std::max(0.0, gap - kTickMs);
    }
    QTimer m_timer;
    Clock::time_point m_last;
    double m_longest = 0;
    double m_late = 0;
};
