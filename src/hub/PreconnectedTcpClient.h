#pragma once
// The client's TCP transport over a socket that is already connected (TcpConnectAttempt reached
// the server in the connection thread's event loop). The library's own TCP client connects with
// a blocking call of the system, which nothing in the thread can interrupt: with the server's
// answers lost, each attempt lasted the system's own limit (about 134 s), beyond the login's
// bound and a quit's wait. This one never blocks in connect: it takes the socket it was given,
// or fails at once when it has none.

#include <gloox/connectiontcpclient.h>

namespace velmora {

class PreconnectedTcpClient : public gloox::ConnectionTCPClient {
public:
    PreconnectedTcpClient(gloox::ConnectionDataHandler* handler, const gloox::LogSink& log, const std::string& server,
                          int port);
    // Closes a socket given and never used.
    ~PreconnectedTcpClient() override;

    // The connected socket (blocking mode) to use at the next connect; it is this object's.
    void adopt(int socket);
    // Starts the stream on the adopted socket; gloox::ConnNotConnected when there is none.
    gloox::ConnectionError connect() override;
    gloox::ConnectionBase* newInstance() const override;

private:
    int m_adopted = -1;
};

} // namespace velmora
