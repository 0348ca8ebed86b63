// The tray icon and the notifier wired into the real application object over the fake
// connection: the icon after a login, the hub's balloons, the main window's close, a
// queued visitor refusing a change of account, and a change of account ending the
// session on the wire.
#include "support/ShellOverFakeServer.h"

#include "shell/LoginDialog.h"
#include "shell/MainWindow.h"
#include "shell/SystemTray.h"
#include "shell/ToolbarPushButton.h"

#include <QAction>
#include <QMenu>

using namespace shelltest;

namespace {

void trayEntry(const char* source)
{
    const QString text = QCoreApplication::translate("SystemTray", source);
    for (QAction* action : shell().systemTray()->menu()->actions())
        if (action->text() == text)
            action->trigger();
}

QString hubText(const char* source)
{
    return QCoreApplication::translate("SingleApplication", source);
}

} // namespace

class TrayWiringTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void trayShowsAfterLogin();
    void hubBalloonsReachTheNotifier();
    void closingTheMainWindowSaysHowToQuit();
    void queuedVisitorsRefuseAChangeOfAccount();
    void changeOfAccountEndsTheSession();
};

void TrayWiringTest::initTestCase()
{
    QVERIFY(shell().systemTray());
    QVERIFY(!shell().systemTray()->isVisible());
    QVERIFY(login());
}

void TrayWiringTest::trayShowsAfterLogin()
{
    SystemTray* tray = shell().systemTray();
    QVERIFY(tray->isVisible());
    QCOMPARE(tray->icon().pixmap(16).toImage(), QIcon(":/logo/logo16").pixmap(16).toImage());
    QCOMPARE(tray->parent(), shell().mainWindow());
}

void TrayWiringTest::hubBalloonsReachTheNotifier()
{
    notifier().clear();
    app().showTrayMessage("a", "one");
    app().showTrayWarning("b", "two <b>");
    app().showTrayCritical("c", "three");
    QCOMPARE(notifier().lines,
             (QStringList{"balloon Information|a|one", "balloon Warning|b|two <b>", "balloon Critical|c|three"}));
    QCOMPARE(notifier().lastBalloonMs, SystemTray::balloonMs);
}

void TrayWiringTest::closingTheMainWindowSaysHowToQuit()
{
    MainWindow* window = shell().mainWindow();
    window->showAndRestoreStatus();
    notifier().clear();
    QTest::mouseClick(window->findChild<ToolbarPushButton*>("closeButton"), Qt::LeftButton);
    QVERIFY(!window->isVisible());
    QCOMPARE(notifier().lines, QStringList{"balloon Information|" + mw("promotion") + "|" + mw("right click to exit")});
    // The tray's first entry brings it back.
    trayEntry("chat window");
    QVERIFY(window->isVisible());
}

void TrayWiringTest::queuedVisitorsRefuseAChangeOfAccount()
{
    app().setWaitingCount(1);
    notifier().clear();
    const std::size_t before = server().sentCount();
    trayEntry("change account");
    app().setWaitingCount(0);
    QCOMPARE(
        notifier().lines,
        QStringList{"balloon Warning|" + hubText("prmotion") + "|" + app().systemTexts().visitorsWaitingCannotQuit});
    QVERIFY(shell().mainWindow()->isVisible());
    QTest::qWait(100);
    QVERIFY(sentSince(before, "quit").empty());
}

void TrayWiringTest::changeOfAccountEndsTheSession()
{
    const std::size_t before = server().sentCount();
    trayEntry("change account");
    QVERIFY(!server().waitForSent("<quit", 5000, before).empty());
    QCOMPARE(sentSince(before, "<change-status").size(), std::size_t(1));
    QVERIFY(sentSince(before, "<change-status").front().find("status='quit'") != std::string::npos);
    QCOMPARE(sentSince(before, "<show>away</show>").size(), std::size_t(1));
    QVERIFY(!shell().mainWindow()->isVisible());
    QVERIFY(shell().loginDialog()->isVisible());
    QVERIFY(!shell().systemTray()->isVisible());
}

VELMORA_SHELL_FAKE_SERVER_TEST_MAIN(TrayWiringTest)
#include "TrayWiringTest.moc"
