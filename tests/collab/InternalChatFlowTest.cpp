// End to end against the rig (Prosody with its chat-room service, the workgroup stand-in with
// the agent tools) under a virtual display, with the program's own windows for agent 1 and
// plain XMPP clients for agents 2 and 3: a group of the three is created (the room joined, one
// invitation request per colleague), the colleagues follow the service's invitations, a group
// message reaches every member once and the sender's own message shows and is stored once, the
// room's history is not replayed, one-to-one messages go both ways with the thread "agent", an
// uploaded picture's address reaches the colleague, and deleting the group leaves its room.
#include "AgentToolsStandIn.h"
#include "RigFixture.h"
#include "RigTestClient.h"
#include "ShellFlow.h"
#include "collab/ChatInternalChatWidget.h"
#include "collab/ChatInternalCreateChatGroupDialog.h"
#include "collab/ChatInternalCreateChatGroupNicknameDialog.h"
#include "collab/ChatInternalCreateChatGroupRosterView.h"
#include "collab/ChatInternalLeftWidget.h"
#include "collab/ChatInternalMiddleWidget.h"
#include "collab/ChatInternalMucItem.h"
#include "collab/ChatInternalMucListView.h"
#include "collab/ChatInternalMucMRWidget.h"
#include "collab/ChatInternalMucWidget.h"
#include "collab/ChatInternalRoserMRWidget.h"
#include "collab/ChatInternalRosterItem.h"
#include "collab/ChatInternalRosterListView.h"
#include "collab/ChatInternalRosterWidget.h"
#include "collab/ChatInternalTabWidget.h"
#include "collab/ChatInternalWidget.h"
#include "composer/ChatInputToolbarWidget.h"
#include "composer/ChatMessageRecordsWidget.h"
#include "hub/SingleApplication.h"
#include "shell/LoginDialog.h"
#include "shell/MainWindow.h"
#include "shell/ShellParts.h"
#include "storage/DatabaseManager.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

using standin::Stanza;
using testsupport::bareJid;
using testsupport::RigTestClient;

namespace {
// Upper limit in milliseconds for a single wait. Most waits end as soon as their condition holds,
// so a large value costs time only when something fails. waitOn counts it in rounds of 40, which
// makes 250 rounds.
constexpr int kWait = 10000;
const char* const kMucNs = "http://jabber.org/protocol/muc";
} // namespace

// Drives the real windows and two bare clients through one continuous story. Qt Test runs the
// slots in the order they are declared, and the later ones build on the earlier:
// creatingAGroupInvitesEachColleague sets m_group, groupMessagesArriveOnceEverywhere stores two
// rows in that group, and deletingTheGroupLeavesItsRoom expects exactly those two. A slot moved or
// run alone fails for lack of this state.
class InternalChatFlowTest : public QObject {
    Q_OBJECT

public:
    // Kept out of the private slots so that Qt Test does not run it as a test. main calls it
    // before the application object exists and stops with exit code 1 when it returns false.
    bool prepare();
    void attach(ShellParts* parts) { m_parts = parts; }

private slots:
    void initTestCase();
    void roomHistoryIsNotReplayed();
    void creatingAGroupInvitesEachColleague();
    void groupMessagesArriveOnceEverywhere();
    void colleagueMessagesBothWays();
    void deletingTheGroupLeavesItsRoom();
    void cleanupTestCase();

private:
    SingleApplication& app() { return *appInstance(); }
    ChatInternalChatWidget* chat() { return m_parts->mainWindow()->chatInternalWidget()->tabWidget()->chatWidget(); }
    ChatInternalMucWidget* groups() { return chat()->leftWidget()->mucWidget(); }
    ChatInternalMiddleWidget* groupColumn() { return chat()->mucView()->middleWidget(); }
    ChatInternalMiddleWidget* colleagueColumn() { return chat()->rosterView()->middleWidget(); }
    // Turns a group's plain name into its room address, as the stanzas and MucJidRole carry it.
    // The database is asked with the plain name instead, so groupRows takes "history-room" while
    // groupRow takes the result of this method.
    std::string room(const std::string& name) { return name + "@" + m_rig.server().conferenceDomain(); }
    // Puts each stored row in the form "content|issend", so that one comparison checks text,
    // direction, order and number of rows together. An own message ends in "|1" and a received one
    // in "|0"; received group messages also carry the sender's nickname, as in "agent2:fresh
    // news|0".
    QStringList groupRows(const QString& name)
    {
        QStringList rows;
        for (const auto& row : app().databaseManager()->groupChatHistory(name))
            rows << row.content + QLatin1Char('|') + row.issend;
        return rows;
    }
    // The one-to-one counterpart of groupRows, asked with the colleague's user name without a
    // domain. Here a received message has no sender prefix, so the row reads "Yes, one minute|0".
    QStringList chatRows(const QString& user)
    {
        QStringList rows;
        for (const auto& row : app().databaseManager()->chatHistory(user))
            rows << row.content + QLatin1Char('|') + row.issend;
        return rows;
    }
    // Waits for a stanza at a colleague's client while the program goes on working.
    static Stanza waitOn(RigTestClient& client, const std::function<bool(const Stanza&)>& match)
    {
        // Each round gives the client 10 ms and the program 30 ms, hence the step of 40. The count
        // is nominal: a round that takes longer stretches the whole wait beyond kWait.
        for (int waited = 0; waited < kWait; waited += 40) {
            const Stanza found = client.waitFor(match, 10);
            if (!found.kind.empty())
                return found;
            // The windows live on this same thread, so they handle their network input and timers
            // only while events are processed. Without this pause the program could not send the
            // very stanza being waited for.
            QTest::qWait(30);
        }
        // A timeout gives a stanza with empty fields instead of failing here. Callers therefore
        // compare a field of the result with the value they expect, and that comparison reports
        // the failure.
        return {};
    }
    // A colleague's client joins a room (asking for no history) and waits for its own presence.
    static bool joinRoom(RigTestClient& client, const std::string& roomJid, const std::string& nick)
    {
        // With maxstanzas at 0 the room sends no earlier messages to the joining client, so later
        // counts of received messages see live ones only.
        client.sendXml("<presence to='" + roomJid + "/" + nick + "'><x xmlns='" + kMucNs +
                       "'><history maxstanzas='0'/></x></presence>");
        // A room sends a newcomer the presences of those already inside before the newcomer's own.
        // Once the own presence is here, the client has therefore heard about every earlier
        // occupant, which the occupant counts after joining rely on.
        return waitOn(client, [&](const Stanza& s) {
                   return s.kind == "presence" && s.from == roomJid + "/" + nick;
               }).from == roomJid + "/" + nick;
    }
    static bool isGroupMessage(const Stanza& s, const std::string& from, const std::string& body)
    {
        // The sender must be the full occupant address, room plus nickname, and the body must
        // match exactly. An empty stanza from a timed-out waitOn fails the test, so the same check
        // serves as search condition and as final verdict.
        return s.kind == "message" && s.type == "groupchat" && s.from == from && s.body == body;
    }
    // Goes through what the client has already taken in and reads nothing new from the connection.
    // To prove that nothing came twice, call settle first, or a late duplicate is still unread and
    // goes uncounted.
    static int countReceived(const RigTestClient& client, const std::function<bool(const Stanza&)>& match)
    {
        int n = 0;
        for (const Stanza& s : client.received())
            if (match(s))
                ++n;
        return n;
    }
    // Lets the program and the colleagues' clients work for a while. Used only before checks that
    // something did NOT come (history, echoes, a deleted room's messages): a room message as a
    // marker would add the rows those checks count, so the pause stays; it can only miss, never fail.
    void settle(int ms)
    {
        // One round is 10 ms for each client and 30 ms for the program, so settle(800) makes 16
        // rounds. Both clients are pumped so that a stray duplicate is recorded and countReceived
        // can find it.
        for (int waited = 0; waited < ms; waited += 50) {
            m_agent2->pump(10);
            m_agent3->pump(10);
            QTest::qWait(30);
        }
    }
    // Looks the room up in the filtered model, so the index fits the list view and can be used for
    // clicks and selection. An invalid index means the group is not listed. Model indexes go stale
    // when rows change, so ask again rather than keep one.
    QModelIndex groupRow(const QString& roomJid)
    {
        QSortFilterProxyModel* model = groups()->filterModel();
        for (int i = 0; i < model->rowCount(); ++i)
            if (model->index(i, 0).data(ChatInternalMucItem::MucJidRole).toString() == roomJid)
                return model->index(i, 0);
        return {};
    }

    // Declared first and so destroyed last: the tools and both clients are built on parts of the
    // rig and must be gone before it is.
    testsupport::RigFixture m_rig;
    std::unique_ptr<standin::AgentToolsStandIn> m_tools;
    std::unique_ptr<RigTestClient> m_agent2;
    std::unique_ptr<RigTestClient> m_agent3;
    QTemporaryDir m_folder;
    // Not owned. main passes the parts to SingleApplication and hands this pointer over through
    // attach before the tests start.
    ShellParts* m_parts = nullptr;
    QString m_group; // the group agent 1 creates
};

bool InternalChatFlowTest::prepare()
{
    if (!m_rig.start()) {
        qWarning("rig: %s", m_rig.error().c_str());
        return false;
    }
    // The scenario takes effect only through applyScenario, so the roster has to be filled in
    // before that call.
    m_rig.scenario().roster = {{"agent1", "Agent One"}, {"agent2", "Agent Two"}, {"agent3", "Agent Three"}};
    m_rig.applyScenario();
    m_rig.server().addUser("agent3");
    m_rig.writeUserIni(m_folder.path().toStdString());
    // From here on relative paths resolve inside the temporary folder, where the user settings
    // have just been written. This happens before main constructs the application, and a failed
    // change of directory stops the run.
    return QDir::setCurrent(m_folder.path());
}

void InternalChatFlowTest::initTestCase()
{
    standin::AgentToolsState state;
    state.xmppDomain = m_rig.domain();
    state.agents = {"agent1", "agent2", "agent3"};
    // An older group of agents 1 and 2, whose room already holds messages.
    state.chatGroups.push_back({"history-room", "Old talk", {bareJid(m_rig, "agent1"), bareJid(m_rig, "agent2")}});
    // Installed before anyone logs in, so the agent tools can answer from the program's first
    // request on.
    m_tools = std::make_unique<standin::AgentToolsStandIn>(m_rig.standIn(), state);
    m_tools->install();

    m_agent2 = std::make_unique<RigTestClient>(m_rig.server(), "agent2", "pc");
    m_agent3 = std::make_unique<RigTestClient>(m_rig.server(), "agent3", "pc");
    QVERIFY(m_agent2->login());
    QVERIFY(m_agent3->login());
    // Agent 2 fills the room before agent 1 logs in, so these two messages are already in the past
    // when the program joins. roomHistoryIsNotReplayed depends on that order.
    QVERIFY(joinRoom(*m_agent2, room("history-room"), "agent2"));
    for (const char* old : {"old news one", "old news two"})
        m_agent2->sendXml("<message to='" + room("history-room") + "' type='groupchat'><body>" + old +
                          "</body></message>");
    // A room sends a message back to its sender too. Seeing the second one return shows that the
    // room has taken both, since they were sent in order over one connection.
    QVERIFY(m_agent2->waitFor([](const Stanza& s) { return s.body == "old news two"; }, kWait).body == "old news two");

    LoginDialog* dialog = m_parts->loginDialog();
    app().showLoginDialog();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    dialog->findChild<QComboBox*>("accountBox")->setEditText("agent1");
    dialog->findChild<QLineEdit*>("passwordEdit")->setText(QString::fromStdString(m_rig.server().password("agent1")));
    dialog->findChild<QCheckBox*>("rememberBox")->setChecked(false);
    QTest::mouseClick(dialog->findChild<QPushButton*>("loginGreenButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(m_parts->mainWindow()->isVisible(), 20000);
    // A visible main window does not yet mean that the workgroup is known, so the test waits for
    // its address as well before it opens the page.
    QTRY_VERIFY_WITH_TIMEOUT(!app().workgroupJid().isEmpty(), kWait);
    // The page button is recognised by its dynamic property "pageButtonName", so changing that
    // value in the shell breaks this step, while a changed caption does not.
    for (QPushButton* button : m_parts->mainWindow()->findChildren<QPushButton*>())
        if (button->property("pageButtonName").toString() == "internalPageButton")
            QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(m_parts->mainWindow()->chatInternalWidget()->isVisible(), kWait);
    // The colleagues are listed.
    QStandardItemModel* roster = chat()->leftWidget()->rosterWidget()->sourceModel();
    // The search is recursive because colleagues sit below a parent row. The macro evaluates the
    // whole expression again on each try, including index(0, 0), so a model that is still empty at
    // first is handled.
    for (const char* user : {"agent2", "agent3"})
        QTRY_VERIFY_WITH_TIMEOUT(!roster
                                      ->match(roster->index(0, 0), ChatInternalRosterItem::RosterJidRole,
                                              QString::fromStdString(bareJid(m_rig, user)), 1,
                                              Qt::MatchExactly | Qt::MatchRecursive)
                                      .isEmpty(),
                                 kWait);
}

void InternalChatFlowTest::roomHistoryIsNotReplayed()
{
    // The listed group's room is joined ...
    QVERIFY(waitOn(*m_agent2, [&](const Stanza& s) {
                return s.kind == "presence" && s.from == room("history-room") + "/agent1";
            }).kind == "presence");
    QTRY_VERIFY_WITH_TIMEOUT(groupRow(QString::fromStdString(room("history-room"))).isValid(), kWait);
    // ... but what was said before does not come again: nothing stored, nothing counted.
    settle(800);
    QVERIFY(groupRows("history-room").isEmpty());
    QCOMPARE(groupRow(QString::fromStdString(room("history-room"))).data(ChatInternalMucItem::MucUnreadRole).toInt(),
             0);
    // A live message does come, once.
    m_agent2->sendXml("<message to='" + room("history-room") + "' type='groupchat'><body>fresh news</body></message>");
    QTRY_COMPARE_WITH_TIMEOUT(groupRows("history-room"), QStringList{"agent2:fresh news|0"}, kWait);
    // The comparison above passes as soon as the first row appears. Only a second look after a
    // pause can catch the same message being stored again.
    settle(300);
    QCOMPARE(groupRows("history-room"), QStringList{"agent2:fresh news|0"});
}

void InternalChatFlowTest::creatingAGroupInvitesEachColleague()
{
    ChatInternalCreateChatGroupDialog* dialog = groups()->createDialog();
    // One parent row with two children: the roster names three agents, but the dialog does not
    // offer agent 1 to itself.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->rosterModel()->rowCount() == 1 && dialog->rosterModel()->item(0)->rowCount() == 2,
                             kWait);
    QTest::mouseClick(groups()->createButton(), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Agent 3 first, then agent 2: the requests still go out in the order of the JIDs.
    for (const char* user : {"agent3", "agent2"}) {
        QStandardItemModel* model = dialog->rosterModel();
        const QModelIndexList found =
            model->match(model->index(0, 0), ChatInternalRosterItem::RosterJidRole,
                         QString::fromStdString(bareJid(m_rig, user)), 1, Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(found.size(), 1);
        // The add button is pressed with the colleague as the view's current row, so the selection
        // has to come before the click.
        dialog->rosterView()->setCurrentIndex(found.first());
        QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
    }
    QCOMPARE(dialog->selectedModel()->rowCount(), 2);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    ChatInternalCreateChatGroupNicknameDialog* nickname = dialog->nicknameDialog();
    QVERIFY(QTest::qWaitForWindowExposed(nickname));
    nickname->nicknameEdit()->setText(QStringLiteral("Night shift 夜班"));
    // Taken right before the click, so that only requests with a higher sequence number count as a
    // result of it.
    const long before = m_rig.standIn().lastSequence();
    QTest::mouseClick(nickname->okButton(), Qt::LeftButton);

    // One request per colleague, in order, with the same names.
    const auto requests = m_rig.standIn().waitForCount(
        [&](const Stanza& s) { return s.kind == "iq" && s.element == "create-chatgroup" && s.sequence > before; }, 2,
        kWait);
    QCOMPARE(requests.size(), std::size_t(2));
    QCOMPARE(requests[0].field("inviteejid"), bareJid(m_rig, "agent2"));
    QCOMPARE(requests[1].field("inviteejid"), bareJid(m_rig, "agent3"));
    const std::string groupname = requests[0].field("groupname");
    // The name must be the creator's user name, an underscore and exactly 14 digits. The anchors
    // reject anything before or after that.
    QVERIFY2(QRegularExpression("^agent1_\\d{14}$").match(QString::fromStdString(groupname)).hasMatch(),
             groupname.c_str());
    // Both requests must name the same group; otherwise each colleague would be invited to a group
    // of their own.
    QCOMPARE(requests[1].field("groupname"), groupname);
    for (const Stanza& request : requests)
        QCOMPARE(QString::fromStdString(request.field("groupnickname")), QStringLiteral("Night shift 夜班"));
    // Kept for the following slots, which derive the room address and the database key from it.
    m_group = QString::fromStdString(groupname);
    QVERIFY(groupRow(QString::fromStdString(room(groupname))).isValid());

    // Each colleague gets the service's invitation and joins; agent 1 is in the room already.
    for (RigTestClient* colleague : {m_agent2.get(), m_agent3.get()}) {
        const Stanza invitation =
            waitOn(*colleague, [&](const Stanza& s) { return s.kind == "iq" && s.element == "chatgroup-invite"; });
        QCOMPARE(invitation.field("groupname"), groupname);
        QCOMPARE(invitation.field("inviterjid"), bareJid(m_rig, "agent1"));
    }
    QVERIFY(joinRoom(*m_agent2, room(groupname), "agent2"));
    QVERIFY(joinRoom(*m_agent3, room(groupname), "agent3"));
    const auto occupant = [&](const Stanza& s) {
        return s.kind == "presence" && s.from == room(groupname) + "/agent1";
    };
    // A count of 1 shows that agent 1 was inside before this colleague and entered once. Had agent
    // 1 not joined yet, the count would be 0; a second join would make it 2.
    QCOMPARE(countReceived(*m_agent2, occupant), 1);
    QCOMPARE(countReceived(*m_agent3, occupant), 1);
}

void InternalChatFlowTest::groupMessagesArriveOnceEverywhere()
{
    const std::string group = room(m_group.toStdString());
    chat()->leftWidget()->mucChatButton()->click();
    QCOMPARE(chat()->viewStack()->currentWidget(), chat()->mucView());
    ChatInternalMucListView* list = groups()->view();
    const QModelIndex row = groupRow(QString::fromStdString(group));
    // Item views take mouse events on their viewport, so the click goes there, at the centre of
    // the row's rectangle. The index must come from the model the view shows, which groupRow
    // provides.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
    QCOMPARE(groupColumn()->peerJid(), QString::fromStdString(group));
    ChatMessageRecordsWidget* transcript = groupColumn()->records();
    QCOMPARE(transcript->messageCount(), 0);

    // The agent's own message: once on each colleague's side, once on screen, stored once.
    QTest::keyClicks(groupColumn()->input(), "Hello team <b>1</b>");
    QTest::keyClick(groupColumn()->input(), Qt::Key_Return);
    const std::string mine = group + "/agent1";
    for (RigTestClient* colleague : {m_agent2.get(), m_agent3.get()})
        QVERIFY(isGroupMessage(
            waitOn(*colleague, [&](const Stanza& s) { return isGroupMessage(s, mine, "Hello team <b>1</b>"); }), mine,
            "Hello team <b>1</b>"));
    // The room returns the message to agent 1 as well. A single row without a nickname prefix
    // shows that this echo was not stored as a received message.
    QTRY_COMPARE_WITH_TIMEOUT(groupRows(m_group), QStringList{"Hello team <b>1</b>|1"}, kWait);

    // A colleague's message: once at the agent (shown, stored) and once at the other colleague.
    m_agent2->sendXml("<message to='" + group + "' type='groupchat'><body>Hi all, 你好</body></message>");
    QTRY_COMPARE_WITH_TIMEOUT(transcript->messageCount(), 2, kWait);
    const auto ownMine = [&](const Stanza& s) { return isGroupMessage(s, mine, "Hello team <b>1</b>"); };
    const auto fromTwo = [&](const Stanza& s) { return isGroupMessage(s, group + "/agent2", "Hi all, 你好"); };
    QVERIFY(isGroupMessage(waitOn(*m_agent3, fromTwo), group + "/agent2", "Hi all, 你好"));
    settle(800); // and nothing comes twice
    QCOMPARE(countReceived(*m_agent2, ownMine), 1);
    QCOMPARE(countReceived(*m_agent3, ownMine), 1);
    QCOMPARE(countReceived(*m_agent3, fromTwo), 1);
    QCOMPARE(transcript->messageCount(), 2);
    QCOMPARE(groupRows(m_group), (QStringList{"Hello team <b>1</b>|1", "agent2:Hi all, 你好|0"}));
    const QString document = transcript->document();
    // The typed tags must appear as text, so the transcript holds them escaped: "<b>" becomes
    // "&lt;b&gt;". Exactly one occurrence also rules out a second display through the echo.
    QCOMPARE(document.count("Hello team &lt;b&gt;1&lt;/b&gt;"), 1);
    QCOMPARE(document.count(QStringLiteral("agent2:Hi all, 你好")), 1);
    // Two messages were exchanged but the count is 1: the agent's own does not add to it, while
    // agent 2's does, even with this group's page open.
    QCOMPARE(groupRow(QString::fromStdString(group)).data(ChatInternalMucItem::MucUnreadRole).toInt(), 1);
}

void InternalChatFlowTest::colleagueMessagesBothWays()
{
    chat()->leftWidget()->oneChatButton()->click();
    QCOMPARE(chat()->viewStack()->currentWidget(), chat()->rosterView());
    ChatInternalRosterWidget* roster = chat()->leftWidget()->rosterWidget();
    QSortFilterProxyModel* model = roster->filterModel();
    const QModelIndexList found =
        model->match(model->index(0, 0), ChatInternalRosterItem::RosterJidRole,
                     QString::fromStdString(bareJid(m_rig, "agent2")), 1, Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(found.size(), 1);
    // The rectangle of a row outside the visible part would lie off the viewport and the click
    // would miss it, so the row is scrolled into view first.
    roster->view()->scrollTo(found.first());
    QTest::mouseClick(roster->view()->viewport(), Qt::LeftButton, {},
                      roster->view()->visualRect(found.first()).center());
    QCOMPARE(colleagueColumn()->peerJid(), QString::fromStdString(bareJid(m_rig, "agent2")));

    QTest::keyClicks(colleagueColumn()->input(), "Can you take a call?");
    QTest::keyClick(colleagueColumn()->input(), Qt::Key_Return);
    const Stanza out =
        waitOn(*m_agent2, [](const Stanza& s) { return s.kind == "message" && s.body == "Can you take a call?"; });
    QCOMPARE(out.type, std::string("chat"));
    QCOMPARE(out.thread, std::string("agent"));
    QCOMPARE(out.fromBare(), bareJid(m_rig, "agent1"));
    QTRY_COMPARE_WITH_TIMEOUT(chatRows("agent2"), QStringList{"Can you take a call?|1"}, kWait);

    // Addressed to the agent's full JID, so the server delivers it to exactly that session.
    m_agent2->sendXml("<message to='" + m_rig.agentFullJid("agent1") +
                      "' type='chat'><thread>agent</thread><body>Yes, one minute</body></message>");
    QTRY_COMPARE_WITH_TIMEOUT(colleagueColumn()->records()->messageCount(), 2, kWait);
    QVERIFY(colleagueColumn()->records()->document().contains("Yes, one minute"));
    QCOMPARE(chatRows("agent2"), (QStringList{"Can you take a call?|1", "Yes, one minute|0"}));

    // An uploaded picture's address goes up through the page and the main window to the hub.
    emit colleagueColumn()->toolbar()->signalNetworkUploadFinished("http://office.test/up/shot.png", "/tmp/shot.png",
                                                                   colleagueColumn()->toolbar()->peerJid(), QString());
    const Stanza picture = waitOn(
        *m_agent2, [](const Stanza& s) { return s.kind == "message" && s.body == "http://office.test/up/shot.png"; });
    QCOMPARE(picture.thread, std::string("agent"));
    QTRY_COMPARE_WITH_TIMEOUT(chatRows("agent2").size(), 3, kWait);
    QCOMPARE(colleagueColumn()->records()->messageCount(), 3);
}

void InternalChatFlowTest::deletingTheGroupLeavesItsRoom()
{
    const std::string group = room(m_group.toStdString());
    chat()->leftWidget()->mucChatButton()->click();
    groups()->view()->setCurrentIndex(groupRow(QString::fromStdString(group)));
    const long before = m_rig.standIn().lastSequence();
    groups()->view()->deleteAction()->trigger();
    const auto request = m_rig.standIn().waitFor(
        [](const Stanza& s) { return s.kind == "iq" && s.element == "chatgroup-delete"; }, kWait, before);
    // Stops the slot if no request came, before the next line dereferences the result.
    QVERIFY(request);
    QCOMPARE(request->field("groupname"), m_group.toStdString());
    QVERIFY(!groupRow(QString::fromStdString(group)).isValid());
    // Leaving a room shows to the others as an "unavailable" presence from the occupant's address.
    // Agent 2 is still inside and can witness it.
    const Stanza left = waitOn(*m_agent2, [&](const Stanza& s) {
        return s.kind == "presence" && s.from == group + "/agent1" && s.type == "unavailable";
    });
    QCOMPARE(left.type, std::string("unavailable"));
    // The room's later messages no longer reach the agent.
    m_agent2->sendXml("<message to='" + group + "' type='groupchat'><body>anyone left?</body></message>");
    settle(800);
    // The two rows from groupMessagesArriveOnceEverywhere remain, so deleting the group keeps its
    // stored messages. A third row would mean that the program still listens to the room.
    QCOMPARE(groupRows(m_group).size(), 2);
}

// Both clients are created before the first check in initTestCase, so they exist here even when
// that slot failed early. The tools are released while the rig they were installed on is still
// alive.
void InternalChatFlowTest::cleanupTestCase()
{
    m_agent2->logout();
    m_agent3->logout();
    m_tools.reset();
}

int main(int argc, char* argv[])
{
    // Constructed before the application and so destroyed after it: the rig and the temporary
    // folder outlast the program that uses them.
    InternalChatFlowTest test;
    if (!test.prepare())
        return 1;
    auto parts = std::make_unique<ShellParts>();
    // The plain pointer has to be taken before the move, which leaves parts empty. It stays usable
    // as long as the application keeps the object.
    ShellParts* shell = parts.get();
    SingleApplication app(argc, argv, std::move(parts));
    test.attach(shell);
    // qExec returns the number of failed tests, so the process exits with 0 only when all of them
    // pass.
    return QTest::qExec(&test, argc, argv);
}

#include "InternalChatFlowTest.moc"
