#pragma once
// What the transcript benchmarks share: a transcript view that counts the frames it paints, and
// the clock they read.

#include "composer/ChatMessageRecordsWidget.h"

#include <QCoreApplication>
#include <QWebFrame>

#include <chrono>

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs the event loop for what is waiting (at most 50 ms).
inline void settle()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The transcript view, counting the frames it paints.
class FramedTranscript : public ChatMessageRecordsWidget {
public:
    int frames = 0;
    Clock::time_point lastFrame; // when the latest frame was done
    bool lastFrameAtEnd = false; // whether it showed the end of the page (the newest message)
    int framesAtEnd = 0;

    // Runs the event loop, as the program does, until the view has painted a frame more than
    // `before`; false after `limit` without one.
    bool waitForFrameAfter(int before, std::chrono::milliseconds limit = std::chrono::seconds(2))
    {
        const Clock::time_point start = Clock::now();
        while (frames <= before) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (Clock::now() - start > limit)
                return false;
        }
        return true;
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ChatMessageRecordsWidget::paintEvent(event);
        ++frames;
        lastFrame = Clock::now();
        const QWebFrame* frame = page()->mainFrame();
        lastFrameAtEnd = frame->scrollPosition().y() >= frame->scrollBarMaximum(Qt::Vertical);
        framesAtEnd += lastFrameAtEnd ? 1 : 0;
    }
};

// A shown view of 600 by 800, all its first frames painted.
inline void showView(FramedTranscript& view)
{
    view.resize(600, 800);
    view.show();
    settle();
}
