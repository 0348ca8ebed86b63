#pragma once
// The client's side of a fake connection (a gloox::ConnectionBase). Two ways to play the server:
//
// - With a FakeServer (the hub's and the widgets' tests, the benchmarks): what the client writes
//   goes to the server, what the server sends is read from the channel whenever the client
//   receives (connection thread); connect() opens the channel and starts the stream.
// - Without one (the workgroup protocol tests): the connection starts connected, records what
//   the client writes (takeSent) and hands the test's data to the client at once, in the
//   calling thread (feed), as if it came off the socket.

#include <gloox/connectionbase.h>

#include <memory>
#include <string>
#include <vector>

namespace hubtesting {

class FakeChannel;
class FakeServer;

class FakeConnection : public gloox::ConnectionBase {
public:
    // Without a server: connected, recording.
    FakeConnection();
    explicit FakeConnection(std::shared_ptr<FakeServer> server);
    ~FakeConnection() override;

    // Opens a channel of the server (waiting while the server holds connects) and starts the
    // stream, as a TCP connection does once connected; without a server, only connects.
    gloox::ConnectionError connect() override;
    // Hands everything the server sent to the client; a dropped channel ends the connection.
    gloox::ConnectionError recv(int timeout = -1) override;
    bool send(const std::string& data) override;
    gloox::ConnectionError receive() override;
    void disconnect() override;
    gloox::ConnectionBase* newInstance() const override;
    void getStatistics(long int& totalIn, long int& totalOut) override;

    // Readable while the server's data waits; -1 before connect and without a server.
    int descriptor() const;

    // Hands data to the client at once, as received (counted as read).
    void feed(const std::string& data);
    // The state as a socket's: a parse error makes the library close the stream (disconnected);
    // a test opens it again.
    void setConnected(bool connected);
    bool isConnected() const { return m_state == gloox::StateConnected; }
    // Without a server: everything the client sent since the last call, one write per entry
    // (with a server, the server records it: FakeServer::sent).
    std::vector<std::string> takeSent();

private:
    std::shared_ptr<FakeServer> m_server;
    std::shared_ptr<FakeChannel> m_channel;
    std::vector<std::string> m_sent;
    long int m_in = 0;
    long int m_out = 0;
};

} // namespace hubtesting
