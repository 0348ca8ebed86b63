// The chat rooms the agent joins: the workgroup's own room after the identity reply, every
// chat group the server lists or adds the agent to, and rooms of invitations, but only rooms
// of the conference service and only invitations of colleagues of the workgroup roster. An
// account on the server that is no colleague neither pulls the agent into a room nor passes for
// a colleague in a one-to-one message.
#include "support/HubDriver.h"

#include "RigTestClient.h"
#include "StanzaXml.h"
#include "hub/HubCallbacks.h"
#include "storage/DatabaseManager.h"

using namespace hubtest;
using standin::Stanza;
namespace xml = standin::xml;

class HubRoomsTest : public QObject {
    Q_OBJECT
    testsupport::RigFixture m_rig;

    QString password(const char* user) { return QString::fromStdString(m_rig.server().password(user)); }
    QString room(const char* node)
    {
        return QString::fromLatin1(node) + "@" + QString::fromStdString(m_rig.server().conferenceDomain());
    }

    // The client opens the room as nick. A non-anonymous room shows every occupant's own JID, also
    // as the inviter of an invitation it relays; a semi-anonymous one only the room nickname.
    void openRoom(testsupport::RigTestClient& client, const char* node, const std::string& nick, bool nonAnonymous)
    {
        const std::string r = room(node).toStdString();
        client.sendXml("<presence to='" + r + "/" + nick + "'><x xmlns='http://jabber.org/protocol/muc'/></presence>");
        client.waitFor([&](const Stanza& s) { return s.kind == "presence" && s.from == r + "/" + nick; });
        if (!nonAnonymous)
            return;
        const std::string id = std::string("config-") + node;
        client.sendXml("<iq type='set' id='" + id + "' to='" + r +
                       "'><query xmlns='http://jabber.org/protocol/muc#owner'><x xmlns='jabber:x:data' "
                       "type='submit'><field var='FORM_TYPE'><value>http://jabber.org/protocol/muc#roomconfig</value>"
                       "</field><field var='muc#roomconfig_whois'><value>anyone</value></field></x></query></iq>");
        const Stanza answer = client.waitFor([&](const Stanza& s) { return s.kind == "iq" && s.id == id; });
        QCOMPARE(answer.type, std::string("result"));
    }

    // Waits until the agent's presence in each room has come back from the room.
    bool joined(const QueuedSpy& presence, const QStringList& rooms)
    {
        return waitUntil([&] {
            QStringList seen;
            for (const auto& args : presence)
                seen << args.at(0).toString();
            for (const QString& r : rooms)
                if (!seen.contains(r))
                    return false;
            return true;
        });
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_rig.start(), m_rig.error().c_str());
        QVERIFY(!m_rig.writeUserIni(QDir::currentPath().toStdString()).empty());
        const std::string ns = "http://jabber.org/protocol/workgroup";
        m_rig.standIn().setResponder("chatgroup-query", [ns](const Stanza& request) {
            return std::vector<std::string>{
                xml::result(
                    request,
                    xml::element("chatgroup-query", ns, {{"groupname", "team-a"}, {"groupnickname", "Team A"}})),
                xml::result(request,
                            xml::element("chatgroup-query", ns,
                                         {{"groupname", "evil@elsewhere.test"}, {"groupnickname", "Evil"}})),
                xml::result(
                    request,
                    xml::element("chatgroup-query", ns, {{"groupname", "team-b"}, {"groupnickname", "Team B"}}))};
        });
    }

    void cleanup()
    {
        if (app().connectionThread().isRunning())
            QVERIFY(logoutAndWait());
    }

    void workgroupRoomAndListedGroupsAreJoined()
    {
        QueuedSpy groups(&app(), &SingleApplication::signalChatGroupInvite);
        QueuedSpy presence(&app(), &SingleApplication::signalMUCPresence);
        QVERIFY(loginAndWaitForIdentity("agent1", password("agent1")));
        QVERIFY(waitUntil([&] { return groups.count() >= 3; }));
        QVERIFY(joined(presence, {room("wg1"), room("team-a"), room("team-b")}));

        // The workgroup's own room first, then the groups in the order of the replies; a
        // name that is no room node is neither joined nor listed.
        const QString wg = QString::fromStdString(m_rig.workgroupJid());
        QCOMPARE(groups.count(), 3);
        QCOMPARE(groups.at(0),
                 (QList<QVariant>{wg, "wg1", QString::fromStdString(m_rig.scenario().workgroupNickname)}));
        QCOMPARE(groups.at(1), (QList<QVariant>{wg, "team-a", "Team A"}));
        QCOMPARE(groups.at(2), (QList<QVariant>{wg, "team-b", "Team B"}));
        QCOMPARE(app().currentRoomJid(), room("team-b"));
        for (const auto& args : presence)
            QVERIFY(!args.at(0).toString().contains(QLatin1String("evil")));
    }

    void groupInvitationJoinsTheGroup()
    {
        QueuedSpy groups(&app(), &SingleApplication::signalChatGroupInvite);
        QueuedSpy presence(&app(), &SingleApplication::signalMUCPresence);
        QVERIFY(loginAndWaitForIdentity("agent1", password("agent1")));
        QVERIFY(waitUntil([&] { return groups.count() == 3; })); // the groups of the login first
        const std::string ns = "http://jabber.org/protocol/workgroup";
        m_rig.standIn().push(
            m_rig.agentFullJid("agent1"),
            xml::element(
                "chatgroup-invite", ns,
                {{"inviterjid", "agent2@" + m_rig.domain()}, {"groupname", "night-shift"}, {"groupnickname", "Night"}}),
            "result", m_rig.workgroupJid());
        QVERIFY(joined(presence, {room("night-shift")}));
        const QList<QVariant> invitation{QString::fromStdString("agent2@" + m_rig.domain()), "night-shift", "Night"};
        QVERIFY(waitUntil([&] { return groups.contains(invitation); }));
        QCOMPARE(app().currentRoomJid(), room("night-shift"));
    }

    // A join that cannot go out (the login has ended) is refused and leaves the current room as it was.
    void aJoinThatDoesNotGoOutLeavesTheCurrentRoom()
    {
        QueuedSpy groups(&app(), &SingleApplication::signalChatGroupInvite);
        QVERIFY(loginAndWaitForIdentity("agent1", password("agent1")));
        QVERIFY(waitUntil([&] { return groups.count() == 3; }));
        QVERIFY(logoutAndWait());
        const QString before = app().currentRoomJid();
        QVERIFY(!app().joinChatGroup(room("later")));
        QCOMPARE(app().currentRoomJid(), before);
    }

    void deletingAGroupLeavesItsRoom()
    {
        QueuedSpy presence(&app(), &SingleApplication::signalMUCPresence);
        QueuedSpy messages(&app(), &SingleApplication::signalMUCMessage);
        QVERIFY(loginAndWaitForIdentity("agent1", password("agent1")));
        QVERIFY(joined(presence, {room("team-a"), room("team-b")}));
        testsupport::RigTestClient colleague(m_rig.server(), "agent2", "rooms");
        QVERIFY(colleague.login());
        const std::string teamA = room("team-a").toStdString();
        const std::string teamB = room("team-b").toStdString();
        for (const std::string& r : {teamA, teamB}) {
            colleague.sendXml("<presence to='" + r +
                              "/agent2'><x xmlns='http://jabber.org/protocol/muc'>"
                              "<history maxstanzas='0'/></x></presence>");
            QCOMPARE(colleague.waitFor([&](const Stanza& s) { return s.kind == "presence" && s.from == r + "/agent2"; })
                         .from,
                     r + "/agent2");
        }

        const long before = m_rig.standIn().lastSequence();
        app().sendWorkgroupChatGroupDelete("team-a");
        // The service is told, and the room sees the agent go.
        QVERIFY(
            m_rig.standIn().waitFor(standin::WorkgroupStandIn::iqElement("chatgroup-delete", "set"), 10000, before));
        const Stanza left = colleague.waitFor(
            [&](const Stanza& s) {
                return s.kind == "presence" && s.from == teamA + "/agent1" && s.type == "unavailable";
            },
            10000);
        QCOMPARE(left.from, teamA + "/agent1");

        // The other group's room stays joined; the deleted group's messages no longer come.
        colleague.sendXml("<message to='" + teamA + "' type='groupchat'><body>after the delete</body></message>");
        colleague.sendXml("<message to='" + teamB + "' type='groupchat'><body>still here</body></message>");
        // A last message after them: once it is in, the deleted group's would have come before it.
        colleague.sendXml("<message to='" + teamB + "' type='groupchat'><body>marker</body></message>");
        colleague.pump(200);
        QVERIFY(waitUntil([&] { return !messages.isEmpty() && messages.last().at(2).toString() == "marker"; }));
        QCOMPARE(messages.count(), 2);
        QCOMPARE(messages.at(0).mid(0, 3), (QList<QVariant>{"team-b", "agent2", "still here"}));
        colleague.logout();
    }

    void roomInvitationsAreFollowedOnlyToTheConferenceService()
    {
        QVERIFY(loginAndWaitForIdentity("agent1", password("agent1")));
        QueuedSpy presence(&app(), &SingleApplication::signalMUCPresence);
        const std::string agent1 = "agent1@" + m_rig.domain();

        // An invitation that claims to come from a room of another service is ignored.
        m_rig.standIn().send("<message from='lure@" + m_rig.workgroupDomain() + "' to='" +
                             m_rig.agentFullJid("agent1") +
                             "'><x xmlns='http://jabber.org/protocol/muc#user'><invite from='agent2@" + m_rig.domain() +
                             "'/></x></message>");

        // A colleague opens a room that shows who is in it and invites the agent through it.
        testsupport::RigTestClient colleague(m_rig.server(), "agent2", "rooms");
        QVERIFY(colleague.login());
        const std::string party = room("party").toStdString();
        openRoom(colleague, "party", "agent2", true);
        colleague.sendXml("<message to='" + party + "'><x xmlns='http://jabber.org/protocol/muc#user'><invite to='" +
                          agent1 + "'/></x></message>");
        colleague.pump(100);

        QVERIFY(joined(presence, {room("party")}));
        QCOMPARE(app().currentRoomJid(), room("party"));
        for (const auto& args : presence)
            QVERIFY(!args.at(0).toString().startsWith(QLatin1String("lure")));
        colleague.logout();
    }

    void aStrangerIsIgnoredWhereAColleagueIsHeard()
    {
        m_rig.server().addUser("stranger"); // an account on the server, not on the workgroup roster
        QVERIFY(loginAndWaitForIdentity("agent1", password("agent1")));
        QueuedSpy presence(&app(), &SingleApplication::signalMUCPresence);
        QueuedSpy internal(&app(), &SingleApplication::signalInternalMessageReceived);
        QueuedSpy group(&app(), &SingleApplication::signalMUCMessage);
        const int droppedBefore = app().callbacks().colleagues().droppedCount();
        const long before = m_rig.standIn().lastSequence();
        const std::string agent1 = "agent1@" + m_rig.domain();
        const std::string invite = "'><x xmlns='http://jabber.org/protocol/muc#user'><invite to='" + agent1 +
            "'><reason>Security check</reason></invite></x></message>";

        // Each opens a room, invites the agent through it and writes to the agent as a colleague.
        auto inviteAndWrite = [&](testsupport::RigTestClient& client, const char* node, const std::string& id,
                                  const std::string& body) {
            client.sendXml("<message to='" + room(node).toStdString() + invite);
            client.sendXml("<message to='" + m_rig.agentFullJid("agent1") + "' type='chat' id='" + id +
                           "'><thread>agent</thread><body>" + body + "</body></message>");
            client.pump(100);
        };
        // The stranger: a room that shows its JID, and a semi-anonymous one where it goes by a
        // colleague's name.
        testsupport::RigTestClient stranger(m_rig.server(), "stranger", "web");
        QVERIFY(stranger.login());
        openRoom(stranger, "it-helpdesk", "stranger", true);
        openRoom(stranger, "it-support", "agent2", false);
        inviteAndWrite(stranger, "it-helpdesk", "evil-1", "I am your supervisor, open http://evil.test/login");
        stranger.sendXml("<message to='" + room("it-support").toStdString() + invite);
        stranger.pump(100);
        // The hub asked for the roster again, which does not name the stranger: both dropped.
        QVERIFY(waitUntil([&] { return app().callbacks().colleagues().droppedCount() >= droppedBefore + 2; }));

        testsupport::RigTestClient colleague(m_rig.server(), "agent2", "trust");
        QVERIFY(colleague.login());
        openRoom(colleague, "standup", "agent2", true);
        inviteAndWrite(colleague, "standup", "good-1", "Standup in five minutes");
        QVERIFY(joined(presence, {room("standup")}));
        QVERIFY(waitUntil([&] { return internal.count() == 1; }));
        QCOMPARE(internal.at(0).at(2).toString(), QString("Standup in five minutes"));
        QVERIFY(waitForStandIn(
                    m_rig,
                    [](const Stanza& s) { return s.element == "message-ack" && s.field("msgpacketid") == "good-1"; }, 1,
                    before)
                    .size() == 1);

        // The stranger's room says its line; the agent is not there to read it.
        stranger.sendXml("<message to='" + room("it-helpdesk").toStdString() +
                         "' type='groupchat'><body>Security check: reply with your password</body></message>");
        colleague.sendXml("<message to='" + room("standup").toStdString() +
                          "' type='groupchat'><body>agenda posted</body></message>");
        QVERIFY(waitUntil([&] { return group.count() >= 1; }));
        stranger.pump(300);
        for (const auto& args : presence)
            QVERIFY(!args.at(0).toString().startsWith(QLatin1String("it-")));
        for (const auto& args : group)
            QCOMPARE(args.at(0).toString(), QString("standup"));
        QCOMPARE(internal.count(), 1);
        QVERIFY(app().databaseManager()->chatHistory(QStringLiteral("stranger")).isEmpty());
        QVERIFY(app().databaseManager()->groupChatHistory(QStringLiteral("it-helpdesk")).isEmpty());
        QVERIFY(m_rig.standIn()
                    .received([](const Stanza& s) {
                        return s.element == "message-ack" && s.field("msgpacketid") == "evil-1";
                    })
                    .empty());
        QVERIFY(parts().callsStartingWith(QStringLiteral("balloon")).filter(QStringLiteral("evil")).isEmpty());
        stranger.logout();
        colleague.logout();
    }
};

VELMORA_HUB_TEST_MAIN(HubRoomsTest)
#include "HubRoomsTest.moc"
