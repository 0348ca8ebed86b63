// The notice recipient choosers over the hub's fake connection: the roster arrives as literal
// stanzas; "ok" hands over the chosen user parts or workgroup names in ascending order and
// keeps the choice; "cancel" drops it.
#include "support/CollabFakeHub.h"
#include "support/CollabRows.h"

#include "collab/ChatInternalCreateChatGroupRosterView.h"
#include "collab/ChatInternalCreateChatGroupSelectedListView.h"
#include "collab/ChatNotificationChooseAgentnameDialog.h"
#include "collab/ChatNotificationChooseWorkgroupnameDialog.h"
#include "storage/OutsideText.h"

#include <QCheckBox>
#include <QPushButton>
#include <QStandardItemModel>

using namespace collabtest;

namespace {

// The dialogs emit one signal for each chosen name. The list keeps the order of emission, so
// comparing it checks the order as well as the names.
QStringList handedOver(const QSignalSpy& spy)
{
    QStringList names;
    for (const auto& args : spy)
        names << args.at(0).toString();
    return names;
}

// Picks as a user would: the add button acts on the current row of the roster view, so that row is
// set first.
void pickAgent(ChatNotificationChooseAgentnameDialog& dialog, const QString& jid)
{
    QStandardItemModel* model = dialog.rosterModel();
    const QModelIndexList found = model->match(model->index(0, 0), ChatInternalRosterItem::RosterJidRole, jid, 1,
                                               Qt::MatchExactly | Qt::MatchRecursive);
    // A failed check returns from this helper only, not from the test that called it. It does keep
    // first() from being called on an empty list.
    QVERIFY(!found.isEmpty());
    dialog.rosterView()->setCurrentIndex(found.first());
    dialog.addButton()->click();
}

} // namespace

class ChatNotificationChoosersTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(logIn()); }

    void agentChooserHandsOverUserPartsInOrder()
    {
        ChatNotificationChooseAgentnameDialog dialog;
        QCOMPARE(dialog.windowTitle(), shown("ChatNotificationChooseAgentnameDialog", "choose agent"));
        QCOMPARE(dialog.size(), QSize(600, 400));
        // The online filter starts switched off here, unlike in the roster widget, so offline
        // colleagues can be chosen at once.
        QVERIFY(!dialog.onlineCheckBox()->isChecked());
        QSignalSpy chosen(&dialog, &ChatNotificationChooseAgentnameDialog::signalNoticeAgentnameSelected);
        QVERIFY(deliverRoster({{"agent1@xmpp.test", "online", "Me"},
                               {"agent2@xmpp.test", "offline", "Li"},
                               {"agent3@xmpp.test", "online", "Wang"}}));
        // Offline colleagues offered; the agent never.
        QCOMPARE(rosterRows(*dialog.rosterModel()), QStringList{"Support[agent3@xmpp.test agent2@xmpp.test]"});
        dialog.onlineCheckBox()->setChecked(true);
        QCOMPARE(rosterRows(*dialog.rosterModel()), QStringList{"Support[agent3@xmpp.test]"});
        // The filter goes off again because the offline agent2 is picked next and needs a row.
        dialog.onlineCheckBox()->setChecked(false);

        // The picks are made as agent3, then agent2, but handed over as agent2, agent3, so the
        // result cannot simply follow the order of picking.
        pickAgent(dialog, "agent3@xmpp.test");
        pickAgent(dialog, "agent2@xmpp.test");
        // The dialog is shown first so that the later check for a hidden window proves that "ok"
        // closed it.
        dialog.showAndActivate();
        dialog.okButton()->click();
        QCOMPARE(handedOver(chosen), (QStringList{"agent2", "agent3"}));
        QVERIFY(!dialog.isVisible());

        // The choice survives "ok": confirming again hands it over again.
        dialog.showAndActivate();
        QCOMPARE(dialog.selectedModel()->rowCount(), 2);
        chosen.clear();
        // New picks go in at row 0, so the list reads agent2, agent3. Removing row 0 leaves agent3
        // as the only name for the next "ok".
        dialog.selectedView()->setCurrentIndex(dialog.selectedModel()->index(0, 0)); // agent2, added last
        dialog.removeButton()->click();
        dialog.okButton()->click();
        QCOMPARE(handedOver(chosen), QStringList{"agent3"});

        // "cancel" drops it: "ok" then hands over nothing.
        dialog.showAndActivate();
        dialog.cancelButton()->click();
        // The spy is emptied after "cancel", so the last check is about "ok" alone.
        chosen.clear();
        dialog.okButton()->click();
        QVERIFY(chosen.isEmpty());
    }

    void workgroupChooserHandsOverNamesInOrder()
    {
        ChatNotificationChooseWorkgroupnameDialog dialog;
        QCOMPARE(dialog.windowTitle(), shown("ChatNotificationChooseWorkgroupnameDialog", "choose workgroup"));
        QSignalSpy chosen(&dialog, &ChatNotificationChooseWorkgroupnameDialog::signalNoticeWorkgroupnameSelected);
        // Three entries name two workgroups. "wg-b" comes twice, and its later nickname "Sales
        // team" replaces "Sales" in the one row it has.
        QVERIFY(deliverRoster({{"agent1@xmpp.test", "online", "Me", "", "wg-b", "Sales"},
                               {"agent2@xmpp.test", "offline", "Li", "", "wg-a", " "},
                               {"agent3@xmpp.test", "online", "Wang", "", "wg-b", "Sales team"}}));
        // The agent's own workgroup is offered; a blank nickname shows the name.
        QStandardItemModel* groups = dialog.workgroupModel();
        QCOMPARE(groups->rowCount(), 2);
        // The shown texts carry invisible direction isolates around outside text; they are
        // stripped before comparing. "wg-b" stands first because it arrived first.
        QCOMPARE(withoutIsolates(groups->item(0)->text()), QString("Sales team"));
        QCOMPARE(withoutIsolates(groups->item(1)->text()), QString("wg-a"));

        dialog.addButton()->click(); // no current row: nothing
        QCOMPARE(dialog.selectedModel()->rowCount(), 0);
        // Row 0 is "wg-b" and row 1 is "wg-a". As each pick goes in at the top, the chosen list
        // ends up as "wg-a", "wg-b".
        for (int row : {0, 1}) {
            dialog.workgroupView()->setCurrentIndex(groups->index(row, 0));
            dialog.addButton()->click();
        }
        // Each chosen row keeps the workgroup's name beside its shown text. The name is what "ok"
        // hands over, so "wg-b" goes out, not "Sales team".
        QCOMPARE(mucRows(*dialog.selectedModel()), (QStringList{"wg-a|wg-a|0", "wg-b|Sales team|0"}));
        dialog.okButton()->click();
        QCOMPARE(handedOver(chosen), (QStringList{"wg-a", "wg-b"}));
        chosen.clear();
        dialog.okButton()->click();
        QCOMPARE(handedOver(chosen), (QStringList{"wg-a", "wg-b"}));
        dialog.cancelButton()->click();
        // "cancel" empties the chosen list at once, without waiting for the next showing.
        QCOMPARE(dialog.selectedModel()->rowCount(), 0);
    }
};

VELMORA_FAKE_HUB_TEST_MAIN(ChatNotificationChoosersTest)
#include "ChatNotificationChoosersTest.moc"
