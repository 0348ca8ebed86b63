// Screenshots of the login dialog and the main window, in English and with the
// Chinese translation loaded, saved under the test artifacts; and a check that
// the Chinese texts really reach the widgets.
#include "FakeShellHub.h"
#include "shell/LoginDialog.h"
#include "shell/MainWindow.h"
#include "storage/AccountsCache.h"
#include "storage/ConfigFile.h"
#include "storage/MemoryCredentialStore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

class ScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void windows_data();
    void windows();

private:
    QString m_artifacts;
};

void ScreenshotTest::initTestCase()
{
    QFile sheet(":/qss/velmora");
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    m_artifacts = QString::fromLocal8Bit(qgetenv("VELMORA_TEST_ARTIFACTS"));
    if (m_artifacts.isEmpty())
        m_artifacts = QDir::tempPath();
    m_artifacts += "/shell";
    QVERIFY(QDir().mkpath(m_artifacts));
}

void ScreenshotTest::windows_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("loginText");
    QTest::addColumn<QString>("pageText");
    // clang-format off
    QTest::newRow("en") << "en" << "login" << "knowledge base";
    QTest::newRow("zh") << "zh" << QString::fromUtf8("登录") << QString::fromUtf8("知识库");
    // clang-format on
}

void ScreenshotTest::windows()
{
    QFETCH(QString, language);
    QFETCH(QString, loginText);
    QFETCH(QString, pageText);
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    QTranslator application, toolkit;
    if (language == "zh") {
        QVERIFY(application.load(":/qm/velmora_zh"));
        QVERIFY(toolkit.load(":/qm/qt_zh_CN"));
        qApp->installTranslator(&application);
        qApp->installTranslator(&toolkit);
    }
    QVERIFY(writeConfigValue("./user.ini", "recentLoginAccount", "agent1"));
    QVERIFY(writeConfigValue("./user.ini", "adminpcbaseeurl", "https://office.velmora.test/admin/"));
    auto credentials = std::make_shared<MemoryCredentialStore>();
    auto* accounts = new AccountsCache(credentials, dir.filePath("accounts.xml"));
    accounts->load();
    accounts->addAccount("agent1", "secret");
    accounts->addAccount("agent2", "secret2");

    FakeShellHub hub;
    {
        LoginDialog login(hub, accounts);
        login.show();
        QVERIFY(QTest::qWaitForWindowExposed(&login));
        QTRY_COMPARE(accounts->pendingOperations(), 0); // the remembered password is shown
        QCOMPARE(login.findChild<QPushButton*>("loginGreenButton")->text(), loginText);
        QVERIFY(login.grab().save(QString("%1/login-dialog-%2.png").arg(m_artifacts, language)));
    }
    {
        MainWindow window(hub);
        window.resize(1000, 756);
        window.slotRoleType("0");
        window.slotConnected();
        window.showAndRestoreStatus();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bool found = false;
        for (QPushButton* button : window.findChildren<QPushButton*>())
            found = found || button->text() == pageText;
        QVERIFY(found);
        QVERIFY(window.grab().save(QString("%1/main-window-%2.png").arg(m_artifacts, language)));
    }
    qApp->removeTranslator(&application);
    qApp->removeTranslator(&toolkit);
    QDir::setCurrent(previous);
}

QTEST_MAIN(ScreenshotTest)
#include "ScreenshotTest.moc"
