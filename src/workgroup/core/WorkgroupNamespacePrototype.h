#pragma once
// The prototype through which the library recognises the workgroup elements of one
// namespace in received IQs.
//
// The library tries every registered prototype's filter on every received stanza, so a
// prototype per element would make every stanza pay for about a hundred filters. One
// prototype per namespace ("/iq/*[@xmlns='...']") matches any element of that namespace
// and makes the payload of the element's row; an element of the namespace that no
// receiver knows yields nothing, so the library answers a get or set carrying it with
// "feature-not-implemented", exactly as with one prototype per element.

#include "workgroup/core/WorkgroupElement.h"

#include <gloox/stanzaextension.h>

#include <map>
#include <memory>
#include <string>

namespace velmora {

class WorkgroupNamespacePrototype : public gloox::StanzaExtension {
public:
    using ElementsByName = std::map<std::string, const WorkgroupElement*, std::less<>>;

    // ownType: a type of its own, so that the library keeps one prototype per namespace.
    WorkgroupNamespacePrototype(int ownType, const std::string& xmlns, std::shared_ptr<const ElementsByName> elements);

    const std::string& filterString() const override { return m_filter; }
    // The payload of the element's row, or null for an element that no receiver knows.
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override;
    gloox::Tag* tag() const override { return nullptr; }
    gloox::StanzaExtension* clone() const override { return new WorkgroupNamespacePrototype(*this); }

private:
    std::string m_filter;
    std::shared_ptr<const ElementsByName> m_elements;
};

} // namespace velmora
