// The monitor of current chats over the hub's fake connection: the service's current chats
// (literal answers) grouped by workgroup and listed once per session, a refresh that keeps
// what is monitored, the tab filled at its first showing, start and stop with their literal requests, the input usable only for a
// monitored chat on view, what the supervisor sends and stores, relayed messages shown only in
// their own chat and stored once, the role rule, and screenshots in English and Chinese.
#include "support/NoticeTestKit.h"

#include "collab/ChatInternalMonitorLeftWidget.h"
#include "collab/ChatInternalMonitorMRWidget.h"
#include "collab/ChatInternalMonitorTopWidget.h"
#include "collab/ChatInternalMonitorWidget.h"
#include "collab/ChatInternalRosterItem.h"
#include "collab/ChatInternalRosterListView.h"
#include "composer/CapscreenWidget.h"
#include "composer/ChatInputToolbarWidget.h"
#include "composer/ChatMessageRecordsWidget.h"
#include "storage/DatabaseManager.h"
#include "storage/OutsideText.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

using namespace backofficetest;
using namespace qualitytest;
using namespace noticetest;

namespace {

void currentChat(const QString& workgroup, const QString& nick, const QString& session, const QString& visitor,
                 const QString& agent, const QString& agentNick)
{
    answer(QStringLiteral("<monitor-currentchats workgroupname='%1' workgroupnickname='%2' userjid='%3' "
                          "chatsessionid='%4' agentname='%5' agentnickname='%6'/>")
               .arg(workgroup, nick, visitor, session, agent, agentNick));
}

// The relayed message of a monitored chat: the visitor's ("monitor_to_agent") or the agent's;
// the message id is the chat's session id.
void relay(const std::string& thread, const std::string& session, const std::string& body)
{
    testkit::server().send("<message from='workgroup.xmpp.test' to='agent1@xmpp.test/pc' type='chat' id='" + session +
                           "'><thread>" + thread + "</thread><body>" + body + "</body></message>");
}

// The service refuses the join of this chat (an error reply to that request's id).
void refuseJoin(const QString& session)
{
    const std::vector<std::string> sent = testkit::server().sent();
    for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
        const QString stanza = QString::fromStdString(*it);
        if (!stanza.contains("<monitor-join") || !stanza.contains("chatsessionid='" + session + "'"))
            continue;
        const QString id = QRegularExpression(QStringLiteral("id='([^']*)'")).match(stanza).captured(1);
        testkit::server().send("<iq type='error' id='" + id.toStdString() +
                               "' from='workgroup.xmpp.test' to='agent1@xmpp.test/pc'><error type='cancel'>"
                               "<not-allowed xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>");
        return;
    }
    QFAIL("no join of this chat was sent");
}

QStringList tree(const QStandardItemModel& model)
{
    QStringList rows;
    for (int g = 0; g < model.rowCount(); ++g) {
        QStandardItem* group = model.item(g);
        QStringList chats;
        for (int c = 0; c < group->rowCount(); ++c)
            chats << group->child(c)->data(ChatInternalRosterItem::RosterSessionIdRole).toString() + ":" +
                    withoutIsolates(group->child(c)->data(ChatInternalRosterItem::RosterNameRole).toString());
        rows << withoutIsolates(group->text()) + "[" + chats.join(' ') + "]";
    }
    return rows;
}

QStringList stored(const QString& session)
{
    QStringList rows;
    for (const MonitorMessageTableRow& row : testkit::app().databaseManager()->monitorHistory(session))
        rows << row.content + "|" + row.fromagent;
    return rows;
}

} // namespace

class ChatInternalMonitorWidgetTest : public QObject {
    Q_OBJECT

    void click(ChatInternalMonitorMRWidget& view, const QString& session)
    {
        const QModelIndex index = view.chatIndex(session);
        QVERIFY(index.isValid());
        view.treeView()->setCurrentIndex(index);
        view.slotRosterClicked(index);
    }
    bool inputUsable(ChatInternalMonitorMRWidget& view)
    {
        return view.inputEdit()->isEnabled() && view.sendButton()->isEnabled() && view.toolbar()->isEnabled();
    }
    void fillTree(ChatInternalMonitorMRWidget& view)
    {
        view.refreshCurrentChatButton()->click();
        currentChat("wg1", "Support", "S1", "v1@xmpp.test/web", "agent2", "Li");
        currentChat("wg1", "Support", "S1", "v1@xmpp.test/web", "agent2", "Li"); // once only
        currentChat("wg1", "Support", "S2", "v2@xmpp.test/web", "agent3", "  ");
        currentChat("wg2", " ", "S3", "v3@xmpp.test/web", "agent4", "Wang");
        settleAnswers();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(useApplicationStyleSheet());
        useLanguage("en");
        QVERIFY(logIn());
    }
    void init()
    {
        // What the test before left owed (the acknowledgements of relayed messages, which wait for
        // the disk) is on the wire before this test counts its own requests.
        QVERIFY(testkit::settle());
        QVERIFY(writeConfigValue(userIniPath(), "isdebug", "false"));
    }

    void currentChatsGroupedOncePerSession()
    {
        ChatInternalMonitorMRWidget view;
        QCOMPARE(view.model()->rowCount(), 0); // nothing until the first refresh
        QVERIFY(!inputUsable(view));
        const std::size_t before = testkit::server().sentCount();
        fillTree(view);
        QCOMPARE(workgroupRequestsSince(before), QStringList{"<monitor-currentchats" + kWg + "/>"});
        QCOMPARE(tree(*view.model()), (QStringList{"Support[S1:Li S2:agent3]", "wg2[S3:Wang]"}));
        QVERIFY(view.treeView()->isExpanded(view.model()->index(0, 0)));
    }

    void monitoringAChat()
    {
        ChatInternalMonitorMRWidget view;
        fillTree(view);
        ChatInternalMonitorTopWidget* header = view.topWidget();
        header->startButton()->click(); // no chat chosen: nothing
        QVERIFY(header->monitoredSessions().isEmpty());

        click(view, "S1");
        QCOMPARE(header->nameButton()->text(), outsideText("Li"));
        QCOMPARE(view.chosenVisitorJid(), QString("v1@xmpp.test/web"));
        QCOMPARE(view.chosenAgentName(), QString("agent2"));
        QVERIFY(!inputUsable(view));
        std::size_t before = testkit::server().sentCount();
        header->startButton()->click();
        QVERIFY(waitForRequests(before, 1));
        QCOMPARE(workgroupRequestsSince(before), QStringList{"<monitor-join" + kWg + " chatsessionid='S1'/>"});
        QVERIFY(inputUsable(view));
        QVERIFY(header->stopButton()->isVisibleTo(&view) && !header->startButton()->isVisibleTo(&view));

        // Another chat on view: not monitored, so nothing can be written to it.
        click(view, "S2");
        QVERIFY(header->startButton()->isVisibleTo(&view));
        QVERIFY(!inputUsable(view));
        // A workgroup row: no chat at all.
        click(view, "S1");
        view.slotRosterClicked(view.model()->index(0, 0));
        QVERIFY(view.currentSessionId().isEmpty());
        QVERIFY(!inputUsable(view));

        // A refresh keeps what is monitored.
        click(view, "S1");
        fillTree(view);
        QCOMPARE(tree(*view.model()).size(), 2);
        click(view, "S1");
        QVERIFY(header->stopButton()->isVisibleTo(&view));
        QVERIFY(inputUsable(view));

        // Sending: unchanged text, stored once under the chat; blank text is not sent.
        before = testkit::server().sentCount();
        view.inputEdit()->setPlainText("  please <check> & refund ");
        view.sendButton()->click();
        view.inputEdit()->setPlainText(" \n ");
        view.sendButton()->click();
        view.inputEdit()->setPlainText("line");
        QTest::keyClick(view.inputEdit(), Qt::Key_Return, Qt::ShiftModifier);
        view.inputEdit()->setPlainText("pad");
        QTest::keyClick(view.inputEdit(), Qt::Key_Enter); // the keypad's Enter does not send
        QVERIFY(waitForRequests(before, 2));
        settleAnswers();
        QCOMPARE(workgroupRequestsSince(before),
                 (QStringList{"<monitor-sendmessage" + kWg +
                                  " chatsessionid='S1' content='  please &lt;check&gt; &amp; refund '/>",
                              "<monitor-sendmessage" + kWg + " chatsessionid='S1' content='line'/>"}));
        QCOMPARE(stored("S1"), (QStringList{"  please <check> & refund |1", "line|1"}));
        QCOMPARE(view.transcript()->messageCount(), 2);

        // A picture: its uploaded address is sent and stored, and shown (not the local file).
        view.slotNetworkUploadFinished("http://files.test/p.png", "/tmp/p'q.png", QString(),
                                       view.toolbar()->peerSessionId());
        QVERIFY(waitForRequests(before, 3));
        QCOMPARE(workgroupRequestsSince(before).at(2),
                 "<monitor-sendmessage" + kWg + " chatsessionid='S1' content='http://files.test/p.png'/>");
        const QString picture = transcripttest::bubbles(*view.transcript()).last().html;
        QVERIFY2(picture.contains("http://files.test/p.png") && !picture.contains("p'q.png"), qPrintable(picture));

        // Stop: the input goes, the request names the chat.
        before = testkit::server().sentCount();
        header->stopButton()->click();
        QVERIFY(waitForRequests(before, 1));
        QCOMPARE(workgroupRequestsSince(before), QStringList{"<monitor-stop" + kWg + " chatsessionid='S1'/>"});
        QVERIFY(!inputUsable(view));
        QVERIFY(header->monitoredSessions().isEmpty());
    }

    // With the connection down, neither a join nor a stop can go out: each is refused with a
    // message, and the chat stays as it was (not monitored; monitored).
    void joinAndStopWhileDownChangeNothing()
    {
        ChatInternalMonitorMRWidget view;
        fillTree(view);
        ChatInternalMonitorTopWidget* header = view.topWidget();
        click(view, "S2");
        std::size_t before = testkit::server().sentCount();
        header->startButton()->click();
        QVERIFY(waitForRequests(before, 1)); // S2 monitored while up
        click(view, "S3");
        QSignalSpy down(&testkit::app(), &SingleApplication::signalDisconnected);
        testkit::server().dropConnection();
        QVERIFY(waitUntil([&] { return !down.isEmpty(); }, 5000));
        const QString offline = QCoreApplication::translate("QualityMessageBox", "isOfflineCantChangeChat");

        before = testkit::server().sentCount();
        header->startButton()->click();
        QCOMPARE(openInformationTexts(), QStringList{offline});
        closeInformationBoxes();
        QCOMPARE(header->monitoredSessions(), QStringList{"S2"});
        QVERIFY(header->startButton()->isVisibleTo(&view));
        QVERIFY(!inputUsable(view));

        click(view, "S2");
        header->stopButton()->click();
        QCOMPARE(openInformationTexts(), QStringList{offline});
        closeInformationBoxes();
        QCOMPARE(header->monitoredSessions(), QStringList{"S2"});
        QVERIFY(header->stopButton()->isVisibleTo(&view));
        QCOMPARE(testkit::server().sentCount(), before);
        QVERIFY(testkit::stayLoggedIn());
    }

    void pictureGoesToTheChatItWasPickedIn()
    {
        ChatInternalMonitorMRWidget view;
        fillTree(view);
        for (const QString& session : {QString("S1"), QString("S2")}) {
            click(view, session);
            view.topWidget()->startButton()->click();
        }
        settleAnswers();
        click(view, "S1");
        const QString pickedIn = view.toolbar()->peerSessionId(); // as the upload records it
        QCOMPARE(pickedIn, QString("S1"));
        click(view, "S2"); // the supervisor opens another chat before the answer comes
        const int shownOfS2 = view.transcript()->messageCount();
        const std::size_t before = testkit::server().sentCount();
        emit view.toolbar()->signalNetworkUploadFinished("http://files.test/late.png", "/tmp/late.png", QString(),
                                                         pickedIn);
        QVERIFY(waitForRequests(before, 1));
        settleAnswers();
        QCOMPARE(
            workgroupRequestsSince(before),
            QStringList{"<monitor-sendmessage" + kWg + " chatsessionid='S1' content='http://files.test/late.png'/>"});
        QVERIFY(stored("S1").contains("http://files.test/late.png|1"));
        QVERIFY(!stored("S2").contains("http://files.test/late.png|1"));
        QCOMPARE(view.transcript()->messageCount(), shownOfS2);
    }

    // A refusal names its chat by the request it answers, in whatever order the answers come.
    // Start S1, then S2; one of them is refused: that one is taken back, the other stays
    // monitored with its input. The other's join accepted, then S3 started and refused: the
    // other stays. At the end of the agent's session nothing is monitored or listed.
    void refusedJoinNamesItsChat_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("kept");
        QTest::newRow("the first join refused") << "S1"
                                                << "S2";
        QTest::newRow("the second join refused first") << "S2"
                                                       << "S1";
    }
    void refusedJoinNamesItsChat()
    {
        QFETCH(QString, refused);
        QFETCH(QString, kept);
        ChatInternalMonitorMRWidget view;
        fillTree(view);
        ChatInternalMonitorTopWidget* header = view.topWidget();
        const std::size_t before = testkit::server().sentCount();
        click(view, "S1");
        header->startButton()->click();
        click(view, "S2");
        header->startButton()->click();
        QVERIFY(waitForRequests(before, 2));
        refuseJoin(refused);
        settleAnswers();
        QCOMPARE(header->monitoredSessions(), QStringList{kept});
        click(view, kept);
        QVERIFY(inputUsable(view));
        click(view, refused);
        QVERIFY(!inputUsable(view));
        QVERIFY(header->startButton()->isVisibleTo(&view));

        answer(QStringLiteral("<monitor-join chatsessionid='%1' status='success'/>").arg(kept));
        click(view, "S3");
        header->startButton()->click();
        QVERIFY(waitForRequests(before, 3));
        refuseJoin("S3");
        settleAnswers();
        QCOMPARE(header->monitoredSessions(), QStringList{kept});
        click(view, kept);
        QVERIFY(inputUsable(view));

        emit testkit::app().signalAgentSessionEnded();
        QVERIFY(header->monitoredSessions().isEmpty());
        QCOMPARE(view.model()->rowCount(), 0);
        QVERIFY(view.currentSessionId().isEmpty());
        QVERIFY(!inputUsable(view));
    }

    // The same chat started, stopped and started again: the service refuses the later join and
    // accepts the earlier one. Each answer reaches the join it answers (its IQ id), so the chat
    // is no longer monitored; answered by the chat instead, the refusal went to the stopped join
    // and the acceptance to the refused one, and the chat stayed monitored.
    void theLaterJoinOfAChatRefused()
    {
        ChatInternalMonitorMRWidget view;
        fillTree(view);
        ChatInternalMonitorTopWidget* header = view.topWidget();
        const std::size_t before = testkit::server().sentCount();
        click(view, "S2");
        header->startButton()->click();
        header->stopButton()->click();
        header->startButton()->click();
        QVERIFY(waitForRequests(before, 3));
        std::vector<std::string> joins;
        const std::vector<std::string> sent = testkit::server().sent();
        for (std::size_t i = before; i < sent.size(); ++i)
            if (sent[i].find("<monitor-join") != std::string::npos)
                joins.push_back(testkit::server().attribute(sent[i], "id"));
        QCOMPARE(joins.size(), std::size_t(2));
        QVERIFY(header->isMonitored("S2"));

        refuseJoin("S2"); // the later join
        answerTo(joins.front(), QStringLiteral("<monitor-join chatsessionid='S2' status='success'/>"));
        settleAnswers();
        QVERIFY(!header->isMonitored("S2"));
        QVERIFY(!inputUsable(view));
        QVERIFY(header->startButton()->isVisibleTo(&view));
    }

    void relayedMessagesOnlyInTheirOwnChat()
    {
        ChatInternalMonitorMRWidget view;
        fillTree(view);
        click(view, "S3");
        view.topWidget()->startButton()->click();
        const int shownBefore = view.transcript()->messageCount();
        relay("monitor_to_agent", "S3", "where is my parcel");
        relay("monitor_to_visitor", "S3", "on its way");
        relay("monitor_to_agent", "S2", "another chat");
        QVERIFY(waitUntil([&] { return stored("S2").size() == 1; }));
        settleAnswers();
        QCOMPARE(view.transcript()->messageCount(), shownBefore + 2);
        QVERIFY(view.transcript()->document().contains("visitor:where is my parcel"));
        QVERIFY(view.transcript()->document().contains("agent:on its way"));
        QVERIFY(!view.transcript()->document().contains("another chat"));
        // Stored once each, under its own chat, by the hub.
        QCOMPARE(stored("S3"), (QStringList{"where is my parcel|0", "on its way|1"}));
        QCOMPARE(stored("S2"), QStringList{"another chat|0"});
    }

    void statistics()
    {
        QVERIFY(writeConfigValue(userIniPath(), "isdebug", "true"));
        ChatInternalMonitorWidget monitor;
        QVERIFY(!monitor.leftWidget()->isHidden());
        const std::size_t before = testkit::server().sentCount();
        monitor.leftWidget()->refreshStatsButton()->click();
        QVERIFY(waitForRequests(before, 1));
        QCOMPARE(workgroupRequestsSince(before), QStringList{"<monitor-stats" + kWg + "/>"});
        answer("<monitor-stats queuing='3' chatting='12' online='5' offline='&lt;b&gt;2'/>");
        QVERIFY(waitUntil([&] { return monitor.leftWidget()->values().first() == "3"; }));
        QCOMPARE(monitor.leftWidget()->values(), (QStringList{"3", "12", "5", "<b>2"}));
        QVERIFY(writeConfigValue(userIniPath(), "isdebug", "false"));
        ChatInternalMonitorWidget plain;
        QVERIFY(plain.leftWidget()->isHidden());
    }

    // The tab filled at its first showing: the current chats and (where they show) the
    // statistics asked for once; showing it again asks nothing more.
    void firstShowingAsks()
    {
        QVERIFY(writeConfigValue(userIniPath(), "isdebug", "true"));
        ChatInternalMonitorWidget monitor;
        const std::size_t before = testkit::server().sentCount();
        monitor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&monitor));
        QVERIFY2(waitForRequests(before, 2), qPrintable(workgroupRequestsSince(before).join(' ')));
        QStringList asked = workgroupRequestsSince(before);
        asked.sort();
        QCOMPARE(asked, (QStringList{"<monitor-currentchats" + kWg + "/>", "<monitor-stats" + kWg + "/>"}));
        currentChat("wg1", "Support", "S1", "v1@xmpp.test/web", "agent2", "Li");
        answer("<monitor-stats queuing='0' chatting='1' online='3' offline='2'/>");
        settleAnswers();
        QCOMPARE(tree(*monitor.monitorWidget()->model()), QStringList{"Support[S1:Li]"});
        QCOMPARE(monitor.leftWidget()->values(), (QStringList{"0", "1", "3", "2"}));
        monitor.hide();
        monitor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&monitor));
        settleAnswers();
        QCOMPARE(workgroupRequestsSince(before).join(' '), asked.join(' '));
        QVERIFY(writeConfigValue(userIniPath(), "isdebug", "false"));
    }

    void roleRule_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("debug");
        QTest::addColumn<bool>("refreshShown");
        // clang-format off
        QTest::newRow("agent") << "0" << false << false;
        QTest::newRow("workgroup administrator") << "1" << false << true;
        QTest::newRow("checker") << "2" << false << false;
        QTest::newRow("checker administrator") << "3" << false << false;
        QTest::newRow("cooperator") << "4" << false << false;
        QTest::newRow("system administrator") << "5" << false << true;
        QTest::newRow("longer text") << "02" << false << true;
        QTest::newRow("debug") << "0" << true << true;
        // clang-format on
    }

    void roleRule()
    {
        QFETCH(QString, role);
        QFETCH(bool, debug);
        QFETCH(bool, refreshShown);
        QVERIFY(writeConfigValue(userIniPath(), "isdebug", debug ? "true" : "false"));
        ChatInternalMonitorMRWidget view;
        emit testkit::app().signalRoleType(role);
        QCOMPARE(!view.refreshCurrentChatButton()->isHidden(), refreshShown);
    }

    void screenshots_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("start");
        // clang-format off
        QTest::newRow("en") << "en" << "stop monitor";
        QTest::newRow("zh") << "zh" << "停止监控";
        // clang-format on
    }

    void screenshots()
    {
        QFETCH(QString, language);
        QFETCH(QString, start);
        std::unique_ptr<ChineseTexts> chinese;
        if (language == "zh") {
            chinese = std::make_unique<ChineseTexts>();
            QVERIFY(chinese->isLoaded());
        }
        QVERIFY(writeConfigValue(userIniPath(), "isdebug", "true"));
        ChatInternalMonitorWidget monitor;
        monitor.resize(1100, 620);
        monitor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&monitor));
        monitor.leftWidget()->slotMonitorStats("3", "12", "5", "2");
        ChatInternalMonitorMRWidget& view = *monitor.monitorWidget();
        fillTree(view);
        click(view, "S3");
        view.topWidget()->startButton()->click();
        QCOMPARE(view.topWidget()->stopButton()->text(), start);
        relay("monitor_to_agent", "S3", language == "zh" ? "我的包裹到哪了？" : "Where is my parcel?");
        relay("monitor_to_visitor", "S3",
              language == "zh" ? "已经发货，明天送达。" : "It left today and arrives tomorrow.");
        settleAnswers();
        view.inputEdit()->setPlainText(language == "zh" ? "请告诉客户运单号。" : "Please give the tracking number.");
        view.sendButton()->click();
        settle(400);
        QVERIFY(monitor.grab().save(QString("%1/monitor-%2.png").arg(artifactFolder("collab"), language)));
        QVERIFY(writeConfigValue(userIniPath(), "isdebug", "false"));
    }
};

VELMORA_FAKE_HUB_TEST_MAIN(ChatInternalMonitorWidgetTest)
#include "ChatInternalMonitorWidgetTest.moc"
