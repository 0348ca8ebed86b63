#pragma once

#include "storage/CredentialStore.h"

#include <QHash>

// A credential store in memory, for tests: it can play a machine without a keyring
// (`setAvailable(false)`) or a keyring that refuses writes.
class MemoryCredentialStore : public CredentialStore {
public:
    CredentialResult readPassword(const QString& account) override;
    CredentialResult writePassword(const QString& account, const QString& password) override;
    CredentialResult deletePassword(const QString& account) override;

    // While unavailable, every call answers Unavailable and changes nothing.
    void setAvailable(bool available) { m_available = available; }
    // While refusing, writes answer Failed and change nothing.
    void setRefuseWrites(bool refuse) { m_refuseWrites = refuse; }

    // What the store holds, for checks.
    const QHash<QString, QString>& passwords() const { return m_passwords; }

private:
    QHash<QString, QString> m_passwords;
    bool m_available = true;
    bool m_refuseWrites = false;
};
