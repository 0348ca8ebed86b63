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

// QString::fromStdString reads the bytes as UTF-8, which the Chinese bodies need to compare equal
// to the literals in the tests.
QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

bool contains(const std::string& stanza, const std::string& part)
{
    return stanza.find(part) != std::string::npos;
}

} // namespace

// The cases share one login, one store file and one recorder, and Qt Test runs them in the order
// they are declared. A case therefore clears the recorder or notes sentCount() before it acts, and
// writes from visitor names of its own, so that rows and signals left by an earlier case do not
// count. A new case needs unused names and stanza ids too.
class HubChatMessagesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SignalRecorder> m_signals;

    // Flattens the stored history to "content|issend", so one list comparison checks text,
    // direction and order together. A visitor's message ends in "|0", the agent's own reply in
    // "|1".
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
        // The recorder has to exist before logIn(): loginOverTheFakeConnection() later reads the
        // signals raised while connecting.
        m_signals = std::make_unique<SignalRecorder>(&app());
        QVERIFY(logIn());
        // The role arrives as a signal of its own, so it is awaited here; the login case reads its
        // argument without waiting again.
        QVERIFY(m_signals->waitFor(QStringLiteral("signalRoleType")));
    }

    // Has to stay ahead of the cases that clear the recorder, because it checks signals recorded
    // during initTestCase().
    void loginOverTheFakeConnection()
    {
        const std::vector<std::string> sent = server().sent();
        // Guards the fixed positions read below: QVERIFY leaves the function when it fails, so
        // sent[1] to sent[4] are not read from a list that is too short.
        QVERIFY(sent.size() > 6);
        // PLAIN: the user and the password, base64 ("\0agent1\0secret").
        QCOMPARE(sent[1],
                 std::string("<auth xmlns='urn:ietf:params:xml:ns:xmpp-sasl' "
                             "mechanism='PLAIN'>AGFnZW50MQBzZWNyZXQ=</auth>"));
        // withoutId() puts '?' in place of the stanza id, which differs from run to run; the rest,
        // down to the order of the attributes, is compared literally.
        QCOMPARE(FakeServer::withoutId(sent[3]),
                 std::string("<iq id='?' type='set' xmlns='jabber:client'><bind "
                             "xmlns='urn:ietf:params:xml:ns:xmpp-bind'><resource>pc</resource></bind></iq>"));
        QVERIFY(contains(sent[4], "<session xmlns='urn:ietf:params:xml:ns:xmpp-session'/>"));
        // From here on stanzas are looked up by content instead of position, since they follow
        // replies from the server and their place in the list is not fixed.
        QCOMPARE(FakeServer::withoutId(server().waitForSent("<query-workgroup")),
                 std::string("<iq to='workgroup.xmpp.test' id='?' type='get' from='agent1@xmpp.test/pc' "
                             "xmlns='jabber:client'><query-workgroup xmlns='http://jabber.org/protocol/workgroup'/>"
                             "</iq>"));
        // The stored login status goes to the workgroup JID that the identity reply named.
        QCOMPARE(FakeServer::withoutId(server().waitForSent("<change-status")),
                 std::string("<iq to='wg1@workgroup.xmpp.test' id='?' type='set' from='agent1@xmpp.test/pc' "
                             "xmlns='jabber:client'><change-status xmlns='http://jabber.org/protocol/workgroup' "
                             "status='online'/></iq>"));
        // A list with one element also proves that the role was announced once, not repeated.
        QCOMPARE(m_signals->argumentsOf(QStringLiteral("signalRoleType")), QStringList{"1"});
        QCOMPARE(app().workgroupJid(), QStringLiteral("wg1@workgroup.xmpp.test"));
        QVERIFY(m_signals->namesInOrder().startsWith(QStringLiteral("signalConnected")));
    }

    void visitorMessageAndReply()
    {
        // The login's replies are read and handed on before the recording starts: on a busy machine
        // a late one would land among this message's signals.
        QVERIFY(settle());
        QVERIFY(readAll());
        m_signals->clear();
        // Marks the end of what has been written so far. Passed to waitForSent(), it keeps a
        // stanza from the login or an earlier case from being taken for this one's.
        const std::size_t before = server().sentCount();
        server().send("<message from='v1@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='S1'>"
                      "<subject>Nick</subject><body>你好</body></message>");
        // This is the later of the two message signals, so once it is recorded the one without the
        // session id is there as well.
        QVERIFY(m_signals->waitFor(QStringLiteral("signalMessageWithIdReceived")));

        // Acknowledged to the workgroup JID with the sender and the stanza id.
        QCOMPARE(FakeServer::withoutId(server().waitForSent("<message-ack", 5000, before)),
                 std::string("<iq to='wg1@workgroup.xmpp.test' id='?' type='set' from='agent1@xmpp.test/pc' "
                             "xmlns='jabber:client'><message-ack xmlns='http://jabber.org/protocol/workgroup' "
                             "userjid='v1@xmpp.test/web' msgpacketid='S1'/></iq>"));
        // The row can be read without waiting: the acknowledgement seen above is sent for a
        // message that the store has accepted.
        QCOMPARE(chatRows(QStringLiteral("v1")), QStringList{"你好|0"});
        // Compares the whole recording, not one signal by name, so any further signal fails the
        // case. That is why the login had to be drained before clear().
        QCOMPARE(m_signals->lines,
                 (QStringList{"signalMessageReceived(v1@xmpp.test/web|Nick|你好|Ordinary)",
                              "signalMessageWithIdReceived(v1@xmpp.test/web|S1|Nick|你好|Ordinary)"}));
        QCOMPARE(parts().callsStartingWith(QStringLiteral("sound")), QStringList{"sound type.wav"});

        // The reply: to the workgroup JID, the session id as stanza id, thread "agent2", the five
        // metadata elements.
        const QDateTime sendStarts = QDateTime::currentDateTime();
        // The text holds characters that XML reserves, so the same reply shows escaping on the
        // wire and the raw text in the store.
        app().sendTxtMessage(QStringLiteral("v1@xmpp.test/web"), QStringLiteral("reply <b>&"));
        const std::string reply = server().waitForSent("<thread>agent2</thread>", 5000, before);
        // Closes the interval opened by sendStarts; the time stamped into the reply has to lie
        // between the two clock readings.
        const QDateTime sent = QDateTime::currentDateTime();
        // Picks out the two times, which cannot be known beforehand. The first is 14 digits, four
        // for the year and two for each of the five other fields; both captures are put back into
        // the expected stanza below.
        const QRegularExpressionMatch times =
            QRegularExpression(QStringLiteral("<msgid>(\\d{14})</msgid>.*<timestamp>([^<]*)</timestamp>"))
                .match(text(reply));
        // On failure the stanza itself is printed, which shows what the pattern did not match.
        QVERIFY2(times.hasMatch(), reply.c_str());
        const QDateTime msgid = QDateTime::fromString(times.captured(1), QStringLiteral("yyyyMMddhhmmss"));
        // Both elements must name the same second in their two notations: 20300102030405 goes with
        // 2030-01-02 03:04:05.
        QCOMPARE(QDateTime::fromString(times.captured(2), QStringLiteral("yyyy-MM-dd hh:mm:ss")), msgid);
        // The stamp has whole seconds while the clock readings carry milliseconds, and secsTo()
        // drops the fraction. With a start at 10:00:00.900 and a stamp of 10:00:00 the distance is
        // 0 and passes; a stamp of 09:59:59 gives 1 and fails.
        QVERIFY(msgid.secsTo(sendStarts) <= 0 && msgid.secsTo(sent) >= 0);
        // With the two captured times filled in, the complete stanza is fixed: the order of the
        // elements, the bare JID in the subject, the full JID in userjid, and the escaped body.
        QCOMPARE(text(reply),
                 QStringLiteral(
                     "<message to='wg1@workgroup.xmpp.test' id='S1' type='chat' from='agent1@xmpp.test/pc' "
                     "xmlns='jabber:client'><body>reply "
                     "&lt;b&gt;&amp;</body><subject>v1@xmpp.test</subject><thread>agent2</thread><msgid>%1</msgid>"
                     "<type>txt</type><userjid>v1@xmpp.test/web</userjid><version>3</version>"
                     "<timestamp>%2</timestamp></message>")
                     .arg(times.captured(1), times.captured(2)));
        // The store keeps the text as the agent typed it, not the escaped form from the wire, and
        // the reply follows the visitor's message.
        QCOMPARE(chatRows(QStringLiteral("v1")), (QStringList{"你好|0", "reply <b>&|1"}));
    }

    // The hub classifies each incoming message once: the kind travels last on the message
    // signals, and a system message's body is replaced by the hub's text for display. A
    // visitor who writes the hub's text is an ordinary visitor.
    void messageKinds_data()
    {
        QTest::addColumn<QString>("stanza"); // from visitor "k<row>"
        // The signal the stanza must raise; messageKinds() waits for it and picks its further
        // check by this name.
        QTest::addColumn<QString>("signal");
        // The signal's arguments joined with '|', the form in which the recorder returns them.
        // messageKinds() splits this string again, so a text in these rows must not contain '|'
        // itself.
        QTest::addColumn<QString>("arguments");
        const QString visitor = QStringLiteral("<message from='%1@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' "
                                               "id='K-%1'><subject>%2</subject><body>%3</body></message>");
        const QString received = QStringLiteral("signalMessageWithIdReceived");
        // clang-format off
        QTest::newRow("ordinary") << visitor.arg("k1", "Nick", "where is my order?") << received << "k1@xmpp.test/web|K-k1|Nick|where is my order?|Ordinary";
        QTest::newRow("join") << visitor.arg("k2", "Nick", "system_info:visitor_join_chat_session") << received << "k2@xmpp.test/web|K-k2|Nick|系统提示:访客进入|Join";
        QTest::newRow("leave") << visitor.arg("k3", "Nick", "system_info:visitor_leave_chat_session") << received << "k3@xmpp.test/web|K-k3|Nick|系统提示:访客离开|Leave";
        QTest::newRow("close") << visitor.arg("k4", "Nick", "system_info:visitor_close_chat_session") << received << "k4@xmpp.test/web|K-k4|Nick|系统提示:访客关闭会话|Close";
        QTest::newRow("auto close") << visitor.arg("k5", "Nick", "system_info:auto_close_chat_session") << received << "k5@xmpp.test/web|K-k5|Nick|系统提示:长时间没有发送消息,系统自动关闭会话|AutoClose";
        QTest::newRow("rated") << visitor.arg("k6", "Nick", "system_info:visitor_rated") << received << "k6@xmpp.test/web|K-k6|Nick|系统提示:用户已评价|Rated";
        QTest::newRow("already rated") << visitor.arg("k7", "Nick", "system_info:visitor_already_rated") << received << "k7@xmpp.test/web|K-k7|Nick|用户已经评价过,不能重复发起评价|AlreadyRated";
        // The keyword is matched at the start of the body, and what follows it is dropped: " now"
        // does not appear in the text shown.
        QTest::newRow("keyword with more after it") << visitor.arg("k8", "Nick", "system_info:visitor_leave_chat_session now") << received << "k8@xmpp.test/web|K-k8|Nick|系统提示:访客离开|Leave";
        // The kind comes from the keyword on the wire, not from the display text. The text here
        // equals that of row k2, yet the kind stays Ordinary.
        QTest::newRow("the hub's join text from a visitor") << visitor.arg("k9", "Nick", "系统提示:访客进入") << received << "k9@xmpp.test/web|K-k9|Nick|系统提示:访客进入|Ordinary";
        QTest::newRow("the hub's close text from a visitor") << visitor.arg("k10", "Nick", "系统提示:访客关闭会话 bye") << received << "k10@xmpp.test/web|K-k10|Nick|系统提示:访客关闭会话 bye|Ordinary";
        QTest::newRow("the English source text from a visitor") << visitor.arg("k11", "Nick", "system:visitor leave") << received << "k11@xmpp.test/web|K-k11|Nick|system:visitor leave|Ordinary";
        // One leading space is enough to make it an ordinary message, and the space is kept in the
        // body.
        QTest::newRow("keyword not at the start") << visitor.arg("k12", "Nick", " system_info:visitor_rated") << received << "k12@xmpp.test/web|K-k12|Nick| system_info:visitor_rated|Ordinary";
        // For a monitoring copy the thread selects the signal: monitor_to_agent carries the
        // visitor's words, monitor_to_visitor the agent's. The arguments start with the session id
        // and hold neither sender nor nickname, but the body is classified as usual.
        QTest::newRow("monitoring copy of a leave") << QStringLiteral("<message from='wg1@workgroup.xmpp.test/k14' to='agent1@xmpp.test/pc' type='chat' id='K-k14'><subject>Nick</subject><thread>monitor_to_agent</thread><body>system_info:visitor_leave_chat_session</body></message>") << "signalMonitorMessageFromVisitor" << "K-k14|系统提示:访客离开|Leave";
        QTest::newRow("monitoring copy of words") << QStringLiteral("<message from='wg1@workgroup.xmpp.test/k15' to='agent1@xmpp.test/pc' type='chat' id='K-k15'><subject>Nick</subject><thread>monitor_to_visitor</thread><body>on its way</body></message>") << "signalMonitorMessageFromAgent" << "K-k15|on its way|Ordinary";
        QTest::newRow("web join: its own signal") << visitor.arg("k13", "Rose__1.2.3.4__Town", "system_info:visitor_join_chat_session2") << "signalWebUserJoinChat" << "k13@xmpp.test/web|K-k13|Rose|1.2.3.4|Town";
        // clang-format on
    }

    void messageKinds()
    {
        QFETCH(QString, stanza);
        QFETCH(QString, signal);
        QFETCH(QString, arguments);
        // The recorder still holds the previous row's signals, and waitFor() could be satisfied by
        // one of those.
        m_signals->clear();
        server().send(stanza.toStdString());
        QVERIFY(m_signals->waitFor(signal));
        QCOMPARE(m_signals->argumentsOf(signal), QStringList{arguments});
        if (signal == QLatin1String("signalMessageWithIdReceived")) {
            // The same kind on the signal without the session id.
            const QStringList parts = arguments.split(QLatin1Char('|'));
            const QString withoutId = QStringList{parts[0], parts[2], parts[3], parts[4]}.join(QLatin1Char('|'));
            QCOMPARE(m_signals->argumentsOf(QStringLiteral("signalMessageReceived")), QStringList{withoutId});
        } else {
            // Monitoring copies and the web join raise their own signal instead of the general
            // one, not in addition to it.
            QVERIFY(m_signals->argumentsOf(QStringLiteral("signalMessageWithIdReceived")).isEmpty());
        }
    }

    // A message without body reaches no handler: neither acknowledged, nor stored, nor
    // signalled; from a peer that has a session, and from one that has none.
    void messagesWithoutBodyReachNothing()
    {
        m_signals->clear();
        const std::size_t before = server().sentCount();
        // Gives v2 a session, so that E2 and E3 below come from a peer the hub already knows.
        server().send("<message from='v2@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='E1'>"
                      "<subject>Nick</subject><body>first</body></message>");
        QVERIFY(m_signals->waitFor(QStringLiteral("signalMessageWithIdReceived")));
        server().send("<message from='v2@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='E2'>"
                      "<composing xmlns='http://jabber.org/protocol/chatstates'/></message>");
        // An empty body element counts the same as no body at all.
        server().send("<message from='v2@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='E3'>"
                      "<subject>Nick</subject><body></body></message>");
        // The first stanza from v3: without a body it must not open a chat either.
        server().send("<message from='v3@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='E4'>"
                      "<subject>Nick</subject></message>");
        // Sent last as a marker. Once E5 is handled, so are the stanzas before it, and the silence
        // about E2 to E4 is proved without waiting for a timeout.
        server().send("<message from='v4@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='E5'>"
                      "<subject>Nick</subject><body>last</body></message>");
        // Two signals are awaited because E1's is still in the recording; asking for one would
        // return before E5 arrives.
        QVERIFY(m_signals->waitFor(QStringLiteral("signalMessageWithIdReceived"), 2));
        QVERIFY(!server().waitForSent("msgpacketid='E5'", 5000, before).empty());

        // Acknowledgements of this test's messages only: an earlier test's may still come in.
        QStringList acknowledged;
        const std::vector<std::string> sent = server().sent();
        for (std::size_t i = before; i < sent.size(); ++i)
            if (sent[i].find("<message-ack") != std::string::npos) {
                // The search starts at the message-ack element, so the attributes of the enclosing
                // iq are out of reach.
                const QString id =
                    text(FakeServer::attribute(sent[i].substr(sent[i].find("<message-ack")), "msgpacketid"));
                if (QRegularExpression(QStringLiteral("^E[1-5]$")).match(id).hasMatch())
                    acknowledged << id;
            }
        QCOMPARE(acknowledged, (QStringList{"E1", "E5"}));
        QCOMPARE(m_signals->argumentsOf(QStringLiteral("signalMessageWithIdReceived")),
                 (QStringList{"v2@xmpp.test/web|E1|Nick|first|Ordinary", "v4@xmpp.test/web|E5|Nick|last|Ordinary"}));
        QCOMPARE(chatRows(QStringLiteral("v2")), QStringList{"first|0"});
        QVERIFY(chatRows(QStringLiteral("v3")).isEmpty());
    }

    // A message the local store refuses is not acknowledged: the service must not count it as
    // delivered, a visitor's or a supervisor's. The store refuses the rows of one visitor (a
    // trigger in the store's file); the next visitor's message, stored, is acknowledged.
    void messageTheStoreRefusesIsNotAcknowledged()
    {
        {
            // A second connection, under its own name, to the file the application has open. The
            // surrounding block ends the life of db and trigger before removeDatabase(), which Qt
            // requires: a connection must not be removed while a query or handle still uses it.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("refusing"));
            db.setDatabaseName(DatabaseManager::defaultFileName());
            QVERIFY(db.open());
            QSqlQuery trigger(db);
            // raise(abort) makes the insert itself fail. The column tousername holds the visitor
            // for incoming messages too, so this catches what vfail writes. The trigger stays in
            // the file for later cases, which must not use that name.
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
        // Two signals, though one row is refused: the window still receives the visitor's message,
        // and what is withheld is the acknowledgement.
        QVERIFY(m_signals->waitFor(QStringLiteral("signalMessageWithIdReceived"), 2));
        // R2 was sent after R1, so when its acknowledgement is out, one for R1 would already be in
        // the list.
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

        // A supervisor's message into each of the two chats (from the workgroup, the chat's
        // session as id): the one the store refuses is neither acknowledged nor shown.
        const auto whisper = [](const char* session, const char* visitor) {
            return std::string("<message from='wg1@workgroup.xmpp.test' to='agent1@xmpp.test/pc' type='chat' id='") +
                session + "'><subject>" + visitor +
                "</subject><thread>monitor_sendmessage</thread><body>a word from above</body></message>";
        };
        m_signals->clear();
        // A new mark is needed because R2 was acknowledged once already as the visitor's message;
        // a search from the earlier one would find that stanza and return at once.
        const std::size_t whispers = server().sentCount();
        // The refused message goes first, so that the acknowledgement of the second shows that
        // both have been handled.
        server().send(whisper("R1", "vfail@xmpp.test/web"));
        server().send(whisper("R2", "vkept@xmpp.test/web"));
        QVERIFY(m_signals->waitFor(QStringLiteral("signalMonitorWhisperReceived")));
        QVERIFY(!server().waitForSent("msgpacketid='R2'", 5000, whispers).empty());
        acknowledged.clear();
        for (std::size_t i = whispers; i < server().sent().size(); ++i) {
            const std::string stanza = server().sent()[i];
            if (stanza.find("<message-ack") != std::string::npos)
                acknowledged << text(FakeServer::attribute(stanza.substr(stanza.find("<message-ack")), "msgpacketid"));
        }
        QCOMPARE(acknowledged, QStringList{"R2"});
        const QStringList shown = m_signals->argumentsOf(QStringLiteral("signalMonitorWhisperReceived"));
        QCOMPARE(shown.size(), 1);
        // Only the visitor and the session are compared; the text after them begins with the hub's
        // own wording for monitoring.
        QVERIFY2(shown.first().startsWith(QStringLiteral("vkept|R2|")), qPrintable(shown.first()));
        QVERIFY(chatRows(QStringLiteral("vfail")).isEmpty());
        // The visitor's "kept" and the supervisor's message, both stored under the visitor.
        QCOMPARE(chatRows(QStringLiteral("vkept")).size(), 2);
    }

    // A WeChat visitor's openid keeps its letter case on the wire, in a plain and in an extended
    // reply.
    void weixinAddresseesKeepTheirLetterCase()
    {
        const std::size_t before = server().sentCount();
        // Nothing has come in from this visitor, so there is no session to reply under, and the
        // plain form with thread "agent" is used.
        app().sendTxtMessage(QStringLiteral("oAbC1@weixin.xmpp.test/weixin"), QStringLiteral("plain"));
        // The text travels inside quotation marks in the body, escaped as &quot;, so they are part
        // of what is searched for.
        const std::string plain = server().waitForSent("&quot;plain&quot;", 5000, before);
        QCOMPARE(text(FakeServer::attribute(plain, "to")), QStringLiteral("oAbC1@weixin.xmpp.test/weixin"));
        QVERIFY(plain.find("<thread>agent</thread>") != std::string::npos);

        m_signals->clear();
        // An incoming message gives this visitor a session, W1, and that turns the reply below
        // into the extended form.
        server().send("<message from='oXyZ2@weixin.xmpp.test/weixin' to='agent1@xmpp.test/pc' type='chat' "
                      "id='W1'><subject>Nick</subject><body>hi</body></message>");
        QVERIFY(m_signals->waitFor(QStringLiteral("signalMessageWithIdReceived")));
        QCOMPARE(m_signals->argumentsOf(QStringLiteral("signalMessageWithIdReceived")),
                 QStringList{"oXyZ2@weixin.xmpp.test/weixin|W1|Nick|hi|Ordinary"});
        // The acknowledgement names the visitor as well and has to keep the capitals there.
        QVERIFY(
            !server().waitForSent("userjid='oXyZ2@weixin.xmpp.test/weixin' msgpacketid='W1'", 5000, before).empty());
        app().sendTxtMessage(QStringLiteral("oXyZ2@weixin.xmpp.test/weixin"), QStringLiteral("extended"));
        const std::string extended = server().waitForSent("&quot;extended&quot;", 5000, before);
        // Unlike the reply to v1, which goes to the workgroup JID, this one is addressed to the
        // visitor; the session id and userjid are carried all the same.
        QCOMPARE(text(FakeServer::attribute(extended, "to")), QStringLiteral("oXyZ2@weixin.xmpp.test/weixin"));
        QCOMPARE(text(FakeServer::attribute(extended, "id")), QStringLiteral("W1"));
        QVERIFY(extended.find("<thread>agent2</thread>") != std::string::npos);
        QVERIFY(extended.find("<userjid>oXyZ2@weixin.xmpp.test/weixin</userjid>") != std::string::npos);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated .moc has to be included
// here, after the definition.
VELMORA_FAKE_HUB_TEST_MAIN(HubChatMessagesTest)
#include "HubChatMessagesTest.moc"
