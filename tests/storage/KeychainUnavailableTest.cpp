#include "WaitForAnswer.h"
#include "storage/AccountsCache.h"
#include "storage/KeychainCredentialStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A desktop without a keyring (no session bus, no Secret Service): the caller
// learns it, and no password is written anywhere.
class KeychainUnavailableTest : public QObject {
    Q_OBJECT
private slots:
    void storeSaysUnavailable();
    void accountIsRememberedWithoutPassword();
};

void KeychainUnavailableTest::storeSaysUnavailable()
{
    velmora::KeychainCredentialStore store(QStringLiteral("velmora-test"));
    // Even a job that fails at once answers only from the event loop.
    QObject context;
    bool answered = false;
    store.writePassword(QStringLiteral("agent1"), QStringLiteral("secret"), &context,
                        [&](const velmora::CredentialResult&) { answered = true; });
    QVERIFY(!answered);
    QTRY_VERIFY(answered);
    const velmora::CredentialResult written = writePassword(store, QStringLiteral("agent1"), QStringLiteral("secret"));
    QVERIFY(!written.ok());
    QCOMPARE(written.status, velmora::CredentialStatus::Unavailable);
    QVERIFY(!written.errorString.isEmpty());
    const velmora::CredentialResult read = readPassword(store, QStringLiteral("agent1"));
    QCOMPARE(read.status, velmora::CredentialStatus::Unavailable);
    QCOMPARE(read.password, QString());
}

void KeychainUnavailableTest::accountIsRememberedWithoutPassword()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("accounts.xml"));
    AccountsCache accounts(std::make_shared<velmora::KeychainCredentialStore>(QStringLiteral("velmora-test")), file);
    QCOMPARE(add(accounts, QStringLiteral("agent1"), QStringLiteral("secret")),
             AccountsCache::Result::SavedWithoutPassword);
    QVERIFY(!accounts.errorString().isEmpty());
    QCOMPARE(accounts.accounts(), QStringList({"agent1"}));
    QCOMPARE(passwordOf(accounts, QStringLiteral("agent1")), QString());
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(!written.readAll().contains("secret"));
    // Nothing else was written beside the accounts file either.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"accounts.xml"}));
}

QTEST_GUILESS_MAIN(KeychainUnavailableTest)
#include "KeychainUnavailableTest.moc"
