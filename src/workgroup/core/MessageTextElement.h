#pragma once
// A child element of a chat message that holds one text, without a namespace of its
// own: the base of the five metadata elements of an extended send (MessageMetadata.h).
// An empty text produces no element at all.

#include <gloox/stanzaextension.h>

#include <string>

namespace velmora {

class MessageTextElement : public gloox::StanzaExtension {
public:
    MessageTextElement(int ext, const char* name, std::string text);

    const std::string& text() const { return m_text; }
    const std::string& name() const { return m_name; }

    // "/message/<name>"
    const std::string& filterString() const override { return m_filter; }
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override;
    // Null when the text is empty, so the element is left out of the message.
    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override { return new MessageTextElement(*this); }

private:
    std::string m_name;
    std::string m_filter;
    std::string m_text;
};

} // namespace velmora
