#include "hub/StoredBurst.h"

#include "hub/HubLogging.h"
#include "storage/DatabaseManager.h"

namespace velmora {

StoredBurst::StoredBurst(DatabaseManager* store) : m_group(store, [this](bool committed) { ended(committed); }) { }

StoreGroup& StoredBurst::open()
{
    if (!m_group.isOpen() && m_group.open())
        m_opened.start();
    return m_group;
}

void StoredBurst::acknowledge(std::function<void()> send)
{
    if (!m_group.isOpen()) {
        send();
        return;
    }
    m_owed.push_back(std::move(send));
    if (m_owed.size() >= maxOwed || m_opened.elapsed() >= maxAgeMs)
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
