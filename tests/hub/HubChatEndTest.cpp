// A chat is its session, over the fake connection: the hub forgets a chat when it ends (the
// visitor left or closed it, the service closed it, the agent closed it, a colleague took it
// over) and says so once (signalChatSessionEnded, with the session id); a late message naming
// that session finds no chat. The supervisor's message ("monitor_sendmessage") is acknowledged as
// every monitoring message is; it is stored and shown in the chat it names only while the agent
// holds that chat, and not acknowledged when the store refuses it there.
#include "FakeHub.h"
#include "LogIn.h"
#include "support/SignalRecorder.h"

#include "storage/DatabaseManager.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using namespace testkit;
using hubtesting::FakeServer;

namespace {

const std::string kNs = "http://jabber.org/protocol/workgroup";

std::string visitorMessage(const std::string& user, const std::string& session, const std::string& body)
{
    return "<message from='" + user + "@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='" + session +
        "'><subject>Nick</subject><body>" + body + "</body></message>";
}

// The supervisor's message as the workgroup service sends it into the agent's chat.
std::string whisper(const std::string& session, const std::string& user, const std::string& body)
{
    return "<message from='wg1@workgroup.xmpp.test' to='agent1@xmpp.test/pc' type='chat' id='" + session +
        "'><subject>" + user + "@xmpp.test</subject><thread>monitor_sendmessage</thread><body>" + body +
        "</body></message>";
}

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

QStringList chatRows(const QString& user)
{
    QStringList rows;
    for (const auto& row : app().databaseManager()->chatHistory(user))
        rows << row.content + QLatin1Char('|') + row.issend;
    return rows;
}

// The stanza ids acknowledged ("message-ack") from position `from` on.
QStringList acknowledgedIds(std::size_t from)
{
    QStringList ids;
    const std::vector<std::string> sent = server().sent();
    for (std::size_t i = from; i < sent.size(); ++i) {
        const std::size_t ack = sent[i].find("<message-ack");
        if (ack != std::string::npos)
            ids << q(FakeServer::attribute(sent[i].substr(ack), "msgpacketid"));
    }
    return ids;
}

} // namespace

class HubChatEndTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SignalRecorder> m_signals;
    int m_case = 0;

    // A visitor who writes last, after the stanzas of a case: once its message is handled, so is
    // everything before it.
    bool afterEverything(std::size_t from)
    {
        const std::string id = "last-" + std::to_string(++m_case);
        server().send(visitorMessage("closer", id, "last"));
        return !server().waitForSent("msgpacketid='" + id + "'", 10000, from).empty();
    }

private slots:
    void initTestCase()
    {
        m_signals = std::make_unique<SignalRecorder>(&app());
        QVERIFY(logIn());
        // The store refuses any row whose text asks it to.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("refusing"));
            db.setDatabaseName(DatabaseManager::defaultFileName());
            QVERIFY(db.open());
            QSqlQuery trigger(db);
            QVERIFY2(trigger.exec(QStringLiteral("create trigger refuse_marked before insert on message when "
                                                 "new.content like '%refuse me%' begin select raise(abort, "
                                                 "'refused'); end")),
                     qPrintable(trigger.lastError().text()));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("refusing"));
    }

    // Each way a chat ends: the hub forgets it (its session id no longer held for the visitor),
    // says so once with the session id, and a supervisor's message naming it afterwards is
    // acknowledged but neither stored nor shown.
    void aChatThatEndsIsForgotten_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("the visitor left") << "system_info:visitor_leave_chat_session";
        QTest::newRow("the visitor closed it") << "system_info:visitor_close_chat_session";
        QTest::newRow("the service closed it") << "system_info:auto_close_chat_session";
        QTest::newRow("the agent closed it") << "close";
        QTest::newRow("a colleague took it over") << "transfer";
    }

    void aChatThatEndsIsForgotten()
    {
        QFETCH(QString, how);
        const std::string user = "e" + std::to_string(++m_case);
        const std::string session = "S-" + user;
        const QString fulljid = q(user + "@xmpp.test/web");
        server().send(visitorMessage(user, session, "hello"));
        QVERIFY(waitUntil([&] { return app().visitorSessions().sessionId(q(user)) == q(session); }));

        m_signals->clear();
        if (how == QLatin1String("close")) {
            app().closeSession(fulljid, q(session));
        } else if (how == QLatin1String("transfer")) {
            app().transferChat(fulljid, QStringLiteral("Nick"), QStringLiteral("agent2@xmpp.test"), q(session),
                               QStringLiteral("over to you"));
            server().send("<iq type='set' id='push-" + user +
                          "' from='wg1@workgroup.xmpp.test' to='agent1@xmpp.test/pc'><transfer-chat-accept2 xmlns='" +
                          kNs + "' userjid='" + user + "@xmpp.test/web' agentjid='agent2@xmpp.test/pc'/></iq>");
            QVERIFY(m_signals->waitFor(QStringLiteral("signalTransferChatBeAccepted")));
        } else {
            server().send(visitorMessage(user, session, how.toStdString()));
        }
        QVERIFY(m_signals->waitFor(QStringLiteral("signalChatSessionEnded")));
        QCOMPARE(m_signals->argumentsOf(QStringLiteral("signalChatSessionEnded")),
                 QStringList{fulljid + QLatin1Char('|') + q(session)});
        QVERIFY(!app().visitorSessions().sessionId(q(user)));
        // The visitor's messages are acknowledged under the session id ("hello", and the message that
        // ended the chat when one did): those acknowledgements are on the wire before the whisper comes.
        const int visitorAcks = how.startsWith(QLatin1String("system_info:")) ? 2 : 1;
        QVERIFY(waitUntil([&] { return acknowledgedIds(0).filter(q(session)).size() == visitorAcks; }));
        const QStringList rowsBefore = chatRows(q(user));

        // The supervisor writes into the chat that has ended.
        const std::size_t before = server().sentCount();
        server().send(whisper(session, user, "too late"));
        QVERIFY(afterEverything(before));
        QVERIFY(m_signals->argumentsOf(QStringLiteral("signalMonitorWhisperReceived")).isEmpty());
        QCOMPARE(chatRows(q(user)), rowsBefore);
        QCOMPARE(acknowledgedIds(before).filter(q(session)), QStringList{q(session)});
        QCOMPARE(m_signals->argumentsOf(QStringLiteral("signalChatSessionEnded")).size(), 1);
    }

    // The supervisor's message is acknowledged like every monitoring message; it is stored and
    // shown in the chat it names (its session id) only while the agent holds that chat, and a
    // message the store refuses there is not acknowledged.
    void theSupervisorsMessage_data()
    {
        QTest::addColumn<QString>("named"); // "live": the visitor's chat; "other": a session the agent does not hold
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("acknowledged");
        // clang-format off
        QTest::newRow("into the agent's chat") << "live" << "check the order" << true << true;
        QTest::newRow("into a chat the agent does not hold") << "other" << "check the order" << false << true;
        QTest::newRow("the store refuses it") << "live" << "refuse me" << false << false;
        // clang-format on
    }

    void theSupervisorsMessage()
    {
        QFETCH(QString, named);
        QFETCH(QString, body);
        QFETCH(bool, stored);
        QFETCH(bool, acknowledged);
        const std::string user = "w" + std::to_string(++m_case);
        const std::string session = "S-" + user;
        server().send(visitorMessage(user, session, "hello"));
        QVERIFY(waitUntil([&] { return app().visitorSessions().sessionId(q(user)) == q(session); }));
        const std::string id = named == QLatin1String("live") ? session : "S-elsewhere-" + user;
        // The visitor's "hello" is acknowledged (under its session id) before the whisper is counted.
        QVERIFY(waitUntil([&] { return acknowledgedIds(0).filter(q(session)).size() == 1; }));

        m_signals->clear();
        const std::size_t before = server().sentCount();
        server().send(whisper(id, user, body.toStdString()));
        QVERIFY(afterEverything(before));

        const QString text = app().systemTexts().monitor + body;
        QCOMPARE(chatRows(q(user)).contains(text + QStringLiteral("|0")), stored);
        QCOMPARE(m_signals->argumentsOf(QStringLiteral("signalMonitorWhisperReceived")),
                 stored ? QStringList{q(user + "|" + id + "|") + text} : QStringList{});
        QCOMPARE(acknowledgedIds(before).filter(q(id)), acknowledged ? QStringList{q(id)} : QStringList{});
        // Never a visitor of its own.
        QVERIFY(m_signals->argumentsOf(QStringLiteral("signalMessageWithIdReceived")).filter(q(id)).isEmpty());
    }
};

VELMORA_FAKE_HUB_TEST_MAIN(HubChatEndTest)
#include "HubChatEndTest.moc"
