// What answers a visitor (an accept, a welcome, a place in the queue, the agent's reply) goes out
// after the acknowledgement of what the visitor sent, and only once the agent is known on the
// connection: the workgroup identity reply and the agent's own entry in the workgroup roster (an
// accept carries the agent's nickname and avatar, else the identity's nickname or the login name). On the fake connection, the literal stanzas in
// the order they went out; the answers are made inside the hub's message signal, as the chat
// intake makes them.
#include "FakeHub.h"
#include "LogIn.h"
#include "QueuedSpy.h"

using namespace testkit;
using hubtesting::FakeServer;

namespace {

const char kJoin[] = "system_info:visitor_join_chat_session";
const char kNs[] = "http://jabber.org/protocol/workgroup";

std::string visitorMessage(const std::string& from, const std::string& to, const std::string& sessionId,
                           const std::string& nickname, const std::string& body)
{
    return "<message from='" + from + "' to='" + to + "' type='chat' id='" + sessionId + "'><subject>" + nickname +
        "</subject><body>" + body + "</body></message>";
}

// What went to the workgroup service and the visitors since `from`, in wire order: "ack <id>",
// "accept <userjid>", "message <to>" (other requests, pings and markers left out).
QStringList wire(std::size_t from)
{
    QStringList found;
    const std::vector<std::string> sent = server().sent();
    for (std::size_t i = from; i < sent.size(); ++i) {
        const std::string& s = sent[i];
        if (s.find("<message-ack") != std::string::npos)
            found << QString::fromStdString("ack " +
                                            FakeServer::attribute(s.substr(s.find("<message-ack")), "msgpacketid"));
        else if (s.find("<accept3") != std::string::npos)
            found << QString::fromStdString("accept " + FakeServer::attribute(s.substr(s.find("<accept3")), "userjid"));
        else if (s.rfind("<message", 0) == 0 && s.find("<thread>agent2</thread>") != std::string::npos)
            found << QString::fromStdString("message " + FakeServer::attribute(s, "to"));
    }
    return found;
}

// The id of the last request of this element sent since `from`.
std::string requestId(const std::string& element, std::size_t from)
{
    return FakeServer::attribute(server().waitForSent("<" + element + " ", 5000, from), "id");
}

} // namespace

class HubVisitorAnswersTest : public QObject {
    Q_OBJECT

    int m_case = 0;

private slots:
    void init()
    {
        ++m_case;
        app().setOwnEntryWait(5000);
    }

    // A visitor's message and what answers it inside the hub's signal: the acknowledgement goes
    // first, whatever the answer and whoever the visitor.
    void answersFollowTheAcknowledgement_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("weixin");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("sent"); // the answer on the wire
        // clang-format off
        QTest::newRow("accept of a join") << "accept" << false << kJoin << "accept";
        QTest::newRow("welcome of a join") << "welcome" << false << kJoin << "message";
        QTest::newRow("place in the queue") << "notice" << false << kJoin << "message";
        QTest::newRow("agent's reply") << "reply" << false << "hello" << "message";
        QTest::newRow("accept of a WeChat visitor's first words") << "accept" << true << "你好" << "accept";
        QTest::newRow("welcome of a WeChat visitor") << "welcome" << true << "你好" << "message";
        // clang-format on
    }

    void answersFollowTheAcknowledgement()
    {
        QFETCH(QString, answer);
        QFETCH(bool, weixin);
        QFETCH(QString, body);
        QFETCH(QString, sent);
        server().resetAnswers();
        QVERIFY(stayLoggedIn());
        QVERIFY(waitUntil([] { return app().nickname() == QLatin1String("Agent One"); }));
        const std::string jid = "v" + std::to_string(m_case) + "@" +
            (weixin ? server().weixinDomain() + "/weixin" : server().domain() + "/web");
        const std::string sessionId = "S-" + std::to_string(m_case);
        QObject context;
        connect(&app(), &SingleApplication::signalMessageWithIdReceived, &context,
                [&](const QString& fulljid, const QString& id, const QString& nickname) {
                    if (answer == QLatin1String("accept"))
                        app().acceptChat(fulljid, nickname, id);
                    else if (answer == QLatin1String("welcome"))
                        app().sendWelcome(fulljid, QStringLiteral("欢迎"));
                    else if (answer == QLatin1String("notice"))
                        app().sendNotice(fulljid, QStringLiteral("前面还有1人,请稍候"));
                    else
                        app().sendTxtMessage(fulljid, QStringLiteral("您好"));
                });
        QueuedSpy received(&app(), &SingleApplication::signalMessageWithIdReceived);
        const std::size_t before = server().sentCount();
        server().send(visitorMessage(jid, server().agentJid(), sessionId, "Nick", body.toStdString()));
        QVERIFY(waitUntil([&] { return received.size() == 1 && wire(before).size() >= 2; }));
        QVERIFY(settle());
        const QString to = weixin ? QString::fromStdString(jid) : QStringLiteral("wg1@workgroup.xmpp.test");
        const QString userjid = QString::fromStdString(jid.substr(0, jid.find('/')));
        QCOMPARE(wire(before),
                 (QStringList{QString::fromStdString("ack " + sessionId),
                              sent == QLatin1String("accept") ? "accept " + userjid : "message " + to}));
    }

    // A join read before the agent is known on the connection (a login whose identity reply has
    // not come yet): nothing answers it, not even its acknowledgement, until the workgroup is
    // known; then the acknowledgement goes, and the accept and the welcome wait for the agent's
    // own roster entry, whose nickname and avatar the accept carries. A roster that is refused,
    // or that does not name the agent, holds the visitor only a while.
    void aJoinBeforeTheAgentIsKnown_data()
    {
        QTest::addColumn<QString>("roster"); // "named", "refused", "without the agent"
        QTest::addColumn<QString>("agentNickname");
        QTest::addColumn<QString>("agentAvatar");
        QTest::addColumn<QString>("identityNickname"); // the identity reply's nickname
        QTest::addColumn<QString>("acceptAttributes"); // the accept's agent attributes; {agent}: the login name
        // clang-format off
        QTest::newRow("the roster names the agent") << "named" << "Lin Wei" << "http://media.xmpp.test/lin.png" << "Support"
            << " agentnickname='Lin Wei' agentavatar='http://media.xmpp.test/lin.png'";
        QTest::newRow("the roster is refused") << "refused" << "" << "" << "Support" << " agentnickname='Support'";
        QTest::newRow("the roster does not name the agent") << "without the agent" << "" << "" << "Support"
            << " agentnickname='Support'";
        QTest::newRow("no own entry, no identity nickname") << "refused" << "" << "" << "" << " agentnickname='{agent}'";
        // clang-format on
    }

    void aJoinBeforeTheAgentIsKnown()
    {
        QFETCH(QString, roster);
        QFETCH(QString, agentNickname);
        QFETCH(QString, agentAvatar);
        QFETCH(QString, identityNickname);
        QFETCH(QString, acceptAttributes);
        QVERIFY(logOut());
        // Another agent each time: no workgroup is known at the login.
        const std::string agent = "agent" + std::to_string(100 + m_case);
        const std::string agentJid = server().agentJid(agent);
        server().resetAnswers();
        server().setAnswer("<query-workgroup", "");
        if (roster == QLatin1String("without the agent"))
            answerRoster({{"agent2@" + server().domain(), "online", "Colleague", ""}});
        else
            server().setAnswer("<query-roster2", "");
        // Long enough never to pass while the test delivers the roster by hand.
        app().setOwnEntryWait(roster == QLatin1String("without the agent") ? 300 : 60000);
        // The intake's way: the welcome follows the accept once it went out.
        QObject context;
        QStringList outcomes;
        connect(&app(), &SingleApplication::signalMessageWithIdReceived, &context,
                [&outcomes](const QString& fulljid, const QString& id, const QString& nickname) {
                    app().acceptChatWhenKnown(fulljid, nickname, id, [&outcomes, fulljid](bool sent) {
                        outcomes << (sent ? "sent" : "not sent");
                        if (sent)
                            outcomes << (app().sendWelcome(fulljid, QStringLiteral("欢迎光临")) ? "welcomed" : "not welcomed");
                    });
                });
        QueuedSpy received(&app(), &SingleApplication::signalMessageWithIdReceived);
        QueuedSpy role(&app(), &SingleApplication::signalRoleType);
        const std::size_t before = server().sentCount();
        startLogIn(QString::fromStdString(agent));
        QVERIFY(waitUntil([] { return app().isConnected(); }));
        const std::string visitor = "early" + std::to_string(m_case) + "@" + server().domain() + "/web";
        const std::string sessionId = "S-early-" + std::to_string(m_case);
        server().send(visitorMessage(visitor, agentJid, sessionId, "Early", kJoin));
        QVERIFY(waitUntil([&] { return received.size() == 1; }));
        QVERIFY(readAll());
        QCOMPARE(wire(before), QStringList{});
        QCOMPARE(outcomes, QStringList{}); // not counted as accepted yet
        // What the agent does meanwhile does not wait: it is refused, and nothing goes.
        QVERIFY(!app().sendTxtMessage(QString::fromStdString(visitor), QStringLiteral("typed too early")));

        // The identity reply: the acknowledgement goes; the answers wait for the roster.
        const std::size_t identityAt = server().sentCount();
        const std::string identityNick =
            identityNickname.isEmpty() ? std::string() : " nickname='" + identityNickname.toStdString() + "'";
        server().send("<iq type='result' id='" + requestId("query-workgroup", before) +
                      "' from='workgroup.xmpp.test' to='" + agentJid + "'><query-workgroup xmlns='" + kNs +
                      "'><item jid='wg1@workgroup.xmpp.test' max_chats='5'" + identityNick +
                      " token='t0k' type='1'/></query-workgroup></iq>");
        QVERIFY(waitUntil([&] { return role.size() == 1; }));
        QVERIFY(settle());
        if (roster != QLatin1String("without the agent"))
            QCOMPARE(wire(before), QStringList{QString::fromStdString("ack " + sessionId)});
        if (roster == QLatin1String("named"))
            server().send(rosterItem(
                {agent + "@" + server().domain(), "online", agentNickname.toStdString(), agentAvatar.toStdString()},
                requestId("query-roster2", before)));
        else if (roster == QLatin1String("refused"))
            server().send("<iq type='error' id='" + requestId("query-roster2", before) +
                          "' from='workgroup.xmpp.test'><query-roster2 xmlns='" + kNs +
                          "'/><error type='cancel'><service-unavailable "
                          "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>");
        const std::string bare = visitor.substr(0, visitor.find('/'));
        QVERIFY(waitUntil([&] { return wire(before).size() == 3; }));
        QVERIFY(settle());
        QCOMPARE(wire(before),
                 (QStringList{QString::fromStdString("ack " + sessionId), QString::fromStdString("accept " + bare),
                              QStringLiteral("message wg1@workgroup.xmpp.test")}));
        QCOMPARE(outcomes, (QStringList{"sent", "welcomed"}));
        // The agent's own entry, else the identity's nickname, else the login name; never a
        // placeholder, and no avatar address the roster did not give.
        QCOMPARE(FakeServer::withoutId(server().waitForSent("<accept3", 5000, identityAt)),
                 "<iq to='wg1@workgroup.xmpp.test' id='?' type='set' from='" + agentJid +
                     "' xmlns='jabber:client'><accept3 xmlns='http://jabber.org/protocol/workgroup' userjid='" + bare +
                     "' nickname='Early' chatsessionid='" + sessionId + "'" +
                     QString(acceptAttributes).replace("{agent}", QString::fromStdString(agent)).toStdString() +
                     "/></iq>");
        const std::string welcome = server().waitForSent("<body>欢迎光临</body>", 5000, identityAt);
        QVERIFY2(welcome.rfind("<message to='wg1@workgroup.xmpp.test' id='" + sessionId + "' type='chat' from='" +
                                   agentJid + "' xmlns='jabber:client'><body>欢迎光临</body><subject>" + bare +
                                   "</subject><thread>agent2</thread>",
                               0) == 0,
                 welcome.c_str());
    }

    // Answers held while the roster has not named the agent go with their connection, and whoever
    // made them is told they did not go out: the next login sends none of them.
    void heldAnswersEndWithTheConnection()
    {
        QVERIFY(logOut());
        const std::string agent = "agent" + std::to_string(100 + m_case);
        server().resetAnswers();
        server().setAnswer("<query-roster2", "");
        app().setOwnEntryWait(60000);
        QObject context;
        QStringList outcomes;
        connect(&app(), &SingleApplication::signalMessageWithIdReceived, &context,
                [&outcomes](const QString& fulljid, const QString& id, const QString& nickname) {
                    app().acceptChatWhenKnown(fulljid, nickname, id, [&outcomes, fulljid](bool sent) {
                        outcomes << (sent ? "sent" : "not sent");
                        if (sent)
                            app().sendWelcome(fulljid, QStringLiteral("欢迎"));
                    });
                    app().sendNotice(fulljid, QStringLiteral("前面还有1人,请稍候"));
                });
        QueuedSpy received(&app(), &SingleApplication::signalMessageWithIdReceived);
        const std::size_t before = server().sentCount();
        QVERIFY(logIn(QString::fromStdString(agent)));
        server().send(
            visitorMessage("gone@" + server().domain() + "/web", server().agentJid(agent), "S-gone", "Gone", kJoin));
        QVERIFY(waitUntil([&] { return received.size() == 1; }));
        QVERIFY(!server().waitForSent("msgpacketid='S-gone'", 5000, before).empty()); // once on the disk
        QVERIFY(settle());
        QCOMPARE(wire(before), QStringList{"ack S-gone"});
        QCOMPARE(app().heldAnswerCount(), 2);
        QCOMPARE(outcomes, QStringList{});

        QVERIFY(logOut());
        QCOMPARE(app().heldAnswerCount(), 0);
        QCOMPARE(outcomes, QStringList{"not sent"});
        server().resetAnswers();
        QVERIFY(logIn(QString::fromStdString(agent)));
        QVERIFY(waitUntil([] { return app().nickname() == QLatin1String("Agent One"); }));
        QVERIFY(settle());
        QCOMPARE(wire(before), QStringList{"ack S-gone"});
    }
};

VELMORA_FAKE_HUB_TEST_MAIN(HubVisitorAnswersTest)
#include "HubVisitorAnswersTest.moc"
