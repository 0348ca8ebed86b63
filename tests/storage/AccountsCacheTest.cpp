/*
 * Checks how remembered accounts are split between an XML file, which lists the names, and a
 * credential store, which holds the passwords. Every test starts with an empty folder and an empty
 * in-memory store, and can open several caches over the same file; a new cache shows what is
 * really on disk. The cache answers through callbacks, and small helpers wait for the answer and
 * return it. The later tests make the store unavailable, refusing or slow, and the file old,
 * damaged or impossible to write.
 */
#include "storage/AccountsCache.h"
#include "WaitForAnswer.h"
#include "storage/MemoryCredentialStore.h"
#include "storage/ScrambledPassword.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Remembered accounts over "accounts.xml", with passwords in a credential store.
class AccountsCacheTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and before each data row, so no row sees
    // accounts left by another.
    void init();

    void reAddedAccountMovesToTheEnd();
    void accountsDifferingInCaseAreTwo();
    void clearEmptiesTheListAndKeepsTheRoot_data();
    void clearEmptiesTheListAndKeepsTheRoot();
    void shorterContentLeavesNoRest();
    void twoCachesOverOneFileKeepEachOthersChanges();
    void removeAccountForgetsOnlyThatAccount();
    void fileIsUtf8WithDeclarationAndNoPassword();

    void scrambledEntryMovesIntoTheKeyring();
    void scrambledEntryStaysWithoutKeyring();
    void noKeyringRemembersAccountOnly();
    void refusedPasswordLeavesNoStalePassword();
    void answersComeOnlyFromTheEventLoop();
    void unwritableFileRemembersNothing();

    void corruptFileIsKeptAside_data();
    void corruptFileIsKeptAside();
    void firstStartWithoutFolder();
    void defaultFileIsInTheUserDataFolder();

private:
    // The data folder does not exist at first, so the first save has to create it.
    QString file() const { return m_dir->filePath(QStringLiteral("data/accounts.xml")); }
    // Caches made here share the file and the credential store, as two dialogs of one program
    // would.
    std::unique_ptr<AccountsCache> cache() { return std::make_unique<AccountsCache>(m_credentials, file()); }
    QByteArray fileContent() const
    {
        QFile in(file());
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    // A failing QVERIFY leaves only this helper, and the calling test goes on. The file is closed,
    // and so fully written, when the helper returns.
    void writeFile(const QByteArray& content)
    {
        QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("data"))));
        QFile out(file());
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }

    // Replacing the pointer in init() deletes the previous folder with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::shared_ptr<velmora::MemoryCredentialStore> m_credentials;
};

void AccountsCacheTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_credentials = std::make_shared<velmora::MemoryCredentialStore>();
}

void AccountsCacheTest::reAddedAccountMovesToTheEnd()
{
    auto accounts = cache();
    QCOMPARE(add(*accounts, QStringLiteral("A"), QStringLiteral("pa1")), AccountsCache::Result::Saved);
    QCOMPARE(add(*accounts, QStringLiteral("B"), QStringLiteral("pb")), AccountsCache::Result::Saved);
    QCOMPARE(add(*accounts, QStringLiteral("A"), QStringLiteral("pa2")), AccountsCache::Result::Saved);
    // The list goes from A to A, B, and adding A again takes it from the front and puts it at the
    // end: B, A. The password is replaced, not kept twice.
    QCOMPARE(accounts->accounts(), QStringList({"B", "A"}));
    QCOMPARE(passwordOf(*accounts, QStringLiteral("A")), QStringLiteral("pa2"));
    QCOMPARE(passwordOf(*accounts, QStringLiteral("B")), QStringLiteral("pb"));
    // An account that was never added gives an empty password, not an error.
    QCOMPARE(passwordOf(*accounts, QStringLiteral("C")), QString());
}

void AccountsCacheTest::accountsDifferingInCaseAreTwo()
{
    auto accounts = cache();
    add(*accounts, QStringLiteral("Agent1"), QStringLiteral("upper"));
    add(*accounts, QStringLiteral("agent1"), QStringLiteral("lower"));
    // Names are compared exactly, both in the list and as keys in the store, so neither password
    // overwrites the other.
    QCOMPARE(accounts->accounts(), QStringList({"Agent1", "agent1"}));
    QCOMPARE(passwordOf(*accounts, QStringLiteral("Agent1")), QStringLiteral("upper"));
    QCOMPARE(passwordOf(*accounts, QStringLiteral("agent1")), QStringLiteral("lower"));
}

void AccountsCacheTest::clearEmptiesTheListAndKeepsTheRoot_data()
{
    QTest::addColumn<int>("remembered");
    // clang-format off
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("three") << 3;
    // clang-format on
}

void AccountsCacheTest::clearEmptiesTheListAndKeepsTheRoot()
{
    QFETCH(int, remembered);
    auto accounts = cache();
    // Makes sure a file exists even in the row that adds no account, so that the content can be
    // parsed below.
    accounts->save();
    for (int i = 0; i < remembered; ++i)
        add(*accounts, QStringLiteral("agent%1").arg(i), QStringLiteral("pw%1").arg(i));
    // The helper gives 1 for success; unwritableFileRemembersNothing() shows the 0 of a failure.
    QCOMPARE(cleared(*accounts), 1);
    QCOMPARE(accounts->accounts(), QStringList());
    // Clearing has to take the passwords out of the store too, or they would stay behind with no
    // account pointing to them.
    QVERIFY(m_credentials->passwords().isEmpty());
    QDomDocument document;
    QVERIFY(document.setContent(fileContent()));
    QCOMPARE(document.documentElement().tagName(), QStringLiteral("accounts"));
    QVERIFY(document.documentElement().firstChildElement().isNull());
}

// Writes three long names, then one short one. If the file were overwritten without being cut to
// its new length, the end of the old text would follow the closing root tag and the document would
// no longer parse.
void AccountsCacheTest::shorterContentLeavesNoRest()
{
    auto accounts = cache();
    for (int i = 0; i < 3; ++i)
        add(*accounts, QStringLiteral("a-rather-long-account-name-%1@example.test").arg(i), QStringLiteral("pw"));
    const int longSize = fileContent().size();
    cleared(*accounts);
    add(*accounts, QStringLiteral("b"), QStringLiteral("pw"));
    const QByteArray content = fileContent();
    QVERIFY(content.size() < longSize);
    QDomDocument document;
    QVERIFY(document.setContent(content));
    QCOMPARE(cache()->accounts(), QStringList({"b"}));
}

// The login dialog's cache and the change-password dialog's cache.
void AccountsCacheTest::twoCachesOverOneFileKeepEachOthersChanges()
{
    // Both caches open before anything is written, so each would hold an outdated list if it kept
    // one. The file goes from agent1, agent2 to agent2, agent1 when the password changes, and then
    // gets agent3 at the end. A cache that wrote back its own old list would undo the other's
    // change.
    auto login = cache();
    auto changePassword = cache();
    add(*login, QStringLiteral("agent1"), QStringLiteral("old"));
    add(*login, QStringLiteral("agent2"), QStringLiteral("other"));
    add(*changePassword, QStringLiteral("agent1"), QStringLiteral("new"));
    QCOMPARE(passwordOf(*login, QStringLiteral("agent1")), QStringLiteral("new"));
    add(*login, QStringLiteral("agent3"), QStringLiteral("third"));
    QCOMPARE(changePassword->accounts(), QStringList({"agent2", "agent1", "agent3"}));
}

void AccountsCacheTest::removeAccountForgetsOnlyThatAccount()
{
    auto accounts = cache();
    add(*accounts, QStringLiteral("agent1"), QStringLiteral("p1"));
    add(*accounts, QStringLiteral("agent2"), QStringLiteral("p2"));
    QCOMPARE(removed(*accounts, QStringLiteral("agent1")), 1);
    QCOMPARE(accounts->accounts(), QStringList({"agent2"}));
    QVERIFY(!m_credentials->passwords().contains(QStringLiteral("agent1")));
    QCOMPARE(passwordOf(*accounts, QStringLiteral("agent2")), QStringLiteral("p2"));
    // Removing an account that is not there counts as success and leaves the list as it was.
    QCOMPARE(removed(*accounts, QStringLiteral("nobody")), 1);
    QCOMPARE(accounts->accounts(), QStringList({"agent2"}));
}

void AccountsCacheTest::fileIsUtf8WithDeclarationAndNoPassword()
{
    auto accounts = cache();
    // The name mixes Chinese with characters that XML must escape, so it tests the encoding and
    // the escaping in one go.
    const QString account = QStringLiteral("客服<一号>&co");
    const QString password = QStringLiteral("secret-密码");
    add(*accounts, account, password);
    const QByteArray content = fileContent();
    // Pins the exact start of the file, including the declaration, the line breaks and the indent
    // of two spaces.
    QVERIFY2(content.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<accounts>\n  <account>\n    <bareJid>"),
             content.constData());
    QVERIFY(content.contains(QStringLiteral("客服").toUtf8()));
    // The password element stays in the file but is empty.
    QVERIFY(content.contains("<password/>"));
    QVERIFY(!content.contains(password.toUtf8()));
    // Looks for the base64 form too, as a password that is merely encoded is still readable.
    QVERIFY(!content.contains(password.toUtf8().toBase64()));
    QCOMPARE(cache()->accounts(), QStringList({account}));
    // The store's key is the plain account name, without the escaping used in the file.
    QCOMPARE(m_credentials->passwords().value(account), password);
}

namespace {

// Builds a file in the older format, where the password went through xorBytes() with the account's
// bytes and then into base64. An entry without a password comes first, so the move has to find the
// right account and not just the first one.
QByteArray legacyFile(const QString& account, const QString& password)
{
    const QByteArray scrambled = xorBytes(password.toUtf8(), account.toUtf8()).toBase64();
    return "<accounts>\n  <account>\n    <bareJid>other</bareJid>\n    <password/>\n  </account>\n"
           "  <account>\n    <bareJid>" +
        account.toUtf8() + "</bareJid>\n    <password>" + scrambled + "</password>\n  </account>\n</accounts>\n";
}

} // namespace

void AccountsCacheTest::scrambledEntryMovesIntoTheKeyring()
{
    writeFile(legacyFile(QStringLiteral("agent1"), QStringLiteral("old secret")));
    auto accounts = cache();
    QCOMPARE(accounts->accounts(), QStringList({"other", "agent1"}));
    // The password is answered from the file's scrambled text; asking for it also starts the move
    // into the keyring, which finishes later.
    QCOMPARE(passwordOf(*accounts, QStringLiteral("agent1")), QStringLiteral("old secret"));
    QTRY_COMPARE(accounts->pendingOperations(), 0); // the move into the keyring
    QCOMPARE(m_credentials->passwords().value(QStringLiteral("agent1")), QStringLiteral("old secret"));
    QDomDocument document;
    QVERIFY(document.setContent(fileContent()));
    const QDomElement entry = document.documentElement().lastChildElement(QStringLiteral("account"));
    QCOMPARE(entry.firstChildElement(QStringLiteral("bareJid")).text(), QStringLiteral("agent1"));
    // The scrambled text is gone from the file once the store has the password.
    QCOMPARE(entry.firstChildElement(QStringLiteral("password")).text(), QString());
    QCOMPARE(passwordOf(*cache(), QStringLiteral("agent1")), QStringLiteral("old secret"));
    // Moving a password is not the same as adding the account again: agent1 keeps its place in the
    // list.
    QCOMPARE(cache()->accounts(), QStringList({"other", "agent1"}));
}

void AccountsCacheTest::scrambledEntryStaysWithoutKeyring()
{
    const QByteArray legacy = legacyFile(QStringLiteral("agent1"), QStringLiteral("old secret"));
    writeFile(legacy);
    m_credentials->setAvailable(false);
    auto accounts = cache();
    // The old password still works with no keyring to move it to.
    QCOMPARE(passwordOf(*accounts, QStringLiteral("agent1")), QStringLiteral("old secret"));
    QTRY_COMPARE(accounts->pendingOperations(), 0);
    QVERIFY(!accounts->errorString().isEmpty());
    QCOMPARE(fileContent(), legacy); // nothing lost; moved once a keyring answers
    m_credentials->setAvailable(true);
    // Asking again once the keyring is back starts the move that failed before.
    QCOMPARE(passwordOf(*accounts, QStringLiteral("agent1")), QStringLiteral("old secret"));
    QTRY_COMPARE(accounts->pendingOperations(), 0);
    // The emptied element is written as "<password/>", which does not contain the text searched
    // for here.
    QVERIFY(!fileContent().contains("<password>"));
}

void AccountsCacheTest::noKeyringRemembersAccountOnly()
{
    m_credentials->setAvailable(false);
    auto accounts = cache();
    // The account itself is saved, and the separate result tells the caller that the password was
    // not. It must not end up in the file instead.
    QCOMPARE(add(*accounts, QStringLiteral("agent1"), QStringLiteral("secret")),
             AccountsCache::Result::SavedWithoutPassword);
    QVERIFY(!accounts->errorString().isEmpty());
    QCOMPARE(accounts->accounts(), QStringList({"agent1"}));
    QCOMPARE(passwordOf(*accounts, QStringLiteral("agent1")), QString());
    QVERIFY(!fileContent().contains("secret"));
    QVERIFY(fileContent().contains("<password/>"));
}

void AccountsCacheTest::refusedPasswordLeavesNoStalePassword()
{
    auto accounts = cache();
    add(*accounts, QStringLiteral("agent1"), QStringLiteral("old"));
    m_credentials->setRefuseWrites(true);
    QCOMPARE(add(*accounts, QStringLiteral("agent1"), QStringLiteral("new")),
             AccountsCache::Result::SavedWithoutPassword);
    // The old password must go when the new one cannot be stored. Otherwise the next login would
    // be offered a password that is no longer right.
    QCOMPARE(passwordOf(*accounts, QStringLiteral("agent1")), QString());
    QCOMPARE(accounts->accounts(), QStringList({"agent1"}));
    QVERIFY(m_credentials->passwords().isEmpty());
}

// The keyring answers later: nothing waits for it inside a call, and the list is
// written before the password.
void AccountsCacheTest::answersComeOnlyFromTheEventLoop()
{
    auto accounts = cache();
    // From here the store keeps its answers back until releaseAnswers(), which makes the time
    // between question and answer visible.
    m_credentials->setHoldAnswers(true);
    int answers = 0;
    // Starts with a value the test does not expect, so Saved can only come from the callback.
    AccountsCache::Result result = AccountsCache::Result::NotSaved;
    accounts->addAccount(QStringLiteral("agent1"), QStringLiteral("secret"), [&](AccountsCache::Result r) {
        ++answers;
        result = r;
    });
    QString password = QStringLiteral("<none>");
    accounts->password(QStringLiteral("agent1"), [&](const QString& p) {
        ++answers;
        password = p;
    });
    // Neither callback ran inside its own call, even though both requests are pending.
    QCOMPARE(answers, 0);
    QCOMPARE(accounts->pendingOperations(), 2);
    // The account is already in the list while its password is still on its way to the store.
    QCOMPARE(accounts->accounts(), QStringList({"agent1"}));
    QVERIFY(m_credentials->passwords().isEmpty());
    QCOMPARE(m_credentials->releaseAnswers(), 2);
    QCOMPARE(answers, 2);
    QCOMPARE(result, AccountsCache::Result::Saved);
    QCOMPARE(password, QStringLiteral("secret")); // answered in the order asked
    QCOMPARE(accounts->pendingOperations(), 0);

    // A cache that is gone is not answered.
    accounts->removeAccount(QStringLiteral("agent1"), [&](bool) { ++answers; });
    // The cache goes away while the removal is pending. The store still carries it out, so the
    // password is gone, but the callback is dropped and the count stays at 2.
    accounts.reset();
    m_credentials->releaseAnswers();
    QCOMPARE(answers, 2);
    QVERIFY(m_credentials->passwords().isEmpty());
}

void AccountsCacheTest::unwritableFileRemembersNothing()
{
    {
        // A plain file sits where the folder should be. That blocks the save even for a user whom
        // file permissions do not stop.
        QFile plain(m_dir->filePath(QStringLiteral("plain-file")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
    }
    AccountsCache accounts(m_credentials, m_dir->filePath(QStringLiteral("plain-file/accounts.xml")));
    QCOMPARE(add(accounts, QStringLiteral("agent1"), QStringLiteral("secret")), AccountsCache::Result::NotSaved);
    QVERIFY(!accounts.errorString().isEmpty());
    // The password must not reach the store when the account could not be written, or it would
    // belong to no listed account.
    QVERIFY(m_credentials->passwords().isEmpty());
    QCOMPARE(cleared(accounts), 0);
}

void AccountsCacheTest::corruptFileIsKeptAside_data()
{
    QTest::addColumn<QByteArray>("content");
    // clang-format off
    QTest::newRow("cut short") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<accounts>\n  <account>\n    <bare");
    // The length is given because the content starts with a zero byte, where a plain C string
    // would end. Three control bytes, eight characters and the closing zero make 12.
    QTest::newRow("not xml") << QByteArray("\x00\x01\x02 garbage", 12);
    // Well-formed XML, but under another root. It has to count as unreadable, so the name inside
    // it must not appear as an account.
    QTest::newRow("foreign root") << QByteArray("<settings><account><bareJid>x</bareJid></account></settings>");
    // clang-format on
}

void AccountsCacheTest::corruptFileIsKeptAside()
{
    QFETCH(QByteArray, content);
    writeFile(content);
    auto accounts = cache();
    QCOMPARE(accounts->accounts(), QStringList());
    QCOMPARE(fileContent(), content); // reading changes nothing
    // The first write is what moves the unreadable file aside and starts a new list.
    QCOMPARE(add(*accounts, QStringLiteral("agent1"), QStringLiteral("pw")), AccountsCache::Result::Saved);
    QFile aside(file() + QStringLiteral(".bad"));
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), content);
    QCOMPARE(cache()->accounts(), QStringList({"agent1"}));

    // A second unreadable file does not replace the first one set aside.
    writeFile(content);
    add(*cache(), QStringLiteral("agent2"), QStringLiteral("pw"));
    // The name ending in ".bad" is taken by the first file, so the second one gets a number.
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("data/accounts.xml_2.bad"))));
    // The list was unreadable when agent2 was added, so it starts anew and agent1 is not in it.
    QCOMPARE(cache()->accounts(), QStringList({"agent2"}));
}

void AccountsCacheTest::firstStartWithoutFolder()
{
    AccountsCache accounts(m_credentials, m_dir->filePath(QStringLiteral("new/nested/accounts.xml")));
    // A missing file is the normal first start: loading succeeds and gives an empty list.
    QVERIFY(accounts.load());
    QCOMPARE(accounts.accounts(), QStringList());
    QCOMPARE(passwordOf(accounts, QStringLiteral("agent1")), QString());
    // Reading must not create anything on disk; the folders appear with the first save.
    QVERIFY(!QDir(m_dir->filePath(QStringLiteral("new"))).exists());
    QCOMPARE(add(accounts, QStringLiteral("agent1"), QStringLiteral("pw")), AccountsCache::Result::Saved);
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("new/nested/accounts.xml"))));
}

// Compares the path alone and does not open the user's real file.
void AccountsCacheTest::defaultFileIsInTheUserDataFolder()
{
    QCOMPARE(AccountsCache::defaultFilePath(),
             QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                 QStringLiteral("/velmora/accounts.xml"));
}

// Sets up a core application without a display. The event loop it provides is needed, because the
// answers arrive through it.
QTEST_GUILESS_MAIN(AccountsCacheTest)
#include "AccountsCacheTest.moc"
