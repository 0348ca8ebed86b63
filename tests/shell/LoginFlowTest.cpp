// End to end against the rig (Prosody and the workgroup stand-in), under a
// virtual display with a keyring session: the real program's windows, built by
// the application object through the shell's parts. A remembered account logs
// in and the main window replaces the login dialog; a lost connection is
// reported and the dialog logs in again until the server is back.
#include "RememberedAccountSeed.h"
#include "RigFixture.h"
#include "Screenshots.h"
#include "hub/SingleApplication.h"
#include "shell/LoginDialog.h"
#include "shell/MainWindow.h"
#include "shell/ShellParts.h"
#include "shell/SystemTray.h"
#include "storage/AccountsCache.h"
#include "storage/ConfigFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The shell's parts, with the tray balloons recorded and then shown as the program shows
// them (the display has no tray host).
class RecordingShellParts : public ShellParts {
public:
    void showTrayBalloon(const QString& title, const QString& text, QSystemTrayIcon::MessageIcon icon,
                         int milliseconds) override
    {
        balloons << QStringLiteral("%1|%2|%3").arg(int(icon)).arg(title, text);
        ShellParts::showTrayBalloon(title, text, icon, milliseconds);
    }
    QStringList balloons;
};

QString artifactFolder()
{
    return testsupport::artifactFolder(QStringLiteral("shell"));
}

} // namespace

class LoginFlowTest : public QObject {
    Q_OBJECT

public:
    // Before the application object exists: the rig, the settings folder and
    // the remembered account (stored by a child process of this program).
    bool prepare(const char* program);
    void attach(SingleApplication* app, RecordingShellParts* parts)
    {
        m_app = app;
        m_parts = parts;
    }

private slots:
    void rememberedAccountLogsIn();
    void lostConnectionLogsInAgainUntilServerIsBack();
    void cancelStopsTheRelogin();
    void refusedCertificateIsSaidInTheDialog();

private:
    int queryCount(const char* element)
    {
        return int(m_rig.standIn().received(standin::WorkgroupStandIn::iqElement(element, "get")).size());
    }

    testsupport::RigFixture m_rig;
    QTemporaryDir m_folder;
    QString m_password;
    SingleApplication* m_app = nullptr;
    RecordingShellParts* m_parts = nullptr;
};

bool LoginFlowTest::prepare(const char* program)
{
    if (!m_rig.start()) {
        qWarning("rig: %s", m_rig.error().c_str());
        return false;
    }
    m_rig.writeUserIni(m_folder.path().toStdString());
    QDir::setCurrent(m_folder.path());
    writeConfigValue(userIniPath(), QStringLiteral("recentLoginAccount"), QStringLiteral("agent1"));
    m_password = QString::fromStdString(m_rig.server().password("agent1"));
    return seedRememberedAccount(program, QStringLiteral("agent1"), m_password);
}

void LoginFlowTest::rememberedAccountLogsIn()
{
    ShellParts& shell = *m_parts;
    LoginDialog* dialog = shell.loginDialog();
    MainWindow* window = shell.mainWindow();
    QVERIFY(dialog && window);
    m_app->showLoginDialog();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->findChild<QComboBox*>("accountBox")->currentText(), QString("agent1"));
    // The keyring answers a moment later.
    QTRY_COMPARE_WITH_TIMEOUT(dialog->findChild<QLineEdit*>("passwordEdit")->text(), m_password, 10000);
    QVERIFY(dialog->isRememberPasswordChecked());
    QVERIFY(!window->isVisible());
    QVERIFY(dialog->grab().save(artifactFolder() + "/e2e-login-dialog-zh.png"));

    QTest::mouseClick(dialog->findChild<QPushButton*>("loginGreenButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), 20000);
    QVERIFY(!dialog->isVisible());
    QVERIFY(m_app->isConnected());
    QTRY_VERIFY_WITH_TIMEOUT(queryCount("query-workgroup") == 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(queryCount("query-roster2") == 1, 10000);
    // The identity reply names the role; the status bar shows it and the login time.
    auto* role = window->findChild<QLabel*>("roleLabel");
    QTRY_VERIFY_WITH_TIMEOUT(!role->text().isEmpty(), 10000);
    QVERIFY(!window->findChild<QLabel*>("loginTimeLabel")->text().isEmpty());
    QCoreApplication::processEvents(); // laid out before the picture
    QVERIFY(window->grab().save(artifactFolder() + "/e2e-main-window-zh.png"));
}

void LoginFlowTest::lostConnectionLogsInAgainUntilServerIsBack()
{
    LoginDialog* dialog = m_parts->loginDialog();
    QVERIFY(m_app->isConnected());
    QSignalSpy relogins(dialog, &LoginDialog::signalLogin);
    m_parts->balloons.clear();
    m_rig.server().stop();
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->isConnected(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isReloginTimerActive(), 5000);
    QVERIFY2(!m_parts->balloons.isEmpty(), "the lost connection is reported");
    // While the server is away the dialog keeps trying, hidden behind the main window.
    QTRY_VERIFY_WITH_TIMEOUT(relogins.count() >= 2, 30000);
    QVERIFY(!dialog->isVisible());
    QVERIFY(dialog->isReloginTimerActive());
    QVERIFY(m_parts->mainWindow()->grab().save(artifactFolder() + "/e2e-relogin-waiting-zh.png"));
    QVERIFY(m_rig.server().restart());
    // The workgroup service comes back with the server: without it the login fails for want
    // of the workgroup identity.
    m_rig.standIn().stop();
    QVERIFY(m_rig.standIn().start());
    QTRY_VERIFY_WITH_TIMEOUT(m_app->isConnected(), 30000);
    QVERIFY(!dialog->isReloginTimerActive());
    QVERIFY(m_parts->mainWindow()->isVisible());
    QVERIFY(m_parts->mainWindow()->grab().save(artifactFolder() + "/e2e-relogin-back-zh.png"));
}

void LoginFlowTest::cancelStopsTheRelogin()
{
    LoginDialog* dialog = m_parts->loginDialog();
    MainWindow* window = m_parts->mainWindow();
    // Change the account (the tray's entry): the main window goes, the dialog comes back.
    QVERIFY(QMetaObject::invokeMethod(m_app, "slotChangeAccount"));
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible() && !window->isVisible(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->isConnected(), 10000);
    m_rig.server().stop();
    auto* button = dialog->findChild<QPushButton*>("loginGreenButton");
    QTest::mouseClick(button, Qt::LeftButton); // the server is away: the login fails
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isReloginTimerActive(), 20000);
    QVERIFY(dialog->isLoggingIn());
    QSignalSpy logout(dialog, &LoginDialog::signalLogout);
    QTest::mouseClick(button, Qt::LeftButton); // "cancel"
    QCOMPARE(logout.count(), 1);
    QVERIFY(!dialog->isReloginTimerActive());
    QVERIFY(!dialog->isLoggingIn());
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->grab().save(artifactFolder() + "/e2e-login-cancelled-zh.png"));
    QVERIFY(m_rig.server().restart());
}

// A server whose certificate the workstation refuses, on a desktop without a tray host: the
// dialog keeps trying and says why on its status line, where the agent waits.
void LoginFlowTest::refusedCertificateIsSaidInTheDialog()
{
    LoginDialog* dialog = m_parts->loginDialog();
    QVERIFY(dialog->isVisible() && !dialog->isLoggingIn());
    SystemTray::setHostProbe([] { return false; });
    QString trusted;
    readConfigValue(userIniPath(), QStringLiteral("cafile"), trusted);
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("cafile"),
                             QString::fromStdString(m_rig.server().certificates().foreignCaFile)));
    // The server was away a moment ago: the line said so until this login.
    QCOMPARE(dialog->notice(), QCoreApplication::translate("LoginDialog", "network lost, can not login"));
    auto* button = dialog->findChild<QPushButton*>("loginGreenButton");
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(dialog->notice(), QString());
    const QString why = QCoreApplication::translate("LoginDialog", "ConnTlsFailed");
    QTRY_COMPARE_WITH_TIMEOUT(dialog->notice(), why, 20000);
    QVERIFY(dialog->findChild<QLabel*>("loginNoticeLabel")->isVisible());
    QVERIFY(dialog->isLoggingIn());
    QVERIFY(!m_app->isConnected());
    QVERIFY(dialog->grab().save(artifactFolder() + "/e2e-login-certificate-refused-zh.png"));
    QTest::mouseClick(button, Qt::LeftButton); // "cancel"
    QVERIFY(!dialog->isLoggingIn());
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("cafile"), trusted));
    SystemTray::setHostProbe({});
}

int main(int argc, char* argv[])
{
    if (const std::optional<int> seeded = seedIfAsked(argc, argv))
        return *seeded;
    LoginFlowTest test;
    if (!test.prepare(argv[0]))
        return 1;
    auto parts = std::make_unique<RecordingShellParts>();
    RecordingShellParts* shell = parts.get();
    SingleApplication app(argc, argv, std::move(parts));
    test.attach(&app, shell);
    return QTest::qExec(&test, argc, argv);
}

#include "LoginFlowTest.moc"
