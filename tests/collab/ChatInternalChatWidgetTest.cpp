// The conversations of the internal chat over the hub's fake connection: what the input box
// sends (asserted as the literal stanzas written), which incoming colleague and group messages
// each open conversation shows, what reaches the lists, and the page's tabs by role.
#include "support/CollabFakeHub.h"
#include "support/CollabRows.h"

#include "collab/ChatInternalChatWidget.h"
#include "collab/ChatInternalLeftWidget.h"
#include "collab/ChatInternalMiddleWidget.h"
#include "collab/ChatInternalMonitorWidget.h"
#include "collab/ChatInternalMucMRWidget.h"
#include "collab/ChatInternalMucWidget.h"
#include "collab/ChatInternalRightWidget.h"
#include "collab/ChatInternalRoserMRWidget.h"
#include "collab/ChatInternalRosterWidget.h"
#include "collab/ChatInternalTabWidget.h"
#include "collab/ChatInternalWidget.h"
#include "collab/ChatNotificationWidget.h"
#include "composer/ChatBottomWidget.h"
#include "composer/ChatInputToolbarWidget.h"
#include "composer/ChatMessageRecordsWidget.h"
#include "composer/ChatVCardWidget.h"
#include "storage/ConfigFile.h"
#include "storage/DatabaseManager.h"
#include "storage/OutsideText.h"

#include <QApplication>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QToolButton>

using namespace collabtest;

namespace {

// The bare address, without a resource. It is also the default receiver in chatStanza(), so a test
// on another colleague has to pass the address itself.
const QString kColleague = QStringLiteral("agent2@xmpp.test");
// The default receiver of groupStanza(). pictureGoesToTheConversationItWasPickedIn tells groups
// from colleagues by the "@conference." part.
const QString kRoom = QStringLiteral("team-a@conference.xmpp.test");

// The literal stanza of a colleague message and of a group message as the hub writes them.
std::string chatStanza(const std::string& body, const std::string& to = "agent2@xmpp.test")
{
    // The id is expected as '?' because messagesSince() reads the stanzas through
    // sentWithoutIds(). The body is inserted as it stands, so callers pass it already escaped:
    // "&lt;there&gt;", not "<there>".
    return "<message to='" + to + "' id='?' type='chat' from='agent1@xmpp.test/pc' xmlns='jabber:client'><body>" +
        body + "</body><thread>agent</thread></message>";
}
std::string groupStanza(const std::string& body, const std::string& to = "team-a@conference.xmpp.test")
{
    // Unlike a colleague message, the expected group message has no id attribute and no thread
    // element.
    return "<message to='" + to + "' type='groupchat' from='agent1@xmpp.test/pc' xmlns='jabber:client'><body>" + body +
        "</body></message>";
}

// The messages sent from position `from` on: chat and groupchat messages only, without ids.
std::vector<std::string> messagesSince(std::size_t from)
{
    // The position is a sentCount() taken before the action under test. All tests write to one
    // connection, so without it the stanzas of earlier tests would be returned as well.
    std::vector<std::string> messages;
    for (const std::string& stanza : sentWithoutIds(from, "<message "))
        messages.push_back(stanza);
    return messages;
}

} // namespace

// One login serves all tests, and sent and received messages are stored, so a new view may open
// with history. The tests therefore compare against counts taken just before the action. Qt Test
// runs the slots in the order they are declared, which matters here: the last test drops the
// connection and does not restore it.
class ChatInternalChatWidgetTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(logIn());
        // The colleagues whose messages the tests send are on the workgroup roster (the hub takes
        // a colleague's message only from a JID of it); no view exists yet to list them.
        QVERIFY(deliverRoster({{"agent2@xmpp.test", "online", "Li"}, {"agent3@xmpp.test", "online", "Wang"}}));
    }

    // Both columns start without a peer, and everything that could send is disabled, while the
    // records pane stays enabled. Opening a conversation is what turns the input on, as
    // theInputBoxSends checks.
    void nothingCanBeSentBeforeAConversationOpens()
    {
        ChatInternalChatWidget view;
        QCOMPARE(view.viewStack()->currentWidget(), view.rosterView());
        for (ChatInternalMiddleWidget* column : {view.rosterView()->middleWidget(), view.mucView()->middleWidget()}) {
            QVERIFY(column->peerJid().isEmpty());
            QVERIFY(!column->input()->isEnabled());
            QVERIFY(!column->toolbar()->isEnabled());
            QVERIFY(!column->bottomBar()->isEnabled());
            QVERIFY(!column->card()->isEnabled());
            QVERIFY(column->records()->isEnabled());
            // The view is never shown, so isVisible() would be false for any child and prove
            // nothing. isVisibleTo() tells whether the button would appear if the column were
            // shown.
            QVERIFY(!column->bottomBar()->closeButton()->isVisibleTo(column));
        }
        // The member pane beside a colleague stays empty; beside a group it is on.
        emit view.leftWidget()->signalRosterTableViewRowClicked(kColleague, "Li");
        QCOMPARE(view.rosterView()->rightWidget()->model()->rowCount(), 0);
        // isHidden() reports an explicit hide, so it can tell the two panes apart although the
        // view itself is not on screen.
        QVERIFY(view.rosterView()->rightWidget()->isHidden());
        QVERIFY(!view.mucView()->rightWidget()->isHidden());
    }

    // Return sends whatever modifier is held, and spaces around a text are kept. A text of blanks
    // only is not sent, by key or by button. sentBody is written as it appears on the wire, so "to
    // all & sundry" is expected as "to all &amp; sundry".
    void theInputBoxSends_data()
    {
        QTest::addColumn<QString>("peer");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key"); // 0: the send button
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("sentBody"); // empty: nothing goes out
        // clang-format off
        QTest::newRow("colleague, Return") << kColleague << "hello <there>" << int(Qt::Key_Return) << int(Qt::NoModifier) << "hello &lt;there&gt;";
        QTest::newRow("colleague, send button") << kColleague << "by button" << 0 << 0 << "by button";
        QTest::newRow("spaces kept") << kColleague << "  padded  " << int(Qt::Key_Return) << int(Qt::NoModifier) << "  padded  ";
        QTest::newRow("Shift+Return sends") << kColleague << "shifted" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "shifted";
        QTest::newRow("Ctrl+Return sends") << kColleague << "controlled" << int(Qt::Key_Return) << int(Qt::ControlModifier) << "controlled";
        QTest::newRow("blank is kept") << kColleague << "  \n\t " << 0 << 0 << "";
        QTest::newRow("blank by Return") << kColleague << "   " << int(Qt::Key_Return) << int(Qt::NoModifier) << "";
        QTest::newRow("group, Return") << kRoom << "to all & sundry" << int(Qt::Key_Return) << int(Qt::NoModifier) << "to all &amp; sundry";
        // clang-format on
    }

    void theInputBoxSends()
    {
        QFETCH(QString, peer);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, sentBody);
        const bool group = peer == kRoom;
        ChatInternalChatWidget view;
        // Colleague and group conversations use the same column type, so everything after this
        // choice is common to both; only the signal that opens the peer and the expected stanza
        // differ.
        ChatInternalMiddleWidget* column = group ? view.mucView()->middleWidget() : view.rosterView()->middleWidget();
        if (group)
            emit view.leftWidget()->signalMUCTableViewRowClicked(peer, "Team A");
        else
            emit view.leftWidget()->signalRosterTableViewRowClicked(peer, "Li");
        QCOMPARE(column->peerJid(), peer);
        QVERIFY(column->input()->isEnabled());
        // Only the end of the text is compared, so whatever the button puts before the name does
        // not matter. The name goes through outsideText() here as well, to match the form shown.
        QVERIFY(column->card()->avatarButton()->text().endsWith(outsideText(group ? "Team A" : "Li")));
        QVERIFY(!column->card()->transferButton()->isVisibleTo(column->card()));
        QCOMPARE(column->toolbar()->peerJid(), peer);

        // Taken after the conversation is open, so messages that opening brings in are not counted
        // as sent by this row.
        const int shownBefore = column->records()->messageCount();
        const std::size_t from = server().sentCount();
        column->input()->setPlainText(typed);
        // Key 0 stands for the send button. Qt::Key_Return is not zero, so the two cases cannot be
        // confused.
        if (key)
            QTest::keyClick(column->input(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        else
            column->bottomBar()->sendButton()->click();

        // For a blank text, three things must hold after settling: nothing was written, the box
        // still has exactly what was typed, and no message was added to the records.
        if (sentBody.isEmpty()) {
            QVERIFY(settle());
            QVERIFY(messagesSince(from).empty());
            QCOMPARE(column->input()->toPlainText(), typed);
            QCOMPARE(column->records()->messageCount(), shownBefore);
            return;
        }
        const std::string body = sentBody.toStdString();
        // Waits for this body from the marked position on, because an earlier row may have sent to
        // the same peer. The whole list is read afterwards, to show that exactly one message went
        // out and not merely that a matching one did.
        QVERIFY(!server().waitForSent("<body>" + body + "</body>", 5000, from).empty());
        const std::vector<std::string> sent = messagesSince(from);
        QCOMPARE(sent.size(), std::size_t(1));
        // Compared as QString so that a failure prints both stanzas.
        QCOMPARE(QString::fromStdString(sent.front()),
                 QString::fromStdString(group ? groupStanza(body) : chatStanza(body)));
        QVERIFY(column->input()->toPlainText().isEmpty());
        QCOMPARE(column->records()->messageCount(), shownBefore + 1);
        // The records document is HTML, so the message is found there in its escaped form, the
        // same text as on the wire.
        QVERIFY(column->records()->document().contains(sentBody));
    }

    // Qt reports the keypad key as Key_Enter and the main key as Key_Return. Only the latter
    // sends; this one has to leave "two\nlines" in the box.
    void keypadEnterIsALineBreak()
    {
        ChatInternalChatWidget view;
        ChatInternalMiddleWidget* column = view.rosterView()->middleWidget();
        emit view.leftWidget()->signalRosterTableViewRowClicked(kColleague, "Li");
        const std::size_t from = server().sentCount();
        QTest::keyClicks(column->input(), "two");
        QTest::keyClick(column->input(), Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClicks(column->input(), "lines");
        QCOMPARE(column->input()->toPlainText(), QString("two\nlines"));
        QVERIFY(settle());
        QVERIFY(messagesSince(from).empty());
    }

    void facesTextsAndPicturesGoToTheOpenConversation()
    {
        ChatInternalWidget page;
        ChatInternalChatWidget* view = page.tabWidget()->chatWidget();
        ChatInternalMiddleWidget* column = view->rosterView()->middleWidget();
        // Taken before the first step and used for the comparison at the end. The single expected
        // stanza therefore also proves that the early upload, the change of colleague and the face
        // sent nothing.
        const std::size_t from = server().sentCount();
        // Before a conversation opens, a finished upload has nowhere to go.
        emit column->toolbar()->signalNetworkUploadFinished("http://office.test/early.png", "/tmp/early.png",
                                                            column->toolbar()->peerJid(), QString());
        QVERIFY(settle());
        QVERIFY(messagesSince(from).empty());

        emit view->leftWidget()->signalRosterTableViewRowClicked(kColleague, "Li");
        column->input()->setPlainText("half written");
        // Another colleague: the text in the box stays for the new conversation.
        emit view->leftWidget()->signalRosterTableViewRowClicked("agent3@xmpp.test", "Wang");
        QCOMPARE(column->peerJid(), QString("agent3@xmpp.test"));
        QCOMPARE(column->input()->toPlainText(), QString("half written"));
        // A face is put into the box as text after what is already there, and is not sent by
        // itself.
        emit column->toolbar()->signalEmotionClicked("[smile]");
        QCOMPARE(column->input()->toPlainText(), QString("half written[smile]"));

        const int shownBefore = column->records()->messageCount();
        // The first argument is the address the message carries; the local path in the second must
        // not appear on the wire. The receiver is agent3, the colleague opened last.
        emit column->toolbar()->signalNetworkUploadFinished("http://office.test/up/p1.png", "/tmp/p1.png",
                                                            column->toolbar()->peerJid(), QString());
        QVERIFY(settle());
        QCOMPARE(messagesSince(from),
                 std::vector<std::string>{chatStanza("http://office.test/up/p1.png", "agent3@xmpp.test")});
        QCOMPARE(column->records()->messageCount(), shownBefore + 1);
        QVERIFY(column->records()->document().contains("http://office.test/up/p1.png"));
    }

    // In both rows the two conversations are of the same kind, so they share one column and the
    // second replaces the first in it before the upload ends.
    void pictureGoesToTheConversationItWasPickedIn_data()
    {
        QTest::addColumn<QString>("first"); // where the picture is picked
        QTest::addColumn<QString>("second"); // what the agent opens before the answer comes
        // clang-format off
        QTest::newRow("colleague, then another colleague") << kColleague << "agent3@xmpp.test";
        QTest::newRow("group, then another group") << kRoom << "team-b@conference.xmpp.test";
        // clang-format on
    }

    void pictureGoesToTheConversationItWasPickedIn()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        const bool group = first.contains("@conference.");
        ChatInternalWidget page;
        ChatInternalChatWidget* view = page.tabWidget()->chatWidget();
        ChatInternalMiddleWidget* column = group ? view->mucView()->middleWidget() : view->rosterView()->middleWidget();
        // Opens a peer the way a click in the left pane does. The choice of signal also decides
        // whether the colleague or the group column receives it.
        const auto openPeer = [&](const QString& peer) {
            if (group)
                emit view->leftWidget()->signalMUCTableViewRowClicked(peer, "Team");
            else
                emit view->leftWidget()->signalRosterTableViewRowClicked(peer, "Li");
        };
        openPeer(first);
        // Must be read before the second conversation opens, because the toolbar's peer changes
        // with the column's.
        const QString pickedFor = column->toolbar()->peerJid(); // as the upload records it
        openPeer(second);
        // Counted once the second conversation is open, so its own messages are already included
        // and only the late picture could raise the number.
        const int shownOfSecond = column->records()->messageCount();
        const std::size_t from = server().sentCount();
        emit column->toolbar()->signalNetworkUploadFinished("http://office.test/up/late.png", "/tmp/late.png",
                                                            pickedFor, QString());
        QVERIFY(settle());
        const std::string url = "http://office.test/up/late.png";
        const std::string to = first.toStdString();
        // The receiver has to come from the address passed with the signal. Had the column's
        // current peer been used, the stanza would be addressed to the second conversation.
        QCOMPARE(messagesSince(from), std::vector<std::string>{group ? groupStanza(url, to) : chatStanza(url, to)});
        QCOMPARE(column->records()->messageCount(), shownOfSecond); // not shown in the other one
        QCOMPARE(column->peerJid(), second);
    }

    // The conversation sends a finished upload through the hub itself: the picture's address is on
    // the wire, then shown and stored as sent.
    void aColleaguesPictureIsShownAndStoredOnceItWentOut()
    {
        ChatInternalChatWidget view;
        ChatInternalMiddleWidget* column = view.rosterView()->middleWidget();
        emit view.leftWidget()->signalRosterTableViewRowClicked(kColleague, "Li");
        const int shownBefore = column->records()->messageCount();
        // Stored messages are looked up by "agent2", the part before the @, while the conversation
        // is opened with the full address.
        const QStringList rowsBefore = chatRows("agent2");
        const std::size_t from = server().sentCount();
        // The & shows how each place holds the address: the stanza and the records document
        // contain "&amp;", the stored row the plain "&".
        const QString url = QStringLiteral("http://office.test/up/sent.png?a=1&b=2");
        emit column->toolbar()->signalNetworkUploadFinished(url, "/tmp/sent.png", column->toolbar()->peerJid(),
                                                            QString());
        QVERIFY(settle());
        QCOMPARE(messagesSince(from),
                 std::vector<std::string>{chatStanza("http://office.test/up/sent.png?a=1&amp;b=2")});
        QCOMPARE(column->records()->messageCount(), shownBefore + 1);
        QVERIFY(column->records()->document().contains(url.toHtmlEscaped()));
        // Exactly one row is added at the end, with the address as content and 1 in its issend
        // field.
        QCOMPARE(chatRows("agent2"), rowsBefore + QStringList{url + "|1"});
    }

    void colleagueMessagesShowInTheirConversationOnly_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("shown");
        // clang-format off
        QTest::newRow("the open colleague") << "agent2@xmpp.test/pc" << true;
        QTest::newRow("another resource") << "agent2@xmpp.test/mobile" << true;
        QTest::newRow("other letter case") << "Agent2@XMPP.test/pc" << true;
        QTest::newRow("another colleague") << "agent3@xmpp.test/pc" << false;
        // clang-format on
    }

    void colleagueMessagesShowInTheirConversationOnly()
    {
        QFETCH(QString, from);
        QFETCH(bool, shown);
        ChatInternalChatWidget view;
        ChatInternalMiddleWidget* column = view.rosterView()->middleWidget();
        ChatInternalMiddleWidget* groupColumn = view.mucView()->middleWidget();
        emit view.leftWidget()->signalRosterTableViewRowClicked(kColleague, "Li");
        emit view.leftWidget()->signalMUCTableViewRowClicked(kRoom, "Team A");
        const int shownBefore = column->records()->messageCount();
        const int groupBefore = groupColumn->records()->messageCount();

        // The row's name makes the body unique, so a message stored by an earlier row cannot
        // satisfy the search. For "another resource" the body is "note <another resource>",
        // delivered and looked up as "note &lt;another resource&gt;".
        const QString body = QStringLiteral("note <%1>").arg(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(deliverColleagueMessages({{from.toStdString(), body.toHtmlEscaped().toStdString()}}));
        QCOMPARE(column->records()->messageCount(), shownBefore + (shown ? 1 : 0));
        QCOMPARE(column->records()->document().contains(body.toHtmlEscaped()), shown);
        // A group is open in the other column at the same time; a colleague's message must never
        // show there.
        QCOMPARE(groupColumn->records()->messageCount(), groupBefore);
        // The list pane counts it once, although both columns saw it.
        const QStandardItemModel* roster = view.leftWidget()->rosterWidget()->sourceModel();
        // MatchFixedString compares the whole text without regard to case, and -1 asks for all
        // hits from the first row on. One hit means that a different letter case or resource did
        // not create a second entry for the colleague.
        const QModelIndexList rows = roster->match(roster->index(0, 0), ChatInternalRosterItem::RosterJidRole,
                                                   jidBareLower(from), -1, Qt::MatchFixedString);
        QCOMPARE(rows.size(), 1);
        // The count is 1 in every row of the data, so a message is counted as unread even when its
        // conversation is the open one.
        QCOMPARE(rows.first().data(ChatInternalRosterItem::RosterUnreadRole).toInt(), 1);
    }

    void groupMessagesShowInTheOpenGroupOnce()
    {
        ChatInternalChatWidget view;
        ChatInternalMiddleWidget* column = view.mucView()->middleWidget();
        ChatInternalMiddleWidget* colleagueColumn = view.rosterView()->middleWidget();
        // The service's invitations: the rooms are joined and listed.
        QVERIFY(deliverInvitation("team-a", "Team A"));
        QVERIFY(deliverInvitation("team-b", "Team B"));
        emit view.leftWidget()->signalMUCTableViewRowClicked(kRoom, "Team A");
        emit view.leftWidget()->signalRosterTableViewRowClicked(kColleague, "Li");
        // Only changes which view is in front. The group stays open in its column and has to go on
        // receiving messages while it is out of sight.
        view.slotRosterButtonClicked(); // the colleague view on screen
        const int shownBefore = column->records()->messageCount();
        const int colleagueBefore = colleagueColumn->records()->messageCount();

        // The agent's own message: shown when sent; the room's echo is stored, not shown again.
        const std::size_t from = server().sentCount();
        column->input()->setPlainText("from me");
        column->bottomBar()->sendButton()->click();
        // The own message must have left before the room's echo of it is delivered below, as it
        // would with a real room.
        QVERIFY(!server().waitForSent("<body>from me</body>", 5000, from).empty());
        QSignalSpy group(&app(), &SingleApplication::signalMUCMessage);
        server().send(roomMessage("team-a", "agent1", "from me"));
        server().send(roomMessage("team-a", "agent2", "hello &lt;team&gt;"));
        server().send(roomMessage("team-b", "agent3", "elsewhere"));
        server().send(roomMessage("TEAM-A", "agent3", "shouting"));
        // Four messages are delivered but three signals expected: the echo from agent1, the
        // logged-in agent, raises none.
        QVERIFY(waitUntil([&] { return group.count() == 3; }));
        // The three are the agent's own text, shown on sending, the one from agent2, and
        // "shouting", whose room name differs only in letter case. The message from team-b belongs
        // to another room.
        QTRY_COMPARE(column->records()->messageCount(), shownBefore + 3);
        QVERIFY(readAll()); // and no other
        QCOMPARE(column->records()->messageCount(), shownBefore + 3);
        const QString document = column->records()->document();
        QCOMPARE(document.count("from me"), 1);
        QVERIFY(document.contains("agent2:hello &lt;team&gt;"));
        QVERIFY(!document.contains("elsewhere"));
        QCOMPARE(colleagueColumn->records()->messageCount(), colleagueBefore);
        // The group list counts each once; a reopened group shows its stored history.
        QStringList rows = mucRows(*view.leftWidget()->mucWidget()->model());
        // Each entry reads address, name and unread count. Team A has 2, from agent2 and agent3;
        // the agent's own message is not counted.
        QVERIFY2(rows.contains(kRoom + "|Team A|2"), qPrintable(rows.join(',')));
        QVERIFY2(rows.contains("team-b@conference.xmpp.test|Team B|1"), qPrintable(rows.join(',')));
        // Opening the group again replaces what was shown live with the stored messages. "from me"
        // must occur once, so sending it and receiving its echo may not both leave a row.
        emit view.leftWidget()->signalMUCTableViewRowClicked(kRoom, "Team A");
        const QString stored = column->records()->document();
        QCOMPARE(stored.count("from me"), 1);
        QVERIFY(stored.contains("agent2:hello &lt;team&gt;"));
    }

    void rowClicksAndSwitchButtonsChooseTheView()
    {
        ChatInternalChatWidget view;
        ChatInternalLeftWidget* left = view.leftWidget();
        // The group is entered directly in the list, without an invitation. "team-a" alone is
        // given, yet the conversation opened below has the full room address.
        left->mucWidget()->slotCreateChatGroup("team-a", "Team A");
        left->mucChatButton()->click();
        QCOMPARE(view.viewStack()->currentWidget(), view.mucView());
        // The click slot takes an index of the filter model, the one with the search applied, and
        // not of the source model.
        left->mucWidget()->slotMucClicked(left->mucWidget()->filterModel()->index(0, 0));
        QCOMPARE(view.mucView()->middleWidget()->peerJid(), kRoom);
        // Opening a group must not touch the colleague column, which still has no peer.
        QVERIFY(view.rosterView()->middleWidget()->peerJid().isEmpty());
        left->oneChatButton()->click();
        QCOMPARE(view.viewStack()->currentWidget(), view.rosterView());
    }

    // The monitor tab is the third one. The first character of the role decides: "01" counts as
    // "0" and loses the tab, "10" counts as "1" and keeps it. An empty role keeps it too. When
    // several roles arrive the last one wins, so "0" then "5" brings the tab back.
    void theMonitorTabFollowsTheRole_data()
    {
        QTest::addColumn<bool>("debug");
        QTest::addColumn<QStringList>("roles");
        QTest::addColumn<int>("tabs");
        // clang-format off
        QTest::newRow("agent") << false << QStringList{"0"} << 2;
        QTest::newRow("agent by prefix") << false << QStringList{"01"} << 2;
        QTest::newRow("administrator") << false << QStringList{"1"} << 3;
        QTest::newRow("administrator by prefix") << false << QStringList{"10"} << 3;
        QTest::newRow("checker") << false << QStringList{"2"} << 2;
        QTest::newRow("checker administrator") << false << QStringList{"3"} << 2;
        QTest::newRow("cooperator") << false << QStringList{"4"} << 2;
        QTest::newRow("system administrator") << false << QStringList{"5"} << 3;
        QTest::newRow("empty") << false << QStringList{""} << 3;
        QTest::newRow("two barred logins") << false << QStringList{"0", "2"} << 2;
        QTest::newRow("agent, then administrator") << false << QStringList{"0", "5"} << 3;
        QTest::newRow("administrator, then agent") << false << QStringList{"1", "0"} << 2;
        QTest::newRow("debug keeps it") << true << QStringList{"0"} << 3;
        // clang-format on
    }

    void theMonitorTabFollowsTheRole()
    {
        QFETCH(bool, debug);
        QFETCH(QStringList, roles);
        QFETCH(int, tabs);
        // Written before the page is made, and in each row, so a row does not depend on the value
        // the one before it left behind.
        QVERIFY(writeConfigValue(userIniPath(), "isdebug", debug ? "true" : "false"));
        ChatInternalWidget page;
        ChatInternalTabWidget* tabWidget = page.tabWidget();
        QCOMPARE(tabWidget->count(), 3);
        QCOMPARE(page.layout()->contentsMargins(), QMargins(0, 5, 0, 0));
        // The roles arrive one after another on the same page. After "0" and "2" the count must
        // still be 2: barring twice may not remove a second tab.
        for (const QString& role : roles)
            emit app().signalRoleType(role);
        QCOMPARE(tabWidget->count(), tabs);
        QCOMPARE(tabWidget->tabText(0), shown("ChatInternalTabWidget", "chat internal"));
        // The cast is needed because QCOMPARE takes two values of the same type and widget()
        // returns a plain QWidget pointer.
        QCOMPARE(tabWidget->widget(0), static_cast<QWidget*>(tabWidget->chatWidget()));
        QCOMPARE(tabWidget->tabText(1), shown("ChatInternalTabWidget", "notif publish"));
        QCOMPARE(tabWidget->widget(1), static_cast<QWidget*>(tabWidget->notificationWidget()));
        if (tabs == 3) {
            QCOMPARE(tabWidget->tabText(2), shown("ChatInternalTabWidget", "system monitor"));
            QCOMPARE(tabWidget->widget(2), static_cast<QWidget*>(tabWidget->monitorWidget()));
        }
        // A removed monitor lives on as a child of the page.
        QVERIFY(page.isAncestorOf(tabWidget->monitorWidget()));
        // This class has no init() that resets the setting, so it is put back here for the tests
        // that follow.
        QVERIFY(writeConfigValue(userIniPath(), "isdebug", "false"));
    }

    // A picture whose upload ends while the connection is down is neither sent nor shown: the
    // agent is told, as for typed text. (Last: the connection stays down.)
    void pictureUploadedWhileDownIsNotShownAsSent()
    {
        ChatInternalWidget page;
        ChatInternalChatWidget* view = page.tabWidget()->chatWidget();
        ChatInternalMiddleWidget* column = view->rosterView()->middleWidget();
        emit view->leftWidget()->signalRosterTableViewRowClicked(kColleague, "Li");
        const int shownBefore = column->records()->messageCount();
        const QStringList rowsBefore = chatRows("agent2");
        // The spy is set up before the connection is dropped, so the signal cannot be missed. The
        // upload ends only after the program has noticed the loss; before that it would still
        // count as connected.
        QSignalSpy down(&app(), &SingleApplication::signalDisconnected);
        server().dropConnection();
        QVERIFY(waitUntil([&] { return !down.isEmpty(); }, 5000));
        const std::size_t from = server().sentCount();
        emit column->toolbar()->signalNetworkUploadFinished("http://office.test/up/down.png", "/tmp/down.png",
                                                            column->toolbar()->peerJid(), QString());
        runPostedEvents();
        // Each place a picture otherwise reaches is checked: the wire, the records pane and the
        // stored messages must all be as they were.
        QVERIFY(messagesSince(from).empty());
        QCOMPARE(column->records()->messageCount(), shownBefore);
        QVERIFY(!column->records()->document().contains("down.png"));
        QCOMPARE(chatRows("agent2"), rowsBefore);
        QMessageBox* box = nullptr;
        // The box is searched among all top-level windows. The cast sets box to null for each
        // widget of another type, so box may be used only once the wait has returned true with a
        // visible message box in it.
        QVERIFY(waitUntil([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if ((box = qobject_cast<QMessageBox*>(w)) && box->isVisible())
                    return true;
            return false;
        }));
        // Looked up with the same context and key rather than written out, so the check holds in
        // whichever language is loaded.
        QCOMPARE(box->text(), QCoreApplication::translate("QualityMessageBox", "isOfflineCantSendMessage"));
        box->close();
    }

private:
    static QString jidBareLower(const QString& jid) { return jid.section('/', 0, 0).toLower(); }
    // The stored messages with a colleague, oldest first: "content|issend".
    static QStringList chatRows(const QString& user)
    {
        QStringList rows;
        // Joining both fields into one text lets a test compare the whole history as a QStringList
        // and see added, missing or reordered rows alike.
        for (const MessageTableRow& row : app().databaseManager()->chatHistory(user))
            rows << row.content + QLatin1Char('|') + row.issend;
        return rows;
    }
};

VELMORA_FAKE_HUB_TEST_MAIN(ChatInternalChatWidgetTest)
#include "ChatInternalChatWidgetTest.moc"
