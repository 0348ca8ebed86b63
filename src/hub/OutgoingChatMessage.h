#pragma once
// A chat message that the agent sends to a visitor or a colleague, as values that cross from
// the GUI thread to the connection thread, and the stanza made of it there.
//
// The addressee goes out exactly as given: a WeChat openid is case-sensitive, and the
// library's own addresses would fold it to lower case.

#include <string>

namespace gloox {
class Tag;
}

struct OutgoingChatMessage {
    std::string to; // the addressee, letter case kept
    std::string body;
    std::string subject;
    // A reply to a visitor whose chat session id is known: the id is the stanza id, the
    // thread is "agent2" and the five metadata children follow the body. Otherwise the
    // message has a fresh stanza id and the thread "agent".
    bool extended = false;
    std::string sessionId;
    std::string messageId; // "yyyyMMddhhmmss"
    std::string type; // "txt", "img", "voice"
    std::string userJid; // the visitor's JID as the chat window names it
    std::string timestamp; // "yyyy-MM-dd hh:mm:ss"

    // The message stanza; freshId is the stanza id of a message that is not extended. The
    // caller owns the tag.
    gloox::Tag* toTag(const std::string& freshId) const;
};
