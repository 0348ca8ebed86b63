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
    const QString password = QStringLiteral("k3yring-only-%1").arg(QCoreApplication::applicationPid());
    {
        LoginDialog dialog(hub); // the desktop keyring's store
        dialog.findChild<QComboBox*>("accountBox")->setEditText("agent1");
        dialog.findChild<QLineEdit*>("passwordEdit")->setText(password);
        dialog.findChild<QCheckBox*>("rememberBox")->setChecked(true);
        QTest::mouseClick(dialog.findChild<QPushButton*>("loginGreenButton"), Qt::LeftButton);
        dialog.slotConnected();
        QVERIFY2(hub.balloons.isEmpty(), qPrintable(hub.balloons.join('\n')));
    }
    QFile file(AccountsCache::defaultFilePath());
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray stored = file.readAll();
    QVERIFY(stored.contains("agent1"));
    QVERIFY(!stored.contains(password.toUtf8()));

    LoginDialog again(hub);
    QCOMPARE(again.findChild<QComboBox*>("accountBox")->currentText(), QString("agent1"));
    QCOMPARE(again.findChild<QLineEdit*>("passwordEdit")->text(), password);
    QVERIFY(again.isRememberPasswordChecked());
    AccountsCache(&again).clear();
}

QTEST_MAIN(LoginKeyringTest)
#include "LoginKeyringTest.moc"
