#pragma once
// The connection thread's work for the GUI thread (the hub's state, storage, follow-up requests),
// kept in arrival order until it has run. Each task is posted as a queued call of its own, so it
// runs in order with the signals emitted around it; what has not run yet can be run at once
// (runAll) when the program or the session ends: a chat message that was received is then
// stored, not dropped with the event queue.

#include <QMutex>

#include <deque>
#include <functional>

class QObject;

namespace velmora {

class PendingGuiWork {
public:
    // Work runs in receiver's thread.
    explicit PendingGuiWork(QObject* receiver);

    // Any thread: runs work after everything posted before.
    void post(std::function<void()> work);
    // The receiver's thread: runs everything posted and not yet run, in order (also what is
    // posted meanwhile). The queued calls of work run here then find nothing to do.
    void runAll();
    // How many tasks wait.
    std::size_t pending() const;

private:
    bool runNext();

    QObject* const m_receiver;
    mutable QMutex m_lock; // guards m_work
    std::deque<std::function<void()>> m_work;
};

} // namespace velmora
