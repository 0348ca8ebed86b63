// The CRM page against the back-office stand-in's pages and a hub logged in over the fake
// connection (whose identity reply carries no web token): what each button and a switch to
// the page load (counted on the stand-in), web views made on first use, screenshots.
#include "support/BackOfficeTestKit.h"

#include "composer/BackOfficeTabView.h"
#include "visitor/ChatCRMTabBar.h"
#include "visitor/ChatCRMTabView.h"
#include "visitor/ChatCRMTabWidget.h"
#include "visitor/ChatCRMWebView.h"
#include "visitor/ChatCRMWidget.h"

#include <QPushButton>

using namespace backofficetest;

namespace {

// The tests rely on the order in which findChildren() meets the buttons: 0 evaluations, 1
// customers, 2 blocked, the same as the tabs. An index past the end gives a null pointer.
QPushButton* button(ChatCRMWidget& page, int index)
{
    return page.findChildren<QPushButton*>().value(index);
}

} // namespace

class ChatCRMWidgetTest : public QObject {
    Q_OBJECT
    backoffice::BackOfficeStandIn m_office;

    // Clicks, then waits for the page's request and a moment more.
    QStringList loadsOf(const std::function<void()>& action, const char* expected)
    {
        const long after = m_office.lastSequence();
        action();
        // For "crmcrm" the path awaited is /admin/crmcrm.php. If it does not come, the list
        // returned holds a text that equals no page name, so the caller's comparison fails and
        // shows why.
        if (!waitForRequests(m_office, [&](const HttpRequest& r) {
                return r.sequence > after && r.path == std::string("/admin/") + expected + ".php";
            }))
            return {QStringLiteral("nothing loaded")};
        // Without this pause a second, unwanted load could arrive after the list was taken and go
        // unnoticed.
        settle(200);
        return pagesLoadedAfter(m_office, after);
    }

    // Chooses a tab as the agent does on the tab bar: a page never loaded loads then, once.
    bool choose(ChatCRMWidget& page, int index)
    {
        static const char* const names[] = {"crmchatevaluation", "crmcrm", "crmblocked"};
        // A tab with a web view has had its page loaded, so choosing it requests nothing and
        // loadsOf() would wait in vain.
        if (page.tabWidget()->pageTab(index)->webView()) {
            page.tabWidget()->tabBar()->setCurrentIndex(index);
            return true;
        }
        // The whole list is compared, so a page loaded twice fails just as one not loaded at all.
        return loadsOf([&] { page.tabWidget()->tabBar()->setCurrentIndex(index); }, names[index]) ==
            QStringList{names[index]};
    }

private slots:
    void initTestCase();
    void init();
    // Qt Test runs these slots in the order declared, and a login lasts for the tests after it.
    // This test and the next need the time before the login and an empty request record, so they
    // must stay first.
    void builtEmpty();
    void nothingLoadsBeforeTheIdentity();
    void buttonsLoadTheirPages_data();
    void buttonsLoadTheirPages();
    void evaluationPageOnEverySwitch();
    void blockedTwiceLoadsTwice();
    void tabBarChoiceLoadsAPageNeverLoaded();
    void noTokenStillAFullAddress();
    void screenshots_data();
    void screenshots();
    void cleanupTestCase();
};

void ChatCRMWidgetTest::initTestCase()
{
    QVERIFY(useApplicationStyleSheet());
    useLanguage("en");
    // This has to be set before init() logs in for the first time. The jid's "wg1" and the empty
    // token are what noTokenStillAFullAddress() later finds in the address.
    testkit::server().setAnswer(
        "<query-workgroup",
        "<iq type='result' id='{id}' from='workgroup.xmpp.test'><query-workgroup "
        "xmlns='http://jabber.org/protocol/workgroup'><item jid='wg1@workgroup.xmpp.test' max_chats='5' "
        "nickname='Support' token='' type='0'/></query-workgroup></iq>");
    QVERIFY(m_office.start());
    backoffice::installDemoAdminPages(m_office);
    QVERIFY(useBackOffice(m_office));
}

// The first test that needs the identity logs in; later ones find the workgroup jid set and skip
// it. A test run alone by name therefore still gets its login.
void ChatCRMWidgetTest::init()
{
    const char* test = QTest::currentTestFunction();
    if (qstrcmp(test, "builtEmpty") != 0 && qstrcmp(test, "nothingLoadsBeforeTheIdentity") != 0 &&
        testkit::app().workgroupJid().isEmpty())
        QVERIFY(logIn());
}

void ChatCRMWidgetTest::builtEmpty()
{
    ChatCRMWidget page;
    ChatCRMTabWidget* tabs = page.tabWidget();
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->currentIndex(), 0);
    QVERIFY(qobject_cast<ChatCRMTabBar*>(tabs->tabBar()));
    const QStringList texts{"chatEvaluate", "searchCRM", "blocked"};
    const QStringList pages{"crmchatevaluation", "crmcrm", "crmblocked"};
    for (int index = 0; index < 3; ++index) {
        QCOMPARE(tabs->tabText(index), texts[index]);
        QVERIFY(qobject_cast<ChatCRMTabView*>(tabs->widget(index)));
        QCOMPARE(tabs->pageTab(index)->pageName(), pages[index]);
        QVERIFY(button(page, index)->isFlat());
    }
    QCOMPARE(button(page, 2)->text(), QStringLiteral("Blocked"));
    QCOMPARE(page.findChildren<QWebView*>().size(), 0);
    // Counts the whole record, which holds only because no earlier step has loaded a page.
    QCOMPARE(int(m_office.requests().size()), 0);
}

void ChatCRMWidgetTest::nothingLoadsBeforeTheIdentity()
{
    ChatCRMWidget page;
    page.slotChatEvaluateButtonClicked();
    button(page, 2)->click();
    // Gives a wrongly sent request time to arrive before the count is checked.
    settle(200);
    QCOMPARE(int(m_office.requests().size()), 0);
    QCOMPARE(page.findChildren<QWebView*>().size(), 0);
}

void ChatCRMWidgetTest::buttonsLoadTheirPages_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("pageName");
    // clang-format off
    QTest::newRow("chatEvaluate") << 0 << "crmchatevaluation";
    QTest::newRow("searchCRM") << 1 << "crmcrm";
    QTest::newRow("Blocked") << 2 << "crmblocked";
    // clang-format on
}

void ChatCRMWidgetTest::buttonsLoadTheirPages()
{
    QFETCH(int, index);
    QFETCH(QString, pageName);
    ChatCRMWidget page;
    // Index 0 gives tab 1, 1 gives 2 and 2 gives 1: never the button's own tab and never tab 0, so
    // the click below has to change the tab.
    QVERIFY(choose(page, index % 2 + 1)); // another tab than the button's and the first one shown
    QCOMPARE(loadsOf([&] { button(page, index)->click(); }, qPrintable(pageName)), QStringList{pageName});
    QCOMPARE(page.tabWidget()->currentIndex(), index);
    // One view per page loaded: the chosen tab's and the button's, each in its own tab.
    const QList<ChatCRMWebView*> views = page.findChildren<ChatCRMWebView*>();
    QCOMPARE(views.size(), 2);
    QVERIFY(page.tabWidget()->pageTab(index)->webView());
    QCOMPARE(page.tabWidget()->pageTab(index)->webView()->parentWidget(), page.tabWidget()->widget(index));
}

void ChatCRMWidgetTest::evaluationPageOnEverySwitch()
{
    // What the main window calls whenever the agent switches to the CRM page.
    ChatCRMWidget page;
    QVERIFY(choose(page, 2));
    QCOMPARE(loadsOf([&] { page.slotChatEvaluateButtonClicked(); }, "crmchatevaluation"),
             QStringList{"crmchatevaluation"});
    QCOMPARE(page.tabWidget()->currentIndex(), 0);
    QVERIFY(choose(page, 1));
    // By now the evaluation page has its view from the first call, and it must still load again.
    // This is the difference from a choice on the tab bar, which loads a page only once.
    QCOMPARE(loadsOf([&] { page.slotChatEvaluateButtonClicked(); }, "crmchatevaluation"),
             QStringList{"crmchatevaluation"});
    QCOMPARE(page.tabWidget()->currentIndex(), 0);
}

void ChatCRMWidgetTest::blockedTwiceLoadsTwice()
{
    ChatCRMWidget page;
    const long after = m_office.lastSequence();
    const RequestMatch blocked = [&](const HttpRequest& r) {
        return r.sequence > after && r.path == "/admin/crmblocked.php";
    };
    button(page, 2)->click();
    QVERIFY(waitForRequests(m_office, blocked, 1));
    button(page, 2)->click();
    QVERIFY(waitForRequests(m_office, blocked, 2));
    settle(200);
    QCOMPARE(pagesLoadedAfter(m_office, after), (QStringList{"crmblocked", "crmblocked"}));
    QCOMPARE(page.findChildren<QWebView*>().size(), 1);
}

// A tab chosen on the tab bar shows its page: a page never loaded loads then, once; choosing
// a tab whose page is loaded loads nothing again.
void ChatCRMWidgetTest::tabBarChoiceLoadsAPageNeverLoaded()
{
    ChatCRMWidget page;
    QCOMPARE(loadsOf([&] { page.tabWidget()->tabBar()->setCurrentIndex(1); }, "crmcrm"), QStringList{"crmcrm"});
    QVERIFY(page.tabWidget()->pageTab(1)->webView());
    QCOMPARE(loadsOf([&] { page.tabWidget()->tabBar()->setCurrentIndex(2); }, "crmblocked"),
             QStringList{"crmblocked"});
    // This mark is taken before the two switches that should load nothing. loadsOf() below takes
    // its own, later mark and would miss a repeated load from them, so the final list is read from
    // this one.
    const long after = m_office.lastSequence();
    page.tabWidget()->tabBar()->setCurrentIndex(1);
    page.tabWidget()->tabBar()->setCurrentIndex(2);
    // Tab 0 was shown from the start, but its page has not been loaded until it is chosen here.
    QCOMPARE(loadsOf([&] { page.tabWidget()->tabBar()->setCurrentIndex(0); }, "crmchatevaluation"),
             QStringList{"crmchatevaluation"});
    QCOMPARE(pagesLoadedAfter(m_office, after), QStringList{"crmchatevaluation"});
    QCOMPARE(page.findChildren<QWebView*>().size(), 3);
}

void ChatCRMWidgetTest::noTokenStillAFullAddress()
{
    ChatCRMWidget page;
    QCOMPARE(loadsOf([&] { button(page, 1)->click(); }, "crmcrm"), QStringList{"crmcrm"});
    // The last request need not be the page's own, as something else may have been fetched after
    // it. loadsOf() has already seen the page's request, so waitFor() has one to find.
    const HttpRequest request = m_office.requests().back().path == "/admin/crmcrm.php"
        ? m_office.requests().back()
        : *m_office.waitFor([](const HttpRequest& r) { return r.path == "/admin/crmcrm.php"; });
    // With no token the parameter stays in the address with an empty value, and the agent and
    // workgroup names are still sent.
    QCOMPARE(request.query, std::string("toviname=agent1&wgname=wg1&token="));
    QCOMPARE(request.headers.count("authorization"), std::size_t(0));
}

void ChatCRMWidgetTest::screenshots_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("searchButton");
    // clang-format off
    QTest::newRow("en") << "en" << "searchCRM";
    QTest::newRow("zh") << "zh" << QString::fromUtf8("所有客户");
    // clang-format on
}

void ChatCRMWidgetTest::screenshots()
{
    QFETCH(QString, language);
    QFETCH(QString, searchButton);
    // Declared before the page, so the Chinese texts are in place when its buttons are made and
    // are released only after the page is gone. For English it stays null.
    std::unique_ptr<ChineseTexts> chinese;
    if (language == "zh") {
        chinese = std::make_unique<ChineseTexts>();
        QVERIFY(chinese->isLoaded());
    }
    ChatCRMWidget page;
    page.resize(1000, 560);
    QCOMPARE(button(page, 1)->text(), searchButton);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QString folder = artifactFolder("visitor");
    page.slotChatEvaluateButtonClicked();
    // The title shows that the document has arrived, not merely been asked for; the pause after it
    // leaves time for painting before the grab.
    QVERIFY(waitForTitle(page.tabWidget()->pageTab(0)->webView(), "Chat evaluations"));
    settle(300);
    QVERIFY(page.grab().save(QString("%1/crm-chat-evaluations-%2.png").arg(folder, language)));
    button(page, 1)->click();
    // Tab 1 has no web view until the click above makes one, so its view can only be fetched here.
    QVERIFY(waitForTitle(page.tabWidget()->pageTab(1)->webView(), "All customers"));
    settle(300);
    QVERIFY(page.grab().save(QString("%1/crm-all-customers-%2.png").arg(folder, language)));
}

void ChatCRMWidgetTest::cleanupTestCase()
{
    m_office.stop();
}

VELMORA_FAKE_HUB_TEST_MAIN(ChatCRMWidgetTest)
#include "ChatCRMWidgetTest.moc"
