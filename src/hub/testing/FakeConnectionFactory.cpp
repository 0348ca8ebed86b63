/*
 * Puts a FakeConnection into each client it is given and later finds it there again to read its
 * descriptor.
 */
#include "FakeConnectionFactory.h"

#include "FakeConnection.h"
#include "workgroup/tools/Client.h"

namespace hubtesting {

FakeConnectionFactory::FakeConnectionFactory(std::shared_ptr<FakeServer> server) : m_server(std::move(server)) { }

bool FakeConnectionFactory::prepare(velmora::Client& client, const velmora::ConnectionParameters&)
{
    client.setTls(gloox::TLSDisabled);
    auto* connection = new FakeConnection(m_server);
    connection->registerConnectionDataHandler(&client);
    client.setConnectionImpl(connection); // the client owns it
    return true;
}

int FakeConnectionFactory::readableDescriptor(velmora::Client& client)
{
    // The cast yields null for a missing connection or one of another type; -1 then stands for no
    // descriptor.
    const auto* connection = dynamic_cast<const FakeConnection*>(client.connectionImpl());
    return connection ? connection->descriptor() : -1;
}

} // namespace hubtesting
