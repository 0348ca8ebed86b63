// The quality checker's windows over the fake connection: the scoring form (levels and
// total, the requests a submit sends, clear, view mode, self-scored checks), the
// check-session window and the leave-message check window; results of another session
// leave them unchanged.
#include "support/QualityTestKit.h"

#include "ShownTexts.h"

#include "quality/ChatQualityCheckerChatSessionCheckWidget.h"
#include "quality/ChatQualityCheckerCheckLeavemsgWindow.h"
#include "quality/ChatQualityCheckerCheckSessionDialog.h"
#include "quality/ChatQualityCheckerCheckSessionTabWidget.h"
#include "quality/ChatQualityScoringPanel.h"
#include "quality/QualityCheckLedger.h"
#include "quality/QualitySessionPane.h"
#include "storage/DatabaseManager.h"
#include "storage/OutsideText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>

using namespace backofficetest;
using namespace qualitytest;
using testkit::shownWithoutIsolates;

namespace {

// A full address with a resource: the submit requests carry it whole as fulljid, while the
// evaluation requests carry only the part before the @, "v1", as userjid.
const QString kVisitor = QStringLiteral("v1@xmpp.test/web");

// Finds the group box by object name and, inside it, the button whose object name is the level's
// number, so "serviceSpecGroup" with 5 gives that group's fifth level. It returns null when the
// group or the level does not exist; apart from totals(), the tests click the result unchecked.
QAbstractButton* levelButton(ChatQualityScoringPanel* panel, const QString& group, int level)
{
    auto* box = panel->findChild<QGroupBox*>(group);
    return box ? box->findChild<QAbstractButton*>(QString::number(level)) : nullptr;
}

// Finds a child widget by type and object name, at any depth. The result is null when the name or
// the type does not match, and the callers use it without a check, so renaming a widget in a form
// means changing the name here too.
template <class T>
T* part(QWidget* widget, const char* name)
{
    return widget->findChild<T*>(QLatin1String(name));
}

// Builds the answer to a detail query; only the session and the checked agent vary, the other
// values are the fixed ones the session pane is compared with. Both arguments are put into the XML
// as they are, so a caller has to pass text that is already escaped.
QString detail(const QString& session, const QString& agent)
{
    return QStringLiteral("<chatsession-detail chatsessionid='%1' starttime='2026-12-01 09:00:00' "
                          "endtime='2026-12-01 09:20:00' fromclient='web' ip='10.0.0.7' agentname='%2' "
                          "transferagentname='agent9' subject='Billing' evaluation='Satisfied'/>")
        .arg(session, agent);
}

// Builds one message of a session. The timestamp is the same for each call, so the tests tell
// messages apart by body and sender. The body is not escaped here: "hi &lt;b&gt;" has to be passed
// in that form to arrive as "hi <b>".
QString sessionMessage(const QString& session, const QString& sender, const QString& body)
{
    return QStringLiteral("<chatsession-msg chatsessionid='%1' timestamp='2026-12-01 09:01:00' sendername='%2' "
                          "msgbody='%3'/>")
        .arg(session, sender, body);
}

// The service answers the detail query of the opening that began at position `from`.
void answerDetail(std::size_t from, const QString& session, const QString& agent)
{
    // The reply takes the id of the request it answers. The form goes by that id as well as by the
    // session, so a detail sent with plain answer() would be ignored.
    answerTo(requestId(from, "<chatsession-detail"), detail(session, agent));
}

// The service answers the message query of the opening that began at `from` with one message.
void answerMessage(std::size_t from, const QString& session, const QString& sender, const QString& body)
{
    answerTo(requestId(from, "<chatsession-msg"), sessionMessage(session, sender, body));
}

// Counts the checks sent and not yet answered. Without a ledger it gives -1 instead of 0, so
// cleanup() fails in that case rather than taking a missing ledger for an empty one.
int waitingChecks()
{
    return QualityCheckLedger::instance() ? QualityCheckLedger::instance()->waitingCount() : -1;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot with a _data partner
// once for each row. All tests share the one login made in initTestCase(), so a new test belongs
// before the one that ends the connection.
class ChatQualityCheckerWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void totals_data();
    void totals();
    void submitWithDefaultsSendsEvaluationThenCheck();
    void clearRestoresTheFirstLevels();
    void viewModeKeepsSubmitDisabled();
    void selfScoredSendsItsTotalAndComment();
    void resultsOfAnotherSessionIgnored();
    void reopenedWindowShowsTheNewSession();
    void leaveMessageWindow();
    void leaveMessageSubmit();
    void answerDecidesTheWindow_data();
    void answerDecidesTheWindow();
    void refusalGoesToTheCheckItNames_data();
    void refusalGoesToTheCheckItNames();
    void twoChecksOfOneSession_data();
    void twoChecksOfOneSession();
    void eachOpeningTakesOnlyItsOwnAnswers();
    void lateAnswerOfAnEarlierOpening_data();
    void lateAnswerOfAnEarlierOpening();
    void connectionEndRefusesTheWaitingChecks(); // last: the connection ends
    void cleanup();
};

// Qt Test calls this after each test function and after each data row. A test that submits a check
// therefore has to confirm or refuse it before it returns, even when the answer is not what it is
// about.
void ChatQualityCheckerWindowsTest::cleanup()
{
    // Every test answers the checks it sent: none is left waiting for the next.
    QCOMPARE(waitingChecks(), 0);
}

// The language is set first because the tests compare status lines with their English wording. If
// the login fails here, Qt Test does not run the test functions, which would otherwise all fail
// for want of a connection.
void ChatQualityCheckerWindowsTest::initTestCase()
{
    useLanguage("en");
    QVERIFY(backofficetest::logIn());
}

// Each row gives the choices in the order they are made. The rows show the points by level:
// service spec 25, 20, 10 and, for level 5, -10; explaining 25, 20, 15 and, for level 5, 0;
// solution 25, 20, 10, 0; efficiency 15, 10, 5, 0; wording 10, or the combo's number at level 2.
void ChatQualityCheckerWindowsTest::totals_data()
{
    QTest::addColumn<QStringList>("choices"); // "group:level", or "combo:<text>" for the wording combo
    QTest::addColumn<QString>("total");
    // The order is service spec, explaining, solution, wording, efficiency, the same as that of
    // the score attributes in the submit request.
    QTest::addColumn<QList<int>>("scores");
    // clang-format off
    QTest::newRow("defaults") << QStringList{} << "100" << QList<int>{25, 25, 25, 10, 15};
    // One level can take points away: -10 + 25 + 25 + 10 + 15 = 65.
    QTest::newRow("service spec 5") << QStringList{"serviceSpecGroup:5"} << "65" << QList<int>{-10, 25, 25, 10, 15};
    // The combo is left alone here, so wording level 2 counts with the combo's initial 9: 20 + 20
    // + 20 + 9 + 10 = 79.
    QTest::newRow("second levels, wording 9") << QStringList{"serviceSpecGroup:2", "explainTechGroup:2", "busiSolutionGroup:2", "wordCorrectGroup:2", "serviceEfficiencyGroup:2"} << "79" << QList<int>{20, 20, 20, 9, 10};
    // The combo is set while wording is still at level 1; its 1 counts once level 2 is chosen
    // later. The total may fall below zero: -10 + 0 + 0 + 1 + 0 = -9.
    QTest::newRow("lowest") << QStringList{"combo:1", "serviceSpecGroup:5", "explainTechGroup:5", "busiSolutionGroup:4", "wordCorrectGroup:2", "serviceEfficiencyGroup:4"} << "-9" << QList<int>{-10, 0, 0, 1, 0};
    // With level 2 already chosen, a change of the combo has to reach the total at once: 25 + 25 +
    // 25 + 4 + 15 = 94.
    QTest::newRow("wording 2, combo 9 to 4") << QStringList{"wordCorrectGroup:2", "combo:4"} << "94" << QList<int>{25, 25, 25, 4, 15};
    // At wording level 1 the combo has no say: wording stays at 10 although the combo shows 4.
    QTest::newRow("wording 1, combo changed") << QStringList{"combo:4"} << "100" << QList<int>{25, 25, 25, 10, 15};
    // Going back to level 1 brings back the fixed 10; the 3 chosen in between must not stay in the
    // total.
    QTest::newRow("wording back to 1") << QStringList{"wordCorrectGroup:2", "combo:3", "wordCorrectGroup:1"} << "100" << QList<int>{25, 25, 25, 10, 15};
    // Wording has no third level in this row and keeps its 10: 10 + 15 + 10 + 10 + 5 = 50.
    QTest::newRow("third levels") << QStringList{"serviceSpecGroup:3", "explainTechGroup:3", "busiSolutionGroup:3", "serviceEfficiencyGroup:3"} << "50" << QList<int>{10, 15, 10, 10, 5};
    // clang-format on
}

// Works on a scoring panel alone, with no window and no request: it makes the row's choices one
// after another and then compares both the shown total and the single scores, since a right sum
// could hide two wrong parts.
void ChatQualityCheckerWindowsTest::totals()
{
    QFETCH(QStringList, choices);
    QFETCH(QString, total);
    QFETCH(QList<int>, scores);
    ChatQualityScoringPanel panel(QStringLiteral("0"));
    for (const QString& choice : choices) {
        // Splits at the colon: "serviceSpecGroup:5" gives the group "serviceSpecGroup" and the
        // value "5", "combo:4" gives "combo" and "4".
        const QString what = choice.section(QLatin1Char(':'), 0, 0);
        const QString value = choice.section(QLatin1Char(':'), 1);
        if (what == QLatin1String("combo")) {
            part<QComboBox>(&panel, "wordCorrectComboBox")->setCurrentText(value);
        } else {
            // Checked before the click so that a misspelt group or a level that does not exist
            // fails the row instead of ending the whole test program with a null pointer.
            QAbstractButton* button = levelButton(&panel, what, value.toInt());
            QVERIFY(button);
            button->click();
        }
    }
    // The total is compared as text, as the checker reads it, minus sign included.
    QCOMPARE(panel.totalText(), total);
    QCOMPARE(panel.scores().toList(), scores);
}

// Follows one check from opening to confirmation: two queries go out, the detail brings the agent
// and enables the submit button, the submit sends two requests, and the service's answer closes
// the window.
void ChatQualityCheckerWindowsTest::submitWithDefaultsSendsEvaluationThenCheck()
{
    ChatQualityCheckerCheckSessionDialog dialog;
    // The count is taken before the window opens; it marks where this opening's requests begin,
    // and both the comparison and the answers below start from that position.
    const std::size_t before = testkit::server().sentCount();
    dialog.openForSession(kVisitor, QStringLiteral("S1"));
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.isMaximized());
    QCOMPARE(dialog.tabWidget()->count(), 1);
    QCOMPARE(dialog.tabWidget()->tabText(0), QStringLiteral("chatsession detail"));
    QVERIFY(waitForRequests(before, 2));
    QCOMPARE(workgroupRequestsSince(before),
             QStringList({"<chatsession-detail xmlns='http://jabber.org/protocol/workgroup' chatsessionid='S1'/>",
                          "<chatsession-msg xmlns='http://jabber.org/protocol/workgroup' chatsessionid='S1'/>"}));

    ChatQualityCheckerChatSessionCheckWidget* form = dialog.tabWidget()->checkWidget();
    QPushButton* submit = form->scoringPanel()->submitButton();
    // The checked agent comes with the detail. Until then the form has nobody to score, so the
    // button has to be disabled although all levels already have their defaults.
    QVERIFY2(!submit->isEnabled(), "no checked agent before the detail");
    answerDetail(before, "S1", "agent7");
    // Answers arrive through the connection and not within the call that sends them, so the
    // widgets may be looked at only after this.
    settleAnswers();
    QCOMPARE(part<QComboBox>(form, "checkedAgentComboBox")->currentData().toString(), QStringLiteral("agent7"));
    // Values the detail does not carry stay empty but keep their place: the start time is first,
    // the end time third, the subject eleventh. A field added to the pane shifts this list.
    QCOMPARE(shownWithoutIsolates(form->sessionPane()->values()),
             QStringList({"2026-12-01 09:00:00", "", "2026-12-01 09:20:00", "", "10.0.0.7", "web", "agent7", "agent9",
                          "", "", "Billing", "Satisfied", ""}));
    QVERIFY(submit->isEnabled());

    // A new mark, so that the two opening queries are not counted among the submit's requests.
    const std::size_t beforeSubmit = testkit::server().sentCount();
    submit->click();
    QVERIFY(waitForRequests(beforeSubmit, 2));
    // The evaluation has to go out before the check. The texts are compared character for
    // character, so attribute names, their order and their spelling have to be changed here and in
    // the sender together. In the check, checktype 0 is the session window's value and
    // checkscoretype 0 the one for scoring by levels.
    QCOMPARE(workgroupRequestsSince(beforeSubmit),
             QStringList({"<chatsession-evaluate xmlns='http://jabber.org/protocol/workgroup' chatsessionid='S1' "
                          "userjid='v1' subject='business consult' evaluation='nomal chat'/>",
                          "<qualitycheck-submit xmlns='http://jabber.org/protocol/workgroup' sessionid='S1' "
                          "fulljid='v1@xmpp.test/web' checktype='0' agentname='agent7' checkscoretype='0' "
                          "subject='business consult' totalscore='100' servicespacscore='25' explaintechscore='25' "
                          "busisolutionscore='25' wordcorrectscore='10' serviceefficiency='15'/>"}));
    // The window waits for the service's answer; its confirmation closes it.
    QVERIFY(dialog.isVisible());
    // The button is disabled as long as the check waits, so a second click cannot send the same
    // check twice.
    QVERIFY(!submit->isEnabled());
    QCOMPARE(form->scoringPanel()->statusText(),
             QStringLiteral("Quality check sent; waiting for the server's answer."));
    // The confirmation has to carry the id of the check request itself; the evaluation sent just
    // before it is not what the window waits for.
    answerTo(lastSubmitId(beforeSubmit), "<qualitycheck-submit sessionid='S1'/>");
    settleAnswers();
    QVERIFY(!dialog.isVisible());
    // A confirmed check leaves the button disabled: the saved form must not be sendable a second
    // time.
    QVERIFY(!submit->isEnabled());
}

// Uses the form without its window. It changes levels and texts, clears them, and then submits,
// because only the request shows that the scores behind the buttons were reset together with the
// display.
void ChatQualityCheckerWindowsTest::clearRestoresTheFirstLevels()
{
    ChatQualityCheckerChatSessionCheckWidget form;
    const std::size_t opened = testkit::server().sentCount();
    form.loadSession(kVisitor, QStringLiteral("S2"));
    QVERIFY(waitForRequests(opened, 2)); // the opening's queries are out before a submit is counted
    answerDetail(opened, "S2", "agent7");
    settleAnswers();
    ChatQualityScoringPanel* panel = form.scoringPanel();
    levelButton(panel, "serviceSpecGroup", 4)->click();
    levelButton(panel, "wordCorrectGroup", 2)->click();
    part<QTextEdit>(&form, "remarkEdit")->setPlainText("short");
    part<QTextEdit>(&form, "commentEdit")->setPlainText("slow");
    // Service spec level 4 gives 0 and wording level 2 the combo's 9: 0 + 25 + 25 + 9 + 15 = 74.
    // The total differs from the default, so the 100 after the clear proves something.
    QCOMPARE(panel->totalText(), QStringLiteral("74"));
    part<QPushButton>(&form, "clearButton")->click();
    QCOMPARE(panel->totalText(), QStringLiteral("100"));
    QVERIFY(levelButton(panel, "serviceSpecGroup", 1)->isChecked());
    QVERIFY(levelButton(panel, "wordCorrectGroup", 1)->isChecked());
    QVERIFY(part<QTextEdit>(&form, "remarkEdit")->toPlainText().isEmpty());
    QVERIFY(part<QTextEdit>(&form, "commentEdit")->toPlainText().isEmpty());

    const std::size_t before = testkit::server().sentCount();
    panel->submitButton()->click();
    QVERIFY(waitForRequests(before, 2));
    // The check is the second request, after the evaluation. value(1) gives an empty string when
    // it is missing, so the test then fails at the comparison and does not read past the end of
    // the list.
    const QString check = workgroupRequestsSince(before).value(1);
    QVERIFY2(check.contains("totalscore='100' servicespacscore='25' explaintechscore='25' busisolutionscore='25' "
                            "wordcorrectscore='10' serviceefficiency='15'"),
             qPrintable(check));
    // Nothing is checked after this; the answer only takes the check off the ledger for cleanup().
    answerTo(lastSubmitId(before), "<qualitycheck-submit sessionid='S2'/>");
    settleAnswers();
}

// Opens a session for viewing, tries to submit by button and by slot, then opens the same session
// in the same window for checking, which has to lift the restriction.
void ChatQualityCheckerWindowsTest::viewModeKeepsSubmitDisabled()
{
    ChatQualityCheckerCheckSessionDialog dialog;
    const std::size_t opened = testkit::server().sentCount();
    dialog.openForView(kVisitor, QStringLiteral("S3"));
    QVERIFY(waitForRequests(opened, 2)); // the opening's queries are out before a submit is counted
    answerDetail(opened, "S3", "agent7");
    settleAnswers();
    ChatQualityScoringPanel* panel = dialog.tabWidget()->checkWidget()->scoringPanel();
    QVERIFY(!panel->submitButton()->isEnabled());
    // Levels can still be clicked while viewing, and the total follows: explaining falls from 25
    // to 20, so 100 becomes 95.
    levelButton(panel, "explainTechGroup", 2)->click();
    QCOMPARE(panel->totalText(), QStringLiteral("95"));
    QVERIFY2(!panel->submitButton()->isEnabled(), "a level chosen while viewing does not make a check");
    const std::size_t before = testkit::server().sentCount();
    // Called directly, past the disabled button: the slot itself has to hold back the requests
    // while viewing, whatever state the button is in.
    panel->slotSubmitButtonClicked();
    settleAnswers();
    QVERIFY(workgroupRequestsSince(before).isEmpty());
    QVERIFY(dialog.isVisible());

    // The window, its form and its panel are the same objects as before, so this shows that the
    // view mode belongs to the opening and not to the widget.
    const std::size_t reopened = testkit::server().sentCount();
    dialog.openForSession(kVisitor, QStringLiteral("S3"));
    answerDetail(reopened, "S3", "agent7");
    settleAnswers();
    QVERIFY(panel->submitButton()->isEnabled());
    dialog.close();
}

// Switches the form from levels to a total typed in by the checker, and follows that total and its
// comment into the check request.
void ChatQualityCheckerWindowsTest::selfScoredSendsItsTotalAndComment()
{
    ChatQualityCheckerChatSessionCheckWidget form;
    const std::size_t opened = testkit::server().sentCount();
    form.loadSession(kVisitor, QStringLiteral("S4"));
    QVERIFY(waitForRequests(opened, 2)); // the opening's queries are out before a submit is counted
    answerDetail(opened, "S4", "agent7");
    settleAnswers();
    ChatQualityScoringPanel* panel = form.scoringPanel();
    // The second entry of the combo turns the stack to its second page, the one with the total and
    // comment fields. The default 100 of the levels no longer counts, so the button waits for a
    // typed total.
    part<QComboBox>(&form, "standardComboBox")->setCurrentIndex(1);
    QCOMPARE(part<QStackedWidget>(&form, "scoringStack")->currentIndex(), 1);
    QVERIFY2(!panel->submitButton()->isEnabled(), "no self-scored total yet");
    // A total of 101 is out of range and leaves the button disabled; the 88 that follows enables
    // it.
    part<QLineEdit>(&form, "selfTotalEdit")->setText("101");
    QVERIFY(!panel->submitButton()->isEnabled());
    part<QLineEdit>(&form, "selfTotalEdit")->setText("88");
    // The comment has characters that mean something in XML. It has to arrive as &amp;, &lt; and
    // &gt; in the attribute, or the request would not be well-formed.
    part<QTextEdit>(&form, "selfCommentEdit")->setPlainText("good & <fast>");
    QCOMPARE(panel->totalText(), QStringLiteral("88"));
    QVERIFY(panel->submitButton()->isEnabled());
    const std::size_t before = testkit::server().sentCount();
    panel->submitButton()->click();
    QVERIFY(waitForRequests(before, 2));
    // With checkscoretype 1 the total is the typed 88, while the single scores are still sent as
    // the levels stand; their sum, 100, does not have to match the total.
    QCOMPARE(workgroupRequestsSince(before).value(1),
             QStringLiteral("<qualitycheck-submit xmlns='http://jabber.org/protocol/workgroup' sessionid='S4' "
                            "fulljid='v1@xmpp.test/web' checktype='0' agentname='agent7' checkscoretype='1' "
                            "subject='business consult' totalscore='88' servicespacscore='25' "
                            "explaintechscore='25' busisolutionscore='25' wordcorrectscore='10' "
                            "serviceefficiency='15' comment='good &amp; &lt;fast&gt;'/>"));
    answerTo(lastSubmitId(before), "<qualitycheck-submit sessionid='S4'/>");
    settleAnswers();
}

// A result counts only if both its request id and its session fit. Each of the two is made wrong
// in turn, then messages with both right are sent from differently written senders to see on which
// side they appear.
void ChatQualityCheckerWindowsTest::resultsOfAnotherSessionIgnored()
{
    ChatQualityCheckerChatSessionCheckWidget form;
    const std::size_t opened = testkit::server().sentCount();
    form.loadSession(kVisitor, QStringLiteral("S5"));
    // The id is that of this form's own query but the session is S6: the id alone must not be
    // enough, neither for the detail nor for the message.
    answerDetail(opened, "S6", "agent8");
    answerMessage(opened, "S6", "v1", "not mine");
    answer(detail("S5", "agent8")); // the answers to another query of the same session
    answer(sessionMessage("S5", "v1", "from another query"));
    // Several messages may answer one query: the four from here on have the same id and all of
    // them are taken.
    answerMessage(opened, "S5", "v1", "hello");
    answerMessage(opened, "S5", "agent7", "hi &lt;b&gt;");
    // "v" only begins like the visitor's name "v1". A comparison by prefix would put this message
    // on the visitor's side; it has to be on the right, with the agents.
    answerMessage(opened, "S5", "v", "a prefix of the visitor");
    answerMessage(opened, "S5", "v1@xmpp.test", "bare");
    settleAnswers();
    // Joined into one string, the values are empty only if every one of them is, so a single field
    // taken from a foreign detail would show here.
    QCOMPARE(form.sessionPane()->values().join(QString()), QString());
    QCOMPARE(part<QComboBox>(&form, "checkedAgentComboBox")->count(), 0);
    QCOMPARE(transcriptMessages(form.transcript()),
             QStringList({"left|2026-12-01 09:01:00|hello", "right|2026-12-01 09:01:00|hi <b>",
                          "right|2026-12-01 09:01:00|a prefix of the visitor", "left|2026-12-01 09:01:00|bare"}));
    // The body is shown as text: the <b> the visitor or agent wrote has to be escaped again in the
    // bubble's HTML, or it would turn into formatting.
    QVERIFY(transcripttest::bubbles(*form.transcript()).value(1).html.contains("hi &lt;b&gt;"));
}

// One window object serves one session after another. What belongs to the session (transcript,
// agent) has to be gone at the second opening, whereas the chosen levels stay.
void ChatQualityCheckerWindowsTest::reopenedWindowShowsTheNewSession()
{
    ChatQualityCheckerCheckSessionDialog dialog;
    std::size_t opened = testkit::server().sentCount();
    dialog.openForSession(kVisitor, QStringLiteral("S7"));
    answerDetail(opened, "S7", "agent7");
    answerMessage(opened, "S7", "v1", "first");
    settleAnswers();
    // The pointer is kept across the close and the second opening, which works because the window
    // goes on using the same form.
    ChatQualityCheckerChatSessionCheckWidget* form = dialog.tabWidget()->checkWidget();
    levelButton(form->scoringPanel(), "busiSolutionGroup", 3)->click();
    dialog.close();

    // The next visitor's transcript starts with its own stored history.
    QVERIFY(appInstance()->databaseManager()->insertChatMessageWithTimestamp("v2", "stored hello",
                                                                             "2026-11-30 08:00:00", "0") > 0);
    // The stored message is inserted before this opening because the history is read while the
    // window opens; inserted later, it would be missing from the transcript compared below.
    opened = testkit::server().sentCount();
    dialog.openForSession(QStringLiteral("v2@xmpp.test/android"), QStringLiteral("S8"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(form->chatSessionId(), QStringLiteral("S8"));
    // Compared before the service has answered anything: the stored history is there at once, and
    // the "first" of session S7 is gone.
    QCOMPARE(transcriptMessages(form->transcript()), QStringList{"left|2026-11-30 08:00:00|stored hello"});
    // The agent of the earlier session must not stay selectable, or a check of S8 could be sent
    // for agent7 before the new detail is there.
    QCOMPARE(part<QComboBox>(form, "checkedAgentComboBox")->count(), 0);
    // Solution level 3, chosen for S7, still holds: 10 instead of 25 makes 100 - 15 = 85. Opening
    // another session does not clear the scoring; the clear button does.
    QCOMPARE(form->scoringPanel()->totalText(), QStringLiteral("85"));
    answerDetail(opened, "S8", "agent2");
    settleAnswers();
    QCOMPARE(part<QComboBox>(form, "checkedAgentComboBox")->currentData().toString(), QStringLiteral("agent2"));
    dialog.close();
}

// The leave-message window asks only for replies. Results for another session, and results of
// kinds it did not ask for, have to leave it untouched before the real replies fill the
// transcript.
void ChatQualityCheckerWindowsTest::leaveMessageWindow()
{
    ChatQualityCheckerCheckLeavemsgWindow window;
    const std::size_t before = testkit::server().sentCount();
    window.openForLeaveMessage(kVisitor, QStringLiteral("LM1"), QStringLiteral("where is my <parcel>"),
                               QStringLiteral("2026-12-01 18:00:00"));
    QVERIFY(window.isVisible());
    QVERIFY(window.isMaximized());
    // The leave time comes from the opening call and not from the service, so it is known before
    // any answer.
    QCOMPARE(window.leaveTime(), QStringLiteral("2026-12-01 18:00:00"));
    QVERIFY(waitForRequests(before, 1));
    QCOMPARE(workgroupRequestsSince(before),
             QStringList({"<leavemessage-replyquery xmlns='http://jabber.org/protocol/workgroup' sessionid='LM1'/>"}));
    answer("<leavemessage-replyquery sessionid='LM9' agentname='agent3' subject='s' content='other' "
           "timestamp='2026-12-02 08:00:00'/>");
    // Detail and message name this window's own session, LM1, but are of a kind it never asked
    // for; a matching session id does not make them its results.
    answer("<chatsession-detail chatsessionid='LM1' starttime='x' endtime='y' fromclient='web' ip='1' "
           "agentname='a' transferagentname='' subject='' evaluation=''/>");
    answer("<chatsession-msg chatsessionid='LM1' timestamp='t' sendername='v1' msgbody='unasked'/>");
    settleAnswers();
    // The transcript stays empty until a reply is taken: the left message, although passed at the
    // opening, appears together with the first reply.
    QVERIFY(transcriptMessages(window.transcript()).isEmpty());
    QCOMPARE(window.replyTime(), QString());
    QCOMPARE(window.leaveTime(), QStringLiteral("2026-12-01 18:00:00"));

    // Replies are sent here with plain answer(), so they do not have the id of the reply query;
    // this window takes them by their session id.
    answer("<leavemessage-replyquery sessionid='LM1' agentname='agent3' subject='s' content='sent today' "
           "timestamp='2026-12-02 09:00:00'/>");
    answer("<leavemessage-replyquery sessionid='LM1' agentname='agent3' subject='s' content='and tracked' "
           "timestamp='2026-12-02 09:30:00'/>");
    settleAnswers();
    // The reply time follows the last reply taken, 09:30, not the first one at 09:00.
    QCOMPARE(window.replyTime(), QStringLiteral("2026-12-02 09:30:00"));
    // The left message is there once, above the replies, although two replies came; its <parcel>
    // is kept as text.
    QCOMPARE(transcriptMessages(window.transcript()),
             QStringList({"left|2026-12-01 18:00:00|where is my <parcel>", "right|2026-12-02 09:00:00|sent today",
                          "right|2026-12-02 09:30:00|and tracked"}));
    window.close();
}

// The same path as a session check, but with no detail to wait for: the window can submit as soon
// as it is open, and its confirmation closes it too.
void ChatQualityCheckerWindowsTest::leaveMessageSubmit()
{
    ChatQualityCheckerCheckLeavemsgWindow window;
    const std::size_t opened = testkit::server().sentCount();
    window.openForLeaveMessage(kVisitor, QStringLiteral("LM2"), QStringLiteral("call me"),
                               QStringLiteral("2026-12-01 18:00:00"));
    QVERIFY(waitForRequests(opened, 1)); // the reply query is out before the submit is counted
    // No answer has been given yet, so the agent is not taken from the service's reply here, as it
    // is in the session window.
    QCOMPARE(part<QComboBox>(&window, "checkedAgentComboBox")->currentData().toString(), QStringLiteral("agent1"));
    const std::size_t before = testkit::server().sentCount();
    window.scoringPanel()->submitButton()->click();
    QVERIFY(waitForRequests(before, 2));
    // The request differs from a session check in checktype, 1 instead of 0; the leave message's
    // id takes the place of the session id in both requests.
    QCOMPARE(workgroupRequestsSince(before),
             QStringList({"<chatsession-evaluate xmlns='http://jabber.org/protocol/workgroup' chatsessionid='LM2' "
                          "userjid='v1' subject='business consult' evaluation='nomal chat'/>",
                          "<qualitycheck-submit xmlns='http://jabber.org/protocol/workgroup' sessionid='LM2' "
                          "fulljid='v1@xmpp.test/web' checktype='1' agentname='agent1' checkscoretype='0' "
                          "subject='business consult' totalscore='100' servicespacscore='25' explaintechscore='25' "
                          "busisolutionscore='25' wordcorrectscore='10' serviceefficiency='15'/>"}));
    QVERIFY(window.isVisible());
    answerTo(lastSubmitId(before), "<qualitycheck-submit sessionid='LM2'/>");
    settleAnswers();
    QVERIFY(!window.isVisible());
}

// The rows set the kind of answer against the request it answers. The id decides which check is
// meant, the content decides whether it is confirmed. "{s}" stands for the row's own session id,
// which is known only when the row runs.
void ChatQualityCheckerWindowsTest::answerDecidesTheWindow_data()
{
    QTest::addColumn<QString>("window"); // "session": the check-session window; "leave": the leave-message one
    QTest::addColumn<QString>("reply"); // the service's answer; "<error>" an error reply to the check's IQ
    QTest::addColumn<bool>("toTheCheck"); // the answer has the id of the check's request (else one of its own)
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("status"); // what the status line says afterwards ("" none; "*" waiting)
    const QString refused = QStringLiteral("The server refused the quality check: it is not saved.\n"
                                           "The form is kept: correct it and submit again, or close the window.");
    // clang-format off
    QTest::newRow("session: confirmed") << "session" << "<qualitycheck-submit sessionid='{s}'/>" << true << true << "";
    // The result of a re-check with the right id and session counts as a confirmation as well.
    QTest::newRow("session: confirmed as a re-check") << "session" << "<qualityrecheck-submit sessionid='{s}'/>" << true << true << "";
    QTest::newRow("session: error reply") << "session" << "<error>" << true << false << refused;
    // The id fits, so the answer is this check's, but a result without a session confirms nothing
    // and is treated as a refusal.
    QTest::newRow("session: result naming no session") << "session" << "<qualitycheck-submit/>" << true << false << refused;
    QTest::newRow("session: result of another check") << "session" << "<qualitycheck-submit sessionid='other-{s}'/>" << false << false << "*";
    // The session fits but the id does not: another window may have checked the same session, so
    // this check has to go on waiting.
    QTest::newRow("session: result naming its session, of another request") << "session" << "<qualitycheck-submit sessionid='{s}'/>" << false << false << "*";
    QTest::newRow("leave: confirmed") << "leave" << "<qualitycheck-submit sessionid='{s}'/>" << true << true << "";
    QTest::newRow("leave: error reply") << "leave" << "<error>" << true << false << refused;
    QTest::newRow("leave: result of another check") << "leave" << "<qualityrecheck-submit sessionid='other-{s}'/>" << false << false << "*";
    // clang-format on
}

// Sends a check from the window the row names, gives the row's answer, and compares window,
// waiting state and status line. Afterwards it brings any open check to a confirmed end, so that
// each row leaves the ledger empty.
void ChatQualityCheckerWindowsTest::answerDecidesTheWindow()
{
    QFETCH(QString, window);
    QFETCH(QString, reply);
    QFETCH(bool, toTheCheck);
    QFETCH(bool, closed);
    QFETCH(QString, status);
    // Static, so that it goes on counting over the rows: A1, A2 and so on. No row can then be
    // affected by an answer to an earlier one.
    static int serial = 0;
    const QString session = QStringLiteral("A%1").arg(++serial);
    ChatQualityCheckerCheckSessionDialog dialog;
    ChatQualityCheckerCheckLeavemsgWindow leave;
    // From here on the two kinds of window are handled alike, through their common base class and
    // their scoring panel.
    QMainWindow* shown = nullptr;
    ChatQualityScoringPanel* panel = nullptr;
    const std::size_t opened = testkit::server().sentCount();
    if (window == "session") {
        dialog.openForSession(kVisitor, session);
        QVERIFY(waitForRequests(opened, 2));
        answerDetail(opened, session, "agent7");
        settleAnswers();
        shown = &dialog;
        panel = dialog.tabWidget()->checkWidget()->scoringPanel();
    } else {
        leave.openForLeaveMessage(kVisitor, session, QStringLiteral("call me"), QStringLiteral("2026-12-01 18:00:00"));
        QVERIFY(waitForRequests(opened, 1));
        shown = &leave;
        panel = leave.scoringPanel();
    }
    // Service spec level 3 gives 10 instead of 25, so the total is 85. That and the remark are
    // what a refusal must not wipe out.
    levelButton(panel, "serviceSpecGroup", 3)->click();
    part<QTextEdit>(panel, "remarkEdit")->setPlainText("kept remark");
    const std::size_t before = testkit::server().sentCount();
    panel->submitButton()->click();
    QVERIFY(waitForRequests(before, 2));
    // Not const: a refused check is sent again further down under a new id, and the last answer
    // has to go to that one.
    std::string id = lastSubmitId(before);
    QVERIFY(!id.empty());
    QVERIFY(panel->isWaitingForAnswer());
    // While it waits, choosing a level does not make a second submit possible.
    levelButton(panel, "explainTechGroup", 2)->click();
    QVERIFY(!panel->submitButton()->isEnabled());
    // Put back to the first level, so that the total is 85 again when the refused form is
    // compared.
    levelButton(panel, "explainTechGroup", 1)->click();

    if (reply == "<error>")
        refuse(id);
    else if (toTheCheck)
        answerTo(id, QString(reply).replace("{s}", session));
    else
        answer(QString(reply).replace("{s}", session));
    settleAnswers();

    QCOMPARE(shown->isVisible(), !closed);
    QCOMPARE(panel->isWaitingForAnswer(), status == "*");
    QCOMPARE(panel->statusText(),
             status == "*" ? QStringLiteral("Quality check sent; waiting for the server's answer.") : status);
    // isVisibleTo() tells whether the label would show if the panel did. With isVisible() a label
    // in a closed window would count as hidden whatever its own state.
    QCOMPARE(panel->findChild<QLabel*>("submitStatusLabel")->isVisibleTo(panel), !status.isEmpty());
    if (!closed && status != "*") {
        // Refused: the form is kept as it was and can be sent again.
        QCOMPARE(part<QTextEdit>(panel, "remarkEdit")->toPlainText(), QStringLiteral("kept remark"));
        QCOMPARE(panel->totalText(), QStringLiteral("85"));
        QVERIFY(panel->submitButton()->isEnabled());
        const std::size_t again = testkit::server().sentCount();
        panel->submitButton()->click();
        QVERIFY(waitForRequests(again, 2));
        // Level 3 of service spec, 10 points, is sent again: the form kept its scores and not only
        // their display.
        QVERIFY(workgroupRequestsSince(again).value(1).contains("servicespacscore='10'"));
        id = lastSubmitId(again); // the check sent again is the one that waits now
    }
    // Reached by the rows that never got their own answer and by those that submitted again. A
    // confirmation has to close the window in both cases.
    if (panel->isWaitingForAnswer()) {
        answerTo(id, QStringLiteral("<qualitycheck-submit sessionid='%1'/>").arg(session));
        settleAnswers();
        QVERIFY(!shown->isVisible());
    }
    QVERIFY(!panel->isWaitingForAnswer());
}

void ChatQualityCheckerWindowsTest::refusalGoesToTheCheckItNames_data()
{
    QTest::addColumn<bool>("refuseFirst");
    QTest::newRow("the first check refused") << true;
    QTest::newRow("the second check refused, the first still waiting") << false;
}

void ChatQualityCheckerWindowsTest::refusalGoesToTheCheckItNames()
{
    // Both windows submit; the service refuses one check (by the id of its request) and confirms
    // the other, in either order: the refusal reaches the check it answers and no other.
    QFETCH(bool, refuseFirst);
    ChatQualityCheckerCheckSessionDialog dialog;
    ChatQualityCheckerCheckLeavemsgWindow leave;
    std::size_t opened = testkit::server().sentCount();
    dialog.openForSession(kVisitor, QStringLiteral("B1"));
    QVERIFY(waitForRequests(opened, 2));
    answerDetail(opened, "B1", "agent7");
    settleAnswers();
    opened = testkit::server().sentCount();
    leave.openForLeaveMessage(kVisitor, QStringLiteral("B2"), QStringLiteral("call me"), QStringLiteral("t"));
    QVERIFY(waitForRequests(opened, 1));
    ChatQualityScoringPanel* first = dialog.tabWidget()->checkWidget()->scoringPanel();
    std::size_t before = testkit::server().sentCount();
    first->submitButton()->click();
    QVERIFY(waitForRequests(before, 2));
    // Read before the second submit, while this check is the only one sent since the mark.
    const std::string firstId = lastSubmitId(before);
    before = testkit::server().sentCount();
    leave.scoringPanel()->submitButton()->click();
    QVERIFY(waitForRequests(before, 2));
    const std::string secondId = lastSubmitId(before);
    QCOMPARE(waitingChecks(), 2);

    // The cast gives both branches of the conditional one type; pointers to two different window
    // classes have no common type by themselves.
    QMainWindow* refusedWindow = refuseFirst ? static_cast<QMainWindow*>(&dialog) : &leave;
    QMainWindow* keptWindow = refuseFirst ? static_cast<QMainWindow*>(&leave) : &dialog;
    ChatQualityScoringPanel* refusedPanel = refuseFirst ? first : leave.scoringPanel();
    ChatQualityScoringPanel* keptPanel = refuseFirst ? leave.scoringPanel() : first;
    // The refused check's window was closed by hand meanwhile: the refusal shows it again.
    refusedWindow->close();
    // Closing the window did not withdraw the check: it still waits in the ledger, and its refusal
    // has to find its way back to the closed window.
    refuse(refuseFirst ? firstId : secondId, "bad-request");
    settleAnswers();
    QVERIFY(refusedWindow->isVisible());
    QVERIFY(refusedPanel->statusText().startsWith("The server refused the quality check"));
    QVERIFY(refusedPanel->submitButton()->isEnabled());
    QVERIFY(keptWindow->isVisible());
    QVERIFY(keptPanel->isWaitingForAnswer());
    // Only the refused check has left the ledger; the other one still waits there for its own
    // answer.
    QCOMPARE(waitingChecks(), 1);

    answerTo(refuseFirst ? secondId : firstId,
             refuseFirst ? "<qualitycheck-submit sessionid='B2'/>" : "<qualitycheck-submit sessionid='B1'/>");
    settleAnswers();
    QVERIFY(!keptWindow->isVisible());
    QVERIFY(refusedWindow->isVisible());
    // The rest needs the session window with its refused form still open, which is the case only
    // when the first check was refused.
    if (!refuseFirst) {
        leave.close();
        return;
    }

    // Opening another session leaves a check still waiting to its own session: its confirmation
    // concerns no form.
    before = testkit::server().sentCount();
    first->submitButton()->click();
    QVERIFY(waitForRequests(before, 2));
    // The panel is the same object, now showing B3. It has to let go of the check for B1, or its
    // status and disabled button would apply to the wrong session.
    dialog.openForSession(kVisitor, QStringLiteral("B3"));
    QVERIFY(!first->isWaitingForAnswer());
    QCOMPARE(first->statusText(), QString());
    answerTo(lastSubmitId(before), "<qualitycheck-submit sessionid='B1'/>");
    settleAnswers();
    // If the confirmation were matched by window instead of by check, it would close the form for
    // B3, which has not been checked.
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.chatSessionId(), QStringLiteral("B3"));
    dialog.close();
}

// Both windows have the same session id, so the rows differ only in what the request ids can tell
// apart: which check is answered first and which one is confirmed.
void ChatQualityCheckerWindowsTest::twoChecksOfOneSession_data()
{
    QTest::addColumn<bool>("secondAnsweredFirst");
    QTest::addColumn<bool>("firstConfirmed"); // else the second is confirmed and the first refused
    QTest::newRow("the second refused, then the first confirmed") << true << true;
    QTest::newRow("the second confirmed, then the first refused") << true << false;
    QTest::newRow("the first confirmed, then the second refused") << false << true;
}

// Since the session ids are equal, a match by session alone would give the first answer to either
// window or to both.
void ChatQualityCheckerWindowsTest::twoChecksOfOneSession()
{
    // Two windows check the same session; the service answers each check by the id of its own
    // request, in either order: the confirmation closes the window whose check it confirms, the
    // refusal stays in the other.
    QFETCH(bool, secondAnsweredFirst);
    QFETCH(bool, firstConfirmed);
    static int serial = 0;
    const QString session = QStringLiteral("D%1").arg(++serial);
    ChatQualityCheckerCheckSessionDialog first;
    ChatQualityCheckerCheckSessionDialog second;
    std::string ids[2];
    ChatQualityCheckerCheckSessionDialog* windows[2] = {&first, &second};
    // One window after the other goes through opening, detail and submit, each with its own marks,
    // so that each id surely belongs to its window.
    for (int i = 0; i < 2; ++i) {
        const std::size_t opened = testkit::server().sentCount();
        windows[i]->openForSession(kVisitor, session);
        QVERIFY(waitForRequests(opened, 2));
        answerDetail(opened, session, "agent7");
        settleAnswers();
        const std::size_t before = testkit::server().sentCount();
        windows[i]->tabWidget()->checkWidget()->scoringPanel()->submitButton()->click();
        QVERIFY(waitForRequests(before, 2));
        ids[i] = lastSubmitId(before);
    }
    QVERIFY(ids[0] != ids[1]);
    QCOMPARE(waitingChecks(), 2);

    // Indexes into windows and ids: with the first confirmed these are 0 and 1, otherwise 1 and 0.
    const int confirmed = firstConfirmed ? 0 : 1;
    const int refused = 1 - confirmed;
    const QString confirmation = QStringLiteral("<qualitycheck-submit sessionid='%1'/>").arg(session);
    // Settles after each answer, so that the first has taken full effect before the second
    // arrives; otherwise the order given by the row would mean little.
    auto answerOne = [&](int which) {
        if (which == confirmed)
            answerTo(ids[which], confirmation);
        else
            refuse(ids[which], "bad-request");
        settleAnswers();
    };
    answerOne(secondAnsweredFirst ? 1 : 0);
    answerOne(secondAnsweredFirst ? 0 : 1);

    QCOMPARE(waitingChecks(), 0);
    ChatQualityScoringPanel* confirmedPanel = windows[confirmed]->tabWidget()->checkWidget()->scoringPanel();
    ChatQualityScoringPanel* refusedPanel = windows[refused]->tabWidget()->checkWidget()->scoringPanel();
    // For example, in the second row the second window is confirmed first and closes; the refusal
    // that follows has to stay with the first window and not reopen the second.
    QVERIFY(!windows[confirmed]->isVisible());
    QCOMPARE(confirmedPanel->statusText(), QString());
    QVERIFY(windows[refused]->isVisible());
    QVERIFY2(refusedPanel->statusText().startsWith("The server refused the quality check"),
             qPrintable(refusedPanel->statusText()));
    QVERIFY(refusedPanel->submitButton()->isEnabled());
    windows[refused]->close();
}

void ChatQualityCheckerWindowsTest::eachOpeningTakesOnlyItsOwnAnswers()
{
    // The window is opened three times for one session: the service answers the three detail
    // queries and the three message queries alike; the transcript shows each message once, from
    // the last opening's own answers.
    ChatQualityCheckerCheckSessionDialog dialog;
    std::size_t openings[3];
    // By reference, because the loop fills the array. Waiting for both queries before the next
    // round keeps the marks apart: each opening's requests lie between its own mark and the next.
    for (std::size_t& opened : openings) {
        opened = testkit::server().sentCount();
        dialog.openForSession(kVisitor, QStringLiteral("F1"));
        QVERIFY(waitForRequests(opened, 2));
    }
    // Answers the oldest opening first. Its ids no longer belong to the current opening, so its
    // detail and messages have to be dropped although session and content fit.
    for (std::size_t opened : openings) {
        answerDetail(opened, "F1", "agent7");
        answerMessage(opened, "F1", "v1", "hello");
        answerMessage(opened, "F1", "agent7", "hi");
    }
    settleAnswers();
    ChatQualityCheckerChatSessionCheckWidget* form = dialog.tabWidget()->checkWidget();
    // Two messages, once each; if the answers to all three openings were taken there would be six.
    QCOMPARE(transcriptMessages(form->transcript()),
             QStringList({"left|2026-12-01 09:01:00|hello", "right|2026-12-01 09:01:00|hi"}));
    QCOMPARE(part<QComboBox>(form, "checkedAgentComboBox")->count(), 1);
    QCOMPARE(form->sessionPane()->values().value(0), QStringLiteral("2026-12-01 09:00:00"));
    dialog.close();
}

// "E1" and "E2" only say whether the same or another session is opened; the test builds the real
// ids from its counter.
void ChatQualityCheckerWindowsTest::lateAnswerOfAnEarlierOpening_data()
{
    QTest::addColumn<QString>("reopenedSession");
    QTest::addColumn<bool>("submitAgain");
    QTest::addColumn<bool>("refusalShown"); // the window shows itself again, naming the first session
    QTest::newRow("the same session, checked again and saved") << "E1" << true << false;
    QTest::newRow("another session") << "E2" << false << true;
}

void ChatQualityCheckerWindowsTest::lateAnswerOfAnEarlierOpening()
{
    // A check is sent; the window is opened again (and the session checked again and saved, or
    // another session shown and the window closed); the service then refuses the first check.
    // That answer is the earlier opening's: the form keeps the session it shows. The refusal of a
    // session checked again and saved says nothing; otherwise it reaches the checker: the window
    // shows itself again with a status line naming the refused check's session.
    QFETCH(QString, reopenedSession);
    QFETCH(bool, submitAgain);
    QFETCH(bool, refusalShown);
    static int serial = 0;
    const QString first = QStringLiteral("E1-%1").arg(++serial);
    // In the first row both names are E1-1; in the second the check is for E1-2 and the window
    // then shows E2-2.
    const QString reopened = reopenedSession == "E1" ? first : QStringLiteral("E2-%1").arg(serial);
    ChatQualityCheckerCheckSessionDialog dialog;
    std::size_t opened = testkit::server().sentCount();
    dialog.openForSession(kVisitor, first);
    QVERIFY(waitForRequests(opened, 2));
    answerDetail(opened, first, "agent7");
    settleAnswers();
    ChatQualityScoringPanel* panel = dialog.tabWidget()->checkWidget()->scoringPanel();
    std::size_t before = testkit::server().sentCount();
    panel->submitButton()->click();
    QVERIFY(waitForRequests(before, 2));
    // Kept until the end of the test: by then the window has moved on, and this id is the only
    // link to the first check.
    const std::string earlier = lastSubmitId(before);
    opened = testkit::server().sentCount();
    // Opened while the first check is still unanswered; that check stays in the ledger and is no
    // longer what the panel waits for.
    dialog.openForSession(kVisitor, reopened);
    QVERIFY(waitForRequests(opened, 2));
    if (submitAgain) {
        answerDetail(opened, reopened, "agent7");
        settleAnswers();
        before = testkit::server().sentCount();
        panel->submitButton()->click();
        QVERIFY(waitForRequests(before, 2));
        answerTo(lastSubmitId(before), QStringLiteral("<qualitycheck-submit sessionid='%1'/>").arg(reopened));
        settleAnswers();
        QVERIFY2(!dialog.isVisible(), "the saved check closes the window");
    } else {
        dialog.close();
    }

    refuse(earlier);
    settleAnswers();
    // The late refusal still has to take its check off the ledger, although no form was waiting
    // for it any more.
    QCOMPARE(waitingChecks(), 0);
    // Showing the window again must not bring back the refused session: the form stays with the
    // one opened last.
    QCOMPARE(dialog.chatSessionId(), reopened);
    if (!refusalShown) {
        QVERIFY2(!dialog.isVisible(), qPrintable(panel->statusText()));
        QCOMPARE(panel->statusText(), QString());
        return;
    }
    QVERIFY(dialog.isVisible());
    // The wording differs from a normal refusal: it names the session, because the form shows
    // another one and there is nothing in it to correct and send again.
    QCOMPARE(panel->statusText(),
             QStringLiteral("The server refused the quality check of session %1: it is not saved.").arg(first));
    dialog.close();
}

// Has to stay the last test, since it drops the connection made once in initTestCase() and does
// not log in again.
void ChatQualityCheckerWindowsTest::connectionEndRefusesTheWaitingChecks()
{
    // Two windows wait for the answers to their checks when the connection ends: both are
    // refused, each window says so and offers "submit" again.
    ChatQualityCheckerCheckLeavemsgWindow window;
    std::size_t opened = testkit::server().sentCount();
    window.openForLeaveMessage(kVisitor, QStringLiteral("C1"), QStringLiteral("call me"), QStringLiteral("t"));
    QVERIFY(waitForRequests(opened, 1));
    std::size_t before = testkit::server().sentCount();
    window.scoringPanel()->submitButton()->click();
    QVERIFY(waitForRequests(before, 2));
    ChatQualityCheckerCheckSessionDialog dialog;
    opened = testkit::server().sentCount();
    dialog.openForSession(kVisitor, QStringLiteral("C2"));
    QVERIFY(waitForRequests(opened, 2));
    answerDetail(opened, "C2", "agent7");
    settleAnswers();
    before = testkit::server().sentCount();
    dialog.tabWidget()->checkWidget()->scoringPanel()->submitButton()->click();
    QVERIFY(waitForRequests(before, 2));
    QCOMPARE(waitingChecks(), 2);

    // The spy has to exist before the connection is dropped, or the signal could come before
    // anyone counts it.
    QSignalSpy ended(&testkit::app(), &SingleApplication::signalDisconnected);
    testkit::server().dropConnection();
    QTRY_COMPARE(ended.count(), 1);
    for (ChatQualityScoringPanel* panel : {window.scoringPanel(), dialog.tabWidget()->checkWidget()->scoringPanel()}) {
        // Retried while events are processed, because the panels may hear of the refusal only
        // after the disconnect signal has been counted.
        QTRY_VERIFY(!panel->isWaitingForAnswer());
        QVERIFY2(panel->statusText().startsWith("The connection ended before the server answered"),
                 qPrintable(panel->statusText()));
        QVERIFY(panel->submitButton()->isEnabled());
    }
    QVERIFY(window.isVisible());
    QVERIFY(dialog.isVisible());
    QCOMPARE(waitingChecks(), 0);
    window.close();
    dialog.close();
}

// The class with Q_OBJECT is defined in this .cpp, so its generated moc code has to be included
// below it; without that include the program would not link.
VELMORA_FAKE_HUB_TEST_MAIN(ChatQualityCheckerWindowsTest)
#include "ChatQualityCheckerWindowsTest.moc"
