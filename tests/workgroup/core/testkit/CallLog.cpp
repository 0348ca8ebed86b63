/*
 * Drains the recorded calls and turns an error into a short condition name for comparison.
 */
#include "CallLog.h"

#include <gloox/error.h>
#include <gloox/tag.h>

#include <memory>

namespace wgtest {

std::vector<std::string> CallLog::takeCalls()
{
    std::vector<std::string> calls;
    calls.swap(m_calls);
    return calls;
}

std::string CallLog::text(const gloox::Error* error)
{
    if (!error)
        return "error:none";
    // tag() builds a new tag that the caller must delete, hence the unique_ptr.
    std::unique_ptr<gloox::Tag> tag(error->tag());
    if (!tag || tag->children().empty())
        return "error:unknown";
    return "error:" + tag->children().front()->name();
}

} // namespace wgtest
