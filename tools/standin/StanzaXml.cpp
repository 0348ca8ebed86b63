/*
 * Builds stanzas as text and parses text back into tags. The builders end in element(), which
 * escapes attribute values but writes the inner content as given, so nested elements are built
 * from the inside out and plain text has to pass escape() first. Answers take over the request's
 * id and swap its addresses.
 */
#include "StanzaXml.h"

#include "storage/HtmlEscape.h"

#include <atomic>
#include <gloox/parser.h>
#include <gloox/tag.h>
#include <gloox/taghandler.h>

namespace standin::xml {

std::string escape(const std::string& text)
{
    return htmlEscaped(QString::fromStdString(text)).toStdString();
}

std::string element(const std::string& name, const std::string& ns, const OrderedAttributes& attributes,
                    const std::string& inner)
{
    std::string out = "<" + name;
    if (!ns.empty())
        out += " xmlns='" + escape(ns) + "'";
    for (const auto& [key, value] : attributes)
        if (!value.empty())
            out += " " + key + "='" + escape(value) + "'";
    if (inner.empty())
        return out + "/>";
    return out + ">" + inner + "</" + name + ">";
}

std::string itemElement(const std::string& name, const std::string& ns, const OrderedAttributes& item)
{
    return element(name, ns, {}, element("item", {}, item));
}

std::string result(const Stanza& request, const std::string& payload)
{
    return element("iq", {}, {{"type", "result"}, {"id", request.id}, {"from", request.to}, {"to", request.from}},
                   payload);
}

std::string error(const Stanza& request, const std::string& condition, const std::string& errorType)
{
    const std::string err =
        element("error", {}, {{"type", errorType}}, element(condition, "urn:ietf:params:xml:ns:xmpp-stanzas", {}));
    // Only the name and namespace of the request's element go back, without its attributes or
    // items. A request that had no such element gets the error alone.
    std::string echoed;
    if (!request.element.empty())
        echoed = element(request.element, request.xmlns, {});
    return element("iq", {}, {{"type", "error"}, {"id", request.id}, {"from", request.to}, {"to", request.from}},
                   echoed + err);
}

std::string iq(const std::string& type, const std::string& from, const std::string& to, const std::string& payload,
               const std::string& id)
{
    // element() would leave out an empty id, so one is made here.
    return element("iq", {}, {{"type", type}, {"id", id.empty() ? newId() : id}, {"from", from}, {"to", to}}, payload);
}

std::string message(const ChatMessage& m)
{
    std::string inner;
    if (!m.subject.empty())
        inner += "<subject>" + escape(m.subject) + "</subject>";
    if (!m.thread.empty())
        inner += "<thread>" + escape(m.thread) + "</thread>";
    if (!m.body.empty())
        inner += "<body>" + escape(m.body) + "</body>";
    // Not escaped, so it has to be well-formed XML already.
    inner += m.extra;
    return element("message", {}, {{"type", m.type}, {"id", m.id}, {"from", m.from}, {"to", m.to}}, inner);
}

namespace {
    class Capture : public gloox::TagHandler {
    public:
        void handleTag(gloox::Tag* tag) override
        {
            // The parser keeps ownership of its tag, so a clone is taken that outlives it. Further
            // elements are ignored.
            if (!m_tag)
                m_tag = tag->clone();
        }
        gloox::Tag* m_tag = nullptr;
    };
} // namespace

gloox::Tag* parse(const std::string& text)
{
    Capture capture;
    gloox::Parser parser(&capture);
    std::string copy = text;
    // feed() returns -1 when it met no error and otherwise the error's position, so 0 is an error
    // too. It may change its argument, hence the copy. Text that ends too early is no error to it,
    // but completes no element, so the result is still null. The caller owns a returned tag.
    if (parser.feed(copy) >= 0) {
        delete capture.m_tag;
        return nullptr;
    }
    return capture.m_tag;
}

std::string newId()
{
    // Atomic, so that threads can share the counter; the ids start at "standin-1" and are unique
    // only within this process.
    static std::atomic<unsigned long> counter{0};
    return "standin-" + std::to_string(++counter);
}

} // namespace standin::xml
