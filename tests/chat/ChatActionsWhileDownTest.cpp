// What the agent does while the connection is down, over the hub's fake connection: every send
// path of the chat area (typed text, canned and knowledge answers, pictures, voice clips, file
// offers) and every operation on a chat (accepting a waiting visitor, answering a colleague's
// transfer, closing, transferring, blocking) goes nowhere, so nothing is stored, nothing shows as
// sent or done, and the agent is told. Each case logs in, sets its chat up, then loses the network;
// some act while the re-login hangs (the agent is not known on any connection), which is then
// given up: nothing was held to go later.
#include "QueuedSpy.h"
#include "support/ChatFakeHub.h"
#include "support/ChatTestSupport.h"

#include "chat/ChatBlockDialog.h"
#include "chat/ChatCurrentListView.h"
#include "chat/ChatCurrentListViewWidget.h"
#include "chat/ChatMiddleWidget.h"
#include "chat/ChatTransferDialog.h"
#include "chat/ChatWaitingQueue.h"
#include "composer/ChatBottomWidget.h"
#include "composer/ChatInputToolbarWidget.h"
#include "composer/ChatMessageRecordsWidget.h"
#include "storage/DatabaseManager.h"

#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextEdit>

using namespace chattest;
using chattest::button;
using chattest::openBox;

namespace {

int g_case = 0;

std::string name(const char* who)
{
    return std::string(who) + "-" + std::to_string(g_case);
}

QString visitor(const char* who)
{
    return QString::fromStdString(name(who) + "@xmpp.test/web");
}

QString sessionOf(const char* who)
{
    return QString::fromStdString("S-" + name(who));
}

bool visitorWrites(const char* who, const std::string& body)
{
    return deliver({visitorMessage(name(who) + "@xmpp.test/web", "S-" + name(who), "Nick", body)});
}

int storedCount(const QString& user)
{
    return app().databaseManager()->chatHistory(user).size();
}

// The network goes away, and the windows have heard it.
bool loseTheNetwork()
{
    QueuedSpy down(&app(), &SingleApplication::signalDisconnected);
    server().dropConnection();
    return waitUntil([&] { return !down.isEmpty(); }, 5000);
}

// The network went; the login dialog's re-login now hangs on a server that does not answer. The
// agent is not known on any connection until it is given up (giveUpTheRelogin).
bool hangARelogin()
{
    const int connections = server().connectionCount();
    server().freeze(true);
    app().setLoginTimeout(600000);
    startLogIn();
    return waitUntil([&] { return server().connectionCount() == connections + 1; }, 5000);
}

// The hanging re-login is given up; the next one gets through.
bool giveUpTheReloginAndLogInAgain()
{
    QueuedSpy down(&app(), &SingleApplication::signalDisconnected);
    QMetaObject::invokeMethod(&app(), "slotLogout", Qt::DirectConnection);
    const bool ended = waitUntil([&] { return !down.isEmpty(); });
    server().freeze(false);
    app().setLoginTimeout(30000);
    return ended && stayLoggedIn() && settle();
}

// The information box shown now: its text, or "" when none is shown.
QString shownBox()
{
    QMessageBox* box = openInformationBox();
    return box ? box->text() : QString();
}

const QString kNotSent = QStringLiteral("当前处于离线状态，不能发送消息");
const QString kNotDone = QStringLiteral("当前处于离线状态，无法完成此操作");

} // namespace

class ChatActionsWhileDownTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        ++g_case;
        QVERIFY(stayLoggedIn());
    }
    void cleanup() { closeInformationBoxes(); }
    void sendsGoNowhere_data();
    void sendsGoNowhere();
    void chatOperationsChangeNothing_data();
    void chatOperationsChangeNothing();
};

void ChatActionsWhileDownTest::sendsGoNowhere_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("relogin"); // the re-login hangs while the agent acts, and is given up
    QTest::newRow("typed text") << "text" << false;
    QTest::newRow("canned answer") << "canned" << false;
    QTest::newRow("knowledge answer") << "knowledge" << false;
    QTest::newRow("picture") << "picture" << false;
    QTest::newRow("WeChat picture") << "weixin picture" << false;
    QTest::newRow("voice clip") << "voice" << false;
    QTest::newRow("file offer") << "file" << false;
    QTest::newRow("typed text, re-login hanging") << "text" << true;
    QTest::newRow("picture, re-login hanging") << "picture" << true;
    QTest::newRow("WeChat picture, re-login hanging") << "weixin picture" << true;
    QTest::newRow("voice clip, re-login hanging") << "voice" << true;
}

void ChatActionsWhileDownTest::sendsGoNowhere()
{
    QFETCH(QString, path);
    QFETCH(bool, relogin);
    const bool weixin = path == "weixin picture";
    const QString jid =
        weixin ? QString::fromStdString("Wx" + name("a") + "@weixin.xmpp.test/weixin") : visitor("a");
    const QString user = jid.left(jid.indexOf('@'));
    if (weixin)
        QVERIFY(deliver({visitorMessage(jid.toStdString(), "S-" + name("a"), "Nick", "hello")}));
    else
        QVERIFY(visitorWrites("a", "hello"));
    ChatMiddleWidget area;
    QSignalSpy sentText(&area, &ChatMiddleWidget::signalSendMessage);
    QSignalSpy offered(&area, &ChatMiddleWidget::signalSendFileRequest);
    area.slotCurrentChatTableViewRowClicked(jid, "Nick", sessionOf("a"), true);
    const int shown = area.records()->messageCount();
    const int stored = storedCount(user);
    QVERIFY(loseTheNetwork());
    if (relogin)
        QVERIFY(hangARelogin());
    const std::size_t before = server().sentCount();

    if (path == "text")
        QTest::keyClicks(area.input(), "are you there?");
    else if (path == "canned")
        area.slotCUWItemDoubleClicked("Thank you for waiting.");
    else if (path == "knowledge")
        area.slotKnowledgeDoubleClicked("Refunds", "Refunds take five days.");
    if (path == "text" || path == "canned" || path == "knowledge")
        QTest::keyClick(area.input(), Qt::Key_Return);
    else if (path == "picture")
        emit area.toolbar()->signalNetworkUploadFinished("<img src='http://media.test/p.png'>", "/tmp/p.png",
                                                         area.toolbar()->peerJid(), area.toolbar()->peerSessionId());
    else if (path == "weixin picture")
        emit area.toolbar()->signalNetworkUploadFinished("media-1___<img src='http://media.test/w.png'>",
                                                         "/tmp/w.png", area.toolbar()->peerJid(),
                                                         area.toolbar()->peerSessionId());
    else if (path == "voice")
        emit area.toolbar()->signalVoiceSend(jid, "http://media.test/v/1.amr", sessionOf("a"));
    else if (path == "file")
        emit area.toolbar()->signalSendFileRequest("report.pdf");
    runPostedEvents();

    QCOMPARE(shownBox(), kNotSent);
    QCOMPARE(area.records()->messageCount(), shown); // nothing shows as sent
    QCOMPARE(storedCount(user), stored); // nothing stored as sent
    QCOMPARE(sentText.count(), 0); // the row's last message and time stay
    QCOMPARE(offered.count(), 0);
    if (path == "text" || path == "canned" || path == "knowledge")
        QVERIFY(!area.input()->toPlainText().isEmpty()); // kept for another try
    if (!relogin) {
        QCOMPARE(server().sentCount(), before);
        return;
    }
    // Nothing was held to go later: not when the re-login is given up, not on the next login.
    closeInformationBoxes();
    QVERIFY(giveUpTheReloginAndLogInAgain());
    for (const char* part : {"<thread>agent2</thread>", "<message to='Wx", "media.test"})
        QVERIFY2(sentSince(before, part).empty(), part);
    QCOMPARE(area.records()->messageCount(), shown);
    QCOMPARE(storedCount(user), stored);
    QCOMPARE(sentText.count(), 0);
}

void ChatActionsWhileDownTest::chatOperationsChangeNothing_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("accept a waiting visitor") << "accept";
    QTest::newRow("accept a waiting visitor, re-login hanging") << "accept, re-login hanging";
    QTest::newRow("accept a transfer") << "accept transfer";
    QTest::newRow("reject a transfer") << "reject transfer";
    QTest::newRow("close from the list") << "close";
    QTest::newRow("transfer out") << "transfer";
    QTest::newRow("block") << "block";
}

void ChatActionsWhileDownTest::chatOperationsChangeNothing()
{
    QFETCH(QString, operation);
    QVERIFY(visitorWrites("a", "hello"));
    const QString jid = visitor("a");

    if (operation.startsWith("accept,") || operation == "accept") {
        const bool relogin = operation != "accept";
        ChatWaitingQueue queue(nullptr, &app());
        QSignalSpy accepted(&queue, &ChatWaitingQueue::signalAccept);
        queue.add(jid, sessionOf("a"), "Nick", "hello");
        QVERIFY(loseTheNetwork());
        if (relogin)
            QVERIFY(hangARelogin());
        const std::size_t before = server().sentCount();
        QVERIFY(queue.acceptByAgent(jid) == ChatWaitingQueue::Acceptance::NotSent);
        QCOMPARE(accepted.count(), 0);
        QVERIFY(queue.visitor(jid)); // still waiting
        if (!relogin)
            return;
        QVERIFY(giveUpTheReloginAndLogInAgain());
        QVERIFY(sentSince(before, "<accept3").empty());
        QCOMPARE(accepted.count(), 0);
        QVERIFY(queue.visitor(jid));
        return;
    }
    if (operation == "accept transfer" || operation == "reject transfer") {
        // A colleague offers the chat; the hub holds its session for the visitor.
        const QString offered = visitor("t");
        const QString user = offered.left(offered.indexOf('@'));
        app().visitorSessions().setSessionId(user, "S-offer");
        QSignalSpy listed(&app(), &SingleApplication::signalTransferChatAccept);
        QVERIFY(loseTheNetwork());
        if (operation == "accept transfer")
            QVERIFY(!app().acceptTransferChat(offered, "Tina", "agent2@xmpp.test", "S-offer", "refund"));
        else
            QVERIFY(!app().rejectTransferChat(offered, "agent2@xmpp.test", "refund"));
        runPostedEvents();
        QCOMPARE(listed.count(), 0); // no row for a chat that did not become the agent's
        QCOMPARE(app().visitorSessions().sessionId(user).value_or(QString()), QString("S-offer"));
        return;
    }
    if (operation == "close") {
        ChatCurrentListViewWidget list;
        QSignalSpy closed(&list, &ChatCurrentListViewWidget::signalCloseSession);
        QSignalSpy ended(&app(), &SingleApplication::signalChatSessionEnded);
        list.slotStartChatFromHistory(jid, "Nick", sessionOf("a"));
        QCOMPARE(list.currentChatCount(), 1);
        QVERIFY(loseTheNetwork());
        list.view()->setCurrentIndex(list.view()->model()->index(0, 0));
        list.view()->contextAction()->trigger();
        runPostedEvents();
        QCOMPARE(closed.count(), 0);
        QCOMPARE(ended.count(), 0);
        QCOMPARE(list.currentChatCount(), 1); // the row stays
        QCOMPARE(shownBox(), kNotDone);
        return;
    }
    if (operation == "transfer") {
        ChatTransferDialog dialog;
        QSignalSpy roster(&app(), &SingleApplication::signalWorkgroupRoster);
        server().send(rosterItem({"agent2@xmpp.test", "online", "Li", ""}));
        QVERIFY(arrived(roster, 1));
        dialog.setChat(jid, "Nick", sessionOf("a"));
        dialog.show();
        auto* view = dialog.findChild<QTableView*>();
        const QModelIndex li = dialog.rosterModel()->index(0, 1);
        view->setCurrentIndex(li);
        emit view->clicked(li);
        QVERIFY(loseTheNetwork());
        QTest::mouseClick(button(dialog, "转移会话"), Qt::LeftButton);
        QMessageBox* box = openBox(dialog);
        QVERIFY(box);
        QCOMPARE(box->text(), kNotDone);
        QVERIFY(dialog.isVisible()); // the choice and the message stay for another try
        return;
    }
    if (operation == "block") {
        ChatBlockDialog dialog;
        QSignalSpy blocked(&dialog, &ChatBlockDialog::signalUserBlocked);
        dialog.showForUser(jid, "Nick");
        dialog.findChild<QTextEdit*>()->setPlainText("abuse");
        QVERIFY(loseTheNetwork());
        QTest::mouseClick(button(dialog, "拉黑"), Qt::LeftButton);
        QMessageBox* box = openBox(dialog);
        QVERIFY(box);
        QCOMPARE(box->text(), kNotDone);
        QCOMPARE(blocked.count(), 0); // no close of the chat follows
        QVERIFY(dialog.isVisible());
        return;
    }
    QFAIL("unknown operation");
}

VELMORA_FAKE_HUB_TEST_MAIN(ChatActionsWhileDownTest)
#include "ChatActionsWhileDownTest.moc"
