// The workstation's windows under a real window manager (openbox on the test display): a notice
// that takes the keyboard while the agent types lets no typed key press its title bar's buttons,
// minimising a dialog leaves the main window alone, every dialog and message box shows centred
// on its window, and pop-ups stay above the main window when the agent comes back to it.
#include "FakeShellHub.h"
#include "RecordingNotifier.h"

#include "basics/BaseDialogWidget.h"
#include "basics/ToolbarPushButton.h"
#include "chat/PromptBox.h"
#include "collab/ChatNotificationDialog.h"
#include "shell/BalloonWindow.h"
#include "shell/DesktopNotifier.h"
#include "shell/MainWindow.h"
#include "shell/NotifDialog.h"
#include "shell/NotificationWindow.h"
#include "shell/PopUpShaker.h"
#include "shell/SystemTray.h"
#include "shell/TransferInvitation.h"
#include "shell/settings/SettingsChangeNicknameDialog.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTranslator>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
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
    // The window a window is kept above by the window manager (0: none).
    std::uint32_t transientFor(quintptr window) const
    {
        const std::vector<std::uint32_t> values = property(window, "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW);
        return values.empty() ? 0 : values.front();
    }
    bool isAbove(quintptr upper, quintptr lower) const
    {
        const std::vector<std::uint32_t> order = property(m_root, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
        const auto at = [&](quintptr w) { return std::find(order.begin(), order.end(), std::uint32_t(w)) - order.begin(); };
        const auto end = std::ptrdiff_t(order.size());
        return at(upper) < end && at(lower) < end && at(upper) > at(lower);
    }
    // Where the window's top-left corner is on the screen, as the server has it now.
    QPoint position(quintptr window) const
    {
        xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, xcb_window_t(window), m_root, 0, 0), nullptr);
        const QPoint at = reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint(-1, -1);
        std::free(reply);
        return at;
    }
    bool managerRuns() const { return !property(m_root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW).empty(); }

private:
    xcb_atom_t atom(const char* name) const
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, std::uint16_t(std::strlen(name)), name), nullptr);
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

// A dialog of the ordinary kind, with a page to open further dialogs from.
class PlainDialog : public BaseDialogWidget {
public:
    explicit PlainDialog(QWidget* parent = nullptr) : BaseDialogWidget(parent)
    {
        setDialogTitle(QStringLiteral("settings"));
        page = new QWidget(this);
        dialogLayout()->addWidget(page);
    }
    QWidget* page = nullptr;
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

// Everything asked of the window manager before this call is done when it returns true: the
// window manager takes requests in order, and a move of `probe` (a window of its own, shown
// without taking the keyboard) asked now is done after them.
bool syncWithManager(const XServerView& x, QWidget& probe)
{
    const QPoint before = x.position(probe.winId());
    const QPoint target = before + QPoint(before.x() % 2 ? -1 : 1, 0);
    probe.move(target); // frameless: the frame's corner is the window's
    return QTest::qWaitFor([&] { return x.position(probe.winId()) == target; });
}

// The probe of `syncWithManager`: a small window in a corner that never takes the keyboard.
class Probe : public QWidget {
public:
    explicit Probe(const XServerView& x)
    {
        setWindowFlags(Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setGeometry(10, 900, 20, 20);
        show();
        QTest::qWaitFor([&] { return x.wmState(winId()) == 1; });
    }
};

QWidget* showPopUp(DesktopNotifier& notifier, const QString& popUp)
{
    if (popUp == "visitor") {
        notifier.popUpVisitorMessage(QStringLiteral("v1@xmpp.test/web"), QStringLiteral("Ann"), QStringLiteral("hello"));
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
    notifier.showBalloon(QStringLiteral("prmotion"), QStringLiteral("队列中有等待用户,不能退出"), QSystemTrayIcon::Warning,
                         1000);
    return notifier.balloonWindow();
}

QString artifactsFolder()
{
    QString folder = QString::fromLocal8Bit(qgetenv("VELMORA_TEST_ARTIFACTS"));
    if (folder.isEmpty())
        folder = QDir::tempPath();
    folder += QStringLiteral("/shell");
    QDir().mkpath(folder);
    return folder;
}

} // namespace

class WindowManagerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void typedKeysPressNothingInANotice();
    void minimisingADialogLeavesTheMainWindow_data();
    void minimisingADialogLeavesTheMainWindow();
    void dialogsShowCentredOnTheirWindow_data();
    void dialogsShowCentredOnTheirWindow();
    void keysTypedWhileAPopUpShowsAllArrive_data();
    void keysTypedWhileAPopUpShowsAllArrive();
    void popUpsStayAboveTheMainWindow_data();
    void popUpsStayAboveTheMainWindow();
    void popUpsStackInsideTheWorkArea_data();
    void popUpsStackInsideTheWorkArea();

private:
    XServerView m_x;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previousDir;
};

void WindowManagerTest::initTestCase()
{
    QVERIFY(m_x.isConnected());
    QVERIFY2(m_x.managerRuns(), "no window manager on the display");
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

// The notice is activated when it arrives (the next keys go to it), but a space or Enter typed
// into it presses neither its title bar's buttons nor its "ok".
void WindowManagerTest::typedKeysPressNothingInANotice()
{
    TypingWindow window;
    QVERIFY(showTyping(window));
    ChatNotificationDialog notice(&window); // the main window's notice window
    type(QStringLiteral("hi there"));
    notice.showUrgentNotice(QStringLiteral("n1"), QStringLiteral("Outage"), QStringLiteral("The site is down"),
                            QStringLiteral("0"), QStringLiteral("lead"), QStringLiteral("2026-12-31"));
    QTRY_COMPARE(QGuiApplication::focusWindow(), notice.windowHandle());
    type(QStringLiteral(" see you soon "));
    for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &notice;
        QTest::keyClick(target, Qt::Key(key));
    }
    QVERIFY(notice.isVisible());
    QVERIFY(!notice.isMinimized());
    QVERIFY(!window.isMinimized());
    QCOMPARE(m_x.wmState(notice.winId()), kNormal);
    QCOMPARE(m_x.wmState(window.winId()), kNormal);
    QCOMPARE(window.input->toPlainText(), QStringLiteral("hi there"));
    for (ToolbarPushButton* button : notice.findChildren<ToolbarPushButton*>())
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
}

void WindowManagerTest::minimisingADialogLeavesTheMainWindow_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("displayArgument");
    QTest::newRow("the notice window") << "notice" << false;
    QTest::newRow("the change-nickname dialog") << "nickname" << false;
    QTest::newRow("the notice window, display named by -display") << "notice" << true;
    QTest::newRow("the change-nickname dialog, display named by -display") << "nickname" << true;
}

// The dialog goes alone and, shown again, stays above its window as before: minimising the main
// window takes it along. Started with -display, the program's environment names no display (or
// another): the link is written where the program's windows are.
void WindowManagerTest::minimisingADialogLeavesTheMainWindow()
{
    QFETCH(QString, dialog);
    QFETCH(bool, displayArgument);
    const QByteArray display = qgetenv("DISPLAY");
    const auto restoreDisplay = qScopeGuard([display] { qputenv("DISPLAY", display); });
    if (displayArgument)
        qputenv("DISPLAY", ":99999");
    TypingWindow window;
    QVERIFY(showTyping(window));
    FakeShellHub hub;
    std::unique_ptr<BaseDialogWidget> shown;
    if (dialog == "notice")
        shown = std::make_unique<ChatNotificationDialog>(&window);
    else
        shown = std::make_unique<SettingsChangeNicknameDialog>(hub, &window);
    shown->showAndActivate();
    // Each activation is awaited: one still on its way would bring a minimised window back.
    QTRY_COMPARE(QGuiApplication::focusWindow(), shown->windowHandle());
    QTRY_COMPARE(m_x.wmState(shown->winId()), kNormal);
    QCOMPARE(m_x.transientFor(shown->winId()), std::uint32_t(window.winId()));

    shown->findChild<ToolbarPushButton*>(QStringLiteral("dialogMinButton"))->click();
    QTRY_COMPARE(m_x.wmState(shown->winId()), kIconic);
    QCOMPARE(m_x.wmState(window.winId()), kNormal);
    QVERIFY(!window.isMinimized());

    shown->showNormal();
    shown->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), shown->windowHandle());
    QTRY_COMPARE(m_x.wmState(shown->winId()), kNormal);
    QTRY_COMPARE(m_x.transientFor(shown->winId()), std::uint32_t(window.winId()));
    QTRY_VERIFY(m_x.isAbove(shown->winId(), window.winId()));
    window.showMinimized();
    QTRY_COMPARE(m_x.wmState(window.winId()), kIconic);
    QTRY_COMPARE(m_x.wmState(shown->winId()), kIconic);
}

void WindowManagerTest::dialogsShowCentredOnTheirWindow_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("mainMinimised");
    QTest::addColumn<QString>("language");
    for (const QString language : {"en", "zh"}) {
        QTest::addRow("the change-nickname dialog from the settings' page, %s", qPrintable(language))
            << "nickname" << false << language;
        QTest::addRow("the 'ignore all?' box, %s", qPrintable(language)) << "box" << false << language;
        QTest::addRow("the 'ignore all?' box while the main window is minimised, %s", qPrintable(language))
            << "box" << true << language;
    }
}

void WindowManagerTest::dialogsShowCentredOnTheirWindow()
{
    QFETCH(QString, kind);
    QFETCH(bool, mainMinimised);
    QFETCH(QString, language);
    QTranslator application, toolkit;
    if (language == "zh") {
        QVERIFY(application.load(":/qm/velmora_zh"));
        QVERIFY(toolkit.load(":/qm/qt_zh_CN"));
        qApp->installTranslator(&application);
        qApp->installTranslator(&toolkit);
    }
    TypingWindow window;
    QVERIFY(showTyping(window));
    // The window the dialog belongs to: a dialog of the main window, away from its centre.
    PlainDialog owner(&window);
    owner.resize(600, 500);
    owner.move(600, 400);
    if (mainMinimised) { // the owner opened from the tray while the main window is minimised
        window.showMinimized();
        QTRY_COMPARE(m_x.wmState(window.winId()), kIconic);
    }
    owner.showAndActivate();
    QTRY_COMPARE(QGuiApplication::focusWindow(), owner.windowHandle());
    QTRY_COMPARE(m_x.wmState(owner.winId()), kNormal);
    QTRY_COMPARE(m_x.position(owner.winId()), QPoint(600, 400));

    FakeShellHub hub;
    std::unique_ptr<SettingsChangeNicknameDialog> nickname;
    QPointer<QWidget> shown;
    if (kind == "nickname") {
        nickname = std::make_unique<SettingsChangeNicknameDialog>(hub, owner.page);
        nickname->showAndActivate();
        shown = nickname.get();
    } else {
        // The unevaluated chats' window asks so.
        shown = confirmPrompt(&owner, QCoreApplication::translate("ChatUnEvaluatedDialog", "promotion"),
                              QCoreApplication::translate("ChatUnEvaluatedDialog",
                                                          "are you sure to ignore all unevaluated chatsessions ?"),
                              [] {});
    }
    QVERIFY(shown);
    QTRY_COMPARE(m_x.wmState(shown->winId()), kNormal);
    // Where the agent sees them: the places the X server has.
    const auto centreOf = [&](QWidget* widget) {
        return m_x.position(widget->winId()) + QPoint(widget->width() / 2, widget->height() / 2);
    };
    QCOMPARE(m_x.wmState(window.winId()), mainMinimised ? kIconic : kNormal);
    QTRY_VERIFY2((centreOf(shown) - centreOf(&owner)).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("shown centred at %1,%2; its window's centre %3,%4")
                                .arg(centreOf(shown).x())
                                .arg(centreOf(shown).y())
                                .arg(centreOf(&owner).x())
                                .arg(centreOf(&owner).y())));
    if (nickname) { // the agent drags it by its title strip: it follows the pointer from where it shows
        const QPoint before = m_x.position(shown->winId());
        const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button) {
            QMouseEvent event(type, at, before + at, button, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(shown, &event);
        };
        send(QEvent::MouseButtonPress, QPoint(100, 10), Qt::LeftButton);
        send(QEvent::MouseMove, QPoint(130, 20), Qt::NoButton);
        QTRY_COMPARE(m_x.position(shown->winId()), before + QPoint(30, 10));
    }
    const QString name = QStringLiteral("%1/wm-%2%3-centred-%4.png")
                             .arg(artifactsFolder(), kind, mainMinimised ? "-main-minimised" : "", language);
    // The two windows as the agent sees them, one over the other.
    QImage picture = owner.grab().toImage();
    QPainter painter(&picture);
    painter.drawPixmap(m_x.position(shown->winId()) - m_x.position(owner.winId()), shown->grab());
    painter.end();
    QVERIFY(picture.save(name));
    if (kind == "box")
        delete shown.data();
}

void WindowManagerTest::keysTypedWhileAPopUpShowsAllArrive_data()
{
    QTest::addColumn<QString>("popUp");
    QTest::newRow("visitor's message") << "visitor";
    QTest::newRow("colleague's message") << "internal";
    QTest::newRow("group message") << "group";
    QTest::newRow("transferred chat") << "transfer";
    QTest::newRow("balloon without a tray host") << "balloon";
}

// The pop-ups come up without taking the keyboard: every key the agent types reaches the input.
void WindowManagerTest::keysTypedWhileAPopUpShowsAllArrive()
{
    QFETCH(QString, popUp);
    Probe probe(m_x);
    TypingWindow window;
    QVERIFY(showTyping(window));
    FakeShellHub hub;
    DesktopNotifier notifier(hub);
    // 25 keys, as an agent types them: the pop-up comes after the 8th and again after the 16th.
    const QString typed = QStringLiteral("abcdefghijklmnopqrstuvwxy");
    for (int i = 0; i < typed.size(); ++i) {
        if (i == 8 || i == 16) {
            QWidget* shown = showPopUp(notifier, popUp);
            QTRY_COMPARE(m_x.wmState(shown->winId()), kNormal);
            QVERIFY(syncWithManager(m_x, probe)); // the window manager has given the keyboard, if at all
            QCoreApplication::processEvents();
        }
        if (QWidget* target = QApplication::focusWidget())
            QTest::keyClick(target, typed.at(i).toLatin1());
    }
    QCOMPARE(window.input->toPlainText(), typed);
    QCOMPARE(QGuiApplication::focusWindow(), window.windowHandle());
}

void WindowManagerTest::popUpsStayAboveTheMainWindow_data()
{
    QTest::addColumn<QString>("popUp");
    QTest::addColumn<bool>("filling");
    for (const bool filling : {true, false}) {
        const char* size = filling ? "main window filling the screen" : "main window of its smaller size";
        QTest::addRow("visitor's message, %s", size) << "visitor" << filling;
        QTest::addRow("colleague's message, %s", size) << "internal" << filling;
        QTest::addRow("transferred chat, %s", size) << "transfer" << filling;
        QTest::addRow("balloon without a tray host, %s", size) << "balloon" << filling;
    }
}

// The agent clicks the main window (it is raised and takes the keyboard): the pop-ups stay on top.
void WindowManagerTest::popUpsStayAboveTheMainWindow()
{
    QFETCH(QString, popUp);
    QFETCH(bool, filling);
    Probe probe(m_x);
    FakeShellHub hub;
    RecordingNotifier recording;
    MainWindow window(hub, recording); // it starts filling the screen's work area
    if (!filling)
        window.toggleMaximised();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    if (filling)
        QTRY_COMPARE(window.geometry(), QGuiApplication::primaryScreen()->availableGeometry());

    DesktopNotifier notifier(hub);
    QWidget* shown = showPopUp(notifier, popUp);
    QTRY_COMPARE(m_x.wmState(shown->winId()), kNormal);
    QTRY_VERIFY(m_x.isAbove(shown->winId(), window.winId()));

    window.raise();
    window.activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), window.windowHandle());
    QVERIFY(syncWithManager(m_x, probe)); // it has restacked for the activation
    QVERIFY(m_x.isAbove(shown->winId(), window.winId()));
}

void WindowManagerTest::popUpsStackInsideTheWorkArea_data()
{
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QString>("language");
    for (const QString language : {"en", "zh"}) {
        QTest::addRow("messages, then an invitation, %s", qPrintable(language))
            << QStringList{"visitor", "internal", "transfer", "balloon"} << language;
        QTest::addRow("an invitation, then messages, %s", qPrintable(language))
            << QStringList{"transfer", "balloon", "internal", "visitor"} << language;
    }
}

// Where the window manager has the pop-ups: each in sight, none over another, inside the work area.
void WindowManagerTest::popUpsStackInsideTheWorkArea()
{
    QFETCH(QStringList, order);
    QFETCH(QString, language);
    QTranslator application;
    if (language == "zh") {
        QVERIFY(application.load(":/qm/velmora_zh"));
        qApp->installTranslator(&application);
    }
    Probe probe(m_x);
    FakeShellHub hub;
    DesktopNotifier notifier(hub);
    QList<QWidget*> shown;
    for (const QString& popUp : order) {
        shown.append(showPopUp(notifier, popUp));
        QTRY_COMPARE(m_x.wmState(shown.last()->winId()), kNormal);
    }
    QVERIFY(syncWithManager(m_x, probe));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const auto onScreen = [&](QWidget* popUp) { return QRect(m_x.position(popUp->winId()), popUp->size()); };
    for (QWidget* popUp : shown) {
        QVERIFY2(area.contains(onScreen(popUp)), qPrintable(popUp->objectName()));
        for (QWidget* other : shown)
            QVERIFY2(other == popUp || !onScreen(other).intersects(onScreen(popUp)),
                     qPrintable(QStringLiteral("%1 at %2,%3 over %4 at %5,%6")
                                    .arg(other->objectName())
                                    .arg(onScreen(other).x())
                                    .arg(onScreen(other).y())
                                    .arg(popUp->objectName())
                                    .arg(onScreen(popUp).x())
                                    .arg(onScreen(popUp).y())));
    }
    // The screen's corner as the agent sees it, the pop-ups still (between two shakes).
    QRect corner;
    for (QWidget* popUp : shown) {
        corner |= onScreen(popUp);
        if (auto* shaker = popUp->findChild<PopUpShaker*>())
            shaker->stopShaking();
    }
    QVERIFY(syncWithManager(m_x, probe));
    const QImage picture =
        QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(corner.adjusted(-20, -20, 5, 5));
    QVERIFY(picture.save(
        QStringLiteral("%1/wm-pop-ups-stacked-%2-%3.png").arg(artifactsFolder(), order.first(), language)));
}

QTEST_MAIN(WindowManagerTest)
#include "WindowManagerTest.moc"
