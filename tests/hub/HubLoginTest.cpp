// Logins over the fake connection: a login fails when the workgroup service refuses or does not
// answer the identity query; a login made while a connection is starting takes its place; the
// error replies of the login's own queries are signalled; every connection's client advertises
// and uses the library's vCard manager with the extended card.
#include "FakeConnectionFactory.h"
#include "FakeHub.h"
#include "LogIn.h"
#include "support/SignalRecorder.h"

#include "hub/AgentSession.h"
#include "hub/ConnectionErrors.h"
#include "hub/GlooxClient.h"
#include "storage/DatabaseManager.h"

#include <gloox/gloox.h>

using namespace testkit;
using hubtesting::FakeServer;

namespace {

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

const char kIdentityReply[] = "<iq type='result' id='{id}' from='workgroup.xmpp.test'><query-workgroup "
                              "xmlns='http://jabber.org/protocol/workgroup'><item jid='wg1@workgroup.xmpp.test' "
                              "max_chats='5' nickname='Support' token='t0k' type='1'/></query-workgroup></iq>";

const char kPingAnswer[] = "<iq type='result' id='{id}' from='xmpp.test'/>";

// An error answering the request whose stanza contains `element`.
std::string errorReply(const std::string& element, const std::string& condition)
{
    return "<iq type='error' id='{id}' from='workgroup.xmpp.test'><" + element +
        " xmlns='http://jabber.org/protocol/workgroup'/><error type='cancel'><" + condition +
        " xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>";
}

} // namespace

class HubLoginTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SignalRecorder> m_signals;

    void logout() { QMetaObject::invokeMethod(&app(), "slotLogout", Qt::DirectConnection); }

    bool loggedOut()
    {
        return waitUntil([] { return !app().connectionThread().isRunning(); }) &&
            waitUntil([] { return !app().isConnected(); });
    }

    // agent1 logs in while the server holds TCP connects; true once the attempt hangs. The caller
    // releases it with server().holdConnects(false).
    bool loginWithAHangingConnect()
    {
        const int attempts = server().connectAttempts();
        server().holdConnects(true);
        startLogIn(QStringLiteral("agent1"), QStringLiteral("secret"));
        return waitUntil([&] { return server().connectAttempts() == attempts + 1; });
    }

    // The stanzas the client sent after position `from` that contain the text.
    static std::vector<std::string> sentWith(const std::string& part, std::size_t from)
    {
        std::vector<std::string> found;
        const std::vector<std::string> sent = server().sent();
        for (std::size_t i = from; i < sent.size(); ++i)
            if (sent[i].find(part) != std::string::npos)
                found.push_back(sent[i]);
        return found;
    }

private slots:
    void initTestCase()
    {
        m_signals = std::make_unique<SignalRecorder>(&app());
        app().setIdentityReplyTimeout(500);
    }

    void init()
    {
        server().setAnswer("<query-workgroup", kIdentityReply);
        m_signals->clear();
        parts().calls.clear();
    }

    void cleanup()
    {
        logout();
        QVERIFY(loggedOut());
        for (const char* element : {"<query-roster2", "<history-conversation2", "<chatgroup-query"})
            server().setAnswer(element, "");
        server().setAnswer("urn:xmpp:ping", kPingAnswer);
    }

    void refusedOrMissingIdentityFailsTheLogin_data()
    {
        QTest::addColumn<QString>("answer"); // empty: none
        QTest::addColumn<QStringList>("errors");
        // clang-format off
        QTest::newRow("refused") << text(errorReply("query-workgroup", "not-authorized"))
                                 << QStringList{"query-workgroup|StanzaErrorNotAuthorized"};
        QTest::newRow("not answered") << QString() << QStringList{};
        // clang-format on
    }

    void refusedOrMissingIdentityFailsTheLogin()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, errors);
        server().setAnswer("<query-workgroup", answer.toStdString());
        const std::size_t before = server().sentCount();
        startLogIn();
        QVERIFY(m_signals->waitFor(QStringLiteral("signalConnected")));
        // A page asks for something while the login waits for the identity: the request is held.
        app().sendWorkgroupAgentRank();
        QCOMPARE(app().heldRequestCount(), 1);

        QVERIFY(m_signals->waitFor(QStringLiteral("signalDisconnected")));
        QCOMPARE(m_signals->argumentsOf(QStringLiteral("signalDisconnected")),
                 QStringList{QString::number(ConnWorkgroupIdentityFailed)});
        QCOMPARE(m_signals->argumentsOf(QStringLiteral("signalWorkgroupError")), errors);
        QVERIFY(m_signals->argumentsOf(QStringLiteral("signalRoleType")).isEmpty());
        QVERIFY(loggedOut());
        // The workstation closed the stream; the status and the held request never went out.
        QVERIFY(!sentWith("</stream:stream>", before).empty());
        QVERIFY(sentWith("<change-status", before).empty());
        QVERIFY(sentWith("<rank", before).empty());
        QCOMPARE(app().heldRequestCount(), 0);
        if (!errors.isEmpty())
            QVERIFY(parts().calls.contains(QStringLiteral("balloon Information|handleworkgroupitem|error|1000")));
    }

    void aLoginAfterACancelDuringAConnectFollowsIt()
    {
        const int connections = server().connectionCount();
        const std::size_t before = server().sentCount();
        QVERIFY(loginWithAHangingConnect());
        logout(); // the agent cancels while it hangs
        startLogIn(QStringLiteral("agent2"), QStringLiteral("other")); // and logs in again at once
        server().holdConnects(false);

        // The cancelled attempt ends as a logout; then the new login runs with its credentials.
        QVERIFY(server().waitForLogin(connections + 2));
        QVERIFY(m_signals->waitFor(QStringLiteral("signalRoleType")));
        // Another agent's login: agent1's session ends as it starts, before anything of it.
        QCOMPARE(m_signals->namesInOrder().mid(0, 3),
                 (QStringList{"signalAgentSessionEnded", "signalDisconnected", "signalConnected"}));
        QCOMPARE(m_signals->argumentsOf(QStringLiteral("signalDisconnected")),
                 QStringList{QString::number(gloox::ConnUserDisconnected)});
        QCOMPARE(app().username(), QStringLiteral("agent2"));
        const std::vector<std::string> auths = sentWith("<auth ", before);
        QCOMPARE(auths.size(), std::size_t(1)); // the cancelled connection never authenticated
        QVERIFY(auths[0].find(">AGFnZW50MgBvdGhlcg==<") != std::string::npos); // "\0agent2\0other"
    }

    void aLoginWhileConnectingReplacesTheStoredCredentials()
    {
        const int connections = server().connectionCount();
        const std::size_t before = server().sentCount();
        QVERIFY(loginWithAHangingConnect());
        startLogIn(QStringLiteral("agent4"), QStringLiteral("fourth")); // while it starts
        server().holdConnects(false);

        // The starting connection logs in with its own credentials and no second one is opened.
        QVERIFY(server().waitForLogin(connections + 1));
        QVERIFY(m_signals->waitFor(QStringLiteral("signalRoleType")));
        const std::vector<std::string> auths = sentWith("<auth ", before);
        QCOMPARE(auths.size(), std::size_t(1));
        QVERIFY(auths[0].find(">AGFnZW50MQBzZWNyZXQ=<") != std::string::npos); // "\0agent1\0secret"
        QCOMPARE(app().username(), QStringLiteral("agent1"));
        // The dropped login never started: the user name is still that of the agent whose
        // session is open, also once that connection has ended.
        logout();
        QVERIFY(loggedOut());
        runPostedEvents(); // a new attempt would have its thread running by now
        QVERIFY(!app().connectionThread().isRunning());
        QCOMPARE(server().connectionCount(), connections + 1);
        QCOMPARE(app().username(), QStringLiteral("agent1"));
        QCOMPARE(app().password(), QStringLiteral("secret"));
    }

    // The login dialog's re-login runs against a server that does not answer, and its timer fires
    // again with an edited account box: the second login waits behind the first. When the first
    // is given up, agent1's session is still the open one: the user name, the session's agent and
    // the store stay agent1's. The user name changes when agent2's own login starts.
    void anEditedAccountDuringAReloginWaitsForItsOwnLogin()
    {
        QVERIFY(logIn());
        app().databaseManager()->insertChatMessage(QStringLiteral("kept7"), QStringLiteral("agent1's row"),
                                                   QStringLiteral("1"));
        server().dropConnection();
        QVERIFY(loggedOut());
        m_signals->clear();
        app().setLoginTimeout(300);
        server().freeze(true);
        startLogIn(); // the re-login
        startLogIn(QStringLiteral("agent2"), QStringLiteral("other")); // the timer, with the edited box
        QVERIFY(m_signals->waitFor(QStringLiteral("signalDisconnected")));
        QVERIFY(loggedOut());
        runPostedEvents();
        QCOMPARE(app().username(), QStringLiteral("agent1"));
        QCOMPARE(app().agentSession().agent(), QStringLiteral("agent1"));
        QCOMPARE(app().databaseManager()->chatHistory(QStringLiteral("kept7")).size(), 1);
        QVERIFY(m_signals->argumentsOf(QStringLiteral("signalAgentSessionEnded")).isEmpty());

        server().freeze(false);
        app().setLoginTimeout(30000);
        startLogIn(QStringLiteral("agent2"), QStringLiteral("other")); // the timer fires again
        QVERIFY(m_signals->waitFor(QStringLiteral("signalRoleType")));
        QCOMPARE(app().username(), QStringLiteral("agent2"));
        QCOMPARE(app().agentSession().agent(), QStringLiteral("agent2"));
        QCOMPARE(m_signals->argumentsOf(QStringLiteral("signalAgentSessionEnded")).size(), 1);
    }

    void aLogoutRightAfterALoginEndsIt()
    {
        // Wherever the connection thread is when the logout comes (not started, building the
        // client, connecting, up), the login ends with one disconnect signal, as a logout.
        for (int i = 0; i < 100; ++i) {
            m_signals->clear();
            startLogIn();
            if (i % 2)
                QThread::usleep(50 * (i % 7));
            logout();
            QVERIFY2(m_signals->waitFor(QStringLiteral("signalDisconnected"), 1, 3000), qPrintable(QString::number(i)));
            QVERIFY(loggedOut());
            QCOMPARE(m_signals->argumentsOf(QStringLiteral("signalDisconnected")),
                     QStringList{QString::number(gloox::ConnUserDisconnected)});
        }
    }

    void aLoginWhileConnectedKeepsTheConnection()
    {
        startLogIn(QStringLiteral("agent1"), QStringLiteral("secret"));
        QVERIFY(m_signals->waitFor(QStringLiteral("signalRoleType")));
        const int connections = server().connectionCount();
        startLogIn(QStringLiteral("agent3"), QStringLiteral("third"));
        QVERIFY(settle()); // the connection thread has taken everything asked before the marker
        QCOMPARE(server().connectionCount(), connections);
        QVERIFY(server().isLoggedIn());
        QCOMPARE(app().username(), QStringLiteral("agent1")); // the live connection's own
        // Ending this connection does not start it, and the user name stays that of the agent
        // whose session is open until another login starts.
        logout();
        QVERIFY(loggedOut());
        runPostedEvents(); // a new attempt would have its thread running by now
        QVERIFY(!app().connectionThread().isRunning());
        QCOMPARE(server().connectionCount(), connections);
        QCOMPARE(app().username(), QStringLiteral("agent1"));
    }

    void errorRepliesOfTheLoginQueriesAreSignalled()
    {
        server().setAnswer("<query-roster2", errorReply("query-roster2", "internal-server-error"));
        server().setAnswer("<history-conversation2", errorReply("history-conversation2", "forbidden"));
        server().setAnswer("<chatgroup-query", errorReply("chatgroup-query", "item-not-found"));
        startLogIn();
        QVERIFY(m_signals->waitFor(QStringLiteral("signalWorkgroupError"), 3));
        QStringList errors = m_signals->argumentsOf(QStringLiteral("signalWorkgroupError"));
        errors.sort();
        QCOMPARE(errors,
                 (QStringList{"chatgroup-query|StanzaErrorItemNotFound", "history-conversation2|StanzaErrorForbidden",
                              "query-roster2|StanzaErrorInternalServerError"}));
        QVERIFY(parts().calls.contains(QStringLiteral("balloon Information|handleRoster|error|1000")));
        QVERIFY(parts().calls.contains(QStringLiteral("balloon Information|historyconversation|error|1000")));
        QVERIFY(app().isConnected()); // the login itself stands
    }

    void serviceDiscoveryNamesEachFeatureOnce()
    {
        startLogIn();
        QVERIFY(m_signals->waitFor(QStringLiteral("signalRoleType")));
        const std::size_t before = server().sentCount();
        server().send("<iq type='get' id='disco1' from='xmpp.test' to='agent1@xmpp.test/pc'><query "
                      "xmlns='http://jabber.org/protocol/disco#info'/></iq>");
        const std::string reply = server().waitForSent("id='disco1'", 5000, before);
        QVERIFY(!reply.empty());
        std::map<std::string, int> features;
        for (std::size_t at = reply.find("<feature var='"); at != std::string::npos;
             at = reply.find("<feature var='", at + 1)) {
            const std::size_t start = at + 14;
            ++features[reply.substr(start, reply.find('\'', start) - start)];
        }
        for (const auto& [feature, count] : features)
            QVERIFY2(count == 1, feature.c_str());
        for (const char* feature : {"vcard-temp", "http://jabber.org/protocol/disco#info",
                                    "http://jabber.org/protocol/disco#items", "http://jabber.org/protocol/workgroup"})
            QVERIFY2(features.count(feature) == 1, feature);
    }

    // The ping timer fires three times. A server that answers keeps the connection, also when
    // its answer is an error (a server without the ping module refuses the ping at once: the
    // stream is alive all the same); one that has gone silent on an open stream (frozen, or the
    // network gone without a word) has two pings unanswered when the third is due: the hub
    // closes the stream and reports a lost network, so the login dialog logs in again.
    void aServerThatLeavesPingsUnansweredIsTakenAsLost_data()
    {
        QTest::addColumn<QString>("answer"); // the server's answer to a ping; empty: none
        // clang-format off
        QTest::newRow("answering server") << QString::fromLatin1(kPingAnswer);
        QTest::newRow("server refusing the ping") << QStringLiteral(
            "<iq type='error' id='{id}' from='xmpp.test'><ping xmlns='urn:xmpp:ping'/><error type='cancel'>"
            "<service-unavailable xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>");
        QTest::newRow("silent server") << QString();
        // clang-format on
    }

    void aServerThatLeavesPingsUnansweredIsTakenAsLost()
    {
        QFETCH(QString, answer);
        const bool answers = !answer.isEmpty();
        startLogIn();
        QVERIFY(m_signals->waitFor(QStringLiteral("signalRoleType")));
        server().setAnswer("urn:xmpp:ping", answer.toStdString());
        const std::size_t before = server().sentCount();
        for (int tick = 1; tick <= 3; ++tick) {
            const std::size_t at = server().sentCount();
            QMetaObject::invokeMethod(&app(), "slotOnPingTimeOut", Qt::DirectConnection);
            if (tick < 3 || answers) {
                QVERIFY(!server().waitForSent("urn:xmpp:ping", 5000, at).empty());
                if (answers)
                    QVERIFY(waitUntil([] { return app().outstandingPings() == 0; }));
            }
        }
        if (answers) {
            QVERIFY(readAll());
            QVERIFY(app().isConnected());
            QVERIFY(m_signals->argumentsOf(QStringLiteral("signalDisconnected")).isEmpty());
            QCOMPARE(int(sentWith("urn:xmpp:ping", before).size()), 3);
            return;
        }
        // The stream is closed after the closing ping has gone unanswered too.
        QVERIFY(m_signals->waitFor(QStringLiteral("signalDisconnected"), 1, 10000));
        QCOMPARE(m_signals->argumentsOf(QStringLiteral("signalDisconnected")),
                 QStringList{QString::number(gloox::ConnIoError)});
        QVERIFY(loggedOut());
        QVERIFY(!sentWith("</stream:stream>", before).empty());
        // Two pings of the timer and the closing one; the third tick sent none of its own.
        QCOMPARE(int(sentWith("urn:xmpp:ping", before).size()), 3);
        QCOMPARE(app().outstandingPings(), 0);
    }

    // A server that accepts the connection and then says nothing (a stopped server process, a
    // half-open connection): the attempt is abandoned once its bound has passed and ends as a lost
    // network, so the login dialog logs in again; a login started then (as the dialog's re-login
    // does) gets through once the server answers again.
    void aLoginThatHangsAfterTheConnectIsAbandoned()
    {
        app().setLoginTimeout(300);
        const int connections = server().connectionCount();
        server().freeze(true);
        startLogIn();
        QVERIFY(m_signals->waitFor(QStringLiteral("signalDisconnected")));
        QCOMPARE(m_signals->argumentsOf(QStringLiteral("signalDisconnected")),
                 QStringList{QString::number(gloox::ConnIoError)});
        QVERIFY(loggedOut());
        QCOMPARE(server().connectionCount(), connections + 1);
        QVERIFY(!server().sent().empty());
        QVERIFY(server().sent().back().find("</stream:stream>") != std::string::npos); // closed by the client
        server().freeze(false);
        app().setLoginTimeout(30000);
        startLogIn();
        QVERIFY(m_signals->waitFor(QStringLiteral("signalRoleType")));
        QCOMPARE(server().connectionCount(), connections + 2);
        QCOMPARE(m_signals->argumentsOf(QStringLiteral("signalDisconnected")).size(), 1);
    }

    // Quitting while the connect blocks (a TCP connect to a host that does not answer): the
    // connection thread is asked to end and waited for once. The application stops it when the
    // event loop ends and again when it is destroyed; the second stop neither asks nor waits
    // again (each wait was the guard's whole time). The thread ends by itself once the connect
    // returns.
    void aStopDuringABlockingConnectWaitsForTheThreadOnce()
    {
        auto blocked = std::make_shared<FakeServer>();
        blocked->holdConnects(true);
        GlooxClient client;
        client.setConnectionFactory(std::make_unique<hubtesting::FakeConnectionFactory>(blocked));
        QVERIFY(client.login(kAgent, kPassword));
        QVERIFY(waitUntil([&] { return blocked->connectAttempts() == 1; }));
        QVERIFY(!client.stop(100)); // held in its connect: the thread outlives the wait
        QVERIFY(!client.stop(100));
        QCOMPARE(client.stopWaits(), 1);
        blocked->holdConnects(false);
        QVERIFY(waitUntil([&] { return client.isFinished(); }));
        QVERIFY(client.stop(100));
        QCOMPARE(client.stopWaits(), 1);
    }

    void aFetchedVCardReachesItsSignal()
    {
        startLogIn();
        QVERIFY(m_signals->waitFor(QStringLiteral("signalRoleType")));
        const std::size_t before = server().sentCount();
        app().fetchVCard(QStringLiteral("visitor9@xmpp.test"));
        const std::string request = server().waitForSent("vcard-temp", 5000, before);
        QCOMPARE(text(FakeServer::withoutId(request)),
                 QStringLiteral("<iq to='visitor9@xmpp.test' id='?' type='get' from='agent1@xmpp.test/pc' "
                                "xmlns='jabber:client'><vCard xmlns='vcard-temp' version='3.0'/></iq>"));
        server().send("<iq type='result' id='" + FakeServer::attribute(request, "id") +
                      "' from='visitor9@xmpp.test'><vCard xmlns='vcard-temp'><NICKNAME>Rose</NICKNAME>"
                      "<SEX>female</SEX><LANGUAGE>zh</LANGUAGE><CITY>杭州</CITY><PROVINCE>浙江</PROVINCE>"
                      "<COUNTRY>中国</COUNTRY><OTHER>VIP</OTHER><AVATARURL>http://a/1.png</AVATARURL></vCard></iq>");
        QVERIFY(m_signals->waitFor(QStringLiteral("signalVCardReceived")));
        QCOMPARE(m_signals->argumentsOf(QStringLiteral("signalVCardReceived")),
                 QStringList{"visitor9|Rose|female|zh|杭州|浙江|中国|VIP"});
    }
};

VELMORA_FAKE_HUB_TEST_MAIN(HubLoginTest)
#include "HubLoginTest.moc"
