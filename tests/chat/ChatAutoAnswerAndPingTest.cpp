// The current chats' timers over the hub's fake connection, with the list's clock driven by
// the test: timed automatic replies to a visitor who waits for an answer, and the web pings
// that show a visitor offline after eleven unanswered cycles.
#include "support/ChatFakeHub.h"

#include "chat/ChatCurrentListModel.h"
#include "chat/ChatCurrentListViewWidget.h"
#include "chat/ChatIntake.h"
#include "storage/ConfigFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTimer>

using namespace chattest;
using hubtesting::FakeServer;

namespace {

// init() raises this before each test function and each data row. The hub stays logged in for all
// of them, so visitor() needs fresh JIDs to keep one row's visitors from being taken for those of
// an earlier row.
int g_case = 0;

QString visitor(const char* name)
{
    return QStringLiteral("%1-%2@xmpp.test/web").arg(QLatin1String(name)).arg(g_case);
}

} // namespace

// Each test builds its own list widget on the one shared login, feeds it visitor stanzas through
// the fake server and then invokes the widget's timeout slots itself instead of waiting for the
// timers. Slots and timers are reached by their names as text, so renaming one in the widget still
// compiles and fails here at run time.
class ChatAutoAnswerAndPingTest : public QObject {
    Q_OBJECT

    qint64 m_now = 0; // the list's clock, in milliseconds

    // The session id is built from the JID's user part, so all stanzas of a visitor written here
    // belong to one session, for example S-visitor-1. A failed QVERIFY leaves this helper only;
    // the calling test goes on but is already marked as failed.
    void visitorWrites(const QString& fulljid, const QString& body)
    {
        QVERIFY(deliver({visitorMessage(fulljid.toStdString(), "S-" + jidUser(fulljid), "Nick", body.toStdString())}));
    }
    // Without an '@' indexOf gives -1, and left(-1) returns the whole text.
    static std::string jidUser(const QString& jid) { return jid.left(jid.indexOf('@')).toStdString(); }
    // Finds the timer by its object name among the widget's children and returns null when no
    // child bears that name.
    static QTimer* timer(const ChatCurrentListViewWidget& list, const char* name)
    {
        return list.findChild<QTimer*>(QString::fromLatin1(name));
    }

private slots:
    // The limit of two chats matters to the row with a queued visitor: two joins fill both places
    // before the third visitor writes.
    void initTestCase() { QVERIFY(logInAllowing(2)); }
    void init() { ++g_case; }
    void autoReplies_data();
    void autoReplies();
    void autoReplyOnTheWire();
    void pingsShowAVisitorOffline();
    void answeredPingsKeepAVisitorOnline();
    void removedRowsLeaveNoPingBehind();
};

// A reply is due at the first one-second tick at which more than the interval has passed since the
// visitor's message or the last reply. With interval 10 that is 11, then 22, then 33, and the
// limit ends the run.
void ChatAutoAnswerAndPingTest::autoReplies_data()
{
    QTest::addColumn<QString>("doAutoAnswer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("limit");
    // "second:visitor" (the visitor writes), "second:agent" (the agent answers), "second:leave"
    // (the visitor leaves), "second:join:name" (another visitor joins).
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QList<int>>("replies"); // the seconds at which automatic replies went out
    using L = QStringList;
    using R = QList<int>;
    // clang-format off
    QTest::newRow("interval 10, limit 3") << "1" << "请稍候" << "10" << "3" << L{"0:visitor"} << R{11, 22, 33};
    // More than 5 seconds have first passed at second 6, and again 6 seconds later at 12; the
    // limit of 2 stops a third reply at 18.
    QTest::newRow("interval 5, limit 2") << "1" << "one moment" << "5" << "2" << L{"0:visitor"} << R{6, 12};
    // The agent answers between the first reply at 11 and the one due at 22, which therefore stays
    // out.
    QTest::newRow("agent reply ends the run") << "1" << "one moment" << "10" << "3" << L{"0:visitor", "15:agent"} << R{11};
    // The message at 25 restarts both the waiting time and the count: 25 + 11 = 36, then 47 and
    // 58. Five replies go out in all although the limit is 3, because the limit holds for one run.
    QTest::newRow("visitor writes again: a new run") << "1" << "one moment" << "10" << "3" << L{"0:visitor", "25:visitor"} << R{11, 22, 36, 47, 58};
    QTest::newRow("visitor leaves: no more replies") << "1" << "one moment" << "10" << "3" << L{"0:visitor", "15:leave"} << R{11};
    QTest::newRow("switched off") << "0" << "one moment" << "10" << "3" << L{"0:visitor"} << R{};
    // A message of blanks counts as no message, even with the feature switched on.
    QTest::newRow("no message: nothing sent") << "1" << "  " << "10" << "3" << L{"0:visitor"} << R{};
    QTest::newRow("keys absent: nothing sent") << "<absent>" << "<absent>" << "<absent>" << "<absent>" << L{"0:visitor"} << R{};
    // With a message present, the three absent keys act as switched on, 10 seconds and 3 replies,
    // so the result equals that of the first row.
    QTest::newRow("defaults with a message: 10 s, 3") << "<absent>" << "one moment" << "<absent>" << "<absent>" << L{"0:visitor"} << R{11, 22, 33};
    // full1 and full2 take both places, so the third visitor is waiting in the queue and still
    // gets the reply. The joined visitors wrote nothing and must get none: a reply to them would
    // fail the JID check in autoReplies().
    QTest::newRow("queued visitor too") << "1" << "one moment" << "10" << "1" << L{"0:join:full1", "0:join:full2", "0:visitor"} << R{11};
    // clang-format on
}

void ChatAutoAnswerAndPingTest::autoReplies()
{
    QFETCH(QString, doAutoAnswer);
    QFETCH(QString, message);
    QFETCH(QString, interval);
    QFETCH(QString, limit);
    QFETCH(QStringList, events);
    QFETCH(QList<int>, replies);
    const QList<QPair<const char*, QString>> settings = {{"doAutoAnswer", doAutoAnswer},
                                                         {"autoAnswerMessage", message},
                                                         {"autoAnswerTimeinterval", interval},
                                                         {"autoAnswerMessageCount", limit}};
    // All four keys are written for every row, so no value of the row before remains. An absent
    // key is first written empty and then cut out of the file below.
    for (const auto& [key, value] : settings)
        QVERIFY(writeConfigValue(userIniPath(), key, value == "<absent>" ? QString() : value));
    // This one key decides whether lines are cut out at all. A new row that leaves out another key
    // must leave out doAutoAnswer too, or that key stays in the file with an empty value.
    if (doAutoAnswer == "<absent>") {
        // An absent key: the file without it.
        QFile file(userIniPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        file.close();
        // The pattern takes the line break before the key along with the line, so no blank line
        // remains. The '=' right after the key keeps autoAnswerMessage from also matching
        // autoAnswerMessageCount.
        for (const auto& [key, value] : settings)
            if (value == "<absent>")
                text.remove(QRegularExpression(QStringLiteral("\n%1=[^\n]*").arg(QLatin1String(key))));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        file.close();
    }

    m_now = 1000000;
    const qint64 start = m_now;
    ChatCurrentListViewWidget list;
    // The clock is set before the first event, so that arrival times and ticks are measured on the
    // same clock. The lambda reads m_now at each call and follows the loop below.
    list.setClock([this] { return m_now; });
    QSignalSpy sent(list.intake(), &ChatIntake::signalWelcomeSent);
    QList<int> sentAt;
    // A failed comparison returns from the lambda before the second is noted, so a reply with a
    // wrong receiver or text is missing from the final comparison as well.
    connect(list.intake(), &ChatIntake::signalWelcomeSent, this,
            [&](const QString& jid, const QString& body) {
                QCOMPARE(jid, visitor("visitor"));
                QCOMPARE(body, message);
                sentAt << int((m_now - start) / 1000);
            });
    QTimer* ticks = timer(list, "autoAnswerTimer");
    QVERIFY(ticks);
    // The loop below stands for one tick a second, so its expected seconds hold only for this
    // interval.
    QCOMPARE(ticks->interval(), 1000);
    // The run lasts beyond the latest reply a row expects. In the row that restarts at 25, a reply
    // beyond the limit would fall due at 58 + 11 = 69 and still be caught.
    for (int second = 0; second <= 70; ++second) {
        m_now = start + second * 1000;
        // A second's events come before its tick, so the tick already sees the new message, answer
        // or departure.
        for (const QString& event : events) {
            if (event.section(':', 0, 0).toInt() != second)
                continue;
            // Everything after the first colon: "0:join:full1" gives "join:full1", and the same
            // cut made once more gives the name "full1".
            const QString what = event.section(':', 1);
            if (what == "agent")
                list.updateLastMessage(visitor("visitor"), "an answer");
            else if (what == "leave")
                visitorWrites(visitor("visitor"), QString::fromStdString(kLeave));
            else if (what.startsWith("join:"))
                visitorWrites(visitor(qPrintable(what.section(':', 1))), QString::fromStdString(kJoin));
            else
                visitorWrites(visitor(qPrintable(what)), "is anyone there?");
        }
        // The timer's tick, while it runs.
        if (second > 0 && ticks->isActive())
            QMetaObject::invokeMethod(&list, "slotAutoAnswerTimeout");
    }
    // Comparing the whole list finds missing, late and surplus replies alike.
    QCOMPARE(sentAt, replies);
    QVERIFY(!ticks->isActive()); // nobody waits for a reply any more
}

// Checks the stanza that an automatic reply becomes: sent to the workgroup, with the visitor's
// session as its id and the text escaped for XML.
void ChatAutoAnswerAndPingTest::autoReplyOnTheWire()
{
    QVERIFY(writeConfigValue(userIniPath(), "doAutoAnswer", "1"));
    QVERIFY(writeConfigValue(userIniPath(), "autoAnswerMessage", "马上来 & <稍等>"));
    QVERIFY(writeConfigValue(userIniPath(), "autoAnswerTimeinterval", "10"));
    QVERIFY(writeConfigValue(userIniPath(), "autoAnswerMessageCount", "3"));
    QVERIFY(writeConfigValue(userIniPath(), "doSendWelcomeMessageOnlyOnce", "0"));
    m_now = 0;
    ChatCurrentListViewWidget list;
    list.setClock([this] { return m_now; });
    visitorWrites(visitor("wire"), "hello?");
    // Taken after the visitor's message has been delivered, so the search below starts behind
    // everything sent up to then.
    const std::size_t before = server().sentCount();
    // One second more than the interval of 10 seconds, so a single tick is enough for the first
    // reply.
    m_now = 11000;
    QMetaObject::invokeMethod(&list, "slotAutoAnswerTimeout");
    const std::string reply = server().waitForSent("<thread>agent2</thread>", 5000, before);
    const std::string session = "S-" + jidUser(visitor("wire"));
    // rfind with position 0 tests for a prefix; what follows the body in the stanza is left open.
    QVERIFY2(reply.rfind("<message to='wg1@workgroup.xmpp.test' id='" + session +
                             "' type='chat' from='agent1@xmpp.test/pc' xmlns='jabber:client'><body>马上来 &amp; "
                             "&lt;稍等&gt;</body>",
                         0) == 0,
             reply.c_str());
}

// Runs the ping cycles by hand with no answer set for this visitor. At the real interval of 5
// seconds, eleven cycles would take 55 seconds.
void ChatAutoAnswerAndPingTest::pingsShowAVisitorOffline()
{
    ChatCurrentListViewWidget list;
    const QString web = visitor("web");
    QVERIFY(deliver({visitorMessage(web.toStdString(), "S-web", "Web", kWebJoin)}));
    QTimer* pings = timer(list, "pingWebTimer");
    QVERIFY(pings->isActive());
    QCOMPARE(pings->interval(), 5000);
    const std::size_t before = server().sentCount();
    for (int cycle = 1; cycle <= 10; ++cycle) {
        QMetaObject::invokeMethod(&list, "slotPingWebTimeout");
        QVERIFY(list.chatItem(web)->online);
    }
    QMetaObject::invokeMethod(&list, "slotPingWebTimeout"); // the eleventh without an answer
    QVERIFY(!list.chatItem(web)->online);
    QCOMPARE(list.chatItem(web)->data(LastMessageRole).toString(), QString("用户已离开"));
    // Lets the pings reach the server before they are counted.
    QVERIFY(settle());
    const std::vector<std::string> sent = sentSince(before, "<pingweb");
    // The eleventh cycle both shows the visitor offline and sends its ping, so there are eleven
    // requests and not ten.
    QCOMPARE(sent.size(), std::size_t(11));
    // Each ping names the visitor's bare JID.
    QCOMPARE(FakeServer::withoutId(sent.front()),
             "<iq to='wg1@workgroup.xmpp.test' id='?' type='get' from='agent1@xmpp.test/pc' xmlns='jabber:client'>"
             "<pingweb xmlns='http://jabber.org/protocol/workgroup' fulljid='" +
                 web.section('/', 0, 0).toStdString() + "'/></iq>");
}

// Twenty answered cycles go well past the eleven that would show a silent visitor offline, so the
// row stays online only if answers reset the count.
void ChatAutoAnswerAndPingTest::answeredPingsKeepAVisitorOnline()
{
    ChatCurrentListViewWidget list;
    const QString web = visitor("answering");
    const std::string bare = web.section('/', 0, 0).toStdString();
    // The answer is tied to this visitor's bare JID in the request, and {id} stands for the id of
    // the ping being answered.
    server().setAnswer("fulljid='" + bare + "'",
                       "<iq type='result' id='{id}' from='workgroup.xmpp.test'><pingweb "
                       "xmlns='http://jabber.org/protocol/workgroup' fulljid='" +
                           bare + "'/></iq>");
    QVERIFY(deliver({visitorMessage(web.toStdString(), "S-a", "Answering", kWebJoin)}));
    QSignalSpy answers(&app(), &SingleApplication::signalPingWeb);
    for (int cycle = 1; cycle <= 20; ++cycle) {
        QMetaObject::invokeMethod(&list, "slotPingWebTimeout");
        // Waits for this cycle's answer before the next ping, so unanswered cycles cannot pile up
        // merely because the test runs fast.
        QTRY_COMPARE(answers.count(), cycle);
        // The spy counts in the connection thread; the list's intake hears the answer through
        // the event queue, where the answer is already waiting once the spy has counted it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    QVERIFY(list.chatItem(web)->online);
    // The server is shared with the tests that follow, so the answer is taken back.
    server().setAnswer("fulljid='" + bare + "'", "");
}

// A removed row must drop out of the ping cycle even though it has been pinged before, and the
// timer must run just as long as a row is listed.
void ChatAutoAnswerAndPingTest::removedRowsLeaveNoPingBehind()
{
    ChatCurrentListViewWidget list;
    const QString first = visitor("first");
    const QString second = visitor("second");
    QVERIFY(deliver({visitorMessage(first.toStdString(), "S-1", "First", kWebJoin),
                     visitorMessage(second.toStdString(), "S-2", "Second", kJoin)}));
    QTimer* pings = timer(list, "pingWebTimer");
    QMetaObject::invokeMethod(&list, "slotPingWebTimeout");
    QVERIFY(settle()); // the first cycle's pings are out
    list.removeChat(first);
    // The next cycle pings only the visitor still listed.
    const std::size_t before = server().sentCount();
    QMetaObject::invokeMethod(&list, "slotPingWebTimeout");
    QVERIFY(settle());
    QCOMPARE(attributes(sentSince(before, "<pingweb"), "fulljid"), QStringList{second.section('/', 0, 0)});
    QVERIFY(pings->isActive());
    // The last row goes: the timer stops.
    list.removeChat(second);
    QVERIFY(!pings->isActive());
}

VELMORA_FAKE_HUB_TEST_MAIN(ChatAutoAnswerAndPingTest)
#include "ChatAutoAnswerAndPingTest.moc"
