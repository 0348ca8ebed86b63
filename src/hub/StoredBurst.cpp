#include "hub/StoredBurst.h"

#include "hub/HubLogging.h"
#include "storage/DatabaseManager.h"

namespace velmora {

void StoredBurst::open()
{
    if (!m_grouped && m_store)
        m_grouped = m_store->beginGroup();
}

void StoredBurst::acknowledge(std::function<void()> send)
{
    if (!m_grouped) {
        send();
        return;
    }
    m_owed.push_back(std::move(send));
    if (m_owed.size() >= maxOwed)
        flush();
}

void StoredBurst::flush()
{
    if (!m_grouped)
        return;
    m_grouped = false;
    std::vector<std::function<void()>> owed;
    owed.swap(m_owed);
    if (!m_store->commitGroup()) {
        qCWarning(hubConnection) << "received messages not stored, so not acknowledged:" << owed.size();
        return;
    }
    for (const auto& send : owed)
        send();
}

} // namespace velmora
