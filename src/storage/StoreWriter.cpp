/*
 * Moves writes from the adding threads to one writer thread through two stages guarded by m_lock:
 * a gathered list, then a queue of whole groups. The lock is released while a group is written, so
 * adding goes on meanwhile. Results return through m_written, and rising write numbers tell
 * catchUp when to stop waiting.
 */
#include "storage/StoreWriter.h"

#include "storage/DatabaseManager.h"
#include "storage/StoreGroup.h"

#include <QLoggingCategory>
#include <QThread>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcStore)

namespace velmora {

StoreWriter::StoreWriter(DatabaseManager* store) : m_store(store)
{
    m_thread = QThread::create([this] { run(); });
    m_thread->setObjectName(QStringLiteral("StoreWriter"));
    m_thread->start();
}

StoreWriter::~StoreWriter()
{
    // Must come before m_ending is set: the thread leaves once the queue is empty, so writes still
    // only gathered would be lost. The store has to stay usable until wait returns.
    handOver();
    {
        QMutexLocker locker(&m_lock);
        m_ending = true;
        m_handed.wakeAll();
    }
    m_thread->wait();
    delete m_thread;
}

bool StoreWriter::inWriterThread() const
{
    return QThread::currentThread() == m_thread;
}

quint64 StoreWriter::add(Write write)
{
    const QString agent = m_store->agentName();
    QMutexLocker locker(&m_lock);
    // Number and place in the list are given under one lock, so the last entry of a group has its
    // highest number.
    m_gathered.push_back({++m_added, agent, std::move(write)});
    return m_added;
}

void StoreWriter::handOver()
{
    QMutexLocker locker(&m_lock);
    if (m_gathered.empty())
        return;
    m_handedUpTo = m_gathered.back().number;
    m_handedOver.push_back(std::move(m_gathered));
    m_gathered.clear();
    m_handed.wakeAll();
}

void StoreWriter::catchUp()
{
    if (inWriterThread())
        return;
    handOver();
    QMutexLocker locker(&m_lock);
    // With writes 4 to 6 handed over, this waits until m_writtenUpTo reaches 6. Refused writes
    // count too, so a refusal cannot block it.
    while (m_writtenUpTo < m_handedUpTo)
        m_done.wait(&m_lock);
}

std::size_t StoreWriter::gatheredCount() const
{
    QMutexLocker locker(&m_lock);
    return m_gathered.size();
}

std::vector<StoreWriter::Written> StoreWriter::takeWritten()
{
    std::vector<Written> written;
    QMutexLocker locker(&m_lock);
    written.swap(m_written);
    return written;
}

void StoreWriter::run()
{
    for (;;) {
        std::vector<Pending> writes;
        {
            QMutexLocker locker(&m_lock);
            while (m_handedOver.empty() && !m_ending)
                m_handed.wait(&m_lock);
            if (m_handedOver.empty())
                return; // ending, and everything handed over is written
            writes = std::move(m_handedOver.front());
            m_handedOver.pop_front();
        }
        std::vector<Written> reports = writeGroup(writes);
        const bool anyRefused = std::any_of(reports.begin(), reports.end(), [](const Written& w) { return !w.stored; });
        // back() is valid because handOver never queues an empty group.
        const quint64 commit = reports.back().commit;
        {
            QMutexLocker locker(&m_lock);
            m_writtenUpTo = reports.back().write;
            m_written.insert(m_written.end(), reports.begin(), reports.end());
            m_done.wakeAll();
        }
        // Read after the report is out: a `durable` that came before it is seen here.
        if (anyRefused || m_store->durableCommit() >= commit)
            emit written();
    }
}

std::vector<StoreWriter::Written> StoreWriter::writeGroup(std::vector<Pending>& writes)
{
    std::vector<Written> written;
    written.reserve(writes.size());
    StoreGroup group(m_store);
    group.open(); // when the store cannot open one, each write is committed on its own
    for (Pending& pending : writes) {
        m_writingAgent = pending.agent;
        const int row = pending.write ? pending.write(group) : -1;
        written.push_back({pending.number, row >= 0, 0});
    }
    m_writingAgent.clear();
    const bool committed = group.commit();
    const quint64 commit = m_store->lastCommit();
    for (Written& w : written) {
        // Row ids 12, -1, 13 give stored, refused, stored; a failed commit turns all three into
        // refused.
        w.stored = w.stored && committed;
        w.commit = commit;
    }
    if (!committed)
        qCWarning(lcStore) << "rows not committed:" << writes.size();
    return written;
}

} // namespace velmora
