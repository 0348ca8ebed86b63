#pragma once
// The workgroup requests still waiting for an answer: IQ id -> extension type, and the key
// the sender gave the request (label), if any.
//
// Replies reach their receivers by extension type, not by id; this record lets an error
// reply that carries no payload still reach the error operation of the element it
// answers, and lets an error reply name the request it refuses by its key. Requests the
// server never answers stay until the record is full, after which the oldest are forgotten.

#include <cstddef>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>

namespace velmora {

class WorkgroupRequestTracker {
public:
    explicit WorkgroupRequestTracker(std::size_t capacity = 4096) : m_capacity(capacity) { }

    // A request sent with this id (a remembered id starts again, without a key).
    void remember(const std::string& id, int ext);
    // Gives the waiting request with this id its key; false when none is waiting.
    bool label(const std::string& id, const std::string& key);
    // The type of the request with this id, forgetting it; 0 when none is waiting. key, when
    // given, receives the request's key (empty without one).
    int take(const std::string& id, std::string* key = nullptr);
    // The type of the request with this id, keeping it; 0 when none is waiting. key, when
    // given, receives the request's key (empty without one).
    int peek(const std::string& id, std::string* key = nullptr) const;
    std::size_t size() const;

private:
    std::size_t m_capacity;
    mutable std::mutex m_mutex;
    struct Entry {
        int ext;
        std::string key;
        std::list<std::string>::iterator position;
    };
    std::unordered_map<std::string, Entry> m_entries;
    std::list<std::string> m_order; // oldest first
};

} // namespace velmora
