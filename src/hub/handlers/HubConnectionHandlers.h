#pragma once
// A connection's events: in the connection thread, what the library tells of the connection (the
// message sessions go with a disconnect; only a verified certificate is accepted), the library's
// log lines (secrets masked) and the answers to the hub's pings; in the GUI thread, what the next
// disconnect is reported as. The connected, TLS and disconnected signals come from GlooxClient's
// reports, emitted again in the GUI thread.

#include "hub/handlers/HubHandlerBase.h"

#include <gloox/connectionlistener.h>
#include <gloox/eventhandler.h>
#include <gloox/loghandler.h>

namespace velmora {

class HubChatMessageHandlers;

class HubConnectionHandlers : public HubHandlerBase,
                              public gloox::ConnectionListener,
                              public gloox::LogHandler,
                              public gloox::EventHandler {
public:
    HubConnectionHandlers(SingleApplication& app, HubChatMessageHandlers& messages);

    // GUI thread. A new login starts.
    void resetLogin();
    // The login failed after the stream came up (the workgroup identity query): the disconnect
    // that follows is reported as ConnWorkgroupIdentityFailed.
    void markLoginFailed();
    // The server stopped answering on a stream that is still open: the disconnect that follows
    // is reported as a lost network (gloox::ConnIoError), not as the agent's own logout.
    void markConnectionLost();
    // What a disconnect with the library's reason is reported as (once: the mark is taken).
    int reportedError(int libraryError);

    void onConnect() override;
    void onDisconnect(gloox::ConnectionError error) override;
    bool onTLSConnect(const gloox::CertInfo& info) override;
    void handleLog(gloox::LogLevel level, gloox::LogArea area, const std::string& message) override;
    void handleEvent(const gloox::Event& event) override;

private:
    HubChatMessageHandlers& m_messages;
    // What the next disconnect is reported as, in place of the library's reason (0: its own).
    // GUI thread only.
    int m_reportedError = 0;
};

} // namespace velmora
