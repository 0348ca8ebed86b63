#pragma once
// The process-wide table of workgroup elements, keyed by extension type.
//
// Each family keeps its rows in a function-local static vector and adds them here
// (WorkgroupElementTable::instance().add(rows)) before anything uses them: the family's
// part of the client does so in its constructor, the stand-in before it answers. Adding
// the same rows again does nothing; a second, different row for a type already taken is
// a programming error and throws.

#include "workgroup/core/WorkgroupElement.h"

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace velmora {

class WorkgroupElementTable {
public:
    static WorkgroupElementTable& instance();

    // The rows must live as long as the process (a family's static vector).
    void add(const std::vector<WorkgroupElement>& rows);

    // The row of an extension type, or null when no family has added it.
    const WorkgroupElement* find(int ext) const;
    // The row of an element name in a namespace, or null.
    const WorkgroupElement* find(const std::string& name, const std::string& xmlns) const;
    // Every row added so far, in order of extension type.
    std::vector<const WorkgroupElement*> all() const;

private:
    WorkgroupElementTable() = default;
    static constexpr int kSlots = 256;
    static int slot(int ext);

    std::array<std::atomic<const WorkgroupElement*>, kSlots> m_rows{};
    mutable std::mutex m_mutex; // guards adding; lookups by type need no lock
};

} // namespace velmora
