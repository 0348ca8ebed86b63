// The workstation's windows under a real window manager (openbox on the test display): a notice
// that takes the keyboard while the agent types lets no typed key press its title bar's buttons,
// minimising a dialog leaves the main window alone, every dialog and message box shows centred
// on its window, and pop-ups stay above the main window when the agent comes back to it.
#include "FakeShellHub.h"

#include "basics/BaseDialogWidget.h"
#include "basics/DialogPlacement.h"
#include "basics/FramelessTitleBar.h"
#include "basics/ToolbarPushButton.h"
#include "collab/ChatNotificationDialog.h"
#include "shell/BalloonWindow.h"
#include "shell/DesktopNotifier.h"
#include "shell/NotifDialog.h"
#include "shell/NotificationWindow.h"
#include "shell/SystemTray.h"
#include "shell/TransferInvitation.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// What the X server holds about the windows, read on a connection of the test's own.
class XServerView {
public:
    XServerView() : m_connection(xcb_connect(nullptr, nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~XServerView() { xcb_disconnect(m_connection); }
    bool isConnected() const { return !xcb_connection_has_error(m_connection); }

    // WM_STATE of a client window: 1 normal, 3 iconic, 0 none (withdrawn or not managed).
    std::uint32_t wmState(quintptr window) const
    {
        const std::vector<std::uint32_t> values = property(window, "WM_STATE", atom("WM_STATE"));
        return values.empty() ? 0 : values.front();
    }
    // The managed windows from the bottom of the stack to its top.
    std::vector<std::uint32_t> stacking() const
    {
        return property(m_root, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
    }
    bool isAbove(quintptr upper, quintptr lower) const
    {
        const std::vector<std::uint32_t> order = stacking();
        const auto at = [&](quintptr w) { return std::find(order.begin(), order.end(), std::uint32_t(w)) - order.begin(); };
        return at(upper) < std::ptrdiff_t(order.size()) && at(lower) < std::ptrdiff_t(order.size()) && at(upper) > at(lower);
    }
    bool managerRuns() const { return !property(m_root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW).empty(); }

private:
    xcb_atom_t atom(const char* name) const
    {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : XCB_ATOM_NONE;
        std::free(reply);
        return value;
    }
    std::vector<std::uint32_t> property(quintptr window, const char* name, xcb_atom_t type) const
    {
        std::vector<std::uint32_t> values;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, xcb_window_t(window), atom(name), type, 0, 1024), nullptr);
        if (reply && reply->format == 32) {
            const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
            values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        return values;
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = 0;
};

constexpr std::uint32_t kNormal = 1;
constexpr std::uint32_t kIconic = 3;

// The main window's stand-in: the agent types into its chat input.
class TypingWindow : public QWidget {
public:
    TypingWindow()
    {
        setWindowFlags(Qt::FramelessWindowHint);
        auto* layout = new QVBoxLayout(this);
        input = new QTextEdit(this);
        layout->addWidget(input);
        setGeometry(100, 80, 800, 600);
    }
    QTextEdit* input = nullptr;
};

// A dialog of the ordinary kind.
class PlainDialog : public BaseDialogWidget {
public:
    explicit PlainDialog(QWidget* parent = nullptr) : BaseDialogWidget(parent)
    {
        setDialogTitle(QStringLiteral("change nickname"));
        resize(400, 300);
    }
    using BaseDialogWidget::dialogLayout;
};

bool showTyping(TypingWindow& window)
{
    window.show();
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    window.input->setFocus();
    return QTest::qWaitFor([&] { return window.input->hasFocus(); });
}

// A key goes where the keyboard is.
void type(const QString& text)
{
    for (const QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        if (!target)
            target = QApplication::activeWindow();
        if (target)
            QTest::keyClick(target, c.toLatin1());
    }
}

int distance(QPoint a, QPoint b)
{
    return (a - b).manhattanLength();
}

} // namespace

class WindowManagerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void typedKeysNeverPressANoticesTitleBar();
    void minimisingADialogLeavesTheMainWindow_data();
    void minimisingADialogLeavesTheMainWindow();
    void dialogsShowCentredOnTheirWindow_data();
    void dialogsShowCentredOnTheirWindow();
    void popUpsStayAboveTheMainWindow_data();
    void popUpsStayAboveTheMainWindow();

private:
    XServerView m_x;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previousDir;
};

void WindowManagerTest::initTestCase()
{
    QVERIFY(m_x.isConnected());
    QVERIFY2(m_x.managerRuns(), "no window manager on the display");
    DialogPlacement::install(qApp); // as the program does
}

void WindowManagerTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_previousDir = QDir::currentPath();
    QDir::setCurrent(m_dir->path());
    SystemTray::setHostProbe([] { return false; }); // balloons in their own window
}

void WindowManagerTest::cleanup()
{
    QDir::setCurrent(m_previousDir);
    m_dir.reset();
}

void WindowManagerTest::typedKeysNeverPressANoticesTitleBar()
{
    TypingWindow window;
    QVERIFY(showTyping(window));
    ChatNotificationDialog notice;
    type(QStringLiteral("hi there"));
    notice.showUrgentNotice(QStringLiteral("n1"), QStringLiteral("Outage"), QStringLiteral("The site is down"),
                            QStringLiteral("0"), QStringLiteral("lead"), QStringLiteral("2026-12-31"));
    // The notice is activated and the next keys go to it: none of them presses anything.
    QTRY_COMPARE(QGuiApplication::focusWindow(), notice.windowHandle());
    type(QStringLiteral(" see you soon "));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &notice, &enter);
    QVERIFY(notice.isVisible());
    QCOMPARE(m_x.wmState(notice.winId()), kNormal);
    QCOMPARE(m_x.wmState(window.winId()), kNormal);
    QVERIFY(!window.isMinimized());
    QVERIFY(!notice.isMinimized());
    QCOMPARE(window.input->toPlainText(), QStringLiteral("hi there"));
}

void WindowManagerTest::minimisingADialogLeavesTheMainWindow_data()
{
    QTest::addColumn<bool>("parented");
    QTest::newRow("the notice, made without a parent") << false;
    QTest::newRow("a dialog of the main window") << true;
}

void WindowManagerTest::minimisingADialogLeavesTheMainWindow()
{
    QFETCH(bool, parented);
    TypingWindow window;
    QVERIFY(showTyping(window));
    PlainDialog dialog(parented ? &window : nullptr);
    dialog.showAndActivate();
    QTRY_COMPARE(m_x.wmState(dialog.winId()), kNormal);

    dialog.findChild<ToolbarPushButton*>(QStringLiteral("dialogMinButton"))->click();
    QTRY_COMPARE(m_x.wmState(dialog.winId()), kIconic);
    QCOMPARE(m_x.wmState(window.winId()), kNormal);
    QVERIFY(!window.isMinimized());
}

void WindowManagerTest::dialogsShowCentredOnTheirWindow_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("mainMinimised");
    QTest::newRow("a dialog opened from a page of another dialog") << "dialog" << false;
    QTest::newRow("a message box") << "box" << false;
    QTest::newRow("a message box over a dialog while the main window is minimised") << "box" << true;
}

void WindowManagerTest::dialogsShowCentredOnTheirWindow()
{
    QFETCH(QString, kind);
    QFETCH(bool, mainMinimised);
    TypingWindow window;
    QVERIFY(showTyping(window));
    // The window the dialog belongs to: a dialog of the main window, away from its centre.
    PlainDialog owner(&window);
    owner.resize(600, 500);
    owner.move(600, 400);
    auto* page = new QWidget(&owner);
    owner.dialogLayout()->addWidget(page);
    owner.showAndActivate();
    QTRY_COMPARE(m_x.wmState(owner.winId()), kNormal);
    if (mainMinimised) {
        window.showMinimized();
        QTRY_COMPARE(m_x.wmState(window.winId()), kIconic);
        owner.showNormal();
        owner.activateWindow();
        QTRY_COMPARE(m_x.wmState(owner.winId()), kNormal);
    }
    QTRY_COMPARE(owner.geometry().topLeft(), QPoint(600, 400));

    std::unique_ptr<QWidget> shown;
    if (kind == "dialog") {
        auto* dialog = new PlainDialog(page);
        dialog->resize(400, 400);
        shown.reset(dialog);
        dialog->showAndActivate();
    } else {
        auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("prompt"),
                                    QStringLiteral("are you sure to ignore all unevaluated chatsessions ?"),
                                    QMessageBox::Yes | QMessageBox::No, &owner);
        shown.reset(box);
        box->open();
    }
    QTRY_COMPARE(m_x.wmState(shown->winId()), kNormal);
    const QPoint centre = owner.geometry().center();
    QTRY_VERIFY2(distance(shown->geometry().center(), centre) <= 4,
                 qPrintable(QStringLiteral("shown at %1,%2 %3x%4; its window's centre %5,%6")
                                .arg(shown->x())
                                .arg(shown->y())
                                .arg(shown->width())
                                .arg(shown->height())
                                .arg(centre.x())
                                .arg(centre.y())));
}

void WindowManagerTest::popUpsStayAboveTheMainWindow_data()
{
    QTest::addColumn<QString>("popUp");
    QTest::addColumn<bool>("filling");
    for (const bool filling : {false, true}) {
        const char* size = filling ? ", main window filling the screen" : ", main window of its normal size";
        QTest::addRow("visitor's message%s", size) << "visitor" << filling;
        QTest::addRow("colleague's message%s", size) << "internal" << filling;
        QTest::addRow("transferred chat%s", size) << "transfer" << filling;
        QTest::addRow("balloon without a tray host%s", size) << "balloon" << filling;
    }
}

void WindowManagerTest::popUpsStayAboveTheMainWindow()
{
    QFETCH(QString, popUp);
    QFETCH(bool, filling);
    TypingWindow window;
    QVERIFY(showTyping(window));
    if (filling) { // the main window's maximise button, on a desktop without a panel
        FramelessTitleBar::setFillsWorkArea(&window, true, window.geometry());
        QTRY_COMPARE(window.geometry(), QGuiApplication::primaryScreen()->availableGeometry());
    }
    FakeShellHub hub;
    DesktopNotifier notifier(hub);
    QWidget* shown = nullptr;
    if (popUp == "visitor") {
        notifier.popUpVisitorMessage(QStringLiteral("v1@xmpp.test/web"), QStringLiteral("Ann"), QStringLiteral("hello"));
        shown = notifier.notifDialog();
    } else if (popUp == "internal") {
        notifier.popUpInternalMessage();
        shown = notifier.internalNotificationWindow();
    } else if (popUp == "transfer") {
        notifier.popUpTransferInvitation(TransferInvitation{QStringLiteral("v1@xmpp.test/web"), QStringLiteral("Ann"),
                                                            QStringLiteral("agent2@xmpp.test"), QStringLiteral("S1"),
                                                            QStringLiteral("please"), QStringLiteral("wg1")});
        shown = notifier.transferNotificationWindow();
    } else {
        notifier.showBalloon(QStringLiteral("prmotion"), QStringLiteral("队列中有等待用户,不能退出"),
                             QSystemTrayIcon::Warning, 1000);
        shown = notifier.balloonWindow();
    }
    QTRY_COMPARE(m_x.wmState(shown->winId()), kNormal);
    QTRY_VERIFY(m_x.isAbove(shown->winId(), window.winId()));

    // The agent clicks the main window: it is raised and takes the keyboard.
    window.raise();
    window.activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), window.windowHandle());
    QVERIFY(m_x.isAbove(shown->winId(), window.winId()));
}

QTEST_MAIN(WindowManagerTest)
#include "WindowManagerTest.moc"
