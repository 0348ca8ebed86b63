// The quality page against the back-office stand-in's pages and a hub logged in over the
// fake connection: the role rule, the pages a refresh, the buttons and a confirmed check
// load (counted on the stand-in), the windows that each call of a page's script opens,
// views and windows made on first use, and screenshots in English and Chinese.
#include "support/QualityTestKit.h"

#include "BridgeProbePage.h"

#include "composer/BackOfficeTabView.h"
#include "quality/ChatQualityAgentCheckRecordDialog.h"
#include "quality/ChatQualityAgentLeaveMessageReplyDialog.h"
#include "quality/ChatQualityAgentTabWidget.h"
#include "quality/ChatQualityAgentViewSessionDetailComplainDialog.h"
#include "quality/ChatQualityAgentViewSessionDetailDialog.h"
#include "quality/ChatQualityAgentViewSessionDetailWidget.h"
#include "quality/ChatQualityAgentWidget.h"
#include "quality/ChatQualityCheckWebView.h"
#include "quality/ChatQualityCheckWidget.h"
#include "quality/ChatQualityCheckerChatSessionCheckWidget.h"
#include "quality/ChatQualityCheckerCheckLeavemsgWindow.h"
#include "quality/ChatQualityCheckerCheckSessionDialog.h"
#include "quality/ChatQualityCheckerCheckSessionTabWidget.h"
#include "quality/ChatQualityCheckerTabWidget.h"
#include "quality/ChatQualityCheckerWidget.h"
#include "quality/ChatQualityScoringPanel.h"
#include "quality/QualityPagesTabWidget.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>

#include <memory>

using namespace backofficetest;
using namespace qualitytest;

namespace {

// Returns the common base of the two tab widgets, so data rows can name a side by text. Any text
// other than "checker" means the agent's side. The page owns the widget, so the pointer is good
// only while the page lives.
QualityPagesTabWidget* side(ChatQualityCheckWidget& page, const QString& which)
{
    if (which == QLatin1String("checker"))
        return page.checkerWidget()->tabWidget();
    return page.agentWidget()->tabWidget();
}

long lastRequest(const backoffice::BackOfficeStandIn& office)
{
    const auto requests = office.requests();
    return requests.empty() ? 0 : requests.back().sequence;
}

// The pages loaded after request `after`, sorted: loads started one after the other may reach
// the server in another order.
QStringList sortedPagesLoadedAfter(const backoffice::BackOfficeStandIn& office, long after)
{
    // Sorting makes the comparison independent of arrival order, so it proves which pages were
    // loaded and how often, but not in which order.
    QStringList pages = pagesLoadedAfter(office, after);
    pages.sort();
    return pages;
}

// Returns false when fewer than `count` pages came within ten seconds. A true result means at
// least that many, so callers compare the exact list or size afterwards.
bool waitForPages(const backoffice::BackOfficeStandIn& office, long after, int count)
{
    QDeadlineTimer deadline(10000);
    while (pagesLoadedAfter(office, after).size() < count) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    // The extra wait lets a page that should not load arrive too; without it, the callers' exact
    // comparison could run before a surplus load is logged.
    settle(300);
    return true;
}

// What a page's call opened: the window and the visitor and session it shows.
QString openedWindow(ChatQualityCheckWidget& page)
{
    ChatQualityCheckerTabWidget* checker = page.checkerWidget()->tabWidget();
    ChatQualityAgentTabWidget* agent = page.agentWidget()->tabWidget();
    QStringList opened;
    // The made... calls give null for a window that was never needed, so looking does not create
    // one. A window made earlier and closed since is skipped by the visibility test.
    if (auto* w = checker->madeCheckSessionDialog(); w && w->isVisible())
        opened << QStringLiteral("check session %1 %2 %3")
                      .arg(w->visitorJid(), w->chatSessionId(),
                           QLatin1String(w->tabWidget()->checkWidget()->scoringPanel()->isViewOnly() ? "view"
                                                                                                     : "check"));
    if (auto* w = checker->madeCheckLeavemsgWindow(); w && w->isVisible())
        opened << QStringLiteral("check leavemsg %1 %2 %3").arg(w->visitorJid(), w->sessionId(), w->leaveTime());
    if (auto* w = agent->madeSessionDetailDialog(); w && w->isVisible())
        opened << QStringLiteral("session detail %1 %2").arg(w->visitorJid(), w->chatSessionId());
    if (auto* w = agent->madeLeaveMessageReplyDialog(); w && w->isVisible())
        opened << QStringLiteral("reply %1 %2 %3 %4")
                      .arg(w->visitorJid(), w->sessionId(), w->statusText(), w->replyEditor()->toPlainText());
    if (auto* w = agent->madeCheckRecordDialog(); w && w->isVisible())
        opened << QStringLiteral("check record %1 %2").arg(w->visitorJid(), w->chatSessionId());
    // Nothing open gives an empty string, the expected result of the refused calls. Two open
    // windows give a joined text, so a call that opens one window too many fails as well.
    return opened.join(QStringLiteral("; "));
}

// Closes whichever of the five windows exist. They have different classes, and QMainWindow is the
// base that lets one list hold them; entries are null for windows not made yet.
void closeWindows(ChatQualityCheckWidget& page)
{
    ChatQualityCheckerTabWidget* checker = page.checkerWidget()->tabWidget();
    ChatQualityAgentTabWidget* agent = page.agentWidget()->tabWidget();
    const QList<QMainWindow*> windows = {checker->madeCheckSessionDialog(), checker->madeCheckLeavemsgWindow(),
                                         agent->madeSessionDetailDialog(), agent->madeLeaveMessageReplyDialog(),
                                         agent->madeCheckRecordDialog()};
    for (QMainWindow* window : windows)
        if (window)
            window->close();
}

} // namespace

class ChatQualityCheckWidgetTest : public QObject {
    Q_OBJECT
    backoffice::BackOfficeStandIn m_office;

private slots:
    void initTestCase();
    void init();
    // Must stay the first test. Qt Test runs the slots in the order of declaration, and this one
    // needs a run in which nobody has logged in and no page was requested.
    void builtEmpty();
    void roleRule_data();
    void roleRule();
    void sideButtons();
    void refreshLoadsTheSixPagesOnce();
    void buttonsLoadTheirPages_data();
    void buttonsLoadTheirPages();
    void pageCallsOpenTheirWindows_data();
    void pageCallsOpenTheirWindows();
    void confirmedCheckReloadsTwoCheckerPages();
    void replySentReloadsTheLeaveMessagePage();
    void screenshots_data();
    void screenshots();
    void cleanupTestCase();
};

void ChatQualityCheckWidgetTest::initTestCase()
{
    QVERIFY(useApplicationStyleSheet());
    useLanguage("en");
    QVERIFY(m_office.start());
    backoffice::installDemoAdminPages(m_office);
    QVERIFY(useBackOffice(m_office));
}

// Runs before each test function and each data row. It writes the debug setting back to false,
// because a row of roleRule turns it on and the setting lives in a file that outlasts the row.
void ChatQualityCheckWidgetTest::init()
{
    QVERIFY(writeConfigValue(userIniPath(), "isdebug", "false"));
    // The login happens once, before the first test that needs it: later calls find the workgroup
    // JID filled and skip it. builtEmpty is left out because it tests the page without an
    // identity.
    if (qstrcmp(QTest::currentTestFunction(), "builtEmpty") != 0 && testkit::app().workgroupJid().isEmpty())
        QVERIFY(logIn());
}

// A new page builds its tabs but none of the costly parts: no web view, no window and no request
// until something needs them.
void ChatQualityCheckWidgetTest::builtEmpty()
{
    ChatQualityCheckWidget page;
    page.refreshWebPages(); // no identity yet: nothing loads
    settle(200);
    // Side 0 is the checker's and side 1 the agent's. The checker's side is in front from the
    // start, although neither side button is checked yet.
    QCOMPARE(page.currentSide(), 0);
    QVERIFY(!page.checkerButton()->isChecked());
    QVERIFY(!page.agentButton()->isChecked());
    QVERIFY(page.findChildren<QWebView*>().isEmpty());
    QVERIFY(!page.checkerWidget()->tabWidget()->madeCheckSessionDialog());
    QVERIFY(!page.agentWidget()->tabWidget()->madeCheckRecordDialog());
    QCOMPARE(page.checkerWidget()->tabWidget()->count(), 3);
    QCOMPARE(page.checkerWidget()->tabWidget()->tabText(2), QStringLiteral("query qualitycheck"));
    QCOMPARE(page.agentWidget()->tabWidget()->tabBar()->metaObject()->className(), "ChatQualityAgentTabBar");
    QCOMPARE(int(m_office.requests().size()), 0);
}

// A new page starts on side 0, so a 1 in the side column means that the role moved it. The last
// column tells whether the two side buttons can be seen.
void ChatQualityCheckWidgetTest::roleRule_data()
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
    QTest::newRow("cooperator: side kept") << "4" << false << 0 << false;
    QTest::newRow("system administrator") << "5" << false << 0 << true;
    // The role is matched as text and not as a number: "01" does not act like "1", which would
    // have moved the page to side 1.
    QTest::newRow("longer text matches none") << "01" << false << 0 << false;
    QTest::newRow("empty") << "" << false << 0 << false;
    // With debug on, role "0" no longer switches to the agent's side or hides the buttons; compare
    // the first row, which has the same role.
    QTest::newRow("debug: nothing changes") << "0" << true << 0 << true;
    // clang-format on
}

void ChatQualityCheckWidgetTest::roleRule()
{
    QFETCH(QString, role);
    QFETCH(bool, debug);
    QFETCH(int, side);
    QFETCH(bool, buttonsShown);
    // Written before the page is built and before the role arrives, so the setting is in place
    // whichever of the two moments reads it.
    QVERIFY(writeConfigValue(userIniPath(), "isdebug", debug ? "true" : "false"));
    ChatQualityCheckWidget page;
    // isVisible() is false for a child of a hidden window, so without this the rows that expect
    // visible buttons would fail.
    page.show();
    // The role is announced directly by the application's signal, without a server answer. The
    // checks follow at once, so the page has to react within the emit.
    emit testkit::app().signalRoleType(role);
    QCOMPARE(page.currentSide(), side);
    QCOMPARE(page.checkerButton()->isVisible(), buttonsShown);
    QCOMPARE(page.agentButton()->isVisible(), buttonsShown);
}

// The two buttons exclude each other and choose the side. A role that arrives later must not undo
// the user's choice, as the administrator's role "5" shows here.
void ChatQualityCheckWidgetTest::sideButtons()
{
    ChatQualityCheckWidget page;
    page.show();
    page.agentButton()->click();
    QCOMPARE(page.currentSide(), 1);
    QVERIFY(page.agentButton()->isChecked() && !page.checkerButton()->isChecked());
    emit testkit::app().signalRoleType("5"); // shows the buttons, keeps the side and the checks
    QCOMPARE(page.currentSide(), 1);
    QVERIFY(page.agentButton()->isVisible() && page.agentButton()->isChecked());
    page.checkerButton()->click();
    QCOMPARE(page.currentSide(), 0);
    QVERIFY(page.checkerButton()->isChecked() && !page.agentButton()->isChecked());
}

void ChatQualityCheckWidgetTest::refreshLoadsTheSixPagesOnce()
{
    ChatQualityCheckWidget page;
    // Moves one side off its first tab, so the later check can tell that loading in the background
    // leaves the current tab alone.
    page.agentWidget()->tabWidget()->setCurrentIndex(2);
    const long before = lastRequest(m_office);
    page.refreshWebPages();
    // Three pages for each side, loaded although only one tab of one side can be in front.
    QVERIFY(waitForPages(m_office, before, 6));
    QCOMPARE(sortedPagesLoadedAfter(m_office, before),
             QStringList({"agentquerychatsessions", "agentqueryleavemsg", "agentqueryqualitychecker",
                          "checkerquerychatsessions", "checkerqueryleavemsg", "checkerqueryqualitychecker"}));
    QCOMPARE(page.findChildren<ChatQualityCheckWebView*>().size(), 6);
    QCOMPARE(page.agentWidget()->tabWidget()->currentIndex(), 2);
    QCOMPARE(page.checkerWidget()->tabWidget()->currentIndex(), 0);

    // A second press (after the first one's pages came) loads the six again.
    const long again = lastRequest(m_office);
    page.refreshWebPages();
    QVERIFY(waitForPages(m_office, again, 6));
    QCOMPARE(pagesLoadedAfter(m_office, again).size(), 6);
    // Still six views after twelve loads: a refresh reuses the view of each page and does not make
    // another.
    QCOMPARE(page.findChildren<QWebView*>().size(), 6);
}

// The number in the middle is both the button's index and the index of the tab it must bring to
// the front.
void ChatQualityCheckWidgetTest::buttonsLoadTheirPages_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("pageName");
    // clang-format off
    QTest::newRow("checker sessions") << "checker" << 0 << "checkerquerychatsessions";
    QTest::newRow("checker leave-messages") << "checker" << 1 << "checkerqueryleavemsg";
    QTest::newRow("checker records") << "checker" << 2 << "checkerqueryqualitychecker";
    QTest::newRow("agent sessions") << "agent" << 0 << "agentquerychatsessions";
    QTest::newRow("agent leave-messages") << "agent" << 1 << "agentqueryleavemsg";
    QTest::newRow("agent records") << "agent" << 2 << "agentqueryqualitychecker";
    // clang-format on
}

void ChatQualityCheckWidgetTest::buttonsLoadTheirPages()
{
    QFETCH(QString, which);
    QFETCH(int, button);
    QFETCH(QString, pageName);
    ChatQualityCheckWidget page;
    QualityPagesTabWidget* tabs = side(page, which);
    // The casts are needed because the two branches have different pointer types, and the
    // conditional operator does not look for their common base by itself.
    QualitySideWidget* sideWidget = which == "checker" ? static_cast<QualitySideWidget*>(page.checkerWidget())
                                                       : static_cast<QualitySideWidget*>(page.agentWidget());
    // Starts on a tab other than the expected one: tab 1 for button 0, tab 0 for buttons 1 and 2.
    // Otherwise the index check would pass without the click having switched anything.
    tabs->setCurrentIndex(button == 0 ? 1 : 0);
    const long before = lastRequest(m_office);
    sideWidget->button(button)->click();
    QVERIFY(waitForPages(m_office, before, 1));
    QCOMPARE(pagesLoadedAfter(m_office, before), QStringList{pageName});
    QCOMPARE(tabs->currentIndex(), button);
    // One view in the whole page shows that the other five tabs stayed without one.
    QCOMPARE(page.findChildren<QWebView*>().size(), 1);
}

void ChatQualityCheckWidgetTest::pageCallsOpenTheirWindows_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("opened");
    // clang-format off
    QTest::newRow("checker: check a session") << "checker" << 0 << "slotCallChatSessionFromJavascript" << QStringList{"visitor-1", "web", "S1"} << "check session visitor-1@xmpp.test/web S1 check";
    QTest::newRow("checker: quality check is the same") << "checker" << 2 << "slotCallQualityCheckFromJavascript" << QStringList{"visitor-2", "android", "S2"} << "check session visitor-2@xmpp.test/android S2 check";
    QTest::newRow("checker: view a check") << "checker" << 2 << "slotCallViewQualityCheckFromJavascript" << QStringList{"visitor-3", "web", "S3"} << "check session visitor-3@xmpp.test/web S3 view";
    // The script finds the method by its exact name, so the three s in "Messsage" are part of the
    // interface with the pages. The checker's version takes five arguments and the agent's takes
    // eight.
    QTest::newRow("checker: leave-message") << "checker" << 1 << "slotCallLeaveMesssageFromJavascript" << QStringList{"visitor-4", "web", "LM1", "call me", "2026-12-01 18:00:00"} << "check leavemsg visitor-4@xmpp.test/web LM1 2026-12-01 18:00:00";
    QTest::newRow("agent: session detail") << "agent" << 0 << "slotCallChatSessionFromJavascript" << QStringList{"visitor-1", "web", "S4"} << "session detail visitor-1@xmpp.test/web S4";
    QTest::newRow("agent: reply") << "agent" << 1 << "slotCallLeaveMesssageFromJavascript" << QStringList{"visitor-5", "web", "LM2", "2026-12-01", "138", "parcel?", "0", "agent1"} << "reply visitor-5@xmpp.test/web LM2 unreply ";
    QTest::newRow("agent: view a reply") << "agent" << 1 << "slotCallLeaveMessageViewFromJavascript" << QStringList{"visitor-6", "web", "LM3", "2026-12-01", "138", "invoice?", "1", "sent", "agent1"} << "reply visitor-6@xmpp.test/web LM3 replyed sent";
    QTest::newRow("agent: check record") << "agent" << 2 << "slotCallQualityCheckFromJavascript" << QStringList{"visitor-7", "web", "S5"} << "check record visitor-7@xmpp.test/web S5";
    // The name is to become the part before the @, so one that brings its own @ would name a user
    // of another domain. A slash, in the name or in the client, would likewise shift the parts of
    // the JID.
    QTest::newRow("a user name with a domain") << "checker" << 0 << "slotCallChatSessionFromJavascript" << QStringList{"a@evil.example", "web", "S6"} << "";
    QTest::newRow("a user name with a resource") << "agent" << 2 << "slotCallQualityCheckFromJavascript" << QStringList{"a/b", "web", "S7"} << "";
    QTest::newRow("an empty user name") << "agent" << 0 << "slotCallChatSessionFromJavascript" << QStringList{"", "web", "S8"} << "";
    QTest::newRow("an empty session") << "checker" << 1 << "slotCallLeaveMesssageFromJavascript" << QStringList{"visitor-1", "web", "", "x", "y"} << "";
    QTest::newRow("a client with a slash") << "agent" << 1 << "slotCallLeaveMesssageFromJavascript" << QStringList{"visitor-1", "web/x", "LM4", "t", "m", "c", "r", "a"} << "";
    // The agent's side has this method, as a row above shows, but the checker's page must not
    // reach it: a page sees only the calls of its own side.
    QTest::newRow("another side's method") << "checker" << 0 << "slotCallLeaveMessageViewFromJavascript" << QStringList{"visitor-1", "web", "LM5", "t", "m", "c", "r", "rc", "a"} << "";
    // clang-format on
}

void ChatQualityCheckWidgetTest::pageCallsOpenTheirWindows()
{
    QFETCH(QString, which);
    QFETCH(int, tab);
    QFETCH(QString, method);
    QFETCH(QStringList, arguments);
    QFETCH(QString, opened);
    ChatQualityCheckWidget page;
    QualityPagesTabWidget* tabs = side(page, which);
    backoffice::BridgeProbe probe;
    std::vector<std::string> args;
    for (const QString& argument : arguments)
        args.push_back(argument.toStdString());
    probe.calls = {{method.toStdString(), args}};
    // The path is taken from the tab itself, so the probe is served exactly where this tab will
    // look for its page.
    m_office.setPage("/admin/" + tabs->pageTab(tab)->pageName().toStdString() + ".php",
                     backoffice::bridgeProbePage(probe));
    // Noted before the load, so that anything a call sends, even while the page is still loading,
    // falls into the checked range.
    const std::size_t before = testkit::server().sentCount();
    QVERIFY(tabs->loadPageTab(tab));
    // The probe reports through its title, and "calls=" in it tells that the script got as far as
    // its call.
    QVERIFY(waitForTitle(tabs->pageTab(tab)->webView(), "calls="));
    // Proves that the script saw the bridge object. Without this check, the rows that expect no
    // window would also pass when the bridge is missing altogether.
    QVERIFY2(tabs->pageTab(tab)->webView()->title().startsWith("bridge=object;"),
             qPrintable(tabs->pageTab(tab)->webView()->title()));
    settle(100);
    QCOMPARE(openedWindow(page), opened);
    if (opened.isEmpty())
        QVERIFY2(workgroupRequestsSince(before).isEmpty(), "a refused call sends nothing");
    closeWindows(page);
    backoffice::installDemoAdminPages(m_office);
}

// The service's confirmation alone triggers the reload; no form is open and nothing was submitted
// here. The exact list shows that the third checker page and the agent's pages are left alone.
void ChatQualityCheckWidgetTest::confirmedCheckReloadsTwoCheckerPages()
{
    ChatQualityCheckWidget page;
    page.checkerWidget()->tabWidget()->setCurrentIndex(2);
    const long before = lastRequest(m_office);
    answer("<qualitycheck-submit sessionid='S9'/>");
    QVERIFY(waitForPages(m_office, before, 2));
    QCOMPARE(sortedPagesLoadedAfter(m_office, before),
             QStringList({"checkerquerychatsessions", "checkerqueryleavemsg"}));
    QCOMPARE(page.checkerWidget()->tabWidget()->currentIndex(), 2);
}

// Sending a reply changes the list of leave-messages, so that page, tab 1, is loaded again while
// the agent stays on tab 0.
void ChatQualityCheckWidgetTest::replySentReloadsTheLeaveMessagePage()
{
    ChatQualityCheckWidget page;
    ChatQualityAgentTabWidget* agent = page.agentWidget()->tabWidget();
    agent->setCurrentIndex(0);
    // Calls the slot directly instead of through a page's script, so no page has been loaded when
    // the requests are counted.
    agent->slotCallLeaveMesssageFromJavascript("visitor-5", "web", "LM7", "t", "138", "parcel?", "0", "agent1");
    ChatQualityAgentLeaveMessageReplyDialog* dialog = agent->madeLeaveMessageReplyDialog();
    QVERIFY(dialog && dialog->isVisible());
    dialog->replyEditor()->setPlainText("on its way");
    const long before = lastRequest(m_office);
    dialog->submitButton()->click();
    QVERIFY(waitForPages(m_office, before, 1));
    QCOMPARE(pagesLoadedAfter(m_office, before), QStringList{"agentqueryleavemsg"});
    QCOMPARE(agent->currentIndex(), 0);
    // This class has no cleanup() that closes boxes, so the notice about the sent reply is removed
    // here.
    closeInformationBoxes();
}

void ChatQualityCheckWidgetTest::screenshots_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("checkerButton");
    QTest::addColumn<QString>("submit");
    // clang-format off
    QTest::newRow("en") << "en" << "checker" << "submit";
    QTest::newRow("zh") << "zh" << QString::fromUtf8("质检人") << QString::fromUtf8("提交");
    // clang-format on
}

// Besides saving pictures, checks translated texts and the form after a refused check. The windows
// are filled by scripted answers, so the pictures show the same data in both languages.
void ChatQualityCheckWidgetTest::screenshots()
{
    QFETCH(QString, language);
    QFETCH(QString, checkerButton);
    QFETCH(QString, submit);
    // Declared outside the if and before the page, so the Chinese texts stay loaded for the whole
    // row and are released only after the page is gone.
    std::unique_ptr<ChineseTexts> chinese;
    if (language == "zh") {
        chinese = std::make_unique<ChineseTexts>();
        QVERIFY(chinese->isLoaded());
    }
    const QString folder = artifactFolder("quality");
    ChatQualityCheckWidget page;
    page.resize(1160, 640);
    // This role makes both side buttons visible, so that they appear in the pictures.
    emit testkit::app().signalRoleType("5");
    QCOMPARE(page.checkerButton()->text(), checkerButton);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.refreshWebPages();
    // A refresh starts six loads; only the two pages that are photographed have to be complete,
    // and their titles tell when they are.
    QVERIFY(waitForTitle(page.checkerWidget()->tabWidget()->pageTab(0)->webView(), "Chat sessions to check"));
    QVERIFY(waitForTitle(page.agentWidget()->tabWidget()->pageTab(1)->webView(), "Leave-messages"));
    settle(300);
    QVERIFY(page.grab().save(QString("%1/quality-checker-page-%2.png").arg(folder, language)));
    page.agentButton()->click();
    page.agentWidget()->tabWidget()->setCurrentIndex(1);
    settle(200);
    QVERIFY(page.grab().save(QString("%1/quality-agent-page-%2.png").arg(folder, language)));

    // The scoring form, as the checker page's "check" link opens it, with the session's answers.
    ChatQualityCheckerTabWidget* checker = page.checkerWidget()->tabWidget();
    // requestId() searches from here for the form's own queries, so it has to be taken before the
    // call that opens the form.
    const std::size_t opened = testkit::server().sentCount();
    checker->slotCallChatSessionFromJavascript("visitor-1", "web", "20240105093012");
    ChatQualityCheckerCheckSessionDialog* check = checker->madeCheckSessionDialog();
    QVERIFY(check);
    // The form takes only the answers to its own queries.
    answerTo(requestId(opened, "<chatsession-detail"),
             "<chatsession-detail chatsessionid='20240105093012' starttime='2024-01-05 09:30:12' "
             "endtime='2024-01-05 09:41:02' fromclient='web' ip='10.0.0.7' agentname='agent1' transferagentname='' "
             "subject='Billing' evaluation='Satisfied'/>");
    // Both messages answer the same query, so the id is looked up once and used twice.
    const std::string messages = requestId(opened, "<chatsession-msg");
    answerTo(messages, "<chatsession-msg chatsessionid='20240105093012' timestamp='2024-01-05 09:30:20' "
                       "sendername='visitor-1' msgbody='My bill shows two charges for December.'/>");
    answerTo(messages, "<chatsession-msg chatsessionid='20240105093012' timestamp='2024-01-05 09:31:05' "
                       "sendername='agent1' msgbody='Let me check that for you: one of them is a refund pending.'/>");
    settleAnswers();
    ChatQualityScoringPanel* panel = check->tabWidget()->checkWidget()->scoringPanel();
    QCOMPARE(panel->submitButton()->text(), submit);
    // The option buttons are found by object name, and "2" is unique only within its group, which
    // is why the group is looked up first.
    panel->findChild<QGroupBox*>("explainTechGroup")->findChild<QAbstractButton*>("2")->click();
    // Leaves a maximized state, if there is one, so that the fixed size on the next line takes
    // effect and the pictures have the same dimensions.
    check->showNormal();
    check->resize(1280, 800);
    settle(200);
    QVERIFY(check->grab().save(QString("%1/quality-scoring-form-%2.png").arg(folder, language)));
    // The service refuses the check: the window reports it and keeps the form.
    const std::size_t beforeSubmit = testkit::server().sentCount();
    panel->submitButton()->click();
    // A submit sends two requests. Both are awaited before the refusal, which goes to the id of
    // the last submit.
    QVERIFY(waitForRequests(beforeSubmit, 2));
    refuse(lastSubmitId(beforeSubmit));
    settleAnswers();
    QVERIFY(check->isVisible());
    // After a refusal the checker must be able to try again, so the form stays open with its
    // button usable and a status text.
    QVERIFY(panel->submitButton()->isEnabled());
    QVERIFY(!panel->statusText().isEmpty());
    if (language == "zh")
        QVERIFY2(panel->statusText().startsWith(QString::fromUtf8("服务器拒绝了本次质检")),
                 qPrintable(panel->statusText()));
    auto* statusLabel = panel->findChild<QLabel*>("submitStatusLabel");
    QVERIFY(statusLabel && statusLabel->isVisible());
    // Climbs from the panel through its parents and scrolls each scroll area on the way, as the
    // label is visible to Qt even when scrolled out of view. Half the viewport height is
    // subtracted to centre it: a label at 900 in a viewport 600 high gives 600. The scroll bar
    // limits values outside its range.
    for (QWidget* up = panel->parentWidget(); up; up = up->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(up))
            scroll->verticalScrollBar()->setValue(statusLabel->mapTo(scroll->widget(), QPoint()).y() -
                                                  scroll->viewport()->height() / 2);
    settle(200);
    QVERIFY(check->grab().save(QString("%1/quality-scoring-refused-%2.png").arg(folder, language)));
    check->close();

    checker->slotCallLeaveMesssageFromJavascript("visitor-4", "web", "lm-301", "Please call me back",
                                                 "2024-01-04 18:02");
    ChatQualityCheckerCheckLeavemsgWindow* leave = checker->madeCheckLeavemsgWindow();
    answer("<leavemessage-replyquery sessionid='lm-301' agentname='agent1' subject='s' "
           "content='We called you at 09:10.' timestamp='2024-01-05 09:12'/>");
    settleAnswers();
    leave->showNormal();
    leave->resize(1280, 800);
    settle(200);
    QVERIFY(leave->grab().save(QString("%1/quality-leavemsg-check-%2.png").arg(folder, language)));
    leave->close();

    ChatQualityAgentTabWidget* agent = page.agentWidget()->tabWidget();
    agent->slotCallQualityCheckFromJavascript("visitor-1", "web", "20240105093012");
    ChatQualityAgentCheckRecordDialog* recordWindow = agent->madeCheckRecordDialog();
    // Unlike the scoring form, this window is fed without request ids; its answers carry the
    // session id that the window was opened for.
    answer("<chatsession-detail chatsessionid='20240105093012' starttime='2024-01-05 09:30:12' "
           "endtime='2024-01-05 09:41:02' fromclient='web' ip='10.0.0.7' agentname='agent1' transferagentname='' "
           "subject='Billing' evaluation='Satisfied'/>");
    answer("<chatsession-msg chatsessionid='20240105093012' timestamp='2024-01-05 09:30:20' sendername='visitor-1' "
           "msgbody='My bill shows two charges for December.'/>");
    answer("<chatsession-msg chatsessionid='20240105093012' timestamp='2024-01-05 09:31:05' sendername='agent1' "
           "msgbody='Hello! One of them is a refund pending.'/>");
    answer("<chatsession-query chatsessionid='20240105093012' timestamp='2024-01-05 09:42:00' agentname='agent1' "
           "subject='Billing' evaluation='nomal chat' remark=''/>");
    answer("<qualitycheck-query sessionid='20240105093012' fulljid='visitor-1@xmpp.test/web' agentname='checker1' "
           "timestamp='2024-01-06 10:00:00' checkscoretype='0' subject='Billing' totalscore='95' "
           "servicespacscore='25' explaintechscore='20' busisolutionscore='25' wordcorrectscore='10' "
           "serviceefficiency='15' comment='Clear answer'/>");
    // This re-check record is what makes the complain button usable further down; the check record
    // before it would not be enough.
    answer("<qualityrecheck-query sessionid='20240105093012' fulljid='visitor-1@xmpp.test/web' "
           "agentname='checker2' timestamp='2024-01-07 11:00:00' checkscoretype='0' subject='Billing' "
           "totalscore='90' servicespacscore='20' explaintechscore='20' busisolutionscore='25' "
           "wordcorrectscore='10' serviceefficiency='15' comment='Greeting missing'/>");
    settleAnswers();
    recordWindow->resize(1280, 800);
    settle(200);
    QVERIFY(recordWindow->recordWidget()->complainButton()->isEnabled());
    QVERIFY(recordWindow->grab().save(QString("%1/quality-check-record-%2.png").arg(folder, language)));
    recordWindow->recordWidget()->complainButton()->click();
    ChatQualityAgentViewSessionDetailComplainDialog* complaint = recordWindow->recordWidget()->complainDialog();
    // The reason is typed in the row's language, so the Chinese picture holds no English sentence
    // in the box.
    complaint->reasonBox()->setPlainText(language == "zh" ? QString::fromUtf8("问候语已使用，复核有误。")
                                                          : QStringLiteral("The greeting was there."));
    settle(200);
    QVERIFY(complaint->grab().save(QString("%1/quality-complaint-%2.png").arg(folder, language)));
    complaint->close();
    recordWindow->close();

    agent->slotCallLeaveMessageViewFromJavascript("visitor-6", "web", "lm-300", "2024-01-03 08:15", "13800000006",
                                                  "Invoice needed", "1", "Sent by mail today", "agent1");
    ChatQualityAgentLeaveMessageReplyDialog* reply = agent->madeLeaveMessageReplyDialog();
    // Only a check is answered and no re-check, so the picture shows the second pane empty.
    answer("<qualitycheck-query sessionid='lm-300' fulljid='visitor-6@xmpp.test/web' agentname='checker1' "
           "timestamp='2024-01-04 10:00:00' checkscoretype='0' subject='Billing' totalscore='100' "
           "servicespacscore='25' explaintechscore='25' busisolutionscore='25' wordcorrectscore='10' "
           "serviceefficiency='15' comment='Quick reply'/>");
    settleAnswers();
    settle(200);
    QVERIFY(reply->grab().save(QString("%1/quality-leavemsg-reply-%2.png").arg(folder, language)));
    reply->close();

    agent->slotCallChatSessionFromJavascript("visitor-2", "android", "20240105101544");
    ChatQualityAgentViewSessionDetailDialog* detailWindow = agent->madeSessionDetailDialog();
    answer("<chatsession-msg chatsessionid='20240105101544' timestamp='2024-01-05 10:15:50' sendername='visitor-2' "
           "msgbody='Has my parcel left?'/>");
    settleAnswers();
    // The session detail window opens maximized, so it is brought back to normal before the fixed
    // size is set.
    detailWindow->showNormal();
    detailWindow->resize(1280, 800);
    settle(200);
    QVERIFY(detailWindow->grab().save(QString("%1/quality-session-detail-%2.png").arg(folder, language)));
    detailWindow->close();
}

void ChatQualityCheckWidgetTest::cleanupTestCase()
{
    m_office.stop();
}

VELMORA_FAKE_HUB_TEST_MAIN(ChatQualityCheckWidgetTest)
#include "ChatQualityCheckWidgetTest.moc"
