// The acknowledgement of a stored visitor message is owed to the workgroup service until it has
// gone out. A message read on a stream that is bound but not yet ready (a re-login), or on a
// stream that ended before the GUI thread had stored it (the network lost right behind it), is
// acknowledged as soon as a stream of the same agent is ready, once; another agent's login does
// not acknowledge it, and the agent's own login after it still does.
#include "FakeHub.h"
#include "LogIn.h"
#include "support/SignalRecorder.h"

#include "hub/GlooxClient.h"
#include "storage/DatabaseManager.h"

using namespace testkit;
using hubtesting::FakeServer;

namespace {

std::string visitorMessage(const std::string& visitor, const std::string& id, const std::string& body)
{
    return "<message from='" + visitor + "@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='" + id +
        "'><subject>Nick</subject><body>" + body + "</body></message>";
}

std::string acknowledgement(const std::string& visitor, const std::string& id)
{
    return "<iq to='wg1@workgroup.xmpp.test' id='?' type='set' from='agent1@xmpp.test/pc' xmlns='jabber:client'>"
           "<message-ack xmlns='http://jabber.org/protocol/workgroup' userjid='" +
        visitor + "@xmpp.test/web' msgpacketid='" + id + "'/></iq>";
}

QStringList chatRows(const QString& user)
{
    QStringList rows;
    for (const auto& row : app().databaseManager()->chatHistory(user))
        rows << row.content + QLatin1Char('|') + row.issend;
    return rows;
}

bool loggedOut()
{
    return waitUntil([] { return !app().isConnected() && !app().connectionThread().isRunning(); });
}

} // namespace

class HubOwedAcknowledgementTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SignalRecorder> m_signals;

    // The network goes away right behind a visitor's message: the connection thread ends the
    // stream before the GUI thread stores the message.
    void loseTheStreamBehind(const std::string& message)
    {
        QVERIFY(stayLoggedIn());
        m_signals->clear();
        server().dropConnection(message);
        QVERIFY(m_signals->waitFor(QStringLiteral("signalDisconnected")));
        QCOMPARE(m_signals->namesInOrder().first(), QStringLiteral("signalMessageReceived"));
        QVERIFY(loggedOut());
    }

private slots:
    void initTestCase()
    {
        m_signals = std::make_unique<SignalRecorder>(&app());
        QVERIFY(logIn());
    }

    // A re-login: the server sends a message right after binding the resource, before the
    // session's result. The hub stores it while the stream is not yet ready; its acknowledgement
    // goes out once it is.
    void aMessageReadBeforeTheStreamIsReadyIsAcknowledgedOnceItIs()
    {
        server().dropConnection();
        QVERIFY(loggedOut());
        server().holdAfterBinding(visitorMessage("w1", "W-1", "early"));
        m_signals->clear();
        const std::size_t before = server().sentCount();
        startLogIn();
        QVERIFY(m_signals->waitFor(QStringLiteral("signalMessageWithIdReceived")));
        QCOMPARE(chatRows(QStringLiteral("w1")), QStringList{"early|0"});
        QVERIFY(!m_signals->namesInOrder().contains(QStringLiteral("signalConnected"))); // not yet ready
        server().freeze(false);
        QVERIFY(m_signals->waitFor(QStringLiteral("signalRoleType")));
        QCOMPARE(FakeServer::withoutId(server().waitForSent("<message-ack", 5000, before)),
                 acknowledgement("w1", "W-1"));
        QVERIFY(settle());
        QCOMPARE(server().countSent("<message-ack", before), std::size_t(1));
    }

    // The stream ends before the GUI thread has stored the message: the row is kept, and the
    // agent's next login acknowledges it once its stream is ready.
    void aMessageStoredAfterTheStreamEndedIsAcknowledgedByTheAgentsNextLogin()
    {
        loseTheStreamBehind(visitorMessage("w2", "W-2", "last words"));
        if (QTest::currentTestFailed())
            return;
        const std::size_t before = server().sentCount();
        QCOMPARE(chatRows(QStringLiteral("w2")), QStringList{"last words|0"});
        QVERIFY(logIn());
        QCOMPARE(FakeServer::withoutId(server().waitForSent("<message-ack", 5000, before)),
                 acknowledgement("w2", "W-2"));
        QVERIFY(settle());
        QCOMPARE(server().countSent("<message-ack", before), std::size_t(1));
        // Sent once: a later login owes nothing.
        QVERIFY(logOut());
        QVERIFY(logIn());
        QVERIFY(settle());
        QCOMPARE(server().countSent("<message-ack", before), std::size_t(1));
    }

    // What agent1's ended stream owed is not acknowledged from another agent's account; it stays
    // owed to agent1, whose next login acknowledges it, once (else the service sends the message
    // again and it is stored twice).
    void anotherAgentsLoginLeavesItToTheAgentsOwnNextLogin()
    {
        loseTheStreamBehind(visitorMessage("w3", "W-3", "for agent1"));
        if (QTest::currentTestFailed())
            return;
        const std::size_t before = server().sentCount();
        QVERIFY(logIn(QStringLiteral("agent2")));
        QVERIFY(settle());
        QCOMPARE(server().countSent("<message-ack", before), std::size_t(0));
        QVERIFY(logOut());
        const std::size_t agent1 = server().sentCount();
        QVERIFY(logIn());
        QCOMPARE(FakeServer::withoutId(server().waitForSent("<message-ack", 5000, agent1)),
                 acknowledgement("w3", "W-3"));
        QVERIFY(settle());
        QCOMPARE(server().countSent("<message-ack", before), std::size_t(1));
        QCOMPARE(chatRows(QStringLiteral("w3")), QStringList{"for agent1|0"});
    }

    // Messages read before the identity reply has named the workgroup (a fresh session: another
    // agent's first login) owe their acknowledgements to the workgroup that reply names. When
    // the login fails before it (the identity does not come in time, the network goes), they are
    // neither lost nor capped: the agent's next login sends each, once.
    void messagesBeforeTheIdentityAreAcknowledgedOnce_data()
    {
        QTest::addColumn<int>("messages");
        QTest::addColumn<QString>("login"); // how the login goes on: "identity reply", "identity timeout", "lost"
        // clang-format off
        QTest::newRow("the login fails without the identity") << 3 << "identity timeout";
        QTest::newRow("the network goes before the identity") << 3 << "lost";
        QTest::newRow("520, then the identity reply") << 520 << "identity reply";
        QTest::newRow("520, then the network goes") << 520 << "lost";
        // clang-format on
    }

    void messagesBeforeTheIdentityAreAcknowledgedOnce()
    {
        QFETCH(int, messages);
        QFETCH(QString, login);
        static int run = 0;
        ++run;
        QVERIFY(logOut());
        const std::string agent = "agent" + std::to_string(300 + run);
        const std::string agentJid = server().agentJid(agent);
        server().resetAnswers();
        server().setAnswer("<query-workgroup", ""); // the test answers it, or not
        if (login == QLatin1String("identity timeout"))
            app().setIdentityReplyTimeout(500);
        int received = 0;
        QObject context;
        connect(&app(), &SingleApplication::signalMessageWithIdReceived, &context, [&received] { ++received; });
        const std::size_t before = server().sentCount();
        startLogIn(QString::fromStdString(agent));
        const std::string identity = server().waitForSent("<query-workgroup", 10000, before);
        QVERIFY(!identity.empty());
        const std::string id = "E" + std::to_string(run) + "-";
        for (int i = 0; i < messages; ++i)
            server().send("<message from='e" + std::to_string(i) + "@xmpp.test/web' to='" + agentJid +
                          "' type='chat' id='" + id + std::to_string(i) + "'><subject>Nick</subject><body>early " +
                          std::to_string(i) + "</body></message>");
        QVERIFY(waitUntil([&] { return received == messages; }));

        std::size_t next = before;
        if (login == QLatin1String("identity reply")) {
            server().send("<iq type='result' id='" + FakeServer::attribute(identity, "id") +
                          "' from='workgroup.xmpp.test' to='" + agentJid +
                          "'><query-workgroup xmlns='http://jabber.org/protocol/workgroup'><item "
                          "jid='wg1@workgroup.xmpp.test' max_chats='5' nickname='Support' token='t' "
                          "type='0'/></query-workgroup></iq>");
        } else {
            if (login == QLatin1String("lost"))
                server().dropConnection();
            QVERIFY(loggedOut());
            app().setIdentityReplyTimeout(30000);
            QCOMPARE(server().countSent("<message-ack", before), std::size_t(0)); // no workgroup to tell
            next = server().sentCount();
            server().resetAnswers();
            QVERIFY(logIn(QString::fromStdString(agent)));
        }
        QVERIFY(waitUntil([&] { return server().countSent("<message-ack", next) >= std::size_t(messages); }));
        QVERIFY(settle());
        QCOMPARE(server().countSent("<message-ack", before), std::size_t(messages));
        // Each once, in the order received, to the workgroup the identity named, from the agent.
        QStringList acks;
        QStringList expected;
        const std::vector<std::string> sent = server().sent();
        for (std::size_t i = next; i < sent.size(); ++i) {
            if (sent[i].find("<message-ack") != std::string::npos)
                acks << QString::fromStdString(FakeServer::withoutId(sent[i]));
        }
        for (int i = 0; i < messages; ++i)
            expected << QString::fromStdString(
                "<iq to='wg1@workgroup.xmpp.test' id='?' type='set' from='" + agentJid +
                "' xmlns='jabber:client'><message-ack xmlns='http://jabber.org/protocol/workgroup' userjid='e" +
                std::to_string(i) + "@xmpp.test/web' msgpacketid='" + id + std::to_string(i) + "'/></iq>");
        QCOMPARE(acks, expected);
        QVERIFY(logOut());
        server().resetAnswers();
        QVERIFY(logIn());
    }
};

VELMORA_FAKE_HUB_TEST_MAIN(HubOwedAcknowledgementTest)
#include "HubOwedAcknowledgementTest.moc"
