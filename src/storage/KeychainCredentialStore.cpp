#include "storage/KeychainCredentialStore.h"

#include <QEventLoop>
#include <QTimer>
#include <qt5keychain/keychain.h>

namespace {

const int kAnswerTimeoutMs = 30000;

CredentialStatus statusOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return CredentialStatus::Ok;
    case QKeychain::EntryNotFound:
        return CredentialStatus::NotFound;
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
    case QKeychain::CouldNotDeleteEntry:
        return CredentialStatus::Failed;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError:
        break;
    }
    return CredentialStatus::Unavailable;
}

// Starts `job` (which deletes itself once finished, so a job that outlives the wait
// cleans up after itself) and waits for its answer.
CredentialResult runJob(QKeychain::Job* job)
{
    job->setAutoDelete(true);
    CredentialResult result;
    bool finished = false;
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        result.status = statusOf(job->error());
        if (result.ok()) {
            if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(job))
                result.password = read->textData();
        } else if (result.status != CredentialStatus::NotFound) {
            result.errorString = job->errorString();
        }
        loop.quit();
    });
    QTimer::singleShot(kAnswerTimeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished)
        return {CredentialStatus::Unavailable, QString(), QStringLiteral("the keyring did not answer")};
    return result;
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(const QString& service) : m_service(service) { }

CredentialResult KeychainCredentialStore::readPassword(const QString& account)
{
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(account);
    return runJob(job);
}

CredentialResult KeychainCredentialStore::writePassword(const QString& account, const QString& password)
{
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(account);
    job->setTextData(password);
    return runJob(job);
}

CredentialResult KeychainCredentialStore::deletePassword(const QString& account)
{
    auto* job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(account);
    return runJob(job);
}
