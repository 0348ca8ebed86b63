#pragma once

#include "storage/CredentialStore.h"

// Passwords in the desktop keyring (Secret Service through QtKeychain), under the
// service "velmora" with the account text as key. Each call starts a keyring job and
// waits for its answer in a local event loop that takes no user input, so a dialog
// cannot be re-entered meanwhile; a keyring that does not answer within 30 seconds
// counts as unavailable. Needs a running QCoreApplication.
class KeychainCredentialStore : public CredentialStore {
public:
    explicit KeychainCredentialStore(const QString& service = QStringLiteral("velmora"));

    CredentialResult readPassword(const QString& account) override;
    CredentialResult writePassword(const QString& account, const QString& password) override;
    CredentialResult deletePassword(const QString& account) override;

private:
    const QString m_service;
};
