#pragma once
// The "from" address of a received message exactly as the server sent it. The library folds
// the user and domain parts of every address to lower case; a WeChat visitor's openid is
// case-sensitive, so the hub reads the sender from here. Registered with each client.

#include <gloox/stanzaextension.h>

#include <string>

namespace gloox {
class Message;
}

class RawFromExtension : public gloox::StanzaExtension {
public:
    explicit RawFromExtension(const gloox::Tag* message = nullptr);

    const std::string& from() const { return m_from; }

    // The message element itself.
    const std::string& filterString() const override;
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override { return new RawFromExtension(tag); }
    gloox::Tag* tag() const override { return nullptr; } // never written
    gloox::StanzaExtension* clone() const override { return new RawFromExtension(*this); }

    // The raw sender of a message, or the library's form when the message carries none.
    static std::string of(const gloox::Message& message);

private:
    std::string m_from;
};
