// The main window's page buttons and the back-office pages behind them, with a hub logged in
// over the fake connection and the back-office stand-in's pages: what each switch loads
// (counted on the stand-in) and that the window makes no web view before a page loads.
#include "support/BackOfficeTestKit.h"

#include "FakeShellHub.h"
#include "RecordingNotifier.h"
#include "collab/ChatInternalWidget.h"
#include "composer/TranscriptWebView.h"
#include "hub/SessionBacklog.h"
#include "shell/MainWindow.h"
#include "visitor/ChatKnowledgeBaseWidget.h"

#include <QPushButton>
#include <QStackedWidget>

using namespace backofficetest;

namespace {

QPushButton* pageButton(MainWindow& window, const char* name)
{
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->property("pageButtonName").toString() == QLatin1String(name))
            return button;
    return nullptr;
}

// The back-office pages' web views (the chat window's transcript is a web view of its own).
int backOfficeViews(MainWindow& window)
{
    int views = 0;
    for (QWebView* view : window.findChildren<QWebView*>())
        if (!qobject_cast<TranscriptWebView*>(view))
            ++views;
    return views;
}

} // namespace

class MainWindowPagesTest : public QObject {
    Q_OBJECT
    backoffice::BackOfficeStandIn m_office;

    QStringList sortedPagesLoadedAfter(long after) const
    {
        QStringList pages = pagesLoadedAfter(m_office, after);
        pages.sort();
        return pages;
    }

private slots:
    void initTestCase()
    {
        useLanguage("en");
        QVERIFY(writeConfigValue(userIniPath(), "isdebug", "true")); // every page button shown
        QVERIFY(m_office.start());
        backoffice::installDemoAdminPages(m_office);
        QVERIFY(useBackOffice(m_office));
    }

    void noWebViewBeforeTheIdentity()
    {
        FakeShellHub hub;
        RecordingNotifier notifier;
        MainWindow window(hub, notifier);
        window.show();
        QCOMPARE(backOfficeViews(window), 0);
        for (const char* name : {"crmPageButton", "statsPageButton"})
            pageButton(window, name)->click();
        settle(200);
        QCOMPARE(backOfficeViews(window), 0);
        QCOMPARE(int(m_office.requests().size()), 0);
    }

    void switchesLoadTheirPages_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("pages");
        // clang-format off
        QTest::newRow("statistics: both customer-location pages") << "statsPageButton" << QStringList{"statsadmincrmlocation", "statsagentcrmlocation"};
        QTest::newRow("CRM: the chat-evaluation page") << "crmPageButton" << QStringList{"crmchatevaluation"};
        QTest::newRow("chat window: nothing") << "chatWindowPageButton" << QStringList();
        QTest::newRow("knowledge base: nothing") << "knowledgeBasePageButton" << QStringList();
        // clang-format on
    }

    void switchesLoadTheirPages()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, pages);
        if (testkit::app().workgroupJid().isEmpty())
            QVERIFY(logIn());
        FakeShellHub hub;
        RecordingNotifier notifier;
        MainWindow window(hub, notifier);
        window.show();
        QCOMPARE(backOfficeViews(window), 0);
        for (int time = 0; time < 2; ++time) { // every switch loads again
            const long after = m_office.lastSequence();
            pageButton(window, qPrintable(button))->click();
            if (!pages.isEmpty())
                QVERIFY(waitForRequests(
                    m_office, [&](const HttpRequest& r) { return r.sequence > after; }, pages.size()));
            settle();
            QCOMPARE(sortedPagesLoadedAfter(after), pages);
        }
        QCOMPARE(backOfficeViews(window), pages.size());
    }

    // The chat page is made with the window; every other page when it is first opened, once.
    // With every page made, nothing more is kept for pages to come.
    void pagesAreMadeWhenFirstOpened()
    {
        FakeShellHub hub;
        RecordingNotifier notifier;
        MainWindow window(hub, notifier);
        window.show();
        QVERIFY(window.isPageMade(ChatWindowPage));
        for (int page = ChatWindowPage + 1; page < MainWindowPageCount; ++page)
            QVERIFY(!window.isPageMade(page));
        QVERIFY(!window.findChild<ChatInternalWidget*>() && !window.findChild<ChatKnowledgeBaseWidget*>());
        const char* buttons[] = {"internalPageButton",     "crmPageButton",   "qualityCheckPageButton",
                                 "cooperTaskPageButton",   "statsPageButton", "knowledgeBasePageButton"};
        for (int page = ChatWindowPage + 1; page < MainWindowPageCount; ++page) {
            QVERIFY(testkit::app().backlog()->isKeeping());
            QWidget* standIn = window.findChild<QStackedWidget*>("pageStack")->widget(page);
            pageButton(window, buttons[page - 1])->click();
            QVERIFY(window.isPageMade(page));
            QCOMPARE(window.currentPage(), page);
            QWidget* made = window.page(page);
            QVERIFY(made != standIn && made->isVisible());
            pageButton(window, "chatWindowPageButton")->click();
            pageButton(window, buttons[page - 1])->click();
            QCOMPARE(window.page(page), made); // made once
        }
        QCOMPARE(window.findChildren<ChatInternalWidget*>().size(), 1);
        QVERIFY(!testkit::app().backlog()->isKeeping());
        QCOMPARE(int(testkit::app().backlog()->keptCount()), 0);
    }

    void cleanupTestCase() { m_office.stop(); }
};

VELMORA_FAKE_HUB_TEST_MAIN(MainWindowPagesTest)
#include "MainWindowPagesTest.moc"
