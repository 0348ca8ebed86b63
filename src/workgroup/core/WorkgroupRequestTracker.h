#pragma once
// The workgroup requests still waiting for an answer: IQ id -> extension type.
//
// Replies reach their receivers by extension type, not by id; this record lets an error
// reply that carries no payload still reach the error operation of the element it
// answers. Requests the server never answers stay until the record is full, after which
// the oldest are forgotten.

#include <cstddef>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>

namespace velmora {

class WorkgroupRequestTracker {
public:
    explicit WorkgroupRequestTracker(std::size_t capacity = 4096) : m_capacity(capacity) { }

    void remember(const std::string& id, int ext);
    // The type of the request with this id, forgetting it; 0 when none is waiting.
    int take(const std::string& id);
    // The type of the request with this id, keeping it; 0 when none is waiting.
    int peek(const std::string& id) const;
    std::size_t size() const;

private:
    std::size_t m_capacity;
    mutable std::mutex m_mutex;
    struct Entry {
        int ext;
        std::list<std::string>::iterator position;
    };
    std::unordered_map<std::string, Entry> m_entries;
    std::list<std::string> m_order; // oldest first
};

} // namespace velmora
