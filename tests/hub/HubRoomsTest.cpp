// The chat rooms the agent joins: the workgroup's own room after the identity reply, every
// chat group the server lists or adds the agent to, and rooms of invitations, but only rooms
// of the conference service.
#include "support/HubDriver.h"

#include "RigTestClient.h"
#include "StanzaXml.h"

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
        colleague.pump(200);
        QVERIFY(waitUntil([&] { return messages.count() >= 1; }));
        QTest::qWait(300);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.at(0), (QList<QVariant>{"team-b", "agent2", "still here"}));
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

        // A colleague opens a room and invites the agent through it.
        testsupport::RigTestClient colleague(m_rig.server(), "agent2", "rooms");
        QVERIFY(colleague.login());
        const std::string party = room("party").toStdString();
        colleague.sendXml("<presence to='" + party + "/agent2'><x xmlns='http://jabber.org/protocol/muc'/></presence>");
        colleague.waitFor([&](const Stanza& s) { return s.kind == "presence" && s.from == party + "/agent2"; });
        colleague.sendXml("<message to='" + party + "'><x xmlns='http://jabber.org/protocol/muc#user'><invite to='" +
                          agent1 + "'/></x></message>");
        colleague.pump(100);

        QVERIFY(joined(presence, {room("party")}));
        QCOMPARE(app().currentRoomJid(), room("party"));
        for (const auto& args : presence)
            QVERIFY(!args.at(0).toString().startsWith(QLatin1String("lure")));
        colleague.logout();
    }
};

VELMORA_HUB_TEST_MAIN(HubRoomsTest)
#include "HubRoomsTest.moc"
