// What the hub tells the pages is kept only while a page the agent can open is still to be made,
// and only up to a bound: when the backlog fills, the main window makes the pages left (nothing
// is lost) and it keeps nothing more. A page whose button is hidden (the cooperation tasks
// outside debugging) is never made for it, and does not keep the backlog going.
#include "FakeHub.h"
#include "FakeShellHub.h"
#include "RecordingNotifier.h"
#include "hub/SessionBacklog.h"
#include "shell/MainWindow.h"
#include "storage/ConfigFile.h"

#include <QtTest>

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
};

VELMORA_FAKE_HUB_TEST_MAIN(MainWindowBacklogTest)
#include "MainWindowBacklogTest.moc"
