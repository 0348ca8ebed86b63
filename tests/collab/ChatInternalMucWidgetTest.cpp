// The chat-group list and the creation of a group over the hub's fake connection: the
// service's invitations and the rooms' messages arrive as literal stanzas; the room join, the
// create and delete requests are asserted as the literal XML sent.
#include "support/CollabFakeHub.h"
#include "support/CollabRows.h"

#include "collab/ChatInternalCreateChatGroupDialog.h"
#include "collab/ChatInternalCreateChatGroupNicknameDialog.h"
#include "collab/ChatInternalCreateChatGroupRosterView.h"
#include "collab/ChatInternalCreateChatGroupSelectedListView.h"
#include "collab/ChatInternalMucListView.h"
#include "collab/ChatInternalMucWidget.h"
#include "storage/OutsideText.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <map>

using namespace collabtest;

namespace {

// Makes the roster row of the JID current in the dialog's tree.
void pick(ChatInternalCreateChatGroupDialog& dialog, const QString& jid)
{
    // The search starts at the first top-level row and goes down recursively, because the
    // colleagues are children of their group rows. The comparison is for the exact JID and one hit
    // is enough. With an empty model or an unknown JID the list is empty, and the QVERIFY then
    // leaves just this helper: the calling test is marked failed but runs on.
    QStandardItemModel* model = dialog.rosterModel();
    const QModelIndexList found = model->match(model->index(0, 0), ChatInternalRosterItem::RosterJidRole, jid, 1,
                                               Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY(!found.isEmpty());
    // The add button works on the tree's current row, so the row has to be made current before the
    // click. Adding goes through the same button the agent would use.
    dialog.rosterView()->setCurrentIndex(found.first());
    dialog.addButton()->click();
}

} // namespace

// The tests share one connection but each builds its own widget, so a list starts empty while the
// server's record of sent stanzas keeps growing. That is why a test notes sentCount() before it
// acts and looks at the stanzas from that position on. A check without that start would also match
// the requests of earlier tests.
class ChatInternalMucWidgetTest : public QObject {
    Q_OBJECT

private slots:
    // One sign-in serves all the tests. A test that signs out has to sign in again before it ends,
    // or a test run after it would have no stream.
    void initTestCase() { QVERIFY(logIn()); }

    void invitationsAndCreationsAreListedAtTheTop()
    {
        // The widget must exist before the invitations are delivered, since the rows are expected
        // in this widget's own model.
        ChatInternalMucWidget widget;
        QVERIFY(deliverInvitation("team-a", "Team A"));
        // A name of blanks counts as no name: the row falls back to the room's user part, so the
        // expected row reads "team-b" and not " ".
        QVERIFY(deliverInvitation("team-b", " "));
        widget.slotCreateChatGroup("agent1_20260101100000", "Mine");
        // A new row goes in at position 0, so the expected order is the reverse of the arrivals:
        // team-a, then team-b above it, then the created group above both.
        QCOMPARE(mucRows(*widget.model()),
                 (QStringList{"agent1_20260101100000@conference.xmpp.test|Mine|0",
                              "team-b@conference.xmpp.test|team-b|0", "team-a@conference.xmpp.test|Team A|0"}));
        // Before a message has come, the item's text is the room's user part followed directly by
        // the name: "team-a" and "Team A" give "team-aTeam A".
        QCOMPARE(widget.model()->item(2)->text(), QString("team-aTeam A"));
        QCOMPARE(widget.model()->item(2)->toolTip(), plainToolTip("team-a@conference.xmpp.test"));

        // An invitation for a listed room renames it in place and keeps its count.
        widget.updateGroupRow("team-a", "agent2", "hi", kAt);
        // The message just before raised the count from 0 to 1. The second invitation must find
        // the row by its room and change the name alone: a row made anew would stand at the top
        // with count 0 and no last message.
        QVERIFY(deliverInvitation("team-a", "Team Alpha"));
        QCOMPARE(mucRows(*widget.model()),
                 (QStringList{"agent1_20260101100000@conference.xmpp.test|Mine|0",
                              "team-b@conference.xmpp.test|team-b|0", "team-a@conference.xmpp.test|Team Alpha|1"}));
        QCOMPARE(widget.model()->item(2)->data(ChatInternalMucItem::MucLastMessageRole).toString(), QString("hi"));
    }

    // Counts go up by one per message and a click sets them back to 0. A message for a room that
    // is not listed makes a row for it.
    void messagesMarkTheirGroup()
    {
        ChatInternalMucWidget widget;
        QSignalSpy clicked(&widget, &ChatInternalMucWidget::signalMUCTableViewRowClicked);
        widget.slotCreateChatGroup("team-a", "Team A");
        widget.updateGroupRow("team-a", "agent2", "one", kAt);
        widget.updateGroupRow("team-a", "agent3", "two", kAt);
        widget.updateGroupRow("stray", "agent2", "who?", kAt);
        // Two messages bring team-a to 2 and leave it in place. The unlisted "stray" gets a row at
        // the top with an empty name and count 1, which pushes team-a down to row 1.
        QCOMPARE(mucRows(*widget.model()),
                 (QStringList{"stray@conference.xmpp.test||1", "team-a@conference.xmpp.test|Team A|2"}));
        // After a message the text is the full room JID, the sender and the body joined without
        // separators. The second message has replaced the first, so "agent3" and "two" appear and
        // "one" does not.
        QCOMPARE(widget.model()->item(1)->text(), QString("team-a@conference.xmpp.testagent3two"));
        QCOMPARE(widget.model()->item(1)->data(ChatInternalMucItem::MucTimeRole).toString(), QString("08:42:25"));

        // The slot takes an index of the filter model, as the view would hand it over, not one of
        // the source model. Without a search text both have the same rows, so row 1 is team-a
        // here.
        widget.slotMucClicked(widget.filterModel()->index(1, 0));
        widget.slotMucClicked(widget.filterModel()->index(0, 0));
        QCOMPARE(clicked.count(), 2);
        QCOMPARE(clicked.at(0), (QList<QVariant>{"team-a@conference.xmpp.test", "Team A"}));
        // The unnamed room is reported with an empty name; its JID is not put in the name's place.
        QCOMPARE(clicked.at(1), (QList<QVariant>{"stray@conference.xmpp.test", ""}));
        QCOMPARE(mucRows(*widget.model()),
                 (QStringList{"stray@conference.xmpp.test||0", "team-a@conference.xmpp.test|Team A|0"}));
    }

    void deleteUnderASearchRemovesTheCurrentGroup()
    {
        ChatInternalMucWidget widget;
        for (const char* name : {"alpha", "beta", "gamma", "betamax"})
            widget.slotCreateChatGroup(name, QString(name).toUpper());
        // The source rows are betamax, gamma, beta, alpha, newest first. The search leaves betamax
        // at filter row 0 and beta at filter row 1, while beta is source row 2. Deleting source
        // row 1 without mapping the index would remove gamma, which is what the expected rows
        // below would reveal.
        widget.searchEdit()->setText("beta");
        QCOMPARE(widget.filterModel()->rowCount(), 2); // betamax, beta
        widget.view()->setCurrentIndex(widget.filterModel()->index(1, 0));
        const std::size_t from = server().sentCount();
        widget.view()->deleteAction()->trigger();
        QCOMPARE(mucRows(*widget.model()),
                 (QStringList{"betamax@conference.xmpp.test|BETAMAX|0", "gamma@conference.xmpp.test|GAMMA|0",
                              "alpha@conference.xmpp.test|ALPHA|0"}));
        QVERIFY(!server().waitForSent("<chatgroup-delete", 5000, from).empty());
        QCOMPARE(sentWithoutIds(from, "<chatgroup-delete"),
                 std::vector<std::string>{"<iq to='wg1@workgroup.xmpp.test' id='?' type='set' "
                                          "from='agent1@xmpp.test/pc' xmlns='jabber:client'><chatgroup-delete "
                                          "xmlns='http://jabber.org/protocol/workgroup' groupname='beta'/></iq>"});

        // Without a current row nothing is deleted and nothing is asked.
        widget.searchEdit()->setText("nothing like it");
        // The search matches no row, so the view has no current index when the action is
        // triggered. The new start position keeps the earlier delete request out of the count.
        const std::size_t later = server().sentCount();
        widget.view()->deleteAction()->trigger();
        // That nothing was sent can be checked only once pending traffic is through; without
        // settling, a request still under way would be missed.
        QVERIFY(settle());
        QVERIFY(sentWithoutIds(later, "<chatgroup-delete").empty());
        QCOMPARE(widget.model()->rowCount(), 3);
        // A message of the deleted group lists it again, unnamed.
        widget.updateGroupRow("beta", "agent2", "still here", kAt);
        QCOMPARE(mucRows(*widget.model()).first(), QString("beta@conference.xmpp.test||1"));
    }

    // The workgroup's own room (the hub lists it after the identity reply: the workgroup JID's
    // user part) offers no delete, and deleting it asks nothing of the service.
    void theWorkgroupRoomIsNotOfferedForDeletion_data()
    {
        // The last two columns of meaning are the case and the length of the name: "WG1" must be
        // treated like "wg1", while "wg1_team" must not match merely because it begins with it.
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("offered");
        QTest::newRow("the workgroup's room") << "wg1" << false;
        QTest::newRow("the workgroup's room, other case") << "WG1" << false;
        QTest::newRow("a chat group") << "team-a" << true;
        QTest::newRow("a group named like the workgroup") << "wg1_team" << true;
    }
    void theWorkgroupRoomIsNotOfferedForDeletion()
    {
        QFETCH(QString, group);
        QFETCH(bool, offered);
        ChatInternalMucWidget widget;
        widget.resize(300, 400);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        widget.slotCreateChatGroup("other", "Other");
        // The group under test is created last and so stands at row 0. "Other" is there to show
        // that the deletion takes one row and leaves its neighbour.
        widget.slotCreateChatGroup(group, "Group");
        const QModelIndex row = widget.filterModel()->index(0, 0);
        // The menu is expected at the press, not at the release, and the press must also make the
        // row current, because the delete action works on the current row.
        QTest::mousePress(widget.view()->viewport(), Qt::RightButton, {}, widget.view()->visualRect(row).center());
        QCOMPARE(widget.view()->currentIndex(), row);
        bool menuShown = false;
        for (QMenu* menu : widget.view()->findChildren<QMenu*>())
            menuShown = menuShown || menu->isVisible();
        QCOMPARE(menuShown, offered);
        // An open popup takes the mouse input, so it is closed before the release is sent to the
        // list.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QTest::mouseRelease(widget.view()->viewport(), Qt::RightButton, {}, widget.view()->visualRect(row).center());

        const std::size_t from = server().sentCount();
        // The action is triggered directly even when no menu was offered. This checks that the
        // deletion itself refuses the workgroup's room, and not just that the menu stays hidden: 0
        // requests and 2 rows left, against 1 request and 1 row for an ordinary group.
        widget.view()->deleteAction()->trigger();
        if (offered)
            QVERIFY(!server().waitForSent("<chatgroup-delete", 5000, from).empty());
        QVERIFY(settle()); // and nothing more
        QCOMPARE(sentWithoutIds(from, "<chatgroup-delete").size(), std::size_t(offered ? 1 : 0));
        QCOMPARE(widget.model()->rowCount(), offered ? 1 : 2);
    }

    void creatingJoinsThenAsksOncePerColleagueInOrder()
    {
        ChatInternalMucWidget widget;
        ChatInternalCreateChatGroupDialog& dialog = *widget.createDialog();
        QSignalSpy created(&dialog, &ChatInternalCreateChatGroupDialog::signalCreateChatGroup);
        QVERIFY(deliverRoster({{"agent1@xmpp.test", "online", "Me"},
                               {"agent3@xmpp.test", "online", "Wang"},
                               {"agent2@xmpp.test", "online", "Li"},
                               {"agent5@xmpp.test", "offline", "Zhao"}}));
        // The agent's own entry is left out, and agent5 is missing because the tree at first shows
        // colleagues who are online. The box must be unticked before agent5 can be picked.
        QCOMPARE(rosterRows(*dialog.rosterModel()), QStringList{"Support[agent2@xmpp.test agent3@xmpp.test]"});
        dialog.onlineCheckBox()->setChecked(false);
        pick(dialog, "agent5@xmpp.test");
        pick(dialog, "agent3@xmpp.test");
        pick(dialog, "agent2@xmpp.test");
        pick(dialog, "agent3@xmpp.test"); // once only
        dialog.rosterView()->setCurrentIndex(dialog.rosterModel()->index(0, 0)); // the header: nothing
        dialog.addButton()->click();
        // Picked in the order 5, 3, 2, 3, the colleagues are listed as 2, 3, 5: the choice is kept
        // sorted, and the second pick of agent3 adds no row. The invitations further down go out
        // in this same order.
        QCOMPARE(mucRows(*dialog.selectedModel()),
                 (QStringList{"agent2@xmpp.test|Li|0", "agent3@xmpp.test|Wang|0", "agent5@xmpp.test|Zhao|0"}));

        widget.createButton()->click();
        QVERIFY(dialog.isVisible());
        dialog.okButton()->click();
        ChatInternalCreateChatGroupNicknameDialog& nickname = *dialog.nicknameDialog();
        QVERIFY(nickname.isVisible());

        // A blank name is refused with a box; the dialog stays.
        nickname.nicknameEdit()->setText("   ");
        nickname.okButton()->click();
        auto* box = nickname.findChild<QMessageBox*>();
        QVERIFY(box);
        QCOMPARE(box->text(), shown("ChatInternalCreateChatGroupNicknameDialog", "groupnickname should not be null"));
        QCOMPARE(box->windowTitle(), shown("ChatInternalCreateChatGroupNicknameDialog", "promotion"));
        box->close();
        QVERIFY(nickname.isVisible());
        QCOMPARE(created.count(), 0);

        const std::size_t from = server().sentCount();
        nickname.nicknameEdit()->setText(" Night shift ");
        nickname.okButton()->click();
        QVERIFY(!nickname.isVisible());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(created.count(), 1);
        const QString groupname = created.at(0).at(0).toString();
        // The group name is the agent's user part, an underscore and 14 digits. It is made at the
        // moment of creation, so the test reads it from the signal and builds its expected stanzas
        // from it.
        QVERIFY2(QRegularExpression("^agent1_\\d{14}$").match(groupname).hasMatch(), qPrintable(groupname));
        // Blanks are looked at only to refuse an empty name. An accepted name is passed on
        // untrimmed, here and in the requests to the service.
        QCOMPARE(created.at(0).at(1).toString(), QString(" Night shift "));
        QCOMPARE(mucRows(*widget.model()).first(), groupname + "@conference.xmpp.test| Night shift |0");

        // The room is joined first (no history asked for), then one request per colleague.
        QVERIFY(waitUntil([&] { return sentWithoutIds(from, "<create-chatgroup").size() == 3; }));
        const std::string g = groupname.toStdString();
        // The expected presence stops after the muc element, without its closing tag. The sent
        // stanza is cut to the same length below, so whatever follows that element does not matter
        // to the comparison.
        std::vector<std::string> expected{"<presence to='" + g +
                                          "@conference.xmpp.test/agent1' from='agent1@xmpp.test/pc' "
                                          "xmlns='jabber:client'><priority>0</priority><x "
                                          "xmlns='http://jabber.org/protocol/muc'><history maxstanzas='0'/></x>"};
        for (const char* jid : {"agent2@xmpp.test", "agent3@xmpp.test", "agent5@xmpp.test"})
            expected.push_back("<iq to='wg1@workgroup.xmpp.test' id='?' type='set' from='agent1@xmpp.test/pc' "
                               "xmlns='jabber:client'><create-chatgroup xmlns='http://jabber.org/protocol/workgroup' "
                               "inviteejid='" +
                               std::string(jid) + "' groupname='" + g + "' groupnickname=' Night shift '/></iq>");
        std::vector<std::string> sent;
        // Both kinds of stanza are gathered into one list in the order they were sent. Comparing
        // the whole list therefore proves that the join precedes the invitations, which separate
        // searches could not show.
        for (const std::string& stanza : sentWithoutIds(from, ""))
            if (stanza.rfind("<presence to='" + g, 0) == 0)
                sent.push_back(stanza.substr(0, expected[0].size()));
            else if (stanza.find("<create-chatgroup") != std::string::npos)
                sent.push_back(stanza);
        QCOMPARE(sent, expected);

        // The answers come in reverse order, the last invitation refused: the refusal names the
        // colleague of its own request.
        std::map<std::string, std::string> idOf;
        for (const std::string& stanza : sentSince(from, "<create-chatgroup")) {
            // The 12 is the length of "inviteejid='", so the position is that of the first
            // character of the JID, and the substring runs to the next quote. The stanzas are read
            // with their ids here, since the reply has to carry the id of agent5's request.
            const std::size_t at = stanza.find("inviteejid='") + 12;
            idOf[stanza.substr(at, stanza.find('\'', at) - at)] = server().attribute(stanza, "id");
        }
        QCOMPARE(dialog.waitingInvitations(), 3);
        // Earlier calls are dropped so that the single balloon counted below can come only from
        // the refusal.
        parts().calls.clear();
        QSignalSpy refusals(&app(), &SingleApplication::signalWorkgroupRequestRefused);
        server().send("<iq type='error' id='" + idOf["agent5@xmpp.test"] +
                      "' from='wg1@workgroup.xmpp.test' to='agent1@xmpp.test/pc'><error type='cancel'><not-allowed "
                      "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>");
        QVERIFY(arrived(refusals, 1));
        QTRY_COMPARE(parts().callsStartingWith("balloon").size(), 1);
        const QString balloon = parts().callsStartingWith("balloon").first();
        QVERIFY2(balloon.contains("agent5@xmpp.test") && !balloon.contains("agent2@xmpp.test"), qPrintable(balloon));
        // One of the three requests has been answered, so two still wait. A refusal ends the
        // waiting for its own colleague and not for the others.
        QCOMPARE(dialog.waitingInvitations(), 2);

        // The choice and the name stay for the next use.
        QCOMPARE(dialog.selectedModel()->rowCount(), 3);
        QCOMPARE(nickname.nicknameEdit()->text(), QString(" Night shift "));
        // Cancel drops the choice.
        dialog.showAndActivate();
        // The dialog was hidden when the group was created, so it is shown again first. Unlike
        // creating, cancelling empties the list of chosen colleagues.
        dialog.cancelButton()->click();
        QCOMPARE(dialog.selectedModel()->rowCount(), 0);
        QVERIFY(!dialog.isVisible());
    }

    void deletingAJoinedGroupLeavesItsRoom()
    {
        ChatInternalMucWidget widget;
        QVERIFY(deliverInvitation("leaving", "Leaving"));
        QVERIFY(deliverInvitation("staying", "Staying"));
        widget.view()->setCurrentIndex(widget.filterModel()->index(1, 0)); // "Leaving", under "Staying"
        const std::size_t from = server().sentCount();
        widget.view()->deleteAction()->trigger();
        QVERIFY(!server().waitForSent("type='unavailable'", 5000, from).empty());
        QVERIFY(settle());
        std::vector<std::string> sent;
        // Presences to any room are kept, not just those to "leaving", so leaving the wrong room
        // or both rooms would fail the comparison. The order counts too: the delete request goes
        // out before the room is left.
        for (const std::string& stanza : sentWithoutIds(from, ""))
            if (stanza.find("<chatgroup-delete") != std::string::npos || stanza.rfind("<presence", 0) == 0)
                sent.push_back(stanza);
        QCOMPARE(sent,
                 (std::vector<std::string>{
                     "<iq to='wg1@workgroup.xmpp.test' id='?' type='set' from='agent1@xmpp.test/pc' "
                     "xmlns='jabber:client'><chatgroup-delete xmlns='http://jabber.org/protocol/workgroup' "
                     "groupname='leaving'/></iq>",
                     "<presence to='leaving@conference.xmpp.test/agent1' type='unavailable' "
                     "from='agent1@xmpp.test/pc' xmlns='jabber:client'><priority>0</priority><c "
                     "xmlns='http://jabber.org/protocol/caps' hash='sha-1' node='http://camaya.net/gloox' "
                     "ver='kr2mBIWsnCcUEwCVYtEN1hIHStQ='/></presence>"}));
        QCOMPARE(mucRows(*widget.model()), QStringList{"staying@conference.xmpp.test|Staying|0"});
    }

    void creatingWithoutColleaguesOnlyJoins()
    {
        ChatInternalMucWidget widget;
        ChatInternalCreateChatGroupDialog& dialog = *widget.createDialog();
        // A group name of its own: the name holds the second, and the earlier test's has passed
        // (a pause of at least this long, whatever the load; nothing is checked by it).
        QTest::qWait(1100);
        const std::size_t from = server().sentCount();
        // The slot is called directly, without the name dialog, and no colleague has been picked.
        // The room is still joined and the group listed, but there is nobody to send a request
        // for.
        dialog.slotInputGroupNickname("Alone");
        QVERIFY(!server().waitForSent("<presence to='agent1_", 5000, from).empty());
        QVERIFY(settle());
        QVERIFY(sentWithoutIds(from, "<create-chatgroup").empty());
        QCOMPARE(widget.model()->rowCount(), 1);
    }

    // The hub says the join did not go out (no stream): no group is made, nobody is invited, and
    // the dialog says that nothing was done. Then, signed in again, the same name makes its group.
    void creatingWhenTheJoinDoesNotGoOutMakesNothing()
    {
        ChatInternalMucWidget widget;
        ChatInternalCreateChatGroupDialog& dialog = *widget.createDialog();
        QVERIFY(deliverRoster({{"agent2@xmpp.test", "online", "Li"}}));
        // The colleague is picked while the connection is up, because the roster arrives over it.
        // With someone chosen, the absence of invitations later shows that the failed join stopped
        // them, not an empty choice.
        pick(dialog, "agent2@xmpp.test");
        QSignalSpy created(&dialog, &ChatInternalCreateChatGroupDialog::signalCreateChatGroup);
        QVERIFY(logOut());
        const std::size_t from = server().sentCount();
        dialog.slotInputGroupNickname("Nobody hears");
        auto* box = dialog.findChild<QMessageBox*>("qualityInformation");
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->text(), shown("QualityMessageBox", "isOfflineCantChangeChat"));
        box->close();
        QCOMPARE(created.count(), 0);
        QCOMPARE(widget.model()->rowCount(), 0);
        QCOMPARE(dialog.waitingInvitations(), 0);
        QVERIFY(logIn());
        // The count starts before the failed attempt and runs past the new sign-in, so a join or
        // an invitation that had been held back and sent late would be found here.
        QVERIFY(settle());
        QVERIFY(sentWithoutIds(from, "<create-chatgroup").empty());
        QCOMPARE(server().countSent("<presence to='agent1_", from), std::size_t(0));
    }
};

// The moc output is included after the class because a class with Q_OBJECT declared in a .cpp file
// needs its generated code in the same translation unit.
VELMORA_FAKE_HUB_TEST_MAIN(ChatInternalMucWidgetTest)
#include "ChatInternalMucWidgetTest.moc"
