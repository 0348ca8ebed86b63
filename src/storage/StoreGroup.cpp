/*
 * Forwards a group's life cycle and its inserts to the store, passing itself along so the store
 * can tell which rows belong to the group. The handle keeps no open flag; isOpen asks the store.
 */
#include "storage/StoreGroup.h"

#include "storage/DatabaseManager.h"
#include "storage/TimeStrings.h"

namespace velmora {

StoreGroup::StoreGroup(DatabaseManager* store, std::function<void(bool committed)> ended)
    : m_store(store)
    , m_ended(std::move(ended))
{
}

StoreGroup::~StoreGroup()
{
    // Cleared before the commit, so the end it causes reaches no callback.
    m_ended = nullptr;
    commit();
}

bool StoreGroup::open()
{
    return m_store && m_store->openGroup(this);
}

bool StoreGroup::isOpen() const
{
    return m_store && m_store->isOpenGroup(this);
}

bool StoreGroup::commit()
{
    // With the store gone there is nothing to commit, which counts as success.
    return !m_store || m_store->commitGroup(this);
}

void StoreGroup::ended(bool committed)
{
    if (m_ended)
        m_ended(committed);
}

int StoreGroup::insertChatMessage(const QString& peer, const QString& content, const QString& issend)
{
    // The row carries the time of this call, not of the later commit.
    return insertChatMessageWithTimestamp(peer, content, currentDateTimeString(), issend);
}

int StoreGroup::insertChatMessageWithTimestamp(const QString& peer, const QString& content, const QString& timestamp,
                                               const QString& issend)
{
    return m_store ? m_store->insertChat(peer, QStringLiteral("chat"), content, timestamp, issend, this) : -1;
}

int StoreGroup::insertMonitorMessage(const QString& chatsessionid, const QString& content, const QString& fromagent)
{
    return m_store ? m_store->insertMonitor(chatsessionid, content, fromagent, this) : -1;
}

} // namespace velmora
