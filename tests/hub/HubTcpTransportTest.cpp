// The program's TCP transport over loopback sockets of this machine, without a server program:
// the read pause (reading stops while more than a few acknowledgements wait for a server that
// does not take them, and starts again once they have gone out, told by the socket's write
// readiness), writes that never block the connection thread, and the connect's turn per address
// (a first address that never answers does not keep the next from being tried).
#include "hub/PreconnectedTcpClient.h"
#include "hub/TcpConnectAttempt.h"
#include "hub/TcpConnectionFactory.h"
#include "workgroup/tools/Client.h"

#include <QtTest>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace {

sockaddr_in loopback(const char* address, int port)
{
    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, address, &in.sin_addr);
    return in;
}

// A listening socket on address (port 0: any); receiveBuffer, when given, is what its
// connections take before the sender's window closes.
int listenOn(const char* address, int& port, int backlog, int receiveBuffer = 0)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (receiveBuffer > 0)
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in in = loopback(address, port);
    socklen_t length = sizeof in;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&in), length) != 0 || ::listen(fd, backlog) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&in), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(in.sin_port);
    return fd;
}

// The peer's side of a connection: whatever has arrived, without waiting.
std::string readAvailable(int fd)
{
    std::string data;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got <= 0)
            return data;
        data.append(buffer, static_cast<std::size_t>(got));
    }
}

} // namespace

class HubTcpTransportTest : public QObject {
    Q_OBJECT
    std::vector<int> m_sockets; // closed after each test

    int keep(int fd)
    {
        m_sockets.push_back(fd);
        return fd;
    }

private slots:
    void cleanup()
    {
        for (int fd : m_sockets)
            ::close(fd);
        m_sockets.clear();
    }

    // A server that does not read: what the client writes waits in the connection. Above the
    // bound the factory stops the reading, and it starts again once the server has read it all,
    // without a timer. The writes themselves return at once, far beyond what the socket holds.
    void readingPausesWhileTheSendBacklogIsAboveItsBound()
    {
        int port = 0;
        const int listener = keep(listenOn("127.0.0.1", port, 4, 4096));
        QVERIFY(listener >= 0);
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in address = loopback("127.0.0.1", port);
        QCOMPARE(::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        const int server = keep(::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC));
        QVERIFY(server >= 0);

        const velmora::FixedWorkgroupDomains domains("workgroup.xmpp.test", "tag.xmpp.test");
        velmora::Client client(gloox::JID("agent1@xmpp.test/pc"), "secret", domains);
        client.setTls(gloox::TLSDisabled);
        auto* connection = new velmora::PreconnectedTcpClient(&client, client.logInstance(), "127.0.0.1", port);
        client.setConnectionImpl(connection); // the client's
        connection->adopt(socket);
        QVERIFY(client.connect(false)); // the stream's header goes out
        velmora::TcpConnectionFactory factory;
        QCOMPARE(factory.readableDescriptor(client), socket);

        // Nothing waits: reading goes on.
        QTRY_VERIFY(connection->unsentBytes() == 0);
        int resumed = 0;
        QVERIFY(!factory.pauseReading(client, [&] { ++resumed; }));

        // Far more than the socket takes while the server does not read: each write returns.
        std::string written;
        for (int i = 0; written.size() < 512 * 1024; ++i) {
            const std::string ack = "<iq type='set' id='ack" + std::to_string(i) +
                "' to='wg1@workgroup.xmpp.test'><message-ack xmlns='http://example.com/ack'/></iq>";
            QVERIFY(connection->send(ack));
            written += ack;
        }
        QVERIFY(connection->unsentBytes() > velmora::TcpConnectionFactory::maxUnsentBytes);
        QVERIFY(factory.pauseReading(client, [&] { ++resumed; })); // reading stops
        QCOMPARE(resumed, 0);

        // The server reads, with room for all of it now: once everything has gone out, reading
        // starts again, once.
        const int roomy = 4 * 1024 * 1024;
        ::setsockopt(server, SOL_SOCKET, SO_RCVBUF, &roomy, sizeof roomy);
        std::string arrived;
        QTRY_VERIFY_WITH_TIMEOUT((arrived += readAvailable(server), resumed == 1), 10000);
        QTRY_VERIFY((arrived += readAvailable(server),
                     arrived.size() >= written.size() &&
                         arrived.compare(arrived.size() - written.size(), written.size(), written) == 0));
        QVERIFY(connection->unsentBytes() <= velmora::TcpConnectionFactory::maxUnsentBytes);
        QCOMPARE(resumed, 1);
        QVERIFY(!factory.pauseReading(client, [&] { ++resumed; }));
        client.disconnect();
    }

    // Two addresses, the first silent (its listener's backlog is full, so its SYNs go
    // unanswered): it gets its share of the attempt's time, and then the second is connected to.
    void aSilentFirstAddressLeavesTimeForTheSecond()
    {
        int port = 0;
        const int silent = keep(listenOn("127.0.0.1", port, 0));
        QVERIFY(silent >= 0);
        const sockaddr_in silentAddress = loopback("127.0.0.1", port);
        for (int i = 0; i < 4; ++i) {
            const int filler = keep(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
            ::connect(filler, reinterpret_cast<const sockaddr*>(&silentAddress), sizeof silentAddress);
        }
        int samePort = port;
        const int answering = keep(listenOn("127.0.0.2", samePort, 4));
        QVERIFY2(answering >= 0, "127.0.0.2 cannot listen on the silent listener's port");

        int connected = -2;
        gloox::ConnectionError error = gloox::ConnNotConnected;
        // The login's bound is 30 s; here a second, so that the first address's share ends soon.
        velmora::TcpConnectAttempt attempt("xmpp.test", port, 1000, [&](int socket, gloox::ConnectionError why) {
            connected = socket;
            error = why;
        });
        attempt.startWith({QHostAddress(QStringLiteral("127.0.0.1")), QHostAddress(QStringLiteral("127.0.0.2"))});
        QTRY_VERIFY_WITH_TIMEOUT(connected != -2, 10000);
        QCOMPARE(int(error), int(gloox::ConnNoError));
        QVERIFY(connected >= 0);
        keep(connected);
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        QCOMPARE(::getpeername(connected, reinterpret_cast<sockaddr*>(&peer), &length), 0);
        QCOMPARE(peer.sin_addr.s_addr, loopback("127.0.0.2", port).sin_addr.s_addr);
    }
};

QTEST_GUILESS_MAIN(HubTcpTransportTest)
#include "HubTcpTransportTest.moc"
