#pragma once
// A chat message that the agent sends to a visitor or a colleague, as values that cross from
// the GUI thread to the connection thread, where a workgroup message session sends it
// (HubChatMessageHandlers::send).
//
// The addressee goes out exactly as given: a WeChat openid is case-sensitive, and the
// library's own addresses would fold it to lower case.

#include <string>

namespace velmora {

struct OutgoingChatMessage {
    std::string to; // the addressee, letter case kept
    std::string body;
    std::string subject;
    // A reply to a visitor whose chat session id is known: the session's extended send (the id
    // as stanza id, the thread "agent2", the five metadata children). Otherwise its plain send
    // (a fresh stanza id, the thread "agent").
    bool extended = false;
    std::string sessionId;
    std::string messageId; // "yyyyMMddhhmmss"
    std::string type; // "txt", "img", "voice"
    std::string userJid; // the visitor's JID as the chat window names it
    std::string timestamp; // "yyyy-MM-dd hh:mm:ss"
};

} // namespace velmora
