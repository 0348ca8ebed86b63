#pragma once

#include <QString>

#include <functional>

class QObject;

// The per-user credential store that keeps remembered passwords, keyed by the
// account text. Every call only starts the operation and returns at once; the
// answer comes later, from the event loop of the calling thread, through the
// given function, and never before the call has returned. Nothing waits in a
// nested event loop. `context` (not null) is the receiver of the answer: the
// answer is dropped when it is destroyed first.
// Operations of one store complete in the order they were started, so a
// delete started after a write leaves the account without a password.
// The keyring implementation is `KeychainCredentialStore`; `MemoryCredentialStore`
// stands in for it in tests.

namespace velmora {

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
    using Answer = std::function<void(const CredentialResult&)>;

    virtual ~CredentialStore();

    virtual void readPassword(const QString& account, QObject* context, Answer answer) = 0;
    // Replaces what the store held for the account.
    virtual void writePassword(const QString& account, const QString& password, QObject* context, Answer answer) = 0;
    // Ok (or NotFound, from a store that can tell) when the account holds no
    // password afterwards; the desktop keyring answers Ok either way.
    virtual void deletePassword(const QString& account, QObject* context, Answer answer) = 0;
};

} // namespace velmora
