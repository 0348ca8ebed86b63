/*
 * Connects one rig user as an agent whose address ends in /pc, taking domains, password and port
 * from the server, and logs out on destruction before any member is destroyed.
 */
#include "RigToolsClient.h"

#include "ProsodyServer.h"

namespace wgtest {

RigToolsClient::RigToolsClient(const rig::ProsodyServer& server, const std::string& user)
    : m_domains(server.componentDomain("workgroup"), server.componentDomain("tag"))
    , m_client(std::make_unique<velmora::Client>(gloox::JID(server.jid(user) + "/pc"), server.password(user), m_domains,
                                                 server.clientPort()))
    , m_connection(*m_client, server)
{
    m_client->registerHandlers(&m_recorder);
}

RigToolsClient::~RigToolsClient()
{
    m_connection.logout();
}

bool RigToolsClient::waitForCalls(std::size_t count, int timeoutMs)
{
    // Calls recorded earlier count too, so take or clear them before waiting for new ones.
    return waitUntil([this, count] { return m_recorder.calls().size() >= count; }, timeoutMs);
}

} // namespace wgtest
