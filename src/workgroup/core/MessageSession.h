#pragma once
// The library's message session with the workstation's two sends:
//  - send(): every message carries the thread "agent" (messages to colleagues, and
//    replies to a visitor for whom no chat session id is held);
//  - sendExtended(): a reply to a visitor, with the chat session id as stanza id, the
//    thread "agent2" and the five metadata children.
// Everything else (construction, registration with the client, delivery of received
// messages, message filters) is the library's.
//
// Like the client, a session belongs to the connection thread.

#include <gloox/messagesession.h>

#include <string>

namespace velmora {

class MessageSession : public gloox::MessageSession {
public:
    static constexpr char kThreadAgent[] = "agent";
    static constexpr char kThreadAgent2[] = "agent2";
    static constexpr char kMetadataVersion[] = "3";

    MessageSession(gloox::ClientBase* parent, const gloox::JID& jid, bool wantUpgrade = true, int types = 0,
                   bool honorTID = true);

    void send(const std::string& message) override;
    // A chat message to the peer with a new stanza id, the thread "agent", the session's
    // filters, then the given extensions (owned by the message from then on).
    void send(const std::string& message, const std::string& subject,
              const gloox::StanzaExtensionList& extensions = gloox::StanzaExtensionList()) override;
    // A chat message to the peer whose stanza id is id (none when id is empty), with the
    // thread "agent2" and the children "msgid", "type", "userjid", "version" = "3" and
    // "timestamp" (each left out when empty, "version" always present), then the filters.
    virtual void sendExtended(const std::string& body, const std::string& subject, const std::string& id,
                              const std::string& msgid, const std::string& type, const std::string& userjid,
                              const std::string& timestamp);

    // The addressee as the messages write it, letter case kept: the library folds the user and
    // domain parts of its addresses to lower case, and a WeChat visitor's openid is
    // case-sensitive. It must name the session's peer (compared without regard to case);
    // otherwise, or when empty, the messages go to the peer as the library writes it.
    void setAddressee(const std::string& addressee);

    // Once the session has sent a message, a received one no longer changes its thread.
    // A received message with an empty body reaches no message handler.
    void handleMessage(gloox::Message& message) override;

private:
    // Hands the message to the client, to the addressee as set.
    void deliver(const gloox::Message& message);

    bool m_sent = false;
    std::string m_addressee;
};

} // namespace velmora
