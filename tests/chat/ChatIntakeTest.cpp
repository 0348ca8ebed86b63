// The intake of visitor chats without a window: the controllers alone (the intake and the
// waiting queue, wired as the chat window wires them), driven by the hub over
// its fake connection (literal XML in), with the XML it makes the hub send (accepts, welcomes,
// timed replies, pings) and its state (chats listed, queued, ended). The program links the hub
// and the intake, not the chat workspace's widgets.
#include "support/ChatFakeHub.h"

#include "chat/ChatIntake.h"
#include "chat/ChatWaitingQueue.h"
#include "storage/ConfigFile.h"

#include <QApplication>
#include <QTimer>
#include <QTranslator>

using namespace chattest;
using hubtesting::FakeServer;

namespace {

int g_case = 0;

// The visitor "name" of this case.
std::string visitor(const QString& name, const char* resource = "web")
{
    return name.toStdString() + "-" + std::to_string(g_case) + "@xmpp.test/" + resource;
}

QString user(const QString& jid)
{
    return jid.left(jid.indexOf(QLatin1Char('-')));
}

QStringList users(const QStringList& jids)
{
    QStringList names;
    for (const QString& jid : jids)
        names << user(jid);
    return names;
}

QStringList users(const QSignalSpy& spy)
{
    QStringList names;
    for (const QList<QVariant>& arguments : spy)
        names << user(arguments.at(0).toString());
    return names;
}

} // namespace

class ChatIntakeTest : public QObject {
    Q_OBJECT

    qint64 m_now = 0; // the intake's clock, in milliseconds

    static void setAutoAnswer(const char* code, const char* welcome)
    {
        QVERIFY(writeConfigValue(userIniPath(), "autoAnswer", code));
        QVERIFY(writeConfigValue(userIniPath(), "welcomeMessage", welcome));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(logInAllowing(2));
        QVERIFY(writeConfigValue(userIniPath(), "doAutoAnswer", "0"));
    }
    void init() { ++g_case; }

    // "join:a", "web:a", "msg:a", "leave:a", "close:a", "autoclose:a", "rated:a", "saysjoin:a"
    // (the visitor writes the hub's join text), "wx:a" (a WeChat visitor writes), "answer:a"
    // (the agent writes), "remove:a" (the chat leaves the list). Two chats at most.
    void decisions_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("chats"); // listed at the end, sorted
        QTest::addColumn<QStringList>("queued"); // handed to the waiting queue, in order
        QTest::addColumn<QStringList>("ended"); // left before anybody wrote, in order
        QTest::addColumn<QStringList>("accepted"); // accept requests sent, in order
        using L = QStringList;
        // clang-format off
        QTest::newRow("join: listed and accepted") << L{"join:a"} << L{"a"} << L{} << L{} << L{"a"};
        QTest::newRow("web join: listed and accepted") << L{"web:a"} << L{"a"} << L{} << L{} << L{"a"};
        QTest::newRow("words first: listed, not accepted") << L{"msg:a"} << L{"a"} << L{} << L{} << L{};
        QTest::newRow("WeChat: accepted on the first words") << L{"wx:a"} << L{"a"} << L{} << L{} << L{"a"};
        QTest::newRow("third visitor at the limit: queued, refused") << L{"join:a", "join:b", "join:c"} << L{"a", "b"} << L{"c"} << L{} << L{"a", "b"};
        QTest::newRow("queued visitor writes: queued again") << L{"join:a", "join:b", "msg:c"} << L{"a", "b"} << L{"c"} << L{} << L{"a", "b"};
        QTest::newRow("leave before anybody wrote: ended") << L{"join:a", "leave:a"} << L{} << L{} << L{"a"} << L{"a"};
        QTest::newRow("close before anybody wrote: ended") << L{"join:a", "close:a"} << L{} << L{} << L{"a"} << L{"a"};
        QTest::newRow("automatic close before anybody wrote: ended") << L{"join:a", "autoclose:a"} << L{} << L{} << L{"a"} << L{"a"};
        QTest::newRow("leave after the visitor wrote: stays listed") << L{"join:a", "msg:a", "leave:a"} << L{"a"} << L{} << L{} << L{"a"};
        QTest::newRow("leave after the agent wrote: stays listed") << L{"join:a", "answer:a", "leave:a"} << L{"a"} << L{} << L{} << L{"a"};
        QTest::newRow("a rating is nobody's words") << L{"join:a", "rated:a", "leave:a"} << L{} << L{} << L{"a"} << L{"a"};
        QTest::newRow("an ended chat frees its place") << L{"join:a", "join:b", "leave:a", "join:c"} << L{"b", "c"} << L{} << L{"a"} << L{"a", "b", "c"};
        QTest::newRow("a removed chat frees its place") << L{"join:a", "join:b", "remove:a", "join:c"} << L{"b", "c"} << L{} << L{} << L{"a", "b", "c"};
        QTest::newRow("a join again: accepted again") << L{"join:a", "msg:a", "join:a"} << L{"a"} << L{} << L{} << L{"a", "a"};
        QTest::newRow("the join text from a visitor is no join") << L{"saysjoin:a"} << L{"a"} << L{} << L{} << L{};
        QTest::newRow("a queued visitor who wrote and leaves: ended, not queued") << L{"join:a", "join:b", "msg:c", "leave:c"} << L{"a", "b"} << L{"c"} << L{"c"} << L{"a", "b"};
        QTest::newRow("a queued visitor who wrote and closes: ended, not queued") << L{"join:a", "join:b", "msg:c", "close:c"} << L{"a", "b"} << L{"c"} << L{"c"} << L{"a", "b"};
        // clang-format on
    }

    void decisions()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, chats);
        QFETCH(QStringList, queued);
        QFETCH(QStringList, ended);
        QFETCH(QStringList, accepted);
        setAutoAnswer("1", "");
        ChatIntake intake;
        QSignalSpy queue(&intake, &ChatIntake::signalWaitingQueueMessage);
        QSignalSpy leftUnanswered(&intake, &ChatIntake::signalChatLeftUnanswered);
        const std::size_t before = server().sentCount();
        for (const QString& step : steps) {
            const QString what = step.section(':', 0, 0);
            const QString name = step.section(':', 1);
            const std::string from = visitor(name, what == "wx" ? "weixin" : "web");
            const std::string jid = what == "wx" ? name.toStdString() + "-" + std::to_string(g_case) +
                    "@weixin.xmpp.test/weixin"
                                                 : from;
            if (what == "answer") {
                intake.agentAnswered(QString::fromStdString(jid), QStringLiteral("hello"));
                continue;
            }
            if (what == "remove") {
                intake.removeChat(QString::fromStdString(jid));
                continue;
            }
            const std::string body = what == "join" ? kJoin
                : what == "web"                     ? kWebJoin
                : what == "leave"                   ? kLeave
                : what == "close"                   ? kClose
                : what == "autoclose"               ? kAutoClose
                : what == "rated"                   ? kRated
                : what == "saysjoin"                ? std::string("系统提示:访客进入")
                                                    : std::string("hello");
            QVERIFY(deliver({visitorMessage(jid, "S-" + jid, what == "web" ? "Web__1.2.3.4__Town" : "Nick", body)}));
        }
        QVERIFY(settle());
        QCOMPARE(users(intake.chats()), chats);
        QCOMPARE(intake.chatCount(), chats.size());
        QCOMPARE(users(queue), queued);
        QCOMPARE(users(leftUnanswered), ended);
        QStringList acceptedUsers;
        for (const QString& jid : attributes(sentSince(before, "<accept3"), "userjid"))
            acceptedUsers << user(jid);
        QCOMPARE(acceptedUsers, accepted);
    }

    // The join is accepted and, with "no automatic answer" chosen, welcomed; the welcome goes to
    // the hub as the chat window carries it.
    void joinIsAcceptedAndWelcomedOnTheWire()
    {
        setAutoAnswer("5", "欢迎 <光临>");
        ChatIntake intake;
        const std::string jid = visitor("wire");
        const std::string bare = jid.substr(0, jid.find('/'));
        const std::size_t before = server().sentCount();
        QVERIFY(deliver({visitorMessage(jid, "S-wire", "Wire", kJoin)}));
        QVERIFY(settle());
        const std::vector<std::string> accepts = sentSince(before, "<accept3");
        QCOMPARE(accepts.size(), std::size_t(1));
        QCOMPARE(accepts[0], "<iq to='wg1@workgroup.xmpp.test' id='S-wire' type='set' from='agent1@xmpp.test/pc' "
                             "xmlns='jabber:client'><accept3 xmlns='http://jabber.org/protocol/workgroup' userjid='" +
                                 bare +
                                 "' nickname='Wire' chatsessionid='S-wire' agentnickname='Agent One'"
                                 "/></iq>");
        const std::vector<std::string> welcomes = sentSince(before, "<thread>agent2</thread>");
        QCOMPARE(welcomes.size(), std::size_t(1));
        QVERIFY2(welcomes[0].rfind("<message to='wg1@workgroup.xmpp.test' id='S-wire' type='chat' "
                                   "from='agent1@xmpp.test/pc' xmlns='jabber:client'><body>欢迎 &lt;光临&gt;</body>"
                                   "<subject>" +
                                       bare + "</subject><thread>agent2</thread>",
                                   0) == 0,
                 welcomes[0].c_str());

        // Accepted from the queue: welcomed whatever "autoAnswer" holds; never an empty welcome.
        setAutoAnswer("1", "请稍候");
        const std::size_t queued = mark();
        intake.acceptedFromQueue(QString::fromStdString(visitor("queued")));
        setAutoAnswer("1", "  ");
        intake.acceptedFromQueue(QString::fromStdString(visitor("blank")));
        QVERIFY(settle());
        const std::vector<std::string> fromQueue = sentSince(queued, "<body>");
        QCOMPARE(fromQueue.size(), std::size_t(1));
        QVERIFY2(fromQueue[0].find("<body>请稍候</body><subject>" + visitor("queued").substr(0, visitor("queued").find('/')) +
                                   "</subject>") != std::string::npos,
                 fromQueue[0].c_str());
        QCOMPARE(users(intake.chats()), (QStringList{"blank", "queued", "wire"}));
    }

    // Whatever answers a visitor goes out after the visitor's message is acknowledged: the accept
    // and the welcome of a join, the accept and welcome of a WeChat visitor's first words, the
    // place in the queue of a visitor beyond the limit.
    void answersFollowTheAcknowledgement_data()
    {
        QTest::addColumn<QString>("arrival"); // "join", "wx" (a WeChat visitor writes), "beyond" (a join at the limit)
        QTest::addColumn<QStringList>("wire");
        using L = QStringList;
        QTest::newRow("a join") << "join" << L{"ack", "accept", "welcome"};
        QTest::newRow("a WeChat visitor's first words") << "wx" << L{"ack", "accept", "welcome"};
        QTest::newRow("a join beyond the limit") << "beyond" << L{"ack", "notice"};
    }

    void answersFollowTheAcknowledgement()
    {
        QFETCH(QString, arrival);
        QFETCH(QStringList, wire);
        setAutoAnswer("5", "欢迎");
        ChatIntake intake;
        ChatWaitingQueue queue;
        queue.setNoticeText(QStringLiteral("前面还有%1人,请稍候"));
        queue.setHasFreePlace([&intake](const QString& ended) { return intake.hasFreePlace(ended); });
        connect(&intake, &ChatIntake::signalWaitingQueueMessage, &queue, &ChatWaitingQueue::add);
        if (arrival == QLatin1String("beyond")) {
            QVERIFY(deliver({visitorMessage(visitor("one"), "S-one", "One", kJoin),
                             visitorMessage(visitor("two"), "S-two", "Two", kJoin)}));
            QVERIFY(settle());
            intake.pingWebTimer()->stop();
        }
        // Whatever earlier cases sent is on the wire before the position is taken.
        const std::size_t before = mark();
        const std::string jid = arrival == QLatin1String("wx")
            ? "wx" + std::to_string(g_case) + "@weixin.xmpp.test/weixin"
            : visitor("new");
        QVERIFY(deliver({visitorMessage(jid, "S-new", "New", arrival == QLatin1String("wx") ? "你好" : kJoin)}));
        const auto sentNow = [&] {
            QStringList sent;
            for (const std::string& stanza : sentSince(before, "<")) {
                if (stanza.find("<message-ack") != std::string::npos)
                    sent << QStringLiteral("ack");
                else if (stanza.find("<accept3") != std::string::npos)
                    sent << QStringLiteral("accept");
                else if (stanza.find("请稍候") != std::string::npos)
                    sent << QStringLiteral("notice");
                else if (stanza.find("欢迎") != std::string::npos)
                    sent << QStringLiteral("welcome");
            }
            return sent;
        };
        // Waits for the wire to hold as many as expected, then for everything to be in.
        QVERIFY(waitUntil([&] { return sentNow().size() >= wire.size(); }));
        QVERIFY(settle());
        QCOMPARE(sentNow(), wire);
    }

    // A join read before the agent is known on the connection (another agent's first login, whose
    // identity reply has not come): its accept waits, and the intake counts the chat as accepted
    // only once the accept went out; never when the login fails first.
    void acceptedCountsOnlyAnAcceptThatWentOut_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("the agent becomes known") << false;
        QTest::newRow("the login fails first") << true;
    }

    void acceptedCountsOnlyAnAcceptThatWentOut()
    {
        QFETCH(bool, fails);
        setAutoAnswer("1", "");
        QVERIFY(logOut());
        const std::string agent = "agent" + std::to_string(400 + g_case);
        const std::string agentJid = server().agentJid(agent);
        server().resetAnswers();
        server().setAnswer("<query-workgroup", ""); // answered below, or never
        app().setIdentityReplyTimeout(fails ? 300 : 30000);
        app().setOwnEntryWait(300); // the roster names agent1, not this agent
        ChatIntake intake;
        QSignalSpy accepted(&intake, &ChatIntake::signalChatAccepted);
        QSignalSpy down(&app(), &SingleApplication::signalDisconnected);
        const std::size_t before = server().sentCount();
        startLogIn(QString::fromStdString(agent));
        const std::string identity = server().waitForSent("<query-workgroup", 10000, before);
        QVERIFY(!identity.empty());
        const std::string jid = visitor("early");
        server().send("<message from='" + jid + "' to='" + agentJid + "' type='chat' id='S-early'><subject>Early" +
                      "</subject><body>" + kJoin + "</body></message>");
        QVERIFY(waitUntil([&] { return intake.hasChat(QString::fromStdString(jid)); }));
        QCOMPARE(accepted.count(), 0); // its accept has not gone out

        if (fails) {
            QVERIFY(waitUntil([&] { return !down.isEmpty(); }));
            runPostedEvents();
            QCOMPARE(accepted.count(), 0);
            QVERIFY(sentSince(before, "<accept3").empty());
        } else {
            server().send("<iq type='result' id='" + FakeServer::attribute(identity, "id") +
                          "' from='workgroup.xmpp.test' to='" + agentJid +
                          "'><query-workgroup xmlns='http://jabber.org/protocol/workgroup'><item "
                          "jid='wg1@workgroup.xmpp.test' max_chats='2' nickname='Support' token='t' "
                          "type='0'/></query-workgroup></iq>");
            QVERIFY(waitUntil([&] { return accepted.count() == 1; }));
            QVERIFY(settle());
            QCOMPARE(users(attributes(sentSince(before, "<accept3"), "userjid")), QStringList{"early"});
            QCOMPARE(accepted.count(), 1);
        }
        QVERIFY(logOut());
        app().setIdentityReplyTimeout(30000);
        app().setOwnEntryWait(5000);
        server().resetAnswers();
        QVERIFY(logInAllowing(2));
    }

    // At the limit a new visitor is handed to the waiting queue with the message, and nothing
    // goes to the service for it: no accept, no welcome, no ping.
    void refusalAtTheChatLimit()
    {
        setAutoAnswer("5", "welcome");
        ChatIntake intake;
        QSignalSpy queue(&intake, &ChatIntake::signalWaitingQueueMessage);
        QVERIFY(deliver({visitorMessage(visitor("one"), "S-one", "One", kJoin),
                         visitorMessage(visitor("two"), "S-two", "Two", kWebJoin)}));
        QVERIFY(settle());
        intake.pingWebTimer()->stop(); // the pings are driven by hand below
        const std::size_t before = server().sentCount();
        QVERIFY(deliver({visitorMessage(visitor("three"), "S-three", "Three", kJoin)}));
        QVERIFY(settle());
        QCOMPARE(spied(queue), QStringList{QString::fromStdString(visitor("three")) + "|S-three|Three|系统提示:访客进入"});
        // Only the acknowledgement of the message goes out.
        QStringList sent;
        for (const std::string& stanza : sentSince(before, "<"))
            sent << QString::fromStdString(FakeServer::withoutId(stanza));
        QCOMPARE(sent, QStringList{"<iq to='wg1@workgroup.xmpp.test' id='?' type='set' from='agent1@xmpp.test/pc' "
                                   "xmlns='jabber:client'><message-ack xmlns='http://jabber.org/protocol/workgroup' "
                                   "userjid='" +
                                   QString::fromStdString(visitor("three")) + "' msgpacketid='S-three'/></iq>"});
        intake.pingWebTick();
        QVERIFY(settle());
        QCOMPARE(users(attributes(sentSince(before, "<pingweb"), "fulljid")), (QStringList{"one", "two"}));
    }

    // A web visitor who joins at the limit waits in the queue like any other: queued with the
    // join text, told its place, and accepted when a chat ends.
    void webJoinAtTheLimitWaits()
    {
        setAutoAnswer("1", "");
        ChatIntake intake;
        ChatWaitingQueue queue;
        queue.setNoticeText(QStringLiteral("前面还有%1人,请稍候"));
        queue.setHasFreePlace([&intake](const QString& ended) { return intake.hasFreePlace(ended); });
        connect(&intake, &ChatIntake::signalWaitingQueueMessage, &queue, &ChatWaitingQueue::add);
        connect(&intake, &ChatIntake::signalChatLeftUnanswered, &queue,
                [&queue](const QString& jid) { queue.chatEnded(jid); });
        connect(&queue, &ChatWaitingQueue::signalAccept, &intake,
                [&intake](const QString& jid) { intake.acceptedFromQueue(jid); });
        QSignalSpy accepted(&intake, &ChatIntake::signalChatAccepted);
        QVERIFY(deliver({visitorMessage(visitor("a"), "S-a", "A", kWebJoin),
                         visitorMessage(visitor("b"), "S-b", "B", kWebJoin)}));
        QVERIFY(settle());
        const std::size_t before = server().sentCount();
        QVERIFY(deliver({visitorMessage(visitor("c"), "S-c", "C__1.2.3.4__Town", kWebJoin)}));
        QVERIFY(settle());
        QCOMPARE(users(queue.arrivalOrder()), QStringList{"c"});
        QCOMPARE(queue.visitor(QString::fromStdString(visitor("c")))->msgbody, QString("系统提示:访客进入"));
        QCOMPARE(queue.visitor(QString::fromStdString(visitor("c")))->nickname, QString("C"));
        QCOMPARE(app().waitingCount(), 1);
        const std::vector<std::string> notices = sentSince(before, "请稍候");
        QCOMPARE(notices.size(), std::size_t(1));
        QVERIFY(notices[0].find("<body>前面还有1人,请稍候</body>") != std::string::npos);
        QVERIFY(sentSince(before, "<accept3").empty());
        QCOMPARE(users(accepted), (QStringList{"a", "b"}));

        // "a" leaves before anybody wrote: "c" is accepted from the queue.
        const std::size_t next = server().sentCount();
        QVERIFY(deliver({visitorMessage(visitor("a"), "S-a", "A", kLeave)}));
        QVERIFY(settle());
        QCOMPARE(users(attributes(sentSince(next, "<accept3"), "userjid")), QStringList{"c"});
        QCOMPARE(users(intake.chats()), (QStringList{"b", "c"}));
        QVERIFY(queue.arrivalOrder().isEmpty());
        QCOMPARE(users(accepted), (QStringList{"a", "b"})); // "c" by the queue
    }

    // The intake and the queue wired as the chat window wires them: visitors beyond the limit
    // wait in the order they came, each told its place; a chat that ends lets the first one in
    // (accepted and welcomed); an ignored visitor leaves without a word.
    void queueOnTheWire()
    {
        setAutoAnswer("1", "欢迎");
        ChatIntake intake;
        ChatWaitingQueue queue;
        queue.setNoticeText(QStringLiteral("前面还有%1人,请稍候"));
        queue.setHasFreePlace([&intake](const QString& ended) { return intake.hasFreePlace(ended); });
        connect(&intake, &ChatIntake::signalWaitingQueueMessage, &queue, &ChatWaitingQueue::add);
        connect(&intake, &ChatIntake::signalChatLeftUnanswered, &queue,
                [&queue](const QString& jid) { queue.chatEnded(jid); });
        connect(&queue, &ChatWaitingQueue::signalAccept, &intake,
                [&intake](const QString& jid) { intake.acceptedFromQueue(jid); });
        QSignalSpy counts(&queue, &ChatWaitingQueue::signalWaitingCountChanged);
        QSignalSpy accepted(&queue, &ChatWaitingQueue::signalAccept);
        const std::size_t before = server().sentCount();
        QVERIFY(deliver({visitorMessage(visitor("a"), "S-a", "A", kJoin), visitorMessage(visitor("b"), "S-b", "B", kJoin),
                         visitorMessage(visitor("c"), "S-c", "C", kJoin), visitorMessage(visitor("d"), "S-d", "D", "hi")}));
        QVERIFY(settle());
        QCOMPARE(users(queue.arrivalOrder()), (QStringList{"c", "d"}));
        QCOMPARE(spied(counts), (QStringList{"1", "2"}));
        QCOMPARE(app().waitingCount(), 2);
        // Each notice goes as a reply in the visitor's chat session.
        const std::vector<std::string> notices = sentSince(before, "请稍候");
        QCOMPARE(notices.size(), std::size_t(2));
        const std::string c = visitor("c");
        QVERIFY2(notices[0].rfind("<message to='wg1@workgroup.xmpp.test' id='S-c' type='chat' from='agent1@xmpp.test/pc' "
                                  "xmlns='jabber:client'><body>前面还有1人,请稍候</body><subject>" +
                                      c.substr(0, c.find('/')) + "</subject><thread>agent2</thread>",
                                  0) == 0,
                 notices[0].c_str());
        QVERIFY(notices[1].find("<body>前面还有2人,请稍候</body>") != std::string::npos);
        QCOMPARE(users(attributes(sentSince(before, "<accept3"), "userjid")), (QStringList{"a", "b"}));

        // "a" leaves before anybody wrote: "c" is accepted, listed and welcomed.
        std::size_t next = server().sentCount();
        QVERIFY(deliver({visitorMessage(visitor("a"), "S-a", "A", kLeave)}));
        QVERIFY(settle());
        QCOMPARE(users(accepted), QStringList{"c"});
        QCOMPARE(users(attributes(sentSince(next, "<accept3"), "userjid")), QStringList{"c"});
        QCOMPARE(FakeServer::withoutId(sentSince(next, "<accept3").at(0)),
                 "<iq to='wg1@workgroup.xmpp.test' id='?' type='set' from='agent1@xmpp.test/pc' xmlns='jabber:client'>"
                 "<accept3 xmlns='http://jabber.org/protocol/workgroup' userjid='" +
                     c.substr(0, c.find('/')) +
                     "' nickname='C' chatsessionid='S-c' agentnickname='Agent One'/></iq>");
        const std::vector<std::string> welcomes = sentSince(next, "<body>");
        QCOMPARE(welcomes.size(), std::size_t(1));
        QVERIFY(welcomes[0].find("<body>欢迎</body><subject>" + c.substr(0, c.find('/')) + "</subject>") !=
                std::string::npos);
        QCOMPARE(users(intake.chats()), (QStringList{"b", "c"}));
        QCOMPARE(users(queue.arrivalOrder()), QStringList{"d"});
        QCOMPARE(app().waitingCount(), 1);

        // At the limit the agent cannot take "d"; ignored, "d" leaves the queue without a word.
        QVERIFY(queue.acceptByAgent(QString::fromStdString(visitor("d"))) == ChatWaitingQueue::Acceptance::Full);
        next = server().sentCount();
        queue.ignore(QString::fromStdString(visitor("d")));
        QVERIFY(settle());
        QVERIFY(sentSince(next, "<message").empty());
        QVERIFY(queue.arrivalOrder().isEmpty());
        QCOMPARE(app().waitingCount(), 0);
    }

    // A visitor is in one place: one who leaves while waiting is no longer offered for
    // acceptance, and one whose chat is listed another way (here restarted from the closed
    // chats) leaves the queue; those behind are told their places.
    void aVisitorWaitsInOnePlace()
    {
        setAutoAnswer("1", "");
        ChatIntake intake;
        ChatWaitingQueue queue;
        queue.setNoticeText(QStringLiteral("前面还有%1人,请稍候"));
        queue.setHasFreePlace([&intake](const QString& ended) { return intake.hasFreePlace(ended); });
        connect(&intake, &ChatIntake::signalWaitingQueueMessage, &queue, &ChatWaitingQueue::add);
        connect(&intake, &ChatIntake::signalChatLeftUnanswered, &queue,
                [&queue](const QString& jid) { queue.chatEnded(jid); });
        connect(&intake, &ChatIntake::signalChatListed, &queue, &ChatWaitingQueue::listedElsewhere);
        connect(&queue, &ChatWaitingQueue::signalAccept, &intake,
                [&intake](const QString& jid) { intake.acceptedFromQueue(jid); });
        QVERIFY(deliver({visitorMessage(visitor("a"), "S-a", "A", kJoin), visitorMessage(visitor("b"), "S-b", "B", kJoin),
                         visitorMessage(visitor("c"), "S-c", "C", "hi"), visitorMessage(visitor("d"), "S-d", "D", "hello"),
                         visitorMessage(visitor("e"), "S-e", "E", "hey")}));
        QVERIFY(settle());
        QCOMPARE(users(queue.arrivalOrder()), (QStringList{"c", "d", "e"}));

        // "c" wrote and left while waiting: out of the queue, nobody accepted in its place.
        QVERIFY(deliver({visitorMessage(visitor("c"), "S-c", "C", kLeave)}));
        QVERIFY(settle());
        QCOMPARE(users(queue.arrivalOrder()), (QStringList{"d", "e"}));
        QVERIFY(!queue.visitor(QString::fromStdString(visitor("c"))));
        QCOMPARE(app().waitingCount(), 2);
        QCOMPARE(users(intake.chats()), (QStringList{"a", "b"}));

        // "d" is listed from the closed chats: it leaves the queue, "e" moves up to 1.
        const std::size_t before = server().sentCount();
        intake.listChat(QString::fromStdString(visitor("d")));
        QVERIFY(settle());
        QCOMPARE(users(queue.arrivalOrder()), QStringList{"e"});
        QCOMPARE(app().waitingCount(), 1);
        const std::vector<std::string> notices = sentSince(before, "请稍候");
        QCOMPARE(notices.size(), std::size_t(1));
        QVERIFY(notices[0].find("<body>前面还有1人,请稍候</body>") != std::string::npos);
        QCOMPARE(users(intake.chats()), (QStringList{"a", "b", "d"}));
    }

    // A visitor who waits for an answer draws the automatic reply once the interval has passed,
    // at most "autoAnswerMessageCount" times; the agent's answer ends the run.
    void timedRepliesOnTheWire()
    {
        QVERIFY(writeConfigValue(userIniPath(), "doAutoAnswer", "1"));
        QVERIFY(writeConfigValue(userIniPath(), "autoAnswerMessage", "马上来 & <稍等>"));
        QVERIFY(writeConfigValue(userIniPath(), "autoAnswerTimeinterval", "10"));
        QVERIFY(writeConfigValue(userIniPath(), "autoAnswerMessageCount", "2"));
        setAutoAnswer("1", "");
        m_now = 0;
        ChatIntake intake;
        intake.setClock([this] { return m_now; });
        const std::string jid = visitor("waits");
        const std::string bare = jid.substr(0, jid.find('/'));
        QVERIFY(deliver({visitorMessage(jid, "S-waits", "Waits", "hello?")}));
        QCOMPARE(intake.waitingForAnswer(), QStringList{QString::fromStdString(jid)});
        QVERIFY(intake.autoAnswerTimer()->isActive());
        QCOMPARE(intake.autoAnswerTimer()->interval(), 1000);
        const std::size_t before = server().sentCount();
        QList<int> repliedAt;
        for (int second = 1; second <= 40; ++second) {
            m_now = second * 1000;
            const std::size_t sentBefore = sentSince(before, "<thread>agent2</thread>").size();
            if (intake.autoAnswerTimer()->isActive())
                intake.autoAnswerTick();
            QVERIFY(settle());
            if (sentSince(before, "<thread>agent2</thread>").size() > sentBefore)
                repliedAt << second;
        }
        QCOMPARE(repliedAt, (QList<int>{11, 22}));
        const std::vector<std::string> replies = sentSince(before, "<thread>agent2</thread>");
        QVERIFY2(replies[0].rfind("<message to='wg1@workgroup.xmpp.test' id='S-waits' type='chat' "
                                  "from='agent1@xmpp.test/pc' xmlns='jabber:client'><body>马上来 &amp; "
                                  "&lt;稍等&gt;</body><subject>" +
                                      bare + "</subject><thread>agent2</thread>",
                                  0) == 0,
                 replies[0].c_str());
        QVERIFY(!intake.autoAnswerTimer()->isActive()); // the run has had its replies

        // The visitor writes again; the agent answers before the interval: no reply.
        QVERIFY(deliver({visitorMessage(jid, "S-waits", "Waits", "still there?")}));
        QVERIFY(intake.autoAnswerTimer()->isActive());
        intake.agentAnswered(QString::fromStdString(jid), QStringLiteral("hello"));
        QVERIFY(intake.waitingForAnswer().isEmpty());
        QVERIFY(!intake.autoAnswerTimer()->isActive());
        QVERIFY(writeConfigValue(userIniPath(), "doAutoAnswer", "0"));
    }

    // A web join starts the pings (every 5 s): each names the listed visitors' bare JIDs; eleven
    // cycles without an answer make the visitor offline; an answer keeps the count down.
    void pingsOnTheWire()
    {
        setAutoAnswer("1", "");
        ChatIntake intake;
        QSignalSpy offline(&intake, &ChatIntake::signalChatOffline);
        const std::string silent = visitor("silent");
        const std::string answering = visitor("answering");
        const std::string answeringBare = answering.substr(0, answering.find('/'));
        server().setAnswer("fulljid='" + answeringBare + "'",
                           "<iq type='result' id='{id}' from='workgroup.xmpp.test'><pingweb "
                           "xmlns='http://jabber.org/protocol/workgroup' fulljid='" +
                               answeringBare + "'/></iq>");
        QVERIFY(!intake.pingWebTimer()->isActive());
        QVERIFY(deliver({visitorMessage(silent, "S-silent", "Silent__1.1.1.1__A", kWebJoin),
                         visitorMessage(answering, "S-answering", "Answering__2.2.2.2__B", kWebJoin)}));
        QVERIFY(intake.pingWebTimer()->isActive());
        QCOMPARE(intake.pingWebTimer()->interval(), 5000);
        // The cycles are driven by hand; the timer's own tick must not add one on a slow machine.
        intake.pingWebTimer()->stop();
        const std::size_t before = server().sentCount();
        QSignalSpy answers(&app(), &SingleApplication::signalPingWeb);
        for (int cycle = 1; cycle <= 11; ++cycle) {
            intake.pingWebTick();
            QTRY_COMPARE(answers.count(), cycle);
            QCoreApplication::sendPostedEvents(&intake, QEvent::MetaCall);
            QCOMPARE(offline.count(), cycle < 11 ? 0 : 1);
        }
        QCOMPARE(spied(offline), QStringList{QString::fromStdString(silent.substr(0, silent.find('/')))});
        QCOMPARE(intake.unansweredPings(QString::fromStdString(silent)), 0); // counting starts again
        QCOMPARE(intake.unansweredPings(QString::fromStdString(answering)), 0); // each ping answered
        QVERIFY(settle()); // the last cycle's second ping written too
        const std::vector<std::string> pings = sentSince(before, "<pingweb");
        QCOMPARE(pings.size(), std::size_t(22));
        QCOMPARE(FakeServer::withoutId(pings.front()),
                 "<iq to='wg1@workgroup.xmpp.test' id='?' type='get' from='agent1@xmpp.test/pc' "
                 "xmlns='jabber:client'><pingweb xmlns='http://jabber.org/protocol/workgroup' fulljid='" +
                     answeringBare + "'/></iq>");
        server().setAnswer("fulljid='" + answeringBare + "'", "");
        intake.pingWebTimer()->start();
        // The last chat goes: the pings stop.
        intake.removeChat(QString::fromStdString(silent));
        QVERIFY(intake.pingWebTimer()->isActive());
        intake.removeChat(QString::fromStdString(answering));
        QVERIFY(!intake.pingWebTimer()->isActive());
    }

    // The intake reads no text: with the application's translations removed (the hub's texts stay
    // Chinese, anything translated now would be English), a join is accepted and a leave before
    // anybody wrote still ends the chat.
    void translationsChangeNothing()
    {
        setAutoAnswer("1", "");
        const QList<QTranslator*> translators = app().findChildren<QTranslator*>();
        QVERIFY(!translators.isEmpty());
        for (QTranslator* translator : translators)
            QCoreApplication::removeTranslator(translator);
        ChatIntake intake;
        QSignalSpy leftUnanswered(&intake, &ChatIntake::signalChatLeftUnanswered);
        const std::size_t before = server().sentCount();
        const bool delivered = deliver({visitorMessage(visitor("en"), "S-en", "En", kJoin),
                                        visitorMessage(visitor("en"), "S-en", "En", kLeave)});
        for (QTranslator* translator : translators)
            QCoreApplication::installTranslator(translator);
        QVERIFY(delivered);
        QVERIFY(settle());
        QCOMPARE(users(attributes(sentSince(before, "<accept3"), "userjid")), QStringList{"en"});
        QCOMPARE(users(leftUnanswered), QStringList{"en"});
        QVERIFY(intake.chats().isEmpty());
    }

    // The agent's session ends: nothing is left to answer or to ping.
    void agentSessionEndForgetsEverything()
    {
        QVERIFY(writeConfigValue(userIniPath(), "doAutoAnswer", "1"));
        QVERIFY(writeConfigValue(userIniPath(), "autoAnswerMessage", "one moment"));
        setAutoAnswer("1", "");
        ChatIntake intake;
        QVERIFY(deliver({visitorMessage(visitor("a"), "S-a", "A__1.1.1.1__T", kWebJoin),
                         visitorMessage(visitor("a"), "S-a", "A", "hello")}));
        QVERIFY(intake.autoAnswerTimer()->isActive() && intake.pingWebTimer()->isActive());
        emit app().signalAgentSessionEnded();
        QVERIFY(intake.chats().isEmpty());
        QVERIFY(intake.waitingForAnswer().isEmpty());
        QVERIFY(!intake.autoAnswerTimer()->isActive() && !intake.pingWebTimer()->isActive());
        QVERIFY(writeConfigValue(userIniPath(), "doAutoAnswer", "0"));
    }

    void noWindowWasMade() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }
};

VELMORA_FAKE_HUB_TEST_MAIN(ChatIntakeTest)
#include "ChatIntakeTest.moc"
