/*
 * Matches any IQ child element in one namespace, then picks the row by element name and builds its
 * payload. Clones share the same element map.
 */
#include "workgroup/core/WorkgroupNamespacePrototype.h"

#include "workgroup/core/WorkgroupPayload.h"

#include <gloox/tag.h>

namespace velmora {

using namespace gloox;

WorkgroupNamespacePrototype::WorkgroupNamespacePrototype(int ownType, const std::string& xmlns,
                                                         std::shared_ptr<const ElementsByName> elements)
    : StanzaExtension(ownType)
    , m_filter("/iq/*[@xmlns='" + xmlns + "']")
    , m_elements(std::move(elements))
{
}

StanzaExtension* WorkgroupNamespacePrototype::newInstance(const Tag* tag) const
{
    if (!tag)
        return nullptr;
    const auto it = m_elements->find(tag->name());
    if (it == m_elements->end())
        return nullptr;
    // The payload carries the row's extension type, not this prototype's own, so receivers find it
    // under the element's type.
    return new WorkgroupPayload(*it->second, tag);
}

} // namespace velmora
