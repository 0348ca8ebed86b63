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
    : m_clock(clock ? std::move(clock) : Clock(&steadyMilliseconds))
    , m_group(store, [this](bool committed) { ended(committed); })
{
    connect(&work, &PendingGuiWork::drained, this, &StoredBurst::flush);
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
        send();
        return;
    }
    m_owed.push_back(std::move(send));
    if (m_owed.size() >= maxOwed || m_clock() - m_opened >= maxAgeMs)
        flush();
}

void StoredBurst::flush()
{
    m_group.commit(); // ended() follows
}

void StoredBurst::ended(bool committed)
{
    std::vector<std::function<void()>> owed;
    owed.swap(m_owed);
    if (!committed) {
        qCWarning(hubConnection) << "received messages not stored, so not acknowledged:" << owed.size();
        return;
    }
    for (const auto& send : owed)
        send();
}

} // namespace velmora
