#include "FakeConnectionFactory.h"

#include "FakeConnection.h"
#include "workgroup/tools/Client.h"

namespace hubtesting {

FakeConnectionFactory::FakeConnectionFactory(std::shared_ptr<FakeServer> server) : m_server(std::move(server)) { }

bool FakeConnectionFactory::prepare(wg::Client& client, const ConnectionParameters&)
{
    client.setTls(gloox::TLSDisabled);
    auto* connection = new FakeConnection(m_server);
    connection->registerConnectionDataHandler(&client);
    client.setConnectionImpl(connection); // the client owns it
    return true;
}

int FakeConnectionFactory::readableDescriptor(wg::Client& client)
{
    const auto* connection = dynamic_cast<const FakeConnection*>(client.connectionImpl());
    return connection ? connection->descriptor() : -1;
}

} // namespace hubtesting
