#pragma once
// The connection thread's work for the GUI thread (the hub's state, storage, follow-up requests,
// and every signal the handlers emit), kept in arrival order until it has run, and the one gate of
// the old connection. The tasks wait in one queue of this object's own, in the order they were
// posted; one queued call to the GUI thread runs the tasks it finds there, one after the other,
// so everything the connection hands over keeps its order, and the tasks posted while a call is
// queued and not yet begun go with it (one wake-up of the GUI thread for all of them). Those
// posted while it runs get a call of their own, behind whatever else was queued meanwhile. What
// has not run yet can be run at once (runAll) when the program or the session ends: a chat
// message that was received is then stored, not dropped with the event queue.
//
// The posting thread may hold its tasks back for a while (hold, release: GuiWorkPace paces the
// connection thread's hand-overs this way): a task posted while held waits in the queue without
// waking the GUI thread, and release hands everything held over in one queued call. A queued call
// that runs meanwhile takes the held tasks too (they are in the queue, in order), and so does
// runAll.
//
// Every task carries the number of the login it belongs to (GlooxClient's number, as the
// connection thread knew it when the task was posted). A task runs only while its login is the
// admitted one: a login that starts ends every older one (admit), and the end of the agent's
// session (a quit, a change of account) ends the admitted one (endLogin). A task of an ended login
// is dropped when its turn comes: nothing that the old connection still reads (while its stream
// closes, or queued behind a new login) reaches the hub's state, the store or a window.
//
// Each time a queued call has run the tasks it found and no other call is queued behind it (held
// tasks do not count), `drained` is emitted in the receiver's thread: whatever waits for a pause
// in the connection's work (the received messages' commit, StoredBurst) subscribes to it.

#include <QMutex>
#include <QObject>

#include <atomic>
#include <deque>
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
    // Any thread: the tasks posted from now on wait (without waking the receiver's thread) until
    // release.
    void hold();
    // Any thread: what was held goes to the receiver's thread, in one queued call; tasks posted
    // from now on go at once again.
    void release();
    // Any thread: the tasks posted so far.
    quint64 postedCount() const { return m_posted.load(std::memory_order_acquire); }
    // Any thread: the queued calls made so far (each a wake-up of the receiver's thread).
    quint64 callCount() const { return m_calls.load(std::memory_order_relaxed); }
    // Any thread: no task waits (held, queued or not yet taken).
    bool isEmpty() const;
    // Any thread: tasks wait for release (no queued call will take them before it).
    bool holding() const;
    // The receiver's thread: the login whose work runs from now on; every older one has ended.
    void admit(quint64 login);
    // The receiver's thread: the admitted login has ended; no work runs until the next is admitted.
    void endLogin();
    std::optional<quint64> admittedLogin() const { return m_admitted; }
    // The receiver's thread: tasks dropped so far because their login had ended.
    unsigned long droppedCount() const { return m_dropped; }
    // The receiver's thread: runs everything posted and not yet run, held or not, in order (also
    // what is posted while it runs).
    void runAll();

signals:
    // The receiver's thread: the queue has drained, after a queued call with none queued behind it
    // and at the end of runAll. Subscribers run in the order they connected.
    void drained();

private:
    struct Task {
        quint64 login;
        std::function<void()> work;
    };

    // Under m_lock: one queued call to the receiver's thread, unless one is queued already.
    void callLocked();
    // The receiver's thread: runs at most `most` tasks of the queue, in order; how many ran.
    std::size_t runQueued(std::size_t most);

    std::unique_ptr<QObject> m_context; // the queued calls' addressee; in the receiver's thread
    mutable QMutex m_lock; // guards what follows
    std::deque<Task> m_tasks; // posted and not yet taken, in order
    std::size_t m_claimed = 0; // the first tasks, which the running call takes
    bool m_called = false; // a queued call will take the queue
    bool m_held = false; // tasks wait for release
    std::atomic<quint64> m_posted{0};
    std::atomic<quint64> m_calls{0};
    unsigned long m_dropped = 0; // (receiver's thread only)
    std::optional<quint64> m_admitted = 0; // none between the end of a session and the next login
};

} // namespace velmora
