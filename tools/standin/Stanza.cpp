/*
 * Turns a received gloox tag into a record that outlives it, and compares addresses the way the
 * server does. An iq yields its first child other than an error, a message its text children, and
 * another kind only the common fields. Addresses are stored as they came, so comparing them is
 * left to sameAccount.
 */
#include "Stanza.h"

#include <gloox/tag.h>

#include <cctype>

namespace standin {

std::string Stanza::field(const std::string& name) const
{
    // The first item wins even if its value is empty. A name found nowhere gives an empty string
    // too, so callers can't tell the two apart.
    if (!items.empty()) {
        const auto it = items.front().find(name);
        if (it != items.front().end())
            return it->second;
    }
    const auto it = attributes.find(name);
    return it == attributes.end() ? std::string() : it->second;
}

std::string Stanza::fromBare() const
{
    return from.substr(0, from.find('/'));
}

std::string routedJid(const std::string& jid)
{
    const std::size_t slash = jid.find('/');
    std::string routed = jid.substr(0, slash);
    // Only the part before the slash is lowered: "oAbC@Host/PC" becomes "oabc@host/PC". The cast
    // to unsigned char is needed because tolower is undefined for other negative values than EOF.
    for (char& c : routed)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return slash == std::string::npos ? routed : routed + jid.substr(slash);
}

bool sameAccount(const std::string& a, const std::string& b)
{
    const auto bare = [](const std::string& jid) { return routedJid(jid.substr(0, jid.find('/'))); };
    return bare(a) == bare(b);
}

Stanza stanzaFromTag(const gloox::Tag& tag, const std::string& component, long sequence)
{
    Stanza s;
    s.sequence = sequence;
    s.component = component;
    s.xml = tag.xml();
    s.kind = tag.name();
    s.type = tag.findAttribute("type");
    s.id = tag.findAttribute("id");
    s.from = tag.findAttribute("from");
    s.to = tag.findAttribute("to");
    // The stanza owns this clone, and copies of the stanza share it.
    s.tag.reset(tag.clone());
    if (s.kind == "iq") {
        for (const gloox::Tag* child : tag.children()) {
            // An error reply may carry the request's element beside the error; skipping the error
            // finds that element whichever comes first.
            if (child->name() == "error")
                continue;
            s.element = child->name();
            s.xmlns = child->xmlns();
            for (const gloox::Tag::Attribute* a : child->attributes())
                if (a->name() != "xmlns")
                    s.attributes[a->name()] = a->value();
            for (const gloox::Tag* item : child->findChildren("item")) {
                Attributes attrs;
                for (const gloox::Tag::Attribute* a : item->attributes())
                    attrs[a->name()] = a->value();
                s.items.push_back(std::move(attrs));
            }
            break;
        }
    } else if (s.kind == "message") {
        if (const gloox::Tag* t = tag.findChild("subject"))
            s.subject = t->cdata();
        if (const gloox::Tag* t = tag.findChild("thread"))
            s.thread = t->cdata();
        if (const gloox::Tag* t = tag.findChild("body"))
            s.body = t->cdata();
    }
    return s;
}

} // namespace standin
