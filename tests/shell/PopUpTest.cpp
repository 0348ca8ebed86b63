// The two pop-up windows: what they show (as plain text), where they sit, how they
// shake and that a hidden one keeps no timer running, what their buttons ask of the
// application, and that one window serves every visitor.
#include "FakeShellHub.h"
#include "shell/BalloonWindow.h"
#include "shell/DesktopNotifier.h"
#include "shell/NotifDialog.h"
#include "shell/NotificationWindow.h"
#include "shell/PopUpPlace.h"
#include "shell/PopUpShaker.h"
#include "shell/SystemTray.h"
#include "storage/ConfigFile.h"
#include "storage/OutsideText.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// The search covers the window's whole object tree, so the timers of a shaker that is a child of
// the window count too. A timer parented elsewhere, or started with QObject::startTimer, would not
// be noticed.
bool anyTimerRunning(QObject* window)
{
    for (QTimer* timer : window->findChildren<QTimer*>())
        if (timer->isActive())
            return true;
    return false;
}

// Gives null when no child has that object name. The callers use the result unchecked, so renaming
// a button in a window means changing the name here as well.
QPushButton* button(QWidget* window, const char* name)
{
    return window->findChild<QPushButton*>(QString::fromLatin1(name));
}

} // namespace

class PopUpTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void visitorMessageText_data();
    void visitorMessageText();
    void sitsInTheCorner();
    void shakesAroundHome();
    void hiddenPopUpKeepsNoTimer_data();
    void hiddenPopUpKeepsNoTimer();
    void okOpensTheMainWindow();
    void noticeShowsOnlyTheKind();
    void invitationText_data();
    void invitationText();
    void invitationButtons_data();
    void invitationButtons();
    void oneWindowForEveryVisitor();
    void balloonsWithoutATrayHostShowInAWindowOfTheirOwn();
    void freePlaces_data();
    void freePlaces();
    void popUpsStackWithoutCoveringOneAnother_data();
    void popUpsStackWithoutCoveringOneAnother();

private:
    // Holds the running test's folder; destroying it deletes the folder and what the test wrote
    // there.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previousDir;
};

// Qt Test runs this before every test function and every data row. The code reads and writes
// "./user.ini" relative to the current directory, so a fresh folder keeps one row's settings from
// reaching the next.
void PopUpTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_previousDir = QDir::currentPath();
    QDir::setCurrent(m_dir->path());
}

void PopUpTest::cleanup()
{
    // Leave the folder before it is deleted: some platforms refuse to remove a process's current
    // directory, and later relative paths would point nowhere.
    QDir::setCurrent(m_previousDir);
    m_dir.reset();
}

void PopUpTest::visitorMessageText_data()
{
    // Written to user.ini as the start of WeChat picture addresses. A body that begins with it is
    // announced as "picture" instead of being shown.
    QTest::addColumn<QString>("weixinPictures");
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("text") << "" << "Ann" << "hello" << "Ann:hello";
    QTest::newRow("voice clip") << "" << "Ann" << "http://media.test/v/1.amr" << "Ann:voice";
    // The clip's ending is compared with case: ".amr" gives "voice", ".AMR" leaves the address as
    // text.
    QTest::newRow("voice clip in capitals is text") << "" << "Ann" << "http://media.test/v/1.AMR" << "Ann:http://media.test/v/1.AMR";
    QTest::newRow("picture") << "" << "Ann" << "<img src=\"p.png\">" << "Ann:picture";
    // The picture tag has to be the entire body. One blank after it is enough to make the message
    // ordinary text, blank included.
    QTest::newRow("picture and a blank is text") << "" << "Ann" << "<img src=\"p.png\"> " << "Ann:<img src=\"p.png\"> ";
    QTest::newRow("WeChat picture") << "https://wx.test/pic/" << "Ann" << "https://wx.test/pic/1.jpg" << "Ann:picture";
    // Every string starts with an empty string, so an empty setting has to mean "no address";
    // otherwise every message would be announced as a picture.
    QTest::newRow("no WeChat address: text stays text") << "" << "Ann" << "https://wx.test/pic/1.jpg" << "Ann:https://wx.test/pic/1.jpg";
    QTest::newRow("markup is shown as it is") << "" << "<b>Ann</b>" << "<a href='http://x.test'>click</a>" << "<b>Ann</b>:<a href='http://x.test'>click</a>";
    QTest::newRow("Chinese") << "" << QString::fromUtf8("小明") << QString::fromUtf8("你好") << QString::fromUtf8("小明:你好");
    // Only the body counts towards the limit: 300 letters become 120 and an ellipsis, while "Ann:"
    // stands in front of them uncounted.
    QTest::newRow("long text is cut") << "" << "Ann" << QString(300, 'x') << "Ann:" + QString(120, 'x') + QChar(0x2026);
    // clang-format on
}

void PopUpTest::visitorMessageText()
{
    QFETCH(QString, weixinPictures);
    QFETCH(QString, nickname);
    QFETCH(QString, body);
    QFETCH(QString, shown);
    // The setting has to be in place before the dialog exists, so that it applies whether it is
    // read on construction or with the message.
    QVERIFY(writeConfigValue("./user.ini", "getweixinpictstarturl", weixinPictures));
    FakeShellHub hub;
    NotifDialog dialog(hub);
    dialog.setMessage("v1@xmpp.test/web", nickname, body);
    auto* label = dialog.findChild<QLabel*>("messageLabel");
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // The invisible isolates are taken out so that the rows can hold readable text. The check
    // after this one leaves them in, which pins the colon outside the nickname's own stretch.
    QCOMPARE(withoutIsolates(label->text()), shown);
    QVERIFY(label->text().startsWith(outsideText(nickname) + ":"));
    QCOMPARE(dialog.fulljid(), QString("v1@xmpp.test/web"));
}

void PopUpTest::sitsInTheCorner()
{
    FakeShellHub hub;
    NotifDialog dialog(hub);
    NotificationWindow window(hub);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect::right() and bottom() name the last pixel inside, hence the + 1. The window is 250 by
    // 150 with a margin of 5, so on a 1280 by 1024 area home is (1025, 869).
    const QPoint home(area.right() + 1 - 255, area.bottom() + 1 - 155);
    QCOMPARE(dialog.pos(), home);
    QCOMPARE(window.pos(), home);
    QCOMPARE(dialog.size(), QSize(250, 150));
    QCOMPARE(window.size(), QSize(250, 150));
    QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
    // Dragged away, it comes home at the next pop-up.
    dialog.move(10, 10);
    dialog.showAndShake();
    QCOMPARE(dialog.pos(), home);
}

void PopUpTest::shakesAroundHome()
{
    FakeShellHub hub;
    NotifDialog dialog(hub);
    dialog.showAndShake();
    PopUpShaker* shaker = dialog.shaker();
    const QPoint home = shaker->homePosition();
    // Indexed by the move's number modulo 4: move 1 is 10 up, move 2 up and left, move 3 left,
    // move 4 home again. Since 20 is a multiple of 4, the last move ends at home.
    const QPoint steps[4] = {home, home + QPoint(0, -10), home + QPoint(-10, -10), home + QPoint(-10, 0)};
    // One shake: 20 moves around home, ending there, then a tick that ends the shake.
    shaker->slotShakeTimerTimeout();
    // The slots are called directly and no events are processed in between, so the real timers
    // cannot slip in a move and upset the count.
    for (int move = 1; move <= PopUpShaker::shakeSteps; ++move) {
        shaker->slotMoveWindowTimeout();
        QCOMPARE(dialog.pos(), steps[move % 4]);
        QCOMPARE(shaker->stepCounter(), move);
    }
    // The tick after the last move only ends the shake: it sets the counter back to 0 and leaves
    // the window where it is.
    shaker->slotMoveWindowTimeout();
    QCOMPARE(shaker->stepCounter(), 0);
    QCOMPARE(dialog.pos(), home);
    QVERIFY(shaker->isShaking()); // the next shake comes in 3 seconds
    // Really moving: within a shake's time the window leaves home.
    bool left = false;
    QElapsedTimer clock;
    clock.start();
    // Three of four moves are away from home, so looking every 10 ms catches one. The limit of 5
    // seconds leaves room for the 3-second pause before the next shake.
    while (!left && clock.elapsed() < 5000) {
        QTest::qWait(10);
        left = dialog.pos() != home;
    }
    QVERIFY(left);
}

void PopUpTest::hiddenPopUpKeepsNoTimer_data()
{
    QTest::addColumn<QString>("how");
    // clang-format off
    QTest::newRow("close button") << "close button";
    QTest::newRow("hidden by the program") << "hide";
    QTest::newRow("OK") << "ok";
    // clang-format on
}

void PopUpTest::hiddenPopUpKeepsNoTimer()
{
    QFETCH(QString, how);
    FakeShellHub hub;
    NotifDialog dialog(hub);
    NotificationWindow window(hub);
    // The list's type is spelled out because the two pointers have different types and none could
    // be deduced. For the same reason showAndShake() is called on each window by its own name
    // below.
    for (QWidget* popUp : std::initializer_list<QWidget*>{&dialog, &window}) {
        if (popUp == &dialog)
            dialog.showAndShake();
        else
            window.showAndShake();
        QVERIFY(QTest::qWaitForWindowExposed(popUp));
        // In the middle of a shake: the 3-second tick has come, the window is moving.
        PopUpShaker* shaker = popUp->findChild<PopUpShaker*>();
        shaker->slotShakeTimerTimeout();
        // Waits in the event loop until the move timer itself has fired, so the window is hidden
        // with a shake truly under way and not just announced.
        QTRY_VERIFY(shaker->stepCounter() >= 2);
        if (how == "close button") {
            // The two windows name their close buttons differently, unlike "okButton", which they
            // share.
            auto* close = popUp->findChild<QPushButton*>(popUp == &dialog ? "dialogCloseButton" : "closeButton");
            QVERIFY(close);
            QTest::mouseClick(close, Qt::LeftButton);
        } else if (how == "hide") {
            popUp->hide();
        } else {
            QTest::mouseClick(button(popUp, "okButton"), Qt::LeftButton);
        }
        QVERIFY(!popUp->isVisible());
        // A timer left running would go on moving a window nobody sees. The class name in the
        // message tells which of the two pop-ups failed.
        QVERIFY2(!anyTimerRunning(popUp), qPrintable(popUp->metaObject()->className()));
        const QPoint where = popUp->pos();
        QCoreApplication::processEvents(); // no timer runs (above) that could move it later
        QCOMPARE(popUp->pos(), where); // it stays where it was
    }
    // The next pop-up shakes again.
    dialog.showAndShake();
    QVERIFY(dialog.shaker()->isShaking());
}

void PopUpTest::okOpensTheMainWindow()
{
    FakeShellHub hub;
    NotifDialog dialog(hub);
    NotificationWindow window(hub);
    dialog.showAndShake();
    // Puts the window in its notice form, where "OK" is on view; an invitation hides that button.
    window.showInternalMessageNotice();
    window.showAndShake();
    QTest::mouseClick(button(&dialog, "okButton"), Qt::LeftButton);
    QTest::mouseClick(button(&window, "okButton"), Qt::LeftButton);
    // One request from each window's "OK": the fake hub counts them, so a click that asked twice
    // or not at all would show.
    QCOMPARE(hub.mainWindowShown, 2);
    QVERIFY(!dialog.isVisible() && !window.isVisible());
}

void PopUpTest::noticeShowsOnlyTheKind()
{
    FakeShellHub hub;
    NotificationWindow window(hub);
    // The text a new window holds before it is given a notice or an invitation.
    QCOMPARE(window.messageText(), QString("info"));
    window.showInternalMessageNotice();
    QCOMPARE(window.messageText(), QString("internal message"));
    // The same window changes from one notice to the other; the new text replaces the old and is
    // not added to it.
    window.showGroupMessageNotice();
    QCOMPARE(window.messageText(), QString("muc message"));
    // A child is visible only when its window is. Without this the check on "OK" would fail, and
    // the two checks on the hidden buttons would pass without proving anything.
    window.show();
    QVERIFY(button(&window, "okButton")->isVisible());
    QVERIFY(!button(&window, "acceptButton")->isVisible());
    QVERIFY(!button(&window, "rejectButton")->isVisible());
}

void PopUpTest::invitationText_data()
{
    QTest::addColumn<QString>("agentjid");
    QTest::addColumn<QString>("nickname"); // the visitor's
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("colleague"); // the pop-up's name for the transferring colleague
    const QString nl = QStringLiteral("\n");
    // The roster names lily "Lily", agent3 with a blank nickname; agent4 is not on it.
    // clang-format off
    QTest::newRow("markup") << "agent2@xmpp.test/pc" << "<i>Ann</i>" << "please take <b>her</b>" << "Bo";
    QTest::newRow("name running into the comment") << "lily@xmpp.test/pc" << "Tom" << "wants to talk about a refund" << "Lily";
    QTest::newRow("file-like name") << "lily@xmpp.test/pc" << QStringLiteral("Eve") + QChar(0x202E) + "fdp.exe" << "comment about the order" << "Lily";
    // A roster entry with an empty nickname counts as no nickname: the name falls back to the
    // account's part before the "@", as it does for agent4, who has no entry.
    QTest::newRow("blank roster nickname") << "agent3@xmpp.test/pc" << "Tom" << "refund" << "agent3";
    QTest::newRow("not on the roster") << "agent4@xmpp.test/pc" << "Tom" << "refund" << "agent4";
    QTest::newRow("no comment") << "lily@xmpp.test/pc" << "Tom" << "" << "Lily";
    // clang-format on
}

// The colleague by the roster's nickname (by account where the roster gives none), and the comment
// on a line of its own: never run into the visitor's nickname.
void PopUpTest::invitationText()
{
    QFETCH(QString, agentjid);
    QFETCH(QString, nickname);
    QFETCH(QString, comment);
    QFETCH(QString, colleague);
    FakeShellHub hub;
    // The keys are bare addresses while the invitations carry a resource such as "/pc", so the
    // window has to look the colleague up without it.
    hub.colleagueNicknames = {{"agent2@xmpp.test", "Bo"}, {"lily@xmpp.test", "Lily"}, {"agent3@xmpp.test", ""}};
    NotificationWindow window(hub);
    window.setTransferInvitation("v1@xmpp.test/web", nickname, agentjid, comment, "S1", "wg1@workgroup.xmpp.test");
    auto* label = window.findChild<QLabel*>("messageLabel");
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // Each outside piece is prepared on its own, so a direction override in "Eve" cannot reach the
    // comment. Isolates aside, the agent4 row reads "agent4 transfer you a chat:Tom" with "refund"
    // on the second line; an empty comment adds no line break.
    QCOMPARE(label->text(), outsideText(colleague) + " transfer you a chat:" + outsideText(nickname) +
                                (comment.isEmpty() ? QString() : "\n" + outsideText(comment)));
    QCOMPARE(window.transferInvitation().agentjid, agentjid); // the answer goes to the account
}

void PopUpTest::invitationButtons_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("goesOut"); // whether the answer can go out (a connection is up)
    // The fake hub notes a call as its name and arguments joined by "|". Accepting passes the
    // nickname and session id as well; rejecting passes just the visitor, the colleague and the
    // comment.
    const QString accept = "acceptTransferChat|v1@xmpp.test/web|Ann|agent2@xmpp.test/pc|S1|take her";
    const QString reject = "rejectTransferChat|v1@xmpp.test/web|agent2@xmpp.test/pc|take her";
    QTest::newRow("accept") << "acceptButton" << accept << true;
    QTest::newRow("reject") << "rejectButton" << reject << true;
    QTest::newRow("accept while down") << "acceptButton" << accept << false;
    QTest::newRow("reject while down") << "rejectButton" << reject << false;
}

void PopUpTest::invitationButtons()
{
    QFETCH(QString, clicked);
    QFETCH(QString, call);
    QFETCH(bool, goesOut);
    FakeShellHub hub;
    // Sets what the hub reports back about the answer, which decides whether the window closes or
    // stays.
    hub.answersGoOut = goesOut;
    NotificationWindow window(hub);
    window.showInvitationButtons();
    window.setTransferInvitation("v1@xmpp.test/web", "Ann", "agent2@xmpp.test/pc", "take her", "S1", "wg1");
    window.showAndShake();
    QVERIFY(!button(&window, "okButton")->isVisible());
    QVERIFY(button(&window, "acceptButton")->isVisible());
    QVERIFY(button(&window, "rejectButton")->isVisible());
    QTest::mouseClick(button(&window, qPrintable(clicked)), Qt::LeftButton);
    // Exactly one call is expected, also while the connection is down: the window always asks the
    // hub and learns from its reply that nothing went out.
    QCOMPARE(hub.calls, QStringList{call});
    if (!goesOut) {
        // Nothing changed: the offer stays on view, and the agent is told why.
        QCOMPARE(hub.boxes, QStringList{"promotion|isOfflineCantChangeChat"});
        QVERIFY(window.isVisible());
        return;
    }
    QVERIFY(hub.boxes.isEmpty());
    QVERIFY(!window.isVisible());
    // Answering hides the window by another way than "OK" or the close button, so it has to stop
    // the shake too.
    QVERIFY(!anyTimerRunning(&window));
}

void PopUpTest::oneWindowForEveryVisitor()
{
    FakeShellHub hub;
    DesktopNotifier notifier(hub);
    for (int i = 1; i <= 5; ++i)
        notifier.popUpVisitorMessage("v1@xmpp.test/web", "Ann", QString("message %1").arg(i));
    notifier.popUpVisitorMessage("v2@xmpp.test/web", "Bob", "hi");
    int shown = 0;
    // The list holds the whole application's windows, hidden ones included, so only visible ones
    // of the dialog's type are counted.
    for (QWidget* window : QApplication::topLevelWidgets())
        shown += window->isVisible() && qobject_cast<NotifDialog*>(window) ? 1 : 0;
    QCOMPARE(shown, 1);
    // The last message wins outright: nothing of Ann's five is left in the text, and the address
    // that goes with the window is now Bob's.
    QCOMPARE(notifier.notifDialog()->messageText(), outsideText("Bob") + ":" + outsideText("hi"));
    QCOMPARE(notifier.notifDialog()->fulljid(), QString("v2@xmpp.test/web"));
    // Two invitations: one window, the second's data.
    notifier.popUpTransferInvitation({"v3@xmpp.test/web", "Cy", "agent2@xmpp.test/pc", "S3", "", "wg1"});
    // The invitation's fields run visitor, nickname, colleague, session, comment, group, whereas
    // setTransferInvitation() takes the comment before the session. All are strings, so the
    // compiler does not notice a swap.
    notifier.popUpTransferInvitation({"v4@xmpp.test/web", "Di", "agent3@xmpp.test/pc", "S4", "", "wg1"});
    QCOMPARE(notifier.transferNotificationWindow()->transferInvitation().sessionid, QString("S4"));
    QVERIFY(notifier.transferNotificationWindow()->isVisible());
    // A balloon without a tray icon is dropped, not a crash.
    notifier.showBalloon("t", "x", QSystemTrayIcon::Information, 1000);
}

// With no tray host a balloon shows in a window of its own (not one of the pop-ups that
// answer colleagues), still, above the pop-ups' corner; "OK" only hides it. With a host but
// no icon yet, it is dropped.
void PopUpTest::balloonsWithoutATrayHostShowInAWindowOfTheirOwn()
{
    FakeShellHub hub;
    DesktopNotifier notifier(hub);
    // The window can be fetched before any balloon has been shown; it is there but hidden, which
    // lets the dropped balloon be checked below.
    BalloonWindow* window = notifier.balloonWindow();
    SystemTray::setHostProbe([] { return true; });
    notifier.showBalloon("t", "dropped", QSystemTrayIcon::Information, 1000);
    QVERIFY(!window->isVisible());
    SystemTray::setHostProbe([] { return false; });
    notifier.showBalloon("promotion", "ConnTlsFailed <b>", QSystemTrayIcon::Critical, 1000);
    // The probe is set on the class and would outlive this notifier. The balloon has already
    // chosen its window by now, so the test's answer can be taken away before the checks.
    SystemTray::setHostProbe({});
    QVERIFY(window->isVisible());
    QVERIFY(!qobject_cast<NotificationWindow*>(window));
    QCOMPARE(window->messageText(), QString("promotion\nConnTlsFailed <b>"));
    QCOMPARE(window->findChild<QLabel*>("messageLabel")->textFormat(), Qt::PlainText);
    // Alone on the screen, in the pop-ups' corner.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The same place as the other pop-ups' home: the pixel past the area's bottom right corner,
    // less the window's 250 by 150 and a margin of 5.
    QCOMPARE(window->pos(), area.bottomRight() + QPoint(1, 1) - QPoint(255, 155));
    // Unlike the other pop-ups, this one does not shake.
    QVERIFY(!anyTimerRunning(window));
    QTest::mouseClick(button(window, "okButton"), Qt::LeftButton);
    QVERIFY(!window->isVisible());
    QCOMPARE(hub.mainWindowShown, 0);
}

void PopUpTest::freePlaces_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QVector<QRect>>("taken");
    QTest::addColumn<QPoint>("place");
    const QRect area(0, 0, 1280, 1024);
    const QSize size(250, 150);
    const QPoint corner(1280 - 255, 1024 - 155);
    // Places in a column are 160 apart, the height of 150 and a gap of 10; columns are 260 apart,
    // the width of 250 and the same gap.
    const QPoint above = corner - QPoint(0, 160);
    const QPoint left = corner - QPoint(260, 0);
    QVector<QRect> column; // the corner's column full: six pop-ups
    // The tops are 869, 709, 549, 389, 229 and 69. The next would be -91, off the area, so six
    // fill the column.
    for (QPoint at = corner; at.y() >= 0; at -= QPoint(0, 160))
        column.append(QRect(at, size));
    // clang-format off
    QTest::newRow("nothing on the screen: the corner") << area << QVector<QRect>{} << corner;
    QTest::newRow("one in the corner: above it") << area << QVector<QRect>{QRect(corner, size)} << above;
    // A shake lifts the pop-up by up to 10, to the rows 859 to 1008. The place above covers 709 to
    // 858 and so is just clear of it.
    QTest::newRow("one shaking up from the corner: above it") << area << QVector<QRect>{QRect(corner - QPoint(10, 10), size)} << above;
    QTest::newRow("two: above both") << area << QVector<QRect>{QRect(corner, size), QRect(above, size)} << above - QPoint(0, 160);
    // With no room left above, the search goes on at the bottom of the next column, at (765, 869).
    QTest::newRow("the corner's column full: the next column") << area << column << left;
    // The icon takes up the rows 1000 to 1023 and the corner place 869 to 1018, so they overlap
    // and the corner is not free.
    QTest::newRow("the tray icon in the corner: above it") << area << QVector<QRect>{QRect(1250, 1000, 24, 24)} << above;
    // The area begins at 30 and is 960 high, so its lower edge is 990 and the pop-up's top is 835.
    // Measuring from the height alone would put it 30 too high.
    QTest::newRow("a work area that leaves a panel out") << QRect(0, 30, 1280, 960) << QVector<QRect>{} << QPoint(1280 - 255, 990 - 155);
    // The dragged pop-up covers the rows 769 to 918. That touches both the corner place (869 to
    // 1018) and the one above (709 to 858), so the first clear one starts at 549.
    QTest::newRow("a pop-up dragged between two places: the first place clear of it") << area << QVector<QRect>{QRect(corner - QPoint(0, 100), size)} << corner - QPoint(0, 320);
    // The corner at (5, 5) is the one place that fits. When nothing is free, the corner is given
    // even though it is taken: a covered pop-up is better than one off the screen.
    QTest::newRow("a work area too small for two, one there: the corner") << QRect(0, 0, 260, 160) << QVector<QRect>{QRect(5, 5, 250, 150)} << QPoint(5, 5);
    // clang-format on
}

// Where a pop-up comes up: clear of the others and of the tray icon, inside the work area.
void PopUpTest::freePlaces()
{
    QFETCH(QRect, area);
    QFETCH(QVector<QRect>, taken);
    QFETCH(QPoint, place);
    // The place is worked out from rectangles alone, so these rows need no windows and do not
    // depend on the size of the test's screen.
    QCOMPARE(freePopUpPlace(area, QSize(250, 150), taken), place);
}

void PopUpTest::popUpsStackWithoutCoveringOneAnother_data()
{
    QTest::addColumn<QStringList>("order");
    QTest::newRow("messages, then an invitation") << QStringList{"visitor", "internal", "transfer", "balloon"};
    QTest::newRow("an invitation, then messages") << QStringList{"transfer", "balloon", "visitor", "internal"};
}

// Each pop-up that comes up leaves the earlier ones in sight; one shown again stays where it is.
void PopUpTest::popUpsStackWithoutCoveringOneAnother()
{
    QFETCH(QStringList, order);
    FakeShellHub hub;
    DesktopNotifier notifier(hub);
    // Without a tray host the balloon comes up in its own window and takes a place among the
    // others.
    SystemTray::setHostProbe([] { return false; });
    // Brings up one kind through the notifier and returns the window that shows it. A kind not
    // named here falls through to the balloon.
    const auto show = [&](const QString& kind) -> QWidget* {
        if (kind == "visitor") {
            notifier.popUpVisitorMessage("v1@xmpp.test/web", "Ann", "hello");
            return notifier.notifDialog();
        }
        if (kind == "internal") {
            notifier.popUpInternalMessage();
            return notifier.internalNotificationWindow();
        }
        if (kind == "transfer") {
            notifier.popUpTransferInvitation({"v3@xmpp.test/web", "Cy", "agent2@xmpp.test/pc", "S3", "", "wg1"});
            return notifier.transferNotificationWindow();
        }
        notifier.showBalloon("promotion", "network lost", QSystemTrayIcon::Warning, 1000);
        return notifier.balloonWindow();
    };
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QList<QWidget*> shown;
    for (const QString& kind : order) {
        shown.append(show(kind));
        QVERIFY(shown.last()->isVisible());
    }
    const auto check = [&] {
        // Compares every window with every other, frames included, and wants each wholly inside
        // the work area. It runs once after all have come up and again after the first is shown
        // anew.
        for (QWidget* popUp : shown) {
            QVERIFY2(area.contains(popUp->frameGeometry()), qPrintable(popUp->objectName()));
            for (QWidget* other : shown)
                QVERIFY2(other == popUp || !other->frameGeometry().intersects(popUp->frameGeometry()),
                         qPrintable(popUp->objectName() + " covers " + other->objectName()));
        }
    };
    check();
    // The next message for the first: it stays in its place, above none of the others.
    const QPoint first = shown.first()->pos();
    show(order.first());
    // Were the window's own place counted as taken when it is shown again, it would jump to
    // another one with each new message.
    QCOMPARE(shown.first()->pos(), first);
    check();
    SystemTray::setHostProbe({});
}

// Makes a main() with a QApplication, which the widgets need. The class is declared in this source
// file, so its moc output has to be included after it.
QTEST_MAIN(PopUpTest)
#include "PopUpTest.moc"
