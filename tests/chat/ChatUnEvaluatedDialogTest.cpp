// The unevaluated sessions and the per-session evaluation over the hub's fake connection: which
// messages make and update rows, the count the hub keeps for its quit guard, the evaluation's
// requests as literal XML, the confirmation that removes exactly its own row, ignoring, and a
// new agent's empty list.
#include "TranscriptProbes.h"
#include "support/ChatTestSupport.h"

#include "basics/ChatsessionSubjectModel.h"
#include "basics/ChatsessionSubjectTreeItem.h"
#include "chat/ChatEvaluateDialog2.h"
#include "chat/ChatUnEvaluatedDialog.h"
#include "composer/ChatMessageRecordsWidget.h"
#include "storage/DatabaseManager.h"
#include "storage/OutsideText.h"
#include "storage/TimeStrings.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeView>

#include <functional>
#include <memory>

using namespace testkit;
using chattest::button;
using chattest::openBox;

namespace {

const QString kNs = QString::fromLatin1(kWorkgroupNs);

// Puts the namespace in place of each "NS" so the literals stay short. The match is case
// sensitive: "xmlns" is left alone, but an id or a text with a capital NS in it would be changed
// too.
QString q(const QString& text)
{
    return QString(text).replace(QLatin1String("NS"), kNs);
}

// The dialog as the shell's parts make it: the hub's messages and confirmations in, the count out.
std::unique_ptr<ChatUnEvaluatedDialog> makeDialog()
{
    // The dialog is connected before a test adds its own spies. Qt calls slots in the order of
    // connection, so once a spy has counted a signal, the dialog has already handled it.
    auto dialog = std::make_unique<ChatUnEvaluatedDialog>();
    QObject::connect(&app(), &SingleApplication::signalMessageWithIdReceived, dialog.get(),
                     &ChatUnEvaluatedDialog::slotMessageWithIdReceived);
    QObject::connect(&app(), &SingleApplication::signalChatSessionEvaluate, dialog.get(),
                     &ChatUnEvaluatedDialog::slotChatSessionEvaluate);
    // Closes the loop: the dialog reports its count and the hub's unevaluatedCount, which the
    // tests read, follows it.
    QObject::connect(dialog.get(), &ChatUnEvaluatedDialog::signalUnevaluatedCount, &app(),
                     &SingleApplication::slotUnevaluatedCount);
    return dialog;
}

// The rows as "nickname|message|count|client|session", in the table's order.
QStringList rows(const ChatUnEvaluatedDialog& dialog)
{
    QStringList found;
    // Asking for table() also writes in what was kept while the dialog was hidden, so the rows
    // read here are current for a hidden dialog too.
    const QTableWidget& table = *dialog.table();
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList cells;
        for (int column : {1, 2, 3, 5, 6})
            cells << (table.item(row, column) ? withoutIsolates(table.item(row, column)->text()) : QString("-"));
        found << cells.join(QLatin1Char('|'));
    }
    return found;
}

// Finds the row by its nickname, not its number, so it works in a sorted table; of equal nicknames
// the first row counts. Button 0 evaluates and button 1 ignores. The dialog must be shown, because
// the rows of a hidden one hold no buttons. An unknown nickname or a number out of range gives
// null.
QPushButton* rowButton(ChatUnEvaluatedDialog& dialog, const QString& nickname, int which)
{
    QTableWidget& table = *dialog.table();
    for (int row = 0; row < table.rowCount(); ++row)
        if (withoutIsolates(table.item(row, ChatUnEvaluatedDialog::NicknameColumn)->text()) == nickname)
            return table.cellWidget(row, ChatUnEvaluatedDialog::ActionsColumn)
                ->findChildren<QPushButton*>()
                .value(which);
    return nullptr;
}

// The message's id carries the session and its subject the nickname. The values are inserted
// unescaped, so they must be valid XML text already.
std::string visitorMessage(const std::string& from, const std::string& session, const std::string& nickname,
                           const std::string& body)
{
    return "<message from='" + from + "' to='agent1@xmpp.test/pc' type='chat' id='" + session + "'><subject>" +
        nickname + "</subject><body>" + body + "</body></message>";
}

// Sends the stanzas through the fake server, which takes the whole way from XML to signal. The spy
// is made before the first send and one signal is expected for each stanza.
bool deliverMessages(const std::vector<std::string>& stanzas)
{
    QSignalSpy spy(&app(), &SingleApplication::signalMessageWithIdReceived);
    for (const std::string& stanza : stanzas)
        server().send(stanza);
    return arrived(spy, int(stanzas.size()));
}

// Keeps each emission in order, repeated values included, so a test also notices a count that is
// reported once too often.
QStringList counts(const QSignalSpy& spy)
{
    QStringList values;
    for (const QList<QVariant>& call : spy)
        values << call.first().toString();
    return values;
}

} // namespace

// All tests share one hub and one login and run in the order declared here. The quit guard test
// logs out and has to log in again, and the last two tests change the agent, so the order of the
// slots matters.
class ChatUnEvaluatedDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void counting_data();
    void counting();
    void confirmations_data();
    void confirmations();
    void ignoring_data();
    void ignoring();
    void sortedTableFindsItsRows();
    void rowSortedByItsCountMovesWhole();
    void messagesInArrivalOrderReorderNothing();
    void hiddenRowsHoldNoButtons();
    void hiddenDialogOnlyKeepsTheMessages();
    void hiddenRowShowsTheTimeOfItsMessage();
    void evaluationFlow();
    void sessionMessagesOfOtherSessionsIgnored();
    void hostileSessionMessageShownAsText();
    void evaluationSubjectTree();
    void anEvaluationMadeWhenFirstOpenedShowsTheSubjectsReportedBefore();
    void quitGuardFollowsTheCount();
    void anotherAgentDropsTheRows();
    void anotherAgentStartsTheEvaluationEmpty();
};

void ChatUnEvaluatedDialogTest::initTestCase()
{
    useLanguage("en");
    QVERIFY(stayLoggedIn());
}

// Each test starts with no unevaluated session known to the hub.
void ChatUnEvaluatedDialogTest::init()
{
    // The hub outlives the single test, so a count left by the one before would carry over. The
    // direct call has taken effect when it returns.
    QMetaObject::invokeMethod(&app(), "slotUnevaluatedCount", Qt::DirectConnection, Q_ARG(QString, "0"));
}

void ChatUnEvaluatedDialogTest::counting_data()
{
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("listed");
    // The counts the dialog emits, in order. It emits when the number of rows changes, not for
    // each message.
    QTest::addColumn<QStringList>("emitted");
    // Messages: "full JID|session|nickname|body" as the hub emits them.
    const SystemTexts& texts = app().systemTexts();
    // clang-format off
    QTest::newRow("three from one visitor") << QStringList{"v1@xmpp.test/web|S1|Ann|hello", "v1@xmpp.test/web|S1|Ann|are you there", "v1@xmpp.test/web|S2|Ann|new session"} << QStringList{"Ann|new session|3|web|S2"} << QStringList{"1"};
    // The client column is the resource of the JID, and each new visitor raises the count by one.
    QTest::newRow("two visitors") << QStringList{"v1@xmpp.test/web|S1|Ann|hello", "v2@xmpp.test/android|S3|Bob|hi"} << QStringList{"Ann|hello|1|web|S1", "Bob|hi|1|android|S3"} << QStringList{"1", "2"};
    // The fifth field names the message kind. A visitor who joined but wrote nothing leaves no
    // session to evaluate.
    QTest::newRow("join notice alone") << QStringList{"v1@xmpp.test/web|S1|Ann|" + texts.visitorCome + "|Join"} << QStringList{} << QStringList{};
    QTest::newRow("leave close rated") << QStringList{"v1@xmpp.test/web|S1|Ann|" + texts.visitorLeave + "|Leave", "v1@xmpp.test/web|S1|Ann|" + texts.visitorCloseChatSession + "|Close", "v1@xmpp.test/web|S1|Ann|" + texts.visitorRated + "|Rated"} << QStringList{} << QStringList{};
    // The agent only watches this chat: the body starts with the monitor text and the kind is
    // Whisper, so it gives no row.
    QTest::newRow("monitor copy") << QStringList{"v1@xmpp.test/web|S1|Ann|" + texts.monitor + "hello|Whisper"} << QStringList{} << QStringList{};
    // The first entry ends in a bar and so has an empty body; the second starts with one and so
    // has an empty JID.
    QTest::newRow("empty body or JID") << QStringList{"v1@xmpp.test/web|S1|Ann|", "|S1|Ann|hello"} << QStringList{} << QStringList{};
    // clang-format on
}

void ChatUnEvaluatedDialogTest::counting()
{
    QFETCH(QStringList, messages);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, emitted);
    auto dialog = makeDialog();
    QSignalSpy count(dialog.get(), &ChatUnEvaluatedDialog::signalUnevaluatedCount);
    for (const QString& message : messages) {
        const QStringList f = message.split(QLatin1Char('|'));
        // The fifth field may be absent, hence value(4), which then gives an empty name. The other
        // four are read unchecked, and as the split keeps empty parts, "...|Ann|" still has its
        // f[3].
        emit app().signalMessageWithIdReceived(f[0], f[1], f[2], f[3], velmora::messageKindNamed(f.value(4)));
    }
    QCOMPARE(rows(*dialog), listed);
    QCOMPARE(counts(count), emitted);
    // Holds for the cases that emit nothing as well, because init() set the hub's count to 0.
    QCOMPARE(app().unevaluatedCount(), listed.size());
    // The time depends on when the test runs, so only its form is checked.
    for (int row = 0; row < dialog->table()->rowCount(); ++row)
        QVERIFY(QTime::fromString(dialog->table()->item(row, ChatUnEvaluatedDialog::TimeColumn)->text(), "hh:mm:ss")
                    .isValid());
}

void ChatUnEvaluatedDialogTest::confirmations_data()
{
    QTest::addColumn<QString>("session");
    QTest::addColumn<QString>("userjid");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("emitted");
    // clang-format off
    QTest::newRow("its session and JID") << "S2" << "v1@xmpp.test/web" << QStringList{"Bob|hi|1|android|S3"} << QStringList{"1"};
    QTest::newRow("by the visitor pane's user name") << "S2" << "v1" << QStringList{"Bob|hi|1|android|S3"} << QStringList{"1"};
    // The row stands for the visitor's latest session, S2. Confirming the older S1 must neither
    // remove it nor emit a count.
    QTest::newRow("an older session keeps the row") << "S1" << "v1@xmpp.test/web" << QStringList{"Ann|later|2|web|S2", "Bob|hi|1|android|S3"} << QStringList{};
    // S3 is Bob's session but the user is v1. Session and visitor must both fit the same row, so
    // neither row goes.
    QTest::newRow("another visitor's session") << "S3" << "v1@xmpp.test/web" << QStringList{"Ann|later|2|web|S2", "Bob|hi|1|android|S3"} << QStringList{};
    QTest::newRow("a visitor without a row") << "S9" << "v9@xmpp.test/web" << QStringList{"Ann|later|2|web|S2", "Bob|hi|1|android|S3"} << QStringList{};
    // clang-format on
}

void ChatUnEvaluatedDialogTest::confirmations()
{
    QFETCH(QString, session);
    QFETCH(QString, userjid);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, emitted);
    auto dialog = makeDialog();
    // Three messages leave two rows: Ann with two messages and the session S2, and Bob with one
    // and S3.
    emit app().signalMessageWithIdReceived("v1@xmpp.test/web", "S1", "Ann", "hello", velmora::MessageKind::Ordinary);
    emit app().signalMessageWithIdReceived("v1@xmpp.test/web", "S2", "Ann", "later", velmora::MessageKind::Ordinary);
    emit app().signalMessageWithIdReceived("v2@xmpp.test/android", "S3", "Bob", "hi", velmora::MessageKind::Ordinary);
    // Made after the messages, so the counts 1 and 2 they caused are not among those compared.
    QSignalSpy count(dialog.get(), &ChatUnEvaluatedDialog::signalUnevaluatedCount);
    QSignalSpy confirmed(&app(), &SingleApplication::signalChatSessionEvaluate);
    QVERIFY(deliver(workgroupResult(q("<chatsession-evaluate xmlns='NS' chatsessionid='" + session + "' userjid='" +
                                      userjid + "'/>")
                                        .toStdString()),
                    confirmed));
    QCOMPARE(rows(*dialog), listed);
    QCOMPARE(counts(count), emitted);
}

void ChatUnEvaluatedDialogTest::ignoring_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("emitted");
    // clang-format off
    QTest::newRow("one, confirmed") << "Ann" << true << "are you sure to ignore this unevaluated chatsession ?" << QStringList{"Bob|hi|1|android|S3"} << QStringList{"1"};
    QTest::newRow("one, cancelled") << "Ann" << false << "are you sure to ignore this unevaluated chatsession ?" << QStringList{"Ann|hello|1|web|S1", "Bob|hi|1|android|S3"} << QStringList{};
    // An empty nickname stands for the button that ignores all. Both rows go, but the count is
    // emitted once, as 0, not once for each row.
    QTest::newRow("all, confirmed") << "" << true << "are you sure to ignore all unevaluated chatsessions ?" << QStringList{} << QStringList{"0"};
    QTest::newRow("all, cancelled") << "" << false << "are you sure to ignore all unevaluated chatsessions ?" << QStringList{"Ann|hello|1|web|S1", "Bob|hi|1|android|S3"} << QStringList{};
    // clang-format on
}

void ChatUnEvaluatedDialogTest::ignoring()
{
    QFETCH(QString, which);
    QFETCH(bool, ok);
    QFETCH(QString, text);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, emitted);
    auto dialog = makeDialog();
    // The rows have their buttons only while the dialog shows.
    dialog->show();
    emit app().signalMessageWithIdReceived("v1@xmpp.test/web", "S1", "Ann", "hello", velmora::MessageKind::Ordinary);
    emit app().signalMessageWithIdReceived("v2@xmpp.test/android", "S3", "Bob", "hi", velmora::MessageKind::Ordinary);
    QSignalSpy count(dialog.get(), &ChatUnEvaluatedDialog::signalUnevaluatedCount);
    const std::size_t from = mark();
    // For an empty nickname this finds no row and gives null; the loop below then looks up the
    // button for all rows by its text.
    QPushButton* button = rowButton(*dialog, which, 1);
    if (which.isEmpty())
        for (QPushButton* candidate : dialog->findChildren<QPushButton*>())
            if (candidate->text() == "ignore all")
                button = candidate;
    QVERIFY(button);
    button->click();
    QMessageBox* box = openBox(*dialog);
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), QString("promotion"));
    QCOMPARE(box->text(), text);
    // Pressing Enter without reading must not drop a session, so Cancel is the default.
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::Cancel));
    box->button(ok ? QMessageBox::Ok : QMessageBox::Cancel)->click();
    QCOMPARE(rows(*dialog), listed);
    QCOMPARE(counts(count), emitted);
    QCOMPARE(requestsSince(from), QStringList()); // ignoring is local
}

void ChatUnEvaluatedDialogTest::sortedTableFindsItsRows()
{
    auto dialog = makeDialog();
    dialog->show();
    for (const char* nick : {"Ann", "Bob", "Cy"})
        emit app().signalMessageWithIdReceived(QString("%1@xmpp.test/web").arg(QString(nick).toLower()),
                                               QString("S-%1").arg(nick), nick, "hello", velmora::MessageKind::Ordinary);
    // The order becomes Cy, Bob, Ann, the reverse of their arrival. A dialog that remembered row
    // numbers from the arrival would now change Cy's row for a message from Ann.
    dialog->table()->sortItems(ChatUnEvaluatedDialog::NicknameColumn, Qt::DescendingOrder);
    QCOMPARE(rows(*dialog).first(), QString("Cy|hello|1|web|S-Cy"));
    // More messages keep the order and reach the right row.
    emit app().signalMessageWithIdReceived("ann@xmpp.test/web", "S-Ann", "Ann", "again", velmora::MessageKind::Ordinary);
    QCOMPARE(rows(*dialog), (QStringList{"Cy|hello|1|web|S-Cy", "Bob|hello|1|web|S-Bob", "Ann|again|2|web|S-Ann"}));
    QSignalSpy confirmed(&app(), &SingleApplication::signalChatSessionEvaluate);
    // Removes the middle row, so Ann moves up by one before the next action is tried.
    QVERIFY(deliver(workgroupResult(q("<chatsession-evaluate xmlns='NS' chatsessionid='S-Bob' "
                                      "userjid='bob@xmpp.test/web'/>")
                                        .toStdString()),
                    confirmed));
    QCOMPARE(rows(*dialog), (QStringList{"Cy|hello|1|web|S-Cy", "Ann|again|2|web|S-Ann"}));
    // The button must still act on Cy after the sort and the removal of another row.
    rowButton(*dialog, "Cy", 1)->click();
    openBox(*dialog)->button(QMessageBox::Ok)->click();
    QCOMPARE(rows(*dialog), QStringList{"Ann|again|2|web|S-Ann"});
}

// Sorted by the message count, a visitor's message moves its row: every cell goes with it.
void ChatUnEvaluatedDialogTest::rowSortedByItsCountMovesWhole()
{
    auto dialog = makeDialog();
    dialog->show();
    for (const char* nick : {"Ann", "Bob", "Cy"})
        emit app().signalMessageWithIdReceived(QString("%1@xmpp.test/web").arg(QString(nick).toLower()),
                                               QString("S-%1").arg(nick), nick, "hello", velmora::MessageKind::Ordinary);
    // All three counts are 1 at this point, so the order among them is left open and is checked
    // only after Cy's next message.
    dialog->table()->sortItems(ChatUnEvaluatedDialog::MessageCountColumn, Qt::DescendingOrder);
    // The message brings a new session as well, which shows whether the session cell moved
    // together with the count.
    emit app().signalMessageWithIdReceived("cy@xmpp.test/web", "S-Cy2", "Cy", "again", velmora::MessageKind::Ordinary);
    QCOMPARE(rows(*dialog).first(), QString("Cy|again|2|web|S-Cy2"));
    // Bob goes from 1 to 3 and passes Cy, who has 2. The row thus moves while the table is being
    // updated, and cells written after the move would land in another visitor's row.
    emit app().signalMessageWithIdReceived("bob@xmpp.test/web", "S-Bob", "Bob", "one", velmora::MessageKind::Ordinary);
    emit app().signalMessageWithIdReceived("bob@xmpp.test/web", "S-Bob", "Bob", "two", velmora::MessageKind::Ordinary);
    QCOMPARE(rows(*dialog), (QStringList{"Bob|two|3|web|S-Bob", "Cy|again|2|web|S-Cy2", "Ann|hello|1|web|S-Ann"}));
}

// The dialog waits hidden for most of a shift while every visitor message passes through it. A
// table in arrival order is never sorted again for a message (which lays out the whole view), and
// rows fit their contents only while the dialog shows.
void ChatUnEvaluatedDialogTest::messagesInArrivalOrderReorderNothing()
{
    auto dialog = makeDialog();
    // Twenty visitors in arrival order, so visitor n is in row n and the check of row 7 below
    // needs no search.
    for (int n = 0; n < 20; ++n)
        emit app().signalMessageWithIdReceived(QString("v%1@xmpp.test/web").arg(n), QString("S-%1").arg(n),
                                               QString("Visitor %1").arg(n), "hello", velmora::MessageKind::Ordinary);
    // A sort would announce itself as a changed layout, so these spies catch one even if it left
    // the order as it was.
    QSignalSpy relaidOut(dialog->table()->model(), &QAbstractItemModel::layoutChanged);
    QSignalSpy reset(dialog->table()->model(), &QAbstractItemModel::modelReset);
    // One message for a listed visitor and one from a new visitor: neither the update nor the
    // added row may sort the table.
    emit app().signalMessageWithIdReceived("v7@xmpp.test/web", "S-7", "Visitor 7", "again", velmora::MessageKind::Ordinary);
    emit app().signalMessageWithIdReceived("new@xmpp.test/web", "S-new", "New", "hi", velmora::MessageKind::Ordinary);
    QCOMPARE(relaidOut.count(), 0);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(rows(*dialog).at(7), QString("Visitor 7|again|2|web|S-7"));
    QCOMPARE(rows(*dialog).last(), QString("New|hi|1|web|S-new"));
    QHeaderView* rowsHeader = dialog->table()->verticalHeader();
    // ResizeToContents makes the header measure the cells of the rows, work that is of no use
    // while nobody sees them. It is switched on by showing and off again by hiding.
    QVERIFY(rowsHeader->sectionResizeMode(0) != QHeaderView::ResizeToContents);
    dialog->show();
    QCOMPARE(rowsHeader->sectionResizeMode(0), QHeaderView::ResizeToContents);
    dialog->hide();
    QVERIFY(rowsHeader->sectionResizeMode(0) != QHeaderView::ResizeToContents);
}

// Hidden for most of a shift, the dialog does no work for a listed visitor's message: nothing of
// its table changes until it shows (or the table is asked for); then each row holds the latest
// message, the count of all and the latest session. Shown, each message changes its row at once.
void ChatUnEvaluatedDialogTest::hiddenDialogOnlyKeepsTheMessages()
{
    auto dialog = makeDialog();
    for (const char* nick : {"Ann", "Bob"})
        emit app().signalMessageWithIdReceived(QString("%1@xmpp.test/web").arg(QString(nick).toLower()),
                                               QString("S-%1").arg(nick), nick, "hello", velmora::MessageKind::Ordinary);
    // The table is fetched once, before the messages. Calling table() again would write the kept
    // messages into it and emit the very changes that must not happen yet.
    QTableWidget* table = dialog->table();
    QSignalSpy changed(table->model(), &QAbstractItemModel::dataChanged);
    // The first 20 messages belong to S-Ann and the last 10 to S-Ann2. With the hello before them
    // Ann has 1 + 30 = 31 messages, the last is "message 29" and the session is S-Ann2.
    for (int i = 0; i < 30; ++i)
        emit app().signalMessageWithIdReceived("ann@xmpp.test/web", i < 20 ? "S-Ann" : "S-Ann2", "Ann",
                                               QString("message %1").arg(i), velmora::MessageKind::Ordinary);
    emit app().signalMessageWithIdReceived("bob@xmpp.test/web", "S-Bob", "Bob", "bye", velmora::MessageKind::Ordinary);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(dialog->rowCount(), 2);
    dialog->show();
    // Proves that the spy does see changes, so the 0 above was not an empty check.
    QVERIFY(changed.count() > 0);
    QCOMPARE(rows(*dialog), (QStringList{"Ann|message 29|31|web|S-Ann2", "Bob|bye|2|web|S-Bob"}));
    dialog->hide();
    emit app().signalMessageWithIdReceived("bob@xmpp.test/web", "S-Bob2", "Bob", "later", velmora::MessageKind::Ordinary);
    // The last message moved Bob to S-Bob2 while the dialog was hidden. The confirmation has to be
    // compared with that kept session, not with one a table cell may still hold from before.
    emit app().signalChatSessionEvaluate("S-Bob2", "bob@xmpp.test/web"); // the session as it is now
    QCOMPARE(rows(*dialog), QStringList{"Ann|message 29|31|web|S-Ann2"});
    // Shown, a message is in the table at once.
    dialog->show();
    // Showing the dialog may change cells too, so the spy is emptied first and what it then holds
    // comes from the next message.
    changed.clear();
    emit app().signalMessageWithIdReceived("ann@xmpp.test/web", "S-Ann2", "Ann", "seen", velmora::MessageKind::Ordinary);
    QVERIFY(changed.count() > 0);
    QCOMPARE(rows(*dialog), QStringList{"Ann|seen|32|web|S-Ann2"});
}

// Kept while the dialog is hidden, a message shows the time it came, not the time it is shown.
void ChatUnEvaluatedDialogTest::hiddenRowShowsTheTimeOfItsMessage()
{
    auto dialog = makeDialog();
    emit app().signalMessageWithIdReceived("ann@xmpp.test/web", "S-Ann", "Ann", "hello", velmora::MessageKind::Ordinary);
    // The times before and after the message enclose it. The clock may pass to the next second in
    // between, so either of the two is a right answer.
    const QString before = currentTimeString();
    emit app().signalMessageWithIdReceived("ann@xmpp.test/web", "S-Ann", "Ann", "again", velmora::MessageKind::Ordinary);
    const QString after = currentTimeString();
    // Waits until the clock shows something later than both. Only then would a time taken at
    // show() differ from the time of the message and fail the check.
    QTRY_VERIFY_WITH_TIMEOUT(currentTimeString() != after, 3000);
    dialog->show();
    const QString shown = withoutIsolates(dialog->table()->item(0, ChatUnEvaluatedDialog::TimeColumn)->text());
    QVERIFY2(shown == before || shown == after, qPrintable(shown));
    QCOMPARE(rows(*dialog), QStringList{"Ann|again|2|web|S-Ann"});
}

// Sessions wait for as long as the agent leaves them, one per visitor served: while the dialog is
// hidden they hold no widgets; shown, every row has its two buttons (a row that comes meanwhile
// too), and they go when it hides again.
void ChatUnEvaluatedDialogTest::hiddenRowsHoldNoButtons()
{
    auto dialog = makeDialog();
    // Counts the buttons of all rows together. With two for each row, 50 rows give 100 and the
    // late visitor makes it 102.
    auto rowButtons = [&] { return dialog->table()->findChildren<QPushButton*>().size(); };
    for (int n = 0; n < 50; ++n)
        emit app().signalMessageWithIdReceived(QString("served%1@xmpp.test/web").arg(n), QString("S-%1").arg(n),
                                               QString("Visitor %1").arg(n), "hello", velmora::MessageKind::Ordinary);
    QCOMPARE(dialog->rowCount(), 50);
    QCOMPARE(rowButtons(), 0);
    dialog->show();
    QCOMPARE(rowButtons(), 100);
    emit app().signalMessageWithIdReceived("late@xmpp.test/web", "S-late", "Late", "hi", velmora::MessageKind::Ordinary);
    QCOMPARE(rowButtons(), 102);
    // The row came while the dialog was hidden and got its buttons when it showed.
    QVERIFY(rowButton(*dialog, "Visitor 7", 1));
    dialog->hide();
    QTRY_COMPARE(rowButtons(), 0); // deleted later, as a view deletes its cell widgets
    QCOMPARE(dialog->rowCount(), 51);
    // Shown again, the buttons act on their own rows.
    dialog->show();
    // These are new buttons, as the earlier ones were deleted on hiding. Ignoring through one of
    // them must take away the right visitor: 51 rows become 50, and Visitor 7 is no longer found.
    rowButton(*dialog, "Visitor 7", 1)->click();
    openBox(*dialog)->button(QMessageBox::Ok)->click();
    QCOMPARE(dialog->rowCount(), 50);
    QVERIFY(!rowButton(*dialog, "Visitor 7", 1));
}

// Visitor messages make a row; evaluating asks for the session's messages and the note card,
// sends the evaluation, and the server's confirmation removes the row; the count follows.
void ChatUnEvaluatedDialogTest::evaluationFlow()
{
    auto dialog = makeDialog();
    dialog->show();
    // These go through the server instead of being emitted by hand, because the evaluation's
    // transcript later shows the stored messages as well as the server's.
    QVERIFY(deliverMessages({visitorMessage("e1@xmpp.test/web", "SE1", "Eve", "hello"),
                             visitorMessage("e1@xmpp.test/web", "SE1", "Eve", "my parcel is late"),
                             visitorMessage("f1@xmpp.test/android", "SF1", "Fay", "hi")}));
    QCOMPARE(rows(*dialog), (QStringList{"Eve|my parcel is late|2|web|SE1", "Fay|hi|1|android|SF1"}));
    QCOMPARE(app().unevaluatedCount(), 2);

    // One request gets two results here, each with one message of the session. {id} stands for the
    // id of the request being answered.
    server().setAnswer("<chatsession-msg",
                       "<iq type='result' id='{id}' from='wg1@workgroup.xmpp.test'><chatsession-msg xmlns='" +
                           kNs.toStdString() +
                           "' chatsessionid='SE1' timestamp='2026-12-15 09:00:00' sendername='e1' "
                           "msgbody='hello'/></iq><iq type='result' id='{id}' from='wg1@workgroup.xmpp.test'>"
                           "<chatsession-msg xmlns='" +
                           kNs.toStdString() +
                           "' chatsessionid='SE1' timestamp='2026-12-15 09:00:05' sendername='agent1' "
                           "msgbody='Let me look.'/></iq>");
    // Made before the click that asks for the messages, so neither answer can be missed.
    QSignalSpy sessionMessages(&app(), &SingleApplication::signalHistoryChatSessionMsg);
    const std::size_t from = mark();
    rowButton(*dialog, "Eve", 0)->click();
    ChatEvaluateDialog2* evaluate = dialog->evaluateDialog();
    QVERIFY(evaluate->isVisible());
    QCOMPARE(evaluate->sessionId(), QString("SE1"));
    QCOMPARE(requestsSince(from),
             (QStringList{q("<chatsession-msg xmlns='NS' chatsessionid='SE1'/>"),
                          q("<vcardnote-query xmlns='NS' username='e1'/>")}));
    QVERIFY(arrived(sessionMessages, 2));
    server().setAnswer("<chatsession-msg", "");
    // The two stored messages of the visitor, then the server's two of the session.
    QCOMPARE(evaluate->transcript()->messageCount(), 4);

    // The subject is typed, not picked from the tree, and must be sent just as it was entered.
    evaluate->subjectBox()->setEditText("Delivery");
    // The first evaluation is the one sent as 'nomal chat', spelled as in the request below.
    evaluate->evaluationBox()->setCurrentIndex(0);
    evaluate->findChild<QTextEdit*>()->setPlainText("late parcel");
    // Made only now, after the two rows were counted, so the single value expected is the 1 left
    // when Eve's row goes.
    QSignalSpy count(dialog.get(), &ChatUnEvaluatedDialog::signalUnevaluatedCount);
    QSignalSpy confirmed(&app(), &SingleApplication::signalChatSessionEvaluate);
    // The answer names the same session and visitor as the row, without which the confirmation
    // would not remove it.
    server().setAnswer("<chatsession-evaluate",
                       "<iq type='result' id='{id}' from='wg1@workgroup.xmpp.test'><chatsession-evaluate xmlns='" +
                           kNs.toStdString() + "' chatsessionid='SE1' userjid='e1@xmpp.test/web'/></iq>");
    const std::size_t sent = mark();
    QPushButton* evaluateButton = nullptr;
    for (QPushButton* button : evaluate->findChildren<QPushButton*>())
        if (button->text() == "evaluate")
            evaluateButton = button;
    evaluateButton->click();
    // Sending alone removes nothing here; the rows are compared only after the server's
    // confirmation has arrived.
    QCOMPARE(requestsSince(sent),
             QStringList{q("<chatsession-evaluate xmlns='NS' chatsessionid='SE1' userjid='e1@xmpp.test/web' "
                           "subject='Delivery' evaluation='nomal chat' remark='late parcel'/>")});
    QVERIFY(arrived(confirmed, 1));
    server().setAnswer("<chatsession-evaluate", "");
    QCOMPARE(rows(*dialog), QStringList{"Fay|hi|1|android|SF1"});
    QCOMPARE(counts(count), QStringList{"1"});
    QCOMPARE(app().unevaluatedCount(), 1);
    // The confirmation of its own session also closes the form.
    QVERIFY(!evaluate->isVisible());
}

void ChatUnEvaluatedDialogTest::sessionMessagesOfOtherSessionsIgnored()
{
    ChatEvaluateDialog2 evaluate;
    evaluate.openForSession("SX", "x1@xmpp.test/web", "Xi");
    // The baseline for the checks below: they compare with it rather than with fixed numbers, so
    // messages already stored do not matter.
    const int stored = evaluate.transcript()->messageCount();
    QSignalSpy sessionMessages(&app(), &SingleApplication::signalHistoryChatSessionMsg);
    // The sender is the same visitor, so only the session id can tell that this message does not
    // belong here.
    QVERIFY(deliver(workgroupResult(q("<chatsession-msg xmlns='NS' chatsessionid='OTHER' timestamp='t' "
                                      "sendername='x1' msgbody='not mine'/>")
                                        .toStdString()),
                    sessionMessages));
    QCOMPARE(evaluate.transcript()->messageCount(), stored);
    // The timestamp 't' is not a time at all, and the message is still added.
    QVERIFY(deliver(workgroupResult(q("<chatsession-msg xmlns='NS' chatsessionid='SX' timestamp='t' "
                                      "sendername='x1' msgbody='mine'/>")
                                        .toStdString()),
                    sessionMessages));
    QCOMPARE(evaluate.transcript()->messageCount(), stored + 1);

    // Another session's confirmation leaves the dialog open; its own closes it.
    QSignalSpy confirmed(&app(), &SingleApplication::signalChatSessionEvaluate);
    // The visitor is the one whose session is open, but the session is another: the session id
    // alone decides whether the form closes.
    QVERIFY(deliver(workgroupResult(q("<chatsession-evaluate xmlns='NS' chatsessionid='OTHER' "
                                      "userjid='x1@xmpp.test/web'/>")
                                        .toStdString()),
                    confirmed));
    QVERIFY(evaluate.isVisible());
    QVERIFY(deliver(workgroupResult(q("<chatsession-evaluate xmlns='NS' chatsessionid='SX' "
                                      "userjid='x1@xmpp.test/web'/>")
                                        .toStdString()),
                    confirmed));
    QVERIFY(!evaluate.isVisible());
}

// The server's copy of a session goes through the chats' transcript: markup in a body is shown
// as the text it is, nothing in it becomes an element or runs.
void ChatUnEvaluatedDialogTest::hostileSessionMessageShownAsText()
{
    ChatEvaluateDialog2 evaluate;
    evaluate.openForSession("SH", "h1@xmpp.test/web", "Hal");
    const int stored = evaluate.transcript()->messageCount();
    // The text as the transcript has to show it. The script would change the page's title, which
    // can be checked afterwards.
    const QString hostile = "<script>document.title='owned'</script><img src=x onerror=alert(1)><b>bold</b>";
    QSignalSpy sessionMessages(&app(), &SingleApplication::signalHistoryChatSessionMsg);
    // The same text escaped for XML: the parser turns it back into exactly the string above.
    // Apostrophes need &apos; because the attribute is enclosed in apostrophes.
    QVERIFY(deliver(workgroupResult(q("<chatsession-msg xmlns='NS' chatsessionid='SH' timestamp='2026-12-15 09:30:00' "
                                      "sendername='h1' msgbody='&lt;script&gt;document.title=&apos;owned&apos;&lt;/"
                                      "script&gt;&lt;img src=x onerror=alert(1)&gt;&lt;b&gt;bold&lt;/b&gt;'/>")
                                        .toStdString()),
                    sessionMessages));
    QCOMPARE(evaluate.transcript()->messageCount(), stored + 1);
    // The page may show the new message a little later than it is counted, so the test waits for
    // the first bubble before taking the last.
    QTRY_VERIFY(!transcripttest::bubbles(*evaluate.transcript()).isEmpty());
    const transcripttest::Bubble shown = transcripttest::bubbles(*evaluate.transcript()).last();
    QCOMPARE(shown.text, hostile);
    // The sender is the visitor, whose messages do not stand on the right.
    QVERIFY(!shown.right);
    // Checks the escaping itself: the HTML behind the bubble holds the bracket as an entity, not
    // as the start of a tag.
    QVERIFY(shown.html.contains("&lt;script&gt;"));
    QWebFrame* frame = evaluate.transcript()->page()->mainFrame();
    QVERIFY(frame->findAllElements("script").toList().isEmpty());
    QVERIFY(frame->findAllElements("b").toList().isEmpty());
    // Looks only for images with an onerror handler, so other images on the page would not matter.
    QVERIFY(frame->findAllElements("img[onerror]").toList().isEmpty());
    // If the script had run, the title would be "owned".
    QVERIFY(frame->title() != "owned");
}

void ChatUnEvaluatedDialogTest::evaluationSubjectTree()
{
    ChatEvaluateDialog2 evaluate;
    // Each is "id:parent id:text", and the parent "0" means the top level. Delivery arrives before
    // its parent Orders, and both arrive twice, so the model has to cope with any order and with
    // repeats.
    for (const char* subject : {"3:1:Delivery", "1:0:Orders", "1:0:Orders", "3:1:Delivery", "2:0:Accounts"}) {
        const QStringList f = QString(subject).split(QLatin1Char(':'));
        emit app().signalChatSessionSubjectQueryResults(f[0], f[1], f[2]);
    }
    ChatsessionSubjectModel& model = *evaluate.subjectModel();
    // Five reports leave three subjects: Orders and Accounts at the top and Delivery, once, under
    // Orders.
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.item(0)->rowCount(), 1);
    // Here the parent id comes first and the new id second, the other way round than in the query
    // results above.
    emit app().signalAddSubject("1", "5", "Returns");
    emit app().signalUpdateSubject("2", "Account");
    emit app().signalDeleteSubject("3");
    // Orders still has one child, but another one: Returns was added and Delivery deleted. The
    // text check on the next line tells the two apart.
    QCOMPARE(model.item(0)->rowCount(), 1);
    QCOMPARE(model.item(0)->child(0)->text(), QString("Returns"));
    QCOMPARE(model.item(1)->text(), QString("Account"));
}

namespace {

// Every subject of the form's tree in tree order, "depth|text|id|expanded".
QStringList shownSubjects(ChatEvaluateDialog2& form)
{
    QStringList rows;
    const QAbstractItemModel& model = *form.subjectModel();
    auto* tree = qobject_cast<QTreeView*>(form.subjectBox()->view());
    // A std::function, because the lambda calls itself for the children and a variable declared
    // with auto could not be used in its own initializer.
    std::function<void(const QModelIndex&, int)> add = [&](const QModelIndex& parent, int depth) {
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            rows << QString::number(depth) + "|" + index.data().toString() + "|" +
                        index.data(ChatsessionSubjectTreeItem::SubjectIdRole).toString() + "|" +
                        QString::number(tree->isExpanded(index));
            add(index, depth + 1);
        }
    };
    // The invalid index stands for the root, so the walk starts with the top-level subjects at
    // depth 0.
    add(QModelIndex(), 0);
    return rows;
}

// Reports one subject by way of the server and waits for its signal. All three values are filled
// in by a single arg() call, so a percent sign in one of them is not taken for a place marker of
// the next.
bool deliverSubject(const char* id, const char* parentid, const char* content)
{
    QSignalSpy reported(&app(), &SingleApplication::signalChatSessionSubjectQueryResults);
    return deliver(workgroupResult(q(QString("<chatsessionsubject-query xmlns='NS' id='%1' parentid='%2' "
                                             "content='%3'/>")
                                         .arg(id, parentid, content))
                                       .toStdString()),
                   reported);
}

} // namespace

// The evaluation form is made when first opened. Made after the server reported the subjects
// and the settings changed some, it shows the same tree, as open, as a form made before all
// of it; so it does for what comes after, and the next agent's login empties both.
void ChatUnEvaluatedDialogTest::anEvaluationMadeWhenFirstOpenedShowsTheSubjectsReportedBefore()
{
    // This form lives through all the reports and changes and is the measure for the one that is
    // made late.
    ChatEvaluateDialog2 early;
    auto dialog = makeDialog();
    QVERIFY(!dialog->findChild<ChatEvaluateDialog2*>()); // not made with the dialog
    QVERIFY(deliverSubject("1", "0", "Orders"));
    QVERIFY(deliverSubject("2", "0", "Accounts"));
    QVERIFY(deliverSubject("3", "1", "Delivery"));
    // Two levels down, under Delivery, so that the deletion below has to reach deeper than the
    // direct children of a top-level subject.
    QVERIFY(deliverSubject("4", "3", "Late parcel"));
    emit app().signalAddSubject("1", "5", "Returns");
    emit app().signalUpdateSubject("2", "Account");
    emit app().signalDeleteSubject("4");
    QVERIFY(!dialog->findChild<ChatEvaluateDialog2*>());

    // The first call makes the form. It has heard none of the signals above, so its tree can only
    // come from what was kept for it.
    ChatEvaluateDialog2* late = dialog->evaluateDialog();
    QCOMPARE(shownSubjects(*late), shownSubjects(early));
    // Orders holds Delivery and the added Returns, Accounts has become Account, and "Late parcel"
    // is gone. Comparing with literals as well keeps two equally wrong trees from passing.
    QCOMPARE(shownSubjects(early), (QStringList{"0|Orders|1|1", "1|Delivery|3|1", "1|Returns|5|1", "0|Account|2|1"}));

    // From here on both forms exist, so both must take the same changes from the signals.
    QVERIFY(deliverSubject("6", "2", "Password"));
    emit app().signalAddSubject("3", "7", "Damaged");
    QCOMPARE(shownSubjects(*late), shownSubjects(early));
    QVERIFY(shownSubjects(early).contains("1|Password|6|1"));
    QCOMPARE(dialog->evaluateDialog(), late); // made once

    // The same subjects in the combo box's list.
    QCOMPARE(late->subjectBox()->count(), early.subjectBox()->count());
}

void ChatUnEvaluatedDialogTest::quitGuardFollowsTheCount()
{
    auto dialog = makeDialog();
    emit app().signalMessageWithIdReceived("q1@xmpp.test/web", "SQ1", "Quinn", "hello", velmora::MessageKind::Ordinary);
    QCOMPARE(app().unevaluatedCount(), 1);
    // Refused: the agent is reminded and the unevaluated sessions are shown.
    testkit::parts().calls.clear();
    // With one session waiting, the change of account is refused: the unevaluated sessions are
    // shown, the login dialog is not, and the connection stays.
    QMetaObject::invokeMethod(&app(), "slotChangeAccount", Qt::DirectConnection);
    QVERIFY(testkit::parts().calls.contains("showUnEvaluatedDialog"));
    QVERIFY(!testkit::parts().calls.contains("showLoginDialog"));
    QVERIFY(server().isLoggedIn());

    QSignalSpy confirmed(&app(), &SingleApplication::signalChatSessionEvaluate);
    QVERIFY(deliver(workgroupResult(q("<chatsession-evaluate xmlns='NS' chatsessionid='SQ1' "
                                      "userjid='q1@xmpp.test/web'/>")
                                        .toStdString()),
                    confirmed));
    QCOMPARE(app().unevaluatedCount(), 0);
    // The calls recorded by the refused attempt have to go, or the next check could not tell the
    // two attempts apart.
    testkit::parts().calls.clear();
    QMetaObject::invokeMethod(&app(), "slotChangeAccount", Qt::DirectConnection);
    QVERIFY(testkit::parts().calls.contains("showLoginDialog"));
    // The connection ends on both sides only some time after the call, so the test waits for the
    // hub and the server to agree.
    QVERIFY(testkit::waitUntil([] { return !app().isConnected() && !server().isLoggedIn(); }));
    // The account change has logged the agent out, and the tests that follow need the shared login
    // again.
    QVERIFY(testkit::logIn());
}

void ChatUnEvaluatedDialogTest::anotherAgentDropsTheRows()
{
    auto dialog = makeDialog();
    emit app().signalMessageWithIdReceived("r1@xmpp.test/web", "SR1", "Rae", "hello", velmora::MessageKind::Ordinary);
    QCOMPARE(rows(*dialog).size(), 1);
    // Made after the message, so it sees only what the new login causes: one emission of 0.
    QSignalSpy count(dialog.get(), &ChatUnEvaluatedDialog::signalUnevaluatedCount);
    QVERIFY(testkit::logInAgain("agent5", "secret5"));
    QCOMPARE(rows(*dialog), QStringList());
    QCOMPARE(counts(count), QStringList{"0"});
    QCOMPARE(app().unevaluatedCount(), 0);
}

// What one agent chose and wrote in the evaluation form is not the next agent's.
void ChatUnEvaluatedDialogTest::anotherAgentStartsTheEvaluationEmpty()
{
    auto dialog = makeDialog();
    ChatEvaluateDialog2* evaluate = dialog->evaluateDialog();
    evaluate->subjectBox()->setEditText("Delivery");
    // Not the first entry, so a return to the first one can be seen after the login.
    evaluate->evaluationBox()->setCurrentIndex(1);
    evaluate->findChild<QTextEdit*>()->setPlainText("rude caller");
    // The test before this one left agent5 logged in, so agent1 is the other agent here. Moving or
    // reordering these two tests would change what this login means.
    QVERIFY(testkit::logInAgain("agent1", "secret"));
    QCOMPARE(evaluate->subjectBox()->currentText(), QString());
    // The evaluation goes back to its first choice, while the subject and the remark become empty.
    QCOMPARE(evaluate->evaluationBox()->currentText(), QString("nomal chat"));
    QCOMPARE(evaluate->findChild<QTextEdit*>()->toPlainText(), QString());
    QCOMPARE(evaluate->sessionId(), QString());
}

VELMORA_FAKE_HUB_TEST_MAIN(ChatUnEvaluatedDialogTest)
#include "ChatUnEvaluatedDialogTest.moc"
