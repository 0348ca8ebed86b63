// Agent one's connection is lost and agent nine logs in next (the hub takes such a login): agent
// one's session ends at the start of that login, whole, against the real application object on
// the fake hub with the shell's own parts. A table over every kind of state agent one leaves: the
// current chat, the waiting queue, the hub's visitor sessions, the visitor's and the transfer
// pop-ups (the transfer accepted from it sends nothing for agent nine), what the backlog keeps for
// pages made later (agent one's colleague), the closed chats, the counters and the sessions to
// evaluate that hold the quit back.
#include "FakeHub.h"
#include "LogIn.h"
#include "chat/ChatCurrentListViewWidget.h"
#include "chat/ChatHistoryListViewWidget.h"
#include "chat/ChatLeftWidget.h"
#include "chat/ChatWaitingQueueWidget.h"
#include "hub/GlooxClient.h"
#include "hub/SessionBacklog.h"
#include "shell/ChatWinWidget.h"
#include "shell/MainWindow.h"
#include "shell/NotifDialog.h"
#include "shell/NotificationWindow.h"
#include "shell/ShellParts.h"
#include "storage/ConfigFile.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <functional>

using namespace testkit;

// What agent one leaves behind (true once made), and what of it agent nine's session still holds.
using MakeState = std::function<bool()>;
using Leftovers = std::function<QStringList()>;
// Registering the two std::function types lets them travel in a QVariant, which the table's
// addColumn, the row stream and QFETCH all rely on. A Q_DECLARE_METATYPE must stand outside any
// namespace, so these lines come before the anonymous one.
Q_DECLARE_METATYPE(MakeState)
Q_DECLARE_METATYPE(Leftovers)

namespace {

// The shell's own parts with only the sound replaced: playSound does nothing, so arriving messages
// stay silent while windows and pop-ups are the real ones.
class Parts : public ShellParts {
public:
    Parts() : ShellParts(nullptr) { }
    void playSound(const QString&) override { }
};

// Borrowed, not owned: main hands the object itself to the test runner, and the pointer is good
// only while the runner keeps it.
Parts* g_parts = nullptr;
// Raised by init before each row and built into the visitor names and stanza ids, so what one row
// leaves cannot be mistaken for another row's.
int g_row = 0;
// Set after agent one's connection is gone and just before the next login, so the transfer row
// finds only what went out for agent nine.
std::size_t g_from = 0; // the wire from agent nine's login on
QString g_emptyCounter; // the counters' text of a session that has served nobody

ChatWinWidget& chats()
{
    return *g_parts->mainWindow()->chatWinWidget();
}

// In the third row "ann" becomes "ann-3". The functions that make a state and look for its
// leftovers both call this within one row, so they get the same name.
std::string visitor(const char* who)
{
    return std::string(who) + "-" + std::to_string(g_row);
}

std::string visitorJid(const char* who)
{
    return visitor(who) + "@xmpp.test/web";
}

// The id depends on the visitor and the row only, so a join and the texts after it carry the same
// id, such as S-ann-7. The body goes in unescaped and has to be valid XML content already.
std::string message(const char* who, const std::string& body)
{
    return "<message from='" + visitorJid(who) + "' to='agent1@xmpp.test/pc' type='chat' id='S-" + visitor(who) +
        "'><subject>" + who + "</subject><body>" + body + "</body></message>";
}

const std::string kJoin = "system_info:visitor_join_chat_session";

// The spy is set up before the first stanza goes out, so no early signal is missed. One signal per
// stanza is awaited, two for a join and a text, and then settle() has to succeed as well.
bool delivered(const std::vector<std::string>& stanzas)
{
    QSignalSpy received(&app(), &SingleApplication::signalMessageWithIdReceived);
    for (const std::string& stanza : stanzas)
        server().send(stanza);
    return waitUntil([&] { return received.count() == int(stanzas.size()); }) && settle();
}

template <class Window>
QList<Window*> shown()
{
    // Hidden windows are left out even if the object still exists: a pop-up counts as a leftover
    // only while the agent can see it.
    QList<Window*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
            windows << window;
    return windows;
}

// Reads the display text of column 0. An empty model gives an empty list, which is just what the
// final comparison expects of a list with no leftovers.
QStringList rowsOf(const QAbstractItemModel& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.index(row, 0).data().toString();
    return rows;
}

// The colleagues a page made now hears of: everything the backlog kept, caught up.
QStringList colleaguesOfAPageMadeNow()
{
    QStringList heard;
    // Declared after the list, so it is destroyed first: whatever is bound to the page's lifetime
    // ends before the list the lambda writes to by reference.
    QObject page;
    {
        // The inner block makes the CatchUp end before the list is returned, so the result is read
        // only after its destructor has run.
        SessionBacklog::CatchUp catchUp(app().backlog());
        app().backlog()->hear(&SingleApplication::signalWorkgroupRoster, &page,
                              [&heard](const QString& barejid, const QString&, const QString&, const QString&,
                                       const QString&, const QString&, const QString&) { heard << barejid; });
    }
    return heard;
}

// A live connection is not enough, since after a row it belongs to agent nine. The user name has
// to match and the workgroup has to be known; otherwise a new login is made.
bool loggedInAsAgentOne()
{
    if (app().isConnected() && app().username() == kAgent && !app().workgroupJid().isEmpty())
        return true;
    return logInAgain(kAgent, kPassword);
}

} // namespace

// Each row runs the same course: init brings agent one back, the row's first function makes a
// state, the connection is dropped, agent nine logs in, and the row's second function must then
// return an empty list. A row thus names what was left over, and the failure message shows it.
class AnotherAgentLoginTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // One chat at a time: a second visitor waits in the queue.
        answerIdentity(1, 1);
        // Bob is in the roster agent nine gets too, which is why the colleague row removes agent2
        // from its leftovers before they are compared.
        answerRoster({{"agent2@xmpp.test", "online", "Bob", ""}});
        QVERIFY(writeConfigValue(userIniPath(), "doShowEvaluateDialog", "0"));
        QVERIFY(writeConfigValue(userIniPath(), "doShowNotificationWindow", "1"));
        QVERIFY(loggedInAsAgentOne());
        // Taken before any visitor has written, so the counters row can compare against it without
        // knowing the wording of the label.
        g_emptyCounter = chats().leftPane()->findChild<QLabel*>("chatCounterLabel")->text();
    }

    void init()
    {
        // Raised first, before anything in the row asks for a name. A full run starts with row 1.
        ++g_row;
        QVERIFY(loggedInAsAgentOne());
        // In the tray: what arrives pops up.
        g_parts->mainWindow()->hide();
        QApplication::setActiveWindow(nullptr);
    }

    // The functions are only stored here and run later, one row at a time. They capture nothing
    // and read g_row when called, so both functions of a row see that row's number.
    void nothingOfAgentOneReachesAgentNine_data()
    {
        QTest::addColumn<MakeState>("make");
        QTest::addColumn<Leftovers>("leftovers");
        // The typed parameters turn each lambda into the column's std::function type. A bare
        // lambda streamed into the row would have its own type, and QtTest insists that the type
        // matches the column.
        const auto row = [](const char* name, MakeState make, Leftovers leftovers) {
            QTest::newRow(name) << make << leftovers;
        };
        row(
            "current chat", [] { return delivered({message("ann", kJoin), message("ann", "hello")}); },
            [] { return rowsOf(*chats().leftPane()->currentList()->model()); });
        row(
            "waiting queue",
            [] {
                // With one chat at a time ann takes the place and ben has to wait, so exactly one
                // queued row shows that the state was reached. The table and the application's
                // waiting count are checked separately afterwards.
                return delivered({message("ann", kJoin), message("ben", kJoin)}) &&
                    chats().waitingQueue()->table()->rowCount() == 1;
            },
            [] {
                QStringList left;
                if (const int rows = chats().waitingQueue()->table()->rowCount())
                    left << QStringLiteral("%1 queued").arg(rows);
                if (app().waitingCount())
                    left << QStringLiteral("waiting count %1").arg(app().waitingCount());
                return left;
            });
        row(
            "visitor sessions", [] { return delivered({message("ann", kJoin)}); },
            [] {
                QStringList left;
                if (app().visitorSessions().sessionId(QString::fromStdString(visitor("ann"))))
                    left << QStringLiteral("session of ann");
                return left;
            });
        row(
            "visitor pop-up",
            [] { return delivered({message("ann", kJoin), message("ann", "my card number")}) && !shown<NotifDialog>().isEmpty(); },
            [] {
                QStringList left;
                for (NotifDialog* popUp : shown<NotifDialog>())
                    left << popUp->messageText();
                return left;
            });
        row(
            "transfer pop-up, accepted",
            [] {
                QSignalSpy invited(&app(), &SingleApplication::signalTransferChatInvite);
                server().send("<iq type='set' from='workgroup.xmpp.test' to='agent1@xmpp.test/pc' id='t" +
                              std::to_string(g_row) +
                              "'><transfer-chat-invite2 xmlns='http://jabber.org/protocol/workgroup' userjid='" +
                              visitorJid("tom") + "' usernickname='Tom' agentjid='agent2@xmpp.test/pc' sessionid='S-" +
                              visitor("tom") + "' comment='over to you' workgroup='wg1@workgroup.xmpp.test'/></iq>");
                // The signal alone is not enough: the pop-up must be on screen as well, or there
                // would be nothing for agent nine to press later.
                return waitUntil([&] { return !invited.isEmpty(); }) && !shown<NotificationWindow>().isEmpty();
            },
            [] {
                // Any pop-up still visible after agent nine's login is really accepted, and
                // settle() then leaves time for its effects. An accept on the wire or a chat in
                // the current list would both be reported. With no pop-up left, nothing is
                // clicked.
                for (NotificationWindow* popUp : shown<NotificationWindow>())
                    QTest::mouseClick(popUp->findChild<QPushButton*>("acceptButton"), Qt::LeftButton);
                QStringList left;
                if (!settle())
                    left << QStringLiteral("not settled");
                for (const std::string& sent : sentSince(g_from, "<transfer-chat-accept2"))
                    left << QString::fromStdString(sent);
                left << rowsOf(*chats().leftPane()->currentList()->model());
                return left;
            });
        row(
            "colleague kept for pages made later",
            [] {
                server().send(rosterItem({"agent5@xmpp.test", "online", "Eve", ""}, "push" + std::to_string(g_row)));
                // Polls with a fresh page each time, because the roster push arrives on its own
                // schedule. The state is made once a page created now would hear of agent5.
                return waitUntil([] { return colleaguesOfAPageMadeNow().contains(QStringLiteral("agent5@xmpp.test")); });
            },
            [] {
                QStringList left = colleaguesOfAPageMadeNow();
                left.removeAll(QStringLiteral("agent2@xmpp.test")); // agent nine's own
                return left;
            });
        row(
            "closed chat",
            [] {
                if (!delivered({message("ann", kJoin), message("ann", "bye")}))
                    return false;
                chats().leftPane()->slotCloseSession(QString::fromStdString(visitorJid("ann")), QStringLiteral("ann"),
                                                     QString::fromStdString("S-" + visitor("ann")));
                return chats().leftPane()->historyList()->model()->rowCount() == 1;
            },
            [] { return rowsOf(*chats().leftPane()->historyList()->model()); });
        row(
            "counters",
            [] {
                // The counter counts the accept once it went out, which follows the join's
                // acknowledgement.
                return delivered({message("ann", kJoin)}) && QTest::qWaitFor([] {
                           return chats().leftPane()->findChild<QLabel*>("chatCounterLabel")->text() !=
                               g_emptyCounter;
                       }, 10000);
            },
            [] {
                const QString counter = chats().leftPane()->findChild<QLabel*>("chatCounterLabel")->text();
                return counter == g_emptyCounter ? QStringList() : QStringList{counter};
            });
        row(
            "sessions to evaluate holding the quit",
            [] {
                // Handed straight to the slot as text, so no visitor is needed to get a count of
                // 3.
                app().slotUnevaluatedCount(QStringLiteral("3"));
                return app().unevaluatedCount() == 3;
            },
            [] {
                return app().unevaluatedCount() ? QStringList{QString::number(app().unevaluatedCount())}
                                                : QStringList();
            });
    }

    void nothingOfAgentOneReachesAgentNine()
    {
        QFETCH(MakeState, make);
        QFETCH(Leftovers, leftovers);
        QVERIFY(make());

        // Set up before the drop, so the signal cannot slip by between the two lines.
        QSignalSpy disconnected(&app(), &SingleApplication::signalDisconnected);
        server().dropConnection();
        QTRY_VERIFY(!disconnected.isEmpty());
        // The disconnect signal does not by itself show that the connection thread is done, so
        // both are awaited before the next login starts.
        QTRY_VERIFY(!app().connectionThread().isConnectionActive());
        server().setAccount("agent9", "other");
        // Marked before the login rather than after it, so stanzas sent during the login count
        // too.
        g_from = server().sentCount();
        QVERIFY(logIn(QStringLiteral("agent9"), QStringLiteral("other")));
        QVERIFY(settle());

        QCOMPARE(leftovers(), QStringList());
        // Agent one's account goes back on the hub, because the next row's init logs in with it.
        server().setAccount(kAgent.toStdString(), kPassword.toStdString());
    }
};

int main(int argc, char** argv)
{
    auto parts = std::make_unique<Parts>();
    // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
    g_parts = parts.get();
    return testkit::runFakeHubTest<AnotherAgentLoginTest>(argc, argv, std::move(parts));
}

#include "AnotherAgentLoginTest.moc"
