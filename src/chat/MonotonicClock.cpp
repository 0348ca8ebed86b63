/*
 * Hands out callables that all read one timer, started by the first reading taken.
 */
#include "chat/MonotonicClock.h"

#include <QElapsedTimer>

MonotonicClock steadyClock()
{
    return [] {
        static const QElapsedTimer started = [] {
            QElapsedTimer timer;
            timer.start();
            return timer;
        }();
        return started.elapsed();
    };
}
