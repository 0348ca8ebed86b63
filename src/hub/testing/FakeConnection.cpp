/*
 * Stands in for a socket under the gloox client, either joined to a fake server by a channel or
 * alone under a test's control. The presence of m_server decides the path in connect, recv and
 * send. Incoming data passes through feed in both modes, so it is counted and handed over in one
 * place.
 */
#include "FakeConnection.h"

#include "FakeChannel.h"
#include "FakeServer.h"

#include <gloox/connectiondatahandler.h>

namespace hubtesting {

FakeConnection::FakeConnection() : gloox::ConnectionBase(nullptr)
{
    m_state = gloox::StateConnected;
}

FakeConnection::FakeConnection(std::shared_ptr<FakeServer> server)
    : gloox::ConnectionBase(nullptr)
    , m_server(std::move(server))
{
}

FakeConnection::~FakeConnection() = default;

gloox::ConnectionBase* FakeConnection::newInstance() const
{
    return m_server ? new FakeConnection(m_server) : new FakeConnection;
}

gloox::ConnectionError FakeConnection::connect()
{
    if (!m_server) {
        m_state = gloox::StateConnected;
        return gloox::ConnNoError;
    }
    // A repeated connect keeps the open channel and does not call handleConnect again.
    if (m_state == gloox::StateConnected)
        return gloox::ConnNoError;
    m_state = gloox::StateConnecting;
    m_channel = m_server->openChannel();
    // Set before handleConnect, because the client starts its stream from that callback and send
    // refuses data in any other state.
    m_state = gloox::StateConnected;
    if (m_handler)
        m_handler->handleConnect(this);
    return gloox::ConnNoError;
}

gloox::ConnectionError FakeConnection::recv(int)
{
    if (!m_server)
        return gloox::ConnNoError; // the test feeds the data itself
    if (!m_channel || m_state != gloox::StateConnected)
        return gloox::ConnNotConnected;
    bool dropped = false;
    // take empties the channel at once, so whatever is left when the loop returns early is
    // discarded.
    for (const std::string& data : m_channel->take(dropped)) {
        if (m_state != gloox::StateConnected)
            return gloox::ConnNotConnected; // the client closed the stream on something read
        feed(data);
    }
    // Checked after the data, so the client first reads what came before the drop. If it closed
    // the stream itself meanwhile, no second disconnect is reported.
    if (dropped && m_state == gloox::StateConnected) {
        m_state = gloox::StateDisconnected;
        if (m_handler)
            m_handler->handleDisconnect(this, gloox::ConnIoError);
        return gloox::ConnIoError;
    }
    return gloox::ConnNoError;
}

bool FakeConnection::send(const std::string& data)
{
    if (!m_server) {
        m_out += static_cast<long int>(data.size());
        m_sent.push_back(data);
        return true;
    }
    if (!m_channel || m_state != gloox::StateConnected)
        return false;
    m_out += static_cast<long int>(data.size());
    m_server->received(m_channel, data);
    return true;
}

gloox::ConnectionError FakeConnection::receive()
{
    return recv();
}

void FakeConnection::disconnect()
{
    // Calls no handler, since the client itself asked for this. The channel stays, so the
    // descriptor remains valid until the next connect or destruction.
    m_state = gloox::StateDisconnected;
}

void FakeConnection::getStatistics(long int& totalIn, long int& totalOut)
{
    totalIn = m_in;
    totalOut = m_out;
}

int FakeConnection::descriptor() const
{
    return m_channel ? m_channel->descriptor() : -1;
}

void FakeConnection::feed(const std::string& data)
{
    m_in += static_cast<long int>(data.size());
    if (m_handler)
        m_handler->handleReceivedData(this, data);
}

void FakeConnection::setConnected(bool connected)
{
    m_state = connected ? gloox::StateConnected : gloox::StateDisconnected;
}

std::vector<std::string> FakeConnection::takeSent()
{
    std::vector<std::string> sent;
    // The swap leaves m_sent empty, so each write is returned once; m_out keeps the running total.
    sent.swap(m_sent);
    return sent;
}

} // namespace hubtesting
