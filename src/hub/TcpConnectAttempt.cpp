/*
 * Finds a server's addresses and connects to them one at a time from the event loop, then passes
 * the connected socket or an error to the callback. start() gets the addresses by lookup and
 * startWith() is given them; both go on to tryNext(), which begins one connection and returns. The
 * socket notifier or the address timer resumes the work, and a failure moves m_next on and calls
 * tryNext() again. m_socket belongs to this object while it is connecting, and finish() ends the
 * attempt.
 */
#include "hub/TcpConnectAttempt.h"

#include "hub/HubLogging.h"

#include <QHostInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velmora {

namespace {

    // The socket address of address at port; false for an address of neither family.
    bool socketAddress(const QHostAddress& address, int port, sockaddr_storage& storage, socklen_t& length)
    {
        // Zeroed first, so that fields not set below, such as the IPv6 scope of an address without
        // one, are 0.
        storage = sockaddr_storage{};
        if (address.protocol() == QAbstractSocket::IPv4Protocol) {
            auto* in = reinterpret_cast<sockaddr_in*>(&storage);
            in->sin_family = AF_INET;
            in->sin_port = htons(static_cast<uint16_t>(port));
            in->sin_addr.s_addr = htonl(address.toIPv4Address());
            length = sizeof(sockaddr_in);
            return true;
        }
        if (address.protocol() == QAbstractSocket::IPv6Protocol) {
            auto* in6 = reinterpret_cast<sockaddr_in6*>(&storage);
            in6->sin6_family = AF_INET6;
            in6->sin6_port = htons(static_cast<uint16_t>(port));
            const Q_IPV6ADDR raw = address.toIPv6Address();
            std::memcpy(&in6->sin6_addr, raw.c, sizeof raw.c);
            const QString scope = address.scopeId();
            if (!scope.isEmpty()) {
                bool numeric = false;
                const uint index = scope.toUInt(&numeric);
                // A scope may be a number or an interface name: "2" is used as 2, while "eth0" is
                // looked up and gives 0 if there is no such interface.
                in6->sin6_scope_id = numeric ? index : ::if_nametoindex(scope.toLatin1().constData());
            }
            length = sizeof(sockaddr_in6);
            return true;
        }
        return false;
    }

} // namespace

TcpConnectAttempt::TcpConnectAttempt(std::string host, int port, int timeMs, Done done, QObject* parent)
    : QObject(parent)
    , m_host(std::move(host))
    , m_port(port)
    , m_timeMs(timeMs)
    , m_done(std::move(done))
{
}

TcpConnectAttempt::~TcpConnectAttempt()
{
    if (m_lookupId >= 0)
        QHostInfo::abortHostLookup(m_lookupId);
    if (m_socket >= 0)
        ::close(m_socket);
}

void TcpConnectAttempt::start()
{
    // Started before the lookup, so the time the lookup takes comes off what the addresses share.
    m_clock.start();
    // The answer comes to this thread's event loop; none comes once this object is gone.
    m_lookupId = QHostInfo::lookupHost(QString::fromStdString(m_host), this,
                                       [this](const QHostInfo& info) { looked(info); });
}

void TcpConnectAttempt::startWith(const QList<QHostAddress>& addresses)
{
    m_clock.start();
    m_addresses = addresses;
    // Deferred to the event loop, so that done cannot run inside startWith(). With `this` as
    // context the call is dropped if the attempt is destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (m_addresses.isEmpty())
            finish(-1, gloox::ConnDnsError);
        else
            tryNext();
    });
}

void TcpConnectAttempt::looked(const QHostInfo& info)
{
    // The lookup has answered, so the destructor has none left to abort.
    m_lookupId = -1;
    m_addresses = info.addresses();
    if (m_addresses.isEmpty()) {
        qCWarning(hubConnection) << "the server" << m_host.c_str() << "is not found:" << info.errorString();
        finish(-1, gloox::ConnDnsError);
        return;
    }
    tryNext();
}

// m_next stays on the address being connected to, because the handlers log it by that index; they
// advance it before calling here again. Addresses that fail at once are skipped in the loop.
void TcpConnectAttempt::tryNext()
{
    for (; m_next < m_addresses.size(); ++m_next) {
        const QHostAddress& address = m_addresses[m_next];
        sockaddr_storage storage;
        socklen_t length = 0;
        if (!socketAddress(address, m_port, storage, length))
            continue;
        const int fd = ::socket(storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            continue;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&storage), length) == 0) {
            m_socket = fd;
            connectable();
            return;
        }
        if (errno != EINPROGRESS) {
            qCDebug(hubConnection) << "cannot connect to" << address.toString() << ":" << std::strerror(errno);
            ::close(fd);
            continue;
        }
        m_socket = fd;
        m_connectNotifier = new QSocketNotifier(fd, QSocketNotifier::Write, this);
        connect(m_connectNotifier, &QSocketNotifier::activated, this, &TcpConnectAttempt::connectable);
        // Counts the current address too. With 10000 ms in all, 1000 elapsed and three addresses
        // left, this one gets 9000 / 3 = 3000 ms; if it uses them up, the next gets 6000 / 2 =
        // 3000, and the last has no timer. Once the time is spent the share is 0, and the timer
        // fires on the next turn of the event loop.
        const int left = m_addresses.size() - m_next;
        if (left > 1) {
            // The others must have their turn within the attempt's time.
            if (!m_addressTimer) {
                m_addressTimer = new QTimer(this);
                m_addressTimer->setSingleShot(true);
                connect(m_addressTimer, &QTimer::timeout, this, &TcpConnectAttempt::giveUpAddress);
            }
            const qint64 remaining = std::max<qint64>(0, m_timeMs - m_clock.elapsed());
            m_addressTimer->start(static_cast<int>(remaining / left));
        }
        return;
    }
    // Reached when no address is left, whatever stopped the last one: a refusal, silence or an
    // unusable family.
    finish(-1, gloox::ConnConnectionRefused);
}

// A socket becomes writable when its connection attempt has ended, well or badly; SO_ERROR tells
// which. A connect() that succeeded at once comes here directly, without a notifier.
void TcpConnectAttempt::connectable()
{
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        error = errno;
    if (error != 0) {
        qCDebug(hubConnection) << "cannot connect to" << m_addresses[m_next].toString() << ":"
                               << std::strerror(error);
        dropSocket();
        ++m_next;
        tryNext();
        return;
    }
    // Taken out of m_socket before dropSocket(), which would otherwise close the connected socket
    // about to be handed over.
    const int socket = m_socket;
    m_socket = -1;
    dropSocket();
    ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) & ~O_NONBLOCK); // the library reads and writes blocking
    finish(socket, gloox::ConnNoError);
}

void TcpConnectAttempt::giveUpAddress()
{
    qCDebug(hubConnection) << "no answer from" << m_addresses[m_next].toString() << "in its share of the time";
    dropSocket();
    ++m_next;
    tryNext();
}

void TcpConnectAttempt::dropSocket()
{
    // Left running, the timer would cut the next address short with this one's share.
    if (m_addressTimer)
        m_addressTimer->stop();
    // Disabled before the descriptor is closed, as its number may be reused for the next socket.
    // Deleted later because this can run inside the notifier's own activated signal.
    if (m_connectNotifier) {
        m_connectNotifier->setEnabled(false);
        m_connectNotifier->deleteLater();
        m_connectNotifier = nullptr;
    }
    if (m_socket >= 0) {
        ::close(m_socket);
        m_socket = -1;
    }
}

// Calls done at most once; a socket that comes when done is already used up has no receiver and is
// closed here.
void TcpConnectAttempt::finish(int socket, gloox::ConnectionError error)
{
    if (!m_done) {
        if (socket >= 0)
            ::close(socket);
        return;
    }
    // Moved to a local, so the function outlives this object if the callback destroys it. No
    // member may be touched after the call.
    Done done = std::move(m_done);
    m_done = nullptr;
    done(socket, error); // may give this attempt up
}

} // namespace velmora
