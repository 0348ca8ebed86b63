#pragma once
// The connection thread's work for the GUI thread (the hub's state, storage, follow-up requests,
// and every signal the handlers emit), kept in arrival order until it has run, and the one gate of
// the old connection. Each task is posted as a queued call of its own, so everything the
// connection hands over keeps its order; what has not run yet can be run at once (runAll) when
// the program or the session ends: a chat message that was received is then stored, not dropped
// with the event queue.
//
// Every task carries the number of the login it belongs to (GlooxClient's number, as the
// connection thread knew it when the task was posted). A task runs only while its login is the
// admitted one: a login that starts ends every older one (admit), and the end of the agent's
// session (a quit, a change of account) ends the admitted one (endLogin). A task of an ended login
// is dropped when its turn comes: nothing that the old connection still reads (while its stream
// closes, or queued behind a new login) reaches the hub's state, the store or a window.
//
// Nothing is shared between the threads but the toolkit's event queue: a task travels in its
// queued call, addressed to an object of this class that lives in the GUI thread, and runAll
// delivers that object's queued calls at once.
//
// Each time the queue has drained, `drained` is emitted in the receiver's thread: whatever waits for
// a pause in the connection's work (the received messages' commit, StoredBurst) subscribes to it.

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace velmora {

class PendingGuiWork : public QObject {
    Q_OBJECT
public:
    // Work runs in receiver's thread (the thread that makes this object).
    explicit PendingGuiWork(QObject* receiver);
    ~PendingGuiWork() override;

    // Any thread: runs work after everything posted before, if login is still the admitted one
    // by then.
    void post(quint64 login, std::function<void()> work);
    // The receiver's thread: the login whose work runs from now on; every older one has ended.
    void admit(quint64 login);
    // The receiver's thread: the admitted login has ended; no work runs until the next is admitted.
    void endLogin();
    std::optional<quint64> admittedLogin() const { return m_admitted; }
    // The receiver's thread: tasks dropped so far because their login had ended.
    unsigned long droppedCount() const { return m_dropped; }
    // The receiver's thread: runs everything posted and not yet run, in order (also what is
    // posted while it runs). Their queued calls are then gone from the event queue.
    void runAll();

signals:
    // The receiver's thread: the queue has drained, after the task that left nothing posted behind
    // it and at the end of runAll. Subscribers run in the order they connected.
    void drained();

private:

    std::unique_ptr<QObject> m_context; // the tasks' addressee; in the receiver's thread
    std::atomic<unsigned long> m_posted{0}; // tasks posted so far (any thread)
    unsigned long m_ran = 0; // tasks taken so far, run or dropped (receiver's thread only)
    unsigned long m_dropped = 0; // (receiver's thread only)
    std::optional<quint64> m_admitted = 0; // none between the end of a session and the next login
};

} // namespace velmora
