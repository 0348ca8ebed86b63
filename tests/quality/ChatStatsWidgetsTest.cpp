// The statistics page against the back-office stand-in's pages and a hub logged in over the
// fake connection: the role rule, which pages a refresh and the buttons load (counted on the
// stand-in), web views made on first use, and screenshots in English and Chinese.
#include "support/BackOfficeTestKit.h"

#include "quality/BackOfficeTabView.h"
#include "quality/ChatStatsGroupTabWidget.h"
#include "quality/ChatStatsSetWidgets.h"
#include "quality/ChatStatsTabView.h"
#include "quality/ChatStatsWidgets.h"

#include <QPushButton>
#include <QTabBar>

using namespace backofficetest;

namespace {

// The values are compared with currentSet(), which is why the comparisons below write
// int(AdminSet): QCOMPARE wants both sides of one type.
enum Set { AdminSet = 0, AgentSet = 1 };
// Tab positions inside each set's tab widget. They go straight to widget() and setCurrentIndex(),
// so a change in the tab order has to be repeated here.
enum Group { CrmGroup = 0, ChatSessionGroup = 1, AgentGroup = 2 };

QTabWidget* setTabWidget(ChatStatsWidgets& page, int set)
{
    if (set == AdminSet)
        return page.adminWidget()->tabWidget();
    return page.agentWidget()->tabWidget();
}

// The group must be a valid tab position. QTabWidget::widget() gives null outside its range, and
// the callers use the result without a check.
ChatStatsTabView* tabView(ChatStatsWidgets& page, int set, int group)
{
    return qobject_cast<ChatStatsTabView*>(setTabWidget(page, set)->widget(group));
}

// Searches all descendants by object name, so the names passed in must match those set on the
// page's buttons. A renamed button comes back as null.
QPushButton* setButton(ChatStatsWidgets& page, const char* name)
{
    return page.findChild<QPushButton*>(QString::fromLatin1(name));
}

} // namespace

class ChatStatsWidgetsTest : public QObject {
    Q_OBJECT
    backoffice::BackOfficeStandIn m_office;

private slots:
    void initTestCase();
    void init();
    // Qt Test runs the slots in the order declared. This test and the next expect an empty request
    // log and no login, so they have to stay ahead of the tests that log in and load pages.
    void builtEmpty();
    void nothingLoadsBeforeTheIdentity();
    void roleRule_data();
    void roleRule();
    void laterRoleApplies();
    void debugKeepsBothSets();
    void refreshLoadsBothLocationPagesOnce();
    void buttonShowsItsTabAndLoadsItsPage_data();
    void buttonShowsItsTabAndLoadsItsPage();
    void tabBarChoiceLoadsNothing();
    void webViewsMadeOnFirstUse();
    void screenshots_data();
    void screenshots();
    void cleanupTestCase();
};

// Runs once before the tests; a failure here keeps all of them from running. English is set
// because later checks compare tab texts such as "agents stats".
void ChatStatsWidgetsTest::initTestCase()
{
    QVERIFY(useApplicationStyleSheet());
    useLanguage("en");
    QVERIFY(m_office.start());
    backoffice::installDemoAdminPages(m_office);
    QVERIFY(useBackOffice(m_office));
}

// Runs before each test function and again before each data row.
void ChatStatsWidgetsTest::init()
{
    // Undoes the setting that debugKeepsBothSets leaves in the ini file. Without this, the tests
    // after it would run in debug mode, where a role hides no buttons.
    QVERIFY(writeConfigValue(userIniPath(), "isdebug", "false"));
    // The two named tests need the state before login. For the others a login is made only while
    // the workgroup id is empty, so one login serves the rest of the run.
    if (qstrcmp(QTest::currentTestFunction(), "nothingLoadsBeforeTheIdentity") != 0 &&
        qstrcmp(QTest::currentTestFunction(), "builtEmpty") != 0 && testkit::app().workgroupJid().isEmpty())
        QVERIFY(logIn());
}

void ChatStatsWidgetsTest::builtEmpty()
{
    ChatStatsWidgets page;
    QCOMPARE(page.currentSet(), int(AdminSet));
    // The page is never shown in this test, so isVisible() would be false for its buttons in any
    // case. isHidden() tells whether a button was hidden on its own account.
    QVERIFY(!setButton(page, "adminStatsButton")->isHidden());
    QVERIFY(!setButton(page, "agentStatsButton")->isHidden());
    for (int set : {AdminSet, AgentSet}) {
        QCOMPARE(setTabWidget(page, set)->count(), 3);
        QCOMPARE(setTabWidget(page, set)->currentIndex(), 0);
        // Number of statistics per group, indexed by the Group value: 1 + 3 + 5 = 9 for a set, 18
        // for both.
        const int sizes[] = {1, 3, 5};
        for (int group : {CrmGroup, ChatSessionGroup, AgentGroup}) {
            QCOMPARE(tabView(page, set, group)->groupTabWidget()->count(), sizes[group]);
            QCOMPARE(tabView(page, set, group)->groupTabWidget()->currentIndex(), 0);
            QCOMPARE(tabView(page, set, group)->button(0)->icon().isNull(), false);
        }
    }
    // findChildren() searches the whole widget tree, so a web view nested deep inside a tab would
    // be counted too.
    QCOMPARE(page.findChildren<QWebView*>().size(), 0);
    QCOMPARE(setTabWidget(page, AdminSet)->tabText(2), QStringLiteral("agents stats"));
    QCOMPARE(setTabWidget(page, AgentSet)->tabText(2), QStringLiteral("agent stats"));
    QCOMPARE(int(m_office.requests().size()), 0);
}

void ChatStatsWidgetsTest::nothingLoadsBeforeTheIdentity()
{
    ChatStatsWidgets page;
    page.refreshWebPages();
    tabView(page, AgentSet, AgentGroup)->button(4)->click();
    // Gives a wrongly sent request time to arrive. Checked at once, the count could be zero merely
    // because the event loop had not run yet.
    settle(200);
    QCOMPARE(int(m_office.requests().size()), 0);
    // Without an identity not even the view is made, so the refresh and the click both stop before
    // that step.
    QCOMPARE(page.findChildren<QWebView*>().size(), 0);
}

// Where a role is expected to switch the set, setBefore is the opposite set, so a rule that did
// nothing would fail the row. Where the set is kept, both columns are equal.
void ChatStatsWidgetsTest::roleRule_data()
{
    QTest::addColumn<int>("setBefore");
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("buttonsShown");
    QTest::addColumn<int>("setAfter");
    // clang-format off
    QTest::newRow("0 agent: agents' set") << int(AdminSet) << "0" << false << int(AgentSet);
    QTest::newRow("1 workgroup administrator: agents' set") << int(AdminSet) << "1" << false << int(AgentSet);
    QTest::newRow("2 quality checker: administrators' set") << int(AgentSet) << "2" << false << int(AdminSet);
    QTest::newRow("3 checker administrator: administrators' set") << int(AgentSet) << "3" << false << int(AdminSet);
    QTest::newRow("4 cooperator keeps the set (admin)") << int(AdminSet) << "4" << false << int(AdminSet);
    QTest::newRow("4 cooperator keeps the set (agent)") << int(AgentSet) << "4" << false << int(AgentSet);
    // Starts from the agents' set because a new page starts with the administrators'. A role that
    // reset the page to its starting set would therefore be noticed.
    QTest::newRow("5 system administrator: buttons, set kept") << int(AgentSet) << "5" << true << int(AgentSet);
    // Taken by its first character or as a number, "01" would be role 0 or 1 and switch to the
    // agents' set. Staying on AdminSet shows that the whole text is matched.
    QTest::newRow("two characters match no role") << int(AdminSet) << "01" << false << int(AdminSet);
    QTest::newRow("empty matches no role") << int(AgentSet) << "" << false << int(AgentSet);
    QTest::newRow("6 matches no role") << int(AdminSet) << "6" << false << int(AdminSet);
    // clang-format on
}

void ChatStatsWidgetsTest::roleRule()
{
    QFETCH(int, setBefore);
    QFETCH(QString, role);
    QFETCH(bool, buttonsShown);
    QFETCH(int, setAfter);
    ChatStatsWidgets page;
    setButton(page, setBefore == AdminSet ? "adminStatsButton" : "agentStatsButton")->click();
    QCOMPARE(page.currentSet(), setBefore);
    // Emitted directly on the application object, so the role arrives without the hub. The checks
    // follow with no wait, so the page has to react during the emit.
    emit testkit::app().signalRoleType(role);
    QCOMPARE(!setButton(page, "adminStatsButton")->isHidden(), buttonsShown);
    QCOMPARE(!setButton(page, "agentStatsButton")->isHidden(), buttonsShown);
    QCOMPARE(page.currentSet(), setAfter);
}

// One page receives 5, 0, 5. The second 5 brings the buttons back but leaves the agents' set that
// role 0 chose, so showing the buttons does not restore the earlier set.
void ChatStatsWidgetsTest::laterRoleApplies()
{
    ChatStatsWidgets page;
    emit testkit::app().signalRoleType("5");
    QVERIFY(!setButton(page, "adminStatsButton")->isHidden());
    QCOMPARE(page.currentSet(), int(AdminSet));
    emit testkit::app().signalRoleType("0");
    QVERIFY(setButton(page, "adminStatsButton")->isHidden());
    QVERIFY(setButton(page, "agentStatsButton")->isHidden());
    QCOMPARE(page.currentSet(), int(AgentSet));
    emit testkit::app().signalRoleType("5");
    QVERIFY(!setButton(page, "adminStatsButton")->isHidden());
    QCOMPARE(page.currentSet(), int(AgentSet));
}

void ChatStatsWidgetsTest::debugKeepsBothSets()
{
    // Debug mode is on for this text although it isn't exactly "true". It is written before the
    // page is built. Role "0" would otherwise hide the buttons and switch to the agents' set.
    QVERIFY(writeConfigValue(userIniPath(), "isdebug", "true-ish"));
    ChatStatsWidgets page;
    emit testkit::app().signalRoleType("0");
    QVERIFY(!setButton(page, "adminStatsButton")->isHidden());
    QVERIFY(!setButton(page, "agentStatsButton")->isHidden());
    QCOMPARE(page.currentSet(), int(AdminSet));
}

void ChatStatsWidgetsTest::refreshLoadsBothLocationPagesOnce()
{
    ChatStatsWidgets page;
    // The agent is looking at another group of the agents' set.
    setButton(page, "agentStatsButton")->click();
    setTabWidget(page, AgentSet)->setCurrentIndex(ChatSessionGroup);
    // Both sets now stand on a tab other than the locations, so the checks below can tell that a
    // refresh leaves the chosen tabs and the current set alone.
    setTabWidget(page, AdminSet)->setCurrentIndex(AgentGroup);
    // The request log is shared by all tests, so the last sequence number is noted and only later
    // requests count.
    const long after = m_office.lastSequence();
    page.refreshWebPages();
    // Waits for one of the two pages; the settle() after it lets the other arrive, along with any
    // surplus request that would break the exact comparison.
    QVERIFY(waitForRequests(m_office, [&](const HttpRequest& r) {
        return r.sequence > after && r.path == "/admin/statsagentcrmlocation.php";
    }));
    settle();
    // Two views load at once: the requests may reach the server in either order.
    QStringList loaded = pagesLoadedAfter(m_office, after);
    loaded.sort();
    // Sorting keeps duplicates, so a page loaded twice would make the list longer and fail the
    // comparison.
    QCOMPARE(loaded, (QStringList{"statsadmincrmlocation", "statsagentcrmlocation"}));
    QCOMPARE(setTabWidget(page, AgentSet)->currentIndex(), int(ChatSessionGroup));
    QCOMPARE(setTabWidget(page, AdminSet)->currentIndex(), int(AgentGroup));
    QCOMPARE(page.currentSet(), int(AgentSet));

    // Every refresh loads them again.
    const long second = m_office.lastSequence();
    // The wait below uses the new mark, because the request from the first refresh would satisfy a
    // wait on the old one.
    page.refreshWebPages();
    QVERIFY(waitForRequests(m_office, [&](const HttpRequest& r) {
        return r.sequence > second && r.path == "/admin/statsagentcrmlocation.php";
    }));
    settle();
    loaded = pagesLoadedAfter(m_office, second);
    loaded.sort();
    QCOMPARE(loaded, (QStringList{"statsadmincrmlocation", "statsagentcrmlocation"}));
}

// The rows cover each of the nine button positions in at least one set, and position 4 in both.
// The page column is the file name without "/admin/" and ".php".
void ChatStatsWidgetsTest::buttonShowsItsTabAndLoadsItsPage_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("page");
    // clang-format off
    QTest::newRow("agent rate of the agents' set") << int(AgentSet) << int(AgentGroup) << 4 << "statsagentagentrate";
    // The set decides the start of the name and the statistic the rest: "statsadmin" + "agentrate"
    // here, "statsagent" + "agentrate" for the agents' set.
    QTest::newRow("agent rate of the administrators' set") << int(AdminSet) << int(AgentGroup) << 4 << "statsadminagentrate";
    QTest::newRow("quality check scores") << int(AdminSet) << int(AgentGroup) << 0 << "statsadminagentqualitycheckscore";
    QTest::newRow("chat counts") << int(AgentSet) << int(AgentGroup) << 1 << "statsagentagentchatsessioncount";
    QTest::newRow("agents' chat times") << int(AgentSet) << int(AgentGroup) << 2 << "statsagentagentchatsessiontimestamp";
    QTest::newRow("attendance") << int(AdminSet) << int(AgentGroup) << 3 << "statsadminagentcheckon";
    QTest::newRow("chat subjects") << int(AdminSet) << int(ChatSessionGroup) << 0 << "statsadminchatsessionsubject";
    QTest::newRow("chat times") << int(AgentSet) << int(ChatSessionGroup) << 1 << "statsagentchatsessiontimestamp";
    QTest::newRow("chat evaluations") << int(AgentSet) << int(ChatSessionGroup) << 2 << "statsagentchatsessionevaluation";
    QTest::newRow("customer locations") << int(AgentSet) << int(CrmGroup) << 0 << "statsagentcrmlocation";
    // clang-format on
}

void ChatStatsWidgetsTest::buttonShowsItsTabAndLoadsItsPage()
{
    QFETCH(int, set);
    QFETCH(int, group);
    QFETCH(int, button);
    QFETCH(QString, page);
    ChatStatsWidgets stats;
    ChatStatsTabView* view = tabView(stats, set, group);
    long after = m_office.lastSequence();
    view->button(button)->click();
    // Checked before any wait, so the tab must change within the click and not when the page has
    // loaded.
    QCOMPARE(view->groupTabWidget()->currentIndex(), button);
    QVERIFY(waitForRequests(m_office, pageRequest(m_office, page.toStdString())));
    settle(200);
    // Exactly one entry: neither the tab change nor the making of the view may load a further
    // page.
    QCOMPARE(pagesLoadedAfter(m_office, after), QStringList{page});
    QCOMPARE(stats.findChildren<QWebView*>().size(), 1);
    // The view is a child of its own page tab, so Qt deletes it together with that tab.
    QCOMPARE(view->groupTabWidget()->pageTab(button)->webView()->parentWidget(),
             view->groupTabWidget()->pageTab(button));

    // The page that is showing loads again when its button is clicked again.
    after = m_office.lastSequence();
    view->button(button)->click();
    QVERIFY(waitForRequests(m_office, [&](const HttpRequest& r) {
        return r.sequence > after && r.path == "/admin/" + page.toStdString() + ".php";
    }));
    settle(200);
    QCOMPARE(pagesLoadedAfter(m_office, after), QStringList{page});
    // Still one view: the second click loads the page again in the view that exists.
    QCOMPARE(stats.findChildren<QWebView*>().size(), 1);
}

void ChatStatsWidgetsTest::tabBarChoiceLoadsNothing()
{
    ChatStatsWidgets stats;
    ChatStatsGroupTabWidget* group = tabView(stats, AgentSet, AgentGroup)->groupTabWidget();
    const long after = m_office.lastSequence();
    // Chooses through the tab bar, as a user would, and leaves the buttons out. Index 3 differs
    // from the starting index 0, so the choice is a real change.
    group->tabBar()->setCurrentIndex(3);
    setTabWidget(stats, AgentSet)->tabBar()->setCurrentIndex(AgentGroup);
    settle(200);
    QCOMPARE(group->currentIndex(), 3);
    QCOMPARE(pagesLoadedAfter(m_office, after), QStringList());
    QCOMPARE(stats.findChildren<QWebView*>().size(), 0);
}

void ChatStatsWidgetsTest::webViewsMadeOnFirstUse()
{
    ChatStatsWidgets stats;
    QCOMPARE(stats.findChildren<QWebView*>().size(), 0);
    stats.refreshWebPages();
    // One location view for each set. The count is checked without waiting, so the views are made
    // inside the call and do not depend on a page having loaded.
    QCOMPARE(stats.findChildren<QWebView*>().size(), 2);
    stats.refreshWebPages();
    QCOMPARE(stats.findChildren<QWebView*>().size(), 2);
    tabView(stats, AdminSet, ChatSessionGroup)->button(1)->click();
    // The two location views plus the one just opened.
    QCOMPARE(stats.findChildren<QWebView*>().size(), 3);
    // 18 views exist only once every statistic has been opened.
    for (int set : {AdminSet, AgentSet})
        for (int group : {CrmGroup, ChatSessionGroup, AgentGroup})
            for (int index = 0; index < tabView(stats, set, group)->groupTabWidget()->count(); ++index)
                tabView(stats, set, group)->button(index)->click();
    // (1 + 3 + 5) * 2. The loop also clicks the three statistics opened above, whose views are
    // reused; second copies would give 21.
    QCOMPARE(stats.findChildren<QWebView*>().size(), 18);
}

// The language also ends the picture's file name, so the two rows do not overwrite each other.
void ChatStatsWidgetsTest::screenshots_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("adminButton");
    QTest::addColumn<QString>("rateButton");
    // clang-format off
    QTest::newRow("en") << "en" << "admin stats" << "agent rate stats";
    QTest::newRow("zh") << "zh" << QString::fromUtf8("管理员查看") << QString::fromUtf8("客服满意度分析");
    // clang-format on
}

void ChatStatsWidgetsTest::screenshots()
{
    QFETCH(QString, language);
    QFETCH(QString, adminButton);
    QFETCH(QString, rateButton);
    // Declared before the page, so the Chinese texts are in place when the page is built and are
    // destroyed after it. For "en" the pointer stays empty.
    std::unique_ptr<ChineseTexts> chinese;
    if (language == "zh") {
        chinese = std::make_unique<ChineseTexts>();
        QVERIFY(chinese->isLoaded());
    }
    ChatStatsWidgets stats;
    stats.resize(1160, 640);
    // Role 5 shows both buttons, so they appear in the pictures, and keeps the administrators' set
    // a new page starts with.
    emit testkit::app().signalRoleType("5");
    QCOMPARE(setButton(stats, "adminStatsButton")->text(), adminButton);
    QCOMPARE(tabView(stats, AdminSet, AgentGroup)->button(4)->text(), rateButton);
    stats.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stats));
    const QString folder = artifactFolder("quality");

    stats.refreshWebPages();
    QVERIFY(waitForTitle(tabView(stats, AdminSet, CrmGroup)->groupTabWidget()->pageTab(0)->webView(),
                         "Customer locations"));
    // The title can arrive before the page is fully painted, so the picture is taken a little
    // later.
    settle(300);
    QVERIFY(stats.grab().save(QString("%1/stats-customer-locations-%2.png").arg(folder, language)));

    // The outer tab is selected explicitly so that the group is in the picture; the click then
    // picks the statistic inside it and makes the view that the next wait needs.
    setTabWidget(stats, AdminSet)->setCurrentIndex(AgentGroup);
    tabView(stats, AdminSet, AgentGroup)->button(4)->click();
    QVERIFY(waitForTitle(tabView(stats, AdminSet, AgentGroup)->groupTabWidget()->pageTab(4)->webView(),
                         "Satisfaction per agent"));
    settle(300);
    QVERIFY(stats.grab().save(QString("%1/stats-agent-rate-%2.png").arg(folder, language)));
}

// Runs once after the last test, also when some of them have failed.
void ChatStatsWidgetsTest::cleanupTestCase()
{
    m_office.stop();
}

// The Q_OBJECT class is declared in a .cpp file, so its moc output has to be included after it, as
// the next line does.
VELMORA_FAKE_HUB_TEST_MAIN(ChatStatsWidgetsTest)
#include "ChatStatsWidgetsTest.moc"
