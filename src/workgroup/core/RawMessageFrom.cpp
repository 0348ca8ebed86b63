/*
 * Keeps the sender's original spelling by reading the attribute from the received tag, for
 * rawFrom() to prefer over the parsed JID.
 */
#include "workgroup/core/RawMessageFrom.h"

#include <gloox/clientbase.h>
#include <gloox/message.h>
#include <gloox/tag.h>

namespace velmora {

void RawMessageFrom::installPrototype(gloox::ClientBase& client)
{
    // The client takes ownership of the prototype.
    client.registerStanzaExtension(new RawMessageFrom());
}

const std::string& RawMessageFrom::filterString() const
{
    // Static because a reference is returned; the path matches the message element itself, not a
    // child.
    static const std::string filter = "/message";
    return filter;
}

gloox::StanzaExtension* RawMessageFrom::newInstance(const gloox::Tag* tag) const
{
    return new RawMessageFrom(tag ? tag->findAttribute("from") : std::string());
}

std::string rawFrom(const gloox::Message& message)
{
    const auto* raw = message.findExtension<RawMessageFrom>(RawMessageFrom::kType);
    if (raw && !raw->from().empty())
        return raw->from();
    return message.from().full();
}

} // namespace velmora
