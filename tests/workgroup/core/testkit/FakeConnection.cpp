/*
 * Keeps outgoing data in m_sent until a test takes it and passes incoming data straight to the
 * registered handler, dropping it if there is none.
 */
#include "FakeConnection.h"

#include <gloox/connectiondatahandler.h>

namespace wgtest {

bool FakeConnection::send(const std::string& data)
{
    m_sent.push_back(data);
    return true;
}

gloox::ConnectionError FakeConnection::connect()
{
    m_state = gloox::StateConnected;
    return gloox::ConnNoError;
}

void FakeConnection::receive(const std::string& data)
{
    if (m_handler)
        m_handler->handleReceivedData(this, data);
}

void FakeConnection::setConnected(bool connected)
{
    m_state = connected ? gloox::StateConnected : gloox::StateDisconnected;
}

std::vector<std::string> FakeConnection::takeSent()
{
    // The swap empties m_sent, so each call returns only what was sent since the previous one.
    std::vector<std::string> sent;
    sent.swap(m_sent);
    return sent;
}

} // namespace wgtest
