// The internal-collaboration page made after the hub has told the pages about the colleagues,
// the chat groups, who wrote and the agent's role (the main window makes it when it is first
// opened, inside a catch-up) holds what a page made before all of it holds, over the fake
// connection with the service's literal stanzas. A page made without catching up holds nothing
// of it: what the catch-up gives is what the test compares.
#include "support/CollabFakeHub.h"
#include "support/CollabRows.h"

#include "collab/ChatInternalChatWidget.h"
#include "collab/ChatInternalLeftWidget.h"
#include "collab/ChatInternalMonitorWidget.h"
#include "collab/ChatInternalMucWidget.h"
#include "collab/ChatInternalRosterWidget.h"
#include "collab/ChatInternalTabWidget.h"
#include "collab/ChatInternalWidget.h"
#include "hub/SessionBacklog.h"
#include "storage/DatabaseManager.h"
#include "storage/Settings.h"

#include <QStandardItemModel>
#include <QTime>

#include <memory>

using namespace collabtest;

namespace {

ChatInternalLeftWidget* left(ChatInternalWidget& page)
{
    return page.tabWidget()->chatWidget()->leftWidget();
}

// "jid:unread" of every colleague row, in list order.
QStringList unreadRows(ChatInternalWidget& page)
{
    const QStandardItemModel& model = *left(page)->rosterWidget()->sourceModel();
    QStringList rows;
    const auto add = [&](const QModelIndex& row) {
        rows << row.data(ChatInternalRosterItem::RosterJidRole).toString() + ":" +
                QString::number(row.data(ChatInternalRosterItem::RosterUnreadRole).toInt());
    };
    for (int i = 0; i < model.rowCount(); ++i) {
        const QModelIndex top = model.index(i, 0);
        if (!top.data(ChatInternalRosterItem::RosterJidRole).toString().isEmpty())
            add(top);
        for (int c = 0; c < model.rowCount(top); ++c)
            add(model.index(c, 0, top));
    }
    return rows;
}

QStringList roster(ChatInternalWidget& page)
{
    return rosterRows(*left(page)->rosterWidget()->sourceModel());
}

QStringList groups(ChatInternalWidget& page)
{
    return mucRows(*left(page)->mucWidget()->model());
}

bool deliverRoomMessage(const std::string& room, const std::string& nick, const std::string& body)
{
    QSignalSpy received(&app(), &SingleApplication::signalMUCMessage);
    server().send(roomMessage(room, nick, body));
    return waitUntil([&] { return received.count() == 1; });
}

// What a colleague's row shows, in list order: "jid|last message|time|unread".
QStringList shownColleagues(ChatInternalWidget& page)
{
    const QStandardItemModel& model = *left(page)->rosterWidget()->sourceModel();
    QStringList rows;
    const auto add = [&](const QModelIndex& row) {
        rows << row.data(ChatInternalRosterItem::RosterJidRole).toString() + "|" +
                row.data(ChatInternalRosterItem::RosterLastMessageRole).toString() + "|" +
                row.data(ChatInternalRosterItem::RosterTimeRole).toString() + "|" +
                QString::number(row.data(ChatInternalRosterItem::RosterUnreadRole).toInt());
    };
    for (int i = 0; i < model.rowCount(); ++i) {
        const QModelIndex top = model.index(i, 0);
        if (!top.data(ChatInternalRosterItem::RosterJidRole).toString().isEmpty())
            add(top);
        for (int c = 0; c < model.rowCount(top); ++c)
            add(model.index(c, 0, top));
    }
    return rows;
}

// What a group's row shows, in list order: "room|name|last message|time|unread".
QStringList shownGroups(ChatInternalWidget& page)
{
    const QStandardItemModel& model = *left(page)->mucWidget()->model();
    QStringList rows;
    for (int i = 0; i < model.rowCount(); ++i) {
        const QModelIndex row = model.index(i, 0);
        rows << row.data(ChatInternalMucItem::MucJidRole).toString() + "|" +
                row.data(ChatInternalMucItem::MucNameRole).toString() + "|" +
                row.data(ChatInternalMucItem::MucLastMessageRole).toString() + "|" +
                row.data(ChatInternalMucItem::MucTimeRole).toString() + "|" +
                QString::number(row.data(ChatInternalMucItem::MucUnreadRole).toInt());
    }
    return rows;
}

// The time stamp stored with the last message of a colleague or a group.
QString storedTime(const QVector<MessageTableRow>& rows)
{
    return rows.isEmpty() ? QString() : rows.last().timestamp;
}

} // namespace

class InternalLatePageTest : public QObject {
    Q_OBJECT

private slots:
    // The early page is made before the login, as the main window made every page.
    void aPageMadeLateHoldsWhatOneMadeEarlyHolds()
    {
        ChatInternalWidget early;
        QVERIFY(logIn());
        emit app().signalRoleType(QStringLiteral("0")); // an agent: no monitor tab
        QVERIFY(deliverRoster({{"agent2@xmpp.test", "online", "Li"},
                               {"agent3@xmpp.test", "away", "Wang"},
                               {"agent4@xmpp.test", "offline", "Zhao", "", "wg2", "Sales"}}));
        QVERIFY(deliverInvitation("team-a", "Team A"));
        QVERIFY(deliverColleagueMessages(
            {{"agent2@xmpp.test/pc", "one"}, {"agent2@xmpp.test/pc", "two"}, {"agent3@xmpp.test/pc", "three"}}));
        QVERIFY(deliverRoomMessage("team-a", "agent2", "hello"));
        QCOMPARE(unreadRows(early).join(' '), QString("agent2@xmpp.test:2 agent3@xmpp.test:1"));

        std::unique_ptr<ChatInternalWidget> late;
        {
            SessionBacklog::CatchUp catchUp(app().backlog());
            late = std::make_unique<ChatInternalWidget>();
        }
        ChatInternalWidget uncaught;

        QCOMPARE(roster(*late), roster(early));
        QCOMPARE(unreadRows(*late), unreadRows(early));
        QCOMPARE(groups(*late), groups(early));
        QVERIFY(!groups(early).isEmpty());
        const auto monitors = [](ChatInternalWidget& page) {
            return page.tabWidget()->indexOf(page.tabWidget()->monitorWidget()) >= 0;
        };
        QCOMPARE(monitors(early), isDebug());
        QCOMPARE(monitors(*late), monitors(early));
        QVERIFY(monitors(uncaught) || isDebug()); // a page that heard no role keeps the tab
        QVERIFY(roster(uncaught).isEmpty() && groups(uncaught).isEmpty());

        // From here on both hear live, once each.
        QVERIFY(deliverColleagueMessages({{"agent3@xmpp.test/pc", "four"}}));
        QVERIFY(unreadRows(early).contains("agent3@xmpp.test:2"));
        QCOMPARE(unreadRows(*late), unreadRows(early));
    }

    // A page made later shows each colleague's and each group's row as a page made before the
    // messages came shows it: the time each message came (the time stored with it, not the time
    // the page was made), the last message, the order and the unread counts.
    void aPageMadeLateShowsTheTimesTheMessagesCame_data()
    {
        QTest::addColumn<bool>("groups");
        QTest::newRow("colleagues") << false;
        QTest::newRow("chat groups") << true;
    }

    void aPageMadeLateShowsTheTimesTheMessagesCame()
    {
        QFETCH(bool, groups);
        // The rows of this case's colleague or group (the backlog holds the earlier cases' too).
        const auto shown = [groups](ChatInternalWidget& page) {
            const QStringList rows = groups ? shownGroups(page) : shownColleagues(page);
            return rows.filter(QRegularExpression(groups ? "^team-t@" : "^agent8@"));
        };
        ChatInternalWidget early;
        QVERIFY(deliverRoster({{"agent8@xmpp.test", "online", "Qin"}}));
        QVERIFY(deliverInvitation("team-t", "Team T"));
        QString stored;
        if (groups) {
            QVERIFY(deliverRoomMessage("team-t", "agent8", "ping"));
            QVERIFY(deliverRoomMessage("team-t", "agent8", "pong"));
            stored = storedTime(app().databaseManager()->groupChatHistory(QStringLiteral("team-t")));
        } else {
            QVERIFY(deliverColleagueMessages({{"agent8@xmpp.test/pc", "ping"}, {"agent8@xmpp.test/pc", "pong"}}));
            stored = storedTime(app().databaseManager()->chatHistory(QStringLiteral("agent8")));
        }
        QVERIFY(!stored.isEmpty());
        // The page is made in a later second than the messages came.
        const QDateTime nextSecond = QDateTime::fromString(stored, QStringLiteral("yyyy-MM-dd hh:mm:ss")).addSecs(1);
        QVERIFY(nextSecond.isValid());
        QTRY_VERIFY_WITH_TIMEOUT(QDateTime::currentDateTime() >= nextSecond, 5000);

        std::unique_ptr<ChatInternalWidget> late;
        {
            SessionBacklog::CatchUp catchUp(app().backlog());
            late = std::make_unique<ChatInternalWidget>();
        }
        const QStringList rows = shown(early);
        QVERIFY2(rows.join(' ').contains(QStringLiteral("|pong|") + stored.right(8) + QStringLiteral("|")),
                 qPrintable(rows.join(' ')));
        QCOMPARE(shown(*late), rows);
    }

    // A change of account: a page made for the next agent holds nothing of the one who left.
    void aChangeOfAccountDropsWhatWasKept()
    {
        SessionBacklog& backlog = *app().backlog();
        QVERIFY(backlog.keptCount() > 0);
        emit app().signalAgentSessionEnded();
        QCOMPARE(int(backlog.keptCount()), 0);
        QVERIFY(deliverRoster({{"agent7@xmpp.test", "online", "Qian"}}));
        std::unique_ptr<ChatInternalWidget> page;
        {
            SessionBacklog::CatchUp catchUp(&backlog);
            page = std::make_unique<ChatInternalWidget>();
        }
        const QString rows = roster(*page).join(' ');
        QVERIFY2(rows.contains("agent7@xmpp.test") && !rows.contains("agent2@xmpp.test"), qPrintable(rows));
        QVERIFY(groups(*page).isEmpty());
    }

    // Once every page is made nothing more is kept: a page made afterwards hears only what comes.
    void nothingIsKeptOnceStopped()
    {
        SessionBacklog& backlog = *app().backlog();
        QVERIFY(backlog.keptCount() > 0);
        backlog.stopKeeping();
        QCOMPARE(int(backlog.keptCount()), 0);
        QVERIFY(deliverRoster({{"agent5@xmpp.test", "online", "Sun"}}));
        QCOMPARE(int(backlog.keptCount()), 0);
        std::unique_ptr<ChatInternalWidget> page;
        {
            SessionBacklog::CatchUp catchUp(&backlog);
            page = std::make_unique<ChatInternalWidget>();
        }
        QVERIFY(roster(*page).isEmpty());
        QVERIFY(deliverRoster({{"agent6@xmpp.test", "online", "Zhou"}}));
        QVERIFY(roster(*page).join(' ').contains("agent6@xmpp.test"));
    }
};

VELMORA_FAKE_HUB_TEST_MAIN(InternalLatePageTest)
#include "InternalLatePageTest.moc"
