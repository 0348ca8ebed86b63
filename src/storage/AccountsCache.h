#pragma once

#include "storage/AccountsFile.h"
#include "storage/CredentialStore.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

// The accounts remembered by the login dialog ("remember password"): their list in
// "accounts.xml" in the user's data folder (`userDataDir()`), their passwords only in
// the credential store (the desktop keyring), keyed by the account text exactly as
// typed (case-sensitive).
//
// The list is read and written at once: every operation reads the file first and
// every change writes it at once, so two caches over one file (the login dialog's
// and the change-password dialog's) never undo each other's changes. Passwords
// come and go through the credential store, which answers later: the operations
// that touch a password take a function that receives the outcome from the event
// loop, never inside the call, and only while the cache exists. Without a keyring
// the account is still remembered but its password is not, anywhere; `addAccount`
// says so.
//
// Older files may hold a scrambled password in the "password" element. Reading such
// an entry moves the password into the keyring and blanks the element; while no
// keyring is available the entry is left as it is.
class AccountsCache : public QObject {
    Q_OBJECT
public:
    enum class Result {
        Saved, // account and password remembered
        SavedWithoutPassword, // account remembered, the credential store kept no password
        NotSaved, // the file could not be written: nothing remembered
    };
    using PasswordAnswer = std::function<void(const QString& password)>;
    using ResultAnswer = std::function<void(Result result)>;
    using DoneAnswer = std::function<void(bool done)>;

    // Uses the desktop keyring and `defaultFilePath()`.
    explicit AccountsCache(QObject* parent = nullptr);
    AccountsCache(std::shared_ptr<velmora::CredentialStore> credentials, const QString& filePath,
                  QObject* parent = nullptr);

    // `userDataDir()` + "accounts.xml".
    static QString defaultFilePath();

    // Reads the file into memory; false when an existing file could not be read.
    bool load();
    // Writes the in-memory document; false when the file could not be written.
    bool save();

    // The remembered accounts, the most recently remembered last.
    QStringList accounts();
    // Looks up the account's password; the answer is empty when the account is not
    // remembered or its password is not kept.
    void password(const QString& account, PasswordAnswer answer);
    // Remembers the account (moving it to the end of the list), then its password.
    void addAccount(const QString& account, const QString& password, ResultAnswer answer = {});
    // Forgets one account and its password. False when the file could not be
    // written or the keyring refused to delete the password.
    void removeAccount(const QString& account, DoneAnswer answer = {});
    // Forgets every account and password; the file keeps its empty root. The list
    // is empty (or, when the file could not be written, unchanged) when this returns.
    void clear(DoneAnswer answer = {});

    // Operations whose credential-store answer has not come yet.
    int pendingOperations() const { return m_pending; }
    // Why the last answered operation failed or kept no password; empty after success.
    QString errorString() const { return m_error; }

private:
    QDomElement findAccount(const QString& account);
    QList<QDomElement> accountElements();
    bool saveFile();
    void moveScrambledPassword(const QString& account, const QString& scrambled, const QString& password);
    // Runs `answer` from the event loop, as the credential store's answers come.
    void answerLater(std::function<void()> answer);
    // Wraps a credential-store answer so that `pendingOperations` counts it.
    velmora::CredentialStore::Answer counted(velmora::CredentialStore::Answer answer);

    std::shared_ptr<velmora::CredentialStore> m_credentials;
    velmora::AccountsFile m_file;
    QString m_error;
    int m_pending = 0;
};
