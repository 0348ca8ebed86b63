// What the hub tells the pages is kept only while a page the agent can open is still to be made,
// and only up to a bound: when the backlog fills, the main window makes the pages left (nothing
// is lost) and it keeps nothing more. A page whose button is hidden (the cooperation tasks
// outside debugging) is never made for it, and does not keep the backlog going. A change of
// account drops the pages made for the agent who left: the next agent's are made anew.
#include "FakeHub.h"
#include "ColleagueJids.h"
#include "FakeShellHub.h"
#include "LogIn.h"
#include "RecordingNotifier.h"
#include "collab/ChatInternalChatWidget.h"
#include "collab/ChatInternalLeftWidget.h"
#include "collab/ChatInternalRosterWidget.h"
#include "collab/ChatInternalTabWidget.h"
#include "collab/ChatInternalWidget.h"
#include "hub/SessionBacklog.h"
#include "shell/MainWindow.h"
#include "storage/ConfigFile.h"

#include <QDateTime>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStackedWidget>
#include <QtTest>

namespace {

const QDateTime kAt{QDate(2026, 1, 5), QTime(8, 42, 25)}; // when a message came

// The colleagues on the internal page's roster.
QStringList colleagues(ChatInternalWidget& page)
{
    return testsupport::colleagueJids(
        *page.tabWidget()->chatWidget()->leftWidget()->rosterWidget()->sourceModel());
}

QPushButton* pageButton(MainWindow& window, const char* name)
{
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->property("pageButtonName").toString() == QLatin1String(name))
            return button;
    return nullptr;
}

bool deliverColleague(const testkit::Colleague& colleague)
{
    QSignalSpy roster(&testkit::app(), &SingleApplication::signalWorkgroupRoster);
    return testkit::deliver(testkit::rosterItem(colleague, "push"), roster);
}

} // namespace

class MainWindowBacklogTest : public QObject {
    Q_OBJECT

private slots:
    void aFullBacklogHasThePagesLeftMade()
    {
        QVERIFY(writeConfigValue(userIniPath(), "isdebug", "false")); // the cooperation tasks' button hidden
        FakeShellHub hub;
        RecordingNotifier notifier;
        MainWindow window(hub, notifier);
        SessionBacklog& backlog = *testkit::app().backlog();
        QVERIFY(backlog.isKeeping());
        const int kept = int(backlog.keptCount());
        backlog.setKeptLimit(backlog.keptCount() + 3);
        emit testkit::app().signalRoleType(QStringLiteral("0"));
        emit testkit::app().signalRoleType(QStringLiteral("0"));
        QCoreApplication::processEvents();
        QVERIFY(!window.isPageMade(InternalCollaborationPage)); // not full yet
        QCOMPARE(int(backlog.keptCount()), kept + 2);

        emit testkit::app().signalRoleType(QStringLiteral("0"));
        QTRY_VERIFY(window.isPageMade(InternalCollaborationPage));
        for (int page : {ChatWindowPage, InternalCollaborationPage, CrmPage, QualityCheckPage, StatsPage,
                         KnowledgeBasePage})
            QVERIFY2(window.isPageMade(page), qPrintable(QString::number(page)));
        QVERIFY(!window.isPageMade(CooperTaskPage));
        QVERIFY(!backlog.isKeeping());
        QCOMPARE(int(backlog.keptCount()), 0);
        backlog.setKeptLimit(SessionBacklog::defaultKeptLimit);
    }

    void aChangeOfAccountDropsThePagesMadeForTheAgentWhoLeft()
    {
        testkit::app().backlog()->keepAgain(); // the case before made every page: nothing was kept since
        FakeShellHub hub;
        RecordingNotifier notifier;
        MainWindow window(hub, notifier);
        QPushButton* internalButton = pageButton(window, "internalPageButton");
        const QString unmarked = internalButton->text();
        QVERIFY(testkit::logIn());
        QVERIFY(deliverColleague({"agent2@xmpp.test", "online", "Li"}));
        window.slotInternalMessageReceived("agent2@xmpp.test/pc", "Li", "hello", kAt); // as the hub relays it
        QVERIFY(internalButton->text() != unmarked);
        window.page(KnowledgeBasePage);
        QPointer<ChatInternalWidget> first = window.chatInternalWidget();
        QCOMPARE(colleagues(*first), QStringList{"agent2@xmpp.test"});
        window.page(CrmPage);
        QCOMPARE(window.currentPage(), int(ChatWindowPage));
        pageButton(window, "crmPageButton")->click();
        QCOMPARE(window.currentPage(), int(CrmPage));

        QVERIFY(QMetaObject::invokeMethod(&testkit::app(), "slotChangeAccount", Qt::DirectConnection));
        for (int page : {InternalCollaborationPage, CrmPage, KnowledgeBasePage})
            QVERIFY2(!window.isPageMade(page), qPrintable(QString::number(page)));
        QVERIFY(window.isPageMade(ChatWindowPage));
        QCOMPARE(window.currentPage(), int(ChatWindowPage));
        QCOMPARE(window.findChild<QStackedWidget*>("pageStack")->count(), int(MainWindowPageCount));
        QCOMPARE(internalButton->text(), unmarked);
        QTRY_VERIFY(first.isNull());

        // The next agent's page holds the next agent's colleagues only.
        QVERIFY(testkit::logInAgain(QStringLiteral("agent9"), QStringLiteral("other")));
        QVERIFY(testkit::app().backlog()->isKeeping());
        QVERIFY(deliverColleague({"agent7@xmpp.test", "online", "Qian"}));
        pageButton(window, "internalPageButton")->click();
        QCOMPARE(window.currentPage(), int(InternalCollaborationPage));
        QCOMPARE(colleagues(*window.chatInternalWidget()), QStringList{"agent7@xmpp.test"});
    }
};

VELMORA_FAKE_HUB_TEST_MAIN(MainWindowBacklogTest)
#include "MainWindowBacklogTest.moc"
