// End to end against the rig (Prosody and the workgroup stand-in playing the agent tools),
// under a virtual display with a keyring session, with the program's own windows: the
// agent logs in with a remembered account, opens the settings from the main window's menu
// and changes nickname and password. The stand-in refuses first (nothing changes: keyring,
// remembered accounts, the hub's and the login dialog's password) and then confirms (the
// keyring holds the new password and the next login uses it).
#include "AgentToolsStandIn.h"
#include "RememberedAccountSeed.h"
#include "RigFixture.h"
#include "hub/SingleApplication.h"
#include "shell/LoginDialog.h"
#include "shell/MainWindow.h"
#include "shell/ShellParts.h"
#include "shell/settings/ProfilePage.h"
#include "shell/settings/SettingsChangeNicknameDialog.h"
#include "shell/settings/SettingsChangePasswordDialog.h"
#include "shell/settings/SettingsDialog.h"
#include "storage/ConfigFile.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Reads and closes every message box that opens, also one that waits in a loop of its own.
class MessageBoxReader : public QObject {
public:
    // Declare it before the click that may open a box. It watches from construction until it goes
    // out of scope.
    MessageBoxReader()
    {
        m_timer.setInterval(20);
        // A modal box holds up the test line that opened it, but its nested event loop still
        // delivers timer events. Polling from a timer is therefore what closes the box and lets
        // the test go on.
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(window);
                // A closed box can stay alive for some ticks, so each box object is counted once.
                // The list holds QPointers, which turn null when a box is deleted, so a new box at
                // the same address is not taken for an old one.
                if (box && box->isVisible() && !m_closed.contains(box)) {
                    m_closed << box;
                    texts << box->text();
                    box->done(QMessageBox::Ok);
                }
            }
        });
        m_timer.start();
    }
    // The texts in the order they were seen. Tests compare the count or the whole list, so an
    // unexpected extra box fails them.
    QStringList texts;

private:
    QTimer m_timer;
    QList<QPointer<QMessageBox>> m_closed;
};

// A file that cannot be opened reads as empty, so a caller that compares two readings must first
// check that there was something to read.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class SettingsFlowTest : public QObject {
    Q_OBJECT

public:
    bool prepare(const char* program);
    // Both pointers are borrowed. main() must set them before the tests run, and the application
    // must outlive the run.
    void attach(SingleApplication* app, ShellParts* parts)
    {
        m_app = app;
        m_parts = parts;
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs these slots in the order they are declared, and they build on each other: one
    // login serves them all, the settings dialog stays open on the profile page, and the refused
    // change leaves open the password dialog that the confirmed change goes on with.
    void settingsOpenFromTheMainWindow();
    void refusedPasswordChangesNothing();
    void confirmedPasswordIsUsedByTheNextLogin();
    void nicknameRefusedThenConfirmed();

private:
    QString rememberedPassword();
    SettingsChangePasswordDialog* openPasswordDialog();
    void fillAndConfirm(SettingsChangePasswordDialog* dialog, const QString& newPassword);
    // Reads the field whether or not the login dialog is shown, so a test can see which password
    // the next login would start with.
    QString loginField() const { return m_parts->loginDialog()->findChild<QLineEdit*>("passwordEdit")->text(); }

    testsupport::RigFixture m_rig;
    std::unique_ptr<standin::AgentToolsStandIn> m_tools;
    QTemporaryDir m_folder;
    // The password agent1 starts with. It is not updated after a change, so it remains the old
    // value to compare with.
    QString m_password;
    SingleApplication* m_app = nullptr;
    ShellParts* m_parts = nullptr;
};

// Has to run before the application object is built, which then finds the settings and the
// remembered account in place. The rig starts first because it supplies both the ini content and
// agent1's password.
bool SettingsFlowTest::prepare(const char* program)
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

void SettingsFlowTest::initTestCase()
{
    standin::AgentToolsState state;
    state.xmppDomain = m_rig.domain();
    state.agents = {"agent1", "agent2"};
    // nicknameRefusedThenConfirmed() checks that this nickname survives the refusal.
    state.accounts["agent1"].nickname = "Agent One";
    // The service holds another password than the one the agent logs in with: it refuses.
    state.accounts["agent1"].password = "the-service-s-own-1";
    m_tools = std::make_unique<standin::AgentToolsStandIn>(m_rig.standIn(), state);
    m_tools->install();

    LoginDialog* login = m_parts->loginDialog();
    m_app->showLoginDialog();
    QVERIFY(QTest::qWaitForWindowExposed(login));
    // The remembered password arrives later through a callback, so the field is polled. Its
    // arrival also shows that the seeding in prepare() worked, since nothing is typed here.
    QTRY_COMPARE_WITH_TIMEOUT(loginField(), m_password, 10000);
    QVERIFY(login->isRememberPasswordChecked());
    QTest::mouseClick(login->findChild<QPushButton*>("loginGreenButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(m_parts->mainWindow()->isVisible(), 20000);
    // The main window can show before the workgroup is known, so this is a wait of its own.
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->workgroupJid().isEmpty(), 10000);
}

void SettingsFlowTest::cleanupTestCase()
{
    m_tools.reset();
}

// The keyring's password of the remembered account, as a new store reads it.
QString SettingsFlowTest::rememberedPassword()
{
    // A fresh cache reads the file and the keyring again, so the result does not depend on what
    // the running application holds in memory.
    AccountsCache accounts;
    accounts.load();
    // Differs from an empty string, so a keyring that never answers is not mistaken for an account
    // without a password.
    QString password = QStringLiteral("<no answer>");
    bool answered = false;
    accounts.password("agent1", [&](const QString& kept) {
        password = kept;
        answered = true;
    });
    // The callback refers to local variables. After a timeout they go away together with the
    // cache, and a cache that is gone calls nobody back, so a late answer cannot write to them.
    if (!QTest::qWaitFor([&] { return answered; }, 10000))
        return QStringLiteral("<no answer>");
    return password;
}

void SettingsFlowTest::settingsOpenFromTheMainWindow()
{
    MainWindow* window = m_parts->mainWindow();
    QAction* settings = nullptr;
    // The action is looked up by its translated text, because the application runs with its
    // Chinese translation. If nothing matches, the pointer stays null and the check below stops
    // the test.
    for (QAction* action : window->findChildren<QAction*>())
        if (action->text() == QCoreApplication::translate("MainWindow", "settings"))
            settings = action;
    QVERIFY(settings);
    settings->trigger();
    SettingsDialog* dialog = m_parts->settingsDialog();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // The rows of the list follow the values of SettingsPage. The dialog is left on this page,
    // where the next test clicks the change-password button.
    dialog->findChild<QListWidget*>("settingsPageList")->setCurrentRow(int(SettingsPage::Profile));
    QCOMPARE(dialog->currentPage(), SettingsPage::Profile);
    QCOMPARE(dialog->findChild<QLabel*>("usernameLabel")->text(), QString("agent1"));
}

SettingsChangePasswordDialog* SettingsFlowTest::openPasswordDialog()
{
    SettingsDialog* dialog = m_parts->settingsDialog();
    QTest::mouseClick(dialog->findChild<QPushButton*>("changePasswordButton"), Qt::LeftButton);
    SettingsChangePasswordDialog* passwordDialog = dialog->profilePage()->passwordDialog();
    // QVERIFY leaves its function with a plain return, which does not compile in one that returns
    // a pointer, so it sits in a lambda. A failure is recorded, but this function still goes on
    // and returns the dialog.
    [&] { QVERIFY(QTest::qWaitForWindowExposed(passwordDialog)); }();
    return passwordDialog;
}

// Returns right after the click, before the service has answered, so callers wait for the outcome
// themselves. The old password is taken from the application, which keeps the form filled with the
// one in force.
void SettingsFlowTest::fillAndConfirm(SettingsChangePasswordDialog* dialog, const QString& newPassword)
{
    dialog->findChild<QLineEdit*>("oldPasswordEdit")->setText(m_app->password());
    dialog->findChild<QLineEdit*>("newPasswordEdit")->setText(newPassword);
    dialog->findChild<QLineEdit*>("confirmPasswordEdit")->setText(newPassword);
    QTest::mouseClick(dialog->findChild<QPushButton*>("okButton"), Qt::LeftButton);
}

void SettingsFlowTest::refusedPasswordChangesNothing()
{
    const QByteArray accounts = fileBytes(AccountsCache::defaultFilePath());
    // Without this check, an unreadable file would give empty bytes both times and the comparison
    // at the end would prove nothing.
    QVERIFY(accounts.contains("agent1"));
    MessageBoxReader boxes;
    // Stanzas are numbered, so the filter below can leave out everything sent earlier: with 40
    // here, it counts from 41 on.
    const long before = m_rig.standIn().lastSequence();
    SettingsChangePasswordDialog* dialog = openPasswordDialog();
    fillAndConfirm(dialog, "n3w-password-1");
    QTRY_COMPARE_WITH_TIMEOUT(boxes.texts.size(), 1, 10000);
    QCOMPARE(boxes.texts.first(),
             QCoreApplication::translate("SettingsChangePasswordDialog", "the password was not changed: %1")
                 .arg("StanzaErrorNotAuthorized"));
    const auto requests = m_rig.standIn().received(
        [before](const standin::Stanza& s) { return s.sequence > before && s.element == "change-password"; });
    // One request, carrying the new password, shows that the refusal came from the service and not
    // from a check in the form, and that it was not retried.
    QCOMPARE(requests.size(), std::size_t(1));
    QCOMPARE(requests.front().attributes.at("newpassword"), std::string("n3w-password-1"));
    // The next test relies on the dialog staying open here.
    QVERIFY(dialog->isVisible());
    QCOMPARE(m_app->password(), m_password);
    QCOMPARE(loginField(), m_password);
    QCOMPARE(rememberedPassword(), m_password);
    QCOMPARE(fileBytes(AccountsCache::defaultFilePath()), accounts);
}

void SettingsFlowTest::confirmedPasswordIsUsedByTheNextLogin()
{
    // Now the service holds the password the agent logged in with, so the old password in the form
    // matches and the change is accepted.
    m_tools->update(
        [this](standin::AgentToolsState& state) { state.accounts["agent1"].password = m_password.toStdString(); });
    const QString newPassword = QStringLiteral("n3w-password-2");
    MessageBoxReader boxes;
    SettingsChangePasswordDialog* dialog = m_parts->settingsDialog()->profilePage()->passwordDialog();
    QVERIFY(dialog->isVisible());
    fillAndConfirm(dialog, newPassword);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 10000);
    // The reader is there to catch an error box that nobody expects. An empty list means the
    // change went through without one.
    QCOMPARE(boxes.texts, QStringList());
    QCOMPARE(m_tools->state().accounts.at("agent1").password, newPassword.toStdString());
    QCOMPARE(m_app->password(), newPassword);
    QCOMPARE(loginField(), newPassword);
    // The keyring may be written after the dialog has closed, so the stored password is polled,
    // each time through a new cache.
    QTRY_COMPARE_WITH_TIMEOUT(rememberedPassword(), newPassword, 10000);
    QVERIFY(!fileBytes(AccountsCache::defaultFilePath()).contains(newPassword.toUtf8()));

    // The platform's server takes the new password too; the next login uses it.
    QVERIFY2(m_rig.server().setPassword("agent1", newPassword.toStdString()), m_rig.server().error().c_str());
    // The slot is called by name, so a renamed slot shows up only at run time, as a false result.
    QVERIFY(QMetaObject::invokeMethod(m_app, "slotChangeAccount"));
    LoginDialog* login = m_parts->loginDialog();
    // Both conditions matter: with the old connection still up, the isConnected() check after the
    // click could pass without a new login.
    QTRY_VERIFY_WITH_TIMEOUT(login->isVisible() && !m_app->isConnected(), 10000);
    QCOMPARE(loginField(), newPassword);
    QTest::mouseClick(login->findChild<QPushButton*>("loginGreenButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(m_app->isConnected() && m_parts->mainWindow()->isVisible(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->workgroupJid().isEmpty(), 10000);
}

void SettingsFlowTest::nicknameRefusedThenConfirmed()
{
    SettingsDialog* settings = m_parts->settingsDialog();
    settings->showTransferPage(); // the profile page
    SettingsChangeNicknameDialog* dialog = settings->profilePage()->nicknameDialog();
    auto* label = settings->findChild<QLabel*>("nicknameLabel");
    const QString before = label->text();
    MessageBoxReader boxes;
    m_rig.standIn().answerWithError("change-nickname", "not-allowed");
    QTest::mouseClick(settings->findChild<QPushButton*>("changeNicknameButton"), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    dialog->findChild<QLineEdit*>("nicknameEdit")->setText(QString::fromUtf8("小李"));
    QTest::mouseClick(dialog->findChild<QPushButton*>("okButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(
        boxes.texts,
        QStringList(QCoreApplication::translate("SettingsChangeNicknameDialog", "the nickname was not changed: %1")
                        .arg("StanzaErrorNotAllowed")),
        10000);
    QVERIFY(dialog->isVisible());
    QCOMPARE(label->text(), before);
    QCOMPARE(m_tools->state().accounts.at("agent1").nickname, std::string("Agent One"));

    m_tools->install(); // the service's own answers again
    // The refused dialog still holds the typed nickname, so a second click on OK is enough to send
    // it again.
    QTest::mouseClick(dialog->findChild<QPushButton*>("okButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 10000);
    QCOMPARE(label->text(), QString::fromUtf8("小李"));
    QCOMPARE(m_app->nickname(), QString::fromUtf8("小李"));
    QCOMPARE(m_tools->state().accounts.at("agent1").nickname, std::string("小李"));
    // The one box is that of the refusal; the confirmed change added none.
    QCOMPARE(boxes.texts.size(), 1);
}

int main(int argc, char* argv[])
{
    // When the arguments ask for seeding, the process ends here with that result, before a rig, an
    // application or a test exists.
    if (const std::optional<int> seeded = seedIfAsked(argc, argv))
        return *seeded;
    // Declared before the application, so the application is destroyed first, while the rig is
    // still there.
    SettingsFlowTest test;
    if (!test.prepare(argv[0]))
        return 1;
    auto parts = std::make_unique<ShellParts>();
    // The parts move into the application with the unique_ptr, but the object itself stays where
    // it is, so this pointer holds as long as the application lives.
    ShellParts* shell = parts.get();
    SingleApplication app(argc, argv, std::move(parts));
    test.attach(&app, shell);
    return QTest::qExec(&test, argc, argv);
}

#include "SettingsFlowTest.moc"
