#pragma once
// The hub's connections for tests: every login's client gets a FakeConnection to the given
// FakeServer, without TLS (the fake server offers none). Pass it to SingleApplication's
// constructor; see FakeServer.h and the hub's README.

#include "hub/ConnectionFactory.h"

#include <memory>

namespace hubtesting {

class FakeServer;

class FakeConnectionFactory : public velmora::ConnectionFactory {
public:
    explicit FakeConnectionFactory(std::shared_ptr<FakeServer> server);

    bool prepare(velmora::Client& client, const velmora::ConnectionParameters& parameters) override;
    int readableDescriptor(velmora::Client& client) override;

private:
    std::shared_ptr<FakeServer> m_server;
};

} // namespace hubtesting
