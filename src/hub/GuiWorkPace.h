#pragma once
// The pace of the connection thread's hand-overs to the GUI thread. Under a flood (a message a
// millisecond from many visitors) each read of the connection holds one message, and handing each
// over on its own wakes the GUI thread once per message: most of that thread's time then goes to
// waking up. So the hand-overs are paced, as the chat lists' frames are: the work of a read after
// a quiet pace goes at once, and starts a pace of `paceMs`; what the reads within the pace post
// is held (PendingGuiWork::hold) and goes together at its end, which starts the next pace; a pace
// in which nothing was posted ends the pacing. A single message (or the first of a burst) thus
// reaches the GUI thread, and its acknowledgement the service, as before; those of a flood wait at
// most one pace.
//
// Whatever else the connection thread reports to the GUI thread must not overtake the work held:
// handOver gives it over first (the worker calls it before each of its reports).
//
// Lives in the connection thread: every call comes from it.

#include <QObject>
#include <QTimer>

namespace velmora {

class PendingGuiWork;

class GuiWorkPace : public QObject {
    Q_OBJECT
public:
    static constexpr int kPaceMs = 4;

    explicit GuiWorkPace(PendingGuiWork& work, int paceMs = kPaceMs, QObject* parent = nullptr);

    // After each read of the connection.
    void afterRead();
    // What is held goes now, and the pace ends.
    void handOver();
    bool pacing() const { return m_timer.isActive(); }

private:
    void paceEnded();
    // Holds what is posted from now on, for one pace, when something was posted since the last look.
    void paceIfPosted();

    PendingGuiWork& m_work;
    QTimer m_timer;
    quint64 m_seen = 0; // PendingGuiWork::postedCount at the last look
};

} // namespace velmora
