#pragma once

#include "storage/AccountsFile.h"
#include "storage/CredentialStore.h"

#include <QObject>
#include <QStringList>

#include <memory>

// The accounts remembered by the login dialog ("remember password"): their list in
// "accounts.xml" in the user's data folder (`userDataDir()`), their passwords only in
// the credential store (the desktop keyring), keyed by the account text exactly as
// typed (case-sensitive).
//
// Every operation reads the file first and every change writes it at once, so two
// caches over one file (the login dialog's and the change-password dialog's) never
// undo each other's changes. Without a keyring the account is still remembered but
// its password is not, anywhere; `addAccount` says so.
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

    // Uses the desktop keyring and `defaultFilePath()`.
    explicit AccountsCache(QObject* parent = nullptr);
    AccountsCache(std::shared_ptr<CredentialStore> credentials, const QString& filePath, QObject* parent = nullptr);

    // `userDataDir()` + "accounts.xml".
    static QString defaultFilePath();

    // Reads the file into memory; false when an existing file could not be read.
    bool load();
    // Writes the in-memory document; false when the file could not be written.
    bool save();

    // The remembered accounts, the most recently remembered last.
    QStringList accounts();
    // The account's password; empty when the account is not remembered or its
    // password is not kept.
    QString password(const QString& account);
    // Remembers the account (moving it to the end of the list) with its password.
    Result addAccount(const QString& account, const QString& password);
    // Forgets one account and its password. False when the file could not be
    // written or the keyring refused to delete the password.
    bool removeAccount(const QString& account);
    // Forgets every account and password; the file keeps its empty root.
    bool clear();

    // Why the last operation failed or kept no password; empty after success.
    QString errorString() const { return m_error; }

private:
    QDomElement findAccount(const QString& account);
    QList<QDomElement> accountElements();
    bool forgetPassword(const QString& account);
    bool saveFile();

    std::shared_ptr<CredentialStore> m_credentials;
    AccountsFile m_file;
    QString m_error;
};
