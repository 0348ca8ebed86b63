// The shell's parts as the program makes them (the session's windows loaded from the module
// beside the program), in a program that has no module beside it: a login from the dialog
// does not start, the dialog says why in its status line and stays ready for another try.
#include "shell/LoginDialog.h"
#include "shell/SessionModuleLoader.h"
#include "shell/ShellParts.h"
#include "FakeHub.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

using testkit::app;
using testkit::server;

namespace {

ShellParts* g_shell = nullptr;

} // namespace

class SessionModuleTest : public QObject {
    Q_OBJECT

private slots:
    void aLoginWithoutTheModuleIsRefusedInTheDialog();
    void theModuleIsLookedForOnlyBesideTheProgram();
};

void SessionModuleTest::aLoginWithoutTheModuleIsRefusedInTheDialog()
{
    LoginDialog* dialog = g_shell->loginDialog();
    app().showLoginDialog();
    QVERIFY(dialog->isVisible());
    QVERIFY(!g_shell->newsWindow() && !g_shell->downloader() && !g_shell->settingsDialog());
    dialog->findChild<QComboBox*>("accountBox")->setEditText("agent1");
    dialog->findChild<QLineEdit*>("passwordEdit")->setText("secret");
    auto* loginButton = dialog->findChild<QPushButton*>("loginGreenButton");
    for (int attempt = 0; attempt < 2; ++attempt) {
        QTest::mouseClick(loginButton, Qt::LeftButton);
        QCOMPARE(dialog->notice(), QCoreApplication::translate("LoginDialog", "main window missing: reinstall"));
        QVERIFY(!dialog->isLoggingIn());
        QVERIFY(!dialog->isReloginTimerActive());
        QCOMPARE(loginButton->text(), QCoreApplication::translate("LoginDialog", "login"));
        QVERIFY(dialog->isVisible());
        // No connection means no marker: the pause can only miss a late attempt, never fail.
        QTest::qWait(100);
        QCOMPARE(server().connectAttempts(), 0);
        QVERIFY(!g_shell->mainWindow());
    }
}

void SessionModuleTest::theModuleIsLookedForOnlyBesideTheProgram()
{
    // A file of that name in the working folder is not taken.
    QFile planted(QString::fromLatin1(sessionModuleFileName));
    QVERIFY(planted.open(QIODevice::WriteOnly));
    planted.write("not a module");
    planted.close();
    QVERIFY(!g_shell->session());
    QVERIFY2(g_shell->sessionError().contains(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                                              QLatin1String(sessionModuleFileName)),
             qPrintable(g_shell->sessionError()));
}

int main(int argc, char** argv)
{
    auto parts = std::make_unique<ShellParts>(nullptr, &loadSessionModule);
    g_shell = parts.get();
    return testkit::runFakeHubTest<SessionModuleTest>(argc, argv, std::move(parts));
}

#include "SessionModuleTest.moc"
