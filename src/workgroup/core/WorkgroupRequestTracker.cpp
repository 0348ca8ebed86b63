/*
 * Pairs a hash map, for lookup by id, with a list of the ids from oldest to newest. Each map entry
 * holds the iterator of its list node, so an id is added to or removed from both under one lock.
 */
#include "workgroup/core/WorkgroupRequestTracker.h"

namespace velmora {

void WorkgroupRequestTracker::remember(const std::string& id, int ext)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_entries.find(id);
    if (it != m_entries.end()) {
        it->second.ext = ext;
        it->second.key.clear();
        // Splicing moves the node without invalidating the stored iterator, so position stays
        // right.
        m_order.splice(m_order.end(), m_order, it->second.position);
        return;
    }
    m_order.push_back(id);
    m_entries.emplace(id, Entry{ext, {}, std::prev(m_order.end())});
    // With capacity 2, remembering a, b and c drops a. The map entry goes first, because its id is
    // read from the list's front.
    while (m_entries.size() > m_capacity) {
        m_entries.erase(m_order.front());
        m_order.pop_front();
    }
}

bool WorkgroupRequestTracker::label(const std::string& id, const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        return false;
    it->second.key = key;
    return true;
}

int WorkgroupRequestTracker::take(const std::string& id, std::string* key)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        return 0;
    // Copied out before the erase below destroys the entry.
    const int ext = it->second.ext;
    if (key)
        *key = std::move(it->second.key);
    m_order.erase(it->second.position);
    m_entries.erase(it);
    return ext;
}

int WorkgroupRequestTracker::peek(const std::string& id, std::string* key) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        return 0;
    if (key)
        *key = it->second.key;
    return it->second.ext;
}

std::size_t WorkgroupRequestTracker::size() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries.size();
}

} // namespace velmora
