#pragma once
// Reaching the server over TCP without blocking the connection thread: the name is looked up
// asynchronously (QHostInfo, whose answer comes to the thread's event loop and is dropped when
// the attempt has been given up), and each address is connected to without blocking, watched by
// the thread's event loop. So the login's bound and a logout or quit reach an attempt whose
// server does not answer (its SYNs lost): destroying the attempt gives it up at once. The
// addresses are tried in turn; while more than one is left, each gets an equal share of what is
// left of the attempt's time, and the last one runs until it is answered or the attempt is given
// up (the login's bound).
//
// Lives in the connection thread; done is called from its event loop, never from start().

#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>

#include <gloox/gloox.h>

#include <functional>
#include <string>

class QHostInfo;
class QSocketNotifier;
class QTimer;

namespace velmora {

class TcpConnectAttempt : public QObject {
    Q_OBJECT
public:
    // A connected socket (blocking mode, the receiver's from then on) and gloox::ConnNoError, or
    // -1 and why the server could not be reached (gloox::ConnDnsError, ConnConnectionRefused).
    using Done = std::function<void(int socket, gloox::ConnectionError error)>;

    TcpConnectAttempt(std::string host, int port, int timeMs, Done done, QObject* parent = nullptr);
    // Gives the attempt up: a socket still connecting is closed, a lookup still running is
    // aborted; done is not called.
    ~TcpConnectAttempt() override;

    // Looks the host up, then connects to its addresses in turn.
    void start();
    // Connects to these addresses in turn, without a lookup (the host's name is only logged).
    void startWith(const QList<QHostAddress>& addresses);

private:
    void looked(const QHostInfo& info);
    void tryNext();
    void connectable();
    void giveUpAddress();
    void dropSocket();
    void finish(int socket, gloox::ConnectionError error);

    const std::string m_host;
    const int m_port;
    const int m_timeMs;
    Done m_done;
    QElapsedTimer m_clock;
    int m_lookupId = -1; // running
    QList<QHostAddress> m_addresses;
    int m_next = 0;
    int m_socket = -1; // connecting
    QSocketNotifier* m_connectNotifier = nullptr;
    QTimer* m_addressTimer = nullptr;
};

} // namespace velmora
