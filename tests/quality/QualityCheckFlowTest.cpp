// End to end against the rig (Prosody, the workgroup stand-in answering the session, check and
// leave-message requests, the back-office stand-in serving the quality pages), under a virtual
// display, with the program's own windows: the quality page's button loads the six pages; a
// link of the checker's page opens the scoring form for the visitor and session it names, the
// form's submit sends the evaluation and then the check, and the service's confirmation
// reloads the checker's chat-session and leave-message pages only; a page naming a visitor
// with another domain opens nothing; the agent's check record sends its five queries in
// order, "complain" waits for a re-check, and the complaint reaches the service; a reply to
// a leave-message goes out before the chat message to the visitor, and the leave-message
// page loads again. Asserted on the stand-ins' records and the widgets.
#include "AgentToolsStandIn.h"
#include "BackOfficeStandIn.h"
#include "CoreStandIn.h"
#include "DemoAdminPages.h"
#include "RigFixture.h"
#include "ShellFlow.h"
#include "composer/BackOfficeTabView.h"
#include "composer/ChatMessageRecordsWidget.h"
#include "hub/SingleApplication.h"
#include "quality/ChatQualityAgentCheckRecordDialog.h"
#include "quality/ChatQualityAgentLeaveMessageReplyDialog.h"
#include "quality/ChatQualityAgentTabWidget.h"
#include "quality/ChatQualityAgentViewSessionDetailComplainDialog.h"
#include "quality/ChatQualityAgentViewSessionDetailWidget.h"
#include "quality/ChatQualityAgentWidget.h"
#include "quality/ChatQualityCheckWidget.h"
#include "quality/ChatQualityCheckerChatSessionCheckWidget.h"
#include "quality/ChatQualityCheckerCheckLeavemsgWindow.h"
#include "quality/ChatQualityCheckerCheckSessionDialog.h"
#include "quality/ChatQualityCheckerCheckSessionTabWidget.h"
#include "quality/ChatQualityCheckerTabWidget.h"
#include "quality/ChatQualityCheckerWidget.h"
#include "quality/ChatQualityScoringPanel.h"
#include "quality/QualityCheckRecordPane.h"
#include "shell/LoginDialog.h"
#include "shell/MainWindow.h"
#include "shell/ShellParts.h"
#include "storage/ConfigFile.h"
#include "support/InformationBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QWebElement>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

#include <algorithm>

using standin::Stanza;
using standin::WorkgroupStandIn;
using testsupport::visitorJid;

namespace {

// In milliseconds, for the timed macros and for the hand-written loops, which count it down in
// steps of 20.
constexpr int kWait = 10000;
const std::string kSession = "20240105093012"; // the first row of the demo's session tables

} // namespace

class QualityCheckFlowTest : public QObject {
    Q_OBJECT

public:
    // Brings up what the program will talk to and writes the configuration that points at it. It
    // does not use m_parts. False means that the rig or the back office did not start, or that a
    // configuration value was not written.
    bool prepare();
    // Must come before the first slot, since the accessors below use the pointer without a null
    // check.
    void attach(ShellParts* parts) { m_parts = parts; }

private slots:
    void checkerLogsIn();
    void pageButtonLoadsTheSixPages();
    void checkerScoresASessionFromItsPage();
    void visitorOfAnotherDomainOpensNothing();
    void agentComplainsAfterAReCheck();
    void agentRepliesToALeaveMessage();

private:
    SingleApplication& app() { return *appInstance(); }
    ChatQualityCheckWidget* qualityPage()
    {
        // Null when the page is of another type; checkerLogsIn verifies it before the other slots
        // go through it.
        return qobject_cast<ChatQualityCheckWidget*>(m_parts->mainWindow()->page(QualityCheckPage));
    }
    ChatQualityCheckerTabWidget* checker() { return qualityPage()->checkerWidget()->tabWidget(); }
    ChatQualityAgentTabWidget* agent() { return qualityPage()->agentWidget()->tabWidget(); }

    // The first stanza after `after` that matches, with the event loop running.
    std::optional<Stanza> waitFor(const standin::StanzaPredicate& match, long after)
    {
        // Take `after` from lastSequence() before the action under test: a mark taken later could
        // already lie behind the stanza looked for. Callers verify the optional before they read
        // it.
        return testsupport::waitForStanza(m_rig.standIn(), match, after, kWait);
    }
    std::optional<Stanza> waitForIq(const std::string& element, const std::string& session, long after)
    {
        return waitFor(
            [=](const Stanza& s) {
                // The id may stand in either field, so one helper serves all the requests checked
                // here, even the reply to a leave-message, whose id "lm-301" is passed as the
                // session.
                return s.kind == "iq" && s.element == element &&
                    (s.field("sessionid") == session || s.field("chatsessionid") == session);
            },
            after);
    }
    // The names of the pages the back office served after request `after`, sorted.
    QStringList pagesAfter(long after) const
    {
        QStringList pages;
        for (const backoffice::HttpRequest& r : m_office.requests()) {
            const QString path = QString::fromStdString(r.path);
            // "/admin/" has 7 characters and ".php" has 4, hence the 11.
            // "/admin/agentqueryleavemsg.php" is 29 long, so mid(7, 18) gives
            // "agentqueryleavemsg". A page served twice is listed twice, so comparing the list
            // also catches a double load.
            if (r.sequence > after && path.startsWith("/admin/") && path.endsWith(".php"))
                pages << path.mid(7, path.size() - 11);
        }
        // Pages that load side by side arrive in no fixed order; sorting lets the tests compare
        // with a fixed, alphabetical list.
        pages.sort();
        return pages;
    }
    long lastOfficeRequest() const
    {
        const auto requests = m_office.requests();
        // Callers take this number before a click; pagesAfter compares with a strict "greater
        // than", so the request standing last at that moment is not counted.
        return requests.empty() ? 0 : requests.back().sequence;
    }
    // True once at least `count` pages were served. Extra pages do not fail here, so callers
    // compare the full list from pagesAfter afterwards.
    bool waitForPages(long after, int count)
    {
        for (int waited = 0; waited < kWait; waited += 20) {
            if (pagesAfter(after).size() >= count) {
                // A load too many would show. The web engine's loads follow no marker: the pause
                // can only miss a late one, never fail.
                QTest::qWait(500);
                return true;
            }
            // Runs the event loop, which the web views need to go on loading.
            QTest::qWait(20);
        }
        return false;
    }
    // Clicks the link `linkText` of the row that holds `rowText` on the page of `tab`, as the
    // agent would.
    bool clickPageLink(BackOfficeTabView* tab, const QString& rowText, const QString& linkText)
    {
        QWebView* view = tab->webView();
        if (!view)
            return false;
        // The page may still be loading, so wait for a first link. After a timeout the search
        // below finds nothing and the result is false.
        for (int waited = 0; waited < kWait && view->page()->mainFrame()->findAllElements("a").count() == 0;
             waited += 20)
            QTest::qWait(20);
        for (const QWebElement& row : view->page()->mainFrame()->findAllElements("tr").toList()) {
            if (!row.toPlainText().contains(rowText))
                continue;
            for (const QWebElement& link : row.findAll("a").toList()) {
                if (link.toPlainText() != linkText)
                    continue;
                // evaluateJavaScript is not const, so it is called on a copy, which still refers
                // to the same page element. Without the scrolling, a link further down would lie
                // outside the view and the click would miss it.
                QWebElement(link).evaluateJavaScript("this.scrollIntoView();");
                // The geometry is in page coordinates and the click in view coordinates. With the
                // link's centre at y 900 and the page scrolled by 600, the click goes to y 300.
                // The scroll position must therefore be read after scrollIntoView.
                const QPoint at = link.geometry().center() - view->page()->mainFrame()->scrollPosition();
                QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
                return true;
            }
        }
        return false;
    }

    testsupport::RigFixture m_rig;
    // A pointer, as is m_tools, because it can be built only in prepare(), once the rig is up.
    std::unique_ptr<standin::CoreStandIn> m_core;
    std::unique_ptr<standin::AgentToolsStandIn> m_tools;
    backoffice::BackOfficeStandIn m_office;
    // Holds the user's ini file and is the working directory during the run; the folder is removed
    // with this object.
    QTemporaryDir m_folder;
    // Not owned; set by attach().
    ShellParts* m_parts = nullptr;
};

bool QualityCheckFlowTest::prepare()
{
    if (!m_rig.start()) {
        qWarning("rig: %s", m_rig.error().c_str());
        return false;
    }
    // The agent is a system administrator: both sides of the quality page.
    for (standin::RosterAgent& agent : m_rig.scenario().roster)
        if (agent.user == "agent1")
            agent.roleType = "5";
    // Has to follow the role change above, so that the scenario is applied with agent1's new role
    // in it.
    m_rig.applyScenario();
    m_core = std::make_unique<standin::CoreStandIn>(m_rig.standIn());
    m_core->install();
    // The session's messages: the visitor's first, then the agent's.
    m_core->setAnswers(
        "chatsession-msg",
        {{{"timestamp", "2024-01-05 09:30:20"}, {"sendername", "visitor-1"}, {"msgbody", "Two charges?"}},
         {{"timestamp", "2024-01-05 09:31:05"}, {"sendername", "agent1"}, {"msgbody", "One is a refund."}}});
    standin::AgentToolsState tools;
    tools.xmppDomain = m_rig.domain();
    tools.agents = {"agent1", "agent2"};
    m_tools = std::make_unique<standin::AgentToolsStandIn>(m_rig.standIn(), tools);
    m_tools->install();
    if (!m_office.start())
        return false;
    backoffice::installDemoAdminPages(m_office);
    m_rig.writeUserIni(m_folder.path().toStdString());
    QDir::setCurrent(m_folder.path());
    const QString office = QString::fromStdString(m_office.baseUrl());
    return writeConfigValue(userIniPath(), "adminpcbaseeurl", office + "/admin/") &&
        writeConfigValue(userIniPath(), "adminpcbasedataurl", office + "/admin/data/");
}

void QualityCheckFlowTest::checkerLogsIn()
{
    QVERIFY(testsupport::logInThroughTheDialog(*m_parts, m_rig, "agent1"));
    QVERIFY(qualityPage());
    // The quality page is not the current page yet, so isVisible() would be false whatever the
    // button's state. isVisibleTo() asks whether the button would show if the page did. The wait
    // covers what arrives after the login.
    QTRY_VERIFY_WITH_TIMEOUT(qualityPage()->checkerButton()->isVisibleTo(qualityPage()), kWait);
}

void QualityCheckFlowTest::pageButtonLoadsTheSixPages()
{
    MainWindow* window = m_parts->mainWindow();
    QPushButton* button = nullptr;
    // The button is known by a dynamic property, not by its object name, so findChildren has to go
    // through all push buttons.
    for (QPushButton* candidate : window->findChildren<QPushButton*>())
        if (candidate->property("pageButtonName").toString() == "qualityCheckPageButton")
            button = candidate;
    QVERIFY(button);
    const long before = lastOfficeRequest();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(window->currentPage(), 3);
    QVERIFY(waitForPages(before, 6));
    // The whole list is compared: three agent pages and three checker pages, each loaded once.
    QCOMPARE(pagesAfter(before),
             QStringList({"agentquerychatsessions", "agentqueryleavemsg", "agentqueryqualitychecker",
                          "checkerquerychatsessions", "checkerqueryleavemsg", "checkerqueryqualitychecker"}));
    // Side 0 is the checker's and side 1 the agent's, as agentComplainsAfterAReCheck shows by
    // switching.
    QCOMPARE(qualityPage()->currentSide(), 0);
}

void QualityCheckFlowTest::checkerScoresASessionFromItsPage()
{
    long after = m_rig.standIn().lastSequence();
    QVERIFY(clickPageLink(checker()->pageTab(0), "visitor-1", "check"));
    // The dialog may not exist yet, hence the null test in front of isVisible(); the macro
    // evaluates both again on each try.
    QTRY_VERIFY_WITH_TIMEOUT(checker()->madeCheckSessionDialog() && checker()->madeCheckSessionDialog()->isVisible(),
                             kWait);
    ChatQualityCheckerCheckSessionDialog* dialog = checker()->madeCheckSessionDialog();
    QCOMPARE(dialog->visitorJid(), QString::fromStdString(visitorJid(m_rig, "visitor-1")));
    QCOMPARE(dialog->chatSessionId(), QString::fromStdString(kSession));
    QVERIFY(dialog->isMaximized());
    const auto detail = waitForIq("chatsession-detail", kSession, after);
    const auto messages = waitForIq("chatsession-msg", kSession, after);
    QVERIFY(detail && messages);
    QVERIFY(detail->sequence < messages->sequence);

    ChatQualityCheckerChatSessionCheckWidget* form = dialog->tabWidget()->checkWidget();
    auto* agentBox = form->findChild<QComboBox*>("checkedAgentComboBox");
    // The agent is chosen only when the service's answer has been read, so this waits instead of
    // comparing at once.
    QTRY_COMPARE_WITH_TIMEOUT(agentBox->currentData().toString(), QString("agent1"), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(form->transcript()->messageCount(), 2, kWait);
    ChatQualityScoringPanel* panel = form->scoringPanel();
    QAbstractButton* level = panel->findChild<QGroupBox*>("explainTechGroup")->findChild<QAbstractButton*>("2");
    // By default QTest clicks the centre, which can be empty space when a radio button or check
    // box is stretched wider than its text. A point 8 pixels from the left edge lands on its
    // indicator.
    QTest::mouseClick(level, Qt::LeftButton, Qt::NoModifier, QPoint(8, level->height() / 2));
    QCOMPARE(panel->totalText(), QString("95"));

    // Marked anew, so that the requests sent by opening the form do not count below.
    after = m_rig.standIn().lastSequence();
    const long pagesBefore = lastOfficeRequest();
    QVERIFY(panel->submitButton()->isEnabled());
    QTest::mouseClick(panel->submitButton(), Qt::LeftButton);
    // The window waits for the service's answer; its confirmation closes it.
    QVERIFY(dialog->isVisible());
    // This and the visibility check must stay ahead of waitForIq: the waits run the event loop,
    // and the answer could then have closed the dialog already.
    QVERIFY(panel->isWaitingForAnswer());
    const auto evaluation = waitForIq("chatsession-evaluate", kSession, after);
    const auto check = waitForIq("qualitycheck-submit", kSession, after);
    QVERIFY(evaluation && check);
    QVERIFY(evaluation->sequence < check->sequence);
    // The evaluation names the visitor by the bare user name, while the check below carries the
    // full address in "fulljid".
    QCOMPARE(evaluation->field("userjid"), std::string("visitor-1"));
    // The five part scores add up to the total: 25 + 20 + 25 + 10 + 15 = 95. The 20 belongs to the
    // level clicked above.
    const std::vector<std::pair<std::string, std::string>> sent = {{"fulljid", visitorJid(m_rig, "visitor-1")},
                                                                   {"checktype", "0"},
                                                                   {"agentname", "agent1"},
                                                                   {"checkscoretype", "0"},
                                                                   {"totalscore", "95"},
                                                                   {"servicespacscore", "25"},
                                                                   {"explaintechscore", "20"},
                                                                   {"busisolutionscore", "25"},
                                                                   {"wordcorrectscore", "10"},
                                                                   {"serviceefficiency", "15"}};
    for (const auto& [name, value] : sent)
        QCOMPARE(QString::fromStdString(check->field(name)), QString::fromStdString(value));
    QCOMPARE(check->field("subject"), evaluation->field("subject"));
    // Two empty subjects would compare equal too, so the line above proves little without this
    // one.
    QVERIFY(!check->field("subject").empty());
    // The stand-in records the request before its ledger takes the check.
    QTRY_COMPARE_WITH_TIMEOUT(m_tools->state().checks.count(kSession), std::size_t(1), kWait);
    // The dialog is hidden, not destroyed, so the pointers to it and its panel stay usable here
    // and the next slot can still ask for it.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), kWait);
    QVERIFY(!panel->isWaitingForAnswer());

    // The service's confirmation reloads the checker's chat-session and leave-message pages
    // (not its check records, nor the agent's pages).
    QVERIFY(waitForPages(pagesBefore, 2));
    QCOMPARE(pagesAfter(pagesBefore), QStringList({"checkerquerychatsessions", "checkerqueryleavemsg"}));
}

void QualityCheckFlowTest::visitorOfAnotherDomainOpensNothing()
{
    const long after = m_rig.standIn().lastSequence();
    QWebView* view = checker()->pageTab(0)->webView();
    QVERIFY(view);
    // The page's own script names a visitor of another domain.
    view->page()->mainFrame()->evaluateJavaScript(
        "agentCall('slotCallChatSessionFromJavascript',['a@evil.example','web','S-900']);"
        "agentCall('slotCallLeaveMesssageFromJavascript',['a@evil.example','web','S-901','x','y']);");
    QVERIFY(testsupport::settleOnRig(m_rig.standIn()) > 0); // a request the calls made is in by now
    QVERIFY(testsupport::readAllOnRig(m_rig)); // and its answer read
    // The scoring slot has made this dialog, so only its visibility is in question. The
    // leave-message window may never have been made, hence the null test on the next line.
    QVERIFY(!checker()->madeCheckSessionDialog()->isVisible());
    QVERIFY(!checker()->madeCheckLeavemsgWindow() || !checker()->madeCheckLeavemsgWindow()->isVisible());
    const auto opened = [after](const Stanza& s) {
        // The sequence test is needed because the scoring slot has already sent two of these
        // requests.
        return s.sequence > after &&
            (s.element == "chatsession-detail" || s.element == "chatsession-msg" ||
             s.element == "leavemessage-replyquery");
    };
    QVERIFY(m_rig.standIn().received(opened).empty());
}

void QualityCheckFlowTest::agentComplainsAfterAReCheck()
{
    QTest::mouseClick(qualityPage()->agentButton(), Qt::LeftButton);
    QCOMPARE(qualityPage()->currentSide(), 1);
    // The page is made current first, because clickPageLink sends real mouse events to its view.
    agent()->setCurrentIndex(2);
    long after = m_rig.standIn().lastSequence();
    QVERIFY(clickPageLink(agent()->pageTab(2), "visitor-1", "record"));
    QTRY_VERIFY_WITH_TIMEOUT(agent()->madeCheckRecordDialog() && agent()->madeCheckRecordDialog()->isVisible(), kWait);
    ChatQualityAgentCheckRecordDialog* window = agent()->madeCheckRecordDialog();
    QCOMPARE(window->visitorJid(), QString::fromStdString(visitorJid(m_rig, "visitor-1")));
    // The five queries, in order, for the session shown.
    std::vector<long> order;
    for (const char* element :
         {"chatsession-detail", "chatsession-msg", "chatsession-query", "qualitycheck-query", "qualityrecheck-query"}) {
        // Every search starts from the same mark, so finding the queries one after another proves
        // no order; their sequence numbers are compared after the loop.
        const auto query = waitForIq(element, kSession, after);
        QVERIFY2(query, element);
        order.push_back(query->sequence);
    }
    QVERIFY(std::is_sorted(order.begin(), order.end()));
    ChatQualityAgentViewSessionDetailWidget* record = window->recordWidget();
    // Row 2 shows the total score, here the 95 filed by the scoring slot. value() returns an empty
    // string while the row is missing, so the macro can go on trying.
    QTRY_COMPARE_WITH_TIMEOUT(record->checkPane()->values().value(2), QString("95"), kWait);
    QVERIFY(testsupport::readAllOnRig(m_rig)); // the re-check answer (the session id alone) has come too
    QVERIFY2(!record->complainButton()->isEnabled(), "a check without a re-check");

    // A re-check of the session (the service's second check) makes "complain" usable.
    m_tools->update([](standin::AgentToolsState& state) {
        // A copy of the filed check with another agent and total. at() throws when the session has
        // no check, so this relies on the scoring slot.
        standin::Attributes recheck = state.checks.at(kSession);
        recheck["agentname"] = "agent2";
        recheck["totalscore"] = "90";
        state.rechecks[kSession] = recheck;
    });
    // Closing the window and clicking the link again makes it query afresh, which brings in the
    // re-check. The same dialog object is shown again, so `window` and `record` stay valid.
    window->close();
    after = m_rig.standIn().lastSequence();
    QVERIFY(clickPageLink(agent()->pageTab(2), "visitor-1", "record"));
    QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(record->complainButton()->isEnabled(), kWait);
    QCOMPARE(record->reCheckPane()->values().value(2), QString("90"));

    QTest::mouseClick(record->complainButton(), Qt::LeftButton);
    ChatQualityAgentViewSessionDetailComplainDialog* complaint = record->complainDialog();
    QVERIFY(complaint->isVisible());
    // A reason of blanks alone counts as empty: it brings up the box and leaves the dialog open.
    complaint->reasonBox()->setPlainText("   ");
    QTest::mouseClick(complaint->okButton(), Qt::LeftButton);
    QTRY_COMPARE(qualitytest::openInformationTexts(), QStringList{QString::fromUtf8("申诉理由不能为空")});
    qualitytest::closeInformationBoxes();
    QVERIFY(complaint->isVisible());
    // The blanks at both ends are deliberate: the request checked below must carry the text
    // exactly as typed.
    complaint->reasonBox()->setPlainText(" The greeting was there. ");
    QTest::mouseClick(complaint->okButton(), Qt::LeftButton);
    const auto sent = waitForIq("qualitycheck-complain", kSession, after);
    QVERIFY(sent);
    QCOMPARE(sent->field("complain"), std::string(" The greeting was there. "));
    QVERIFY(!complaint->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(m_tools->state().complaints.count(kSession), std::size_t(1), kWait);
    // `after` dates from before the attempt with blanks, so a count of one also proves that the
    // attempt sent nothing.
    QCOMPARE(
        m_rig.standIn()
            .received([after](const Stanza& s) { return s.sequence > after && s.element == "qualitycheck-complain"; })
            .size(),
        std::size_t(1));
    window->close();
}

void QualityCheckFlowTest::agentRepliesToALeaveMessage()
{
    agent()->setCurrentIndex(1);
    const long after = m_rig.standIn().lastSequence();
    QVERIFY(clickPageLink(agent()->pageTab(1), "visitor-4", "reply"));
    QTRY_VERIFY_WITH_TIMEOUT(
        agent()->madeLeaveMessageReplyDialog() && agent()->madeLeaveMessageReplyDialog()->isVisible(), kWait);
    ChatQualityAgentLeaveMessageReplyDialog* dialog = agent()->madeLeaveMessageReplyDialog();
    QCOMPARE(dialog->visitorJid(), QString::fromStdString(visitorJid(m_rig, "visitor-4")));
    QCOMPARE(dialog->contentText(), QString("Please call me back"));
    dialog->replyEditor()->setPlainText("We called you at 09:10.");
    // Taken before the submit, so that only the reload it causes is counted at the end.
    const long pagesBefore = lastOfficeRequest();
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);

    const auto reply = waitForIq("leavemessage-reply", "lm-301", after);
    QVERIFY(reply);
    QCOMPARE(reply->field("content"), std::string("We called you at 09:10."));
    // The reply's text goes out twice, as the content and as the subject.
    QCOMPARE(reply->field("subject"), std::string("We called you at 09:10."));
    const auto message = waitFor(
        [](const Stanza& s) {
            // Searches within the body, because the chat message puts a prefix before the reply's
            // text; the full body is compared below.
            return s.kind == "message" && s.body.find("We called you at 09:10.") != std::string::npos;
        },
        after);
    QVERIFY(message);
    QVERIFY(reply->sequence < message->sequence);
    // The chat message's subject is the visitor's address, unlike that of the reply request.
    QCOMPARE(message->subject, "visitor-4@" + m_rig.domain());
    QCOMPARE(QString::fromStdString(message->body), QString::fromUtf8("留言答复: We called you at 09:10."));
    QVERIFY(!dialog->isVisible());
    QTRY_COMPARE(qualitytest::openInformationTexts().size(), 1);
    qualitytest::closeInformationBoxes();
    QVERIFY(waitForPages(pagesBefore, 1));
    // Only the agent's leave-message page loads again, and the tab stays where it was.
    QCOMPARE(pagesAfter(pagesBefore), QStringList{"agentqueryleavemsg"});
    QCOMPARE(agent()->currentIndex(), 1);
}

int main(int argc, char* argv[])
{
    return testsupport::runShellFlowTest<QualityCheckFlowTest>(argc, argv);
}

#include "QualityCheckFlowTest.moc"
