// The program's own TCP connect, to a server on this machine that never answers it: a listening
// socket whose backlog is full drops every new SYN, so the connect stays unanswered as with a
// host that has gone away (the system would retry for about two minutes). The login's bound
// ends such an attempt as a lost network, and a stop (the application's quit) while the connect
// waits ends the connection thread when asked, not when the system gives up.
#include "FakeHub.h"
#include "LogIn.h"

#include "hub/GlooxClient.h"
#include "storage/ConfigFile.h"

#include <QFile>
#include <QSignalSpy>

#include <gloox/gloox.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace testkit;

namespace {

// A listening socket on 127.0.0.1 that accepts nothing, its backlog filled.
class UnansweredListener {
public:
    UnansweredListener()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(m_listener, 0) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        for (int i = 0; i < 4; ++i) {
            const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
            m_fillers.push_back(filler);
        }
    }
    ~UnansweredListener()
    {
        for (int fd : m_fillers)
            ::close(fd);
        ::close(m_listener);
    }
    int port() const { return m_port; }

    // Whether a connect to it is waiting for its answer (a socket of this machine in SYN-SENT
    // towards the port), beyond the fillers'.
    int connectsWaiting() const
    {
        QFile table(QStringLiteral("/proc/net/tcp"));
        if (!table.open(QIODevice::ReadOnly))
            return -1;
        int waiting = 0;
        const QString port = QStringLiteral(":%1").arg(m_port, 4, 16, QLatin1Char('0')).toUpper();
        for (const QByteArray& line : table.readAll().split('\n')) {
            const QStringList fields = QString::fromLatin1(line).simplified().split(QLatin1Char(' '));
            if (fields.size() > 3 && fields[2].endsWith(port) && fields[3] == QLatin1String("02"))
                ++waiting;
        }
        return waiting;
    }

private:
    int m_listener = -1;
    int m_port = 0;
    std::vector<int> m_fillers;
};

} // namespace

class HubTcpConnectTest : public QObject {
    Q_OBJECT
    std::unique_ptr<UnansweredListener> m_listener;
    int m_waitingBefore = 0;

    // A client of the program's own transport (TCP, TLS required), to the unanswered listener.
    std::unique_ptr<GlooxClient> loginToTheListener(int loginTimeoutMs)
    {
        auto client = std::make_unique<GlooxClient>();
        client->setLoginTimeout(loginTimeoutMs);
        client->login(kAgent, kPassword);
        return client;
    }

private slots:
    void initTestCase()
    {
        m_listener = std::make_unique<UnansweredListener>();
        QVERIFY(m_listener->port() > 0);
        QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("xmppserver"), QStringLiteral("127.0.0.1")));
        QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("xmppport"), QString::number(m_listener->port())));
        m_waitingBefore = m_listener->connectsWaiting();
        QVERIFY(m_waitingBefore >= 0);
    }

    // The login's bound covers the connect: the attempt ends as a lost network, and the thread
    // is free for the next login.
    void anUnansweredConnectEndsAtTheLoginBound()
    {
        auto client = loginToTheListener(300);
        QSignalSpy ended(client.get(), &GlooxClient::disconnected);
        QVERIFY(waitUntil([&] { return ended.count() == 1; }));
        QCOMPARE(ended.first().first().toInt(), int(gloox::ConnIoError));
        QVERIFY(waitUntil([&] { return !client->isRunning(); }));
        QVERIFY(waitUntil([&] { return m_listener->connectsWaiting() == m_waitingBefore; })); // given up
        QVERIFY(client->stop(3000));
        QCOMPARE(client->stopWaits(), 1);
    }

    // A quit while the connect waits for its answer: the thread ends when asked, within the wait
    // the application gives it, and the login ends as a logout.
    void aStopDuringAnUnansweredConnectEndsTheThread()
    {
        auto client = loginToTheListener(30000);
        QSignalSpy ended(client.get(), &GlooxClient::disconnected);
        QVERIFY(waitUntil([&] { return m_listener->connectsWaiting() > m_waitingBefore; }));
        QVERIFY(client->stop(3000));
        QVERIFY(client->isFinished());
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ended.first().first().toInt(), int(gloox::ConnUserDisconnected));
        QVERIFY(waitUntil([&] { return m_listener->connectsWaiting() == m_waitingBefore; }));
    }
};

VELMORA_FAKE_HUB_TEST_MAIN(HubTcpConnectTest)
#include "HubTcpConnectTest.moc"
