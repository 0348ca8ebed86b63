// The tray icon in a real system tray (Xvfb with a tray host): its menu, what its
// entries and clicks ask of the application, and its balloons, shown as plain text
// for about a second.
#include "shell/SystemTray.h"
#include "FakeShellHub.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTextDocument>
#include <QtTest>

namespace {

// The balloon the toolkit draws for the tray, if one is on screen.
QWidget* balloon()
{
    // The balloon's class is private to Qt, so it is recognised by its meta-object name among the
    // top-level widgets. Hidden widgets are skipped, so a null result means that no balloon is on
    // screen, and the balloon test polls for both states.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && QByteArray(widget->metaObject()->className()) == "QBalloonTip")
            return widget;
    return nullptr;
}

// The texts a balloon shows, as the agent reads them.
QStringList shownTexts(QWidget* widget)
{
    QStringList texts;
    for (QLabel* label : widget->findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        // A label in AutoText mode decides by its content, so the same heuristic is applied here
        // to learn how the label draws its text.
        const bool rich = label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        // Rich text is rendered before it is read. A label holding "<b>promotion</b>" as rich text
        // yields "promotion", which fails the comparison with the given title, while one holding
        // the escaped form yields the title with its tags, as the agent sees it.
        if (rich) {
            QTextDocument document;
            document.setHtml(label->text());
            texts << document.toPlainText();
        } else {
            texts << label->text();
        }
    }
    return texts;
}

} // namespace

// Drives a SystemTray built over a FakeShellHub, with a fresh pair for each test or data row. Menu
// entries and activations are triggered in code, and their effects are read from the hub's records
// and from signal spies. The tests of the icon and the balloons call show() and poll, because the
// tray host and the toolkit work asynchronously.
class SystemTrayTest : public QObject {
    Q_OBJECT

private slots:
    void showsInTheTray();
    void menu();
    void menuEntries_data();
    void menuEntries();
    void clicks_data();
    void clicks();
    void balloonsArePlainText_data();
    void balloonsArePlainText();
};

void SystemTrayTest::showsInTheTray()
{
    // The display's tray host may still be starting.
    QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 10000);
    FakeShellHub hub;
    SystemTray tray(hub);
    tray.show();
    // The host places the icon some time after show(), so the geometry is polled rather than read
    // once.
    QTRY_VERIFY(tray.geometry().isValid() && !tray.geometry().isEmpty());
    QCOMPARE(tray.toolTip(), QString("Velmora"));
    QVERIFY(!tray.icon().isNull());
    tray.setIcon(QIcon(":/logo/logo128gray")); // as the hub shows a lost connection
    QVERIFY(!tray.icon().isNull());
    tray.hide();
}

void SystemTrayTest::menu()
{
    FakeShellHub hub;
    SystemTray tray(hub);
    // The entries are read through menu() below, so it has to be the very menu that the icon
    // opens.
    QCOMPARE(tray.contextMenu(), tray.menu());
    QStringList entries;
    // Each entry becomes one string, "-" for a separator and a " [icon]" suffix where an icon is
    // set, so one comparison covers texts, icons and order.
    for (QAction* action : tray.menu()->actions())
        entries << (action->isSeparator() ? QString("-") : action->text() + (action->icon().isNull() ? "" : " [icon]"));
    QCOMPARE(entries,
             (QStringList{"chat window [icon]", "news window", "-", "check new version", "-", "change account [icon]",
                          "exit [icon]"}));
}

void SystemTrayTest::menuEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("call");
    // The numbers are exact counts. A zero is checked too, so an entry that also did another
    // entry's work would fail.
    QTest::addColumn<int>("mainWindowShown");
    QTest::addColumn<int>("changeAccount");
    QTest::addColumn<int>("quit");
    // clang-format off
    QTest::newRow("chat window") << "chat window" << "" << 1 << 0 << 0;
    QTest::newRow("news window") << "news window" << "showNewsWindow" << 0 << 0 << 0;
    QTest::newRow("check new version") << "check new version" << "showCheckNewVersionPage" << 0 << 0 << 0;
    QTest::newRow("change account") << "change account" << "" << 0 << 1 << 0;
    QTest::newRow("exit") << "exit" << "" << 0 << 0 << 1;
    // clang-format on
}

void SystemTrayTest::menuEntries()
{
    QFETCH(QString, entry);
    QFETCH(QString, call);
    QFETCH(int, mainWindowShown);
    QFETCH(int, changeAccount);
    QFETCH(int, quit);
    FakeShellHub hub;
    SystemTray tray(hub);
    QSignalSpy account(&tray, &SystemTray::signalChangeAccount);
    QSignalSpy exit(&tray, &SystemTray::signalQuitApp);
    // A text that matches no action triggers nothing. The row then fails, since every row expects
    // one effect.
    for (QAction* action : tray.menu()->actions())
        if (action->text() == entry)
            action->trigger();
    // An empty call means that the hub recorded none: "news window" expects the single call
    // "showNewsWindow", "exit" an empty list.
    QCOMPARE(hub.calls, call.isEmpty() ? QStringList{} : QStringList{call});
    QCOMPARE(hub.mainWindowShown, mainWindowShown);
    QCOMPARE(account.count(), changeAccount);
    QCOMPARE(exit.count(), quit);
}

void SystemTrayTest::clicks_data()
{
    // The activation reason travels as an int, which a data column holds without further
    // registration, and is cast back in clicks().
    QTest::addColumn<int>("reason");
    QTest::addColumn<int>("mainWindowShown");
    // clang-format off
    QTest::newRow("single click") << int(QSystemTrayIcon::Trigger) << 1;
    QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick) << 1;
    QTest::newRow("middle click") << int(QSystemTrayIcon::MiddleClick) << 1;
    QTest::newRow("right click: the menu only") << int(QSystemTrayIcon::Context) << 0;
    QTest::newRow("unknown") << int(QSystemTrayIcon::Unknown) << 0;
    // clang-format on
}

void SystemTrayTest::clicks()
{
    QFETCH(int, reason);
    QFETCH(int, mainWindowShown);
    FakeShellHub hub;
    SystemTray tray(hub);
    // The signal is emitted directly, so the icon needs neither a tray host nor a real mouse
    // click.
    emit tray.activated(QSystemTrayIcon::ActivationReason(reason));
    QCOMPARE(hub.mainWindowShown, mainWindowShown);
}

void SystemTrayTest::balloonsArePlainText_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // clang-format off
    QTest::newRow("plain") << "promotion" << "right click to exit";
    QTest::newRow("markup in the title") << "<b>promotion</b>" << "agent2 <i>is offline</i>";
    // If this text were interpreted, the tag would vanish and "&amp;" would shrink to "&", so both
    // have to come back unchanged.
    QTest::newRow("link in the text") << "prmotion" << "<a href='http://evil.test'>click</a> &amp;";
    QTest::newRow("Chinese") << QString::fromUtf8("提示") << QString::fromUtf8("右键退出");
    // clang-format on
}

void SystemTrayTest::balloonsArePlainText()
{
    QFETCH(QString, title);
    QFETCH(QString, text);
    FakeShellHub hub;
    SystemTray tray(hub);
    tray.show();
    QTRY_VERIFY(tray.geometry().isValid());
    tray.showWarningMessage(title, text);
    // This wait also keeps a null pointer from reaching shownTexts(), because the macro leaves the
    // test when no balloon appears.
    QTRY_VERIFY(balloon());
    const QStringList shown = shownTexts(balloon());
    QVERIFY2(shown.contains(title), qPrintable(shown.join(" / ")));
    QVERIFY2(shown.contains(text), qPrintable(shown.join(" / ")));
    // Gone after about a second.
    QTRY_VERIFY_WITH_TIMEOUT(!balloon(), 3000);
    tray.hide();
}

QTEST_MAIN(SystemTrayTest)
#include "SystemTrayTest.moc"
