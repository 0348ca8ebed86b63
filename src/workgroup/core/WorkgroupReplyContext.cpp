/*
 * Two thread-local strings hold the current reply; a Scope swaps its values in and puts the
 * previous ones back on destruction, so nested scopes must end in reverse order.
 */
#include "workgroup/core/WorkgroupReplyContext.h"

#include <utility>

namespace velmora {
namespace {

    thread_local std::string t_id;
    thread_local std::string t_key;

} // namespace

// Refers to the live string, whose content changes when a Scope begins or ends.
const std::string& WorkgroupReplyContext::id()
{
    return t_id;
}

const std::string& WorkgroupReplyContext::key()
{
    return t_key;
}

WorkgroupReplyContext::Scope::Scope(const std::string& id, const std::string& key)
    : m_previousId(std::exchange(t_id, id))
    , m_previousKey(std::exchange(t_key, key))
{
}

WorkgroupReplyContext::Scope::~Scope()
{
    t_id = std::move(m_previousId);
    t_key = std::move(m_previousKey);
}

} // namespace velmora
