#pragma once
// The "from" attribute of a received chat message exactly as it arrived. The library
// prepares the sender's JID (node and domain in lower case), while WeChat ids are
// case-sensitive; a message carries this extension once installPrototype() has been
// called for the client, and rawFrom(message) reads it (empty when absent).

#include "workgroup/core/WorkgroupExtTypes.h"

#include <gloox/stanzaextension.h>

#include <string>

namespace gloox {
class ClientBase;
class Message;
} // namespace gloox

namespace velmora {

class RawMessageFrom : public gloox::StanzaExtension {
public:
    static constexpr int kType = gloox::ExtVelmoraPrivateFirst;

    explicit RawMessageFrom(std::string from = {}) : gloox::StanzaExtension(kType), m_from(std::move(from)) { }

    static void installPrototype(gloox::ClientBase& client);

    const std::string& from() const { return m_from; }

    const std::string& filterString() const override;
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override;
    // Never written.
    gloox::Tag* tag() const override { return nullptr; }
    gloox::StanzaExtension* clone() const override { return new RawMessageFrom(*this); }

private:
    std::string m_from;
};

// The raw "from" of a received message, or its prepared sender when the extension is absent
// or the message names no sender.
std::string rawFrom(const gloox::Message& message);

} // namespace velmora
