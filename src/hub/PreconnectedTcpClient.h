#pragma once
// The client's TCP transport over a socket that is already connected (TcpConnectAttempt reached
// the server in the connection thread's event loop). The library's own TCP client connects with
// a blocking call of the system, which nothing in the thread can interrupt: with the server's
// answers lost, each attempt lasted the system's own limit (about 134 s), beyond the login's
// bound and a quit's wait. This one never blocks in connect: it takes the socket it was given,
// or fails at once when it has none.
//
// Nor does it block in send: what the socket does not take at once (the server is not reading,
// or the socket's limit of unsent bytes, TCP_NOTSENT_LOWAT, is reached) waits here, in order, and
// goes out as the socket becomes writable, watched by the event loop of the thread that sends
// (the connection thread). So a server that stops reading never holds the thread, whose quit,
// logout and timers go on. A write error ends the connection as the library's does
// (gloox::ConnIoError).

#include <gloox/connectiontcpclient.h>

#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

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
    // Writes without blocking; what the socket does not take waits for it (above).
    bool send(const std::string& data) override;
    void cleanup() override;

    // Bytes the library has written that have not gone out to the server yet: those waiting
    // here and those the socket holds back because the server's window is closed (what is on its
    // way over a slow link does not count).
    int unsentBytes() const;
    // Calls caughtUp once, from the event loop, when unsentBytes() is at most bound (the socket's
    // TCP_NOTSENT_LOWAT should be bound or less, so that its write readiness tells). A later
    // call replaces an earlier one that has not been called yet.
    void whenCaughtUp(int bound, std::function<void()> caughtUp);

private:
    void flush();
    void writable();
    void watchWritable();

    int m_adopted = -1;
    std::string m_outbox;
    std::size_t m_outboxStart = 0; // what went out of m_outbox already
    QSocketNotifier* m_writeNotifier = nullptr;
    int m_caughtUpBound = 0;
    std::function<void()> m_caughtUp;
};

} // namespace velmora
