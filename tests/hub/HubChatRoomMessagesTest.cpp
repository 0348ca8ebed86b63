// Messages of the chat rooms over the fake connection: the room is joined asking for no
// history; an occupant's live message is stored and signalled once; the agent's own message,
// echoed under the nick the room gave it, is stored as sent and not signalled; replayed
// history and private messages of occupants are neither stored nor signalled. The agent's
// one-to-one messages to a colleague go out with the thread "agent" and are stored as sent.
#include "FakeHub.h"
#include "LogIn.h"
#include "support/HubDriver.h"

#include "storage/DatabaseManager.h"

using namespace hubtest;
using namespace testkit;
using hubtesting::FakeServer;

class HubChatRoomMessagesTest : public QObject {
    Q_OBJECT

    QStringList groupRows(const QString& room)
    {
        QStringList rows;
        for (const auto& row : app().databaseManager()->groupChatHistory(room))
            rows << row.content + QLatin1Char('|') + row.issend;
        return rows;
    }

    static std::string fromRoom(const std::string& nick, const std::string& inner,
                                const std::string& type = "groupchat")
    {
        return "<message from='wg1@conference.xmpp.test/" + nick + "' to='agent1@xmpp.test/pc' type='" + type + "'>" +
            inner + "</message>";
    }

private slots:
    void initTestCase() { QVERIFY(logIn()); }

    void roomJoinedWithoutHistory()
    {
        const std::string join = server().waitForSent("<presence to='wg1@conference.xmpp.test/agent1'");
        QVERIFY(!join.empty());
        QVERIFY2(join.find("<x xmlns='http://jabber.org/protocol/muc'><history maxstanzas='0'/></x>") !=
                     std::string::npos,
                 join.c_str());
    }

    void occupantsOwnEchoHistoryAndPrivateMessages()
    {
        QSignalSpy group(&app(), &SingleApplication::signalMUCMessage);
        QSignalSpy internal(&app(), &SingleApplication::signalInternalMessageReceived);
        server().send(fromRoom("agent2",
                               "<body>old news</body><delay xmlns='urn:xmpp:delay' "
                               "from='wg1@conference.xmpp.test' stamp='2026-01-01T10:00:00Z'/>"));
        server().send(fromRoom("agent2", "<body>psst</body><x xmlns='http://jabber.org/protocol/muc#user'/>", "chat"));
        server().send(fromRoom("agent1", "<body>mine</body>"));
        server().send(fromRoom("agent2", "<body>hello &lt;all&gt;</body>"));
        QVERIFY(waitUntil([&] { return group.count() == 1; }));
        QVERIFY(readAll());
        QCOMPARE(group.count(), 1);
        QCOMPARE(group.at(0).mid(0, 3), (QList<QVariant>{"wg1", "agent2", "hello <all>"}));
        QCOMPARE(internal.count(), 0);
        QCOMPARE(groupRows("wg1"), (QStringList{"mine|1", "agent2:hello <all>|0"}));
        // The signal carries the time stored with the message.
        QCOMPARE(group.at(0).at(3).toDateTime(),
                 QDateTime::fromString(app().databaseManager()->groupChatHistory("wg1").last().timestamp,
                                       QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    }

    void ownEchoFollowsTheNickTheRoomAssigned()
    {
        // The room renames the agent on joining (status 210): its echo comes under that nick.
        server().send("<presence from='wg1@conference.xmpp.test/agent1~2' to='agent1@xmpp.test/pc'><x "
                      "xmlns='http://jabber.org/protocol/muc#user'><item affiliation='member' role='participant'/>"
                      "<status code='110'/><status code='210'/></x></presence>");
        QSignalSpy group(&app(), &SingleApplication::signalMUCMessage);
        server().send(fromRoom("agent1~2", "<body>renamed</body>"));
        server().send(fromRoom("agent1", "<body>a colleague named like the login</body>"));
        QVERIFY(waitUntil([&] { return group.count() == 1; }));
        QVERIFY(readAll());
        QCOMPARE(group.at(0).at(1).toString(), QString("agent1"));
        QCOMPARE(groupRows("wg1").mid(2), (QStringList{"renamed|1", "agent1:a colleague named like the login|0"}));
    }

    void colleagueMessagesBothWays()
    {
        const std::size_t from = server().sentCount();
        QMetaObject::invokeMethod(&app(), "slotSendInternalMessage", Qt::DirectConnection,
                                  Q_ARG(QString, QStringLiteral("agent2@xmpp.test")), Q_ARG(QString, "hi <b>"));
        const std::string sent = server().waitForSent("<body>hi &lt;b&gt;</body>", 5000, from);
        QVERIFY(!sent.empty());
        QCOMPARE(FakeServer::withoutId(sent),
                 std::string("<message to='agent2@xmpp.test' id='?' type='chat' from='agent1@xmpp.test/pc' "
                             "xmlns='jabber:client'><body>hi &lt;b&gt;</body><thread>agent</thread></message>"));
        // agent2 is on the workgroup roster: the hub takes its messages as a colleague's.
        QSignalSpy roster(&app(), &SingleApplication::signalWorkgroupRoster);
        server().send("<iq type='result' id='roster' from='workgroup.xmpp.test'><query-roster2 "
                      "xmlns='http://jabber.org/protocol/workgroup'><item jid='agent2@xmpp.test' presence='online' "
                      "nickname='Bo' avatarurl='' roletype='0' workgroupname='wg1' workgroupnick='Support'/>"
                      "</query-roster2></iq>");
        QVERIFY(waitUntil([&] { return roster.count() == 1; }));
        QSignalSpy internal(&app(), &SingleApplication::signalInternalMessageReceived);
        server().send("<message from='agent2@xmpp.test/pc' to='agent1@xmpp.test/pc' type='chat' id='c1'>"
                      "<thread>agent</thread><body>hello back</body></message>");
        QVERIFY(waitUntil([&] { return internal.count() == 1; }));
        QCOMPARE(internal.at(0).at(0).toString(), QString("agent2@xmpp.test/pc"));
        QCOMPARE(internal.at(0).at(2).toString(), QString("hello back"));
        QStringList rows;
        for (const auto& row : app().databaseManager()->chatHistory("agent2"))
            rows << row.content + QLatin1Char('|') + row.issend;
        QCOMPARE(rows, (QStringList{"hi <b>|1", "hello back|0"}));
    }
};

VELMORA_FAKE_HUB_TEST_MAIN(HubChatRoomMessagesTest)
#include "HubChatRoomMessagesTest.moc"
