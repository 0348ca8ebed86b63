#pragma once
// The program's connections: TCP to the server and port of the settings ("xmppserver",
// "xmppport"), TLS required, the server certificate verified against the CA file of the
// settings ("cafile") or the system trust store, and named for the XMPP domain.
//
// Small stanzas go out at once (TCP_NODELAY) and what the client reads is acknowledged at once
// (TCP_QUICKACK after every read): a server that holds back its next stanza until the last one
// is acknowledged (Prosody does) otherwise makes every reply of several stanzas wait 40 ms per
// stanza.
//
// The server's pace holds back the reading: while more than a few acknowledgements wait in the
// connection because the server does not take them, nothing more is read (a server slower than the program
// would otherwise see the program store hundreds of messages whose acknowledgement it has not yet
// read, and send them again after a crash).
//
// The server is reached without blocking the connection thread (TcpConnectAttempt: the name
// looked up asynchronously, each address connected to without blocking), and the client's
// transport takes the connected socket and writes without blocking (PreconnectedTcpClient): the
// login's bound and a logout or quit end an attempt whose server never answers at once.

#include "hub/ConnectionFactory.h"

namespace velmora {

class TcpConnectionFactory : public ConnectionFactory {
public:
    bool prepare(velmora::Client& client, const ConnectionParameters& parameters) override;
    std::unique_ptr<QObject> reach(velmora::Client& client, const ConnectionParameters& parameters,
                                   Reached done) override;
    int readableDescriptor(velmora::Client& client) override;
    void afterRead(int descriptor) override;
    // More than maxUnsentBytes (a few acknowledgements) wait, not yet sent because the server
    // does not take them; resume comes when the socket's write readiness (TCP_NOTSENT_LOWAT at the
    // same bound) says that they have gone out.
    bool pauseReading(velmora::Client& client, std::function<void()> resume) override;
    static constexpr int maxUnsentBytes = 1024;
};

} // namespace velmora
