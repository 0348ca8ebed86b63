#pragma once

#include <QtGlobal>

#include <functional>

// Milliseconds from a fixed start, never going back (wall-clock changes do not move it).
// Widgets that measure elapsed times take one so that tests can drive time.
using MonotonicClock = std::function<qint64()>;

MonotonicClock steadyClock();
