// The application object's connection life end to end, against the rig's Prosody and the
// workgroup stand-in: login and what follows the identity reply, the failures that must never
// end in a login, a login elsewhere, and the server going away and coming back.
#include "support/HubDriver.h"

#include "RigTestClient.h"
#include "hub/GlooxClient.h"
#include "storage/ConfigFile.h"

#include <gloox/gloox.h>
#include <gloox/tag.h>

#include <QRegularExpression>

using namespace hubtest;
using standin::Stanza;
using standin::WorkgroupStandIn;

class HubConnectionLifeTest : public QObject {
    Q_OBJECT
    testsupport::RigFixture m_rig;

    QString password(const char* user) { return QString::fromStdString(m_rig.server().password(user)); }
    std::string agent1() { return m_rig.agentFullJid("agent1"); }
    // A failed check here marks the test as failed but returns from this helper only, not from the
    // slot that called it.
    void writeSettings() { QVERIFY(!m_rig.writeUserIni(QDir::currentPath().toStdString()).empty()); }

private slots:
    // Qt Test runs this once before the other slots and skips them if it fails, so they can rely
    // on a started rig.
    void initTestCase()
    {
        QVERIFY2(m_rig.start(), m_rig.error().c_str());
        writeSettings();
    }

    // Runs before every slot and every data row. Rewriting the settings undoes what an earlier row
    // changed: a removed or replaced loginStatus, a foreign cafile, or the settings of a second
    // rig.
    void init()
    {
        writeSettings();
        QVERIFY(!app().connectionThread().isConnectionActive());
    }

    void cleanup()
    {
        // Asks for the running thread, not for a login: a slot that stopped halfway may leave an
        // attempt going, while the slots on failed logins have already seen their thread end and
        // need no logout.
        if (app().connectionThread().isRunning())
            QVERIFY(logoutAndWait());
    }

    // Follows one login from the first request to the agent's own name. The order of the requests
    // is part of what is checked, as is the service each one is addressed to.
    void loginQueriesIdentityThenRosterThenFollowUps()
    {
        // Emptied so that the first three recorded calls below belong to this login.
        parts().calls.clear();
        QCOMPARE(app().maxChats(), 1); // before any identity reply
        // Requests recorded up to here are left out of the wait below.
        const long before = m_rig.standIn().lastSequence();
        QueuedSpy connected(&app(), &SingleApplication::signalConnected);
        QueuedSpy role(&app(), &SingleApplication::signalRoleType);
        QueuedSpy groups(&app(), &SingleApplication::signalChatGroupInvite);
        login("agent1", password("agent1"));

        auto requests = waitForLoginRequests(m_rig, agent1(), 10, before);
        // More than ten requests may have arrived, and only the first ten are compared. The
        // minimum keeps a shorter list short: growing it to ten would add empty stanzas and hide
        // which request is absent.
        requests.resize(std::min<size_t>(requests.size(), 10));
        const std::vector<std::string> expected{"query-workgroup",
                                                "query-roster2",
                                                "change-status",
                                                "history-conversation2",
                                                "history-conversation-count",
                                                "query-category",
                                                "chatgroup-query",
                                                "knowledgehuman-query",
                                                "chatsessionsubject-query",
                                                "knowledgefile-query"};
        // The indexes 0 to 9 used below rest on this comparison: it leaves the slot unless exactly
        // these ten elements came in this order.
        QCOMPARE(elementNames(requests), expected);
        QCOMPARE(connected.count(), 1);
        // The connected signal reaches the login dialog, the main window, then the hub.
        const QStringList first = parts().calls.mid(0, 3);
        QCOMPARE(first, (QStringList{"login dialog: connected", "main window: connected", "trayShown"}));

        // The identity and roster queries go to the workgroup service, everything after the
        // identity reply to the workgroup it named.
        QCOMPARE(requests[0].to, m_rig.workgroupDomain());
        QCOMPARE(requests[1].to, m_rig.workgroupDomain());
        for (size_t i = 2; i < requests.size(); ++i)
            QCOMPARE(requests[i].to, m_rig.workgroupJid());
        // Index 2 is change-status in the list above; no loginStatus was stored by this slot, and
        // "online" is what goes out.
        QCOMPARE(requests[2].type, std::string("set"));
        QCOMPARE(requests[2].field("status"), std::string("online"));
        // Index 3 is the conversation history, asked for from its beginning; indexes 7 and 8 are
        // the two queries that start at parent 0.
        QCOMPARE(requests[3].field("fromindex"), std::string("0"));
        QCOMPARE(requests[7].field("parentid"), std::string("0"));
        QCOMPARE(requests[8].field("parentid"), std::string("0"));
        QCOMPARE(requests[5].xmlns, std::string("http://jabber.org/protocol/cuw"));

        QVERIFY(waitUntil([&] { return role.count() == 1; }));
        QCOMPARE(role.first().at(0).toString(), QStringLiteral("0"));
        QCOMPARE(app().workgroupJid(), QString::fromStdString(m_rig.workgroupJid()));
        // The limit was 1 before the login and is 2 now, so the value must have come with the
        // identity reply.
        QCOMPARE(app().maxChats(), 2);
        QCOMPARE(app().token(), QString::fromStdString(m_rig.scenario().token));
        QCOMPARE(app().workgroupNickname(), QString::fromStdString(m_rig.scenario().workgroupNickname));
        QVERIFY(app().isConnected());
        // The workgroup's own room comes first among the chat groups, and is joined.
        QCOMPARE(groups.count(), 1);
        QCOMPARE(groups.first().at(1).toString(), QStringLiteral("wg1"));
        // The room address is built from the workgroup's name and the conference domain: "wg1@"
        // followed by that domain.
        QCOMPARE(app().currentRoomJid(),
                 QStringLiteral("wg1@") + QString::fromStdString(m_rig.server().conferenceDomain()));
        // The own roster item names the agent.
        QVERIFY(waitUntil([] { return parts().calls.contains(QStringLiteral("displayName Agent One")); }));
        QCOMPARE(app().nickname(), QStringLiteral("Agent One"));
    }

    // Collects every log line of a complete session, then checks two things: the password and the
    // token appear nowhere, and the lines that would carry them were really logged, so the first
    // check cannot pass on an empty log.
    void libraryLogNeverShowsSecrets()
    {
        QStringList lines;
        connect(&app(), &SingleApplication::signalLogMsg, this, [&](const QString& line) { lines << line; });
        const QString secret = password("agent1");
        const QString token = QString::fromStdString(m_rig.scenario().token);
        QVERIFY(loginAndWaitForIdentity("agent1", secret));
        QVERIFY(logoutAndWait());
        // Delivers log lines still queued from the connection thread before the collecting ends.
        QCoreApplication::processEvents();
        // The lambda holds a reference to the local list, so it must be disconnected before this
        // slot returns; a later login would otherwise write to a list that is gone.
        disconnect(&app(), &SingleApplication::signalLogMsg, this, nullptr);

        QVERIFY(lines.size() > 20);
        int sasl = 0;
        bool identityLogged = false;
        // The back reference pairs each opening tag with its own closing tag, and the second group
        // is the text between them. "<response>***</response>" gives "***"; an element without
        // text gives an empty string.
        static const QRegularExpression saslElement(QStringLiteral("<(auth|response|challenge)\\b[^>]*>([^<]*)</\\1>"));
        for (const QString& line : lines) {
            QVERIFY2(!line.contains(secret), qPrintable(line));
            QVERIFY2(!line.contains(token), qPrintable(line));
            auto it = saslElement.globalMatch(line);
            while (it.hasNext()) {
                const QString payload = it.next().captured(2);
                QVERIFY2(payload.isEmpty() || payload == QLatin1String("***"), qPrintable(line));
                ++sasl;
            }
            // Both words must stand in the same line: the token attribute is logged by name, while
            // the check above makes sure its value is not.
            identityLogged = identityLogged ||
                (line.contains(QLatin1String("query-workgroup")) && line.contains(QLatin1String("token=")));
        }
        QVERIFY2(sasl >= 2, "the SASL exchange was not logged"); // the client's first message and its proof
        QVERIFY2(identityLogged, "the identity reply was not logged");
    }

    void pingsAreAnsweredAndCounted()
    {
        QVERIFY(loginAndWaitForIdentity("agent1", password("agent1")));
        invoke("slotOnPingTimeOut");
        invoke("slotOnPingTimeOut");
        // Read right after the two calls and before the test waits for anything, so both pings
        // still count as unanswered. The wait below ends once the replies have brought the count
        // back to 0.
        QCOMPARE(app().outstandingPings(), 2);
        QVERIFY(waitUntil([] { return app().outstandingPings() == 0; }));
    }

    void roleAndMaxChatsFollowTheIdentityReply_data()
    {
        QTest::addColumn<QString>("roleType");
        QTest::addColumn<QString>("maxChats");
        QTest::addColumn<int>("expectedMaxChats");
        // clang-format off
        QTest::newRow("quality checker, 3 chats") << "2" << "3" << 3;
        // A limit that is not a number is taken as 0, not as the 1 that holds before any identity
        // reply.
        QTest::newRow("system administrator, no number") << "5" << "abc" << 0;
        // clang-format on
    }

    void roleAndMaxChatsFollowTheIdentityReply()
    {
        QFETCH(QString, roleType);
        QFETCH(QString, maxChats);
        QFETCH(int, expectedMaxChats);
        // The scenario belongs to the shared rig. This copy is put back and applied again at the
        // end, so that later slots see the usual role and limit.
        const auto saved = m_rig.scenario();
        m_rig.scenario().maxChats = maxChats.toStdString();
        for (auto& agent : m_rig.scenario().roster)
            if (agent.user == "agent1")
                agent.roleType = roleType.toStdString();
        // Must come before the login, since the role and the limit are read from the answers to
        // it.
        m_rig.applyScenario();

        QueuedSpy role(&app(), &SingleApplication::signalRoleType);
        QVERIFY(loginAndWaitForIdentity("agent1", password("agent1")));
        QCOMPARE(role.last().at(0).toString(), roleType);
        QCOMPARE(app().maxChats(), expectedMaxChats);

        m_rig.scenario() = saved;
        m_rig.applyScenario();
    }

    void storedLoginStatusIsSentAfterTheIdentity_data()
    {
        QTest::addColumn<QString>("stored"); // empty: no key
        QTest::addColumn<QString>("sent");
        // clang-format off
        QTest::newRow("no key") << QString() << "online";
        QTest::newRow("online") << "online" << "online";
        QTest::newRow("leaveseat") << "leaveseat" << "leaveseat";
        // The stored word is matched without regard to case and sent in lower case.
        QTest::newRow("LeaveSeat") << "LeaveSeat" << "leaveseat";
        QTest::newRow("invisible") << "invisible" << "invisible";
        QTest::newRow("havearest") << "havearest" << "havearest";
        // A word the hub does not know falls back to "online", just as a missing key does.
        QTest::newRow("unknown word") << "bogus" << "online";
        // clang-format on
    }

    void storedLoginStatusIsSentAfterTheIdentity()
    {
        QFETCH(QString, stored);
        QFETCH(QString, sent);
        if (stored.isEmpty()) {
            // The settings object lives only in this block: its destructor writes the removal to
            // the file before the login below starts.
            QSettings ini(userIniPath(), QSettings::IniFormat);
            ini.remove(QStringLiteral("config/loginStatus"));
        } else {
            QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("loginStatus"), stored));
        }
        const long before = m_rig.standIn().lastSequence();
        login("agent1", password("agent1"));
        // Three requests are enough here, since the status is the third one sent, right after the
        // identity and roster queries.
        auto requests = waitForLoginRequests(m_rig, agent1(), 3, before);
        requests.resize(std::min<size_t>(requests.size(), 3));
        QCOMPARE(elementNames(requests),
                 (std::vector<std::string>{"query-workgroup", "query-roster2", "change-status"}));
        QCOMPARE(QString::fromStdString(requests[2].field("status")), sent);
        QCOMPARE(requests[2].to, m_rig.workgroupJid());
    }

    void failuresEndInTheirDisconnectSignal_data()
    {
        // Selects the branch taken in the slot; any word other than "password" and "foreign CA"
        // leads to the server without TLS.
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("error");
        // clang-format off
        QTest::newRow("wrong password") << "password" << int(gloox::ConnAuthenticationFailed);
        QTest::newRow("certificate of a foreign CA") << "foreign CA" << int(gloox::ConnTlsFailed);
        QTest::newRow("server without TLS") << "no TLS" << int(gloox::ConnTlsNotAvailable);
        // clang-format on
    }

    // Each way of failing must give its own gloox error, end the thread, leave no client alive and
    // never report a connection.
    void failuresEndInTheirDisconnectSignal()
    {
        QFETCH(QString, failure);
        QFETCH(int, error);
        // Declared outside the branches so that the second server, when there is one, keeps
        // running until the slot ends.
        std::unique_ptr<testsupport::RigFixture> plain;
        QString secret = password("agent1");
        if (failure == QLatin1String("password")) {
            secret = QStringLiteral("not-the-password");
        } else if (failure == QLatin1String("foreign CA")) {
            // The server's certificate is not signed by this CA, so verification fails during the
            // TLS handshake and no password is sent.
            QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("cafile"),
                                     QString::fromStdString(m_rig.server().certificates().foreignCaFile)));
        } else {
            rig::ProsodyServer::Options options;
            options.requireTls = false;
            plain = std::make_unique<testsupport::RigFixture>(options);
            QVERIFY2(plain->start(), plain->error().c_str());
            // Overwrites the settings of the shared rig, so the login goes to the second server,
            // which has a password of its own for agent1.
            QVERIFY(!plain->writeUserIni(QDir::currentPath().toStdString()).empty());
            secret = QString::fromStdString(plain->server().password("agent1"));
        }
        const int built = app().connectionThread().clientsBuilt();
        QueuedSpy connected(&app(), &SingleApplication::signalConnected);
        QueuedSpy disconnected(&app(), &SingleApplication::signalDisconnected);
        login("agent1", secret);
        QVERIFY(waitUntil([&] { return disconnected.count() > 0; }));
        const int reported = disconnected.first().at(0).toInt();
        QVERIFY2(reported == error,
                 qPrintable(
                     QStringLiteral("error %1, stream error text \"%2\"").arg(reported).arg(app().streamErrorText())));
        QVERIFY(waitUntil([] { return !app().connectionThread().isRunning(); }));
        QCOMPARE(connected.count(), 0);
        // Exactly one more client than before: the failed attempt was not repeated with a new one.
        QCOMPARE(app().connectionThread().clientsBuilt(), built + 1);
        QCOMPARE(app().connectionThread().clientsAlive(), 0);
        QVERIFY(!app().isConnected());
    }

    // The logout overtakes the login. The attempt must still end with one disconnect signal,
    // reported as the user's own, and without a connected signal.
    void logoutRightAfterLoginEndsTheAttemptOnce()
    {
        QueuedSpy connected(&app(), &SingleApplication::signalConnected);
        QueuedSpy disconnected(&app(), &SingleApplication::signalDisconnected);
        login("agent1", password("agent1"));
        invoke("slotLogout"); // before the connection thread has done anything
        QVERIFY(waitUntil([] { return !app().connectionThread().isRunning(); }));
        QVERIFY(waitUntil([&] { return disconnected.count() == 1; }));
        QCOMPARE(disconnected.first().at(0).toInt(), int(gloox::ConnUserDisconnected));
        testkit::runPostedEvents(); // the ended thread's last queued signals
        // Counted again after the posted events have run, as a second disconnect signal could
        // still have been queued when the first was seen.
        QCOMPARE(disconnected.count(), 1);
        QCOMPARE(connected.count(), 0);
        QVERIFY(!app().isConnected());
    }

    void loginElsewhereEndsThisConnectionAsReplaced()
    {
        QVERIFY(loginAndWaitForIdentity("agent1", password("agent1")));
        const int built = app().connectionThread().clientsBuilt();
        // Both spies start after the first login, so any connected signal they count would be a
        // new login by the hub.
        QueuedSpy connected(&app(), &SingleApplication::signalConnected);
        QueuedSpy disconnected(&app(), &SingleApplication::signalDisconnected);

        // The same user logs in again from a second client, and the server ends the hub's stream
        // in its favour.
        testsupport::RigTestClient elsewhere(m_rig.server(), "agent1", "pc");
        QVERIFY(elsewhere.login());
        QVERIFY(waitUntil([&] { return disconnected.count() > 0; }));
        QCOMPARE(disconnected.first().at(0).toInt(), int(gloox::ConnStreamError));
        QVERIFY(app().isReplacedByNewConnection());
        QVERIFY(app().streamErrorText().startsWith(QStringLiteral("Replaced by new connection")));
        QVERIFY(waitUntil([] { return !app().connectionThread().isRunning(); }));

        // The hub does not log in again by itself: the other login stays, nothing new is built.
        // No answer marks the absence of a login of the hub's own: the pause can only miss a late
        // one, never fail a sound hub.
        QTest::qWait(1500);
        // Lets the other client read what has arrived, so that a stream closed by a new login of
        // the hub would show in the next check.
        elsewhere.pump(100);
        QVERIFY(elsewhere.isBound());
        QCOMPARE(connected.count(), 0);
        QCOMPARE(app().connectionThread().clientsBuilt(), built);
        elsewhere.logout();
    }

    // A colleague's vCard, stored by the server, fetched with the connection's vCard manager:
    // the extended card's visitor texts reach the signal. The connection advertises the card.
    void aStoredVCardReachesItsSignal()
    {
        testsupport::RigTestClient colleague(m_rig.server(), "agent2", "card");
        QVERIFY(colleague.login());
        colleague.sendXml("<iq type='set' id='card1'><vCard xmlns='vcard-temp'><NICKNAME>Li</NICKNAME><SEX>male</SEX>"
                          "<LANGUAGE>zh</LANGUAGE><CITY>杭州</CITY><PROVINCE>浙江</PROVINCE><COUNTRY>中国</COUNTRY>"
                          "<OTHER>VIP</OTHER><AVATARURL>http://a/li.png</AVATARURL></vCard></iq>");
        // Waits for the answer with this id: the card must be stored before the hub asks for it.
        QCOMPARE(colleague.waitFor([](const Stanza& s) { return s.id == "card1"; }).type, std::string("result"));

        QVERIFY(loginAndWaitForIdentity("agent1", password("agent1")));
        QueuedSpy cards(&app(), &SingleApplication::signalVCardReceived);
        app().fetchVCard(QString::fromStdString("agent2@" + m_rig.domain()));
        QVERIFY(waitUntil([&] { return cards.count() > 0; }));
        QStringList values;
        for (const QVariant& value : cards.first())
            values << value.toString();
        // The signal names the user without the domain. Its values follow a fixed order, and the
        // avatar address of the stored card is not among them.
        QCOMPARE(values, (QStringList{"agent2", "Li", "male", "zh", "杭州", "浙江", "中国", "VIP"}));

        // Sent to the full JID, so the hub's connection answers it; a query to the bare JID would
        // be answered by the server on the account's behalf.
        colleague.sendXml("<iq type='get' id='disco1' to='" + agent1() +
                          "'><query xmlns='http://jabber.org/protocol/disco#info'/></iq>");
        const Stanza disco = colleague.waitFor([](const Stanza& s) { return s.id == "disco1"; });
        QCOMPARE(disco.type, std::string("result"));
        int vcard = 0;
        for (const gloox::Tag* feature : disco.tag->findChild("query")->findChildren("feature"))
            vcard += feature->findAttribute("var") == "vcard-temp" ? 1 : 0;
        // Counting the matches, instead of stopping at the first, also catches a feature
        // advertised twice.
        QCOMPARE(vcard, 1);
        colleague.logout();
    }

    // Takes the server away under a live session, brings it back and logs in again, checking that
    // the loss is reported once and that the second login gets a client of its own.
    void serverRestartReportsTheLossAndTheNextLoginBuildsANewClient()
    {
        QVERIFY(loginAndWaitForIdentity("agent1", password("agent1")));
        const int built = app().connectionThread().clientsBuilt();
        QueuedSpy connected(&app(), &SingleApplication::signalConnected);
        QueuedSpy disconnected(&app(), &SingleApplication::signalDisconnected);

        m_rig.standIn().stop();
        m_rig.server().stop();
        QVERIFY(waitUntil([&] { return disconnected.count() > 0; }));
        QVERIFY(waitUntil([] { return !app().connectionThread().isRunning() && !app().isConnected(); }));
        const int lost = disconnected.first().at(0).toInt();
        // How the loss shows itself may vary, so no single code is expected, only one that is
        // neither success nor the user's own logout.
        QVERIFY2(lost != gloox::ConnNoError && lost != gloox::ConnUserDisconnected, qPrintable(QString::number(lost)));
        // The lost client is gone with its connection.
        QCOMPARE(app().connectionThread().clientsAlive(), 0);

        QVERIFY2(m_rig.server().restart(), m_rig.server().error().c_str());
        // Started after the server, which it needs in order to serve the workgroup again.
        QVERIFY(m_rig.standIn().start());
        const long before = m_rig.standIn().lastSequence();
        QueuedSpy role(&app(), &SingleApplication::signalRoleType);
        login("agent1", password("agent1"));
        QVERIFY(waitUntil([&] { return role.count() > 0; }));
        QCOMPARE(app().connectionThread().clientsBuilt(), built + 1);
        QCOMPARE(app().connectionThread().clientsAlive(), 1);
        // The spy was created after the first login, so this one signal is the second login's.
        QCOMPARE(connected.count(), 1);
        QCOMPARE(disconnected.count(), 1); // the loss was reported once; nothing of the old client since
        // This query is the last of the ten sent at login. Waiting for it lets the whole login
        // pass before the disconnect count is read a final time.
        QVERIFY(!waitForStandIn(m_rig, WorkgroupStandIn::iqElement("knowledgefile-query"), 1, before).empty());
        QCOMPARE(disconnected.count(), 1);
    }
};

VELMORA_HUB_TEST_MAIN(HubConnectionLifeTest)
#include "HubConnectionLifeTest.moc"
