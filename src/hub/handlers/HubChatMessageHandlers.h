#pragma once
// The agent's chat messages in the connection thread, all through the workgroup message session
// (velmora::MessageSession), one current session at a time:
//  - a message from a peer without a session gets a new session (the current one is disposed),
//    which delivers it: a message without body reaches nothing, as every later message of that
//    peer without body;
//  - a delivered message is read, its sender checked and handed to the GUI thread
//    (SingleApplication routes it: stores it, then acknowledges it to the workgroup service);
//    a colleague's message ("agent" thread) only from a JID of the workgroup roster
//    (ColleagueRoster: an unknown sender's message waits for a refreshed roster, then goes on
//    or is dropped);
//  - a message the agent sends goes out on a new session to its addressee, by the session's
//    extended send (a visitor's reply with the chat session id) or its plain send.

#include "hub/OutgoingChatMessage.h"
#include "hub/handlers/HubHandlerBase.h"

#include <gloox/chatstatehandler.h>
#include <gloox/messageeventhandler.h>
#include <gloox/messagehandler.h>

#include <string>

namespace velmora {
class Client;
class ColleagueRoster;
class MessageSession;

class HubChatMessageHandlers : public HubHandlerBase,
                               public gloox::MessageHandler,
                               public gloox::MessageEventHandler,
                               public gloox::ChatStateHandler {
public:
    HubChatMessageHandlers(SingleApplication& app, ColleagueRoster& colleagues);

    // A new client, at each login (the roster of colleagues starts empty); the end of its
    // connection (its sessions and what waits for the roster go with it).
    void attachClient(velmora::Client& client);
    void detachClient();

    // Sends one message on a new session to its addressee, which becomes the current session.
    void send(const OutgoingChatMessage& message);

    // Without session: a message of a peer that has none. With: a message the current session
    // delivers.
    void handleMessage(const gloox::Message& message, gloox::MessageSession* session = nullptr) override;
    void handleMessageEvent(const gloox::JID& from, gloox::MessageEventType event) override;
    void handleChatState(const gloox::JID& from, gloox::ChatStateType state) override;

private:
    // Makes session the current one (the hub its message handler) and disposes the one before.
    void makeCurrent(velmora::MessageSession* session);

    ColleagueRoster& m_colleagues;
    velmora::Client* m_client = nullptr;
    velmora::MessageSession* m_session = nullptr;
};

} // namespace velmora
