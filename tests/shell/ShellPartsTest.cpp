// The shell's parts wired to the real application object over the hub's fake connection
// (no server): the login dialog's login reaches the hub, the connection shows the main
// window, and a reply from the main window's chat page goes out as the literal stanza.
#include "shell/ShellParts.h"
#include "FakeConnectionFactory.h"
#include "FakeServer.h"
#include "hub/SingleApplication.h"
#include "shell/LoginDialog.h"
#include "shell/MainWindow.h"
#include "shell/pages/ChatWinWidget.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using hubtesting::FakeServer;

namespace {

std::shared_ptr<FakeServer> g_server;
ShellParts* g_parts = nullptr;
SingleApplication* g_app = nullptr;

} // namespace

class ShellPartsTest : public QObject {
    Q_OBJECT

private slots:
    void loginDialogLogsInAndMainWindowShows();
    void mainWindowRepliesThroughTheHub();
    void cancelLogsOut();
};

void ShellPartsTest::loginDialogLogsInAndMainWindowShows()
{
    LoginDialog* dialog = g_parts->loginDialog();
    MainWindow* window = g_parts->mainWindow();
    g_app->showLoginDialog();
    QVERIFY(dialog->isVisible());
    dialog->findChild<QComboBox*>("accountBox")->setEditText("agent1");
    dialog->findChild<QLineEdit*>("passwordEdit")->setText("secret");
    QTest::mouseClick(dialog->findChild<QPushButton*>("loginGreenButton"), Qt::LeftButton);
    QVERIFY(g_server->waitForLogin());
    QCOMPARE(g_server->sent().at(1),
             std::string("<auth xmlns='urn:ietf:params:xml:ns:xmpp-sasl' "
                         "mechanism='PLAIN'>AGFnZW50MQBzZWNyZXQ=</auth>"));
    QTRY_VERIFY(window->isVisible());
    QVERIFY(!dialog->isVisible());
    // The identity reply's role reaches the window's status bar.
    QTRY_VERIFY(!window->findChild<QLabel*>("roleLabel")->text().isEmpty());
}

void ShellPartsTest::mainWindowRepliesThroughTheHub()
{
    const std::size_t before = g_server->sentCount();
    QSignalSpy received(g_app, &SingleApplication::signalMessageWithIdReceived);
    g_server->send("<message from='v1@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='S1'>"
                   "<subject>Nick</subject><body>hello</body></message>");
    QVERIFY(received.wait(5000));
    emit g_parts->mainWindow()->chatWinWidget()->signalSendMessage("v1@xmpp.test/web", "hi <there>");
    const std::string reply = g_server->waitForSent("<thread>agent2</thread>", 5000, before);
    QVERIFY2(reply.find("<message id='S1' type='chat' to='wg1@workgroup.xmpp.test'><body>hi &lt;there&gt;</body>") == 0,
             reply.c_str());
}

void ShellPartsTest::cancelLogsOut()
{
    // The agent's own logout through the dialog's signal closes the stream.
    LoginDialog* dialog = g_parts->loginDialog();
    QSignalSpy disconnected(g_app, &SingleApplication::signalDisconnected);
    emit dialog->signalLogout();
    QVERIFY(disconnected.wait(5000));
    QTRY_VERIFY(!g_server->isLoggedIn());
}

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        return 2;
    g_server = std::make_shared<FakeServer>();
    if (g_server->writeUserIni(folder.path().toStdString()).empty())
        return 2;
    auto parts = std::make_unique<ShellParts>();
    g_parts = parts.get();
    int result = 0;
    {
        SingleApplication app(argc, argv, std::move(parts),
                              std::make_unique<hubtesting::FakeConnectionFactory>(g_server));
        g_app = &app;
        ShellPartsTest test;
        result = QTest::qExec(&test, argc, argv);
    }
    g_server.reset();
    return result;
}

#include "ShellPartsTest.moc"
