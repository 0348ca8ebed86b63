#pragma once
// The client's side of a fake connection (a gloox::ConnectionBase): what the client writes goes
// to the fake server, what the server sends is read from the channel whenever the client
// receives. Connection thread.

#include <gloox/connectionbase.h>

#include <memory>

namespace hubtesting {

class FakeChannel;
class FakeServer;

class FakeConnection : public gloox::ConnectionBase {
public:
    explicit FakeConnection(std::shared_ptr<FakeServer> server);
    ~FakeConnection() override;

    // Opens a channel of the server (waiting while the server holds connects) and starts the
    // stream, as a TCP connection does once connected.
    gloox::ConnectionError connect() override;
    // Hands everything the server sent to the client; a dropped channel ends the connection.
    gloox::ConnectionError recv(int timeout = -1) override;
    bool send(const std::string& data) override;
    gloox::ConnectionError receive() override;
    void disconnect() override;
    gloox::ConnectionBase* newInstance() const override { return new FakeConnection(m_server); }
    void getStatistics(long int& totalIn, long int& totalOut) override;

    // Readable while the server's data waits; -1 before connect.
    int descriptor() const;

private:
    std::shared_ptr<FakeServer> m_server;
    std::shared_ptr<FakeChannel> m_channel;
    long int m_in = 0;
    long int m_out = 0;
};

} // namespace hubtesting
