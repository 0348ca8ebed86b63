// The end of an agent's session over the fake connection: everything the old connection hands
// over after the session ended is dropped at the hub's one gate (a table of every kind of event,
// each sent by the server in answer to the quit request, while the old stream closes); the next
// agent's pages never hear of the agent who left; the workgroup identity starts empty, and what
// needs it waits for the next identity reply; the waiting count goes with the session.
#include "FakeHub.h"
#include "LogIn.h"
#include "support/SignalRecorder.h"

#include "hub/GlooxClient.h"
#include "hub/HubCallbacks.h"
#include "hub/SessionBacklog.h"
#include "storage/ConfigFile.h"
#include "storage/DatabaseManager.h"

#include <QSqlDatabase>
#include <QSqlQuery>

using namespace testkit;
using hubtesting::FakeServer;

namespace {

const std::string kNs = "http://jabber.org/protocol/workgroup";

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

// Rows of the local store (chat, room and monitored messages) that name `marker`.
int storedRowsNaming(const QString& marker)
{
    int rows = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        db.setDatabaseName(DatabaseManager::defaultFileName());
        if (!db.open())
            return -1;
        QSqlQuery query(db);
        for (const char* table : {"message", "monitor_message"}) {
            query.prepare(QStringLiteral("select count(*) from %1 where content like ? or username like ? or "
                                         "%2 like ?")
                              .arg(QLatin1String(table),
                                   QLatin1String(qstrcmp(table, "message") == 0 ? "tousername" : "chatsessionid")));
            const QString like = QLatin1Char('%') + marker + QLatin1Char('%');
            query.addBindValue(like);
            query.addBindValue(like);
            query.addBindValue(like);
            if (query.exec() && query.next())
                rows += query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    return rows;
}

// The stanzas the workstation sent from `from` on that name `marker`, the library's answers to
// pushes (type "result") left out: those belong to the connection, not to the hub.
QStringList sentNaming(std::size_t from, const QString& marker)
{
    QStringList found;
    const std::vector<std::string> sent = server().sent();
    for (std::size_t i = from; i < sent.size(); ++i) {
        const QString stanza = q(sent[i]);
        if (stanza.contains(marker) && !stanza.contains(QLatin1String("type='result'")))
            found << stanza;
    }
    return found;
}

} // namespace

class HubSessionEndTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SignalRecorder> m_signals;

    bool loggedOut()
    {
        return waitUntil([] { return !app().isConnected() && !app().connectionThread().isRunning(); });
    }

    // A change of account that the guard allows; returns once the old connection has ended.
    bool changeAccount()
    {
        app().slotChangeAccount();
        return loggedOut();
    }

    // Every trace of `marker` since `from` (the wire) and since the recorder and the parts were
    // cleared: the signals the pages hear, the store, the wire, the windows' calls, the room the
    // hub holds.
    QStringList tracesOf(const QString& marker, std::size_t from)
    {
        QStringList traces;
        for (const QString& line : m_signals->lines)
            if (line.contains(marker))
                traces << QStringLiteral("signal ") + line;
        if (const int rows = storedRowsNaming(marker))
            traces << QStringLiteral("%1 stored rows").arg(rows);
        for (const QString& stanza : sentNaming(from, marker))
            traces << QStringLiteral("sent ") + stanza;
        for (const QString& call : parts().calls)
            if (call.contains(marker))
                traces << QStringLiteral("call ") + call;
        if (app().currentRoomJid().contains(marker))
            traces << QStringLiteral("current room ") + app().currentRoomJid();
        return traces;
    }

private slots:
    void initTestCase()
    {
        m_signals = std::make_unique<SignalRecorder>(&app());
        // agent2 is a colleague: its one-to-one messages are taken.
        answerRoster({{"agent2@xmpp.test", "online", "Bob", ""}, {"agent1@xmpp.test", "online", "Ann", ""}});
        QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("doShowEvaluateDialog"), QStringLiteral("0")));
    }

    // The gate itself: work runs in the order it was handed over, and only while its login is
    // the admitted one; a login that starts ends the older ones, the end of the session ends the
    // admitted one, and work of an ended login is dropped when its turn comes.
    void theGateDropsWhatAnEndedLoginHandsOver()
    {
        velmora::PendingGuiWork gate(&app());
        QStringList ran;
        auto work = [&ran](const char* name) { return [&ran, name] { ran << QLatin1String(name); }; };
        gate.admit(1);
        gate.post(1, work("1a"));
        gate.post(1, work("1b"));
        gate.runAll();
        QCOMPARE(ran, (QStringList{"1a", "1b"}));

        gate.post(1, work("1c")); // handed over before the next login starts, run after it started
        gate.admit(2);
        gate.post(2, work("2a"));
        gate.post(1, work("1d")); // the old connection still reads
        gate.post(2, work("2b"));
        gate.runAll();
        QCOMPARE(ran, (QStringList{"1a", "1b", "2a", "2b"}));
        QCOMPARE(gate.droppedCount(), 2ul);

        gate.post(2, work("2c"));
        gate.endLogin(); // the agent left: nothing of login 2 runs any more
        gate.post(2, work("2d"));
        QVERIFY(waitUntil([&] { return gate.droppedCount() == 4; }));
        QCOMPARE(ran, (QStringList{"1a", "1b", "2a", "2b"}));
        QVERIFY(!gate.admittedLogin());
        gate.admit(3);
        gate.post(3, work("3a"));
        QVERIFY(waitUntil([&] { return ran.size() == 5; }));
        QCOMPARE(ran.last(), QStringLiteral("3a"));
    }

    void init()
    {
        app().setWaitingCount(0);
        QMetaObject::invokeMethod(&app(), "slotUnevaluatedCount", Qt::DirectConnection, Q_ARG(QString, "0"));
    }

    // The gate: for each kind of event the connection hands over, the event changes nothing
    // once its login has ended. Each row's stanza ("{m}" its marker) is first delivered during
    // the session, where it leaves its trace; then the server sends it again (another marker)
    // in answer to the quit request of a change of account, while the old stream closes: it
    // reaches the gate, is dropped there, and the next agent's login hears nothing of it.
    void anEventOfAnEndedLoginChangesNothing_data()
    {
        QTest::addColumn<QString>("stanza");
        QTest::addColumn<QString>("trace"); // what the live event leaves ("{m}": the marker)
        const std::string to = "' to='agent1@xmpp.test/pc'";
        const std::string wg = "' from='wg1@workgroup.xmpp.test" + to;
        // clang-format off
        QTest::newRow("visitor message") << q("<message from='{m}@xmpp.test/web" + to + " type='chat' id='{m}'><subject>Nick</subject><body>hello</body></message>") << "{m}";
        QTest::newRow("colleague message") << q("<message from='agent2@xmpp.test/pc" + to + " type='chat' id='c1'><thread>agent</thread><body>hi {m}</body></message>") << "{m}";
        QTest::newRow("urgent notice") << q("<message from='wg1@workgroup.xmpp.test" + to + " type='chat' id='n1'><subject>Title</subject><thread>notice_0_{m}_0_bob_2030-01-01</thread><body>Content</body></message>") << "{m}";
        QTest::newRow("monitored chat") << q("<message from='wg1@workgroup.xmpp.test/v" + to + " type='chat' id='{m}'><subject>Nick</subject><thread>monitor_to_agent</thread><body>watched</body></message>") << "{m}";
        QTest::newRow("supervisor's message") << q("<message from='wg1@workgroup.xmpp.test" + to + " type='chat' id='{m}'><subject>v@xmpp.test</subject><thread>monitor_sendmessage</thread><body>take care</body></message>") << "{m}";
        QTest::newRow("room message") << q("<message from='wg1@conference.xmpp.test/agent2" + to + " type='groupchat' id='r1'><body>room {m}</body></message>") << "{m}";
        QTest::newRow("room invitation") << q("<message from='{m}@conference.xmpp.test" + to + "><x xmlns='http://jabber.org/protocol/muc#user'><invite from='wg1@workgroup.xmpp.test'/></x></message>") << "{m}@conference";
        QTest::newRow("roster push") << q("<iq type='result' id='{m}' from='workgroup.xmpp.test" + to + "><query-roster2 xmlns='" + kNs + "'><item jid='{m}@xmpp.test' presence='online' nickname='Nick' avatarurl='' roletype='0' workgroupname='wg1' workgroupnick='Support'/></query-roster2></iq>") << "{m}";
        QTest::newRow("chat-group invitation") << q("<iq type='result' id='{m}' from='workgroup.xmpp.test" + to + "><chatgroup-invite xmlns='" + kNs + "' inviterjid='agent2@xmpp.test' groupname='{m}' groupnickname='Night'/></iq>") << "{m}";
        QTest::newRow("transfer invitation") << q("<iq type='set' id='{m}" + wg + "><transfer-chat-invite2 xmlns='" + kNs + "' userjid='{m}@xmpp.test/web' usernickname='Bo' agentjid='agent2@xmpp.test/pc' sessionid='T-{m}' comment='over to you' workgroup='wg1'/></iq>") << "{m}";
        QTest::newRow("transfer taken over") << q("<iq type='set' id='{m}" + wg + "><transfer-chat-accept2 xmlns='" + kNs + "' userjid='{m}@xmpp.test/web' agentjid='agent2@xmpp.test/pc'/></iq>") << "{m}";
        QTest::newRow("transfer refused") << q("<iq type='set' id='{m}" + wg + "><transfer-chat-reject xmlns='" + kNs + "' jid='v@xmpp.test/web' agent='{m}@xmpp.test/pc' muc=''/></iq>") << "{m}";
        QTest::newRow("reply") << q("<iq type='result' id='{m}' from='workgroup.xmpp.test" + to + "><stats xmlns='" + kNs + "' userjid='{m}'><item agent='agent2' count='3' timestamp='2026-01-01 10:00:00'/></stats></iq>") << "{m}";
        QTest::newRow("error reply") << q("<iq type='error' id='{request}' from='workgroup.xmpp.test" + to + "><error type='auth'><forbidden xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>") << "signalWorkgroupError(rank|";
        QTest::newRow("identity reply") << q("<iq type='result' id='{m}' from='workgroup.xmpp.test" + to + "><query-workgroup xmlns='" + kNs + "'><item jid='{m}@workgroup.xmpp.test' max_chats='7' nickname='Late' token='t' type='4'/></query-workgroup></iq>") << "{m}";
        // clang-format on
    }

    void anEventOfAnEndedLoginChangesNothing()
    {
        QFETCH(QString, stanza);
        QFETCH(QString, trace);
        static int serial = 0;
        ++serial;
        // The rank request an error reply answers, sent on the connection it belongs to.
        auto prepared = [&](const QString& marker) {
            QString text = stanza;
            text.replace(QLatin1String("{m}"), marker);
            if (text.contains(QLatin1String("{request}"))) {
                const std::size_t before = server().sentCount();
                app().sendWorkgroupAgentRank();
                const std::string request = server().waitForSent("<rank ", 5000, before);
                text.replace(QLatin1String("{request}"), q(FakeServer::attribute(request, "id")));
            }
            return text.toStdString();
        };
        const QString live = QStringLiteral("live%1x").arg(serial);
        const QString late = QStringLiteral("late%1x").arg(serial);
        QVERIFY(stayLoggedIn(QStringLiteral("agent1")));

        // During the session the event leaves its trace.
        std::size_t from = server().sentCount();
        m_signals->clear();
        parts().calls.clear();
        server().send(prepared(live));
        const QString liveTrace = QString(trace).replace(QLatin1String("{m}"), live);
        QVERIFY2(waitUntil([&] { return !tracesOf(liveTrace, from).isEmpty(); }), qPrintable(liveTrace));

        // Sent again while the old stream closes, after the session has ended.
        server().setAnswer("<quit ", prepared(late));
        const unsigned long droppedBefore = app().callbacks().guiWork().droppedCount();
        from = server().sentCount();
        m_signals->clear();
        parts().calls.clear();
        QVERIFY(changeAccount());
        server().setAnswer("<quit ", "");
        QVERIFY2(app().callbacks().guiWork().droppedCount() > droppedBefore, "the event never reached the gate");
        const QString lateTrace = QString(trace).replace(QLatin1String("{m}"), late);
        QCOMPARE(tracesOf(lateTrace, from), QStringList());
        // The next agent logs in: nothing of the old login reaches it either.
        QVERIFY(logIn(QStringLiteral("agent9")));
        QVERIFY(settle());
        QCOMPARE(tracesOf(lateTrace, from), QStringList());
        QCOMPARE(parts().callsStartingWith(QStringLiteral("sound")), QStringList());
        QVERIFY(app().workgroupJid() == QLatin1String("wg1@workgroup.xmpp.test"));
        QVERIFY(changeAccount());
    }

    // The server answers agent1's quit with a roster push naming agent5; agent9 logs in next.
    // The page that agent9 opens first (made then, caught up on what the backlog kept) and the
    // signal the pages hear never list agent5.
    void aRosterPushAnsweringTheQuitReachesNoPageOfTheNextAgent()
    {
        QVERIFY(logIn(QStringLiteral("agent1")));
        server().setAnswer("<quit ", rosterItem({"agent5@xmpp.test", "online", "Eve", ""}, "push-5"));
        m_signals->clear();
        QVERIFY(changeAccount());
        server().setAnswer("<quit ", "");
        QVERIFY(logIn(QStringLiteral("agent9")));
        QVERIFY(settle());

        QStringList heard;
        QObject page;
        {
            const SessionBacklog::CatchUp catchUp(app().backlog());
            app().backlog()->hear(&SingleApplication::signalWorkgroupRoster, &page,
                                  [&heard](const QString& barejid, const QString&, const QString&, const QString&,
                                           const QString&, const QString&, const QString&) { heard << barejid; });
        }
        QVERIFY2(!heard.filter(QStringLiteral("agent2")).isEmpty(), qPrintable(heard.join(' ')));
        QCOMPARE(heard.filter(QStringLiteral("agent5")), QStringList());
        QCOMPARE(m_signals->argumentsOf(QStringLiteral("signalWorkgroupRoster")).filter(QStringLiteral("agent5")),
                 QStringList());
        QVERIFY(changeAccount());
    }

    // The identity starts empty at the end of the session: while agent9's identity reply is held
    // back, the workgroup of agent1 is not agent9's (no JID, one chat), and agent9's first
    // visitor's message is acknowledged to agent9's workgroup once its reply has named it, never
    // to agent1's.
    void theIdentityStartsEmpty()
    {
        answerIdentity(5, 1);
        QVERIFY(logIn(QStringLiteral("agent1")));
        QCOMPARE(app().maxChats(), 5);
        QVERIFY(changeAccount());
        QVERIFY(app().workgroupJid().isEmpty());
        QVERIFY(app().token().isEmpty());

        server().setAnswer("<query-workgroup", "");
        const std::size_t before = server().sentCount();
        startLogIn(QStringLiteral("agent9"));
        QVERIFY(waitUntil([] { return app().isConnected(); }));
        const std::string query = server().waitForSent("<query-workgroup", 5000, before);
        QVERIFY(!query.empty());
        QCOMPARE(app().workgroupJid(), QString());
        QCOMPARE(app().maxChats(), 1);
        QVERIFY(app().token().isEmpty());
        QVERIFY(app().workgroupIdentity().role.isEmpty());

        QSignalSpy received(&app(), &SingleApplication::signalMessageWithIdReceived);
        server().send("<message from='first@xmpp.test/web' to='agent9@xmpp.test/pc' type='chat' id='F1'>"
                      "<subject>Nick</subject><body>hello</body></message>");
        QVERIFY(waitUntil([&] { return received.count() == 1; }));
        // A request that needs no workgroup JID goes out after anything the message made the
        // hub send (settle's marker would wait for the JID itself).
        const std::size_t rosterQueries = server().countSent("<query-roster2", before);
        app().queryRoster();
        QVERIFY(waitUntil([&] { return server().countSent("<query-roster2", before) > rosterQueries; }));
        QCOMPARE(int(server().countSent("<message-ack", before)), 0);
        QCOMPARE(int(server().countSent("wg1@workgroup.xmpp.test", before)), 0);

        server().send("<iq type='result' id='" + FakeServer::attribute(query, "id") +
                      "' from='workgroup.xmpp.test'><query-workgroup xmlns='" + kNs +
                      "'><item jid='wg9@workgroup.xmpp.test' max_chats='3' nickname='Nine' token='t9' "
                      "type='0'/></query-workgroup></iq>");
        const std::string ack = server().waitForSent("<message-ack", 5000, before);
        QCOMPARE(FakeServer::withoutId(ack),
                 std::string("<iq to='wg9@workgroup.xmpp.test' id='?' type='set' from='agent9@xmpp.test/pc' "
                             "xmlns='jabber:client'><message-ack xmlns='http://jabber.org/protocol/workgroup' "
                             "userjid='first@xmpp.test/web' msgpacketid='F1'/></iq>"));
        QCOMPARE(app().workgroupJid(), QStringLiteral("wg9@workgroup.xmpp.test"));
        QCOMPARE(app().maxChats(), 3);
        QCOMPARE(int(server().countSent("wg1@workgroup.xmpp.test", before)), 0);
        server().resetAnswers();
        answerRoster({{"agent2@xmpp.test", "online", "Bob", ""}, {"agent1@xmpp.test", "online", "Ann", ""}});
        QVERIFY(changeAccount());
    }

    // A change of account that the guard allows with visitors still counted as waiting (sessions
    // unevaluated and the reminder off): the next agent starts with none waiting, so its own
    // quit is not refused for the visitors of the agent who left.
    void theWaitingCountGoesWithTheSession()
    {
        QVERIFY(logIn(QStringLiteral("agent1")));
        QMetaObject::invokeMethod(&app(), "slotUnevaluatedCount", Qt::DirectConnection, Q_ARG(QString, "2"));
        app().setWaitingCount(3);
        QSignalSpy ended(&app(), &SingleApplication::signalAgentSessionEnded);
        QVERIFY(changeAccount());
        QCOMPARE(ended.count(), 1);
        QCOMPARE(app().waitingCount(), 0);

        QVERIFY(logIn(QStringLiteral("agent9")));
        QMetaObject::invokeMethod(&app(), "slotUnevaluatedCount", Qt::DirectConnection, Q_ARG(QString, "0"));
        parts().calls.clear();
        QVERIFY(changeAccount());
        QCOMPARE(parts().callsStartingWith(QStringLiteral("balloon")), QStringList());
        QCOMPARE(ended.count(), 2);
    }
};

VELMORA_FAKE_HUB_TEST_MAIN(HubSessionEndTest)
#include "HubSessionEndTest.moc"
