#pragma once

#include "Stanza.h"

#include <string>
#include <utility>
#include <vector>

namespace gloox {
class Tag;
}

// Small builders for the stanzas that the stand-in sends. Every value is escaped.
namespace standin::xml {

using OrderedAttributes = std::vector<std::pair<std::string, std::string>>;

std::string escape(const std::string& text);
// <name xmlns='ns' a='1' ...>inner</name>; attributes with empty values are left out.
std::string element(const std::string& name, const std::string& ns, const OrderedAttributes& attributes,
                    const std::string& inner = {});
// <name xmlns='ns'><item a='1' .../></name>
std::string itemElement(const std::string& name, const std::string& ns, const OrderedAttributes& item);
// The result IQ answering request, with payload inside (may be empty).
std::string result(const Stanza& request, const std::string& payload = {});
// An error IQ answering request with a defined condition such as "service-unavailable".
std::string error(const Stanza& request, const std::string& condition = "service-unavailable",
                  const std::string& errorType = "cancel");
// An IQ that the service starts (a push); an empty id makes one.
std::string iq(const std::string& type, const std::string& from, const std::string& to, const std::string& payload,
               const std::string& id = {});

struct ChatMessage {
    std::string from, to, id, subject, thread, body;
    std::string type = "chat";
    std::string extra; // raw XML children appended after the body
};
std::string message(const ChatMessage& m);

// Parses one complete element; nullptr when the text is not well-formed.
gloox::Tag* parse(const std::string& text);

std::string newId();

} // namespace standin::xml
