#pragma once
// The local store's writer: a thread of the store's own that writes the rows handed to it and
// commits them, so that the thread that received them (the GUI thread, for the received
// messages) neither inserts nor commits. Writes are gathered (add) and handed over together
// (handOver); the writer thread writes each hand-over in one group (StoreGroup) and commits it,
// and the store's sync thread then brings the commit to the disk (DatabaseManager::durable).
//
// Every write has a number, counted from 1 in the order added. What became of each is reported
// in that order (takeWritten): whether the store kept its row, and the store's commit that holds
// it. A write the store refused, or one of a group whose commit the store refused, is not kept.
// A report is followed by DatabaseManager::durable once its commit is on the disk; when none
// will follow it (a refusal, or a commit already on the disk by the time it was reported),
// `written` is signalled instead, from the writer thread.
//
// The store's other operations see what was handed over: an operation of another thread first
// hands over what is gathered and waits until the writer has committed it (catchUp), so that a
// read finds every row added before it and a write comes after them. That wait costs the commit
// of the writes still pending, never the disk's sync.
//
// A write runs in the writer thread: it captures what it writes by value. The agent whose row
// it writes is the one the store named when the write was added (DatabaseManager::agentName).

#include <QMutex>
#include <QObject>
#include <QString>
#include <QWaitCondition>

#include <deque>
#include <functional>
#include <vector>

class DatabaseManager;
class QThread;

namespace velmora {

class StoreGroup;

class StoreWriter : public QObject {
    Q_OBJECT
public:
    // Writes one row through `group` and returns the store's answer (the row's id, -1 when refused).
    using Write = std::function<int(StoreGroup& group)>;
    struct Written {
        quint64 write = 0; // its number
        bool stored = false; // the row is committed
        quint64 commit = 0; // the store's commit that holds it
    };

    explicit StoreWriter(DatabaseManager* store);
    // Writes what was added and not written yet, then ends the thread.
    ~StoreWriter() override;

    // Any thread but the writer's: gathers a write for the next hand-over; returns its number.
    quint64 add(Write write);
    // Any thread: the writes gathered so far go to the writer thread, to be written in one group.
    void handOver();
    // Any thread: handOver, then waits until every write handed over is committed or refused. Returns at
    // once in the writer thread.
    void catchUp();
    // Writes gathered and not yet handed over.
    std::size_t gatheredCount() const;
    // What became of the writes reported since the last call, in number order.
    std::vector<Written> takeWritten();
    // The agent named by the write that runs now (the writer thread only).
    QString writingAgent() const { return m_writingAgent; }
    bool inWriterThread() const;

signals:
    // From the writer thread: reports that no DatabaseManager::durable will follow (above).
    void written();

private:
    struct Pending {
        quint64 number;
        QString agent;
        Write write;
    };

    void run();
    std::vector<Written> writeGroup(std::vector<Pending>& writes);

    DatabaseManager* const m_store;
    QThread* m_thread = nullptr;
    mutable QMutex m_lock; // guards what follows
    QWaitCondition m_handed; // the writer thread waits for work
    QWaitCondition m_done; // catchUp waits for the writer
    std::vector<Pending> m_gathered;
    std::deque<std::vector<Pending>> m_handedOver; // each hand-over is a group of its own
    quint64 m_added = 0; // the last number given
    quint64 m_handedUpTo = 0; // the last number handed over
    quint64 m_writtenUpTo = 0; // the last number written (committed or refused)
    std::vector<Written> m_written; // reported, not yet taken
    bool m_ending = false;
    QString m_writingAgent; // the writer thread's own
};

} // namespace velmora
