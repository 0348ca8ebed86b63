// The login dialog over the desktop keyring of the rig: a remembered password
// goes to the keyring only, and a new dialog offers it again.
#include "FakeShellHub.h"
#include "shell/LoginDialog.h"
#include "storage/AccountsCache.h"
#include "storage/ConfigFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Logs in through one dialog with the remember box ticked, waits for the account store to finish,
// then searches the accounts file as raw bytes and lets a second dialog fill itself in. The order
// counts: the first dialog is destroyed before the file is read and before the second one is
// built, so what the second shows was stored outside it.
class LoginKeyringTest : public QObject {
    Q_OBJECT

private slots:
    void rememberedPasswordLivesInTheKeyring();
};

void LoginKeyringTest::rememberedPasswordLivesInTheKeyring()
{
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    FakeShellHub hub;
    // The process id makes the password differ from run to run, so an entry left by an earlier run
    // does not pass for this one.
    const QString password = QStringLiteral("k3yring-only-%1").arg(QCoreApplication::applicationPid());
    {
        auto* accounts = new AccountsCache; // over the desktop keyring
        LoginDialog dialog(hub, accounts);
        dialog.findChild<QComboBox*>("accountBox")->setEditText("agent1");
        dialog.findChild<QLineEdit*>("passwordEdit")->setText(password);
        dialog.findChild<QCheckBox*>("rememberBox")->setChecked(true);
        QTest::mouseClick(dialog.findChild<QPushButton*>("loginGreenButton"), Qt::LeftButton);
        dialog.slotConnected();
        // Storing is asynchronous: the file and the keyring are looked at only after the last
        // operation is done.
        QTRY_COMPARE_WITH_TIMEOUT(accounts->pendingOperations(), 0, 30000);
        QVERIFY2(hub.balloons.isEmpty(), qPrintable(hub.balloons.join('\n')));
    }
    QFile file(AccountsCache::defaultFilePath());
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray stored = file.readAll();
    QVERIFY(stored.contains("agent1"));
    QVERIFY(!stored.contains(password.toUtf8()));

    LoginDialog again(hub);
    QCOMPARE(again.findChild<QComboBox*>("accountBox")->currentText(), QString("agent1"));
    QTRY_COMPARE_WITH_TIMEOUT(again.findChild<QLineEdit*>("passwordEdit")->text(), password, 30000);
    QVERIFY(again.isRememberPasswordChecked());
    AccountsCache cleanup;
    bool cleared = false;
    // The callback writes to `cleared` by reference, so the wait below also keeps that variable
    // alive until the answer comes.
    cleanup.clear([&](bool done) { cleared = done; });
    QTRY_VERIFY_WITH_TIMEOUT(cleared, 30000);
}

QTEST_MAIN(LoginKeyringTest)
#include "LoginKeyringTest.moc"
