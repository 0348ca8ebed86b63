#pragma once

#include <QString>

// The per-user credential store that keeps remembered passwords, keyed by the
// account text. Calls are synchronous: each returns when the store has answered.
// The keyring implementation (`KeychainCredentialStore`) waits for the desktop
// keyring without taking keyboard or mouse input meanwhile; `MemoryCredentialStore`
// stands in for it in tests.

enum class CredentialStatus {
    Ok, // done; for a read, `password` holds the password
    NotFound, // nothing is stored for the account
    Unavailable, // no keyring answered: nothing was stored or read
    Failed, // the keyring answered but refused (locked, denied, ...)
};

struct CredentialResult {
    CredentialStatus status = CredentialStatus::Failed;
    QString password; // reads only
    QString errorString; // a readable reason when status is Unavailable or Failed

    bool ok() const { return status == CredentialStatus::Ok; }
};

class CredentialStore {
public:
    virtual ~CredentialStore();

    virtual CredentialResult readPassword(const QString& account) = 0;
    // Replaces what the store held for the account.
    virtual CredentialResult writePassword(const QString& account, const QString& password) = 0;
    // Ok (or NotFound, from a store that can tell) when the account holds no
    // password afterwards; the desktop keyring answers Ok either way.
    virtual CredentialResult deletePassword(const QString& account) = 0;
};
