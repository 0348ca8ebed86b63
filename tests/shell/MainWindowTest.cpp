// The main window frame: maximise toggle, drag only by the title area, close
// hides with a balloon, debug-only entries, page switching and the relays.
#include "FakeShellHub.h"
#include "RecordingNotifier.h"
#include "basics/ToolbarPushButton.h"
#include "chat/ChatBlockDialog.h"
#include "chat/ChatCloseChatDialog.h"
#include "chat/ChatMiddleWidget.h"
#include "collab/ChatNotificationDialog.h"
#include "composer/ChatMessageRecordsDialog.h"
#include "collab/ChatInternalWidget.h"
#include "shell/ChatWinWidget.h"
#include "shell/MainWindow.h"
#include "shell/SystemTray.h"
#include "storage/ConfigFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cstdio>

namespace {

// Builds a mouse event by hand and delivers it before returning, so the widget's handlers have run
// when the next line checks the result. It goes straight to the given widget, even where a child
// covers that point. The global position is taken from where the widget is at that moment, so a
// press and a move sent to an unmoved window differ globally by just the distance between their
// local points.
void sendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // The counter must not outlive its use: it is a local object declared after the window, so it
    // is destroyed first, and Qt drops an event filter when the filter object goes.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    // Sees each event before the widget does. Returning false passes it on, so the widget still
    // paints as usual while being counted.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Finds a page's button by its caption, with the page number as index into the names, so their
// order must follow the page numbers and a new page needs its name here. The chat page is also
// accepted as "chatwindow", the caption pageSwitch expects after a click on it. A caption that
// matches nothing gives nullptr, which the callers use without a check, so a renamed button ends
// the test run there.
QPushButton* pageButton(MainWindow& window, int page)
{
    const char* names[] = {"chat window", "inter coope", "crm",           "quality check",
                           "cooper task", "stats",       "knowledge base"};
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text() == QLatin1String(names[page]) ||
            (page == 0 && button->text() == QLatin1String("chatwindow")))
            return button;
    return nullptr;
}

} // namespace

// Qt Test calls the private slots in order, with init and cleanup around each data row. A test
// makes its own hub, notifier and window, in that order, so the window is destroyed before the two
// objects it was given. What tests could share is the working directory, where "./user.ini" lies,
// and the tray host probe, which its test puts back.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startsCoveringTheAvailableArea();
    void doubleClickInTitleAreaToggles_data();
    void doubleClickInTitleAreaToggles();
    void fullWidthOtherHeightToggles();
    void restoresWhereItWas_data();
    void restoresWhereItWas();
    void dragOnlyInTitleArea_data();
    void dragOnlyInTitleArea();
    void closeHidesOnlyWithATrayHost_data();
    void closeHidesOnlyWithATrayHost();
    void debugEntries_data();
    void debugEntries();
    void debugModeFollowsTheSettingsFile_data();
    void debugModeFollowsTheSettingsFile();
    void pageSwitch_data();
    void pageSwitch();
    void statusBar();
    void versionStaysInTheStatusBar_data();
    void versionStaysInTheStatusBar();
    void roleLabel_data();
    void roleLabel();
    void titleBarNamesOnlyTheAgentLoggedIn();
    void restoresStatusButton_data();
    void restoresStatusButton();
    void autoAnswerResetAtStart();
    void relaysPageSignals();
    void painting();
    void changesArePaintedWithoutDelay();
    void dialogsShowAboveTheirWindow();

private:
    // Held by pointer so that each init makes a new directory and cleanup can choose the moment of
    // its deletion.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The directory the process was in before the test, which cleanup returns to.
    QString m_previousDir;
};

// Moves into an empty directory, so that "./user.ini" means a file of this test alone. The
// "absent" rows of the data tables depend on it: what an earlier row stored is not there.
void MainWindowTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_previousDir = QDir::currentPath();
    QDir::setCurrent(m_dir->path());
}

void MainWindowTest::cleanup()
{
    // Left before it is deleted: a process standing in the directory can block its removal, or be
    // left with a working directory that no longer exists.
    QDir::setCurrent(m_previousDir);
    m_dir.reset();
}

// Position and size are compared before show(), so they must already be right when the constructor
// returns.
void MainWindowTest::startsCoveringTheAvailableArea()
{
    FakeShellHub hub;
    RecordingNotifier notifier;
    MainWindow window(hub, notifier);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(window.pos(), QPoint(0, 0));
    QCOMPARE(window.size(), available.size());
    QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
    // A child reports itself visible only once its window is shown, so the button checks, the
    // negative ones too, mean something only from here on.
    window.show();
    QVERIFY(window.findChild<ToolbarPushButton*>("restoreButton")->isVisible());
    QVERIFY(!window.findChild<ToolbarPushButton*>("maxButton")->isVisible());
    QCOMPARE(window.objectName(), QString("MainWindowClass"));
    QVERIFY(window.findChild<QWidget*>("centralWidget"));
    QVERIFY(!window.findChild<QWidget*>("menuBar")->isVisible());
}

void MainWindowTest::doubleClickInTitleAreaToggles_data()
{
    QTest::addColumn<int>("y");
    // The rows pin the edge of the title area: y = 80 still belongs to it, y = 81 does not.
    QTest::addColumn<bool>("toggles");
    // clang-format off
    QTest::newRow("y = 80") << 80 << true;
    QTest::newRow("y = 0") << 0 << true;
    QTest::newRow("y = 81") << 81 << false;
    // clang-format on
}

void MainWindowTest::doubleClickInTitleAreaToggles()
{
    QFETCH(int, y);
    QFETCH(bool, toggles);
    FakeShellHub hub;
    RecordingNotifier notifier;
    MainWindow window(hub, notifier);
    window.show();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    sendMouse(&window, QEvent::MouseButtonDblClick, QPoint(500, y), Qt::LeftButton, Qt::LeftButton);
    // Below the title area the double click must change nothing, so the window still fills the
    // work area and there is no second click to test.
    if (!toggles) {
        QCOMPARE(window.size(), available.size());
        return;
    }
    QCOMPARE(window.size(), QSize(1000, 756));
    // The restored window is centred in the work area: for 1920 x 1080 that gives x = (1920 -
    // 1000) / 2 = 460 and y = (1080 - 756) / 2 = 162.
    QCOMPARE(window.pos(), QPoint((available.width() - 1000) / 2, (available.height() - 756) / 2));
    QVERIFY(window.findChild<ToolbarPushButton*>("maxButton")->isVisible());
    QVERIFY(!window.findChild<ToolbarPushButton*>("restoreButton")->isVisible());
    // The point x = 500 lies inside the window at both sizes, so the same click takes it back to
    // full size.
    sendMouse(&window, QEvent::MouseButtonDblClick, QPoint(500, y), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(window.pos(), QPoint(0, 0));
    QCOMPARE(window.size(), available.size());
}

// Sized again, the window is no longer maximised, however wide: the toggle maximises it.
void MainWindowTest::fullWidthOtherHeightToggles()
{
    FakeShellHub hub;
    RecordingNotifier notifier;
    MainWindow window(hub, notifier);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The width stays that of the work area and only the height changes, so a check by width alone
    // would still take the window for maximised.
    window.resize(available.width(), 300);
    QVERIFY(!window.isMaximized());
    // The restore button works as a toggle: pressed on a window that is not maximised, it
    // maximises it.
    QTest::mouseClick(window.findChild<ToolbarPushButton*>("restoreButton"), Qt::LeftButton);
    QVERIFY(window.isMaximized());
    QCOMPARE(window.geometry(), available);
}

void MainWindowTest::restoresWhereItWas_data()
{
    QTest::addColumn<QRect>("normal");
    // The screen can be asked here because the application object exists before the data functions
    // run.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::newRow("moved and made larger") << QRect(40, 50, 1050, 780);
    // Left edge and width equal those of the work area, while top and height differ. The toggle
    // must still remember this as a normal geometry and not treat it as the maximised one.
    QTest::newRow("as wide as the work area, not maximised") << QRect(area.x(), 100, area.width(), 760);
}

// The agent moves and sizes the window, maximises it and restores it: it comes back where it
// was, under the window manager too.
void MainWindowTest::restoresWhereItWas()
{
    QFETCH(QRect, normal);
    FakeShellHub hub;
    RecordingNotifier notifier;
    MainWindow window(hub, notifier);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A window manager applies geometry some time after the request, so the geometry checks here
    // wait and retry instead of comparing once.
    QTRY_COMPARE(window.geometry(), area);
    window.toggleMaximised();
    // With no earlier normal geometry to return to, the first restore gives the default size,
    // centred: in a work area of 1920 x 1040 at the origin, that is position (460, 142).
    QTRY_COMPARE(window.geometry(), QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(1000, 756), area));
    QVERIFY(!window.isMaximized());
    // Set while the window is not maximised, this is the geometry the next two toggles must save
    // and bring back. Waiting until it has taken effect keeps the following toggle from saving an
    // older one.
    window.setGeometry(normal);
    QTRY_COMPARE(window.geometry(), normal);

    window.toggleMaximised();
    QTRY_VERIFY(window.isMaximized());
    QTRY_COMPARE(window.geometry(), area);
    QVERIFY(window.findChild<ToolbarPushButton*>("restoreButton")->isVisible());
    window.toggleMaximised();
    QTRY_COMPARE(window.geometry(), normal);
    QVERIFY(!window.isMaximized());
    QVERIFY(window.findChild<ToolbarPushButton*>("maxButton")->isVisible());
}

void MainWindowTest::dragOnlyInTitleArea_data()
{
    QTest::addColumn<int>("y");
    // Dragging has the same limit as the double click: 80 is the last row that moves the window.
    QTest::addColumn<bool>("moves");
    // clang-format off
    QTest::newRow("title area") << 80 << true;
    QTest::newRow("below it") << 81 << false;
    // clang-format on
}

void MainWindowTest::dragOnlyInTitleArea()
{
    QFETCH(int, y);
    QFETCH(bool, moves);
    FakeShellHub hub;
    RecordingNotifier notifier;
    MainWindow window(hub, notifier);
    window.show();
    window.toggleMaximised(); // 1000 x 756, movable
    // Taken after the toggle, which itself moves the window to the centre.
    const QPoint start = window.pos();
    sendMouse(&window, QEvent::MouseButtonPress, QPoint(300, y), Qt::LeftButton, Qt::LeftButton);
    // A move event has no button of its own; the held left button is given in the button state, as
    // Qt does for real drags. The pointer goes from x = 300 to x = 330, so a window at (460, 162)
    // must end at (490, 162), or stay put when the press was below the title area.
    sendMouse(&window, QEvent::MouseMove, QPoint(330, y), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(window.pos(), moves ? start + QPoint(30, 0) : start);
}

void MainWindowTest::closeHidesOnlyWithATrayHost_data()
{
    QTest::addColumn<bool>("trayHost");
    QTest::newRow("tray host: hidden, the tray brings it back") << true;
    QTest::newRow("no tray host: the tray's quit instead") << false;
}

// Hidden without a tray host, the window could not be brought back: the close button then
// asks to quit, as the tray's "exit" does, and the window stays until the program ends.
void MainWindowTest::closeHidesOnlyWithATrayHost()
{
    QFETCH(bool, trayHost);
    // The probe stands in for the desktop's answer, so both cases run on a machine with or without
    // a tray. It is set before the window is made, and the flag is captured by value.
    SystemTray::setHostProbe([trayHost] { return trayHost; });
    FakeShellHub hub;
    RecordingNotifier notifier;
    MainWindow window(hub, notifier);
    QSignalSpy quit(&window, &MainWindow::signalQuitApp);
    window.show();
    QTest::mouseClick(window.findChild<ToolbarPushButton*>("closeButton"), Qt::LeftButton);
    // Cleared before the checks, not after them: a failing QCOMPARE returns from the function at
    // once and would leave this probe in place for the tests that follow.
    SystemTray::setHostProbe({});
    QCOMPARE(window.isVisible(), !trayHost);
    QCOMPARE(quit.count(), trayHost ? 0 : 1);
    // The balloon tells the agent where the hidden window went, so it is expected only when the
    // window did hide.
    QCOMPARE(hub.balloons, trayHost ? QStringList{"information|promotion|right click to exit"} : QStringList());
    // Must work from both states: it shows a hidden window again and leaves a visible one visible.
    window.showAndRestoreStatus();
    QVERIFY(window.isVisible());
}

void MainWindowTest::debugEntries_data()
{
    QTest::addColumn<QString>("isdebug");
    QTest::addColumn<bool>("debug");
    // clang-format off
    QTest::newRow("debug") << "true" << true;
    QTest::newRow("not debug") << "false" << false;
    QTest::newRow("absent") << "" << false;
    // clang-format on
}

void MainWindowTest::debugModeFollowsTheSettingsFile_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // Whether the file is rewritten through writeConfigValue or replaced by another one under the
    // same name. A watch bound to the old file would miss the second kind, or work once and then
    // go quiet.
    QTest::addColumn<bool>("replaced");
    // clang-format off
    QTest::newRow("turned on") << "false" << "true" << false;
    QTest::newRow("turned off") << "true" << "false" << false;
    QTest::newRow("turned on by an editor that replaces the file") << "false" << "true" << true;
    QTest::newRow("turned off by an editor that replaces the file") << "true" << "false" << true;
    // clang-format on
}

// "isdebug" edited while the program runs: the about entry and the task page's button follow.
void MainWindowTest::debugModeFollowsTheSettingsFile()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, replaced);
    QVERIFY(writeConfigValue("./user.ini", "isdebug", before));
    FakeShellHub hub;
    RecordingNotifier notifier;
    MainWindow window(hub, notifier);
    window.show();
    // The "about" entry is the first action of the menu, hidden or not. The same pointer is
    // checked again after the edit, so the entry must change its visibility; a menu rebuilt with
    // new actions would break the test.
    QAction* about = window.findChild<ToolbarPushButton*>("menuButton")->findChild<QMenu*>()->actions().first();
    QCOMPARE(about->isVisible(), before == "true");
    QCOMPARE(pageButton(window, CooperTaskPage)->isVisible(), before == "true");
    if (replaced) { // saved beside it, then renamed over it
        // Written in the same directory, so the rename stays within one file system and swaps the
        // file in one step.
        QFile file("./user.ini.new");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[config]\nisdebug=" + after.toLatin1() + "\n");
        // Closing writes out the buffered text; renamed earlier, the file could be read while
        // still empty.
        file.close();
        // The C function is used because QFile::rename refuses to replace an existing file.
        QVERIFY(::rename("./user.ini.new", "./user.ini") == 0);
    } else {
        QVERIFY(writeConfigValue("./user.ini", "isdebug", after));
    }
    // The change arrives through the event loop, so the button is waited for. The menu entry is
    // then compared at once, which requires both to be switched in the same turn.
    QTRY_COMPARE(pageButton(window, CooperTaskPage)->isVisible(), after == "true");
    QCOMPARE(about->isVisible(), after == "true");
}

void MainWindowTest::debugEntries()
{
    QFETCH(QString, isdebug);
    QFETCH(bool, debug);
    // An empty value means that nothing is written, so this row tests a missing key and not a
    // blank one. Debug mode must then be off.
    if (!isdebug.isEmpty())
        QVERIFY(writeConfigValue("./user.ini", "isdebug", isdebug));
    FakeShellHub hub;
    RecordingNotifier notifier;
    MainWindow window(hub, notifier);
    window.show();
    QMenu* menu = window.findChild<ToolbarPushButton*>("menuButton")->findChild<QMenu*>();
    QVERIFY(menu);
    QStringList entries;
    // Hidden entries remain in the action list, so they are filtered out to get what the agent
    // sees.
    for (QAction* action : menu->actions())
        if (action->isVisible())
            entries << action->text();
    QCOMPARE(entries, debug ? QStringList({"about", "help", "settings"}) : QStringList({"help", "settings"}));
    QCOMPARE(pageButton(window, CooperTaskPage)->isVisible(), debug);
    // The quick-entrance menu holds only "help"; the message button never shows.
    QMenu* quick = window.findChild<QMenu*>("menu");
    QVERIFY(quick);
    QCOMPARE(quick->actions().size(), 1);
    QCOMPARE(quick->actions().first()->text(), QString("help"));
    for (QPushButton* button : window.findChildren<QPushButton*>())
        QVERIFY(button->text() != QLatin1String("message") || !button->isVisible());
    // "about" opens the log window only in debug mode.
    menu->actions().first()->trigger();
    // The entry was triggered even when hidden, so this also shows that hiding it is not the sole
    // guard: outside debug mode the log window must stay closed.
    QCOMPARE(hub.logWindowShown, debug ? 1 : 0);
}

void MainWindowTest::pageSwitch_data()
{
    QTest::addColumn<int>("page");
    for (int page = 0; page < MainWindowPageCount; ++page)
        // clang-format off
        QTest::newRow(qPrintable(QString("page %1").arg(page))) << page;
    // clang-format on
}

void MainWindowTest::pageSwitch()
{
    QFETCH(int, page);
    QVERIFY(writeConfigValue("./user.ini", "isdebug", "true")); // every page button shown
    FakeShellHub hub;
    RecordingNotifier notifier;
    MainWindow window(hub, notifier);
    window.show();
    QCOMPARE(window.currentPage(), 0);
    QVERIFY(pageButton(window, 0)->isChecked());
    for (int click = 0; click < 2; ++click) { // an already checked button stays checked
        QTest::mouseClick(pageButton(window, page), Qt::LeftButton);
        QCOMPARE(window.currentPage(), page);
        // Checks the whole group, so that switching pages also releases the button of the page
        // left behind.
        for (int other = 0; other < MainWindowPageCount; ++other)
            QCOMPARE(pageButton(window, other)->isChecked(), other == page);
    }
    // After a click the chat page's button reads "chatwindow", in one word, which is why
    // pageButton accepts two captions for page 0.
    if (page == 0)
        QCOMPARE(pageButton(window, 0)->text(), QString("chatwindow"));
}

namespace {

// Whether the status bar shows the build version (as its message or in one of its labels).
bool versionShown(MainWindow& window)
{
    const QString version = QStringLiteral("BuildVersion:20161011");
    if (window.statusBar()->currentMessage() == version)
        return true;
    for (QLabel* label : window.statusBar()->findChildren<QLabel*>())
        if (label->isVisible() && label->text() == version)
            return true;
    return false;
}

} // namespace

void MainWindowTest::versionStaysInTheStatusBar_data()
{
    // Selects the branch of the test: 0 sends tips, 1 opens a message box, and any other value
    // hides and shows the window.
    QTest::addColumn<int>("what");
    QTest::newRow("a status tip shown and taken back") << 0;
    QTest::newRow("a message box opened and closed") << 1;
    QTest::newRow("the window hidden and shown again (a change of account)") << 2;
}

void MainWindowTest::versionStaysInTheStatusBar()
{
    // Menus, message boxes and hovered widgets send status tips to the window; the version is
    // no passing message of the status bar that any of them wipes out.
    QFETCH(int, what);
    FakeShellHub hub;
    RecordingNotifier notifier;
    MainWindow window(hub, notifier);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(versionShown(window));
    if (what == 0) {
        QStatusTipEvent tip(QStringLiteral("a menu item's tip"));
        QApplication::sendEvent(&window, &tip);
        // An empty tip is what Qt sends when the pointer leaves an item; it clears the status
        // bar's temporary message, and would take the version with it if that were one.
        QStatusTipEvent cleared{QString()};
        QApplication::sendEvent(&window, &cleared);
    } else if (what == 1) {
        // QMessageBox::information blocks in an event loop of its own. The timer, queued
        // beforehand, fires inside that loop, finds the box as a child of the window and closes
        // it; without it the test would hang.
        QTimer::singleShot(0, &window, [&window] {
            if (auto* box = window.findChild<QMessageBox*>())
                box->accept();
        });
        QMessageBox::information(&window, QStringLiteral("title"), QStringLiteral("text"));
        QStatusTipEvent cleared{QString()};
        QApplication::sendEvent(&window, &cleared);
    } else {
        window.hide();
        window.show();
        QStatusTipEvent cleared{QString()};
        QApplication::sendEvent(&window, &cleared);
    }
    // Waits, because labels hidden for a temporary message may come back a little later.
    QTRY_VERIFY(versionShown(window));
    QVERIFY(window.statusBar()->isVisible());
}

void MainWindowTest::statusBar()
{
    FakeShellHub hub;
    RecordingNotifier notifier;
    MainWindow window(hub, notifier);
    auto* version = window.findChild<QLabel*>("versionLabel");
    QVERIFY(version);
    QCOMPARE(version->text(), QString("BuildVersion:20161011"));
    auto* loginTime = window.findChild<QLabel*>("loginTimeLabel");
    // No time is shown until the hub connects; slotConnected fills it in, for example as "login
    // time:2026-01-05 09:30:00".
    QVERIFY(loginTime->text().isEmpty());
    window.slotConnected();
    QVERIFY(QRegularExpression("^login time:\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")
                .match(loginTime->text())
                .hasMatch());
    // The name contains markup on purpose. The label must be set to plain text, or Qt could take
    // "<b>" for formatting and the agent's name would lose those characters.
    window.setDisplayName("Alice <b>");
    bool found = false;
    for (QLabel* label : window.findChildren<QLabel*>())
        found = found || (label->text() == " Alice <b>" && label->textFormat() == Qt::PlainText);
    QVERIFY(found);
}

void MainWindowTest::roleLabel_data()
{
    // The roles are applied in turn and the label is checked after the last one. In the row with
    // "2" and "9", the first sets the quality checker and the second, being unknown, must leave
    // that text alone. "1x" still counts as role 1, so the value is not compared as a whole.
    QTest::addColumn<QStringList>("roles");
    QTest::addColumn<QString>("label");
    // clang-format off
    QTest::newRow("agent") << QStringList{"0"} << "role type:tovi";
    QTest::newRow("group admin") << QStringList{"1x"} << "role type:tovi groupadmin";
    QTest::newRow("checker") << QStringList{"2"} << "role type:quality checker";
    QTest::newRow("checker admin") << QStringList{"3"} << "role type:quality checkeradmin";
    QTest::newRow("cooperator") << QStringList{"4"} << "role type:other cooperator";
    QTest::newRow("system admin") << QStringList{"5"} << "role type:system admin";
    QTest::newRow("unknown keeps the label") << QStringList{"2", "9"} << "role type:quality checker";
    QTest::newRow("empty keeps the label") << QStringList{""} << "";
    // clang-format on
}

void MainWindowTest::roleLabel()
{
    QFETCH(QStringList, roles);
    QFETCH(QString, label);
    FakeShellHub hub;
    RecordingNotifier notifier;
    MainWindow window(hub, notifier);
    for (const QString& role : roles)
        window.slotRoleType(role);
    QCOMPARE(window.findChild<QLabel*>("roleLabel")->text(), label);
}

// The agent who left is not named, nor its role shown, for the next agent: after a change of
// account nobody until the next agent connects, then its user name until its nickname comes;
// another agent connecting without a change of account (after a lost connection) likewise.
void MainWindowTest::titleBarNamesOnlyTheAgentLoggedIn()
{
    FakeShellHub hub;
    RecordingNotifier notifier;
    MainWindow window(hub, notifier);
    auto* name = window.findChild<QLabel*>("nameLabel");
    auto* role = window.findChild<QLabel*>("roleLabel");
    // Until a nickname is set, the label shows the hub's user name after one leading space.
    QCOMPARE(name->text(), QString(" agent1"));
    window.setDisplayName("Agent One");
    window.slotRoleType("1");
    window.slotConnected(); // the same agent again keeps them
    QCOMPARE(name->text(), QString(" Agent One"));
    QCOMPARE(role->text(), QString("role type:tovi groupadmin"));

    // Called by name through the meta-object, which needs no public access and returns false if
    // the slot is renamed or removed, so the test fails clearly. In the same thread the call is
    // direct, and the labels can be checked right after it.
    QVERIFY(QMetaObject::invokeMethod(&window, "slotAgentSessionEnded"));
    QCOMPARE(name->text(), QString());
    QCOMPARE(role->text(), QString());
    // Changed before slotConnected, which takes the new agent's name from the hub.
    hub.m_username = "agent2";
    window.slotConnected();
    QCOMPARE(name->text(), QString(" agent2"));
    // The role stays empty after the connection until slotRoleType delivers one, so the next agent
    // never sees agent1's role.
    QCOMPARE(role->text(), QString());
    window.setDisplayName("Agent Two");
    window.slotRoleType("2");
    QCOMPARE(name->text(), QString(" Agent Two"));
    QCOMPARE(role->text(), QString("role type:quality checker"));

    // Another agent's login (after a lost connection) ends agent2's session before it connects.
    QVERIFY(QMetaObject::invokeMethod(&window, "slotAgentSessionEnded"));
    hub.m_username = "agent9";
    window.slotConnected();
    QCOMPARE(name->text(), QString(" agent9"));
    QCOMPARE(role->text(), QString());
}

void MainWindowTest::restoresStatusButton_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("text");
    // Text and icon are both checked because neither is enough alone: "invisible" and "nonewcome"
    // share an icon. A missing or unknown value falls back to "accept visitors".
    QTest::addColumn<QString>("icon");
    // clang-format off
    QTest::newRow("absent") << "" << "accept visitors" << ":/status/online";
    QTest::newRow("online") << "online" << "accept visitors" << ":/status/online";
    QTest::newRow("invisible") << "invisible" << "reject visitors" << ":/status/invisible";
    QTest::newRow("LeaveSeat") << "LeaveSeat" << "leave seat" << ":/status/away";
    QTest::newRow("nonewcome") << "nonewcome" << "no new income" << ":/status/invisible";
    QTest::newRow("outforeat") << "outforeat" << "out for eat" << ":/status/eat";
    QTest::newRow("HAVEAREST") << "HAVEAREST" << "have a rest" << ":/status/sleep";
    QTest::newRow("junk") << "junk" << "accept visitors" << ":/status/online";
    // clang-format on
}

void MainWindowTest::restoresStatusButton()
{
    QFETCH(QString, stored);
    QFETCH(QString, text);
    QFETCH(QString, icon);
    if (!stored.isEmpty())
        QVERIFY(writeConfigValue("./user.ini", "loginStatus", stored));
    FakeShellHub hub;
    RecordingNotifier notifier;
    MainWindow window(hub, notifier);
    auto* button = window.findChild<QToolButton*>("statusButton");
    QCOMPARE(button->text(), text);
    // QIcon has no comparison operator, so both icons are drawn at the same size and their pixels
    // compared.
    QCOMPARE(button->icon().pixmap(16).toImage(), QIcon(icon).pixmap(16).toImage());
    // Restoring sends nothing.
    window.showAndRestoreStatus();
    // Showing a stored status must not tell the hub about it again, so its list of calls has to
    // stay empty.
    QCOMPARE(hub.calls, QStringList{});
}

void MainWindowTest::autoAnswerResetAtStart()
{
    // A value left from an earlier run. The constructor must overwrite it with "5", which
    // showAndRestoreStatus then shows as "no auto answer".
    QVERIFY(writeConfigValue("./user.ini", "autoAnswer", "3"));
    FakeShellHub hub;
    RecordingNotifier notifier;
    MainWindow window(hub, notifier);
    QString stored;
    QVERIFY(readConfigValue("./user.ini", "autoAnswer", stored));
    QCOMPARE(stored, QString("5"));
    auto* button = window.findChild<QToolButton*>("autoAnswerButton");
    // The constructor resets the stored value but leaves the button blank; its text comes with
    // showAndRestoreStatus.
    QVERIFY(button->text().isEmpty());
    window.showAndRestoreStatus();
    QCOMPARE(button->text(), QString("no auto answer"));
    // Written after construction, so the reset cannot replace it: this tests how a value that is
    // no number is shown.
    QVERIFY(writeConfigValue("./user.ini", "autoAnswer", "x"));
    window.showAndRestoreStatus();
    QCOMPARE(button->text(), QString("none"));
}

void MainWindowTest::relaysPageSignals()
{
    FakeShellHub hub;
    RecordingNotifier notifier;
    MainWindow window(hub, notifier);
    // The signals are emitted directly, with no clicks, so only the connections made by the window
    // are tested. The hide request must not add a settings page: the list below holds just the two
    // that follow, in order.
    emit window.chatWinWidget()->signalHideMainWindow();
    emit window.chatWinWidget()->signalShowSettingsDialogForTransfer();
    emit window.chatWinWidget()->signalShowSettingsDialogForWelcomeMessage();
    QCOMPARE(hub.settingsPages, (QStringList{"transfer", "welcome message"}));
}

// The blue band behind the title and page rows ends at y = 89.
void MainWindowTest::painting()
{
    FakeShellHub hub;
    RecordingNotifier notifier;
    MainWindow window(hub, notifier);
    // Wide enough for the sampled column, x = 1100, to lie inside the window.
    window.resize(1600, 800);
    // grab() draws the widget into a pixmap without the window being shown, so no screen content
    // gets in.
    const QImage image = window.grab().toImage();
    const int x = 1100; // in the stretches of both rows
    const QColor blue(22, 140, 204);
    QCOMPARE(QColor(image.pixel(x, 0)), blue);
    QCOMPARE(QColor(image.pixel(x, 60)), blue);
    QCOMPARE(QColor(image.pixel(x, 89)), blue);
    // The rows 0 to 89 make a band 90 pixels high; y = 90 is the first row below it, so the two
    // checks fix the edge to the pixel.
    QCOMPARE(QColor(image.pixel(x, 90)), QColor(Qt::white));
    QVERIFY(QColor(image.pixel(x, 600)) != blue); // the page below (the chat window) is not banded
}

// Nothing holds the main window's painting back: a repaint asked for now is done before the call
// returns, however short the time since the last one, and a change is painted at the next turn
// of the event loop, each one.
void MainWindowTest::changesArePaintedWithoutDelay()
{
    FakeShellHub hub;
    RecordingNotifier notifier;
    MainWindow window(hub, notifier);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* list = window.findChild<QListView*>(QStringLiteral("currentChatsView"));
    QVERIFY(list);
    // A repaint of a hidden widget does nothing, so the counting must not start before the list
    // can be seen.
    QTRY_VERIFY(list->viewport()->isVisible());
    // A list view draws its items in its viewport, and the paint events go there, not to the view
    // itself.
    PaintCounter counter(list->viewport());
    for (int i = 0; i < 10; ++i) {
        const int before = counter.paints;
        list->viewport()->repaint();
        // repaint() paints within the call, so exactly one more event must have been counted, with
        // no event loop in between.
        QCOMPARE(counter.paints, before + 1);
    }
    for (int i = 0; i < 10; ++i) {
        const int before = counter.paints;
        list->viewport()->update();
        // update() merely queues a paint and may be merged with others, so the test waits and asks
        // for more than before, not for an exact number. Waiting in each round keeps the ten
        // requests from merging into one.
        QTRY_VERIFY(counter.paints > before);
    }
}

// The windows the main window and its chat area open have the main window as their window's
// parent: the window manager keeps them above it (they are transient for it).
void MainWindowTest::dialogsShowAboveTheirWindow()
{
    FakeShellHub hub;
    RecordingNotifier notifier;
    MainWindow window(hub, notifier);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The notice dialog is made by this call and then found among the window's children; the three
    // others are taken ready-made from the chat area.
    window.slotNoticeCommon("n1", "notice", "read this", "0", "agent2", "2026-12-31 18:00:00");
    auto* notice = window.findChild<ChatNotificationDialog*>();
    QVERIFY(notice);
    ChatMiddleWidget* area = window.chatWinWidget()->chatArea();
    const QList<QWidget*> dialogs{notice, area->blockDialog(), area->closeDialog(), area->recordsDialog()};
    for (QWidget* dialog : dialogs) {
        // The native window behind windowHandle() exists only once the dialog has been shown, so
        // the parent can be asked for only after this.
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // All four dialogs share this line, so the message names the class of the one that failed.
        QVERIFY2(dialog->windowHandle()->transientParent() == window.windowHandle(),
                 dialog->metaObject()->className());
        dialog->hide();
    }
}

// Creates the QApplication before any slot runs, the data functions included; the widgets and the
// screen queries need it.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
