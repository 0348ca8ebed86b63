// The rig itself: a real Prosody with a per-run CA, the workgroup stand-in behind
// it, and clients that must verify the server certificate.
#include "RigFixture.h"
#include "RigTestClient.h"

#include <QtTest>

#include <optional>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The TCP_NODELAY switch of every socket of this process connected to the given local port.
std::vector<int> noDelayOfSocketsTo(int port)
{
    std::vector<int> flags;
    // Entries for sockets are links that lead to no real path, and QDir lists such links only with
    // the System filter.
    const QStringList fds = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
    for (const QString& name : fds) {
        const int fd = name.toInt();
        // Descriptors that are no socket, or a socket without a peer, make getpeername fail and
        // are passed over. The peer's port comes in network byte order, hence ntohs before the
        // comparison.
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0 || peer.sin_family != AF_INET ||
            ntohs(peer.sin_port) != port)
            continue;
        // The kernel may report any nonzero value for "on"; it is stored as 1 so that callers can
        // compare whole lists.
        int on = 0;
        socklen_t size = sizeof on;
        if (::getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, &size) == 0)
            flags.push_back(on ? 1 : 0);
    }
    return flags;
}

} // namespace

using standin::Stanza;
using testsupport::RigTestClient;

class XmppRigTest : public QObject {
    Q_OBJECT
    testsupport::RigFixture m_rig;

private slots:
    // When this fails, Qt Test skips the other slots, so none of them checks for a running rig
    // itself.
    void initTestCase() { QVERIFY2(m_rig.start(), m_rig.error().c_str()); }

    void clientLogsInOverTlsVerifiedAgainstRigCa()
    {
        RigTestClient client(m_rig.server(), "agent1");
        QVERIFY(client.login());
        QCOMPARE(client.certificateStatus(), int(gloox::CertOk));
        client.logout();
    }

    void clientWithForeignCaCannotLogIn()
    {
        // The last argument replaces the CA the client trusts with one that did not sign the
        // server's certificate. The disconnect reason below shows that the attempt ended at TLS
        // and not at the password.
        RigTestClient client(m_rig.server(), "agent1", "test", m_rig.server().certificates().foreignCaFile);
        QVERIFY(!client.login());
        QVERIFY(client.certificateStatus() != gloox::CertOk);
        QCOMPARE(client.disconnectReason(), gloox::ConnTlsFailed);
    }

    void wrongPasswordCannotLogIn()
    {
        rig::ProsodyServer& server = m_rig.server();
        RigTestClient client(server, "agent1");
        // The CA is the right one here, so the connection gets past TLS and the reason must name
        // authentication.
        client.setPassword("not-the-password");
        QVERIFY(!client.login());
        QCOMPARE(client.disconnectReason(), gloox::ConnAuthenticationFailed);
    }

    void workgroupQueryGetsScriptedIdentity()
    {
        RigTestClient client(m_rig.server(), "agent1", "pc");
        QVERIFY(client.login());
        // Taken before the query goes out: the wait further down starts from this number, so a
        // query-workgroup recorded earlier cannot be mistaken for this one.
        const long before = m_rig.standIn().lastSequence();
        client.sendXml("<iq type='get' id='identity-1' to='" + m_rig.workgroupDomain() +
                       "'><query-workgroup xmlns='http://jabber.org/protocol/workgroup'/></iq>");
        const Stanza reply = client.waitFor([](const Stanza& s) { return s.id == "identity-1"; });
        QCOMPARE(reply.type, std::string("result"));
        QCOMPARE(reply.element, std::string("query-workgroup"));
        QCOMPARE(reply.field("jid"), m_rig.workgroupJid());
        QCOMPARE(reply.field("type"), std::string("0"));
        QCOMPARE(reply.field("token"), m_rig.scenario().token);

        const auto request =
            m_rig.standIn().waitFor(standin::WorkgroupStandIn::iqElement("query-workgroup"), 5000, before);
        QVERIFY(request);
        QCOMPARE(request->from, m_rig.agentFullJid("agent1"));
        QCOMPARE(request->type, std::string("get"));
        client.logout();
    }

    // Small stanzas leave the stand-in at once: without it, each reply or scripted message
    // could wait for the acknowledgement of the one before (tens of milliseconds).
    void standInSendsWithoutDelay()
    {
        const std::vector<int> flags = noDelayOfSocketsTo(m_rig.server().componentPort());
        // The count is compared first because an empty list would pass the next check. With two
        // components, for example, the flags must be {1, 1}.
        QCOMPARE(flags.size(), m_rig.standIn().config().components.size());
        QCOMPARE(flags, std::vector<int>(flags.size(), 1));
    }

    void rosterArrivesAsOneResultPerEntry()
    {
        RigTestClient client(m_rig.server(), "agent1", "pc");
        QVERIFY(client.login());
        client.sendXml("<iq type='get' id='roster-1' to='" + m_rig.workgroupDomain() +
                       "'><query-roster2 xmlns='http://jabber.org/protocol/workgroup'/></iq>");
        std::vector<std::string> jids;
        // Both results carry the id of the one request, so the loop relies on waitFor giving a
        // further stanza at each call. The order of arrival is checked as well, agent1 before
        // agent2.
        for (int i = 0; i < 2; ++i) {
            const Stanza s = client.waitFor([](const Stanza& s) { return s.id == "roster-1"; });
            QCOMPARE(s.items.size(), size_t(1));
            jids.push_back(s.field("jid"));
        }
        QCOMPARE(jids, (std::vector<std::string>{"agent1@" + m_rig.domain(), "agent2@" + m_rig.domain()}));
        client.logout();
    }

    void scriptedErrorReachesClient()
    {
        m_rig.standIn().answerWithError("change-password", "not-authorized");
        RigTestClient client(m_rig.server(), "agent1", "pc");
        QVERIFY(client.login());
        client.sendXml("<iq type='set' id='pw-1' to='" + m_rig.workgroupJid() +
                       "'><change-password xmlns='http://jabber.org/protocol/workgroup'/></iq>");
        const Stanza reply = client.waitFor([](const Stanza& s) { return s.id == "pw-1"; });
        QCOMPARE(reply.type, std::string("error"));
        QVERIFY(reply.xml.find("not-authorized") != std::string::npos);
        m_rig.standIn().removeResponder("change-password");
        client.logout();
    }

    void visitorMessages_data()
    {
        // Qt Test runs visitorMessages once per row; names and types of the columns must match its
        // QFETCH lines.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("thread");
        QTest::addColumn<QString>("body");
        const QString d = QString::fromStdString(m_rig.domain());
        // clang-format off
        QTest::newRow("web join") << "visitor-1@" + d + "/web" << "Amy__203.0.113.7__Hangzhou" << ""
                                  << "system_info:visitor_join_chat_session2";
        // Angle brackets, an ampersand, quotes and Chinese text must all survive the escaping and
        // parsing on the way.
        QTest::newRow("android text") << "visitor-2@" + d + "/android" << QString::fromUtf8("李先生") << "agent"
                                      << QString::fromUtf8("你好，我想咨询一下 <退货> & \"换货\"");
        // The mixed case is deliberate: the node oAbC-Xy9 is expected back as oabc-xy9, while the
        // part after the slash stays as sent.
        QTest::newRow("wechat") << "oAbC-Xy9@" + QString::fromStdString(m_rig.weixinDomain()) + "/weixin"
                                           << QString::fromUtf8("小王") << "" << "hello";
        // With an empty sender the message is expected to arrive from the workgroup domain.
        QTest::newRow("monitoring") << "" << "agent2" << "monitor_to_agent" << "watch this";
        // clang-format on
    }

    void visitorMessages()
    {
        QFETCH(QString, from);
        QFETCH(QString, subject);
        QFETCH(QString, thread);
        QFETCH(QString, body);
        RigTestClient client(m_rig.server(), "agent1", "pc");
        QVERIFY(client.login());
        standin::xml::ChatMessage m;
        m.from = from.toStdString();
        m.to = m_rig.agentFullJid("agent1");
        m.id = "session-" + std::to_string(m_rig.standIn().lastSequence());
        m.subject = subject.toStdString();
        m.thread = thread.toStdString();
        m.body = body.toStdString();
        m_rig.standIn().sendMessage(m);
        const Stanza got = client.waitFor([&](const Stanza& s) { return s.kind == "message" && s.id == m.id; });
        QCOMPARE(got.id, m.id);
        QCOMPARE(got.subject, m.subject);
        QCOMPARE(got.thread, m.thread);
        QCOMPARE(got.body, m.body);
        QCOMPARE(got.type, std::string("chat"));
        // The server stringpreps the sender's address on the way: node and domain arrive in lower case.
        if (!m.from.empty())
            QCOMPARE(QString::fromStdString(got.from), from.section('/', 0, 0).toLower() + '/' + from.section('/', 1));
        else
            QCOMPARE(got.from, m_rig.workgroupDomain());
        client.logout();
    }

    void agentMessageToWeChatVisitorReachesStandIn()
    {
        RigTestClient client(m_rig.server(), "agent1", "pc");
        QVERIFY(client.login());
        const std::string to = "oAbC-Xy9@" + m_rig.weixinDomain();
        client.sendXml("<message type='chat' id='s-1' to='" + to +
                       "'><body>{\"touser\":\"oAbC-Xy9\"}</body></message>");
        const auto got = m_rig.standIn().waitFor([](const Stanza& s) { return s.kind == "message" && s.id == "s-1"; });
        QVERIFY(got);
        QCOMPARE(got->component, m_rig.weixinDomain());
        QCOMPARE(got->body, std::string("{\"touser\":\"oAbC-Xy9\"}"));
        client.logout();
    }

    void pushReachesAgentAndAnswerIsRecorded()
    {
        RigTestClient client(m_rig.server(), "agent1", "pc");
        QVERIFY(client.login());
        const std::string id =
            m_rig.standIn().push(m_rig.agentFullJid("agent1"),
                                 "<transfer-chat-invite2 xmlns='http://jabber.org/protocol/workgroup'><item "
                                 "userjid='v@x'/></transfer-chat-invite2>");
        const Stanza push = client.waitFor([&](const Stanza& s) { return s.id == id; });
        QCOMPARE(push.element, std::string("transfer-chat-invite2"));
        QCOMPARE(push.field("userjid"), std::string("v@x"));
        // A plain client has no handler for the element, so gloox answers it by itself.
        const auto answer = m_rig.standIn().waitFor([&](const Stanza& s) { return s.kind == "iq" && s.id == id; });
        QVERIFY(answer);
        QCOMPARE(answer->type, std::string("error"));
        QCOMPARE(answer->from, m_rig.agentFullJid("agent1"));
        client.logout();
    }

    // A long run keeps only the latest stanzas; sequence numbers go on, and a wait that began
    // before the older ones went still finds what comes after them.
    void recordLimitKeepsTheLatestStanzas()
    {
        RigTestClient client(m_rig.server(), "agent1", "pc");
        QVERIFY(client.login());
        const std::string wg = m_rig.standIn().workgroupDomain();
        auto ping = [&](int n) {
            client.sendXml("<message type='chat' id='lim-" + std::to_string(n) + "' to='" + wg + "'><body>" +
                           std::to_string(n) + "</body></message>");
        };
        auto isPing = [](int n) { return [n](const Stanza& s) { return s.id == "lim-" + std::to_string(n); }; };
        ping(0);
        // Ping 0 must be on record before the number is read, so that the waiter's range begins
        // after it and covers pings 1 to 40.
        QVERIFY(m_rig.standIn().waitFor(isPing(0)));
        const long start = m_rig.standIn().lastSequence();
        m_rig.standIn().setRecordLimit(5);
        std::optional<Stanza> last;
        // Waits in its own thread while the record is being trimmed beneath it. Put no QVERIFY or
        // QCOMPARE between here and the join: a failed one returns from the slot, and destroying a
        // thread that is still joinable ends the process. The result is read only after the join,
        // so it needs no lock.
        std::thread waiter([&] { last = m_rig.standIn().waitFor(isPing(40), 10000, start); });
        for (int n = 1; n <= 40; ++n)
            ping(n);
        waiter.join();
        QVERIFY(last);
        QCOMPARE(last->body, std::string("40"));
        // Each of the 40 pings takes a number of its own, and trimming must not turn the count
        // back.
        QVERIFY(m_rig.standIn().lastSequence() >= start + 40);
        const std::vector<Stanza> kept = m_rig.standIn().received();
        // The record may run somewhat over its limit of 5, up to 9 stanzas, before the oldest ones
        // go.
        QVERIFY(kept.size() >= 5 && kept.size() < 10);
        QCOMPARE(kept.back().id, std::string("lim-40"));
        // Ping 1 was dropped long ago, so this wait has to run out; hence the short time.
        QVERIFY(!m_rig.standIn().waitFor(isPing(1), 100));
        m_rig.standIn().setRecordLimit(0);
        client.logout();
    }

    void serverRestartsWithSameAccounts()
    {
        m_rig.standIn().stop();
        m_rig.server().stop();
        QVERIFY(!m_rig.server().running());
        {
            // The block ends this client before the server comes back. The short timeout is
            // enough, since nobody is there to answer.
            RigTestClient client(m_rig.server(), "agent1");
            QVERIFY(!client.login(2000));
        }
        // No account is added again, so the login below works only if the server kept agent1 and
        // its password.
        QVERIFY2(m_rig.server().restart(), m_rig.server().error().c_str());
        RigTestClient client(m_rig.server(), "agent1");
        QVERIFY(client.login());
        client.logout();
    }

    // A port that accepts is not proof: when another program holds it, this server could not
    // bind it, and a client would talk to that program. Such a start fails and says why.
    void serverOnAPortAnotherProgramHoldsDoesNotStart()
    {
        const int holder = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port is still zero here, so the kernel picks a free one; getsockname reads it back
        // for the server's options.
        QVERIFY(::bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
        // Once it listens, the kernel completes connections without an accept call, so a mere
        // attempt to connect to the port would succeed.
        QVERIFY(::listen(holder, 8) == 0);
        QVERIFY(::getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length) == 0);
        rig::ProsodyServer::Options options;
        options.clientPort = ntohs(address.sin_port);
        rig::ProsodyServer server(options);
        // The outcome is kept and checked only after the holder is closed, because a failed
        // QVERIFY returns at once and would leave the socket open.
        const bool started = server.start();
        ::close(holder);
        QVERIFY(!started);
        QVERIFY2(server.error().find("another program has one of them") != std::string::npos, server.error().c_str());
        QVERIFY(!server.running());
        // The rig's own server listens on its ports itself.
        QVERIFY(rig::listensOn(m_rig.server().pid(), m_rig.server().clientPort()));
        // The port is the same and open, but this process does not own the listening socket: the
        // answer depends on who listens, not on whether the port accepts.
        QVERIFY(!rig::listensOn(::getpid(), m_rig.server().clientPort()));
    }

    // Qt Test calls this after the last slot, also when a slot has failed.
    void cleanupTestCase() { m_rig.stop(); }
};

// Nothing here draws, so the test runs on a core application and needs no display.
QTEST_GUILESS_MAIN(XmppRigTest)
#include "XmppRigTest.moc"
