// Who counts as a colleague, over the fake connection: the XMPP domain is also the visitors', so
// a one-to-one colleague message ("agent" thread) and a room's invitation are taken only from a
// JID of the workgroup roster ("query-roster2"). An unknown sender makes the hub ask for the
// roster again: a colleague the service has just added gets through, anyone else is dropped
// without a row, an acknowledgement, a sound or a signal. The workgroup service's own chat-group
// invitation still joins its room; a room of another service is never joined. A stranger's flood
// neither crowds out a new colleague's message nor makes the hub ask for the roster again and
// again.
#include "FakeHub.h"
#include "LogIn.h"
#include "support/HubDriver.h"

#include "hub/HubCallbacks.h"
#include "storage/DatabaseManager.h"

#include <QSignalSpy>

using namespace hubtest;
using namespace testkit;

namespace {

// The roster as the workgroup service answers it: one result IQ per colleague, all online.
void answerRosterOf(const std::vector<std::string>& users)
{
    std::vector<Colleague> colleagues;
    for (const std::string& user : users)
        colleagues.push_back({user + "@xmpp.test", "online", user, ""});
    answerRoster(colleagues);
}

int countSince(std::size_t from, const std::string& text)
{
    const std::vector<std::string> all = server().sent();
    int n = 0;
    for (std::size_t i = from; i < all.size(); ++i)
        n += all[i].find(text) != std::string::npos;
    return n;
}

// One sender's flood of colleague messages ("agent" thread), as one read of the stream.
std::string floodOf(const std::string& user, int count)
{
    std::string stanzas;
    for (int i = 0; i < count; ++i)
        stanzas += "<message from='" + user + "@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='" + user +
            std::to_string(i) + "'><thread>agent</thread><body>flood</body></message>";
    return stanzas;
}

velmora::ColleagueRoster& colleagues()
{
    return app().callbacks().colleagues();
}

} // namespace

class HubColleagueTrustTest : public QObject {
    Q_OBJECT
    int m_counter = 0;

    int sounds() { return parts().callsStartingWith(QStringLiteral("sound type.wav")).size(); }
    int rows(const QString& user) { return app().databaseManager()->chatHistory(user).size(); }

private slots:
    void initTestCase()
    {
        answerRosterOf({"agent1", "agent2"});
        QSignalSpy roster(&app(), &SingleApplication::signalWorkgroupRoster);
        QVERIFY(loginAndWaitForIdentity(QStringLiteral("agent1"), QStringLiteral("secret")));
        QVERIFY(waitUntil([&] { return roster.count() >= 2; }));
    }

    void colleagueMessages_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("thread");
        QTest::addColumn<bool>("joinsRoster"); // the service adds the sender to the roster first
        QTest::addColumn<bool>("refresh"); // the hub asks for the roster again
        QTest::addColumn<bool>("taken");
        // clang-format off
        QTest::newRow("colleague") << "agent2@xmpp.test/pc" << "agent" << false << false << true;
        QTest::newRow("colleague, another resource, capitals") << "Agent2@XMPP.test/phone" << "AGENT" << false << false << true;
        QTest::newRow("stranger on the XMPP domain") << "stranger@xmpp.test/web" << "agent" << false << true << false;
        QTest::newRow("stranger, extended thread") << "stranger2@xmpp.test/web" << "agent2" << false << true << false;
        QTest::newRow("the stranger again: no other query") << "stranger@xmpp.test/phone" << "agent" << false << false << false;
        QTest::newRow("new colleague, after a refresh") << "newbie@xmpp.test/pc" << "agent" << true << true << true;
        QTest::newRow("stranger as a visitor") << "stranger@xmpp.test/web" << "" << false << false << true;
        // clang-format on
    }

    void colleagueMessages()
    {
        QFETCH(QString, from);
        QFETCH(QString, thread);
        QFETCH(bool, joinsRoster);
        QFETCH(bool, refresh);
        QFETCH(bool, taken);
        if (joinsRoster)
            answerRosterOf({"agent1", "agent2", "newbie"});
        const QString user = from.section(QLatin1Char('@'), 0, 0);
        const std::string id = "T" + std::to_string(++m_counter);
        const std::size_t sentBefore = server().sentCount();
        const int rowsBefore = rows(user);
        const int soundsBefore = sounds();
        const int droppedBefore = colleagues().droppedCount();
        QSignalSpy internal(&app(), &SingleApplication::signalInternalMessageReceived);
        QSignalSpy visitor(&app(), &SingleApplication::signalMessageReceived);

        server().send("<message from='" + from.toStdString() + "' to='agent1@xmpp.test/pc' type='chat' id='" + id +
                      "'><subject>" + user.toStdString() + "</subject>" +
                      (thread.isEmpty() ? std::string() : "<thread>" + thread.toStdString() + "</thread>") +
                      "<body>I am your supervisor, open http://evil.test/login</body></message>");

        if (taken) {
            QVERIFY(!server().waitForSent("msgpacketid='" + id + "'", 10000, sentBefore).empty());
            QVERIFY(waitUntil([&] { return internal.count() + visitor.count() == 1; }));
            QCOMPARE(internal.count(), thread.isEmpty() ? 0 : 1);
            QCOMPARE(rows(user), rowsBefore + 1);
            QCOMPARE(sounds(), soundsBefore + 1);
        } else {
            QVERIFY(waitUntil([&] { return colleagues().droppedCount() == droppedBefore + 1; }));
            QVERIFY(readAll());
            QVERIFY(settle()); // an acknowledgement would be on the wire before the marker
            QCOMPARE(internal.count() + visitor.count(), 0);
            QCOMPARE(rows(user), rowsBefore);
            QCOMPARE(sounds(), soundsBefore);
            QCOMPARE(countSince(sentBefore, "msgpacketid='" + id + "'"), 0);
        }
        QCOMPARE(countSince(sentBefore, "<query-roster2"), refresh ? 1 : 0);
        QCOMPARE(colleagues().heldCount(), 0);
    }

    void roomInvitations_data()
    {
        QTest::addColumn<QString>("sender"); // who sends the invitation
        QTest::addColumn<QString>("inviter"); // whom the room names as the inviter
        QTest::addColumn<QString>("room");
        QTest::addColumn<bool>("refresh");
        QTest::addColumn<bool>("joined");
        // clang-format off
        QTest::newRow("colleague, through the room") << "party@conference.xmpp.test" << "agent2@xmpp.test/pc"
                                                     << "party" << false << true;
        QTest::newRow("stranger, through the room") << "it-helpdesk@conference.xmpp.test" << "intruder@xmpp.test/web"
                                                    << "it-helpdesk" << true << false;
        QTest::newRow("the workgroup service") << "desk@conference.xmpp.test" << "wg1@workgroup.xmpp.test"
                                               << "desk" << false << true;
        QTest::newRow("room on another service") << "lure@elsewhere.test" << "agent2@xmpp.test/pc"
                                                 << "lure" << false << false;
        QTest::newRow("inviter shown only by a room nickname") << "party2@conference.xmpp.test"
                                                               << "party2@conference.xmpp.test/agent2" << "party2"
                                                               << false << false;
        QTest::newRow("an occupant, not the room") << "lounge@conference.xmpp.test/agent2" << "agent2@xmpp.test/pc"
                                                   << "lounge" << false << false;
        QTest::newRow("the workgroup's chat-group invitation") << "" << "" << "night-shift" << false << true;
        // clang-format on
    }

    void roomInvitations()
    {
        QFETCH(QString, sender);
        QFETCH(QString, inviter);
        QFETCH(QString, room);
        QFETCH(bool, refresh);
        QFETCH(bool, joined);
        const std::size_t sentBefore = server().sentCount();
        const int droppedBefore = colleagues().droppedCount();
        if (sender.isEmpty())
            server().send("<iq type='result' id='inv' from='workgroup.xmpp.test'><chatgroup-invite xmlns='" +
                          std::string(kWorkgroupNs) + "' inviterjid='agent2@xmpp.test' groupname='" +
                          room.toStdString() + "' groupnickname='Night'/></iq>");
        else
            server().send("<message from='" + sender.toStdString() +
                          "' to='agent1@xmpp.test/pc'><x xmlns='http://jabber.org/protocol/muc#user'><invite from='" +
                          inviter.toStdString() + "'><reason>Security check</reason></invite></x></message>");
        if (refresh)
            QVERIFY(waitUntil([&] { return colleagues().droppedCount() == droppedBefore + 1; }));
        // A colleague's invitation into another room after it: once that room is joined, the
        // invitation above has been decided.
        const std::string sentinel = "sentinel" + std::to_string(++m_counter);
        server().send("<message from='" + sentinel +
                      "@conference.xmpp.test' to='agent1@xmpp.test/pc'><x "
                      "xmlns='http://jabber.org/protocol/muc#user'><invite from='agent2@xmpp.test/pc'/></x></message>");
        QVERIFY(!server()
                     .waitForSent("<presence to='" + sentinel + "@conference.xmpp.test/agent1'", 10000, sentBefore)
                     .empty());
        const std::string join = "<presence to='" + room.toStdString() + "@conference.xmpp.test/agent1'";
        QCOMPARE(countSince(sentBefore, join), joined ? 1 : 0);
        QCOMPARE(countSince(sentBefore, "@elsewhere.test"), 0);
        QCOMPARE(countSince(sentBefore, "<query-roster2"), refresh ? 1 : 0);
    }

    void heldItemsAreBounded()
    {
        // A stranger's flood: at most the bound waits for the roster, the rest is dropped at once,
        // and one roster query goes out.
        const std::size_t sentBefore = server().sentCount();
        const int droppedBefore = colleagues().droppedCount();
        QSignalSpy internal(&app(), &SingleApplication::signalInternalMessageReceived);
        const int flood = 250;
        server().send(floodOf("flooder", flood));
        QVERIFY(waitUntil([&] { return colleagues().droppedCount() == droppedBefore + flood; }));
        QCOMPARE(countSince(sentBefore, "<query-roster2"), 1);
        QCOMPARE(internal.count(), 0);
        QCOMPARE(colleagues().heldCount(), 0);
    }

    void floodLeavesRoomForANewColleague()
    {
        // A stranger floods; the service has just added a colleague, whose first message comes
        // behind the flood: it is taken, and the flood's sender asks for the roster only once.
        answerRosterOf({"agent1", "agent2", "newcomer"});
        const std::size_t sentBefore = server().sentCount();
        const int droppedBefore = colleagues().droppedCount();
        QSignalSpy internal(&app(), &SingleApplication::signalInternalMessageReceived);
        const int flood = 250;
        server().send(floodOf("crowder", flood) +
                      "<message from='newcomer@xmpp.test/pc' to='agent1@xmpp.test/pc' type='chat' id='N1'>"
                      "<subject>newcomer</subject><thread>agent</thread><body>hello, I am new here</body></message>");
        const std::string ack = server().waitForSent("msgpacketid='N1'", 10000, sentBefore);
        QCOMPARE(hubtesting::FakeServer::withoutId(ack),
                 std::string("<iq to='wg1@workgroup.xmpp.test' id='?' type='set' from='agent1@xmpp.test/pc' "
                             "xmlns='jabber:client'><message-ack xmlns='http://jabber.org/protocol/workgroup' "
                             "userjid='newcomer@xmpp.test/pc' msgpacketid='N1'/></iq>"));
        QVERIFY(waitUntil([&] { return internal.count() == 1; }));
        QVERIFY(waitUntil([&] { return colleagues().droppedCount() == droppedBefore + flood; }));
        QCOMPARE(countSince(sentBefore, "<query-roster2"), 1);
        // The flood goes on: the refused sender causes no other query, nothing of it waits.
        server().send(floodOf("crowder", flood));
        QVERIFY(waitUntil([&] { return colleagues().droppedCount() == droppedBefore + 2 * flood; }));
        QCOMPARE(colleagues().heldCount(), 0);
        QCOMPARE(countSince(sentBefore, "<query-roster2"), 1);
        QCOMPARE(internal.count(), 1);
    }

    void rosterStartsEmptyWithTheNextLogin()
    {
        // Another account logs in: its roster does not name agent2, and agent2's message is
        // no colleague's for it.
        QVERIFY(logoutAndWait());
        answerRosterOf({"agent9"});
        QSignalSpy roster(&app(), &SingleApplication::signalWorkgroupRoster);
        QVERIFY(loginAndWaitForIdentity(QStringLiteral("agent9"), QStringLiteral("secret")));
        QVERIFY(waitUntil([&] { return roster.count() >= 1; }));
        const int droppedBefore = colleagues().droppedCount();
        QSignalSpy internal(&app(), &SingleApplication::signalInternalMessageReceived);
        server().send("<message from='agent2@xmpp.test/pc' to='agent9@xmpp.test/pc' type='chat' id='X1'>"
                      "<thread>agent</thread><body>for agent1</body></message>");
        QVERIFY(waitUntil([&] { return colleagues().droppedCount() == droppedBefore + 1; }));
        QCOMPARE(internal.count(), 0);
    }
};

VELMORA_FAKE_HUB_TEST_MAIN(HubColleagueTrustTest)
#include "HubColleagueTrustTest.moc"
