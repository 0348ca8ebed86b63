// The cooperation-task page against the back-office stand-in's task pages and a hub logged in
// over the fake connection: the role rule, the pages every opening loads, the calls of the
// pages' script opening the side's answer dialog, the literal answer and task requests, the
// deadline forms read, and screenshots of the dialogs in English and Chinese.
#include "support/NoticeTestKit.h"

#include "BridgeProbePage.h"

#include "collab/ChatCooperTaskWidget.h"
#include "collab/ChatCooperationTaskAnswerDialog.h"
#include "collab/ChatCooperatorTaskTabWidget.h"
#include "collab/ChatCooperatorTaskWidget.h"
#include "collab/ChatCreateCooperationTaskDialog.h"
#include "collab/ChatMyCooperationTaskTabWidget.h"
#include "collab/ChatMyCooperationTaskWidget.h"
#include "quality/BackOfficeTabView.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QWebFrame>
#include <QWebView>

#include <memory>

using namespace backofficetest;
using namespace qualitytest;
using namespace noticetest;

namespace {

long lastRequest(const backoffice::BackOfficeStandIn& office)
{
    // const auto takes one copy, so empty() and back() judge the same list even if a web view
    // sends another request in between.
    const auto requests = office.requests();
    return requests.empty() ? 0 : requests.back().sequence;
}

// The two sides load their pages in separate web views, so the order of arrival is not fixed.
// Sorting makes the list comparable; the expected list must then be written alphabetically too.
QStringList sortedPagesAfter(const backoffice::BackOfficeStandIn& office, long after)
{
    QStringList pages = pagesLoadedAfter(office, after);
    pages.sort();
    return pages;
}

// Index 0 is the cooperator's side, and any other index gives the agent's own tasks. Both return
// the same tab type, so one test body can run against either side.
CooperTaskTabWidget* side(ChatCooperTaskWidget& page, int index)
{
    return index == 0 ? page.cooperatorWidget()->tabWidget() : page.myCooperationWidget()->tabWidget();
}

} // namespace

class ChatCooperTaskWidgetTest : public QObject {
    Q_OBJECT
    backoffice::BackOfficeStandIn m_office;

private slots:
    void initTestCase()
    {
        QVERIFY(useApplicationStyleSheet());
        useLanguage("en");
        QVERIFY(m_office.start());
        backoffice::installDemoAdminPages(m_office);
        QVERIFY(useBackOffice(m_office));
        QVERIFY(logIn());
    }
    // Runs before each data row as well, so the "true" written by the debug row of roleRule does
    // not reach the tests that follow.
    void init() { QVERIFY(writeConfigValue(userIniPath(), "isdebug", "false")); }
    // doneTaskOnlyCloses replaces one of the demo pages. Qt Test calls cleanup() after a failed
    // test too, so the pages are restored either way.
    void cleanup() { backoffice::installDemoAdminPages(m_office); }

    // The debug row shows the starting state: side 0 with both buttons visible. Measured against
    // that, "01" still has an effect: the side stays 0 but the buttons go, so an unmatched role
    // hides them just as an agent's does.
    void roleRule_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("debug");
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("buttonsShown");
        // clang-format off
        QTest::newRow("agent") << "0" << false << 1 << false;
        QTest::newRow("workgroup administrator") << "1" << false << 1 << false;
        QTest::newRow("checker") << "2" << false << 0 << false;
        QTest::newRow("checker administrator") << "3" << false << 0 << false;
        QTest::newRow("cooperator") << "4" << false << 0 << false;
        QTest::newRow("system administrator") << "5" << false << 0 << true;
        QTest::newRow("longer text matches none") << "01" << false << 0 << false;
        QTest::newRow("debug: nothing changes") << "0" << true << 0 << true;
        // clang-format on
    }

    void roleRule()
    {
        QFETCH(QString, role);
        QFETCH(bool, debug);
        QFETCH(int, side);
        QFETCH(bool, buttonsShown);
        // Written before the page is built, so the setting is in place both for the constructor
        // and for the role signal.
        QVERIFY(writeConfigValue(userIniPath(), "isdebug", debug ? "true" : "false"));
        ChatCooperTaskWidget page;
        // isVisible() is false for the children of a window that is not shown, so without this the
        // rows expecting visible buttons would fail.
        page.show();
        emit testkit::app().signalRoleType(role);
        QCOMPARE(page.currentSide(), side);
        QCOMPARE(page.cooperatorButton()->isVisible(), buttonsShown);
        QCOMPARE(page.agentButton()->isVisible(), buttonsShown);
    }

    // Chooses the agent's own side first, to show that an opening loads the undone pages of both
    // sides, not just the chosen one. The second round shows that a later opening loads them
    // again.
    void openingReloadsBothUndonePages()
    {
        ChatCooperTaskWidget page;
        page.agentButton()->click();
        QCOMPARE(page.currentSide(), 1);
        for (int opening = 0; opening < 2; ++opening) {
            const long before = lastRequest(m_office);
            page.refreshWebPages();
            // The wait ends at the second new request. The settling time after it lets a surplus
            // load arrive, so the exact comparison can catch a page loaded twice.
            QVERIFY(waitForRequests(
                m_office, [&](const backoffice::HttpRequest& r) { return r.sequence > before; }, 2));
            settle(300);
            QCOMPARE(sortedPagesAfter(m_office, before),
                     (QStringList{"cooperationtaskundone", "mycooperationtaskundone"}));
        }
        // "refresh" reloads that side's undone page; "done task" shows the done page.
        long before = lastRequest(m_office);
        // The 3 is made up of the two openings above and this refresh.
        page.myCooperationWidget()->refreshButton()->click();
        QVERIFY(waitForRequests(m_office, pageRequest(m_office, "mycooperationtaskundone"), 3));
        settle(300);
        QCOMPARE(pagesLoadedAfter(m_office, before), QStringList{"mycooperationtaskundone"});
        before = lastRequest(m_office);
        page.cooperatorWidget()->doneButton()->click();
        QVERIFY(waitForRequests(m_office, pageRequest(m_office, "cooperationtaskdone"), 1));
        QCOMPARE(page.cooperatorWidget()->tabWidget()->currentIndex(), 1);
    }

    // Each row pairs a side with its own undone page, the one page that may be loaded again after
    // the answer.
    void answerFromAnUndonePage_data()
    {
        QTest::addColumn<int>("sideIndex");
        QTest::addColumn<QString>("reloaded");
        // clang-format off
        QTest::newRow("cooperator side") << 0 << "cooperationtaskundone";
        QTest::newRow("own side") << 1 << "mycooperationtaskundone";
        // clang-format on
    }

    void answerFromAnUndonePage()
    {
        QFETCH(int, sideIndex);
        QFETCH(QString, reloaded);
        ChatCooperTaskWidget page;
        CooperTaskTabWidget* tabs = side(page, sideIndex);
        // The title is awaited before the script runs, because querySelector('a') finds no link
        // until the page is there.
        QVERIFY(tabs->loadPageTab(0));
        QVERIFY(waitForTitle(tabs->pageTab(0)->webView(), "Undone tasks"));
        // The demo page's "answer" link, as the agent clicks it.
        tabs->pageTab(0)->webView()->page()->mainFrame()->evaluateJavaScript("document.querySelector('a').onclick()");
        // evaluateJavaScript() returns after the handler has run, so the dialog can be checked at
        // once. It is fetched only now and tested for null before use.
        ChatCooperationTaskAnswerDialog* dialog = tabs->madeAnswerDialog();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->taskId(), QString("task-12"));
        QCOMPARE(dialog->form().userNumberEdit->text(), QString("13800000001"));
        QCOMPARE(dialog->form().problemTypeComboBox->currentText(), QString("fee complain"));
        // The list is empty although currentText() is not: the task's type is put in as edit text
        // and not picked from entries.
        QCOMPARE(dialog->form().problemTypeComboBox->count(), 0);
        QCOMPARE(dialog->form().partnerComboBox->currentText(), QString("settle account"));
        QCOMPARE(dialog->form().emergencyComboBox->currentText(), QString("answer now"));
        QCOMPARE(dialog->form().endTimeEdit->dateTime(), QDateTime(QDate(2024, 1, 6), QTime(18, 0)));
        QCOMPARE(dialog->form().descriptionEdit->toPlainText(), QString("Charged twice in December"));
        // This caption is Chinese although initTestCase() chose English; the create dialog reads
        // "submit" under the same choice.
        QCOMPARE(dialog->submitButton()->text(), QString("提交"));

        // The text holds <, > and & to show that the answer attribute is escaped: "<sent> &" goes
        // out as "&lt;sent&gt; &amp;".
        dialog->replyEdit()->setPlainText("Refund <sent> & done");
        // Two marks for two channels: before counts stanzas written to the hub, loads marks
        // requests to the back office. Both must be read before the click.
        const std::size_t before = testkit::server().sentCount();
        const long loads = lastRequest(m_office);
        dialog->submitButton()->click();
        QVERIFY(waitForRequests(before, 1));
        QCOMPARE(workgroupRequestsSince(before),
                 QStringList{"<cooptask-answer" + kWg + " id='task-12' answer='Refund &lt;sent&gt; &amp; done'/>"});
        QVERIFY(!dialog->isVisible());
        QVERIFY(waitForRequests(m_office, pageRequest(m_office, reloaded.toStdString()), 2));
        settle(300);
        QCOMPARE(pagesLoadedAfter(m_office, loads), QStringList{reloaded});
    }

    // A finished task opens the same dialog with its reply filled in and a closing caption. The
    // button then sends no answer and asks for no reload.
    void doneTaskOnlyCloses()
    {
        ChatCooperTaskWidget page;
        CooperTaskTabWidget* tabs = side(page, 1);
        backoffice::BridgeProbe probe;
        probe.calls = {
            {"slotCallDoneCooperFromJavascript",
             {"task-9", "138", "<b>type</b>", "partner", "answer after", "2024-01-06T18:00:00", "d", "Refund issued"}}};
        // Replaces the side's done page with one whose script makes the probe's call, so the eight
        // arguments take the real way from the page to the dialog.
        m_office.setPage("/admin/mycooperationtaskdone.php", backoffice::bridgeProbePage(probe));
        tabs->loadDonePage();
        QVERIFY(waitForTitle(tabs->pageTab(1)->webView(), "calls="));
        settle(100);
        ChatCooperationTaskAnswerDialog* dialog = tabs->madeAnswerDialog();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->form().problemTypeComboBox->currentText(), QString("<b>type</b>"));
        QCOMPARE(dialog->replyEdit()->toPlainText(), QString("Refund issued"));
        QCOMPARE(dialog->submitButton()->text(), QString("关闭"));
        QCOMPARE(dialog->form().endTimeEdit->dateTime(), QDateTime(QDate(2024, 1, 6), QTime(18, 0)));
        QSignalSpy refresh(dialog, &ChatCooperationTaskAnswerDialog::signalRefreshCoopAnswer);
        const std::size_t before = testkit::server().sentCount();
        dialog->submitButton()->click();
        // That nothing was sent can be judged only after the hub has had time to receive
        // something.
        settleAnswers();
        QCOMPARE(workgroupRequestsSince(before), QStringList());
        QCOMPARE(refresh.count(), 0);
        QVERIFY(!dialog->isVisible());
    }

    void deadlineForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("read");
        // The seconds are not zero, so a reader that dropped them would fail the rows that expect
        // this value.
        const QDateTime six(QDate(2024, 1, 6), QTime(18, 0, 5));
        // clang-format off
        QTest::newRow("sending form") << "2024-01-06 18:00:05" << six;
        QTest::newRow("ISO") << "2024-01-06T18:00:05" << six;
        QTest::newRow("text form") << six.toString(Qt::TextDate) << six;
        QTest::newRow("blanks around") << " 2024-01-06 18:00:05 " << six;
        QTest::newRow("garbage") << "next friday" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
        // clang-format on
    }

    void deadlineForms()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, read);
        QCOMPARE(CooperationTaskForm::parseDeadline(text), read);
        // A text that reads as no date leaves the box as it was.
        ChatCooperationTaskAnswerDialog dialog;
        // Serves as a marker: for "next friday" the box must still hold 2020-05-05 05:05:05 after
        // the dialog was filled.
        const QDateTime earlier(QDate(2020, 5, 5), QTime(5, 5, 5));
        dialog.form().endTimeEdit->setDateTime(earlier);
        // Only the sixth argument, the deadline, matters here; the single letters fill the other
        // fields.
        dialog.showUndoneTask("t", "u", "p", "c", "e", text, "d", "r");
        QCOMPARE(dialog.form().endTimeEdit->dateTime(), read.isValid() ? read : earlier);
        dialog.close();
    }

    void createSendsTheTask()
    {
        ChatCreateCooperationTaskDialog dialog;
        QCOMPARE(dialog.form().problemTypeComboBox->count(), 3);
        dialog.showForUser("visitor-1@xmpp.test/web", "Li Wei", "S-77");
        QCOMPARE(dialog.form().userNumberEdit->text(), QString("Li Wei"));
        // Index 2 is the third entry and goes out as 'function use'; index 1 of the urgency list
        // below goes out as 'answer after'.
        dialog.form().problemTypeComboBox->setCurrentIndex(2);
        dialog.form().partnerComboBox->setEditText("legal & tax"); // typed in
        dialog.form().emergencyComboBox->setCurrentIndex(1);
        dialog.form().endTimeEdit->setDateTime(QDateTime(QDate(2024, 2, 3), QTime(4, 5, 6)));
        std::size_t before = testkit::server().sentCount();
        dialog.submitButton()->click(); // an empty description goes out (the element leaves it out)
        QVERIFY(waitForRequests(before, 1));
        // The second argument of showForUser() fills the user number box and goes out as mobile,
        // hence mobile='Li Wei'.
        QCOMPARE(workgroupRequestsSince(before),
                 QStringList{"<cooptask-add" + kWg +
                             " chatsessionid='S-77' fulljid='visitor-1@xmpp.test/web' mobile='Li Wei' "
                             "questiontype='function use' dealworkgroup='legal &amp; tax' emergencytype='answer after' "
                             "deadline='2024-02-03 04:05:06'/>"});
        QVERIFY(!dialog.isVisible());

        // Another visitor: the lists and the deadline stay, the user number is replaced and the
        // description emptied.
        dialog.form().descriptionEdit->setPlainText("old");
        dialog.showForUser("visitor-2@xmpp.test/web", "Zhang", "S-78");
        QCOMPARE(dialog.form().userNumberEdit->text(), QString("Zhang"));
        QVERIFY(dialog.form().descriptionEdit->toPlainText().isEmpty());
        QCOMPARE(dialog.form().partnerComboBox->currentText(), QString("legal & tax"));
        QCOMPARE(dialog.form().endTimeEdit->dateTime(), QDateTime(QDate(2024, 2, 3), QTime(4, 5, 6)));
        dialog.close();

        // Opened without a chat session or a visitor, the task still goes out, with those
        // texts empty (the service decides); the dialog closes.
        dialog.showForUser("", "Nobody", "");
        dialog.form().descriptionEdit->setPlainText("call back");
        before = testkit::server().sentCount();
        dialog.submitButton()->click();
        QVERIFY(waitForRequests(before, 1));
        QCOMPARE(workgroupRequestsSince(before),
                 QStringList{"<cooptask-add" + kWg +
                             " mobile='Nobody' questiontype='function use' dealworkgroup='legal &amp; tax' "
                             "emergencytype='answer after' deadline='2024-02-03 04:05:06' description='call back'/>"});
        QVERIFY(!dialog.isVisible());
    }

    void screenshots_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("submit");
        // clang-format off
        QTest::newRow("en") << "en" << "submit";
        QTest::newRow("zh") << "zh" << "提交";
        // clang-format on
    }

    void screenshots()
    {
        QFETCH(QString, language);
        QFETCH(QString, submit);
        // Made before any widget and kept to the end of the function, so the dialogs are built and
        // grabbed under the same texts. It stays null in the English row.
        std::unique_ptr<ChineseTexts> chinese;
        if (language == "zh") {
            chinese = std::make_unique<ChineseTexts>();
            QVERIFY(chinese->isLoaded());
        }
        const QString folder = artifactFolder("collab");
        ChatCreateCooperationTaskDialog create;
        QCOMPARE(create.submitButton()->text(), submit);
        create.showForUser("visitor-1@xmpp.test/web", "13800000001", "S-77");
        create.form().descriptionEdit->setPlainText(language == "zh" ? "十二月被重复扣费"
                                                                     : "Charged twice in December");
        QVERIFY(QTest::qWaitForWindowExposed(&create));
        settle(100);
        // The arg() overload with two strings replaces both places in one pass, so a percent sign
        // in the folder name cannot be taken for a place. The "zh" row writes
        // cooperation-task-create-zh.png.
        QVERIFY(create.grab().save(QString("%1/cooperation-task-create-%2.png").arg(folder, language)));
        create.close();

        ChatCooperTaskWidget page;
        page.resize(900, 520);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.refreshWebPages();
        QVERIFY(waitForTitle(page.cooperatorWidget()->tabWidget()->pageTab(0)->webView(), "Undone tasks"));
        settle(300);
        QVERIFY(page.grab().save(QString("%1/cooperation-task-page-%2.png").arg(folder, language)));
        CooperTaskTabWidget* tabs = page.cooperatorWidget()->tabWidget();
        // Calls the slot directly with the values the demo page's link passes, so the picture does
        // not depend on running the page's script.
        tabs->slotCallUndoneCooperFromJavascript("task-12", "13800000001", "fee complain", "settle account",
                                                 "answer now", "2024-01-06 18:00:00", "Charged twice in December", "");
        QVERIFY(QTest::qWaitForWindowExposed(tabs->madeAnswerDialog()));
        settle(100);
        QVERIFY(
            tabs->madeAnswerDialog()->grab().save(QString("%1/cooperation-task-answer-%2.png").arg(folder, language)));
        tabs->madeAnswerDialog()->close();
    }
};

// The .moc file is included below because a class with Q_OBJECT is defined in this source file;
// without it the meta-object code would be missing at link time.
VELMORA_FAKE_HUB_TEST_MAIN(ChatCooperTaskWidgetTest)
#include "ChatCooperTaskWidgetTest.moc"
