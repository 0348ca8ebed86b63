// The message records dialog over the hub's fake connection: the literal requests it sends when
// it opens and when a row is chosen or a page turned, the rows it takes from the server's
// replies (once per key, for its visitor only), the records shown, and the pager moved only by
// the count of the chosen records. Screenshots in English and Chinese.
#include "composer/ChatMessageRecordsDialog.h"
#include "FakeHub.h"
#include "LogIn.h"
#include "MediaTestMain.h"
#include "Screenshots.h"
#include "composer/ChatMessageRecordAgentWidget.h"
#include "composer/ChatMessageRecordSessionWidget.h"
#include "composer/ChatMsgRecordsWidget.h"

#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QWebElement>
#include <QWebFrame>
#include <QtTest>

using namespace testkit;
using hubtesting::FakeServer;

namespace {

// ns() puts this namespace on each expected request and each sent reply. The requests are compared
// as whole strings, so a different namespace on the dialog's side fails the comparison.
const char kNs[] = "http://jabber.org/protocol/workgroup";
const std::string kVisitor = "visitor1@xmpp.test/web";

// A request as the workstation writes it to the workgroup JID.
std::string request(const std::string& payload)
{
    // Attribute order and quote style matter, because the result is compared with the sent text
    // character by character. The id is '?' to match what FakeServer::withoutId leaves in place of
    // the real one.
    return "<iq to='wg1@workgroup.xmpp.test' id='?' type='get' from='agent1@xmpp.test/pc' xmlns='jabber:client'>" +
        payload + "</iq>";
}

// The server's result for a request (its id) with this payload.
void reply(const std::string& payload, const std::string& id = "r1")
{
    // The payload goes in as raw XML, so text in it must already be escaped. Callers here leave
    // the id at r1 whatever the request's id was, so replies are told apart by the visitor and key
    // in the payload.
    server().send("<iq type='result' from='workgroup.xmpp.test' to='agent1@xmpp.test/pc' id='" + id + "'>" + payload +
                  "</iq>");
}

// The leading space lets it follow an element name directly, as in "<message-agent" + ns().
std::string ns()
{
    return std::string(" xmlns='") + kNs + "'";
}

void agentRow(const std::string& userjid, const std::string& agentjid)
{
    reply("<message-agent" + ns() + " userjid='" + userjid + "'><item agentjid='" + agentjid + "'/></message-agent>");
}

// The key is the session id, which the table holds in its third column, after the agent and the
// time.
void sessionRow(const std::string& userjid, const std::string& sessionid, const std::string& agent,
                const std::string& time)
{
    reply("<message-session" + ns() + " userjid='" + userjid + "'><item chatsessionid='" + sessionid + "' agentname='" +
          agent + "' requesttime='" + time + "'/></message-session>");
}

// One record per call, so the order of the calls is the order in which the dialog gets them; tests
// send the newest first, as the server does. The sender is a plain name such as "zoe", not a JID,
// and the content must be escaped for XML.
void agentRecord(const std::string& agentjid, const std::string& content, const std::string& time,
                 const std::string& sender, const std::string& userjid = kVisitor)
{
    reply("<message-record-agent" + ns() + " userjid='" + userjid + "' agentjid='" + agentjid + "'><item content='" +
          content + "' timestamp='" + time + "' sender='" + sender + "'/></message-record-agent>");
}

// The count is passed as text. The agentjid may also hold a session id, which is how the session
// tab's count is answered.
void agentCount(const std::string& userjid, const std::string& agentjid, const std::string& count)
{
    reply("<message-record-agent-count" + ns() + " userjid='" + userjid + "' agentjid='" + agentjid + "' count='" +
          count + "'/>");
}

QStringList rowsOf(const ChatMessageRecordTab* tab)
{
    QStringList rows;
    const QStandardItemModel* model = tab->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        // item() returns null for a cell that was never set, so each column of each row needs an
        // item before this is called.
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->item(row, column)->text();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Reads the bubbles out of the rendered page in document order, so it sees what the page displays
// and not what was received. toPlainText gives decoded text: content that arrived as &lt;b&gt;
// comes back as <b> only if the page kept it as text and not as markup.
QStringList recordsOf(ChatMessageRecordTab* tab)
{
    QStringList texts;
    for (const QWebElement& element : tab->browser()
                                          ->page()
                                          ->mainFrame()
                                          ->findAllElements(QStringLiteral("p.triangle-left, p.triangle-right"))
                                          .toList())
        texts << element.toPlainText();
    return texts;
}

// shownRow counts from the top of the table as currently sorted, not by order of arrival.
void clickRow(ChatMessageRecordTab* tab, int shownRow)
{
    QTableView* table = tab->table();
    // The index must come from the table's own model, since visualRect ignores indexes of another
    // one. The rectangle is in viewport coordinates, which is why the click goes to the viewport
    // and not to the table.
    const QRect cell = table->visualRect(table->model()->index(shownRow, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}

// Gives the states in the order first/previous/next. "on/on/off" is the newest page: older records
// lie behind the previous button, and there is nothing newer for next to show.
QString buttons(const ChatMessageRecordTab* tab)
{
    auto state = [](const QPushButton* button) {
        return button->isEnabled() ? QStringLiteral("on") : QStringLiteral("off");
    };
    return state(tab->firstPageButton()) + QLatin1Char('/') + state(tab->previousPageButton()) + QLatin1Char('/') +
        state(tab->nextPageButton());
}

// Waits until the tab's table has this many rows (the replies come through the connection thread).
bool waitForRows(const ChatMessageRecordTab* tab, int rows)
{
    // Waits for exactly this many rows while events keep running, and gives false after five
    // seconds. It stops at the first match, so a surplus row that comes later shows only if the
    // caller reads the remaining replies and compares the rows.
    return QTest::qWaitFor([&] { return tab->model()->rowCount() == rows; }, 5000);
}

} // namespace

// QtTest runs the slots in the order they are declared, and they share one dialog. The opening
// test has to stay first because it expects a dialog that has not been shown; the later ones start
// from open(), which clears what the test before left behind.
class ChatMessageRecordsDialogTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ChatMessageRecordsDialog> m_dialog;

    ChatMessageRecordAgentWidget* agents() { return m_dialog->agentTab(); }
    ChatMessageRecordSessionWidget* sessions() { return m_dialog->sessionTab(); }

    // Opens the dialog for the visitor and waits for both queries to have gone out.
    void open(const std::string& userjid)
    {
        // Taken before the dialog is shown, so that the waits below accept only requests sent by
        // this opening and not those of an earlier test.
        const std::size_t before = server().sentCount();
        m_dialog->showForUser(QString::fromStdString(userjid));
        // A failed QVERIFY returns from this helper only. The failure is recorded, but the calling
        // test carries on after open().
        QVERIFY(!server().waitForSent("<message-session", 5000, before).empty());
        QVERIFY(!server().waitForSent("<message-agent", 5000, before).empty());
    }

private slots:
    void initTestCase();
    // Destroys the dialog while the test run is still going, instead of leaving it to the
    // destructor of the test object.
    void cleanupTestCase() { m_dialog.reset(); }
    void openingAsksForSessionsAndAgents();
    void rowsOncePerKeyAndForTheVisitorOnly();
    void choosingAnAgentAfterSorting();
    void countsOfOtherRecordsLeaveThePagerAlone();
    void pagingThroughTheAgentsRecords();
    void sessionTab();
    void reopeningForAnotherVisitor();
    void screenshots_data();
    void screenshots();
};

void ChatMessageRecordsDialogTest::initTestCase()
{
    // The tests read the English texts; the screenshots install the Chinese ones themselves.
    testsupport::useLanguage(QStringLiteral("en"));
    // If this fails, QtTest skips the test functions, so none of them meets a dialog that was
    // never created.
    QVERIFY(logIn());
    m_dialog = std::make_unique<ChatMessageRecordsDialog>();
}

void ChatMessageRecordsDialogTest::openingAsksForSessionsAndAgents()
{
    QVERIFY(!m_dialog->isVisible());
    const std::size_t before = server().sentCount();
    m_dialog->showForUser(QString::fromStdString(kVisitor));
    QVERIFY(m_dialog->isVisible());
    // Whole requests are compared: the session query is an empty element, while the agent query
    // must hold an empty item.
    QCOMPARE(FakeServer::withoutId(server().waitForSent("<message-session", 5000, before)),
             request("<message-session" + ns() + " userjid='visitor1@xmpp.test/web'/>"));
    QCOMPARE(FakeServer::withoutId(server().waitForSent("<message-agent", 5000, before)),
             request("<message-agent" + ns() + " userjid='visitor1@xmpp.test/web'><item/></message-agent>"));
    QCOMPARE(m_dialog->dialogTitle(), QStringLiteral(" message records"));
    QCOMPARE(m_dialog->tabWidget()->indexOf(sessions()), 0);
    QCOMPARE(m_dialog->tabWidget()->indexOf(agents()), 1);
    // The caption is expected in Chinese although the English texts are in use; the column headers
    // in the next test are pinned in the same way.
    QCOMPARE(m_dialog->tabWidget()->tabText(0), QStringLiteral("按会话分类"));
    // Nothing chosen yet: no page to turn.
    QCOMPARE(buttons(agents()), QStringLiteral("off/off/off"));
    QCOMPARE(agents()->pagerLabel()->text(), QString());
}

// Each tab gets a duplicate in the middle and a new key last. Had the duplicate been added, the
// count of two could be reached early, but the comparison of the full rows afterwards would show
// it.
void ChatMessageRecordsDialogTest::rowsOncePerKeyAndForTheVisitorOnly()
{
    open(kVisitor);
    agentRow(kVisitor, "agent2@xmpp.test");
    agentRow(kVisitor, "agent2@xmpp.test");
    // Another visitor's row, with an agent that appears nowhere else, so it would stand out in the
    // comparison.
    agentRow("visitor9@xmpp.test/web", "agent9@xmpp.test");
    agentRow(kVisitor, "agent3@xmpp.test");
    sessionRow(kVisitor, "S-1", "agent2", "2024-05-01 09:00:00");
    sessionRow(kVisitor, "S-1", "agent2", "2024-05-01 09:00:00");
    sessionRow("visitor1@xmpp.test", "S-2", "agent3", "2024-05-02 10:00:00"); // the bare JID: the same visitor
    QVERIFY(waitForRows(agents(), 2));
    QVERIFY(waitForRows(sessions(), 2));
    QVERIFY(testkit::readAll()); // anything late is in by now
    QCOMPARE(rowsOf(agents()), QStringList({"agent2|agent2@xmpp.test", "agent3|agent3@xmpp.test"}));
    QCOMPARE(rowsOf(sessions()), QStringList({"agent2|2024-05-01 09:00:00|S-1", "agent3|2024-05-02 10:00:00|S-2"}));
    const QStandardItemModel* model = sessions()->model();
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("客服id"));
    QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("会话id"));
}

// The rows arrive as anna, zoe, mike and are shown as zoe, mike, anna. A click on shown row 0 must
// choose zoe; taking the shown position for the position of arrival would choose anna.
void ChatMessageRecordsDialogTest::choosingAnAgentAfterSorting()
{
    open(kVisitor);
    agentRow(kVisitor, "anna@xmpp.test");
    agentRow(kVisitor, "zoe@xmpp.test");
    agentRow(kVisitor, "mike@xmpp.test");
    QVERIFY(waitForRows(agents(), 3));
    m_dialog->tabWidget()->setCurrentWidget(agents());
    agents()->table()->sortByColumn(0, Qt::DescendingOrder);
    const std::size_t before = server().sentCount();
    clickRow(agents(), 0); // zoe, shown first
    QCOMPARE(agents()->selectedKey(), QStringLiteral("zoe@xmpp.test"));
    // The space after the name matters: without it the search would also match the
    // message-record-agent-count request, which goes out on the same click.
    QCOMPARE(FakeServer::withoutId(server().waitForSent("<message-record-agent ", 5000, before)),
             request("<message-record-agent" + ns() +
                     " userjid='visitor1@xmpp.test/web' agentjid='zoe@xmpp.test' fromindex='0'><item/>"
                     "</message-record-agent>"));
    QCOMPARE(
        FakeServer::withoutId(server().waitForSent("<message-record-agent-count", 5000, before)),
        request("<message-record-agent-count" + ns() + " userjid='visitor1@xmpp.test/web' agentjid='zoe@xmpp.test'/>"));
    // The page's records, newest first from the server; another agent's record stays out.
    agentRecord("zoe@xmpp.test", "see you", "09:00:03", "zoe");
    agentRecord("mike@xmpp.test", "not this one", "09:00:02", "mike");
    agentRecord("zoe@xmpp.test", "hello &lt;b&gt;", "09:00:01", "visitor1");
    // The server sends the newest first and the page shows the oldest at the top, so "hello <b>",
    // sent last, comes first. Mike's record was sent between the two and must be missing.
    QTRY_COMPARE(recordsOf(agents()), QStringList({"hello <b>", "see you"}));
    QCOMPARE(buttons(agents()), QStringLiteral("on/on/off")); // no count yet
    QCOMPARE(agents()->pagerLabel()->text(), QString());
}

// The count for the chosen agent and visitor is sent last. By the time its label appears, the two
// foreign counts have already arrived and must have left no trace.
void ChatMessageRecordsDialogTest::countsOfOtherRecordsLeaveThePagerAlone()
{
    open(kVisitor);
    agentRow(kVisitor, "anna@xmpp.test");
    QVERIFY(waitForRows(agents(), 1));
    clickRow(agents(), 0);
    QCOMPARE(agents()->selectedKey(), QStringLiteral("anna@xmpp.test"));
    agentCount(kVisitor, "zoe@xmpp.test", "99"); // another agent's records (the visitor pane's, say)
    agentCount("visitor9@xmpp.test/web", "anna@xmpp.test", "98"); // another visitor's
    agentCount(kVisitor, "anna@xmpp.test", "25");
    // Pages hold ten records, so 25 make three: 10, 10 and 5.
    QTRY_COMPARE(agents()->pagerLabel()->text(), QStringLiteral("all 25 msg, curpage 1/3"));
    QCOMPARE(agents()->pager().count(), 25);
    QCOMPARE(buttons(agents()), QStringLiteral("on/on/off"));
    // The session tab has not chosen this key: its pager stays as it was.
    QCOMPARE(sessions()->pagerLabel()->text(), QString());
}

// Page 1 is the newest and "previous" moves to older records. The requested fromindex is (page -
// 1) * 10, so pages 1, 2 and 3 ask for 0, 10 and 20.
void ChatMessageRecordsDialogTest::pagingThroughTheAgentsRecords()
{
    open(kVisitor);
    agentRow(kVisitor, "anna@xmpp.test");
    QVERIFY(waitForRows(agents(), 1));
    clickRow(agents(), 0);
    agentCount(kVisitor, "anna@xmpp.test", "25");
    // The pager has to know its three pages before the first turn; the labels and the disabled
    // button on the last page depend on it.
    QTRY_COMPARE(agents()->pager().pageCount(), 3);
    agentRecord("anna@xmpp.test", "newest page", "09:00:00", "anna");
    // Puts a record on the page first, so that the empty page after the first click shows that the
    // click cleared it.
    QTRY_COMPARE(recordsOf(agents()), QStringList{"newest page"});

    // One click and what must follow it. The steps build on each other, going from page 1 to 2, 3,
    // 2 and back to 1, so they cannot be reordered or run singly.
    struct Step {
        QPushButton* button;
        const char* fromIndex;
        const char* label;
        const char* buttons;
    };
    // clang-format off
    const Step steps[] = {
        {agents()->previousPageButton(), "10", "all 25 msg, curpage 2/3", "on/on/on"},
        {agents()->previousPageButton(), "20", "all 25 msg, curpage 3/3", "on/off/on"},
        {agents()->nextPageButton(), "10", "all 25 msg, curpage 2/3", "on/on/on"},
        {agents()->firstPageButton(), "0", "all 25 msg, curpage 1/3", "on/on/off"},
    };
    // clang-format on
    for (const Step& step : steps) {
        // Marked anew for each step, because fromindex 10 is asked for twice and the earlier
        // request must not satisfy the later wait.
        const std::size_t before = server().sentCount();
        QTest::mouseClick(step.button, Qt::LeftButton);
        // The page empties at once and the next page is asked for.
        QCOMPARE(recordsOf(agents()), QStringList());
        QCOMPARE(FakeServer::withoutId(server().waitForSent("<message-record-agent ", 5000, before)),
                 request("<message-record-agent" + ns() +
                         " userjid='visitor1@xmpp.test/web' agentjid='anna@xmpp.test' "
                         "fromindex='" +
                         step.fromIndex + "'><item/></message-record-agent>"));
        // No reply is sent between the steps, so the label and the buttons follow from the click
        // and the count of 25 received earlier.
        QCOMPARE(agents()->pagerLabel()->text(), QString::fromLatin1(step.label));
        QCOMPARE(buttons(agents()), QString::fromLatin1(step.buttons));
    }
    // The page after a turn: its record, with the closing anchor.
    agentRecord("anna@xmpp.test", "first page again", "09:00:00", "visitor1");
    QTRY_COMPARE(recordsOf(agents()), QStringList{"first page again"});
}

// Follows the same path as the agent tab, but keyed by session id: a row, the click, the page
// request, the records and then the count.
void ChatMessageRecordsDialogTest::sessionTab()
{
    open(kVisitor);
    sessionRow(kVisitor, "S-5", "anna", "2024-05-03 11:00:00");
    QVERIFY(waitForRows(sessions(), 1));
    const std::size_t before = server().sentCount();
    clickRow(sessions(), 0);
    QCOMPARE(sessions()->selectedKey(), QStringLiteral("S-5"));
    // Unlike the agent's page request, this one is an empty element without an item.
    QCOMPARE(FakeServer::withoutId(server().waitForSent("<message-record-session", 5000, before)),
             request("<message-record-session" + ns() +
                     " userjid='visitor1@xmpp.test/web' chatsessionid='S-5' fromindex='0'/>"));
    // The count is asked with the agent count request, the session in the agent's place.
    QCOMPARE(FakeServer::withoutId(server().waitForSent("<message-record-agent-count", 5000, before)),
             request("<message-record-agent-count" + ns() + " userjid='visitor1@xmpp.test/web' agentjid='S-5'/>"));
    reply("<message-record-session" + ns() +
          " userjid='visitor1@xmpp.test/web' chatsessionid='S-5'><item content='in session five' timestamp='t1' "
          "sender='visitor1'/></message-record-session>");
    reply("<message-record-session" + ns() +
          " userjid='visitor1@xmpp.test/web' chatsessionid='S-6'><item content='another session' timestamp='t1' "
          "sender='visitor1'/></message-record-session>");
    QTRY_COMPARE(recordsOf(sessions()), QStringList{"in session five"});
    // The answer to that request moves the pager, and so does a session count reply.
    agentCount(kVisitor, "S-5", "11");
    // Eleven records need a second page for the last one, hence 1/2.
    QTRY_COMPARE(sessions()->pagerLabel()->text(), QStringLiteral("all 11 msg, curpage 1/2"));
    reply("<message-record-session-count" + ns() +
          " userjid='visitor1@xmpp.test/web' chatsessionid='S-6' count='40'/>"); // another session's
    reply("<message-record-session-count" + ns() +
          " userjid='visitor1@xmpp.test/web' chatsessionid='S-5' count='12'/>");
    // The pager takes the newer count of 12 in place of 11. Had the 40 of S-6 been kept, the label
    // would read 1/4.
    QTRY_COMPARE(sessions()->pagerLabel()->text(), QStringLiteral("all 12 msg, curpage 1/2"));
    QCOMPARE(buttons(sessions()), QStringLiteral("on/on/off"));
}

// Fills both tabs and chooses an agent for the first visitor, so that the second opening has rows,
// records, a chosen key and enabled buttons to clear.
void ChatMessageRecordsDialogTest::reopeningForAnotherVisitor()
{
    open(kVisitor);
    agentRow(kVisitor, "anna@xmpp.test");
    sessionRow(kVisitor, "S-5", "anna", "2024-05-03 11:00:00");
    QVERIFY(waitForRows(agents(), 1));
    QVERIFY(waitForRows(sessions(), 1));
    clickRow(agents(), 0);
    agentRecord("anna@xmpp.test", "record of visitor one", "09:00:00", "visitor1");
    QTRY_COMPARE(recordsOf(agents()), QStringList{"record of visitor one"});

    open("visitor2@xmpp.test/web");
    // Compared without waiting: no reply has been sent for the second visitor, so the tables must
    // be empty from the opening alone.
    QCOMPARE(agents()->model()->rowCount(), 0);
    QCOMPARE(sessions()->model()->rowCount(), 0);
    // The first visitor's records and pager are gone with it.
    QCOMPARE(recordsOf(agents()), QStringList());
    QCOMPARE(agents()->selectedKey(), QString());
    QCOMPARE(buttons(agents()), QStringLiteral("off/off/off"));
    agentRow(kVisitor, "late@xmpp.test"); // a late answer about the first visitor
    agentRow("visitor2@xmpp.test/web", "bob@xmpp.test");
    // A count of one would also be met by the wrong row, so the comparison below checks that it is
    // bob's.
    QVERIFY(waitForRows(agents(), 1));
    QVERIFY(testkit::readAll()); // the late answer is in too
    QCOMPARE(rowsOf(agents()), QStringList{"bob|bob@xmpp.test"});
}

void ChatMessageRecordsDialogTest::screenshots_data()
{
    // The language is used three times: to choose the texts, in the visitor's JID and in the names
    // of the saved pictures.
    QTest::addColumn<QString>("language");
    // clang-format off
    QTest::newRow("en") << "en";
    QTest::newRow("zh") << "zh";
    // clang-format on
}

void ChatMessageRecordsDialogTest::screenshots()
{
    QFETCH(QString, language);
    const bool zh = language == QLatin1String("zh");
    // Declared before the dialog, so the Chinese texts are in place when the dialog is built and
    // are released only after it is destroyed. Stays null in the English run.
    std::unique_ptr<mediatest::ChineseTexts> chinese;
    if (zh) {
        chinese = std::make_unique<mediatest::ChineseTexts>();
        QVERIFY(chinese->isLoaded());
    }
    // A dialog of its own, since the shared one was built under the English texts. The shared one
    // still exists, but the visitor's JID is different for each language, so these replies are not
    // about its visitor.
    ChatMessageRecordsDialog dialog;
    dialog.resize(860, 560);
    const std::string visitor = "visitor-" + language.toStdString() + "@xmpp.test/web";
    const std::size_t before = server().sentCount();
    dialog.showForUser(QString::fromStdString(visitor));
    // The window must be on screen before the row is clicked and the pixels are read.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!server().waitForSent("<message-agent", 5000, before).empty());
    for (const char* agent : {"anna@xmpp.test", "mike@xmpp.test", "zoe@xmpp.test"})
        agentRow(visitor, agent);
    QVERIFY(QTest::qWaitFor([&] { return dialog.agentTab()->model()->rowCount() == 3; }, 5000));
    dialog.tabWidget()->setCurrentWidget(dialog.agentTab());
    clickRow(dialog.agentTab(), 0);
    // Each row is sender, content and time, newest first. The second one is a system code instead
    // of a typed message, which the page must turn into readable text.
    const QList<QStringList> page = {
        {"anna", zh ? "不客气，再见！" : "You are welcome, goodbye!", "2024-05-01 09:03:10"},
        {"visitor-" + language, "system_info:visitor_leave_chat_session", "2024-05-01 09:03:00"},
        {"anna", zh ? "已为您查询，明天送达。" : "It arrives tomorrow.", "2024-05-01 09:02:00"},
        {"visitor-" + language, zh ? "你好，我的订单什么时候到？" : "Hello, when does my order arrive?",
         "2024-05-01 09:01:00"},
    };
    // The fields are picked out of order because agentRecord takes the content and time before the
    // sender.
    for (const QStringList& row : page)
        agentRecord("anna@xmpp.test", row.at(1).toStdString(), row.at(2).toStdString(), row.at(0).toStdString(),
                    visitor);
    agentCount(visitor, "anna@xmpp.test", "25");
    // The system record counts as a bubble too, so all four rows must be found.
    QVERIFY(QTest::qWaitFor([&] { return recordsOf(dialog.agentTab()).size() == page.size(); }, 5000));
    QVERIFY(QTest::qWaitFor([&] { return dialog.agentTab()->pager().hasCount(); }, 5000));
    const QStringList shown = recordsOf(dialog.agentTab());
    // The page reverses the order of sending: of four records, the one sent second is shown third,
    // at index 2.
    QCOMPARE(shown.at(2), zh ? QStringLiteral("系统提示:访客离开") : QStringLiteral("system:visitor leave"));
    QCOMPARE(dialog.agentTab()->pagerLabel()->text(),
             zh ? QStringLiteral("共25条消息，当前第1/3页") : QStringLiteral("all 25 msg, curpage 1/3"));
    // The records page is painted: a grey bubble of the visitor, a green one of the agent.
    ChatMsgRecordsWidget* browser = dialog.agentTab()->browser();
    QWebFrame* frame = browser->page()->mainFrame();
    // Gives a point near the left edge of the first matching bubble, at half its height, to read
    // its background colour. The element's geometry is in page coordinates, so the scroll position
    // is subtracted before mapping to the dialog: a box at 300 with the page scrolled by 100 lies
    // at 200 in the view.
    auto edgeOf = [&](const QString& selector) {
        const QRect box = frame->findFirstElement(selector).geometry().translated(-frame->scrollPosition());
        return browser->mapTo(&dialog, QPoint(box.left() + 5, box.center().y()));
    };
    // Kept outside the wait, so the saved picture is the very one whose colours were checked.
    QImage shot;
    QVERIFY(QTest::qWaitFor(
        [&] {
            // Grabbed again on each try, since the page may be painted some time after its
            // elements exist.
            shot = dialog.grab().toImage();
            return shot.pixelColor(edgeOf(QStringLiteral("p.triangle-left"))) == QColor(0xef, 0xef, 0xf0) &&
                shot.pixelColor(edgeOf(QStringLiteral("p.triangle-right"))) == QColor(0x8f, 0xda, 0x6b);
        },
        5000));
    QVERIFY(shot.save(mediatest::artifactFolder() + QStringLiteral("/records-dialog-%1.png").arg(language)));
    // An empty list means that no column's text is cut off at this window size.
    QCOMPARE(testsupport::clippedColumns(*dialog.agentTab()->table()), QStringList());

    // The session tab: the agent, the time of the chat in full and the session id, none cut.
    dialog.tabWidget()->setCurrentWidget(dialog.sessionTab());
    // Long ids and full times, in order to test the column widths; the short ids of the other
    // tests would fit too easily.
    sessionRow(visitor, "S-20260105-0842-7f3a", "anna", "2026-01-05 08:42:25");
    sessionRow(visitor, "S-20260104-1710-22c1", "mike", "2026-01-04 17:10:03");
    QVERIFY(QTest::qWaitFor([&] { return dialog.sessionTab()->model()->rowCount() == 2; }, 5000));
    // Lets pending layout and paint events run after the rows arrive, before the picture is taken.
    QCoreApplication::processEvents();
    QVERIFY(dialog.grab().save(mediatest::artifactFolder() +
                               QStringLiteral("/records-dialog-sessions-%1.png").arg(language)));
    QCOMPARE(testsupport::clippedColumns(*dialog.sessionTab()->table()), QStringList());
}

// The test class is declared in this source file, so its moc output has to be included at the end,
// after the class is complete.
VELMORA_FAKE_HUB_TEST_MAIN(ChatMessageRecordsDialogTest)
#include "ChatMessageRecordsDialogTest.moc"
