#include "hub/StoredBurst.h"

#include "hub/HubLogging.h"
#include "hub/PendingGuiWork.h"
#include "storage/DatabaseManager.h"

#include <QElapsedTimer>

namespace velmora {

namespace {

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
    , m_clock(clock ? std::move(clock) : Clock(&steadyMilliseconds))
    , m_group(store, [this](bool committed) { ended(committed); })
{
    connect(&work, &PendingGuiWork::drained, this, &StoredBurst::flush);
    if (store)
        connect(store, &DatabaseManager::durable, this, &StoredBurst::durable);
}

int StoredBurst::receive(const std::function<int(StoreGroup&)>& store, std::function<void()> acknowledgement)
{
    int row = 0;
    if (store) {
        if (!m_group.isOpen() && m_group.open())
            m_opened = m_clock(); // the group's age counts from its first row, not its latest
        row = store(m_group);
    }
    if (row >= 0 && acknowledgement)
        owe(std::move(acknowledgement));
    return row;
}

void StoredBurst::owe(std::function<void()> send)
{
    if (!m_group.isOpen()) {
        afterAcknowledgements(std::move(send));
        return;
    }
    m_owed.push_back(std::move(send));
    if (m_owed.size() >= maxOwed || m_clock() - m_opened >= maxAgeMs)
        flush();
}

void StoredBurst::afterAcknowledgements(std::function<void()> then)
{
    flush();
    if (m_waiting.empty()) {
        then();
        return;
    }
    m_waiting.back().sends.push_back(std::move(then));
}

void StoredBurst::flush()
{
    m_group.commit(); // ended() follows
}

void StoredBurst::settle()
{
    flush();
    if (m_store && !m_waiting.empty() && !m_store->waitUntilDurable())
        qCWarning(hubConnection) << "received messages not on the disk yet, so not acknowledged yet";
}

std::size_t StoredBurst::waitingCount() const
{
    std::size_t count = 0;
    for (const Waiting& waiting : m_waiting)
        count += waiting.sends.size();
    return count;
}

void StoredBurst::ended(bool committed)
{
    std::vector<std::function<void()>> owed;
    owed.swap(m_owed);
    if (!committed) {
        qCWarning(hubConnection) << "received messages not stored, so not acknowledged:" << owed.size();
        return;
    }
    if (owed.empty())
        return;
    m_waiting.push_back({m_store ? m_store->lastCommit() : 0, std::move(owed)});
    if (m_store)
        durable(m_store->durableCommit());
}

void StoredBurst::durable(quint64 upTo)
{
    if (m_waiting.empty() || m_waiting.front().commit > upTo)
        return;
    const auto sendAll = [this, upTo] {
        while (!m_waiting.empty() && m_waiting.front().commit <= upTo) {
            std::vector<std::function<void()>> sends;
            sends.swap(m_waiting.front().sends);
            m_waiting.pop_front();
            for (const auto& send : sends)
                send();
        }
    };
    if (m_handOver)
        m_handOver(sendAll);
    else
        sendAll();
}

} // namespace velmora
