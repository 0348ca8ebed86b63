// The tray icon and the notifier wired into the real application object over the fake
// connection: the icon after a login, the hub's balloons, the main window's close, a
// queued visitor refusing a change of account, and a change of account ending the
// session on the wire.
#include "support/ShellOverFakeServer.h"

#include "basics/ToolbarPushButton.h"
#include "shell/LoginDialog.h"
#include "shell/MainWindow.h"
#include "shell/SystemTray.h"

#include <QAction>
#include <QLabel>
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
    void closingWithoutATrayHostAsksTheQuitGuard();
    void balloonsWithoutATrayHostShowInTheLoginDialog();
    void queuedVisitorsRefuseAChangeOfAccount();
    void changeOfAccountEndsTheSession();
};

void TrayWiringTest::initTestCase()
{
    QVERIFY(shell().systemTray());
    QVERIFY(!shell().systemTray()->isVisible());
    QVERIFY(logIn());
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

// No tray host (a plain X session): the close button takes the tray's "exit" with its guard,
// which refuses while a visitor waits; the window stays. A tray host that comes later makes
// closing hide again.
void TrayWiringTest::closingWithoutATrayHostAsksTheQuitGuard()
{
    MainWindow* window = shell().mainWindow();
    window->showAndRestoreStatus();
    SystemTray::setHostProbe([] { return false; });
    app().setWaitingCount(1);
    notifier().clear();
    const std::size_t before = server().sentCount();
    QTest::mouseClick(window->findChild<ToolbarPushButton*>("closeButton"), Qt::LeftButton);
    app().setWaitingCount(0);
    QVERIFY(window->isVisible());
    QCOMPARE(
        notifier().lines,
        QStringList{"balloon Warning|" + hubText("prmotion") + "|" + app().systemTexts().visitorsWaitingCannotQuit});
    QVERIFY(settle()); // a quit would be on the wire before the marker
    QVERIFY(sentSince(before, "quit").empty());

    SystemTray::setHostProbe([] { return true; });
    notifier().clear();
    QTest::mouseClick(window->findChild<ToolbarPushButton*>("closeButton"), Qt::LeftButton);
    SystemTray::setHostProbe({});
    QVERIFY(!window->isVisible());
    QCOMPARE(notifier().lines, QStringList{"balloon Information|" + mw("promotion") + "|" + mw("right click to exit")});
    trayEntry("chat window");
    QVERIFY(window->isVisible());
}

// What a balloon says while the login dialog is up shows on the dialog's status line (why the
// login fails); with a tray host it is a balloon too, without one that is all.
void TrayWiringTest::balloonsWithoutATrayHostShowInTheLoginDialog()
{
    LoginDialog* dialog = shell().loginDialog();
    dialog->show();
    SystemTray::setHostProbe([] { return false; });
    notifier().clear();
    app().showTrayCritical("promotion", "ConnTlsFailed");
    QCOMPARE(dialog->notice(), QString("ConnTlsFailed"));
    QVERIFY(dialog->findChild<QLabel*>("loginNoticeLabel")->isVisible());
    QCOMPARE(notifier().lines, QStringList());
    SystemTray::setHostProbe([] { return true; });
    app().showTrayCritical("promotion", "again");
    SystemTray::setHostProbe({});
    QCOMPARE(notifier().lines, QStringList{"balloon Critical|promotion|again"});
    QCOMPARE(dialog->notice(), QString("again"));
    dialog->hide();
    dialog->showNotice(QString());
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
    QVERIFY(settle()); // a quit would be on the wire before the marker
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
