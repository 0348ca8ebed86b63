/*
 * Gathers received rows for the store's writer and holds each acknowledgement back until the
 * commit of its row is durable. receive() passes a row to the writer and queues what is owed under
 * the number the writer gave it. The writer's report and the store's durable signal both lead to
 * advance(), which compares the front of that queue with the front of the reports and runs what is
 * due. Both queues keep arrival order, so an entry that must wait also holds those behind it.
 */
#include "hub/StoredBurst.h"

#include "hub/HubLogging.h"
#include "hub/PendingGuiWork.h"
#include "storage/DatabaseManager.h"

#include <QElapsedTimer>

namespace velmora {

namespace {

// Counts from its own first call, so the value means something only as a difference between two
// readings.
qint64 steadyMilliseconds()
{
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}

} // namespace

StoredBurst::StoredBurst(DatabaseManager* store, const PendingGuiWork& work, Clock clock)
    : m_store(store)
    , m_writer(store ? store->writer() : nullptr)
    , m_clock(clock ? std::move(clock) : Clock(&steadyMilliseconds))
{
    connect(&work, &PendingGuiWork::drained, this, &StoredBurst::flush);
    if (!store)
        return;
    connect(store, &DatabaseManager::durable, this, &StoredBurst::advance);
    // From the writer thread: reports that no `durable` follows.
    connect(m_writer, &StoreWriter::written, this, &StoredBurst::advance);
}

void StoredBurst::receive(StoreWriter::Write store, std::function<void()> acknowledgement,
                          std::function<void()> stored)
{
    if (!store) {
        // Behind the acknowledgements owed before it; the rows gathered go when they would have.
        if (!acknowledgement)
            return;
        if (m_waiting.empty())
            acknowledgement();
        else
            m_waiting.push_back({0, {}, std::move(acknowledgement)});
        return;
    }
    // Both callbacks are dropped with the row here: neither stored nor acknowledgement runs.
    if (!m_writer) {
        qCWarning(hubConnection) << "received message not stored (no store), so not acknowledged";
        return;
    }
    if (m_gathered == 0)
        m_opened = m_clock(); // the rows' age counts from the first of them, not the latest
    // advance() finds the row's report by this number. In a Waiting entry 0 means that no row is
    // awaited.
    const quint64 write = m_writer->add(std::move(store));
    ++m_gathered;
    if (acknowledgement || stored)
        m_waiting.push_back({write, std::move(stored), std::move(acknowledgement)});
    // With rows at 0, 20 and 50 ms the third one triggers the hand-over (50 - 0 >= 50); in a
    // faster flood the 256th row does.
    if (m_gathered >= maxOwed || m_clock() - m_opened >= maxAgeMs)
        flush();
}

void StoredBurst::afterAcknowledgements(std::function<void()> then)
{
    // Handed over first, so that the acknowledgements `then` waits for need not wait for the GUI
    // queue to drain.
    flush();
    if (m_waiting.empty()) {
        then();
        return;
    }
    m_waiting.push_back({0, {}, std::move(then)});
}

void StoredBurst::flush()
{
    if (m_writer && m_gathered > 0)
        m_writer->handOver();
    m_gathered = 0;
}

void StoredBurst::settle()
{
    // The order matters: rows still gathered would be missed by the waits below, and a commit must
    // exist before its durability can be awaited. advance() is then called directly, since the
    // writer thread's signal would reach this object only through the event loop.
    flush();
    if (m_writer) {
        m_writer->catchUp();
        if (!m_waiting.empty() && !m_store->waitUntilDurable())
            qCWarning(hubConnection) << "received messages not on the disk yet, so not acknowledged yet";
    }
    advance();
}

// Example: rows 1, 2 and 3 were added, 1 and 3 owe something, and the reports put 1 and 2 in
// commit 1 and 3 in commit 2. With commit 1 durable, entry 1 goes, the reports of 1 and 2 are
// discarded, and entry 3 stays with its report until a later call finds commit 2 durable.
void StoredBurst::advance()
{
    // A callback run below can lead back here; returning keeps a nested pass from overtaking the
    // sends still to run. The call at the end picks up what it left.
    if (m_advancing || !m_writer)
        return;
    for (const StoreWriter::Written& written : m_writer->takeWritten())
        m_written.push_back(written);
    const quint64 durable = m_store->durableCommit();
    std::vector<std::function<void()>> sends;
    while (!m_waiting.empty()) {
        Waiting& next = m_waiting.front();
        if (next.write != 0) {
            while (!m_written.empty() && m_written.front().write < next.write)
                m_written.pop_front(); // a row that owed nothing
            if (m_written.empty() || m_written.front().write != next.write)
                break; // not written yet
            const StoreWriter::Written written = m_written.front();
            if (!written.stored) {
                qCWarning(hubConnection) << "received message not stored, so not acknowledged";
                m_waiting.pop_front();
                continue;
            }
            if (written.commit > durable)
                break; // not on the disk yet
        }
        if (next.stored)
            sends.push_back(std::move(next.stored));
        if (next.send)
            sends.push_back(std::move(next.send));
        m_waiting.pop_front();
    }
    if (m_waiting.empty())
        m_written.clear(); // reports of rows that owe nothing
    if (sends.empty())
        return;
    m_advancing = true;
    // Refers to the local list, so a hand-over has to run it before it returns and must not keep
    // it for later.
    const auto sendAll = [&sends] {
        for (const auto& send : sends)
            send();
    };
    if (m_handOver)
        m_handOver(sendAll);
    else
        sendAll();
    m_advancing = false;
    // What was sent may have let more wait behind it (an answer that followed them at once).
    if (!m_waiting.empty())
        advance();
}

} // namespace velmora
