// Incoming chat messages end to end: the workgroup stand-in sends them through the rig's Prosody
// and the test reads the acknowledgement the stand-in got, the row in the local store, the
// sound request and the hub's signals in the order a window receives them.
#include "support/HubDriver.h"
#include "support/SignalRecorder.h"

#include "RigTestClient.h"
#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"
#include "storage/DatabaseManager.h"

using namespace hubtest;
using standin::Stanza;
using standin::WorkgroupStandIn;

namespace {
// Reads the bytes as UTF-8, so the Chinese text and the ids compare equal on both sides of the
// conversion.
QString text(const std::string& s)
{
    return QString::fromStdString(s);
}
} // namespace

// The test methods share one rig, one login and one local store, so nothing is reset between rows
// but the recorded signals. Rows stay apart by fresh user names and ids, and by counting rows and
// sounds from a value taken just before the message under test.
class HubIncomingMessagesTest : public QObject {
    Q_OBJECT
    testsupport::RigFixture m_rig;
    // Created only after the login has settled, so the signals of the login itself are not in the
    // record.
    std::unique_ptr<SignalRecorder> m_signals;
    // Numbers both the settling messages and the users of the rows. It only rises: ackedWith() and
    // the chat history look back over the whole run, so a repeated id or name would be satisfied
    // by an older message.
    int m_counter = 0;
    // The time the visitor sessions see, handed to them as a clock in initTestCase(). It stands
    // still until a test assigns it, which lets joinRule() move on 60 seconds without waiting.
    QDateTime m_now = QDateTime(QDate(2030, 1, 1), QTime(12, 0));

    std::string domain() { return m_rig.domain(); }
    std::string visitor(const QString& name) { return name.toStdString() + "@" + domain() + "/web"; }
    // Has no resource: incomingTable() appends "/" and the row's user, so the full address differs
    // by row while the part before the '@' stays "wg1".
    std::string workgroupSender() { return "wg1@" + m_rig.workgroupDomain(); }
    std::string agent() { return m_rig.agentFullJid("agent1"); }
    // A running total since the recording of calls began. Callers take it before and after and
    // compare the difference.
    int sounds() { return parts().callsStartingWith(QStringLiteral("sound type.wav")).size(); }

    void send(const std::string& from, const std::string& id, const std::string& thread, const std::string& subject,
              const std::string& body)
    {
        m_rig.standIn().sendMessage({from, agent(), id, subject, thread, body});
    }

    // Sends a plain message of a visitor of its own and waits for its signal and its
    // acknowledgement: everything sent before it has been handled.
    bool settle()
    {
        const std::string id = "sentinel-" + std::to_string(++m_counter);
        // The id is repeated in the body because signalMessageReceived carries no id. With it
        // there, both signals of this message can be recognised and removed below. The sender is a
        // user of its own, so the chat rows of the user under test do not change.
        send(visitor(QStringLiteral("sentinel")), id, "", "s", "sentinel " + id);
        // Waits for the second of the two signals a visitor's message gives. Once it is in the
        // record, signalMessageReceived is there too, and the removal below leaves nothing behind.
        const bool signalled = waitUntil([&] {
            for (const QString& line : m_signals->argumentsOf(QStringLiteral("signalMessageWithIdReceived")))
                if (line.contains(text(id)))
                    return true;
            return false;
        });
        // The acknowledgement goes once the row is on the disk, which the GUI thread hears in its
        // event loop: waited for with the loop running.
        const bool acked = waitUntil([&] { return ackedWith(id); });
        // Takes out both lines of the settling message, so a test can compare the whole record
        // with what its own message should give. The sound it played is not taken back: callers
        // must allow for one.
        m_signals->lines.erase(std::remove_if(m_signals->lines.begin(), m_signals->lines.end(),
                                              [&](const QString& l) { return l.contains(text(id)); }),
                               m_signals->lines.end());
        return signalled && acked;
    }

    // Each row becomes "content|issend", for example "hello|0" for a received message. The user is
    // the part of the address before the '@'.
    QStringList chatRows(const QString& user)
    {
        QStringList rows;
        for (const auto& row : app().databaseManager()->chatHistory(user))
            rows << row.content + QLatin1Char('|') + row.issend;
        return rows;
    }

    // The time stored with the user's last message, as the recorder shows a moment.
    QString storedMoment(const QString& user)
    {
        // Read after the message has settled, the last row is the one just stored. This matters
        // for agent2, whose history grows over several rows of the table.
        const auto rows = app().databaseManager()->chatHistory(user);
        if (rows.isEmpty())
            return QString();
        // The stored text is parsed and printed again through QVariant, since the signal's moment
        // is compared as text and the two spellings must agree.
        const QDateTime stored = QDateTime::fromString(rows.last().timestamp, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        return QVariant(stored).toString();
    }

    // Monitored chats are looked up by session id, not by user. The flag is 1 for what the agent
    // said and 0 for what the visitor said.
    QStringList monitorRows(const QString& session)
    {
        QStringList rows;
        for (const auto& row : app().databaseManager()->monitorHistory(session))
            rows << row.content + QLatin1Char('|') + row.fromagent;
        return rows;
    }

    // Fills in what a data row cannot know yet: the address is made per row and the texts come
    // from the running application. "signalChatSessionEnded({full}|{sid})" of the row "leave" ends
    // as the visitor's full address, a bar and "S-leave". The placeholder {stored} is left alone,
    // and incomingTable() replaces it itself.
    QString expand(QString s, const QString& full, const QString& sid)
    {
        const SystemTexts& t = app().systemTexts();
        s.replace(QLatin1String("{full}"), full).replace(QLatin1String("{sid}"), sid);
        s.replace(QLatin1String("{come}"), t.visitorCome).replace(QLatin1String("{leave}"), t.visitorLeave);
        s.replace(QLatin1String("{close}"), t.visitorCloseChatSession)
            .replace(QLatin1String("{auto}"), t.autoCloseChatSession);
        s.replace(QLatin1String("{rated}"), t.visitorRated).replace(QLatin1String("{already}"), t.visitorAlreadyRated);
        s.replace(QLatin1String("{monitor}"), t.monitor);
        return s;
    }

    bool ackedWith(const std::string& id)
    {
        return !m_rig.standIn()
                    .received(
                        [id](const Stanza& s) { return s.element == "message-ack" && s.field("msgpacketid") == id; })
                    .empty();
    }

private slots:
    void initTestCase()
    {
        // The rig must be up before the ini file is written and the login made, as both use its
        // servers. The error text is shown if it does not start.
        QVERIFY2(m_rig.start(), m_rig.error().c_str());
        QVERIFY(!m_rig.writeUserIni(QDir::currentPath().toStdString()).empty());
        // The tables expect one sound for an ordinary message, so the setting is put to a known
        // value before anything is counted.
        QVERIFY(writeConfigValue(userIniPath(), QLatin1String(ConfigKey::DoPlayMessageVoice), QStringLiteral("1")));
        // Every request of the login has reached the stand-in, so their replies come before the
        // first settling message and cannot land in the first row's record.
        QVERIFY(loginAndSettle(m_rig, QStringLiteral("agent1"), text(m_rig.server().password("agent1"))));
        m_signals = std::make_unique<SignalRecorder>(&app());
        app().visitorSessions().setClock([this] { return m_now; });
    }

    // Runs before every data row. Settling first lets late effects of the previous row arrive
    // while they can still be cleared; clearing first would let them land in the new row's record.
    // If settling fails, Qt Test skips the row.
    void init()
    {
        QVERIFY(settle());
        m_signals->clear();
    }

    // Each row is one message and all its effects. The rows that expect nothing matter as much as
    // the others: they hold that a sender not entitled to a thread leaves no row, signal, sound or
    // acknowledgement.
    void incomingTable_data()
    {
        QTest::addColumn<QString>("sender"); // "visitor", "colleague", "workgroup", "foreign"
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("thread");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("ack");
        QTest::addColumn<QStringList>("rows"); // chat rows of the user, or monitor rows of the session
        QTest::addColumn<int>("sound");
        QTest::addColumn<QStringList>("emitted");

        // The shown text and, last, the kind the hub found.
        const QStringList both{QStringLiteral("signalMessageReceived({full}|Nick|%1|%2)"),
                               QStringLiteral("signalMessageWithIdReceived({full}|{sid}|Nick|%1|%2)")};
        // A message after which the chat is over is followed by the chat's end, once.
        auto visitorRow = [&](const char* name, const char* body, const char* shown, const char* kind) {
            // The row's name also makes the session id, so the names must differ: "join" is sent
            // with the id "S-join".
            const QString text = QString::fromUtf8(shown);
            // Both values go into one arg() call, which replaces them in a single pass, so a '%'
            // followed by a digit in the shown text would not be taken for a placeholder.
            QStringList signalled{both[0].arg(text, kind), both[1].arg(text, kind)};
            // Leave, Close and AutoClose give a third signal after the two of the message.
            // incomingTable() also reads from its presence that the sender's session must be gone.
            if (QByteArrayList{"Leave", "Close", "AutoClose"}.contains(kind))
                signalled << QStringLiteral("signalChatSessionEnded({full}|{sid})");
            // clang-format off
            QTest::newRow(name) << "visitor" << "S-" + QString::fromLatin1(name) << "" << "Nick"
                                << QString::fromUtf8(body) << true << QStringList{text + "|0"} << 1
                                << signalled;
            // clang-format on
        };
        // Text beyond ASCII must come back unchanged from the stanza, the store and the signals
        // alike.
        visitorRow("visitor text", "你好, agent", "你好, agent", "Ordinary");
        visitorRow("join", "system_info:visitor_join_chat_session", "{come}", "Join");
        visitorRow("leave", "system_info:visitor_leave_chat_session", "{leave}", "Leave");
        visitorRow("close", "system_info:visitor_close_chat_session", "{close}", "Close");
        visitorRow("auto close", "system_info:auto_close_chat_session", "{auto}", "AutoClose");
        visitorRow("rated", "system_info:visitor_rated", "{rated}", "Rated");
        visitorRow("already rated", "system_info:visitor_already_rated", "{already}", "AlreadyRated");
        // Keywords are matched by case: with a capital S the body is shown and stored as it was
        // typed, and its kind is Ordinary.
        visitorRow("capital S is no keyword", "System_info:visitor_join_chat_session",
                   "System_info:visitor_join_chat_session", "Ordinary");
        // clang-format off
        QTest::newRow("web join") << "visitor" << "S-web" << "" << "Nick__1.2.3.4__杭州"
                                  << "system_info:visitor_join_chat_session2 more" << true << QStringList{"{come}|0"} << 0
                                  << QStringList{"signalWebUserJoinChat({full}|{sid}|Nick|1.2.3.4|杭州)"};
        // The subject is cut at "__" into nickname, address and place. With "Nick" alone the last
        // two are empty, which gives "Nick||", and the join is still signalled.
        QTest::newRow("web join, short subject") << "visitor" << "S-web2" << "" << "Nick"
                                  << "system_info:visitor_join_chat_session2" << true << QStringList{"{come}|0"} << 0
                                  << QStringList{"signalWebUserJoinChat({full}|{sid}|Nick||)"};
        // Without an id there is nothing to acknowledge, yet the message is stored, sounded and
        // signalled with an empty session id.
        QTest::newRow("no id: no ack") << "visitor" << "" << "" << "Nick" << "hello" << false
                                       << QStringList{"hello|0"} << 1
                                       << QStringList{"signalMessageReceived({full}|Nick|hello|Ordinary)",
                                              "signalMessageWithIdReceived({full}||Nick|hello|Ordinary)"};
        // A colleague's message gives the internal signal alone. In place of a session id and a
        // kind it carries the time stored with the row, known only once the message has been
        // handled.
        QTest::newRow("colleague agent2") << "colleague" << "C-1" << "agent2" << "Nick" << "hi" << true
                                          << QStringList{"hi|0"} << 1
                                          << QStringList{"signalInternalMessageReceived({full}|Nick|hi|{stored})"};
        // The thread may be in capitals and the message is still taken as a colleague's.
        QTest::newRow("colleague AGENT") << "colleague" << "C-2" << "AGENT" << "Nick" << "hey" << true
                                         << QStringList{"hey|0"} << 1
                                         << QStringList{"signalInternalMessageReceived({full}|Nick|hey|{stored})"};
        // The supervisor's copy of what an agent said: stored under the session with the flag 1,
        // signalled without the sender's address, and silent.
        QTest::newRow("monitor to visitor") << "workgroup" << "M-1" << "monitor_to_visitor" << "Nick" << "a says"
                                            << true << QStringList{"a says|1"} << 0
                                            << QStringList{"signalMonitorMessageFromAgent({sid}|a says|Ordinary)"};
        QTest::newRow("monitor to agent") << "workgroup" << "M-2" << "monitor_to_agent" << "Nick" << "v says" << true
                                          << QStringList{"v says|0"} << 0
                                          << QStringList{"signalMonitorMessageFromVisitor({sid}|v says|Ordinary)"};
        // The supervisor's message for a chat this agent does not have: no visitor of its own,
        // acknowledged all the same (it was delivered).
        QTest::newRow("supervisor, no chat of the agent") << "workgroup" << "M-3" << "monitor_sendmessage" << "Nick"
                                    << "take care" << true << QStringList{} << 0 << QStringList{};
        // The thread is cut at "_": after "notice" come 0 for urgent, then 7, 1, bob and the date,
        // which the signal carries in that order around the title and content. Notices are sounded
        // but neither stored as chat nor acknowledged.
        QTest::newRow("urgent notice") << "workgroup" << "N-1" << "notice_0_7_1_bob_2030-01-01" << "Title"
                                       << "Content" << false << QStringList{} << 1
                                       << QStringList{"signalNoticeUrgent(7|Title|Content|1|bob|2030-01-01)"};
        // Here 1 selects the common notice. The thread stops after the 8, and the three values it
        // lacks are signalled as empty.
        QTest::newRow("common notice, short") << "workgroup" << "N-2" << "notice_1_8" << "Title" << "Content" << false
                                              << QStringList{} << 1
                                              << QStringList{"signalNoticeCommon(8|Title|Content|||)"};
        // The last piece is the date and all between the 0 and the date is the sender, so
        // "bob_smith" keeps its underscore.
        QTest::newRow("notice, _ in the sender") << "workgroup" << "N-3" << "notice_1_9_0_bob_smith_2030-02-02"
                                                 << "Title" << "Content" << false << QStringList{} << 1
                                                 << QStringList{"signalNoticeCommon(9|Title|Content|0|bob_smith|2030-02-02)"};
        QTest::newRow("foreign: visitor text from the tag service") << "foreign" << "F-1" << "" << "Nick" << "spam"
                                                                    << false << QStringList{} << 0 << QStringList{};
        // The thread alone does not make a notice: the same form that works from the workgroup's
        // address is dropped when a colleague sends it.
        QTest::newRow("foreign: notice from a colleague") << "colleague" << "F-2" << "notice_0_1_0_x_y" << "T"
                                                          << "fake" << false << QStringList{} << 0 << QStringList{};
        QTest::newRow("foreign: monitoring from a visitor") << "visitor" << "F-3" << "monitor_to_agent" << "T"
                                                            << "fake" << false << QStringList{} << 0 << QStringList{};
        // clang-format on
    }

    void incomingTable()
    {
        QFETCH(QString, sender);
        QFETCH(QString, id);
        QFETCH(QString, thread);
        QFETCH(QString, subject);
        QFETCH(QString, body);
        QFETCH(bool, ack);
        QFETCH(QStringList, rows);
        QFETCH(int, sound);
        QFETCH(QStringList, emitted);

        // The init() of each row raises the counter as well, so the numbers have gaps but do not
        // repeat.
        const QString user = QStringLiteral("v%1").arg(++m_counter);
        std::string from;
        if (sender == QLatin1String("visitor"))
            from = visitor(user);
        else if (sender == QLatin1String("colleague"))
            from = "agent2@" + domain() + "/pc";
        else if (sender == QLatin1String("workgroup"))
            from = workgroupSender() + "/" + user.toStdString();
        else
            from = user.toStdString() + "@" + m_rig.tagDomain() + "/web";
        const QString full = text(from);
        // For the workgroup's messages this gives "wg1", for a visitor's the row's own user, such
        // as "v5".
        const QString storedUser = full.section(QLatin1Char('@'), 0, 0);
        const int soundsBefore = sounds();
        // agent2 and wg1 are shared by several rows, so only what is stored beyond this count
        // belongs to the message under test.
        const int rowsBefore = chatRows(storedUser).size();
        send(from, id.toStdString(), thread.toStdString(), subject.toStdString(), body.toStdString());
        // Settling is what makes the rows that expect nothing meaningful: the later message has
        // been handled, so an effect of the earlier one would have shown by now.
        QVERIFY(settle());

        QStringList expected;
        for (const QString& s : emitted)
            expected << expand(s, full, id).replace(QLatin1String("{stored}"), storedMoment(storedUser));
        // The whole record is compared, so an extra signal or a changed order fails as well as a
        // missing one.
        QCOMPARE(m_signals->lines, expected);
        QCOMPARE(sounds() - soundsBefore - 1, sound); // the settling message plays one
        QCOMPARE(ackedWith(id.toStdString()), ack && !id.isEmpty());
        QStringList expectedRows;
        for (const QString& r : rows)
            expectedRows << expand(r, full, id);
        if (thread.startsWith(QLatin1String("monitor_to")))
            QCOMPARE(monitorRows(id), expectedRows);
        else
            QCOMPARE(chatRows(storedUser).mid(rowsBefore), expectedRows);
        // Each message but the supervisor's (which belongs to a chat, never to a visitor of its
        // own) holds its session id for its sender, until a message that ends the chat.
        const bool ended = !emitted.filter(QStringLiteral("signalChatSessionEnded")).isEmpty();
        // For the row "leave" no session may be left, for "web join" it must be "S-web". Rows
        // without an acknowledgement are passed over, as they have no id or are not chat messages.
        if (ack && thread != QLatin1String("monitor_sendmessage"))
            QCOMPARE(app().visitorSessions().sessionId(storedUser).value_or(QStringLiteral("<none>")),
                     ended ? QStringLiteral("<none>") : id);
    }

    // A second join soon after the first is accepted at once, unless a message came in between.
    // Each row gives the gap in seconds on the test's clock.
    void joinRule_data()
    {
        QTest::addColumn<int>("secondAfterSeconds");
        QTest::addColumn<bool>("messageBetween");
        QTest::addColumn<bool>("web");
        QTest::addColumn<bool>("acceptedAtOnce");
        // clang-format off
        QTest::newRow("10 s") << 10 << false << false << true;
        QTest::newRow("10 s, web") << 10 << false << true << true;
        QTest::newRow("59 s") << 59 << false << false << true;
        QTest::newRow("60 s") << 60 << false << false << false; // the window is shorter than 60 s
        QTest::newRow("70 s") << 70 << false << false << false;
        QTest::newRow("10 s, a message in between") << 10 << true << false << false;
        // clang-format on
    }

    void joinRule()
    {
        QFETCH(int, secondAfterSeconds);
        QFETCH(bool, messageBetween);
        QFETCH(bool, web);
        QFETCH(bool, acceptedAtOnce);
        const QString user = QStringLiteral("joiner%1").arg(++m_counter);
        const std::string from = visitor(user);
        const std::string body =
            web ? "system_info:visitor_join_chat_session2" : "system_info:visitor_join_chat_session";
        const std::string subject = web ? "Rose__5.6.7.8__Town" : "Rose";
        // Kept for two uses: the later joins are timed from it, and the clock is set back to it at
        // the end, so each row starts at the same time.
        const QDateTime first = m_now;
        send(from, "J1-" + user.toStdString(), "", subject, body);
        QVERIFY(settle());
        if (messageBetween) {
            send(from, "J1b-" + user.toStdString(), "", subject, "still here");
            QVERIFY(settle());
        }
        // Moved only after the first join has settled, as that join must be handled at the earlier
        // time.
        m_now = first.addSecs(secondAfterSeconds);
        // Settling removes only its own lines, so the signals of the first join are still recorded
        // and would be compared with those of the second.
        m_signals->clear();
        const int rowsBefore = chatRows(user).size();
        const long before = m_rig.standIn().lastSequence();
        const std::string secondId = "J2-" + user.toStdString();
        send(from, secondId, "", subject, body);
        QVERIFY(settle());

        const QString full = text(from);
        QStringList expected;
        // A web join is signalled whether or not it is accepted at once. A plain join accepted at
        // once gives no signal, and neither kind is then stored: "10 s" expects an empty record,
        // no new row and one accept3.
        if (web)
            expected << QStringLiteral("signalWebUserJoinChat(%1|%2|Rose|5.6.7.8|Town)").arg(full, text(secondId));
        if (!acceptedAtOnce && !web)
            expected << QStringLiteral("signalMessageReceived(%1|Rose|%2|Join)").arg(full, app().systemTexts().visitorCome)
                     << QStringLiteral("signalMessageWithIdReceived(%1|%2|Rose|%3|Join)")
                            .arg(full, text(secondId), app().systemTexts().visitorCome);
        QCOMPARE(m_signals->lines, expected);
        QCOMPARE(chatRows(user).size() - rowsBefore, acceptedAtOnce ? 0 : 1);
        // A request posted after any accept arrives after it.
        const long barrier = m_rig.standIn().lastSequence();
        // The wait starts from the sequence read just before, so a rank request of the login or of
        // an earlier row cannot end it too soon.
        app().sendWorkgroupAgentRank();
        QVERIFY(!waitForStandIn(m_rig, WorkgroupStandIn::iqElement("rank"), 1, barrier).empty());
        const auto accepts =
            m_rig.standIn().received([&](const Stanza& s) { return s.sequence > before && s.element == "accept3"; });
        QCOMPARE(int(accepts.size()), acceptedAtOnce ? 1 : 0);
        // Guards the reads of the first entry below, since the list is empty when no accept was
        // expected.
        if (acceptedAtOnce) {
            QCOMPARE(accepts[0].id, secondId);
            QCOMPARE(accepts[0].field("chatsessionid"), secondId);
            QCOMPARE(accepts[0].field("nickname"), std::string("Rose")); // the first part of a web subject
            // The accept names the visitor by the bare address, without the "/web" the message
            // came from.
            QCOMPARE(accepts[0].field("userjid"), user.toStdString() + "@" + domain());
        }
        if (secondAfterSeconds >= 60) {
            // The entry keeps the time of the first join: five seconds later is still no repeat.
            m_now = first.addSecs(secondAfterSeconds + 5);
            // For "60 s" the joins come at 12:00:00, 12:01:00 and 12:01:05. The third is 5 seconds
            // after the second but 65 after the first. Had the second renewed the entry, the third
            // would be accepted and store no row.
            send(from, "J3-" + user.toStdString(), "", subject, body);
            QVERIFY(settle());
            QCOMPARE(chatRows(user).size() - rowsBefore, 2);
        }
        m_now = first;
    }

    void messageSoundFollowsTheSetting_data()
    {
        QTest::addColumn<QString>("value"); // empty: no key
        QTest::addColumn<int>("sounds");
        // clang-format off
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("1") << "1" << 1;
        // With no key in the file the sound is on, as with "1".
        QTest::newRow("missing") << QString() << 1;
        // clang-format on
    }

    void messageSoundFollowsTheSetting()
    {
        QFETCH(QString, value);
        QFETCH(int, sounds);
        QSettings ini(userIniPath(), QSettings::IniFormat);
        if (value.isEmpty())
            ini.remove(QStringLiteral("config/doPlayMessageVoice"));
        else
            QVERIFY(writeConfigValue(userIniPath(), QLatin1String(ConfigKey::DoPlayMessageVoice), value));
        // The fetched value hides the method of the same name, hence the explicit this.
        const int before = this->sounds();
        // The settling message is itself the one measured here: an ordinary visitor's message that
        // plays one sound or none.
        QVERIFY(settle());
        QCOMPARE(this->sounds() - before, sounds);
        // Put back because the other tests count on sounds being played.
        QVERIFY(writeConfigValue(userIniPath(), QLatin1String(ConfigKey::DoPlayMessageVoice), QStringLiteral("1")));
    }

    void roomMessages()
    {
        const std::string room = "hist@" + m_rig.server().conferenceDomain();
        // Rooms are stored under the name before the '@', so "hist" finds the rows of the whole
        // address.
        auto groupRows = [] {
            QStringList rows;
            for (const auto& row : app().databaseManager()->groupChatHistory(QStringLiteral("hist")))
                rows << row.content + QLatin1Char('|') + row.issend;
            return rows;
        };
        // Each signal carries the time stored with its message.
        auto storedMoments = [] {
            QStringList moments;
            for (const auto& row : app().databaseManager()->groupChatHistory(QStringLiteral("hist")))
                moments << QVariant(QDateTime::fromString(row.timestamp, QStringLiteral("yyyy-MM-dd hh:mm:ss")))
                               .toString();
            return moments;
        };
        // The body is captured by value, since the returned predicate outlives the argument it was
        // made from.
        auto isBody = [](const std::string& body) {
            return [body](const Stanza& s) { return s.kind == "message" && s.body == body; };
        };
        // carol and echo are two connections of the account agent2. The room tells them apart by
        // the nick at the end of the address in their presence.
        testsupport::RigTestClient carol(m_rig.server(), "agent2", "carol");
        QVERIFY(carol.login());
        carol.sendXml("<presence to='" + room + "/carol'><x xmlns='http://jabber.org/protocol/muc'/></presence>");
        carol.sendXml("<message to='" + room + "' type='groupchat'><body>old</body></message>");
        // Waits until the room has sent "old" back, so that it is history by the time the agent
        // joins and not a live message.
        carol.waitFor(isBody("old"));

        // The agent joins: the room replays "old" with a delay, which is ignored.
        app().joinChatGroup(text(room));
        // Both sides have to make progress here: the clients are pumped inside the condition while
        // the application's signal is awaited.
        QVERIFY(waitUntil([&] {
            carol.pump(2);
            return !m_signals->argumentsOf(QStringLiteral("signalMUCPresence")).isEmpty();
        }));
        QCOMPARE(m_signals->argumentsOf(QStringLiteral("signalMUCPresence")).first(), text(room) + "||");

        // A colleague whose nick is the agent's user name in another letter case is not the agent:
        // only messages under the nick the room gave the agent are its own echo.
        const int soundsBefore = sounds();
        testsupport::RigTestClient echo(m_rig.server(), "agent2", "echo");
        QVERIFY(echo.login());
        echo.sendXml("<presence to='" + room + "/AGENT1'><x xmlns='http://jabber.org/protocol/muc'/></presence>");
        echo.sendXml("<message to='" + room + "' type='groupchat'><body>mine</body></message>");
        // Waiting for "mine" before carol writes fixes the order of the two messages, which the
        // rows and signals below depend on.
        echo.waitFor(isBody("mine"));
        carol.sendXml("<message to='" + room + "' type='groupchat'><body>new 你好</body></message>");
        QVERIFY(waitUntil([&] {
            carol.pump(2);
            echo.pump(2);
            return m_signals->argumentsOf(QStringLiteral("signalMUCMessage")).size() == 2;
        }));
        // Group rows hold the nick and the text joined by a colon. The list also shows that the
        // replayed "old" was not stored.
        QCOMPARE(groupRows(), (QStringList{"AGENT1:mine|0", "carol:new 你好|0"}));
        const QStringList moments = storedMoments();
        QCOMPARE(m_signals->argumentsOf(QStringLiteral("signalMUCMessage")),
                 (QStringList{"hist|AGENT1|mine|" + moments.at(0), "hist|carol|new 你好|" + moments.at(1)}));
        // Counted from after the join and with no settling message in between, so the two sounds
        // are those of "mine" and "new 你好".
        QCOMPARE(sounds() - soundsBefore, 2);
    }
};

VELMORA_HUB_TEST_MAIN(HubIncomingMessagesTest)
#include "HubIncomingMessagesTest.moc"
