/*
 * Reads, writes and deletes passwords through asynchronous QtKeychain jobs. Each public call
 * builds its job, sets the account as key and passes it to `run`, which starts it and races its
 * end against a timer. `statusOf` and `resultOf` turn the finished job into the store's own result
 * type.
 */
#include "storage/KeychainCredentialStore.h"

#include <QPointer>
#include <QTimer>
#include <qt5keychain/keychain.h>

#include <memory>

namespace velmora {

namespace {

    // A refused access or deletion is Failed, while a missing or broken backend is Unavailable.
    // With no default case, an error value not listed here also ends as Unavailable.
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

    CredentialResult resultOf(QKeychain::Job* job)
    {
        CredentialResult result;
        result.status = statusOf(job->error());
        if (result.ok()) {
            // Only a read job carries a password back; for a write or a delete the cast gives null
            // and the password stays empty.
            if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(job))
                result.password = read->textData();
        } else if (result.status != CredentialStatus::NotFound) {
            result.errorString = job->errorString();
        }
        return result;
    }

} // namespace

KeychainCredentialStore::KeychainCredentialStore(const QString& service) : m_service(service) { }

// The job deletes itself once finished. Its result is taken as a value when it
// finishes (a job may finish inside `start`) and handed on by a queued call, so
// the answer never runs inside the caller's call. Whichever comes first, the
// job's end or the time-out, answers; the other is ignored.
void KeychainCredentialStore::run(QKeychain::Job* job, QObject* context, Answer answer)
{
    job->setAutoDelete(true);
    // Turns null when the context is destroyed, after which no answer is delivered.
    const QPointer<QObject> receiver(context);
    // Shared because `deliver` is copied into both lambdas below; a plain captured bool would be a
    // separate flag in each copy.
    auto answered = std::make_shared<bool>(false);
    auto deliver = [receiver, answered, answer](const CredentialResult& result) {
        if (*answered || !receiver)
            return;
        *answered = true;
        // The queued call belongs to the receiver, so Qt drops it if the receiver is destroyed
        // before it runs.
        QMetaObject::invokeMethod(
            receiver.data(), [answer, result] { answer(result); }, Qt::QueuedConnection);
    };
    QObject::connect(job, &QKeychain::Job::finished, job, [deliver](QKeychain::Job* done) { deliver(resultOf(done)); });
    // The time-out only answers and does not stop the job, so a write reported as Unavailable may
    // still take effect later.
    QTimer::singleShot(answerTimeoutMs, context, [deliver] {
        deliver({CredentialStatus::Unavailable, QString(), QStringLiteral("the keyring did not answer")});
    });
    // Started last: a job that finishes inside `start` would otherwise emit `finished` before
    // anything is connected.
    job->start();
}

void KeychainCredentialStore::readPassword(const QString& account, QObject* context, Answer answer)
{
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(account);
    run(job, context, std::move(answer));
}

void KeychainCredentialStore::writePassword(const QString& account, const QString& password, QObject* context,
                                            Answer answer)
{
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(account);
    job->setTextData(password);
    run(job, context, std::move(answer));
}

void KeychainCredentialStore::deletePassword(const QString& account, QObject* context, Answer answer)
{
    auto* job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(account);
    run(job, context, std::move(answer));
}

} // namespace velmora
