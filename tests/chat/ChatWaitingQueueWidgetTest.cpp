// The waiting queue over the hub's fake connection: position notices on the wire, visitors
// accepted or ignored by hand, the next visitor taken when a chat ends, in the order they
// arrived and only while the current chats have a free place, and exact JID matches.
#include "support/ChatFakeHub.h"

#include "chat/ChatWaitingQueue.h"
#include "chat/ChatWaitingQueueWidget.h"
#include "storage/OutsideText.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableWidget>

using namespace chattest;

namespace {

// Counts test cases: init() raises it before each test function and each data row, so the JIDs
// made by visitor() differ from one case to the next while every case works on the same hub and
// server.
int g_case = 0;

// A visitor of this test case: "a" -> "a-3@xmpp.test/web".
QString visitor(const char* name, const char* resource = "web")
{
    // Within one case the same arguments give the same JID, so a test can name a visitor again
    // without keeping the string. A different resource gives a different full JID with the same
    // bare JID.
    return QString("%1-%2@xmpp.test/%3").arg(QLatin1String(name)).arg(g_case).arg(QLatin1String(resource));
}

// The tests compare this text whole against the body on the wire, so a change to the widget's
// wording has to be made here too. Positions start at 1 for the visitor at the head of the queue.
QString notice(int position)
{
    return QStringLiteral("您前面还有%1个人，请稍后，我们将会尽快为您服务").arg(position);
}

// "bare JID|body" of each agent message sent since `from` (the visitor is the subject).
QStringList messagesSince(std::size_t from)
{
    // The thread marker picks the agent's chat messages out of everything sent, so accept stanzas
    // don't show up in the result.
    QStringList lines;
    for (const std::string& stanza : sentSince(from, "<thread>agent</thread>")) {
        auto between = [&stanza](const std::string& open, const std::string& close) {
            // `start` is the first character after the opening tag. For "<body>hi</body>" it is 0
            // + 6 = 6, the closing tag is found at 8, and the two characters between are returned.
            // Both tags must be present, and XML escapes stay as they were sent.
            const std::size_t start = stanza.find(open) + open.size();
            return QString::fromStdString(stanza.substr(start, stanza.find(close, start) - start));
        };
        lines << between("<subject>", "</subject>") + "|" + between("<body>", "</body>");
    }
    return lines;
}

QString bare(const QString& jid)
{
    // Cuts at the first slash. Without a slash indexOf() gives -1, and left(-1) returns the whole
    // string, so a bare JID comes back unchanged.
    return jid.left(jid.indexOf(QLatin1Char('/')));
}

} // namespace

// Qt Test runs the private slots in declaration order, on one login. Each case builds its own
// widget, but the hub's waiting count and the server's list of sent stanzas carry on from case to
// case, which is why the tests note sentCount() first and look only at what follows.
class ChatWaitingQueueWidgetTest : public QObject {
    Q_OBJECT

private slots:
    // If this check fails, Qt Test runs none of the cases.
    void initTestCase() { QVERIFY(logInAllowing(1)); }
    void init() { ++g_case; }
    void positionNoticesOnTheWire();
    void secondMessageUpdatesTheRow();
    void emptyVisitorsAreNotQueued();
    void acceptingTheOnlyVisitor();
    void ignoringTheTopOfThree();
    void closeWithAnEmptyQueue();
    void servedInArrivalOrderWhateverTheSort();
    // Qt Test pairs this with exactJidMatch() by the _data suffix and runs that test once for each
    // row.
    void exactJidMatch_data();
    void exactJidMatch();
    void visitorWhoLeavesWhileQueued();
    void noAcceptBeyondTheChatLimit();
    void rowsOfThoseStillWaitingStay();
    void tableFollowsTheQueueThroughAnyWalk();
};

// Follows two arrivals through everything they touch: the notice sent to each, the count signal,
// the hub's own count and the cells of the row.
void ChatWaitingQueueWidgetTest::positionNoticesOnTheWire()
{
    ChatWaitingQueueWidget queue;
    QSignalSpy count(&queue, &ChatWaitingQueueWidget::signalWaitingCountChanged);
    const std::size_t before = server().sentCount();
    queue.addVisitor(visitor("a"), "S-a", "Anna", "hello");
    queue.addVisitor(visitor("b", "android"), "S-b", "Bob", "hi there");
    QVERIFY(settle());
    QCOMPARE(messagesSince(before),
             (QStringList{bare(visitor("a")) + "|" + notice(1), bare(visitor("b")) + "|" + notice(2)}));
    // A plain chat message through the workgroup service, the visitor as its subject.
    const std::string first = sentSince(before, "<thread>agent</thread>").at(0);
    // rfind() with position 0 can match only at the very start, so this is a "starts with" check.
    // The message id comes right after the prefix and isn't compared, so the stanza is checked in
    // two pieces around it.
    QVERIFY2(first.rfind("<message to='wg1@workgroup.xmpp.test' id='", 0) == 0, first.c_str());
    QVERIFY2(first.find("' type='chat' from='agent1@xmpp.test/pc' xmlns='jabber:client'><body>" +
                        notice(1).toStdString() + "</body><subject>" + bare(visitor("a")).toStdString() +
                        "</subject><thread>agent</thread></message>") != std::string::npos,
             first.c_str());
    // One signal for each arrival, carrying the new length of the queue.
    QCOMPARE(spied(count), (QStringList{"1", "2"}));
    QCOMPARE(app().waitingCount(), 2);
    QTableWidget* table = queue.table();
    QCOMPARE(table->rowCount(), 2);
    // The full JID and session id are kept in the table but hidden from the agent. Tests and
    // lookups still read them there.
    QVERIFY(table->isColumnHidden(ChatWaitingQueueWidget::FullJidColumn));
    QVERIFY(table->isColumnHidden(ChatWaitingQueueWidget::SessionIdColumn));
    // The row is looked up by full JID instead of assumed, so the checks don't depend on where the
    // table places Bob.
    const int row = queue.findVisitorRow(visitor("b", "android"));
    QCOMPARE(withoutIsolates(table->item(row, ChatWaitingQueueWidget::NicknameColumn)->text()), QString("Bob"));
    QCOMPARE(withoutIsolates(table->item(row, ChatWaitingQueueWidget::MsgBodyColumn)->text()), QString("hi there"));
    QCOMPARE(table->item(row, ChatWaitingQueueWidget::FromClientColumn)->text(), QString("android"));
    // The time of arrival can't be known in advance, so only its length is checked.
    QCOMPARE(table->item(row, ChatWaitingQueueWidget::JoinTimeColumn)->text().size(), 8); // hh:mm:ss
    QVERIFY(queue.acceptButton(visitor("b", "android")));
    QVERIFY(queue.ignoreButton(visitor("b", "android")));
}

// A visitor already queued who writes again keeps the same row and place. Session id, nickname and
// message take the newer values, with no new notice and no count signal.
void ChatWaitingQueueWidgetTest::secondMessageUpdatesTheRow()
{
    ChatWaitingQueueWidget queue;
    queue.addVisitor(visitor("a"), "S-a", "Anna", "hello");
    // Created after the first arrival, so that arrival's own signal isn't recorded and a count of
    // 0 speaks for the second message alone.
    QSignalSpy count(&queue, &ChatWaitingQueueWidget::signalWaitingCountChanged);
    QVERIFY(settle());
    const std::size_t before = server().sentCount();
    queue.addVisitor(visitor("a"), "S-a2", "Anna B", "still there?");
    QVERIFY(settle());
    QVERIFY(messagesSince(before).isEmpty());
    QCOMPARE(count.count(), 0);
    QCOMPARE(queue.table()->rowCount(), 1);
    QCOMPARE(queue.table()->item(0, ChatWaitingQueueWidget::SessionIdColumn)->text(), QString("S-a2"));
    QCOMPARE(withoutIsolates(queue.table()->item(0, ChatWaitingQueueWidget::NicknameColumn)->text()), QString("Anna B"));
    QCOMPARE(withoutIsolates(queue.table()->item(0, ChatWaitingQueueWidget::MsgBodyColumn)->text()), QString("still there?"));
}

// Either an empty message or an empty JID is enough to keep the visitor out: no row appears and
// the count signal stays silent.
void ChatWaitingQueueWidgetTest::emptyVisitorsAreNotQueued()
{
    ChatWaitingQueueWidget queue;
    QSignalSpy count(&queue, &ChatWaitingQueueWidget::signalWaitingCountChanged);
    queue.addVisitor(visitor("a"), "S-a", "Anna", "");
    queue.addVisitor("", "S-b", "Bob", "hello");
    QCOMPARE(queue.table()->rowCount(), 0);
    QCOMPARE(count.count(), 0);
}

void ChatWaitingQueueWidgetTest::acceptingTheOnlyVisitor()
{
    ChatWaitingQueueWidget queue;
    queue.addVisitor(visitor("a"), "S-only", "Anna", "hello");
    QVERIFY(settle());
    QSignalSpy count(&queue, &ChatWaitingQueueWidget::signalWaitingCountChanged);
    QSignalSpy accepted(&queue, &ChatWaitingQueueWidget::signalAccept);
    const std::size_t before = server().sentCount();
    queue.acceptButton(visitor("a"))->click();
    const std::string accept = server().waitForSent("<accept3", 5000, before);
    // The session id serves both as the iq's id and as chatsessionid. The stanza names the visitor
    // by bare JID, while the signal checked next carries the full JID.
    QCOMPARE(
        QString::fromStdString(accept),
        QString("<iq to='wg1@workgroup.xmpp.test' id='S-only' type='set' from='agent1@xmpp.test/pc' "
                "xmlns='jabber:client'><accept3 xmlns='http://jabber.org/protocol/workgroup' userjid='" +
                bare(visitor("a")) +
                "' nickname='Anna' chatsessionid='S-only' agentnickname='Agent One'/></iq>"));
    // The arguments are joined by "|" in the order full JID, nickname, session id, message.
    QCOMPARE(spied(accepted), QStringList{visitor("a") + "|Anna|S-only|hello"});
    QCOMPARE(spied(count), QStringList{"0"});
    QCOMPARE(app().waitingCount(), 0);
    QCOMPARE(queue.table()->rowCount(), 0);
    QVERIFY(settle());
    // Nobody is left behind the accepted visitor, so no position notice may follow, not even to
    // the one accepted.
    QVERIFY(messagesSince(before).isEmpty());
}

// Removing the head moves everyone behind it up, and each is told the new place: Bob goes from 2
// to 1, Cleo from 3 to 2. The count is still signalled just once, and ignoring accepts nobody.
void ChatWaitingQueueWidgetTest::ignoringTheTopOfThree()
{
    ChatWaitingQueueWidget queue;
    queue.addVisitor(visitor("a"), "S-a", "Anna", "one");
    queue.addVisitor(visitor("b"), "S-b", "Bob", "two");
    queue.addVisitor(visitor("c"), "S-c", "Cleo", "three");
    QVERIFY(settle());
    QSignalSpy accepted(&queue, &ChatWaitingQueueWidget::signalAccept);
    QSignalSpy count(&queue, &ChatWaitingQueueWidget::signalWaitingCountChanged);
    // Taken after settle(), so the three notices sent on arrival don't mix with those caused by
    // the ignore.
    const std::size_t before = server().sentCount();
    queue.ignoreButton(visitor("a"))->click();
    QVERIFY(settle());
    QCOMPARE(messagesSince(before),
             (QStringList{bare(visitor("b")) + "|" + notice(1), bare(visitor("c")) + "|" + notice(2)}));
    QVERIFY(sentSince(before, "<accept3").empty());
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(spied(count), QStringList{"2"});
    QCOMPARE(queue.arrivalOrder(), (QStringList{visitor("b"), visitor("c")}));
}

// The end of a chat signals the count even when there is nobody to take, here as 0.
void ChatWaitingQueueWidgetTest::closeWithAnEmptyQueue()
{
    ChatWaitingQueueWidget queue;
    QSignalSpy count(&queue, &ChatWaitingQueueWidget::signalWaitingCountChanged);
    QSignalSpy accepted(&queue, &ChatWaitingQueueWidget::signalAccept);
    queue.slotCloseSession(visitor("x"), "X", "S-x");
    QCOMPARE(spied(count), QStringList{"0"});
    QCOMPARE(accepted.count(), 0);
}

void ChatWaitingQueueWidgetTest::servedInArrivalOrderWhateverTheSort()
{
    ChatWaitingQueueWidget queue;
    // JIDs and nicknames in the reverse order of arrival.
    queue.addVisitor(visitor("c"), "S-c", "Cleo", "first");
    queue.addVisitor(visitor("b"), "S-b", "Bob", "second");
    queue.addVisitor(visitor("a"), "S-a", "Anna", "third");
    // Before any sorting, the top row is the earliest arrival.
    QCOMPARE(queue.table()->item(0, ChatWaitingQueueWidget::FullJidColumn)->text(), visitor("c"));
    queue.table()->sortByColumn(ChatWaitingQueueWidget::NicknameColumn, Qt::AscendingOrder);
    QCOMPARE(queue.table()->item(0, ChatWaitingQueueWidget::FullJidColumn)->text(), visitor("a"));
    QSignalSpy accepted(&queue, &ChatWaitingQueueWidget::signalAccept);
    // The table now shows Anna, Bob, Cleo, so taking the top row would give Anna. The expected
    // visitor is Cleo, who came first. No free-place check is set on this widget, and each close
    // takes one visitor.
    queue.slotCloseSession(visitor("ended"), "E", "S-e");
    queue.table()->sortByColumn(ChatWaitingQueueWidget::FullJidColumn, Qt::DescendingOrder);
    queue.slotCloseSession(visitor("ended2"), "E", "S-e2");
    QCOMPARE(spied(accepted), (QStringList{visitor("c") + "|Cleo|S-c|first", visitor("b") + "|Bob|S-b|second"}));
    QCOMPARE(queue.arrivalOrder(), QStringList{visitor("a")});
}

void ChatWaitingQueueWidgetTest::exactJidMatch_data()
{
    QTest::addColumn<QStringList>("queued");
    QTest::addColumn<QString>("sought");
    QTest::addColumn<QString>("found"); // the full JID of the row found, "" for none
    using L = QStringList;
    // clang-format off
    QTest::newRow("longer resource is not a match") << L{"a@xmpp.test/10"} << "a@xmpp.test/1" << "";
    // "a" is the beginning of the queued JID, so a prefix or substring search would wrongly report
    // a row.
    QTest::newRow("longer user is not a match") << L{"ab@xmpp.test/web"} << "a" << "";
    // The longer JID is queued first and begins with the one sought, so a prefix search would stop
    // at the wrong row.
    QTest::newRow("the whole JID") << L{"a@xmpp.test/10", "a@xmpp.test/1"} << "a@xmpp.test/1" << "a@xmpp.test/1";
    QTest::newRow("letter case counts") << L{"Open1@weixin.xmpp.test/weixin"} << "open1@weixin.xmpp.test/weixin" << "";
    // clang-format on
}

void ChatWaitingQueueWidgetTest::exactJidMatch()
{
    QFETCH(QStringList, queued);
    QFETCH(QString, sought);
    QFETCH(QString, found);
    ChatWaitingQueueWidget queue;
    // All rows share one session id, nickname and message, so only the JID can tell them apart.
    for (const QString& jid : queued)
        queue.addVisitor(jid, "S", "N", "hello");
    const int row = queue.findVisitorRow(sought);
    // A negative row means not found. The null QString then used compares equal to the "" in the
    // data row.
    QCOMPARE(row < 0 ? QString() : queue.table()->item(row, ChatWaitingQueueWidget::FullJidColumn)->text(), found);
}

void ChatWaitingQueueWidgetTest::visitorWhoLeavesWhileQueued()
{
    // The current chats are full: only the end of a listed chat frees a place.
    const QString listed = visitor("listed");
    ChatWaitingQueueWidget queue;
    // The check is given the JID of the chat that ended, which lets the answer depend on whether
    // that chat really held a place.
    queue.setHasFreePlace([listed](const QString& ended) { return ended == listed; });
    queue.addVisitor(visitor("a"), "S-a", "Anna", "one");
    queue.addVisitor(visitor("b"), "S-b", "Bob", "two");
    QSignalSpy accepted(&queue, &ChatWaitingQueueWidget::signalAccept);
    QSignalSpy count(&queue, &ChatWaitingQueueWidget::signalWaitingCountChanged);
    // Anna leaves the queue and the count drops to 1, but her JID isn't the listed one, so no
    // place is free and Bob keeps waiting. Only the close of the listed chat below takes him.
    queue.slotCloseSession(visitor("a"), "Anna", "S-a"); // the queued visitor left
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(spied(count), QStringList{"1"});
    queue.slotCloseSession(listed, "L", "S-l");
    QCOMPARE(spied(accepted), QStringList{visitor("b") + "|Bob|S-b|two"});
    QCOMPARE(spied(count), (QStringList{"1", "0"}));
}

void ChatWaitingQueueWidgetTest::noAcceptBeyondTheChatLimit()
{
    ChatWaitingQueueWidget queue;
    bool full = true;
    // `full` is captured by reference, so changing the variable later changes the answer the queue
    // gets.
    queue.setHasFreePlace([&full](const QString&) { return !full; });
    queue.addVisitor(visitor("a"), "S-a", "Anna", "one");
    QVERIFY(settle());
    QSignalSpy accepted(&queue, &ChatWaitingQueueWidget::signalAccept);
    const std::size_t before = server().sentCount();
    // With no free place the click is refused: no signal, and the visitor keeps the row so the
    // same button can be used again.
    queue.acceptButton(visitor("a"))->click();
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(queue.table()->rowCount(), 1);
    closeInformationBoxes();
    full = false;
    queue.acceptButton(visitor("a"))->click();
    QCOMPARE(accepted.count(), 1);
    QVERIFY(settle());
    // Two clicks but one accept stanza, so the refused click sent nothing to the server.
    QCOMPARE(sentSince(before, "<accept3").size(), std::size_t(1));
}


// The rows' full JIDs, in display order.
static QStringList tableRows(const ChatWaitingQueueWidget& queue)
{
    QStringList rows;
    // Column 0 is read by number as the full JID, so moving that column means changing this too.
    for (int row = 0; row < queue.table()->rowCount(); ++row)
        rows << queue.table()->item(row, 0)->text();
    return rows;
}

// A chat ends and the queue takes its first visitor: that visitor's row goes, and the rows of
// those still waiting stay, each one's accept taking that visitor.
void ChatWaitingQueueWidgetTest::rowsOfThoseStillWaitingStay()
{
    ChatWaitingQueueWidget queue;
    bool full = true;
    queue.setHasFreePlace([&full](const QString&) { return !full; });
    queue.addVisitor(visitor("a"), "S-a", "Anna", "one");
    queue.addVisitor(visitor("b"), "S-b", "Bob", "two");
    queue.addVisitor(visitor("c"), "S-c", "Cai", "three");
    QSignalSpy accepted(&queue, &ChatWaitingQueueWidget::signalAccept);
    QSignalSpy count(&queue, &ChatWaitingQueueWidget::signalWaitingCountChanged);
    full = false;
    queue.slotCloseSession(visitor("listed"), "L", "S-l");
    QCOMPARE(spied(accepted), QStringList{visitor("a") + "|Anna|S-a|one"});
    QCOMPARE(spied(count), QStringList{"2"});
    QCOMPARE(tableRows(queue), (QStringList{visitor("b"), visitor("c")}));
    // A visitor no longer queued has no button, and the lookup returns null.
    QVERIFY(!queue.acceptButton(visitor("a")));
    // Bob's row moved from 1 to 0 when Anna's went. A button tied to its old row number would now
    // take Cai, so this click shows that it follows the visitor.
    queue.acceptButton(visitor("b"))->click();
    QCOMPARE(spied(accepted), (QStringList{visitor("a") + "|Anna|S-a|one", visitor("b") + "|Bob|S-b|two"}));
    QCOMPARE(tableRows(queue), QStringList{visitor("c")});
    QCOMPARE(app().waitingCount(), 1);
}

// Whatever happens to the queue (visitors come, write again, leave, are listed elsewhere,
// accepted, ignored, taken when a chat ends, the table sorted by any column), its table shows
// exactly the visitors queued, and the count agrees.
void ChatWaitingQueueWidgetTest::tableFollowsTheQueueThroughAnyWalk()
{
    ChatWaitingQueueWidget queue;
    bool full = true;
    queue.setHasFreePlace([&full](const QString&) { return !full; });
    queue.queue()->clear(); // the hub's count starts from this queue's
    // The fixed seed makes a run repeatable, so the step named in a failure can be reached again
    // with the same build.
    QRandomGenerator dice(20261217);
    const char* names[] = {"a", "b", "c", "d"};
    const char* resources[] = {"web", "android"};
    for (int step = 0; step < 800; ++step) {
        // Four names and two resources give only eight JIDs, about 100 steps for each, so visitors
        // often return, and pairs differing only by resource wait side by side.
        const QString who = visitor(names[dice.bounded(4)], resources[dice.bounded(2)]);
        // Full on about two steps in three, so both refused and granted accepts occur.
        full = dice.bounded(3) != 0;
        switch (dice.bounded(6)) {
        case 0:
        case 1:
            // The step number makes the message non-empty, as queueing requires, and different
            // each time a visitor writes again.
            queue.addVisitor(who, "S-" + who, "Nick", QString::number(step));
            break;
        case 2:
            // The visitor may or may not be queued at this point, so this covers both a waiting
            // visitor leaving and some other chat ending.
            queue.slotCloseSession(who, "Nick", "S-" + who);
            break;
        case 3:
            queue.queue()->listedElsewhere(who);
            break;
        case 4:
            if (QPushButton* accept = queue.acceptButton(who))
                accept->click();
            closeInformationBoxes();
            break;
        default:
            if (QPushButton* ignore = queue.ignoreButton(who))
                ignore->click();
            break;
        }
        if (dice.bounded(5) == 0)
            queue.table()->sortByColumn(dice.bounded(6), dice.bounded(2) ? Qt::AscendingOrder : Qt::DescendingOrder);
        // The table is in whatever order it was last sorted, while arrivalOrder() goes by arrival.
        // Sorting both lists compares their contents alone, and a duplicated row would still show
        // up.
        QStringList rows = tableRows(queue);
        QStringList queued = queue.arrivalOrder();
        rows.sort();
        queued.sort();
        // The message carries the step and both lists. The two-argument arg() fills both places at
        // once, so a percent sign in the first list can't be taken for a marker.
        QVERIFY2(rows == queued, qPrintable(QString("step %1: rows %2, queued %3")
                                                .arg(step)
                                                .arg(rows.join(QLatin1Char(' ')), queued.join(QLatin1Char(' ')))));
        QCOMPARE(app().waitingCount(), queued.size());
    }
}

// The test class is declared in a .cpp file, so its generated meta-object code has to be included
// here, after the class.
VELMORA_FAKE_HUB_TEST_MAIN(ChatWaitingQueueWidgetTest)
#include "ChatWaitingQueueWidgetTest.moc"
