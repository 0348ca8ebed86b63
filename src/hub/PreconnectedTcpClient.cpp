/*
 * Runs a gloox connection over a socket that was connected elsewhere, without blocking on writes.
 * A socket is first given to adopt, then connect takes it into use and tells the handler. Data
 * passes from send into an outbox that flush empties as far as the kernel allows; a write notifier
 * resumes the rest from the event loop. The same notifier serves a one-time callback that reports
 * when the backlog has shrunk to a given bound.
 */
#include "hub/PreconnectedTcpClient.h"

#include <QSocketNotifier>

#include <gloox/connectiondatahandler.h>

#include <cerrno>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velmora {

PreconnectedTcpClient::PreconnectedTcpClient(gloox::ConnectionDataHandler* handler, const gloox::LogSink& log,
                                             const std::string& server, int port)
    : gloox::ConnectionTCPClient(handler, log, server, port)
{
}

PreconnectedTcpClient::~PreconnectedTcpClient()
{
    // Only a socket that connect never took is closed here; one in use belongs to the base class.
    delete m_writeNotifier;
    m_writeNotifier = nullptr;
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
    // A repeated call on a live connection succeeds without telling the handler again, and an
    // adopted socket stays waiting.
    if (m_socket >= 0 && m_state > gloox::StateDisconnected)
        return gloox::ConnNoError;
    if (!m_handler || m_adopted < 0)
        return gloox::ConnNotConnected;
    m_socket = m_adopted;
    m_adopted = -1;
    // The state is set before the handler is told, because the handler may send at once from
    // inside the call.
    m_state = gloox::StateConnected;
    m_cancel = false;
    m_handler->handleConnect(this);
    return gloox::ConnNoError;
}

gloox::ConnectionBase* PreconnectedTcpClient::newInstance() const
{
    // The copy has no socket: it needs its own adopt before connect can succeed.
    return new PreconnectedTcpClient(m_handler, m_logInstance, m_server, m_port);
}

bool PreconnectedTcpClient::send(const std::string& data)
{
    if (data.empty() || m_socket < 0)
        return false;
    m_totalBytesOut += static_cast<long int>(data.size());
    m_outbox += data;
    flush();
    return m_socket >= 0;
}

void PreconnectedTcpClient::flush()
{
    while (m_socket >= 0 && m_outboxStart < m_outbox.size()) {
        // A full socket buffer returns EAGAIN instead of blocking the thread, and a closed peer
        // gives an error instead of SIGPIPE.
        const ssize_t sent = ::send(m_socket, m_outbox.data() + m_outboxStart, m_outbox.size() - m_outboxStart,
                                    MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            m_outboxStart += static_cast<std::size_t>(sent);
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        // The connection is gone: told as the library tells a failed write.
        m_outbox.clear();
        // The outbox is emptied before the handler is told, so a cleanup made from there does not
        // try the lost bytes again.
        m_outboxStart = 0;
        watchWritable();
        if (m_handler)
            m_handler->handleDisconnect(this, gloox::ConnIoError);
        return;
    }
    if (m_outboxStart == m_outbox.size()) {
        m_outbox.clear();
        m_outboxStart = 0;
    } else if (m_outboxStart > 65536 && m_outboxStart * 2 > m_outbox.size()) {
        // Sent bytes are cut off only when they pass 64 KiB and fill over half the buffer, which
        // keeps the copying rare. With 70000 of 100000 sent, 30000 move to the front; with 70000
        // of 200000, nothing moves.
        m_outbox.erase(0, m_outboxStart);
        m_outboxStart = 0;
    }
    watchWritable();
}

int PreconnectedTcpClient::unsentBytes() const
{
    int unsent = 0;
    // SIOCOUTQNSD counts bytes the kernel has not yet sent, leaving out those sent but
    // unacknowledged. If the query fails, only the outbox counts.
    if (m_socket < 0 || ::ioctl(m_socket, SIOCOUTQNSD, &unsent) != 0)
        unsent = 0;
    return unsent + static_cast<int>(m_outbox.size() - m_outboxStart);
}

void PreconnectedTcpClient::whenCaughtUp(int bound, std::function<void()> caughtUp)
{
    m_caughtUpBound = bound;
    m_caughtUp = std::move(caughtUp);
    // The callback never runs inside this call, even if the backlog is already small enough; it
    // waits for the notifier. A later registration replaces an earlier one.
    watchWritable();
}

void PreconnectedTcpClient::watchWritable()
{
    // Watched only while something waits for it: an idle socket is always writable.
    const bool wanted = m_socket >= 0 && (m_outboxStart < m_outbox.size() || m_caughtUp);
    if (wanted && (!m_writeNotifier || m_writeNotifier->socket() != m_socket)) {
        delete m_writeNotifier;
        m_writeNotifier = new QSocketNotifier(m_socket, QSocketNotifier::Write);
        QObject::connect(m_writeNotifier, &QSocketNotifier::activated, [this] { writable(); });
    }
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(wanted);
}

void PreconnectedTcpClient::writable()
{
    flush();
    // With a bound of 4096, 3000 bytes in the kernel and 1000 in the outbox make 4000, so the
    // callback runs.
    if (m_caughtUp && m_socket >= 0 && unsentBytes() <= m_caughtUpBound) {
        // Moved out and cleared first, so it fires once and may itself register the next callback.
        const std::function<void()> caughtUp = std::move(m_caughtUp);
        m_caughtUp = nullptr;
        watchWritable();
        caughtUp();
    }
}

void PreconnectedTcpClient::cleanup()
{
    // What the socket takes at once (the stream's close) still goes; nothing more is waited for.
    if (m_socket >= 0 && m_outboxStart < m_outbox.size()) {
        [[maybe_unused]] const ssize_t sent = ::send(m_socket, m_outbox.data() + m_outboxStart,
                                                     m_outbox.size() - m_outboxStart, MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    if (m_writeNotifier) {
        m_writeNotifier->setEnabled(false);
        m_writeNotifier->deleteLater(); // this may run inside its signal
        m_writeNotifier = nullptr;
    }
    m_outbox.clear();
    m_outboxStart = 0;
    m_caughtUp = nullptr;
    // Comes last, because the final send above still needs the open socket.
    gloox::ConnectionTCPClient::cleanup();
}

} // namespace velmora
