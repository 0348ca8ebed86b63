// A login, a visitor's message and the agent's reply over the fake connection, without any
// server: the literal XML the workstation writes, the row it stores and the signals a window
// receives.
#include "FakeHub.h"
#include "LogIn.h"
#include "support/SignalRecorder.h"

#include "storage/DatabaseManager.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using namespace testkit;
using hubtesting::FakeServer;

namespace {

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

bool contains(const std::string& stanza, const std::string& part)
{
    return stanza.find(part) != std::string::npos;
}

} // namespace

class HubChatMessagesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SignalRecorder> m_signals;

    QStringList chatRows(const QString& user)
    {
        QStringList rows;
        for (const auto& row : app().databaseManager()->chatHistory(user))
            rows << row.content + QLatin1Char('|') + row.issend;
        return rows;
    }

private slots:
    void initTestCase()
    {
        m_signals = std::make_unique<SignalRecorder>(&app());
        QVERIFY(logIn());
        QVERIFY(m_signals->waitFor(QStringLiteral("signalRoleType")));
    }

    void loginOverTheFakeConnection()
    {
        const std::vector<std::string> sent = server().sent();
        QVERIFY(sent.size() > 6);
        // PLAIN: the user and the password, base64 ("\0agent1\0secret").
        QCOMPARE(sent[1],
                 std::string("<auth xmlns='urn:ietf:params:xml:ns:xmpp-sasl' "
                             "mechanism='PLAIN'>AGFnZW50MQBzZWNyZXQ=</auth>"));
        QCOMPARE(FakeServer::withoutId(sent[3]),
                 std::string("<iq id='?' type='set' xmlns='jabber:client'><bind "
                             "xmlns='urn:ietf:params:xml:ns:xmpp-bind'><resource>pc</resource></bind></iq>"));
        QVERIFY(contains(sent[4], "<session xmlns='urn:ietf:params:xml:ns:xmpp-session'/>"));
        QCOMPARE(FakeServer::withoutId(server().waitForSent("<query-workgroup")),
                 std::string("<iq to='workgroup.xmpp.test' id='?' type='get' from='agent1@xmpp.test/pc' "
                             "xmlns='jabber:client'><query-workgroup xmlns='http://jabber.org/protocol/workgroup'/>"
                             "</iq>"));
        // The stored login status goes to the workgroup JID that the identity reply named.
        QCOMPARE(FakeServer::withoutId(server().waitForSent("<change-status")),
                 std::string("<iq to='wg1@workgroup.xmpp.test' id='?' type='set' from='agent1@xmpp.test/pc' "
                             "xmlns='jabber:client'><change-status xmlns='http://jabber.org/protocol/workgroup' "
                             "status='online'/></iq>"));
        QCOMPARE(m_signals->argumentsOf(QStringLiteral("signalRoleType")), QStringList{"1"});
        QCOMPARE(app().workgroupJid(), QStringLiteral("wg1@workgroup.xmpp.test"));
        QVERIFY(m_signals->namesInOrder().startsWith(QStringLiteral("signalConnected")));
    }

    void visitorMessageAndReply()
    {
        m_signals->clear();
        const std::size_t before = server().sentCount();
        server().send("<message from='v1@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='S1'>"
                      "<subject>Nick</subject><body>你好</body></message>");
        QVERIFY(m_signals->waitFor(QStringLiteral("signalMessageWithIdReceived")));

        // Acknowledged to the workgroup JID with the sender and the stanza id.
        QCOMPARE(FakeServer::withoutId(server().waitForSent("<message-ack", 5000, before)),
                 std::string("<iq to='wg1@workgroup.xmpp.test' id='?' type='set' from='agent1@xmpp.test/pc' "
                             "xmlns='jabber:client'><message-ack xmlns='http://jabber.org/protocol/workgroup' "
                             "userjid='v1@xmpp.test/web' msgpacketid='S1'/></iq>"));
        QCOMPARE(chatRows(QStringLiteral("v1")), QStringList{"你好|0"});
        QCOMPARE(m_signals->lines,
                 (QStringList{"signalMessageReceived(v1@xmpp.test/web|Nick|你好)",
                              "signalMessageWithIdReceived(v1@xmpp.test/web|S1|Nick|你好)"}));
        QCOMPARE(parts().callsStartingWith(QStringLiteral("sound")), QStringList{"sound type.wav"});

        // The reply: to the workgroup JID, the session id as stanza id, thread "agent2", the five
        // metadata elements.
        const QDateTime sendStarts = QDateTime::currentDateTime();
        app().sendTxtMessage(QStringLiteral("v1@xmpp.test/web"), QStringLiteral("reply <b>&"));
        const std::string reply = server().waitForSent("<thread>agent2</thread>", 5000, before);
        const QDateTime sent = QDateTime::currentDateTime();
        const QRegularExpressionMatch times =
            QRegularExpression(QStringLiteral("<msgid>(\\d{14})</msgid>.*<timestamp>([^<]*)</timestamp>"))
                .match(text(reply));
        QVERIFY2(times.hasMatch(), reply.c_str());
        const QDateTime msgid = QDateTime::fromString(times.captured(1), QStringLiteral("yyyyMMddhhmmss"));
        QCOMPARE(QDateTime::fromString(times.captured(2), QStringLiteral("yyyy-MM-dd hh:mm:ss")), msgid);
        QVERIFY(msgid.secsTo(sendStarts) <= 0 && msgid.secsTo(sent) >= 0);
        QCOMPARE(text(reply),
                 QStringLiteral(
                     "<message to='wg1@workgroup.xmpp.test' id='S1' type='chat' from='agent1@xmpp.test/pc' "
                     "xmlns='jabber:client'><body>reply "
                     "&lt;b&gt;&amp;</body><subject>v1@xmpp.test</subject><thread>agent2</thread><msgid>%1</msgid>"
                     "<type>txt</type><userjid>v1@xmpp.test/web</userjid><version>3</version>"
                     "<timestamp>%2</timestamp></message>")
                     .arg(times.captured(1), times.captured(2)));
        QCOMPARE(chatRows(QStringLiteral("v1")), (QStringList{"你好|0", "reply <b>&|1"}));
    }

    // A message without body reaches no handler: neither acknowledged, nor stored, nor
    // signalled; from a peer that has a session, and from one that has none.
    void messagesWithoutBodyReachNothing()
    {
        m_signals->clear();
        const std::size_t before = server().sentCount();
        server().send("<message from='v2@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='E1'>"
                      "<subject>Nick</subject><body>first</body></message>");
        QVERIFY(m_signals->waitFor(QStringLiteral("signalMessageWithIdReceived")));
        server().send("<message from='v2@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='E2'>"
                      "<composing xmlns='http://jabber.org/protocol/chatstates'/></message>");
        server().send("<message from='v2@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='E3'>"
                      "<subject>Nick</subject><body></body></message>");
        server().send("<message from='v3@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='E4'>"
                      "<subject>Nick</subject></message>");
        server().send("<message from='v4@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='E5'>"
                      "<subject>Nick</subject><body>last</body></message>");
        QVERIFY(m_signals->waitFor(QStringLiteral("signalMessageWithIdReceived"), 2));
        QVERIFY(!server().waitForSent("msgpacketid='E5'", 5000, before).empty());

        QStringList acknowledged;
        const std::vector<std::string> sent = server().sent();
        for (std::size_t i = before; i < sent.size(); ++i)
            if (sent[i].find("<message-ack") != std::string::npos)
                acknowledged << text(
                    FakeServer::attribute(sent[i].substr(sent[i].find("<message-ack")), "msgpacketid"));
        QCOMPARE(acknowledged, (QStringList{"E1", "E5"}));
        QCOMPARE(m_signals->argumentsOf(QStringLiteral("signalMessageWithIdReceived")),
                 (QStringList{"v2@xmpp.test/web|E1|Nick|first", "v4@xmpp.test/web|E5|Nick|last"}));
        QCOMPARE(chatRows(QStringLiteral("v2")), QStringList{"first|0"});
        QVERIFY(chatRows(QStringLiteral("v3")).isEmpty());
    }

    // A message the local store refuses is not acknowledged: the service must not count it as
    // delivered. The store refuses the rows of one visitor (a trigger in the store's file); the
    // next visitor's message, stored, is acknowledged.
    void messageTheStoreRefusesIsNotAcknowledged()
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("refusing"));
            db.setDatabaseName(DatabaseManager::defaultFileName());
            QVERIFY(db.open());
            QSqlQuery trigger(db);
            QVERIFY2(trigger.exec(QStringLiteral("create trigger refuse_vfail before insert on message when "
                                                 "new.tousername = 'vfail' begin select raise(abort, 'refused'); end")),
                     qPrintable(trigger.lastError().text()));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("refusing"));
        m_signals->clear();
        const std::size_t before = server().sentCount();
        server().send("<message from='vfail@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='R1'>"
                      "<subject>Nick</subject><body>lost?</body></message>");
        server().send("<message from='vkept@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='R2'>"
                      "<subject>Nick</subject><body>kept</body></message>");
        QVERIFY(m_signals->waitFor(QStringLiteral("signalMessageWithIdReceived"), 2));
        QVERIFY(!server().waitForSent("msgpacketid='R2'", 5000, before).empty());

        QStringList acknowledged;
        const std::vector<std::string> sent = server().sent();
        for (std::size_t i = before; i < sent.size(); ++i)
            if (sent[i].find("<message-ack") != std::string::npos)
                acknowledged << text(
                    FakeServer::attribute(sent[i].substr(sent[i].find("<message-ack")), "msgpacketid"));
        QCOMPARE(acknowledged, QStringList{"R2"});
        QVERIFY(chatRows(QStringLiteral("vfail")).isEmpty());
        QCOMPARE(chatRows(QStringLiteral("vkept")), QStringList{"kept|0"});
    }

    // A WeChat visitor's openid keeps its letter case on the wire, in a plain and in an extended
    // reply.
    void weixinAddresseesKeepTheirLetterCase()
    {
        const std::size_t before = server().sentCount();
        app().sendTxtMessage(QStringLiteral("oAbC1@weixin.xmpp.test/weixin"), QStringLiteral("plain"));
        const std::string plain = server().waitForSent("&quot;plain&quot;", 5000, before);
        QCOMPARE(text(FakeServer::attribute(plain, "to")), QStringLiteral("oAbC1@weixin.xmpp.test/weixin"));
        QVERIFY(plain.find("<thread>agent</thread>") != std::string::npos);

        m_signals->clear();
        server().send("<message from='oXyZ2@weixin.xmpp.test/weixin' to='agent1@xmpp.test/pc' type='chat' "
                      "id='W1'><subject>Nick</subject><body>hi</body></message>");
        QVERIFY(m_signals->waitFor(QStringLiteral("signalMessageWithIdReceived")));
        QCOMPARE(m_signals->argumentsOf(QStringLiteral("signalMessageWithIdReceived")),
                 QStringList{"oXyZ2@weixin.xmpp.test/weixin|W1|Nick|hi"});
        QVERIFY(
            !server().waitForSent("userjid='oXyZ2@weixin.xmpp.test/weixin' msgpacketid='W1'", 5000, before).empty());
        app().sendTxtMessage(QStringLiteral("oXyZ2@weixin.xmpp.test/weixin"), QStringLiteral("extended"));
        const std::string extended = server().waitForSent("&quot;extended&quot;", 5000, before);
        QCOMPARE(text(FakeServer::attribute(extended, "to")), QStringLiteral("oXyZ2@weixin.xmpp.test/weixin"));
        QCOMPARE(text(FakeServer::attribute(extended, "id")), QStringLiteral("W1"));
        QVERIFY(extended.find("<thread>agent2</thread>") != std::string::npos);
        QVERIFY(extended.find("<userjid>oXyZ2@weixin.xmpp.test/weixin</userjid>") != std::string::npos);
    }
};

VELMORA_FAKE_HUB_TEST_MAIN(HubChatMessagesTest)
#include "HubChatMessagesTest.moc"
