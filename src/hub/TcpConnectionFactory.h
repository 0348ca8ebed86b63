#pragma once
// The program's connections: TCP to the server and port of the settings ("xmppserver",
// "xmppport"), TLS required, the server certificate verified against the CA file of the
// settings ("cafile") or the system trust store, and named for the XMPP domain.
//
// Small stanzas go out at once (TCP_NODELAY) and what the client reads is acknowledged at once
// (TCP_QUICKACK after every read): a server that holds back its next stanza until the last one
// is acknowledged (Prosody does) otherwise makes every reply of several stanzas wait 40 ms per
// stanza.

#include "hub/ConnectionFactory.h"

namespace velmora {

class TcpConnectionFactory : public ConnectionFactory {
public:
    bool prepare(velmora::Client& client, const ConnectionParameters& parameters) override;
    int readableDescriptor(velmora::Client& client) override;
    void afterRead(int descriptor) override;
};

} // namespace velmora
