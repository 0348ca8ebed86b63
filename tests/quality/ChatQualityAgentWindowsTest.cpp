// The agent's quality windows over the fake connection: the check record window (its five
// queries, the records of its own session only, "complain" made usable only by a re-check
// record), the complaint, the session detail window and the leave-message reply window.
#include "support/QualityTestKit.h"

#include "ShownTexts.h"

#include "quality/ChatQualityAgentCheckRecordDialog.h"
#include "quality/ChatQualityAgentLeaveMessageReplyDialog.h"
#include "quality/ChatQualityAgentViewSessionDetailComplainDialog.h"
#include "quality/ChatQualityAgentViewSessionDetailDialog.h"
#include "quality/ChatQualityAgentViewSessionDetailTabWidget.h"
#include "quality/ChatQualityAgentViewSessionDetailWidget.h"
#include "quality/QualityCheckRecordPane.h"
#include "quality/QualitySessionPane.h"
#include "storage/DatabaseManager.h"
#include "storage/OutsideText.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>

using namespace backofficetest;
using namespace qualitytest;
using testkit::shownWithoutIsolates;

namespace {

// The local part v1 also matters: a message whose sendername is v1 is expected on the left of the
// transcript, and a reply is addressed to the JID without its /web resource.
const QString kVisitor = QStringLiteral("v1@xmpp.test/web");

// Builds one check or re-check record; the element name decides which. The five part scores are
// fixed and add up to 84, while callers pass totals such as 94, so a pane passes only if it shows
// the received total and does not add up the parts. The comment holds an escaped ampersand,
// expected on screen as "polite & slow".
QString record(const char* element, const QString& session, const QString& checker, const QString& total)
{
    // One arg() call with four values replaces the places in a single pass, so a percent sign
    // inside a value could not be taken for a later place.
    return QStringLiteral("<%1 sessionid='%2' fulljid='v1@xmpp.test/web' agentname='%3' "
                          "timestamp='2026-12-03 10:00:00' checkscoretype='0' subject='Billing' totalscore='%4' "
                          "servicespacscore='20' explaintechscore='20' busisolutionscore='25' wordcorrectscore='9' "
                          "serviceefficiency='10' comment='polite &amp; slow'/>")
        .arg(QLatin1String(element), session, checker, total);
}

// Gives the exact stanzas, in sending order, that opening a session must produce. Tests compare
// the whole list, so a missing, extra, reordered or differently quoted query fails them.
QStringList fiveQueries(const QString& session)
{
    QStringList queries;
    // Each entry holds an element name and the attribute that carries the session. The three
    // chatsession queries use chatsessionid and the two quality queries use sessionid, so one
    // shared attribute name would not do.
    for (const char* element :
         {"chatsession-detail chatsessionid", "chatsession-msg chatsessionid", "chatsession-query chatsessionid",
          "qualitycheck-query sessionid", "qualityrecheck-query sessionid"}) {
        const QString text = QLatin1String(element);
        // The entry is split at its blank: "chatsession-msg chatsessionid" with R1 becomes a
        // chatsession-msg element with chatsessionid='R1'.
        queries << QStringLiteral("<%1 xmlns='http://jabber.org/protocol/workgroup' %2='%3'/>")
                       .arg(text.section(' ', 0, 0), text.section(' ', 1), session);
    }
    return queries;
}

} // namespace

class ChatQualityAgentWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void checkRecordSendsFiveQueriesInOrder();
    void complainOnlyAfterAReCheckOfThisSession();
    void complaint_data();
    void complaint();
    void complaintKeepsItsText();
    void sessionDetailKeepsOneTabAndRebuildsTheTranscript();
    void replyRefusesABlankText();
    void replySendsReplyThenMessageThenRefresh();
    void replyViewQueriesCheckAndReCheck();
};

// Window titles, tab texts and box texts are compared literally, so the language is set before any
// window exists. If the login fails here, Qt Test runs none of the test functions.
void ChatQualityAgentWindowsTest::initTestCase()
{
    useLanguage("en");
    QVERIFY(backofficetest::logIn());
}

// Runs after each test function and each data row, even a failed one. A box left open would
// otherwise be listed by openInformationTexts() in the next test.
void ChatQualityAgentWindowsTest::cleanup()
{
    closeInformationBoxes();
}

void ChatQualityAgentWindowsTest::checkRecordSendsFiveQueriesInOrder()
{
    ChatQualityAgentCheckRecordDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("complain"));
    // The server's log keeps growing through the run, so each test notes its length first and
    // looks only at what was sent after that point.
    const std::size_t before = testkit::server().sentCount();
    dialog.openForSession(kVisitor, QStringLiteral("R1"));
    QVERIFY(dialog.isVisible());
    QVERIFY(waitForRequests(before, 5));
    // The wait ends once five requests are there; the comparison of the full list then checks
    // their content and order.
    QCOMPARE(workgroupRequestsSince(before), fiveQueries("R1"));

    // The remark arrives with escaped markup and must be shown as the literal text <i>quick</i>,
    // not as italic text.
    answer("<chatsession-query chatsessionid='R1' timestamp='2026-12-01 09:30:00' agentname='agent1' "
           "subject='Billing' evaluation='Satisfied' remark='&lt;i&gt;quick&lt;/i&gt;'/>");
    answer(record("qualitycheck-query", "R1", "checker2", "94"));
    settleAnswers();
    ChatQualityAgentViewSessionDetailWidget* view = dialog.recordWidget();
    QCOMPARE(shownWithoutIsolates(view->evaluationValues()),
             QStringList({"2026-12-01 09:30:00", "agent1", "Billing", "Satisfied", "<i>quick</i>"}));
    // The order of this list is the order of the pane's fields. Other tests rely on it when they
    // read value(1) as the checker's name and value(2) as the total score.
    QCOMPARE(shownWithoutIsolates(view->checkPane()->values()),
             QStringList({"2026-12-03 10:00:00", "checker2", "94", "0", "20", "20", "25", "9", "10", "polite & slow"}));

    // Closing and reopening repeats the five queries; the records start empty again.
    dialog.close();
    // A fresh starting point keeps the first opening's five queries out of the second comparison.
    const std::size_t again = testkit::server().sentCount();
    dialog.openForSession(kVisitor, QStringLiteral("R1"));
    QVERIFY(waitForRequests(again, 5));
    QCOMPARE(workgroupRequestsSince(again), fiveQueries("R1"));
    // Joining the values gives an empty string only when every field is empty, however many fields
    // the pane has. No answer is given after the reopening, so text here could only be left from
    // the first one.
    QCOMPARE(view->checkPane()->values().join(QString()), QString());
    dialog.close();
}

// Walks the complain button through its states on one window: disabled by answers that do not
// count, enabled by a re-check record of the open session, disabled again by the next opening.
void ChatQualityAgentWindowsTest::complainOnlyAfterAReCheckOfThisSession()
{
    ChatQualityAgentCheckRecordDialog dialog;
    dialog.openForSession(kVisitor, QStringLiteral("R2"));
    ChatQualityAgentViewSessionDetailWidget* view = dialog.recordWidget();
    QPushButton* complain = view->complainButton();
    answer(record("qualitycheck-query", "R2", "checker2", "94"));
    answer(record("qualityrecheck-query", "R3", "rechecker", "80"));
    // An answer that names the right session but carries no record data means that no re-check
    // exists, so a matching session id alone must not enable the button.
    answer("<qualityrecheck-query sessionid='R2'/>");
    settleAnswers();
    QVERIFY2(!complain->isEnabled(), "a check, a re-check of another session, and none of this one");
    QCOMPARE(withoutIsolates(view->reCheckPane()->values().join(QString())), QString());

    // Same session and same element as the empty answer before, now with data; this is the one
    // answer of the four that may enable the button.
    answer(record("qualityrecheck-query", "R2", "rechecker", "88"));
    settleAnswers();
    QVERIFY(complain->isEnabled());
    QCOMPARE(withoutIsolates(view->reCheckPane()->values().value(1)), QStringLiteral("rechecker"));
    complain->click();
    QVERIFY(view->complainDialog()->isVisible());
    // The test never hands R2 to the complaint window, so the id must have come from the record
    // window that opened it.
    QCOMPARE(view->complainDialog()->sessionId(), QStringLiteral("R2"));
    view->complainDialog()->close();

    // The record window is still open here and is moved straight to another session. The button
    // pointer taken for R2 is used again, so the view must be reused and not rebuilt.
    dialog.openForSession(kVisitor, QStringLiteral("R4"));
    QVERIFY2(!complain->isEnabled(), "every opening disables it again");
    dialog.close();
}

// Each row pairs what is typed with the exact stanza expected. An empty second column marks a
// refusal, and complaint() chooses its branch by it.
void ChatQualityAgentWindowsTest::complaint_data()
{
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("sent"); // the request, or empty when refused
    // clang-format off
    QTest::newRow("blank") << " \n\t " << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("as typed, blanks kept") << "  unfair\n score " << "<qualitycheck-complain xmlns='http://jabber.org/protocol/workgroup' sessionid='R5' complain='  unfair\n score '/>";
    QTest::newRow("markup is text") << "<b>too low</b> & wrong" << "<qualitycheck-complain xmlns='http://jabber.org/protocol/workgroup' sessionid='R5' complain='&lt;b&gt;too low&lt;/b&gt; &amp; wrong'/>";
    // clang-format on
}

// Covers both outcomes: a refused reason leaves the window open with its text and sends nothing,
// an accepted one sends a single request and closes the window.
void ChatQualityAgentWindowsTest::complaint()
{
    QFETCH(QString, reason);
    QFETCH(QString, sent);
    ChatQualityAgentViewSessionDetailComplainDialog dialog;
    dialog.showForSession(kVisitor, QStringLiteral("R5"));
    QVERIFY(dialog.isVisible());
    dialog.reasonBox()->setPlainText(reason);
    settleAnswers(); // what the tests before asked has gone out
    const std::size_t before = testkit::server().sentCount();
    dialog.okButton()->click();
    if (sent.isEmpty()) {
        // There is no request to wait for in this case, so the settling gives a wrongly sent one
        // time to appear before the list is expected to be empty.
        settleAnswers();
        QVERIFY(workgroupRequestsSince(before).isEmpty());
        QCOMPARE(openInformationTexts(), QStringList{QString::fromUtf8("申诉理由不能为空")});
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.reasonBox()->toPlainText(), reason);
    } else {
        QVERIFY(waitForRequests(before, 1));
        QCOMPARE(workgroupRequestsSince(before), QStringList{sent});
        QVERIFY(!dialog.isVisible());
    }
}

// The typed reason outlives cancel, a change of session and a sent complaint, because the window
// does not clear its box when shown again. The session does change: the text typed for R6 goes out
// under R7.
void ChatQualityAgentWindowsTest::complaintKeepsItsText()
{
    ChatQualityAgentViewSessionDetailComplainDialog dialog;
    dialog.showForSession(kVisitor, QStringLiteral("R6"));
    dialog.reasonBox()->setPlainText("wrong agent");
    // Taken before the cancel, so the total of two requests at the end also proves that cancelling
    // sent none.
    const std::size_t before = testkit::server().sentCount();
    dialog.cancelButton()->click();
    QVERIFY(!dialog.isVisible());
    dialog.showForSession(kVisitor, QStringLiteral("R7"));
    QCOMPARE(dialog.reasonBox()->toPlainText(), QStringLiteral("wrong agent"));
    dialog.okButton()->click();
    dialog.showForSession(kVisitor, QStringLiteral("R7"));
    QCOMPARE(dialog.reasonBox()->toPlainText(), QStringLiteral("wrong agent"));
    dialog.okButton()->click();
    QVERIFY(waitForRequests(before, 2));
    QCOMPARE(workgroupRequestsSince(before).size(), 2);
    // Index 1 is the second complaint, sent from text that nobody typed again after the first one.
    QVERIFY(workgroupRequestsSince(before).value(1).contains("sessionid='R7' complain='wrong agent'"));
}

// Opens two sessions one after the other in the same window. The page pointer from the first is
// kept and used after close() and for the second session, so the window must neither delete its
// page nor add a second tab.
void ChatQualityAgentWindowsTest::sessionDetailKeepsOneTabAndRebuildsTheTranscript()
{
    ChatQualityAgentViewSessionDetailDialog dialog;
    QCOMPARE(dialog.tabWidget()->count(), 0);
    const std::size_t before = testkit::server().sentCount();
    dialog.openForSession(kVisitor, QStringLiteral("D1"));
    QVERIFY(dialog.isMaximized());
    QCOMPARE(dialog.tabWidget()->count(), 1);
    QCOMPARE(dialog.tabWidget()->tabText(0), QStringLiteral("chatsession detail"));
    QVERIFY(waitForRequests(before, 5));
    QCOMPARE(workgroupRequestsSince(before), fiveQueries("D1"));
    ChatQualityAgentViewSessionDetailWidget* page = dialog.tabWidget()->detailWidget();
    // The sender decides the side: v1 is the local part of the visitor's JID and goes left, agent1
    // goes right.
    answer("<chatsession-msg chatsessionid='D1' timestamp='t1' sendername='v1' msgbody='one'/>");
    answer("<chatsession-msg chatsessionid='D1' timestamp='t2' sendername='agent1' msgbody='two'/>");
    answer(record("qualityrecheck-query", "D1", "rechecker", "90"));
    settleAnswers();
    QCOMPARE(transcriptMessages(page->transcript()), QStringList({"left|t1|one", "right|t2|two"}));
    QVERIFY(page->complainButton()->isEnabled());

    dialog.close();
    // Stored before the window opens for v2, so that the history is there when the transcript is
    // rebuilt. The last argument "1" comes out as a message on the right.
    QVERIFY(appInstance()->databaseManager()->insertChatMessageWithTimestamp("v2", "kept here", "t0", "1") > 0);
    dialog.openForSession(QStringLiteral("v2@xmpp.test/web"), QStringLiteral("D2"));
    QCOMPARE(dialog.tabWidget()->count(), 1);
    QVERIFY(!page->complainButton()->isEnabled());
    QCOMPARE(page->reCheckPane()->values().join(QString()), QString());
    // An answer for the previous session can arrive after the switch. It must be dropped, or D1's
    // text would appear in the conversation of v2.
    answer("<chatsession-msg chatsessionid='D1' timestamp='t3' sendername='v1' msgbody='late for D1'/>");
    answer("<chatsession-msg chatsessionid='D2' timestamp='t4' sendername='v2' msgbody='three'/>");
    settleAnswers();
    // The second visitor's stored history, then the second session's message, each once.
    QCOMPARE(transcriptMessages(page->transcript()), QStringList({"right|t0|kept here", "left|t4|three"}));
    dialog.close();
}

// The status argument "0" shows as "unreply". A text of blanks and a newline is refused, and the
// window then stays open with the text untouched.
void ChatQualityAgentWindowsTest::replyRefusesABlankText()
{
    ChatQualityAgentLeaveMessageReplyDialog dialog;
    dialog.openForReply(kVisitor, QStringLiteral("L1"), QStringLiteral("2026-12-01 18:00:00"), QStringLiteral("138"),
                        QStringLiteral("call me"), QStringLiteral("0"), QStringLiteral("agent1"));
    QCOMPARE(dialog.statusText(), QStringLiteral("unreply"));
    dialog.replyEditor()->setPlainText("  \n  ");
    const std::size_t before = testkit::server().sentCount();
    dialog.submitButton()->click();
    settleAnswers();
    QCOMPARE(openInformationTexts(), QStringList{"reply content should not be null"});
    // Workgroup requests and chat messages are collected separately, and sending a reply produces
    // one of each, so both lists have to be empty.
    QVERIFY(workgroupRequestsSince(before).isEmpty());
    QVERIFY(messagesSince(before).isEmpty());
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.replyEditor()->toPlainText(), QStringLiteral("  \n  "));
    dialog.close();
}

// Follows one accepted reply through all its effects: the workgroup request, the chat message to
// the visitor, the refresh signal, the closed window and the notice.
void ChatQualityAgentWindowsTest::replySendsReplyThenMessageThenRefresh()
{
    ChatQualityAgentLeaveMessageReplyDialog dialog;
    // The spy must be connected before the click, since it counts only signals emitted after it
    // was made.
    QSignalSpy refresh(&dialog, &ChatQualityAgentLeaveMessageReplyDialog::signalRefreshLeaveMessage);
    dialog.openForReply(kVisitor, QStringLiteral("L2"), QStringLiteral("2026-12-01 18:00:00"), QStringLiteral("138"),
                        QStringLiteral("call <me>"), QStringLiteral("0"), QStringLiteral("agent1"));
    QCOMPARE(dialog.contentText(), QStringLiteral("call <me>"));
    QVERIFY(!dialog.complainButton()->isEnabled());
    dialog.replyEditor()->setPlainText("  we called");
    const std::size_t before = testkit::server().sentCount();
    dialog.submitButton()->click();
    QVERIFY(waitForRequests(before, 1));
    QDeadlineTimer deadline(5000);
    // The chat message is a stanza of its own, so waiting for the request does not prove that it
    // arrived. The loop looks every 10 ms for at most five seconds; if it runs out, the size check
    // below fails.
    while (messagesSince(before).isEmpty() && !deadline.hasExpired())
        QTest::qWait(10);
    // The typed text fills both subject and content, with its two leading blanks kept.
    QCOMPARE(workgroupRequestsSince(before),
             QStringList{"<leavemessage-reply xmlns='http://jabber.org/protocol/workgroup' sessionid='L2' "
                         "subject='  we called' content='  we called'/>"});
    const QStringList messages = messagesSince(before);
    QCOMPARE(messages.size(), 1);
    // To the visitor, through the workgroup.
    QVERIFY2(messages.first().contains("<subject>v1@xmpp.test</subject>"), qPrintable(messages.first()));
    // The prefix ends in one blank and the text starts with two, which makes the three blanks
    // between colon and "we called".
    QVERIFY2(messages.first().contains(QString::fromUtf8("<body>留言答复:   we called</body>")),
             qPrintable(messages.first()));
    // The reply went out before the chat message.
    const std::vector<std::string> sent = testkit::server().sent();
    std::size_t replyAt = 0, messageAt = 0;
    // The scan starts at the noted length, so stanzas of the login or of earlier tests cannot
    // match. Both stanzas are known to be there from the checks above, so neither index is still
    // at its starting 0.
    for (std::size_t i = before; i < sent.size(); ++i) {
        if (sent[i].find("<leavemessage-reply ") != std::string::npos)
            replyAt = i;
        // rfind with position 0 tests for a stanza that begins with the text, so a message element
        // nested deeper in another stanza is not counted.
        if (sent[i].rfind("<message", 0) == 0)
            messageAt = i;
    }
    QVERIFY(replyAt < messageAt);
    QCOMPARE(refresh.count(), 1);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(openInformationTexts(), QStringList{"reply content already send"});
}

// A leave-message has only the two quality queries and none of the three chat session ones. The
// test then checks that records of L9 are ignored while L3 is open, and that a later opening
// clears what L3 showed.
void ChatQualityAgentWindowsTest::replyViewQueriesCheckAndReCheck()
{
    ChatQualityAgentLeaveMessageReplyDialog dialog;
    const std::size_t before = testkit::server().sentCount();
    dialog.openForView(kVisitor, QStringLiteral("L3"), QStringLiteral("2026-12-01 18:00:00"), QStringLiteral("138"),
                       QStringLiteral("invoice?"), QStringLiteral("1"), QStringLiteral("sent by mail"),
                       QStringLiteral("agent1"));
    QCOMPARE(dialog.statusText(), QStringLiteral("replyed"));
    QCOMPARE(dialog.replyEditor()->toPlainText(), QStringLiteral("sent by mail"));
    // Viewing an answered leave-message, status "1", does not lock the form: the old reply is in
    // the editor and can be sent again.
    QVERIFY(dialog.submitButton()->isEnabled());
    QVERIFY(waitForRequests(before, 2));
    QCOMPARE(workgroupRequestsSince(before),
             QStringList({"<qualitycheck-query xmlns='http://jabber.org/protocol/workgroup' sessionid='L3'/>",
                          "<qualityrecheck-query xmlns='http://jabber.org/protocol/workgroup' sessionid='L3'/>"}));
    answer(record("qualitycheck-query", "L9", "checker9", "50"));
    answer(record("qualityrecheck-query", "L9", "rechecker9", "51"));
    settleAnswers();
    QCOMPARE(dialog.checkPane()->values().join(QString()), QString());
    QVERIFY(!dialog.complainButton()->isEnabled());
    answer(record("qualitycheck-query", "L3", "checker2", "93"));
    answer(record("qualityrecheck-query", "L3", "rechecker", "95"));
    settleAnswers();
    QCOMPARE(withoutIsolates(dialog.checkPane()->values().value(2)), QStringLiteral("93"));
    QCOMPARE(withoutIsolates(dialog.reCheckPane()->values().value(2)), QStringLiteral("95"));
    QVERIFY(dialog.complainButton()->isEnabled());

    // Another leave-message replaces everything shown.
    dialog.openForReply(QStringLiteral("v2@xmpp.test/web"), QStringLiteral("L4"), QStringLiteral("t"), QString(),
                        QStringLiteral("second"), QString(), QString());
    QCOMPARE(dialog.statusText(), QStringLiteral("unreply"));
    QVERIFY(dialog.replyEditor()->toPlainText().isEmpty());
    QCOMPARE(dialog.checkPane()->values().join(QString()), QString());
    QVERIFY(!dialog.complainButton()->isEnabled());
    dialog.close();
}

// The test class has Q_OBJECT inside a .cpp file, so its generated moc code has to be included
// after the class; without it the meta object would be undefined at link time.
VELMORA_FAKE_HUB_TEST_MAIN(ChatQualityAgentWindowsTest)
#include "ChatQualityAgentWindowsTest.moc"
