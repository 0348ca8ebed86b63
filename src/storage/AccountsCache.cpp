/*
 * Keeps the account list in an XML document and the passwords in a credential store, and joins the
 * two behind answers delivered from the event loop. Each operation on accounts reloads the
 * document first and finds entries in it by account text. Adding, removing and clearing save the
 * document before they ask the store for anything, while moving an old scrambled password writes
 * to the store first and blanks the element afterwards. Callbacks to the store pass through
 * counted(), which keeps m_pending. Overlapping operations share m_error, so it is best read
 * inside the answer it belongs to.
 */
#include "storage/AccountsCache.h"

#include "storage/FileNames.h"
#include "storage/KeychainCredentialStore.h"
#include "storage/ScrambledPassword.h"

namespace {

const char kAccount[] = "account";
const char kBareJid[] = "bareJid";
const char kPassword[] = "password";

QString accountText(const QDomElement& entry)
{
    return entry.firstChildElement(QLatin1String(kBareJid)).text();
}

QDomElement passwordElement(const QDomElement& entry)
{
    return entry.firstChildElement(QLatin1String(kPassword));
}

// The element is taken by value, but QDom handles share their node, so the change reaches the
// document. A missing password element is null and has no children, so nothing happens.
void blankPassword(QDomElement entry)
{
    QDomElement password = passwordElement(entry);
    while (!password.firstChild().isNull())
        password.removeChild(password.firstChild());
}

} // namespace

AccountsCache::AccountsCache(QObject* parent)
    : AccountsCache(std::make_shared<velmora::KeychainCredentialStore>(), defaultFilePath(), parent)
{
}

AccountsCache::AccountsCache(std::shared_ptr<velmora::CredentialStore> credentials, const QString& filePath,
                             QObject* parent)
    : QObject(parent)
    , m_credentials(std::move(credentials))
    , m_file(filePath)
{
}

QString AccountsCache::defaultFilePath()
{
    return userDataDir() + QStringLiteral("accounts.xml");
}

bool AccountsCache::load()
{
    m_error.clear();
    if (m_file.load())
        return true;
    m_error = m_file.errorString();
    return false;
}

bool AccountsCache::save()
{
    m_error.clear();
    return saveFile();
}

// Leaves m_error alone on success, unlike save(), so an error from the load() before it is still
// there to report.
bool AccountsCache::saveFile()
{
    if (m_file.save())
        return true;
    m_error = m_file.errorString();
    return false;
}

// Collects the entries before anyone uses them, so clear() can remove them while looping: a
// removed node loses its next sibling, which would end a direct walk early.
QList<QDomElement> AccountsCache::accountElements()
{
    QList<QDomElement> entries;
    const QDomElement root = m_file.document().documentElement();
    for (QDomElement entry = root.firstChildElement(QLatin1String(kAccount)); !entry.isNull();
         entry = entry.nextSiblingElement(QLatin1String(kAccount)))
        entries.append(entry);
    return entries;
}

QDomElement AccountsCache::findAccount(const QString& account)
{
    for (const QDomElement& entry : accountElements()) {
        // The match is exact: "Ann@host" and "ann@host" are two accounts.
        if (accountText(entry) == account)
            return entry;
    }
    return QDomElement();
}

// With `this` as context, Qt drops the queued call if the cache is destroyed first.
void AccountsCache::answerLater(std::function<void()> answer)
{
    ++m_pending;
    QMetaObject::invokeMethod(
        this,
        [this, answer = std::move(answer)] {
            // Lowered before the answer runs, so an answer to the sole operation sees
            // pendingOperations() at 0.
            --m_pending;
            answer();
        },
        Qt::QueuedConnection);
}

// The returned function must be called exactly once, since the count goes up here and comes down
// only there.
velmora::CredentialStore::Answer AccountsCache::counted(velmora::CredentialStore::Answer answer)
{
    ++m_pending;
    return [this, answer = std::move(answer)](const velmora::CredentialResult& result) {
        --m_pending;
        answer(result);
    };
}

QStringList AccountsCache::accounts()
{
    load();
    QStringList list;
    for (const QDomElement& entry : accountElements())
        list.append(accountText(entry));
    return list;
}

void AccountsCache::password(const QString& account, PasswordAnswer answer)
{
    load();
    const QDomElement entry = findAccount(account);
    if (entry.isNull()) {
        answerLater([answer] { answer(QString()); });
        return;
    }
    // The text is copied, not the element: another operation may reload the document before the
    // store answers.
    const QString scrambled = passwordElement(entry).text();
    m_credentials->readPassword(
        account, this, counted([this, account, scrambled, answer](const velmora::CredentialResult& stored) {
            // A password in the store wins over scrambled text left in the file, which is then
            // only blanked.
            if (stored.ok()) {
                m_error.clear();
                if (!scrambled.isEmpty())
                    moveScrambledPassword(account, scrambled, QString());
                answer(stored.password);
            } else if (scrambled.isEmpty()) {
                // A password that was never kept is a normal outcome, so NotFound leaves no error;
                // other failures pass theirs on.
                m_error = stored.status == velmora::CredentialStatus::NotFound ? QString() : stored.errorString;
                answer(QString());
            } else {
                // An entry from an older version: its password moves into the keyring.
                const QString password = decodeScrambledPassword(scrambled, account);
                // The caller gets its password without waiting for the move. If the store refuses
                // the write, the element stays and the next password() call tries again.
                moveScrambledPassword(account, scrambled, password);
                answer(password);
            }
        }));
}

// With `password` empty the keyring holds the password already and only the
// element is blanked; otherwise the password is written first. The element is
// blanked only while it still holds what was read.
void AccountsCache::moveScrambledPassword(const QString& account, const QString& scrambled, const QString& password)
{
    auto blank = [this, account, scrambled] {
        load();
        // Looked up again because load() replaced the document and the entry may have gone or
        // changed meanwhile.
        QDomElement entry = findAccount(account);
        if (!entry.isNull() && passwordElement(entry).text() == scrambled) {
            blankPassword(entry);
            saveFile();
        }
    };
    if (password.isEmpty()) {
        blank();
        return;
    }
    m_credentials->writePassword(account, password, this,
                                 counted([this, blank](const velmora::CredentialResult& moved) {
                                     if (moved.ok())
                                         blank();
                                     else
                                         m_error = moved.errorString;
                                 }));
}

void AccountsCache::addAccount(const QString& account, const QString& password, ResultAnswer answer)
{
    m_error.clear();
    load();
    QDomElement root = m_file.root();
    // Removing the old entry and appending a new one avoids duplicates and sets the order: adding
    // A to A, B, C gives B, C, A.
    const QDomElement previous = findAccount(account);
    if (!previous.isNull())
        root.removeChild(previous);

    QDomDocument& document = m_file.document();
    QDomElement entry = document.createElement(QLatin1String(kAccount));
    QDomElement bareJid = document.createElement(QLatin1String(kBareJid));
    bareJid.appendChild(document.createTextNode(account));
    entry.appendChild(bareJid);
    // Left empty, so password() finds no scrambled text here and never moves an old password over
    // the new one.
    entry.appendChild(document.createElement(QLatin1String(kPassword)));
    root.appendChild(entry);

    // The list first: when it cannot be written, nothing is remembered and the
    // keyring is left as it was.
    if (!saveFile()) {
        // Copied because another operation may change m_error before the queued answer runs.
        const QString error = m_error;
        answerLater([this, answer, error] {
            m_error = error;
            if (answer)
                answer(Result::NotSaved);
        });
        return;
    }
    m_credentials->writePassword(
        account, password, this, counted([this, account, answer](const velmora::CredentialResult& stored) {
            if (stored.ok()) {
                m_error.clear();
            } else {
                // The keyring may still hold an older password for the account: it
                // must not stand in for the new one.
                m_credentials->deletePassword(account, this, counted([](const velmora::CredentialResult&) {}));
                // The write's error is the one reported; the deletion's result is ignored, though
                // it still counts as pending while the answer runs.
                m_error = stored.errorString;
            }
            if (answer)
                answer(stored.ok() ? Result::Saved : Result::SavedWithoutPassword);
        }));
}

void AccountsCache::removeAccount(const QString& account, DoneAnswer answer)
{
    m_error.clear();
    load();
    const QDomElement entry = findAccount(account);
    // An account missing from the list still goes on to the store, so a password left there
    // without an entry is deleted too.
    if (!entry.isNull())
        m_file.root().removeChild(entry);
    const bool saved = saveFile();
    const QString fileError = m_error;
    m_credentials->deletePassword(
        account, this, counted([this, saved, fileError, answer](const velmora::CredentialResult& result) {
            // Nothing to delete counts as success: the password is gone either way.
            const bool forgotten = result.ok() || result.status == velmora::CredentialStatus::NotFound;
            // A store error takes precedence; otherwise the file's error, if there was one, is
            // restored.
            m_error = forgotten ? fileError : result.errorString;
            if (answer)
                answer(saved && forgotten);
        }));
}

void AccountsCache::clear(DoneAnswer answer)
{
    m_error.clear();
    load();
    QStringList forget;
    QDomElement root = m_file.root();
    for (const QDomElement& entry : accountElements()) {
        // The names are noted before the entries go, as the store needs them for the deletions
        // below.
        forget.append(accountText(entry));
        root.removeChild(entry);
    }
    const bool saved = saveFile();
    struct Progress {
        int left;
        bool forgotten = true;
        QString error;
    };
    // Shared by all the deletion answers, which arrive after clear() has returned. With three
    // accounts `left` goes 3, 2, 1, 0 and finish runs once, at 0. The error starts as the file's,
    // and a later store failure replaces it.
    auto progress = std::make_shared<Progress>(Progress{int(forget.size()), true, m_error});
    auto finish = [this, saved, progress, answer] {
        m_error = progress->error;
        if (answer)
            answer(saved && progress->forgotten);
    };
    // Without accounts no deletion would ever bring the count to 0, so finish is queued directly.
    if (forget.isEmpty()) {
        answerLater(finish);
        return;
    }
    for (const QString& account : forget) {
        m_credentials->deletePassword(account, this,
                                      counted([progress, finish](const velmora::CredentialResult& result) {
                                          if (!result.ok() && result.status != velmora::CredentialStatus::NotFound) {
                                              progress->forgotten = false;
                                              progress->error = result.errorString;
                                          }
                                          // Counted down after the failure is recorded, so the
                                          // last answer's own result is included.
                                          if (--progress->left == 0)
                                              finish();
                                      }));
    }
}
