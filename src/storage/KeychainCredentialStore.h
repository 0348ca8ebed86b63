#pragma once

#include "storage/CredentialStore.h"

namespace QKeychain {
class Job;
}

namespace velmora {

// Passwords in the desktop keyring (Secret Service through QtKeychain), under the
// service "velmora" with the account text as key. Each call starts a keyring job;
// its answer is handed on from the event loop once the job has finished. A keyring
// that does not answer within 30 seconds counts as unavailable. Needs a running
// QCoreApplication event loop.
class KeychainCredentialStore : public CredentialStore {
public:
    explicit KeychainCredentialStore(const QString& service = QStringLiteral("velmora"));

    void readPassword(const QString& account, QObject* context, Answer answer) override;
    void writePassword(const QString& account, const QString& password, QObject* context, Answer answer) override;
    void deletePassword(const QString& account, QObject* context, Answer answer) override;

    static constexpr int answerTimeoutMs = 30000;

private:
    static void run(QKeychain::Job* job, QObject* context, Answer answer);

    const QString m_service;
};

} // namespace velmora
