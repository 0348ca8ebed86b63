/*
 * Exercises the keyring store against a running secret service, first alone and then beneath
 * AccountsCache. The helper functions hand each answer back as a return value, so the steps read
 * in order although the store itself answers through a callback from the event loop. The keyring
 * outlives the single test functions and rows, which is why each of them removes what it wrote.
 * The last test follows one accounts file through two caches in turn.
 */
#include "storage/KeychainCredentialStore.h"
#include "WaitForAnswer.h"
#include "storage/AccountsCache.h"
#include "storage/ScrambledPassword.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The desktop keyring through QtKeychain, in a private unlocked Secret Service.
class KeychainCredentialStoreTest : public QObject {
    Q_OBJECT
private slots:
    void writeReadOverwriteDelete_data();
    void writeReadOverwriteDelete();
    void servicesAreSeparate();
    void rememberedAccountEndToEnd();
};

void KeychainCredentialStoreTest::writeReadOverwriteDelete_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    // clang-format off
    QTest::newRow("plain") << "agent1" << "s3cret";
    QTest::newRow("chinese") << "客服一号" << "密码 with blanks";
    QTest::newRow("case differs") << "Agent1" << "upper";
    // An empty password is still an entry: the read must succeed and return an empty string, so
    // the status is what tells it from NotFound.
    QTest::newRow("empty password") << "agent-empty" << "";
    // clang-format on
}

void KeychainCredentialStoreTest::writeReadOverwriteDelete()
{
    QFETCH(QString, account);
    QFETCH(QString, password);
    velmora::KeychainCredentialStore store(QStringLiteral("velmora-test"));
    // The account has to be unknown at the start, so an entry left in the keyring by an earlier
    // run fails the row here.
    QCOMPARE(readPassword(store, account).status, velmora::CredentialStatus::NotFound);
    const velmora::CredentialResult written = writePassword(store, account, password);
    QVERIFY2(written.ok(), qPrintable(written.errorString));
    velmora::CredentialResult read = readPassword(store, account);
    QVERIFY2(read.ok(), qPrintable(read.errorString));
    QCOMPARE(read.password, password);
    // A second write to the same account replaces the entry. The suffix makes the new value differ
    // in each row, even for the empty password, which becomes "-2".
    QVERIFY(writePassword(store, account, password + QStringLiteral("-2")).ok());
    QCOMPARE(readPassword(store, account).password, password + QStringLiteral("-2"));
    QVERIFY(deletePassword(store, account).ok());
    QCOMPARE(readPassword(store, account).status, velmora::CredentialStatus::NotFound);
    const velmora::CredentialStatus again = deletePassword(store, account).status; // nothing left to delete
    // Either answer means the entry is gone, so a caller cannot learn from the status of a
    // deletion whether there was one.
    QVERIFY(again == velmora::CredentialStatus::Ok || again == velmora::CredentialStatus::NotFound);
}

void KeychainCredentialStoreTest::servicesAreSeparate()
{
    // Both stores are asked for the same account name, so the service name alone has to keep the
    // entries apart.
    velmora::KeychainCredentialStore mine(QStringLiteral("velmora-test-a"));
    velmora::KeychainCredentialStore other(QStringLiteral("velmora-test-b"));
    QVERIFY(writePassword(mine, QStringLiteral("agent1"), QStringLiteral("a")).ok());
    QCOMPARE(readPassword(other, QStringLiteral("agent1")).status, velmora::CredentialStatus::NotFound);
    QVERIFY(deletePassword(mine, QStringLiteral("agent1")).ok());
}

// The remembered accounts as the login dialog uses them, with the real keyring:
// remembering, an old scrambled entry moving in, forgetting.
void KeychainCredentialStoreTest::rememberedAccountEndToEnd()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("accounts.xml"));
    auto keyring = std::make_shared<velmora::KeychainCredentialStore>(QStringLiteral("velmora-test"));
    {
        // The enclosing block closes the file, which flushes it, before AccountsCache gets the
        // path.
        QFile legacy(file);
        QVERIFY(legacy.open(QIODevice::WriteOnly));
        // An entry in the old form: the password goes through xorBytes() with the account name as
        // key and stands in the file as Base64.
        legacy.write("<accounts><account><bareJid>old</bareJid><password>" +
                     xorBytes(QByteArray("old-pw"), QByteArray("old")).toBase64() + "</password></account></accounts>");
    }
    AccountsCache accounts(keyring, file);
    QCOMPARE(add(accounts, QStringLiteral("agent1"), QStringLiteral("pw1")), AccountsCache::Result::Saved);
    QCOMPARE(passwordOf(accounts, QStringLiteral("old")), QStringLiteral("old-pw"));
    QCOMPARE(readPassword(*keyring, QStringLiteral("old")).password, QStringLiteral("old-pw"));
    // Waits for work still under way, since the second cache below starts from the file this one
    // writes.
    QTRY_COMPARE(accounts.pendingOperations(), 0);

    AccountsCache later(keyring, file);
    QCOMPARE(later.accounts(), QStringList({"old", "agent1"}));
    QCOMPARE(passwordOf(later, QStringLiteral("agent1")), QStringLiteral("pw1"));
    QCOMPARE(passwordOf(later, QStringLiteral("old")), QStringLiteral("old-pw"));
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray content = written.readAll();
    // Neither the new password nor the scrambled form of the old one may remain in the file once
    // the keyring holds both.
    QVERIFY(!content.contains("pw1"));
    QVERIFY(!content.contains(xorBytes(QByteArray("old-pw"), QByteArray("old")).toBase64()));

    QCOMPARE(cleared(later), 1);
    // Asks the keyring itself, since an emptied account list would not show whether the passwords
    // went too.
    QCOMPARE(readPassword(*keyring, QStringLiteral("agent1")).status, velmora::CredentialStatus::NotFound);
    QCOMPARE(readPassword(*keyring, QStringLiteral("old")).status, velmora::CredentialStatus::NotFound);
}

// Creates a QCoreApplication, whose event loop the keyring answers need.
QTEST_GUILESS_MAIN(KeychainCredentialStoreTest)
#include "KeychainCredentialStoreTest.moc"
