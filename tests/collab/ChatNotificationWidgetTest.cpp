// The notice page against the back-office stand-in and a hub logged in over the fake
// connection: the role rule of "send notif", the pages loaded (counted on the stand-in), the
// calls of the pages' script (send now, edit, view, delete: the literal request, the box and
// the page reloaded once the server confirms; a refusal reported), and screenshots of the
// page, the composer and a received notice in English and Chinese.
#include "support/NoticeTestKit.h"

#include "BridgeProbePage.h"

#include "collab/ChatNotificationDialog.h"
#include "collab/ChatNotificationSendDialog.h"
#include "collab/ChatNotificationTabWidget.h"
#include "collab/ChatNotificationWidget.h"
#include "composer/BackOfficeTabView.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

#include <memory>

using namespace backofficetest;
using namespace qualitytest;
using namespace noticetest;

namespace {

long lastRequest(const backoffice::BackOfficeStandIn& office)
{
    const auto requests = office.requests();
    return requests.empty() ? 0 : requests.back().sequence;
}

} // namespace

// Two servers are watched side by side: m_office records the pages loaded, and testkit::server()
// the requests sent to the hub. A test marks the one it needs before it acts and compares what
// came after. The tests depend on their order, because the first one needs the time before the
// login and logs in at its end.
class ChatNotificationWidgetTest : public QObject {
    Q_OBJECT
    backoffice::BackOfficeStandIn m_office;

    // Loads tab `tab` with a probe page making `method(arguments)`; the requests sent after.
    std::size_t callFromPage(ChatNotificationTabWidget& tabs, int tab, const std::string& method,
                             const std::vector<std::string>& arguments)
    {
        // The probe page takes the address of the tab's real page, so the tab loads it as its own
        // and the script's call goes through the real bridge to the slot. It stays installed until
        // cleanup() puts the demo pages back.
        backoffice::BridgeProbe probe;
        probe.calls = {{method, arguments}};
        m_office.setPage("/admin/" + tabs.pageTab(tab)->pageName().toStdString() + ".php",
                         backoffice::bridgeProbePage(probe));
        // Counted before the page loads, because its script calls the slot during loading. The
        // caller can then wait for one request after this mark. A failed load, or a title that
        // never shows "calls=", returns the largest std::size_t instead, which callers must rule
        // out first.
        const std::size_t before = testkit::server().sentCount();
        if (!tabs.loadPageTab(tab) || !waitForTitle(tabs.pageTab(tab)->webView(), "calls="))
            return std::size_t(-1);
        settle(100);
        return before;
    }

private slots:
    // There is no login here, unlike what the later tests need, because
    // builtWithoutViewsBeforeTheIdentity checks the page while nobody is logged in.
    void initTestCase()
    {
        QVERIFY(useApplicationStyleSheet());
        useLanguage("en");
        QVERIFY(m_office.start());
        backoffice::installDemoAdminPages(m_office);
        QVERIFY(useBackOffice(m_office));
    }
    // Runs before each data row. The debug row of roleRule writes "true" to the configuration, and
    // without this reset it would apply to all the tests after it.
    void init() { QVERIFY(writeConfigValue(userIniPath(), "isdebug", "false")); }
    // Installing the demo pages again replaces a probe page left by callFromPage(). A later load
    // would otherwise run the probe's script and send its request a second time.
    void cleanup()
    {
        closeInformationBoxes();
        backoffice::installDemoAdminPages(m_office);
    }

    void builtWithoutViewsBeforeTheIdentity()
    {
        ChatNotificationWidget page;
        QCOMPARE(page.tabWidget()->count(), 2);
        QCOMPARE(page.tabWidget()->tabText(0), QString("SendByMeNotif"));
        QCOMPARE(page.tabWidget()->tabText(1), QString("ReceivedNotif"));
        QCOMPARE(page.tabWidget()->tabBar()->metaObject()->className(), "ChatNotificationTabBar");
        page.sendByMeButton()->click();
        settle(200);
        QVERIFY(page.findChildren<QWebView*>().isEmpty());
        QCOMPARE(int(m_office.requests().size()), 0);
        QVERIFY(logIn());
    }

    // Outside debug mode only the exact texts "1" and "5" show the button. "15" contains both
    // digits and must still show nothing, so a rule that only looked for a digit in the text would
    // fail here.
    void roleRule_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("debug");
        QTest::addColumn<bool>("shown");
        // clang-format off
        QTest::newRow("agent") << "0" << false << false;
        QTest::newRow("workgroup administrator") << "1" << false << true;
        QTest::newRow("checker") << "2" << false << false;
        QTest::newRow("checker administrator") << "3" << false << false;
        QTest::newRow("cooperator") << "4" << false << false;
        QTest::newRow("system administrator") << "5" << false << true;
        QTest::newRow("longer text: kept") << "15" << false << false;
        QTest::newRow("debug: kept") << "0" << true << true;
        // clang-format on
    }

    // The debug setting is written before the page is built, so it is in force whenever the page
    // reads it. The button is checked right after the signal without waiting, so the rule has to
    // act within the emit itself.
    void roleRule()
    {
        QFETCH(QString, role);
        QFETCH(bool, debug);
        QFETCH(bool, shown);
        QVERIFY(writeConfigValue(userIniPath(), "isdebug", debug ? "true" : "false"));
        ChatNotificationWidget page;
        page.show();
        if (role == "15") {
            const long hiding = lastRequest(m_office);
            emit testkit::app().signalRoleType("0"); // hidden first: a longer text leaves it hidden
            // The hiding signal starts two page loads of its own. They must be finished before the
            // next mark is taken, or they would be counted as loads of the role under test.
            QVERIFY(waitForRequests(
                m_office, [&](const backoffice::HttpRequest& r) { return r.sequence > hiding; }, 2));
            settle(300);
        }
        const long before = lastRequest(m_office);
        emit testkit::app().signalRoleType(role);
        QCOMPARE(page.sendNotifButton()->isVisible(), shown);
        QVERIFY(page.sendByMeButton()->isVisible() && page.receivedNotifButton()->isVisible());
        // Every role signal loads both lists afresh.
        QVERIFY(waitForRequests(
            m_office, [&](const backoffice::HttpRequest& r) { return r.sequence > before; }, 2));
        // The two lists load independently and may arrive in either order, so the names are sorted
        // before they are compared.
        QStringList pages = pagesLoadedAfter(m_office, before);
        pages.sort();
        QCOMPARE(pages, (QStringList{"notifmyreceived", "notifsendbyme"}));
    }

    // Follows one send from the script's call to the reloaded page. No box may show until the
    // answer to that very request arrives. Then comes one box, and only notifsendbyme is loaded
    // again.
    void sendNowWaitsForTheServer()
    {
        ChatNotificationWidget page;
        ChatNotificationTabWidget& tabs = *page.tabWidget();
        const std::size_t before = callFromPage(tabs, 1, "slotSendNow", {"n-7"});
        QVERIFY(before != std::size_t(-1));
        QVERIFY(waitForRequests(before, 1));
        QCOMPARE(workgroupRequestsSince(before), QStringList{"<notice-send" + kWg + " id='n-7'/>"});
        QCOMPARE(openInformationTexts(), QStringList());
        // Marked before any answer is given, so the comparison below covers every load the answers
        // cause. The settling after the awaited load gives an unwanted second one time to show up.
        const long loads = lastRequest(m_office);
        // A reply of the same kind to no request of the page is not its answer.
        answer("<notice-send id='n-7'/>");
        settleAnswers();
        QCOMPARE(openInformationTexts(), QStringList());
        answerTo(lastRequestId("notice-send"), "<notice-send id='n-7'/>");
        QVERIFY(waitUntil([] { return !openInformationTexts().isEmpty(); }));
        QCOMPARE(openInformationTexts(), QStringList{"通知已发送"});
        QVERIFY(waitForRequests(m_office, pageRequest(m_office, "notifsendbyme"), 1));
        settle(300);
        QCOMPARE(pagesLoadedAfter(m_office, loads), QStringList{"notifsendbyme"});
        closeInformationBoxes();

        // Refused: reported, nothing reloaded.
        tabs.slotSendNow("n-8");
        // The mark is still the one from before the page was loaded, so two requests mean the send
        // of n-7 and this one of n-8.
        QVERIFY(waitForRequests(before, 2));
        const long later = lastRequest(m_office);
        refuseLast("notice-send");
        QVERIFY(waitUntil([] { return !openInformationTexts().isEmpty(); }));
        QCOMPARE(openInformationTexts(), QStringList{"通知发送失败"});
        settle(300);
        QCOMPARE(pagesLoadedAfter(m_office, later), QStringList());
        // A refused send leaves the waiting list just as a confirmed one does, otherwise n-8 would
        // still be listed here.
        QVERIFY(tabs.pendingSends().isEmpty());
    }

    // The same course for a delete, called from the first tab. The confirmation loads only
    // notifmyreceived again, and a refusal brings its own text.
    void deleteWaitsForTheServer()
    {
        ChatNotificationWidget page;
        ChatNotificationTabWidget& tabs = *page.tabWidget();
        const std::size_t before = callFromPage(tabs, 0, "slotDeleteRecord", {"n-5"});
        QVERIFY(before != std::size_t(-1));
        QVERIFY(waitForRequests(before, 1));
        QCOMPARE(workgroupRequestsSince(before), QStringList{"<notice-delete" + kWg + " id='n-5'/>"});
        const long loads = lastRequest(m_office);
        // Another notice's confirmation is not this one's.
        answer("<notice-delete id='n-1'/>");
        settleAnswers();
        QCOMPARE(openInformationTexts(), QStringList());
        // Only this answer carries the id of the request the page sent. The one above names
        // another notice and answers no request of the page, so it brought no box.
        answerTo(lastRequestId("notice-delete"), "<notice-delete id='n-5'/>");
        QVERIFY(waitUntil([] { return !openInformationTexts().isEmpty(); }));
        QCOMPARE(openInformationTexts(), QStringList{"通知已删除"});
        settle(400);
        QCOMPARE(pagesLoadedAfter(m_office, loads), QStringList{"notifmyreceived"});
        closeInformationBoxes();

        tabs.slotDeleteRecord("n-6");
        QVERIFY(waitForRequests(before, 2));
        refuseLast("notice-delete");
        QVERIFY(waitUntil([] { return !openInformationTexts().isEmpty(); }));
        QCOMPARE(openInformationTexts(), QStringList{"通知删除失败"});
    }

    // Two requests of a kind wait; the second is answered first: its answer is the second's, by
    // the request's id, whatever the reply names (a refusal names no notice at all), and the
    // first's answer, later, is the first's.
    void eachAnswerIsItsOwnRequests_data()
    {
        // The word "refused" in the second column is not a reply but tells the test to call
        // refuse(). Any other text is sent as the reply itself, including the empty elements that
        // name no notice.
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("second"); // how the second request is answered
        QTest::addColumn<QString>("secondText");
        QTest::addColumn<QString>("firstText");
        // clang-format off
        QTest::newRow("send: second refused") << "notice-send" << "refused" << "通知发送失败" << "通知已发送";
        QTest::newRow("send: second confirmed naming no notice") << "notice-send" << "<notice-send/>" << "通知已发送" << "通知已发送";
        QTest::newRow("send: second confirmed naming it") << "notice-send" << "<notice-send id='n-2'/>" << "通知已发送" << "通知已发送";
        QTest::newRow("delete: second refused") << "notice-delete" << "refused" << "通知删除失败" << "通知已删除";
        QTest::newRow("delete: second confirmed naming no notice") << "notice-delete" << "<notice-delete/>" << "通知已删除" << "通知已删除";
        // clang-format on
    }

    void eachAnswerIsItsOwnRequests()
    {
        QFETCH(QString, element);
        QFETCH(QString, second);
        QFETCH(QString, secondText);
        QFETCH(QString, firstText);
        ChatNotificationWidget page;
        ChatNotificationTabWidget& tabs = *page.tabWidget();
        const bool send = element == "notice-send";
        // These two helpers pick the slot and the waiting list that belong together, so the same
        // steps check sends and deletes.
        const auto ask = [&](const QString& id) { send ? tabs.slotSendNow(id) : tabs.slotDeleteRecord(id); };
        const auto pending = [&] { return send ? tabs.pendingSends() : tabs.pendingDeletes(); };
        const std::size_t before = testkit::server().sentCount();
        ask("n-1");
        QVERIFY(waitForRequests(before, 1));
        // Read right after the first request, because the next one of the same kind replaces what
        // lastRequestId() returns.
        const std::string first = lastRequestId(element);
        ask("n-2");
        QVERIFY(waitForRequests(before, 2));
        const std::string secondId = lastRequestId(element);
        QVERIFY(!first.empty() && first != secondId);

        if (second == "refused")
            refuse(secondId);
        else
            answerTo(secondId, second);
        QVERIFY(waitUntil([] { return !openInformationTexts().isEmpty(); }));
        QCOMPARE(openInformationTexts(), QStringList{secondText});
        // In the confirmed rows both boxes have the same text, so the box cannot tell which
        // request was answered. The list can: with n-2 answered, exactly n-1 must still wait.
        QCOMPARE(pending(), QStringList{"n-1"});
        closeInformationBoxes();

        answerTo(first, "<" + element + " id='n-1'/>");
        QVERIFY(waitUntil([] { return !openInformationTexts().isEmpty(); }));
        QCOMPARE(openInformationTexts(), QStringList{firstText});
        QCOMPARE(pending(), QStringList());
    }

    // An answer that comes after the page is gone, or after the agent's session ended, does
    // nothing.
    void lateAnswersDoNothing()
    {
        // Declared outside the block because the page is destroyed at its end while the request is
        // still open. The answer below then reaches a hub with no page left to show a box.
        std::string id;
        {
            ChatNotificationWidget page;
            const std::size_t before = testkit::server().sentCount();
            page.tabWidget()->slotSendNow("n-3");
            QVERIFY(waitForRequests(before, 1));
            id = lastRequestId("notice-send");
        }
        answerTo(id, "<notice-send id='n-3'/>");
        settleAnswers();
        QCOMPARE(openInformationTexts(), QStringList());

        ChatNotificationWidget page;
        const std::size_t before = testkit::server().sentCount();
        page.tabWidget()->slotDeleteRecord("n-4");
        QVERIFY(waitForRequests(before, 1));
        // The end of the session clears the waiting deletes at once, before any answer. The
        // refusal that follows finds nothing it belongs to, so no box opens although the page
        // still exists.
        emit testkit::app().signalAgentSessionEnded();
        QCOMPARE(page.tabWidget()->pendingDeletes(), QStringList());
        refuse(lastRequestId("notice-delete"));
        settleAnswers();
        QCOMPARE(openInformationTexts(), QStringList());
    }

    // Viewing opens the same composer as editing, but isUpdate() stays false and the save button
    // is disabled.
    void editAndViewOpenTheComposer_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("update");
        QTest::addColumn<bool>("saveEnabled");
        // clang-format off
        QTest::newRow("edit") << "slotUpdateRecord" << true << true;
        QTest::newRow("view") << "slotViewRecord" << false << false;
        // clang-format on
    }

    // The title has markup and an ampersand and the content has Chinese text with a line break.
    // All of it must pass from the page's script through the bridge into the fields unchanged,
    // with <b> shown as plain characters. Opening the notice sends a single request, the query for
    // its attachments.
    void editAndViewOpenTheComposer()
    {
        QFETCH(QString, method);
        QFETCH(bool, update);
        QFETCH(bool, saveEnabled);
        ChatNotificationWidget page;
        ChatNotificationTabWidget& tabs = *page.tabWidget();
        const std::size_t before =
            callFromPage(tabs, 0, method.toStdString(), {"n-9", "<b>Hours</b> & more", "第一行\n第二行", "1"});
        QVERIFY(before != std::size_t(-1));
        ChatNotificationSendDialog* composer = tabs.composer();
        QVERIFY(composer->isVisible());
        QCOMPARE(composer->noticeId(), QString("n-9"));
        QCOMPARE(composer->isUpdate(), update);
        QCOMPARE(composer->saveButton()->isEnabled(), saveEnabled);
        QCOMPARE(composer->titleEdit()->text(), QString("<b>Hours</b> & more"));
        QCOMPARE(composer->contentEdit()->toPlainText(), QString("第一行\n第二行"));
        QVERIFY(waitForRequests(before, 1));
        QCOMPARE(workgroupRequestsSince(before), QStringList{"<noticefile-query" + kWg + " noticeid='n-9'/>"});
        composer->close();
    }

    // Emits the composer's signal directly, so no notice has to be saved first. Both titles are
    // awaited before the mark is taken, which keeps the first loads out of the count. The button
    // for received notices then has to switch to tab 1.
    void composerRefreshReloadsBothPages()
    {
        ChatNotificationWidget page;
        ChatNotificationTabWidget& tabs = *page.tabWidget();
        emit testkit::app().signalRoleType("1");
        QVERIFY(waitForTitle(tabs.pageTab(0)->webView(), "Notices I sent"));
        QVERIFY(waitForTitle(tabs.pageTab(1)->webView(), "Notices I received"));
        const long before = lastRequest(m_office);
        emit tabs.composer()->signalRefresh();
        QVERIFY(waitForRequests(
            m_office, [&](const backoffice::HttpRequest& r) { return r.sequence > before; }, 2));
        settle(300);
        QStringList pages = pagesLoadedAfter(m_office, before);
        pages.sort();
        QCOMPARE(pages, (QStringList{"notifmyreceived", "notifsendbyme"}));
        page.receivedNotifButton()->click();
        QCOMPARE(tabs.currentIndex(), 1);
    }

    void screenshots_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("sendNotif");
        // clang-format off
        QTest::newRow("en") << "en" << "send notif";
        QTest::newRow("zh") << "zh" << "发送通知";
        // clang-format on
    }

    // Takes three pictures per language: the page, the composer and a received notice. They are
    // saved for people to look at and not compared with a reference, so the test fails only if a
    // window, a text or the saving fails.
    void screenshots()
    {
        QFETCH(QString, language);
        QFETCH(QString, sendNotif);
        // Created before the page, whose button text is checked right after it is built. As it is
        // declared first, it is destroyed last and stays in place for all the windows of this
        // test.
        std::unique_ptr<ChineseTexts> chinese;
        if (language == "zh") {
            chinese = std::make_unique<ChineseTexts>();
            QVERIFY(chinese->isLoaded());
        }
        const QString folder = artifactFolder("collab");
        ChatNotificationWidget page;
        QCOMPARE(page.sendNotifButton()->text(), sendNotif);
        page.resize(900, 520);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        emit testkit::app().signalRoleType("1");
        QVERIFY(waitForTitle(page.tabWidget()->pageTab(0)->webView(), "Notices I sent"));
        settle(300);
        QVERIFY(page.grab().save(QString("%1/notice-page-%2.png").arg(folder, language)));

        ChatNotificationSendDialog* composer = page.tabWidget()->composer();
        composer->newNotice();
        composer->titleEdit()->setText(language == "zh" ? "节假日营业时间" : "Holiday hours");
        composer->contentEdit()->setPlainText(language == "zh" ? "周五18:00关门。" : "We close at 18:00 on Friday.");
        // The rows are put into the table directly, so the picture needs neither files nor
        // uploads. They have the id "0", like rows uploaded in the composer.
        composer->attachmentTable()->addAttachment({"0", "hours.pdf", "18342", "http://files.test/hours.pdf"});
        composer->attachmentTable()->addAttachment({"0", "map.png", "5120", "http://files.test/map.png"});
        QVERIFY(QTest::qWaitForWindowExposed(composer));
        settle(100);
        QVERIFY(composer->grab().save(QString("%1/notice-composer-%2.png").arg(folder, language)));
        composer->close();

        ChatNotificationDialog received;
        received.showUrgentNotice("7", "<b>x</b> New price list", "The new prices apply from March.", "1", "admin1",
                                  "2030-03-01 00:00:00");
        // The last argument names notice 7, the one just shown, so the file is listed with it. No
        // server reply is needed for the picture.
        received.slotNoticeFileQuery("f1", "prices.xlsx", "40960", "http://files.test/prices.xlsx", "7");
        QVERIFY(QTest::qWaitForWindowExposed(&received));
        settle(100);
        QVERIFY(received.grab().save(QString("%1/notice-received-%2.png").arg(folder, language)));
    }
};

// As the class with Q_OBJECT is defined in this .cpp, its moc file must be included after it.
VELMORA_FAKE_HUB_TEST_MAIN(ChatNotificationWidgetTest)
#include "ChatNotificationWidgetTest.moc"
