// The status menu against the real application object over the fake connection:
// each choice with and without open chats and queued visitors, and what goes on
// the wire (the literal XML), on the button and into "loginStatus", or the refusal
// box with nothing sent.
#include "support/ShellOverFakeServer.h"

#include "shell/ApplicationShellHub.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTexts.h"
#include "shell/StatusMenu.h"
#include "basics/MessageBoxTitle.h"
#include "storage/ConfigFile.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QToolButton>

using namespace shelltest;
using hubtesting::FakeServer;

namespace {

// Reads back from the same relative path the tests write with writeConfigValue, so a check on it
// holds only while the working folder stays the same for the whole run.
QString stored(const char* key)
{
    QString value;
    readConfigValue("./user.ini", QLatin1String(key), value);
    return value;
}

// Searches the objects the menu owns, not the list it shows, so an action that is kept but not
// offered is found too. The "reject visitors" row of choices() needs this, as
// menuOffersFiveEntries() shows that entry is not in the list. Null when no text matches.
QAction* entry(StatusMenu& menu, const QString& text)
{
    for (QAction* action : menu.menu()->findChildren<QAction*>())
        if (action->text() == text)
            return action;
    return nullptr;
}

// The message boxes on screen, as "title|text"; closes them.
QStringList takeBoxes()
{
    // The boxes are read after trigger() has returned, so this works only with boxes that are
    // opened without blocking the caller. Closing them keeps one row's box from being counted in
    // the next.
    QStringList boxes;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        // topLevelWidgets() also lists hidden windows, so a box that exists but is not on screen
        // has to be left out.
        if (box && box->isVisible()) {
            boxes << box->windowTitle() + "|" + box->text();
            box->close();
        }
    }
    return boxes;
}

// QIcon has no equality operator, so both icons are drawn at 16 pixels and their images compared.
bool sameIcon(const QIcon& icon, const char* resource)
{
    return icon.pixmap(16).toImage() == QIcon(QString::fromLatin1(resource)).pixmap(16).toImage();
}

// The id differs with each request; the "?" here matches what FakeServer::withoutId() leaves in
// the sent stanza.
std::string changeStatus(const std::string& word)
{
    return "<iq to='wg1@workgroup.xmpp.test' id='?' type='set' from='agent1@xmpp.test/pc' xmlns='jabber:client'>"
           "<change-status xmlns='http://jabber.org/protocol/workgroup' status='" +
        word + "'/></iq>";
}

} // namespace

// The tests share one login, one server and one user.ini. Each test that checks the wire therefore
// sets "loginStatus" first and notes sentCount() just before its choice, so that earlier stanzas
// are not taken for its own.
class StatusMenuTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void choices_data();
    void choices();
    void menuOffersFiveEntries();
    void mainWindowButtonSendsTheChoice();
    void boxesAreAsWideAsTheirTitles_data();
    void boxesAreAsWideAsTheirTitles();
};

void StatusMenuTest::initTestCase()
{
    QVERIFY(logIn());
    // Waiting here keeps the login's status change from arriving after a later test has noted its
    // count, where it would pass for that test's choice.
    QVERIFY(!server().waitForSent("<change-status").empty()); // the login's own status
}

// Only open chats refuse a choice, and only for "leave seat", "out for eat" and "have a rest";
// queued visitors alone do not. Refused rows leave the last four columns empty, as choices()
// returns before it reads them.
void StatusMenuTest::choices_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("openChats");
    QTest::addColumn<int>("queued");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("show"); // the presence's show element; empty for available
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("loginStatus");
    QTest::addColumn<QString>("icon");
    // clang-format off
    QTest::newRow("accept visitors") << mw("accept visitors") << 0 << 0 << false << "" << "online" << "online" << ":/status/online";
    QTest::newRow("accept visitors, chats open") << mw("accept visitors") << 2 << 0 << false << "" << "online" << "online" << ":/status/online";
    QTest::newRow("leave seat") << mw("leave seat") << 0 << 0 << false << "away" << "leaveseat" << "leaveseat" << ":/status/away";
    // Three visitors waiting and no chat open: the choice still goes through.
    QTest::newRow("leave seat, visitors queued") << mw("leave seat") << 0 << 3 << false << "away" << "leaveseat" << "leaveseat" << ":/status/away";
    QTest::newRow("leave seat, a chat open") << mw("leave seat") << 1 << 0 << true << "" << "" << "" << "";
    QTest::newRow("no new income") << mw("no new income") << 0 << 0 << false << "away" << "nonewcome" << "nonewcome" << ":/status/invisible";
    QTest::newRow("no new income, a chat open") << mw("no new income") << 1 << 0 << false << "away" << "nonewcome" << "nonewcome" << ":/status/invisible";
    QTest::newRow("out for eat") << mw("out for eat") << 0 << 0 << false << "away" << "outforeat" << "outforeat" << ":/status/eat";
    QTest::newRow("out for eat, a chat open") << mw("out for eat") << 1 << 5 << true << "" << "" << "" << "";
    QTest::newRow("have a rest") << mw("have a rest") << 0 << 0 << false << "away" << "havearest" << "havearest" << ":/status/sleep";
    QTest::newRow("have a rest, chats open") << mw("have a rest") << 3 << 0 << true << "" << "" << "" << "";
    // The one row where the word on the wire ("offline") and the stored value ("invisible")
    // differ, which is why they have separate columns.
    QTest::newRow("reject visitors") << mw("reject visitors") << 1 << 0 << false << "away" << "offline" << "invisible" << ":/status/invisible";
    // clang-format on
}

void StatusMenuTest::choices()
{
    QFETCH(QString, choice);
    QFETCH(int, openChats);
    QFETCH(int, queued);
    QFETCH(bool, refused);
    QFETCH(QString, show);
    QFETCH(QString, word);
    QFETCH(QString, loginStatus);
    QFETCH(QString, icon);

    // Every row starts from "online", so restoreStatus() gives a known button text and a refused
    // row can prove that the stored value stayed as it was.
    QVERIFY(writeConfigValue("./user.ini", "loginStatus", "online"));
    app().setWaitingCount(queued);
    const MainWindowTexts texts = MainWindowTexts::translated();
    ApplicationShellHub hub(app(), shell());
    QWidget window;
    QToolButton button(&window);
    // The number of open chats comes from the function passed in, so a row needs no real chats;
    // the queued visitors are set on the application object instead.
    StatusMenu menu(
        &button, hub, texts, [openChats] { return openChats; }, &window);
    menu.restoreStatus();
    QCOMPARE(button.text(), mw("accept visitors"));

    // Noted after restoreStatus() and before the trigger, so the searches below start at this
    // choice.
    const std::size_t before = server().sentCount();
    QAction* action = entry(menu, choice);
    QVERIFY(action);
    action->trigger();

    if (refused) {
        QCOMPARE(takeBoxes(), QStringList{mw("promotion") + "|" + mw("please close or transfer current chats first")});
        // Nothing changes and nothing is sent: the first stanza after the choice is a
        // presence that the test sends itself.
        app().setOnline();
        const std::string next = server().waitForSent("<presence", 5000, before);
        // Stanzas leave in order on one stream, so anything the choice had sent would already
        // stand before the test's own presence. That makes the absence checkable without a fixed
        // pause.
        QVERIFY(sentSince(before, "<change-status").empty());
        // Exactly one: a second presence would be the choice's.
        QCOMPARE(sentSince(before, "<presence").size(), std::size_t(1));
        QVERIFY(!next.empty());
        QCOMPARE(stored("loginStatus"), QString("online"));
        QCOMPARE(button.text(), mw("accept visitors"));
        return;
    }
    QVERIFY(takeBoxes().isEmpty());
    // Both waits start from the same count, so either stanza may come first.
    const std::string presence = server().waitForSent("<presence", 5000, before);
    const std::string status = server().waitForSent("<change-status", 5000, before);
    QCOMPARE(QString::fromStdString(FakeServer::withoutId(status)),
             QString::fromStdString(changeStatus(word.toStdString())));
    // The library's capabilities hash stands as "?".
    const QString expectedPresence = "<presence from='agent1@xmpp.test/pc' xmlns='jabber:client'>" +
        (show.isEmpty() ? QString() : "<show>" + show + "</show>") +
        "<priority>0</priority><c xmlns='http://jabber.org/protocol/caps' hash='sha-1' "
        "node='http://camaya.net/gloox' ver='?'/></presence>";
    QCOMPARE(QString::fromStdString(presence).replace(QRegularExpression("ver='[^']*'"), "ver='?'"), expectedPresence);
    QCOMPARE(stored("loginStatus"), loginStatus);
    QCOMPARE(button.text(), choice);
    QVERIFY(sameIcon(button.icon(), qPrintable(icon)));
}

// actions() gives the entries as shown, so both their number and their order are fixed here.
void StatusMenuTest::menuOffersFiveEntries()
{
    const MainWindowTexts texts = MainWindowTexts::translated();
    ApplicationShellHub hub(app(), shell());
    QToolButton button;
    StatusMenu menu(
        &button, hub, texts, [] { return 0; }, nullptr);
    QStringList entries;
    for (QAction* action : menu.menu()->actions())
        entries << action->text();
    QCOMPARE(entries,
             (QStringList{mw("accept visitors"), mw("leave seat"), mw("no new income"), mw("out for eat"),
                          mw("have a rest")}));
    // No entry carries a check mark; the current status is told by the button's text and icon.
    for (QAction* action : menu.menu()->actions())
        QVERIFY(!action->isCheckable());
    QCOMPARE(button.menu(), menu.menu());
}

// The same path through the real window: its own button, its own menu and its own count of open
// chats.
void StatusMenuTest::mainWindowButtonSendsTheChoice()
{
    QVERIFY(writeConfigValue("./user.ini", "loginStatus", "online"));
    MainWindow* window = shell().mainWindow();
    // Takes the status from user.ini, so the value has to be written before this call.
    window->showAndRestoreStatus();
    auto* button = window->findChild<QToolButton*>("statusButton");
    QCOMPARE(button->text(), mw("accept visitors"));
    QAction* leaveSeat = nullptr;
    for (QAction* action : button->menu()->actions())
        if (action->text() == mw("leave seat"))
            leaveSeat = action;
    const std::size_t before = server().sentCount();
    leaveSeat->trigger(); // no chat is open
    QCOMPARE(QString::fromStdString(FakeServer::withoutId(server().waitForSent("<change-status", 5000, before))),
             QString::fromStdString(changeStatus("leaveseat")));
    QCOMPARE(button->text(), mw("leave seat"));
    QCOMPARE(stored("loginStatus"), QString("leaveseat"));
    // The window belongs to the shared shell and would otherwise stay on screen for the tests that
    // follow.
    window->hide();
}

// The boxes the shell opens (the version check's answers, the refusals) are as wide as their
// titles need: the window manager would cut a longer title ("未…").
void StatusMenuTest::boxesAreAsWideAsTheirTitles_data()
{
    QTest::addColumn<bool>("asks");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // Title and text are equally long here; in the next row the title is much longer than the
    // text, so a box sized by its text alone would be too narrow.
    QTest::newRow("no new version") << false << QStringLiteral("未发现新版本") << QStringLiteral("未发现新版本");
    QTest::newRow("found a new version") << true << QStringLiteral("发现新版本,版本号:2.7.1") << QStringLiteral("去下载?");
    QTest::newRow("no new version, English") << false << QStringLiteral("no new version found") << QStringLiteral("ok");
}

void StatusMenuTest::boxesAreAsWideAsTheirTitles()
{
    QFETCH(bool, asks);
    QFETCH(QString, title);
    QFETCH(QString, text);
    ApplicationShellHub hub(app(), shell());
    QWidget window;
    window.resize(800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (asks)
        hub.confirm(&window, title, text, [] {});
    else
        hub.showInformation(&window, title, text);
    // The box is found as a child of the window passed to the hub, while it is still open.
    QMessageBox* box = window.findChild<QMessageBox*>();
    QVERIFY(box);
    // The width is measured only once the box is on screen, since showing it lays it out.
    QTRY_VERIFY(box->isVisible());
    // A lower bound, as a long text or the buttons may make the box wider than its title needs.
    QVERIFY2(box->width() >= box->fontMetrics().horizontalAdvance(title) + kTitleBarRoom,
             qPrintable(QString::number(box->width())));
    box->close();
}

VELMORA_SHELL_FAKE_SERVER_TEST_MAIN(StatusMenuTest)
#include "StatusMenuTest.moc"
