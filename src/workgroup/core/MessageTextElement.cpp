/*
 * Turns one named child of a message into a text and back: the library matches the filter path,
 * calls newInstance() on the registered prototype, and calls tag() when a message is written.
 */
#include "workgroup/core/MessageTextElement.h"

#include "workgroup/core/XmlText.h"

#include <gloox/tag.h>

namespace velmora {

using namespace gloox;

MessageTextElement::MessageTextElement(int ext, const char* name, std::string text)
    : StanzaExtension(ext)
    , m_name(name)
    , m_filter(std::string("/message/") + name)
    , m_text(std::move(text))
{
}

StanzaExtension* MessageTextElement::newInstance(const Tag* tag) const
{
    // Type and name come from the prototype; only the text comes from the received element.
    return new MessageTextElement(extensionType(), m_name.c_str(), tag ? tag->cdata() : std::string());
}

Tag* MessageTextElement::tag() const
{
    if (m_text.empty())
        return nullptr;
    return new Tag(m_name, velmora::xmlText(m_text));
}

} // namespace velmora
