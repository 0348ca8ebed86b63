#include "hub/TcpConnectAttempt.h"

#include "hub/HubLogging.h"

#include <QSocketNotifier>
#include <QTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <netdb.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace velmora {

struct TcpConnectAttempt::Address {
    sockaddr_storage storage{};
    socklen_t length = 0;
    int family = AF_UNSPEC;

    std::string text() const
    {
        char name[INET6_ADDRSTRLEN] = "?";
        const void* raw = family == AF_INET6 ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(&storage)->sin6_addr)
                                             : static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(&storage)->sin_addr);
        ::inet_ntop(family, raw, name, sizeof name);
        return name;
    }
};

// Shared by the attempt and its lookup thread, which outlives a given-up attempt: the pipe tells
// the attempt's event loop that the answer is there.
struct TcpConnectAttempt::Lookup {
    int pipe[2] = {-1, -1};
    std::mutex mutex;
    std::vector<Address> addresses;
    std::string error;

    ~Lookup()
    {
        for (int fd : pipe)
            if (fd >= 0)
                ::close(fd);
    }

    static void run(const std::shared_ptr<Lookup>& lookup, const std::string& host, int port)
    {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const int rc = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
        {
            std::lock_guard<std::mutex> lock(lookup->mutex);
            if (rc != 0)
                lookup->error = ::gai_strerror(rc);
            for (const addrinfo* a = found; a; a = a->ai_next) {
                if (a->ai_addrlen > sizeof(sockaddr_storage))
                    continue;
                Address address;
                std::memcpy(&address.storage, a->ai_addr, a->ai_addrlen);
                address.length = a->ai_addrlen;
                address.family = a->ai_family;
                lookup->addresses.push_back(address);
            }
        }
        if (found)
            ::freeaddrinfo(found);
        const char done = 1;
        [[maybe_unused]] const ssize_t written = ::write(lookup->pipe[1], &done, 1);
    }
};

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
    if (m_socket >= 0)
        ::close(m_socket);
}

void TcpConnectAttempt::start()
{
    m_clock.start();
    m_lookup = std::make_shared<Lookup>();
    if (::pipe2(m_lookup->pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qCWarning(hubConnection) << "cannot look up" << m_host.c_str() << ":" << std::strerror(errno);
        QTimer::singleShot(0, this, [this] { finish(-1, gloox::ConnDnsError); });
        return;
    }
    m_lookupNotifier = new QSocketNotifier(m_lookup->pipe[0], QSocketNotifier::Read, this);
    connect(m_lookupNotifier, &QSocketNotifier::activated, this, &TcpConnectAttempt::looked);
    std::thread(&Lookup::run, m_lookup, m_host, m_port).detach();
}

void TcpConnectAttempt::looked()
{
    m_lookupNotifier->setEnabled(false);
    m_lookupNotifier->deleteLater();
    m_lookupNotifier = nullptr;
    std::string error;
    {
        std::lock_guard<std::mutex> lock(m_lookup->mutex);
        m_addresses = m_lookup->addresses;
        error = m_lookup->error;
    }
    m_lookup.reset();
    if (m_addresses.empty()) {
        qCWarning(hubConnection) << "the server" << m_host.c_str() << "is not found:" << error.c_str();
        finish(-1, gloox::ConnDnsError);
        return;
    }
    tryNext();
}

void TcpConnectAttempt::tryNext()
{
    for (; m_next < m_addresses.size(); ++m_next) {
        const Address& address = m_addresses[m_next];
        const int fd = ::socket(address.family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            continue;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address.storage), address.length) == 0) {
            m_socket = fd;
            connectable();
            return;
        }
        if (errno != EINPROGRESS) {
            qCDebug(hubConnection) << "cannot connect to" << address.text().c_str() << ":" << std::strerror(errno);
            ::close(fd);
            continue;
        }
        m_socket = fd;
        m_connectNotifier = new QSocketNotifier(fd, QSocketNotifier::Write, this);
        connect(m_connectNotifier, &QSocketNotifier::activated, this, &TcpConnectAttempt::connectable);
        const std::size_t left = m_addresses.size() - m_next;
        if (left > 1) {
            // The others must have their turn within the attempt's time.
            if (!m_addressTimer) {
                m_addressTimer = new QTimer(this);
                m_addressTimer->setSingleShot(true);
                connect(m_addressTimer, &QTimer::timeout, this, &TcpConnectAttempt::giveUpAddress);
            }
            const qint64 remaining = std::max<qint64>(0, m_timeMs - m_clock.elapsed());
            m_addressTimer->start(static_cast<int>(remaining / static_cast<qint64>(left)));
        }
        return;
    }
    finish(-1, gloox::ConnConnectionRefused);
}

void TcpConnectAttempt::connectable()
{
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        error = errno;
    if (error != 0) {
        qCDebug(hubConnection) << "cannot connect to" << m_addresses[m_next].text().c_str() << ":"
                               << std::strerror(error);
        dropSocket();
        ++m_next;
        tryNext();
        return;
    }
    const int socket = m_socket;
    m_socket = -1;
    dropSocket();
    ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) & ~O_NONBLOCK); // the library reads and writes blocking
    finish(socket, gloox::ConnNoError);
}

void TcpConnectAttempt::giveUpAddress()
{
    qCDebug(hubConnection) << "no answer from" << m_addresses[m_next].text().c_str() << "in its share of the time";
    dropSocket();
    ++m_next;
    tryNext();
}

void TcpConnectAttempt::dropSocket()
{
    if (m_addressTimer)
        m_addressTimer->stop();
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

void TcpConnectAttempt::finish(int socket, gloox::ConnectionError error)
{
    if (!m_done) {
        if (socket >= 0)
            ::close(socket);
        return;
    }
    Done done = std::move(m_done);
    m_done = nullptr;
    done(socket, error); // may give this attempt up
}

} // namespace velmora
