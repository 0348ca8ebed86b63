#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gloox {
class Tag;
}

namespace standin {

using Attributes = std::map<std::string, std::string>;

// One stanza as the stand-in received it. Addresses keep their letter case.
struct Stanza {
    long sequence = 0; // arrival order, from 1
    std::string component; // the domain of the component that received it
    std::string xml; // the stanza as received
    std::string kind; // "iq", "message" or "presence"
    std::string type, id, from, to;
    std::string element, xmlns; // iq: name and namespace of its first child element
    Attributes attributes; // iq: the first child element's own attributes (xmlns left out)
    std::vector<Attributes> items; // iq: the attributes of each "item" child of that element
    std::string subject, thread, body; // message
    std::shared_ptr<const gloox::Tag> tag; // a deep copy, for anything else

    // The value of the first item's attribute, or of the element's own attribute.
    std::string field(const std::string& name) const;
    // The bare form of from ("user@domain").
    std::string fromBare() const;
};

Stanza stanzaFromTag(const gloox::Tag& tag, const std::string& component, long sequence);

// A JID as the server routes it: node and domain in lower case (the server's stringprep of the
// ASCII addresses the stand-ins use), the resource as it is. The server hands a stanza on with
// its addresses in this form, so a WeChat openid "oAbC" sent by the stand-in reaches the agent,
// and comes back in the agent's requests, as "oabc".
std::string routedJid(const std::string& jid);
// Whether two JIDs (or two user parts) name the same account as the server sees it: the same
// bare JID once routed.
bool sameAccount(const std::string& a, const std::string& b);

} // namespace standin
