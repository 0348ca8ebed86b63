#pragma once
// The connection thread's work for the GUI thread (the hub's state, storage, follow-up requests),
// kept in arrival order until it has run. Each task is posted as a queued call of its own, so it
// runs in order with the signals emitted around it; what has not run yet can be run at once
// (runAll) when the program or the session ends: a chat message that was received is then
// stored, not dropped with the event queue.
//
// Nothing is shared between the threads but the toolkit's event queue: a task travels in its
// queued call, addressed to an object of this class that lives in the GUI thread, and runAll
// delivers that object's queued calls at once.

#include <QObject>

#include <functional>
#include <memory>

namespace velmora {

class PendingGuiWork {
public:
    // Work runs in receiver's thread (the thread that makes this object).
    explicit PendingGuiWork(QObject* receiver);
    ~PendingGuiWork();

    // Any thread: runs work after everything posted before.
    void post(std::function<void()> work);
    // The receiver's thread: runs everything posted and not yet run, in order (also what is
    // posted while it runs). Their queued calls are then gone from the event queue.
    void runAll();

private:
    std::unique_ptr<QObject> m_context; // the tasks' addressee; in the receiver's thread
    unsigned long m_ran = 0; // tasks run so far (receiver's thread only)
};

} // namespace velmora
