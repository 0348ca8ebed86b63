#pragma once
// A connection that sends nothing anywhere: it records what the client sends, and
// received data is handed to the client as if it came off the socket.

#include <gloox/connectionbase.h>

#include <string>
#include <vector>

namespace wgtest {

class FakeConnection : public gloox::ConnectionBase {
public:
    FakeConnection() : gloox::ConnectionBase(nullptr) { m_state = gloox::StateConnected; }

    bool send(const std::string& data) override;
    gloox::ConnectionError connect() override;
    gloox::ConnectionError recv(int) override { return gloox::ConnNoError; }
    gloox::ConnectionError receive() override { return gloox::ConnNoError; }
    void disconnect() override { m_state = gloox::StateDisconnected; }
    gloox::ConnectionBase* newInstance() const override { return new FakeConnection; }
    void getStatistics(long int& in, long int& out) override { in = out = 0; }

    // Hands data to the client as received.
    void receive(const std::string& data);
    void setConnected(bool connected);
    bool isConnected() const { return m_state == gloox::StateConnected; }
    std::vector<std::string> takeSent();

private:
    std::vector<std::string> m_sent;
};

} // namespace wgtest
