/*
 * Copies the sender while the library parses a message, for handlers to look up later.
 */
#include "hub/RawFromExtension.h"

#include "workgroup/core/WorkgroupExtTypes.h"

#include <gloox/message.h>
#include <gloox/tag.h>

namespace {
// The first of the application's own extension types.
constexpr int kExtRawFrom = gloox::ExtVelmoraPrivateFirst;
} // namespace

RawFromExtension::RawFromExtension(const gloox::Tag* message) : gloox::StanzaExtension(kExtRawFrom)
{
    // An instance made without a tag keeps an empty sender.
    if (message)
        m_from = message->findAttribute("from");
}

const std::string& RawFromExtension::filterString() const
{
    // Static because the caller gets a reference that must outlive this call.
    static const std::string filter = "/message";
    return filter;
}

std::string RawFromExtension::of(const gloox::Message& message)
{
    const auto* raw = message.findExtension<RawFromExtension>(kExtRawFrom);
    // An absent extension and an empty attribute both fall through to the library's address.
    if (raw && !raw->from().empty())
        return raw->from();
    return message.from().full();
}
