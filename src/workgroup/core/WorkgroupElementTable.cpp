/*
 * Keeps one pointer per extension type in a fixed array, so a lookup by type is a subtraction and
 * an atomic load, while a lookup by name and namespace scans the slots. Rows are stored by
 * address, not copied. The mutex serialises only add(); readers rely on the atomic slots and may
 * see part of a batch still being added.
 */
#include "workgroup/core/WorkgroupElementTable.h"

#include "workgroup/core/WorkgroupExtTypes.h"

#include <stdexcept>

namespace velmora {

using namespace gloox;

WorkgroupElementTable& WorkgroupElementTable::instance()
{
    static WorkgroupElementTable table;
    return table;
}

int WorkgroupElementTable::slot(int ext)
{
    // The first type, wgExt(47), gets slot 0 and wgExt(189) gets slot 142; anything outside 0 to
    // 255 gives -1.
    const int index = ext - ExtWorkgroupFirst;
    return (index >= 0 && index < kSlots) ? index : -1;
}

void WorkgroupElementTable::add(const std::vector<WorkgroupElement>& rows)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const WorkgroupElement& row : rows) {
        const int index = slot(row.ext());
        // The array is larger than the protocol's range, so wgExt(190) would fit in slot 143; the
        // second test rejects it.
        if (index < 0 || row.ext() > ExtWorkgroupLast)
            throw std::logic_error("workgroup element \"" + row.name() + "\" has a type outside the workgroup range");
        const WorkgroupElement* present = m_rows[index].load();
        // Sameness is judged by address: an equal copy of a row still counts as a conflict. Rows
        // stored before a throw stay in the table.
        if (present == &row)
            continue;
        if (present)
            throw std::logic_error("workgroup type of \"" + row.name() + "\" is already taken by \"" + present->name() +
                                   "\"");
        m_rows[index].store(&row);
    }
}

const WorkgroupElement* WorkgroupElementTable::find(int ext) const
{
    const int index = slot(ext);
    return index < 0 ? nullptr : m_rows[index].load();
}

const WorkgroupElement* WorkgroupElementTable::find(const std::string& name, const std::string& xmlns) const
{
    for (const auto& entry : m_rows) {
        const WorkgroupElement* row = entry.load();
        if (row && row->name() == name && row->xmlns() == xmlns)
            return row;
    }
    return nullptr;
}

std::vector<const WorkgroupElement*> WorkgroupElementTable::all() const
{
    std::vector<const WorkgroupElement*> rows;
    for (const auto& entry : m_rows) {
        if (const WorkgroupElement* row = entry.load())
            rows.push_back(row);
    }
    return rows;
}

} // namespace velmora
