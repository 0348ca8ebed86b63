#pragma once
// A window repaints at most once per frame interval. Qt paints a window's changed widgets at the
// first turn of the event loop after a change; under a stream of changes (a flood of visitor
// messages, each updating a row of the chat list) that is a frame per message, hundreds a second,
// each shaping and drawing the changed rows again. Installed on a top-level widget, the cap lets
// a repaint through at once when the last one was at least an interval ago, and otherwise holds
// it until the interval is over: what changed is painted, at most one interval later.

#include "chat/MonotonicClock.h"

#include <QObject>
#include <QTimer>

class QWidget;

class FrameRateCap : public QObject {
    Q_OBJECT

public:
    static constexpr int kIntervalMs = 16;

    explicit FrameRateCap(QWidget* window, MonotonicClock clock = steadyClock());

    // How many repaints were held back since it was installed.
    int heldRepaints() const { return m_held; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void release();

    QWidget* m_window;
    MonotonicClock m_clock;
    qint64 m_lastFrame = -1;
    int m_held = 0;
    QTimer m_timer;
};
