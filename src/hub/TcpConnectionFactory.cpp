#include "hub/TcpConnectionFactory.h"

#include "VerifyingTls.h"
#include "hub/ConnectionParameters.h"
#include "hub/HubLogging.h"
#include "hub/PreconnectedTcpClient.h"
#include "hub/TcpConnectAttempt.h"
#include "workgroup/tools/Client.h"

#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <gloox/connectiontcpclient.h>

namespace velmora {

bool TcpConnectionFactory::prepare(velmora::Client& client, const ConnectionParameters& parameters)
{
    if (parameters.server.empty()) {
        qCWarning(hubConnection) << "no server in the settings";
        return false;
    }
    client.setServer(parameters.server);
    client.setTls(gloox::TLSRequired);
    client.setConnectionImpl(
        new PreconnectedTcpClient(&client, client.logInstance(), parameters.server, parameters.port)); // the client owns it
    // The server certificate is verified against the CA file of the settings, or the system
    // trust store, and must name the XMPP domain; the session then accepts only CertOk.
    gloox::StringList caFiles;
    if (!parameters.caFile.empty())
        caFiles.push_back(parameters.caFile);
    auto* tls = new VerifyingTls(&client, parameters.tlsName, caFiles);
    if (!tls->init()) {
        qCWarning(hubConnection) << "TLS cannot be set up:" << tls->error().c_str();
        delete tls;
        return false;
    }
    client.setEncryptionImpl(tls); // the client owns it from here
    return true;
}

std::unique_ptr<QObject> TcpConnectionFactory::reach(velmora::Client& client, const ConnectionParameters& parameters,
                                                     Reached done)
{
    auto* connection = dynamic_cast<PreconnectedTcpClient*>(client.connectionImpl());
    if (!connection) {
        done(gloox::ConnConnectionRefused);
        return nullptr;
    }
    auto attempt = std::make_unique<TcpConnectAttempt>(
        parameters.server, parameters.port, parameters.loginTimeoutMs,
        [connection, done = std::move(done)](int socket, gloox::ConnectionError error) {
            if (socket >= 0)
                connection->adopt(socket);
            done(error);
        });
    attempt->start();
    return attempt;
}

int TcpConnectionFactory::readableDescriptor(velmora::Client& client)
{
    auto* tcp = dynamic_cast<gloox::ConnectionTCPClient*>(client.connectionImpl());
    if (!tcp || tcp->socket() < 0)
        return -1;
    const int on = 1;
    ::setsockopt(tcp->socket(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // The socket holds at most about this many unsent bytes (the transport keeps the rest), and
    // becomes writable once they have gone out: what ends a pause of the reading.
    const int lowWater = maxUnsentBytes;
    if (::setsockopt(tcp->socket(), IPPROTO_TCP, TCP_NOTSENT_LOWAT, &lowWater, sizeof lowWater) != 0)
        qCWarning(hubConnection) << "the socket's limit of unsent bytes cannot be set:" << std::strerror(errno);
    return tcp->socket();
}

void TcpConnectionFactory::afterRead(int descriptor)
{
#ifdef TCP_QUICKACK
    // The system turns quick acknowledgement off again by itself.
    const int on = 1;
    ::setsockopt(descriptor, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
#else
    Q_UNUSED(descriptor)
#endif
}

bool TcpConnectionFactory::pauseReading(velmora::Client& client, std::function<void()> resume)
{
    auto* connection = dynamic_cast<PreconnectedTcpClient*>(client.connectionImpl());
    if (!connection || connection->unsentBytes() <= maxUnsentBytes)
        return false;
    connection->whenCaughtUp(maxUnsentBytes, std::move(resume));
    return true;
}

} // namespace velmora
