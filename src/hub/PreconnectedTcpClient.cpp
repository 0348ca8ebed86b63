#include "hub/PreconnectedTcpClient.h"

#include <gloox/connectiondatahandler.h>

#include <unistd.h>

namespace velmora {

PreconnectedTcpClient::PreconnectedTcpClient(gloox::ConnectionDataHandler* handler, const gloox::LogSink& log,
                                             const std::string& server, int port)
    : gloox::ConnectionTCPClient(handler, log, server, port)
{
}

PreconnectedTcpClient::~PreconnectedTcpClient()
{
    if (m_adopted >= 0)
        ::close(m_adopted);
}

void PreconnectedTcpClient::adopt(int socket)
{
    if (m_adopted >= 0)
        ::close(m_adopted);
    m_adopted = socket;
}

gloox::ConnectionError PreconnectedTcpClient::connect()
{
    if (m_socket >= 0 && m_state > gloox::StateDisconnected)
        return gloox::ConnNoError;
    if (!m_handler || m_adopted < 0)
        return gloox::ConnNotConnected;
    m_socket = m_adopted;
    m_adopted = -1;
    m_state = gloox::StateConnected;
    m_cancel = false;
    m_handler->handleConnect(this);
    return gloox::ConnNoError;
}

gloox::ConnectionBase* PreconnectedTcpClient::newInstance() const
{
    return new PreconnectedTcpClient(m_handler, m_logInstance, m_server, m_port);
}

} // namespace velmora
