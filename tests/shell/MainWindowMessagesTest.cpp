// The main window's handling of what arrives, against the real application object
// over the fake connection: which kinds of message pop up, sound or mark a page button,
// with the window active, minimised or hidden and on which page; the unread counter
// at 99 and 100; transfer invitations; the labels of the identity; and the invitation
// pop-up's answers on the wire.
#include "support/ShellOverFakeServer.h"

#include "shell/ApplicationShellHub.h"
#include "shell/DesktopNotifier.h"
#include "shell/MainWindow.h"
#include "shell/NotificationWindow.h"
#include "shell/settings/ProfilePage.h"
#include "shell/settings/SettingsChangeNicknameDialog.h"
#include "shell/settings/SettingsDialog.h"
#include "storage/ConfigFile.h"
#include "storage/OutsideText.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace shelltest;
using hubtesting::FakeServer;

namespace {

// Drives one logged-in main window from a scripted server and checks what each arrival causes: the
// lines the notifier records, the texts of the page buttons and the sounds the shell lists.
// `arrive` sends a stanza and returns once the workstation has answered a later ping, so the
// pop-up checks need no waiting of their own. The window, the server, "./user.ini" and
// `messageNumber` outlive a single case, so the cases first set the page, setting or name they
// depend on. `initTestCase` has to log in and deliver the roster before the others run.
MainWindow& window()
{
    return *shell().mainWindow();
}

// The page number is the index into `names`, 0 for the chat page up to 6 for the knowledge base,
// so the array must keep the order of the pages. The result is null when no button carries the
// name, and the callers use it unchecked.
QPushButton* pageButton(int page)
{
    // By the page row's name: other parts of the window (the visitor pane's tool bar) have
    // buttons with a page's text too.
    static const char* const names[] = {"chatWindowPageButton", "internalPageButton", "crmPageButton",
                                        "qualityCheckPageButton", "cooperTaskPageButton", "statsPageButton",
                                        "knowledgeBasePageButton"};
    for (QPushButton* button : window().findChildren<QPushButton*>())
        if (button->property("pageButtonName").toString() == QLatin1String(names[page]))
            return button;
    return nullptr;
}

// Rewrites "./user.ini" without the key.
void removeSetting(const QByteArray& key)
{
    QFile file("./user.ini");
    // A failed QVERIFY in a helper returns from the helper only: the case is marked as failed, but
    // its next lines still run.
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The '=' is part of the match, so a longer key that starts with the same letters stays.
    // Splitting and joining at '\n' keeps the other lines and the final line end: "a=1\nb=2\n"
    // without b becomes "a=1\n".
    QByteArrayList kept;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.startsWith(key + '='))
            kept << line;
    // QFile refuses to open a file that is already open, so it is closed before it is opened for
    // writing.
    file.close();
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(kept.join('\n'));
}

// The window's state; the activation is set as the desktop's window manager would
// set it (the offscreen platform of the tests has none).
void setWindowState(const QString& state)
{
    // The row before may have left the window minimised or hidden, so each state is reached from a
    // shown, restored window.
    window().showAndRestoreStatus();
    if (state == "active") {
        QApplication::setActiveWindow(&window());
        QVERIFY(window().isActiveWindow());
    } else if (state == "minimised") {
        window().showMinimized();
        QApplication::setActiveWindow(nullptr);
        QVERIFY(window().isMinimized() && !window().isActiveWindow());
    } else {
        window().hide();
        QApplication::setActiveWindow(nullptr);
        QVERIFY(!window().isVisible() && !window().isActiveWindow());
    }
}

int messageNumber = 0;

// Sends what the server sends for one kind of traffic; returns what settles.
void arrive(const QString& kind)
{
    const QString id = QString::number(++messageNumber);
    // Taken before anything is sent, so that the wait at the end looks only at stanzas the
    // workstation sends from here on.
    const std::size_t before = server().sentCount();
    if (kind == "message") {
        server().send(("<message from='v" + id + "@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='S" + id +
                       "'><subject>Ann</subject><body>hello</body></message>")
                          .toStdString());
    } else if (kind == "web join") {
        // A join is an ordinary chat message with a fixed body. Its subject packs three fields
        // separated by "__", of which the expected pop-up shows only the first, "Ann".
        server().send(("<message from='v" + id + "@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='S" + id +
                       "'><subject>Ann__10.0.0.1__Town</subject><body>system_info:visitor_join_chat_session2"
                       "</body></message>")
                          .toStdString());
    } else if (kind == "leave") {
        server().send(("<message from='v" + id + "@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='S" + id +
                       "'><subject>Ann</subject><body>system_info:visitor_leave_chat_session</body></message>")
                          .toStdString());
    } else if (kind == "internal") {
        // The sender is the same colleague each time, the one `initTestCase` put on the roster;
        // only the message id changes.
        server().send(("<message from='agent2@xmpp.test/pc' to='agent1@xmpp.test/pc' type='chat' id='i" + id +
                       "'><subject>Bo</subject><thread>agent</thread><body>lunch?</body></message>")
                          .toStdString());
    } else if (kind == "group") {
        server().send(("<message from='wg1@conference.xmpp.test/agent2' to='agent1@xmpp.test/pc' type='groupchat' "
                       "id='g" +
                       id + "'><body>all hands</body></message>")
                          .toStdString());
    } else if (kind == "transfer") {
        server().send(("<iq type='set' from='workgroup.xmpp.test' to='agent1@xmpp.test/pc' id='t" + id +
                       "'><transfer-chat-invite2 xmlns='http://jabber.org/protocol/workgroup' "
                       "userjid='v" +
                       id +
                       "@xmpp.test/web' usernickname='Ann' agentjid='agent2@xmpp.test/pc' "
                       "sessionid='T" +
                       id + "' comment='over to you' workgroup='wg1@workgroup.xmpp.test'/></iq>")
                          .toStdString());
    }
    // Whatever the message causes is done once the server has seen the workstation's
    // answer to a ping sent after it.
    server().send("<iq type='get' from='xmpp.test' to='agent1@xmpp.test/pc' id='settle" + id.toStdString() +
                  "'><ping xmlns='urn:xmpp:ping'/></iq>");
    // The closing quote belongs to the pattern: without it "settle1" would also be found in
    // "settle12". A kind that matches no branch above sends only this ping.
    server().waitForSent("id='settle" + id.toStdString() + "'", 5000, before);
    // The ping's answer shows that the connection has got past the message, but what it posted to
    // the window still waits in this thread's event queue and is run here.
    runPostedEvents();
}

} // namespace

// Qt Test runs these slots in the order of their declaration, on one object and one login. A
// nickname or setting changed by one case is therefore still in force in the next.
class MainWindowMessagesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void popUpRule_data();
    void popUpRule();
    void unreadCounterAt99And100();
    void transferInvitationAnswersOnTheWire_data();
    void transferInvitationAnswersOnTheWire();
    void identityLabels();
    void nicknameLabelFollowsOnlyAConfirmedChange_data();
    void nicknameLabelFollowsOnlyAConfirmedChange();
    void confirmationWithoutANicknameShowsTheDialogsName();
    void messageButtonOpensTheUnreadDialog();
};

void MainWindowMessagesTest::initTestCase()
{
    QVERIFY(logIn());
    // agent2 is on the workgroup roster: the hub takes its one-to-one messages as a colleague's.
    QSignalSpy roster(&app(), &SingleApplication::signalWorkgroupRoster);
    server().send("<iq type='result' id='roster' from='workgroup.xmpp.test'><query-roster2 "
                  "xmlns='http://jabber.org/protocol/workgroup'><item jid='agent2@xmpp.test' presence='online' "
                  "nickname='Bo' avatarurl='' roletype='0' workgroupname='wg1' workgroupnick='Support'/>"
                  "</query-roster2></iq>");
    // The signal can arrive between the send and this line. `wait` sees only signals that come
    // after it starts, so the count is looked at first.
    QVERIFY(roster.count() > 0 || roster.wait(10000));
    QVERIFY(writeConfigValue("./user.ini", "autoAnswer", "5"));
}

void MainWindowMessagesTest::popUpRule_data()
{
    // `page` is an index for `pageButton`. An empty `popUp` means that the notifier must record
    // nothing; otherwise it is the whole expected line, with %1 standing for the number of the
    // arrival. `internalButton` is the button's full text, not just its count.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("setting"); // "doShowNotificationWindow"; "missing": no such key
    QTest::addColumn<QString>("popUp");
    QTest::addColumn<bool>("chatMarked");
    QTest::addColumn<QString>("internalButton");
    QTest::addColumn<int>("sounds");
    const QString visitor = "visitor|v%1@xmpp.test/web|Ann|hello";
    const QString come = "visitor|v%1@xmpp.test/web|Ann|" + mw("system:visitor come");
    const QString none = mw("inter coope");
    // This %1 is the count and is filled in here, while the %1 in the visitor and transfer lines
    // stays open until `popUpRule` knows the number of the arrival.
    const QString one = mw("(%1 new)inter coope").arg(1);
    const QString transfer =
        "transfer|v%1@xmpp.test/web|Ann|agent2@xmpp.test/pc|T%1|over to you|wg1@workgroup.xmpp.test";
    // clang-format off
    QTest::newRow("message, chat page, active") << "message" << 0 << "active" << "1" << "" << false << none << 1;
    // Minimised or hidden, the chat page is still the current page: the message pops up because
    // nobody sees it, yet the page button gets no marker.
    QTest::newRow("message, chat page, minimised") << "message" << 0 << "minimised" << "1" << visitor << false << none << 1;
    QTest::newRow("message, chat page, hidden") << "message" << 0 << "hidden" << "1" << visitor << false << none << 1;
    // The reverse of the rows above: the window is active but shows another page, so the visitor's
    // message both pops up and marks the chat button.
    QTest::newRow("message, other page, active") << "message" << 3 << "active" << "1" << visitor << true << none << 1;
    QTest::newRow("message, internal page, hidden") << "message" << 1 << "hidden" << "1" << visitor << true << none << 1;
    // A missing key counts as pop-ups switched on.
    QTest::newRow("message, setting missing, other page") << "message" << 6 << "active" << "missing" << visitor << true << none << 1;
    // Switching pop-ups off silences only the pop-up. The sound still plays, and in the next row
    // the chat button stays unmarked as well.
    QTest::newRow("message, pop-ups off, hidden") << "message" << 0 << "hidden" << "0" << "" << false << none << 1;
    QTest::newRow("message, pop-ups off, other page") << "message" << 3 << "active" << "0" << "" << false << none << 1;
    // A join pops up by the same rule as a message, but without a sound.
    QTest::newRow("web join, chat page, hidden") << "web join" << 0 << "hidden" << "1" << come << false << none << 0;
    QTest::newRow("web join, chat page, active") << "web join" << 0 << "active" << "1" << "" << false << none << 0;
    QTest::newRow("web join, other page, active") << "web join" << 2 << "active" << "1" << come << true << none << 0;
    // A visitor leaving is the opposite of a join: one sound, but no pop-up and no marker, even
    // with another page current.
    QTest::newRow("visitor left, hidden") << "leave" << 3 << "hidden" << "1" << "" << false << none << 1;
    QTest::newRow("internal, internal page, active") << "internal" << 1 << "active" << "1" << "" << false << none << 1;
    // The unread count follows the current page, not the window's visibility: with the internal
    // page current, a minimised window pops up but counts nothing.
    QTest::newRow("internal, internal page, minimised") << "internal" << 1 << "minimised" << "1" << "internal" << false << none << 1;
    QTest::newRow("internal, chat page, active") << "internal" << 0 << "active" << "1" << "internal" << false << one << 1;
    // The setting governs visitors' messages only; a colleague's message pops up although it is
    // "0".
    QTest::newRow("internal, pop-ups off, hidden") << "internal" << 0 << "hidden" << "0" << "internal" << false << one << 1;
    QTest::newRow("group, chat page, active") << "group" << 0 << "active" << "1" << "group" << false << one << 1;
    QTest::newRow("group, internal page, active") << "group" << 1 << "active" << "1" << "" << false << none << 1;
    QTest::newRow("group, internal page, hidden") << "group" << 1 << "hidden" << "1" << "group" << false << none << 1;
    // An invitation pops up even over the active chat page and, in the next row, with pop-ups
    // switched off. It marks neither button.
    QTest::newRow("transfer, chat page, active") << "transfer" << 0 << "active" << "1" << transfer << false << none << 1;
    QTest::newRow("transfer, pop-ups off, hidden") << "transfer" << 3 << "hidden" << "0" << transfer << false << none << 1;
    // clang-format on
}

void MainWindowMessagesTest::popUpRule()
{
    QFETCH(QString, kind);
    QFETCH(int, page);
    QFETCH(QString, state);
    QFETCH(QString, setting);
    QFETCH(QString, popUp);
    QFETCH(bool, chatMarked);
    QFETCH(QString, internalButton);
    QFETCH(int, sounds);

    // Start from the chat page with no marker and no count, then go to the row's page.
    window().showAndRestoreStatus();
    // Opening the internal page resets its count and going back to the chat page clears the chat
    // marker. Both clicks are needed, whatever the row before left behind.
    QTest::mouseClick(pageButton(1), Qt::LeftButton);
    QTest::mouseClick(pageButton(0), Qt::LeftButton);
    QTest::mouseClick(pageButton(page), Qt::LeftButton);
    QCOMPARE(window().currentPage(), page);
    if (setting == "missing")
        removeSetting("doShowNotificationWindow");
    else
        QVERIFY(writeConfigValue("./user.ini", "doShowNotificationWindow", setting));
    // The state comes after the clicks, because simulated mouse clicks need a window that is
    // shown.
    setWindowState(state);
    notifier().clear();
    // The list of sounds keeps growing over the rows, so only the difference is compared.
    const int soundsBefore = shell().sounds.size();

    arrive(kind);

    const QStringList expected = popUp.isEmpty() ? QStringList{} : QStringList{popUp.arg(messageNumber)};
    QCOMPARE(notifier().lines, expected);
    QCOMPARE(pageButton(0)->text() == mw("(new)chat window"), chatMarked);
    QCOMPARE(pageButton(1)->text(), internalButton);
    QCOMPARE(shell().sounds.size() - soundsBefore, sounds);
}

void MainWindowMessagesTest::unreadCounterAt99And100()
{
    window().showAndRestoreStatus();
    QTest::mouseClick(pageButton(1), Qt::LeftButton);
    // Leaves the internal page, since messages that arrive while it is current are not counted.
    QTest::mouseClick(pageButton(0), Qt::LeftButton);
    // The first 98 messages go straight to the window's slot, which runs at once in this thread;
    // only the steps around the limit take the slower way over the server.
    for (int i = 1; i <= 98; ++i)
        QMetaObject::invokeMethod(&window(), "slotInternalMessageReceived", Q_ARG(QString, "agent2@xmpp.test/pc"),
                                  Q_ARG(QString, "Bo"), Q_ARG(QString, "x"),
                                  Q_ARG(QDateTime, QDateTime::currentDateTime()));
    QCOMPARE(pageButton(1)->text(), mw("(%1 new)inter coope").arg(98));
    arrive("internal"); // the 99th, over the wire
    QCOMPARE(pageButton(1)->text(), mw("(%1 new)inter coope").arg(99));
    // Group and one-to-one messages share one counter: 98 + 1 + 1 = 100. At 100 the number gives
    // way to "N", and the next message leaves it so.
    arrive("group"); // the 100th
    QCOMPARE(pageButton(1)->text(), mw("(%1 new)inter coope").arg("N"));
    arrive("internal");
    QCOMPARE(pageButton(1)->text(), mw("(%1 new)inter coope").arg("N"));
    // Only opening the internal page resets it.
    QTest::mouseClick(pageButton(1), Qt::LeftButton);
    QCOMPARE(pageButton(1)->text(), mw("inter coope"));
    QTest::mouseClick(pageButton(0), Qt::LeftButton);
    // A fresh message proves that the count itself went back to zero and not only the button's
    // text: it reads 1, not 102.
    arrive("internal");
    QCOMPARE(pageButton(1)->text(), mw("(%1 new)inter coope").arg(1));
}

void MainWindowMessagesTest::transferInvitationAnswersOnTheWire_data()
{
    // `answer` is the object name of the button to click, `element` the start of the tag by which
    // the reply is found, and `sent` the complete stanza, compared character by character.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("sent");
    // clang-format off
    QTest::newRow("accept") << "acceptButton" << "<transfer-chat-accept2" << "<iq to='wg1@workgroup.xmpp.test' id='T%1' type='set' from='agent1@xmpp.test/pc' xmlns='jabber:client'><transfer-chat-accept2 xmlns='http://jabber.org/protocol/workgroup' userjid='v%1@xmpp.test/web' usernickname='Ann' agentjid='agent2@xmpp.test/pc' agentnickname='Agent One' chatsessionid='T%1'/></iq>";
    // Both replies go to the workgroup and use the transfer's session as the stanza id. The
    // rejection carries the invitation's comment in its `muc` attribute.
    QTest::newRow("reject") << "rejectButton" << "<transfer-chat-reject" << "<iq to='wg1@workgroup.xmpp.test' id='T%1' type='set' from='agent1@xmpp.test/pc' xmlns='jabber:client'><transfer-chat-reject xmlns='http://jabber.org/protocol/workgroup' jid='v%1@xmpp.test/web' agent='agent2@xmpp.test/pc' muc='over to you'/></iq>";
    // clang-format on
}

void MainWindowMessagesTest::transferInvitationAnswersOnTheWire()
{
    QFETCH(QString, answer);
    QFETCH(QString, element);
    QFETCH(QString, sent);
    // The program's pop-up windows, on the real application object.
    ApplicationShellHub hub(app(), shell());
    DesktopNotifier desktop(hub);
    notifier().clear();
    arrive("transfer");
    // The recorded line is the word "transfer" and six fields joined by '|', hence 7 parts. With
    // nothing recorded, `value(0)` gives an empty string, which splits into one part, so the size
    // check fails before any index is used.
    const QStringList line = notifier().lines.value(0).split('|');
    QCOMPARE(line.size(), 7);
    desktop.popUpTransferInvitation({line[1], line[2], line[3], line[4], line[5], line[6]});
    NotificationWindow* popUp = desktop.transferNotificationWindow();
    QVERIFY(popUp->isVisible());
    // The colleague by the roster's nickname (agent2 is "Bo"), the comment on a line of its own.
    QCOMPARE(popUp->messageText(),
             outsideText("Bo") + QCoreApplication::translate("NotificationWindow", " transfer you a chat:") +
                 outsideText("Ann") + "\n" + outsideText("over to you"));
    // Counted after the invitation has settled and before the click, so only the stanza caused by
    // the click can match.
    const std::size_t before = server().sentCount();
    QTest::mouseClick(popUp->findChild<QPushButton*>(answer), Qt::LeftButton);
    QVERIFY(!popUp->isVisible());
    const std::string stanza = server().waitForSent(element.toStdString(), 5000, before);
    QCOMPARE(QString::fromStdString(stanza), sent.arg(messageNumber));
}

void MainWindowMessagesTest::identityLabels()
{
    // The labels show the name with a space in front, which is why the searches here and in the
    // nickname cases include it.
    window().setDisplayName("Agent One");
    QVERIFY(window().findChildren<QLabel*>().size() > 0);
    bool named = false;
    for (QLabel* label : window().findChildren<QLabel*>())
        named = named || label->text() == " Agent One";
    QVERIFY(named);
    const std::size_t before = server().sentCount();
    // The angle brackets are deliberate: a label that guesses its format could take "<Name>" for
    // markup. The poll below therefore asks for the literal text and for the plain text format.
    app().sendWorkgroupChangeNickname("New <Name>");
    const std::string request = server().waitForSent("<change-nickname", 5000, before);
    // Cuts out what stands between "id='" and the next quote: "id='ab1'" gives ab1. The reply must
    // repeat this id to count as the answer to the request.
    const std::string id = request.substr(request.find("id='") + 4,
                                          request.find('\'', request.find("id='") + 4) - request.find("id='") - 4);
    server().send("<iq type='result' from='workgroup.xmpp.test' to='agent1@xmpp.test/pc' id='" + id +
                  "'><change-nickname xmlns='http://jabber.org/protocol/workgroup' nickname='New &lt;Name&gt;' "
                  "result='success'/></iq>");
    QTRY_VERIFY([] {
        for (QLabel* label : window().findChildren<QLabel*>())
            if (label->text() == " New <Name>")
                return label->textFormat() == Qt::PlainText;
        return false;
    }());
    auto* role = window().findChild<QLabel*>("roleLabel");
    QCOMPARE(role->text(), mw("role type:") + mw("tovi groupadmin")); // the fake server's role "1"
    // Only the start is compared, since the rest depends on when the test runs; "20" is the
    // beginning of the year.
    QVERIFY(window().findChild<QLabel*>("loginTimeLabel")->text().startsWith(mw("login time:") + "20"));
}

void MainWindowMessagesTest::nicknameLabelFollowsOnlyAConfirmedChange_data()
{
    QTest::addColumn<QString>("reply"); // the reply's type and payload, the request's id put in for %1
    QTest::addColumn<bool>("changes");
    // The two-argument `arg` fills both markers in one pass and does not look at the inserted text
    // again. Passing "%1" as the first argument therefore leaves a %1 in place for the request's
    // id, which is known only once the request is sent.
    const QString result = "<iq type='result' from='workgroup.xmpp.test' to='agent1@xmpp.test/pc' id='%1'>"
                           "<change-nickname xmlns='http://jabber.org/protocol/workgroup' nickname='Wanted' "
                           "result='%2'/></iq>";
    // clang-format off
    QTest::newRow("success") << result.arg("%1", "success") << true;
    // The result word is compared without regard to case.
    QTest::newRow("Success, other case") << result.arg("%1", "Success") << true;
    QTest::newRow("refusal word failure") << result.arg("%1", "failure") << false;
    // Any word other than success counts as a refusal, not just "failure".
    QTest::newRow("refusal word of the server's own") << result.arg("%1", "nickname exists") << false;
    QTest::newRow("IQ error") << QString("<iq type='error' from='workgroup.xmpp.test' to='agent1@xmpp.test/pc' "
                                         "id='%1'><change-nickname xmlns='http://jabber.org/protocol/workgroup' "
                                         "nickname='Wanted'/><error type='cancel'><not-allowed "
                                         "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>") << false;
    // clang-format on
}

void MainWindowMessagesTest::nicknameLabelFollowsOnlyAConfirmedChange()
{
    QFETCH(QString, reply);
    QFETCH(bool, changes);
    auto shows = [](const QString& name) {
        for (QLabel* label : window().findChildren<QLabel*>())
            if (label->text() == " " + name)
                return true;
        return false;
    };
    // Earlier rows may have left "Wanted" in the title bar, so a known other name is set before
    // each request.
    window().setDisplayName("Before");
    // The outcome can be reported on either of two signals. Watching both lets the wait below end
    // for a refusal as well as for a success, and requires exactly one report.
    QSignalSpy answered(&app(), &SingleApplication::signalChangeNicknameResult);
    QSignalSpy refused(&app(), &SingleApplication::signalWorkgroupError);
    const std::size_t before = server().sentCount();
    app().sendWorkgroupChangeNickname("Wanted");
    const std::string request = server().waitForSent("<change-nickname", 5000, before);
    const std::size_t from = request.find("id='") + 4;
    const QString id = QString::fromStdString(request.substr(from, request.find('\'', from) - from));
    server().send(reply.arg(id).toStdString());
    // The hub's signal comes from the connection thread: the window's copy was posted before
    // the spy (connected later) saw it.
    QTRY_VERIFY(answered.count() + refused.count() == 1);
    QCoreApplication::processEvents();
    QCOMPARE(shows("Wanted"), changes);
    // The old name must be gone after a success and still be there after a refusal, so a window
    // showing both names or neither fails.
    QCOMPARE(shows("Before"), !changes);
}

// The change-nickname dialog adopts the name it sent when the confirmation names none; the
// title bar shows the same name.
void MainWindowMessagesTest::confirmationWithoutANicknameShowsTheDialogsName()
{
    window().setDisplayName("Before");
    // This is the dialog the shell itself holds, not one made for the test, so its request and the
    // reply take the program's own path.
    SettingsChangeNicknameDialog* dialog = shell().settingsDialog()->profilePage()->nicknameDialog();
    dialog->showDialog();
    dialog->findChild<QLineEdit*>("nicknameEdit")->setText("From The Dialog");
    const std::size_t before = server().sentCount();
    dialog->findChild<QPushButton*>("okButton")->click();
    const std::string request = server().waitForSent("<change-nickname", 5000, before);
    const std::size_t from = request.find("id='") + 4;
    const std::string id = request.substr(from, request.find('\'', from) - from);
    // The result has no nickname attribute, so the name checked below can only come from what was
    // typed into the dialog.
    server().send("<iq type='result' from='workgroup.xmpp.test' to='agent1@xmpp.test/pc' id='" + id +
                  "'><change-nickname xmlns='http://jabber.org/protocol/workgroup' result='success'/></iq>");
    // The reply is handled asynchronously; the dialog closing is the sign that the confirmation
    // has been taken in.
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(app().nickname(), QString("From The Dialog"));
    bool shown = false;
    for (QLabel* label : window().findChildren<QLabel*>())
        shown = shown || label->text() == " From The Dialog";
    QVERIFY(shown);
}

void MainWindowMessagesTest::messageButtonOpensTheUnreadDialog()
{
    QPushButton* message = nullptr;
    for (QPushButton* button : window().findChildren<QPushButton*>())
        if (button->text() == mw("message"))
            message = button;
    QVERIFY(message);
    QVERIFY(!message->isVisible()); // never shown in the title bar
    // `click()` works on a hidden button, where a simulated mouse click would not.
    message->click();
    bool shown = false;
    // The dialog is looked for by class name among the top-level widgets, so the test needs
    // neither its header nor a pointer to it. It must also be visible, as one that was merely
    // created would not count.
    for (QWidget* widget : QApplication::topLevelWidgets())
        shown = shown || (widget->inherits("UnreadMessageDialog") && widget->isVisible());
    QVERIFY(shown);
}

VELMORA_SHELL_FAKE_SERVER_TEST_MAIN(MainWindowMessagesTest)
#include "MainWindowMessagesTest.moc"
