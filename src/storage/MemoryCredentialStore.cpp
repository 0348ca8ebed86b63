/*
 * Keeps passwords in a hash and answers requests later from a queue. The three public operations
 * only enqueue; `scheduleRelease` posts one queued call that runs `releaseAnswers`, which applies
 * each operation and then calls its answer. Holding stops the posted release, but not a direct
 * call of `releaseAnswers`.
 */
#include "storage/MemoryCredentialStore.h"

namespace velmora {

namespace {

    CredentialResult unavailable()
    {
        return {CredentialStatus::Unavailable, QString(), QStringLiteral("no keyring is available")};
    }

} // namespace

MemoryCredentialStore::MemoryCredentialStore() = default;
MemoryCredentialStore::~MemoryCredentialStore() = default;

void MemoryCredentialStore::readPassword(const QString& account, QObject* context, Answer answer)
{
    enqueue({Operation::Read, account, QString(), context, std::move(answer)});
}

void MemoryCredentialStore::writePassword(const QString& account, const QString& password, QObject* context,
                                          Answer answer)
{
    enqueue({Operation::Write, account, password, context, std::move(answer)});
}

void MemoryCredentialStore::deletePassword(const QString& account, QObject* context, Answer answer)
{
    enqueue({Operation::Delete, account, QString(), context, std::move(answer)});
}

void MemoryCredentialStore::enqueue(Operation operation)
{
    m_pending.push_back(std::move(operation));
    scheduleRelease();
}

void MemoryCredentialStore::setHoldAnswers(bool hold)
{
    m_hold = hold;
    // Ending a hold gets the waiting operations moving again; starting one makes this call return
    // at once.
    scheduleRelease();
}

void MemoryCredentialStore::scheduleRelease()
{
    // One posted release empties the whole queue, so a second one is not needed while it is
    // pending.
    if (m_hold || m_releaseScheduled || m_pending.empty())
        return;
    m_releaseScheduled = true;
    QMetaObject::invokeMethod(
        &m_scheduler,
        [this] {
            // Cleared even when a hold has begun meanwhile, or ending that hold could never post a
            // new release.
            m_releaseScheduled = false;
            if (!m_hold)
                releaseAnswers();
        },
        Qt::QueuedConnection);
}

int MemoryCredentialStore::releaseAnswers()
{
    int answered = 0;
    while (!m_pending.empty()) {
        // Taken out of the queue before its answer runs, since the answer may call the store
        // again. An operation added that way is handled and counted by this same loop.
        const Operation operation = std::move(m_pending.front());
        m_pending.pop_front();
        // Applied even when the context is gone: a write still changes the store, and only its
        // answer is dropped.
        const CredentialResult result = apply(operation);
        if (operation.context && operation.answer)
            operation.answer(result);
        ++answered;
    }
    return answered;
}

CredentialResult MemoryCredentialStore::apply(const Operation& operation)
{
    if (!m_available)
        return unavailable();
    switch (operation.kind) {
    case Operation::Read: {
        const auto it = m_passwords.constFind(operation.account);
        // A missing account is told apart from one stored with an empty password, which answers
        // Ok.
        if (it == m_passwords.constEnd())
            return {CredentialStatus::NotFound, QString(), QString()};
        return {CredentialStatus::Ok, it.value(), QString()};
    }
    case Operation::Write:
        if (m_refuseWrites)
            return {CredentialStatus::Failed, QString(), QStringLiteral("the keyring refused the password")};
        m_passwords.insert(operation.account, operation.password);
        return {CredentialStatus::Ok, QString(), QString()};
    case Operation::Delete:
        // `remove` returns the number of entries taken out, so 0 means the account was not there.
        if (m_passwords.remove(operation.account) == 0)
            return {CredentialStatus::NotFound, QString(), QString()};
        return {CredentialStatus::Ok, QString(), QString()};
    }
    return unavailable();
}

} // namespace velmora
