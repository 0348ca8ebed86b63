// The list pane of the internal chat: the switch buttons, the "(new)" marks and the hand-over
// of incoming messages to the lists.
#include "support/CollabFakeHub.h"
#include "support/CollabRows.h"

#include "collab/ChatInternalLeftWidget.h"
#include "collab/ChatInternalMucWidget.h"
#include "collab/ChatInternalRosterWidget.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>

using namespace collabtest;

class ChatInternalLeftWidgetTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(logIn()); }

    void marksTheHiddenListOnce()
    {
        ChatInternalLeftWidget pane;
        QSignalSpy rosterShown(&pane, &ChatInternalLeftWidget::signalRosterButtonClicked);
        QSignalSpy groupsShown(&pane, &ChatInternalLeftWidget::signalMUCButtonClicked);
        QVERIFY(pane.oneChatButton()->isChecked() && pane.mucChatButton()->isChecked());
        QCOMPARE(pane.oneChatButton()->objectName(), QString("switchChatButton"));
        QCOMPARE(pane.pages()->currentWidget(), pane.rosterWidget());

        // A colleague's message while the roster shows: no mark, the row counts it.
        pane.slotInternalMessageReceived("agent2@xmpp.test/pc", "", "hi", kAt);
        QCOMPARE(pane.oneChatButton()->text(), shown("ChatInternalLeftWidget", "one chat"));
        // Group messages while the roster shows mark the group button once.
        pane.slotMUCMessageReceived("team-a", "agent2", "one", kAt);
        pane.slotMUCMessageReceived("team-a", "agent3", "two", kAt);
        QCOMPARE(pane.mucChatButton()->text(),
                 shown("ChatInternalLeftWidget", "(new)") + shown("ChatInternalLeftWidget", "muc chat"));
        QCOMPARE(mucRows(*pane.mucWidget()->model()), QStringList{"team-a@conference.xmpp.test||2"});

        pane.mucChatButton()->click();
        QCOMPARE(pane.mucChatButton()->text(), shown("ChatInternalLeftWidget", "muc chat"));
        QCOMPARE(pane.pages()->currentWidget(), pane.mucWidget());
        QCOMPARE(groupsShown.count(), 1);
        // The first click leaves both buttons unchecked; the next checks the group button again.
        QVERIFY(!pane.oneChatButton()->isChecked() && !pane.mucChatButton()->isChecked());

        pane.slotMUCMessageReceived("team-a", "agent2", "three", kAt);
        QCOMPARE(pane.mucChatButton()->text(), shown("ChatInternalLeftWidget", "muc chat"));
        pane.slotInternalMessageReceived("agent2@xmpp.test/pc", "", "again", kAt);
        pane.slotInternalMessageReceived("agent2@xmpp.test/pc", "", "and again", kAt);
        QCOMPARE(pane.oneChatButton()->text(),
                 shown("ChatInternalLeftWidget", "(new)") + shown("ChatInternalLeftWidget", "one chat"));
        QCOMPARE(rosterRows(*pane.rosterWidget()->sourceModel()), QStringList{"agent2@xmpp.test"});
        pane.mucChatButton()->click(); // the shown page again: the mark stays
        QVERIFY(pane.mucChatButton()->isChecked());
        QCOMPARE(groupsShown.count(), 2);
        QCOMPARE(pane.oneChatButton()->text(),
                 shown("ChatInternalLeftWidget", "(new)") + shown("ChatInternalLeftWidget", "one chat"));

        pane.oneChatButton()->click();
        QCOMPARE(pane.oneChatButton()->text(), shown("ChatInternalLeftWidget", "one chat"));
        QCOMPARE(pane.pages()->currentWidget(), pane.rosterWidget());
        QCOMPARE(rosterShown.count(), 1);
    }

    void rowClicksArePassedUp()
    {
        ChatInternalLeftWidget pane;
        QSignalSpy colleague(&pane, &ChatInternalLeftWidget::signalRosterTableViewRowClicked);
        QSignalSpy group(&pane, &ChatInternalLeftWidget::signalMUCTableViewRowClicked);
        pane.slotInternalMessageReceived("agent2@xmpp.test/pc", "", "hi", kAt);
        pane.mucWidget()->slotCreateChatGroup("team-a", "Team A");
        pane.rosterWidget()->slotRosterClicked(pane.rosterWidget()->filterModel()->index(0, 0));
        pane.mucWidget()->slotMucClicked(pane.mucWidget()->filterModel()->index(0, 0));
        QCOMPARE(colleague.count(), 1);
        QCOMPARE(colleague.at(0), (QList<QVariant>{"agent2@xmpp.test", "agent2"}));
        QCOMPARE(group.count(), 1);
        QCOMPARE(group.at(0), (QList<QVariant>{"team-a@conference.xmpp.test", "Team A"}));
    }
};

VELMORA_FAKE_HUB_TEST_MAIN(ChatInternalLeftWidgetTest)
#include "ChatInternalLeftWidgetTest.moc"
