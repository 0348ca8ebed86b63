// The pop-ups on a display with a window manager's keyboard rule (WindowManagerStandIn): while
// the agent types in the chat input, the new-message pop-up, the colleagues' notices, a
// transferred chat and a balloon without a tray host show without taking the keyboard, so every
// key typed reaches the input; and a balloon shown again (a quit refused a second time) comes up
// above the main window that covered it, checked on the screen's pixels.
#include "FakeShellHub.h"
#include "support/WindowManagerStandIn.h"

#include "shell/BalloonWindow.h"
#include "shell/DesktopNotifier.h"
#include "shell/NotifDialog.h"
#include "shell/NotificationWindow.h"
#include "shell/SystemTray.h"
#include "shell/TransferInvitation.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

#include <functional>

namespace {

// The main window's stand-in: the agent types into its chat input.
class TypingWindow : public QWidget {
public:
    TypingWindow()
    {
        auto* layout = new QVBoxLayout(this);
        input = new QTextEdit(this);
        layout->addWidget(input);
        QPalette green = palette();
        green.setColor(QPalette::Window, QColor(0, 200, 0));
        setPalette(green);
        setAutoFillBackground(true);
    }
    QTextEdit* input = nullptr;
};

// The keyboard is where the X server says it is, and the application has heard of it.
bool keyboardSettled(const WindowManagerStandIn& manager)
{
    const QWindow* focused = QGuiApplication::focusWindow();
    const quintptr x = manager.focusedWindow();
    return focused ? focused->winId() == x : x <= 1; // none, or the pointer's root
}

} // namespace

class PopUpFocusTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keysTypedWhileAPopUpShowsAllArrive_data();
    void keysTypedWhileAPopUpShowsAllArrive();
    void aBalloonShownAgainComesUpAboveTheMainWindow();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previousDir;
};

void PopUpFocusTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_previousDir = QDir::currentPath();
    QDir::setCurrent(m_dir->path());
    SystemTray::setHostProbe([] { return false; }); // balloons in their own window
}

void PopUpFocusTest::cleanup()
{
    QDir::setCurrent(m_previousDir);
    m_dir.reset();
}

void PopUpFocusTest::keysTypedWhileAPopUpShowsAllArrive_data()
{
    QTest::addColumn<QString>("popUp");
    QTest::newRow("visitor's message") << "visitor";
    QTest::newRow("colleague's message") << "internal";
    QTest::newRow("group message") << "group";
    QTest::newRow("transferred chat") << "transfer";
    QTest::newRow("balloon without a tray host") << "balloon";
}

void PopUpFocusTest::keysTypedWhileAPopUpShowsAllArrive()
{
    QFETCH(QString, popUp);
    WindowManagerStandIn manager;
    QVERIFY(manager.isRunning());
    TypingWindow window;
    window.resize(600, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(manager.hasSeen(window.winId()));
    QTRY_VERIFY(QGuiApplication::focusWindow() == window.windowHandle() && keyboardSettled(manager));
    window.input->setFocus();
    QTRY_VERIFY(window.input->hasFocus());

    FakeShellHub hub;
    DesktopNotifier notifier(hub);
    const std::function<QWidget*()> show = [&]() -> QWidget* {
        if (popUp == "visitor") {
            notifier.popUpVisitorMessage(QStringLiteral("v1@xmpp.test/web"), QStringLiteral("Ann"),
                                         QStringLiteral("hello"));
            return notifier.notifDialog();
        }
        if (popUp == "internal") {
            notifier.popUpInternalMessage();
            return notifier.internalNotificationWindow();
        }
        if (popUp == "group") {
            notifier.popUpGroupMessage();
            return notifier.internalNotificationWindow();
        }
        if (popUp == "transfer") {
            notifier.popUpTransferInvitation(TransferInvitation{QStringLiteral("v1@xmpp.test/web"), QStringLiteral("Ann"),
                                                                QStringLiteral("agent2@xmpp.test"), QStringLiteral("S1"),
                                                                QStringLiteral("please"), QStringLiteral("wg1")});
            return notifier.transferNotificationWindow();
        }
        notifier.showBalloon(QStringLiteral("prmotion"), QStringLiteral("队列中有等待用户,不能退出"),
                             QSystemTrayIcon::Warning, 1000);
        return notifier.balloonWindow();
    };

    // 25 keys, as an agent types them: the pop-up comes after the 8th and again after the 16th.
    const QString typed = QStringLiteral("abcdefghijklmnopqrstuvwxy");
    for (int i = 0; i < typed.size(); ++i) {
        if (i == 8 || i == 16) {
            QWidget* shown = show();
            QVERIFY(shown->isVisible());
            QTRY_VERIFY(manager.hasSeen(shown->winId()));
            QTRY_VERIFY(keyboardSettled(manager));
        }
        // A key goes where the keyboard is.
        if (QWidget* target = QApplication::focusWidget())
            QTest::keyClick(target, typed.at(i).toLatin1());
    }
    QCOMPARE(window.input->toPlainText(), typed);
    QCOMPARE(QGuiApplication::focusWindow(), window.windowHandle());
}

void PopUpFocusTest::aBalloonShownAgainComesUpAboveTheMainWindow()
{
    FakeShellHub hub;
    DesktopNotifier notifier(hub);
    QWidget window; // the main window, all green where the balloon comes
    QPalette green = window.palette();
    green.setColor(QPalette::Window, QColor(0, 200, 0));
    window.setPalette(green);
    window.setAutoFillBackground(true);
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QString refused = QStringLiteral("队列中有等待用户,不能退出");
    notifier.showBalloon(QStringLiteral("prmotion"), refused, QSystemTrayIcon::Warning, 1000);
    BalloonWindow* balloon = notifier.balloonWindow();
    QVERIFY(QTest::qWaitForWindowExposed(balloon));
    // Where the balloon's white body shows (its left margin, half way down), or the main
    // window's green when the main window is above it.
    const QPoint probe = balloon->geometry().topLeft() + QPoint(3, balloon->height() / 2);
    const auto screenShows = [&](const QColor& colour) {
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0, probe.x(), probe.y(), 1, 1).toImage();
        return screen.pixelColor(0, 0) == colour;
    };
    QTRY_VERIFY(screenShows(Qt::white));
    window.raise(); // the agent comes back to the main window, over the balloon
    QTRY_VERIFY(screenShows(QColor(0, 200, 0)));

    // The quit is refused again: its words come up above the main window.
    notifier.showBalloon(QStringLiteral("prmotion"), refused, QSystemTrayIcon::Warning, 1000);
    QCOMPARE(balloon->messageText(), QStringLiteral("prmotion\n") + refused);
    QTRY_VERIFY(screenShows(Qt::white));
}

QTEST_MAIN(PopUpFocusTest)
#include "PopUpFocusTest.moc"
