/*
 * Turns operations that answer through a callback into calls that return the answer. Each wrapper
 * gives waitForAnswer a lambda that starts one operation with the callback it is handed; the event
 * loop then runs until that callback has stored a value or the time is up. Each wrapper also names
 * the fallback value that tells a test no answer came.
 */
#pragma once
// Waiting in a test for the later answers of the credential store and the
// remembered accounts.

#include "storage/AccountsCache.h"
#include "storage/CredentialStore.h"

#include <QObject>
#include <QTest>

#include <memory>
#include <optional>

// The answer of one operation, waited for in the event loop; `none` when none
// came within `timeoutMs`.
template <typename T, typename Start>
T waitForAnswer(Start start, T none, int timeoutMs = 30000)
{
    // The callback shares ownership of this slot, so an answer that comes after the timeout still
    // writes to live memory and not to a finished stack frame.
    auto answer = std::make_shared<std::optional<T>>();
    start([answer](T value) { *answer = value; });
    (void)QTest::qWaitFor([answer] { return answer->has_value(); }, timeoutMs);
    return answer->value_or(none);
}

inline velmora::CredentialResult noAnswer()
{
    return {velmora::CredentialStatus::Failed, QString(), QStringLiteral("no answer")};
}

inline velmora::CredentialResult readPassword(velmora::CredentialStore& store, const QString& account)
{
    // Declared before the wait, so it outlives the whole of it.
    QObject context;
    return waitForAnswer<velmora::CredentialResult>([&](auto done) { store.readPassword(account, &context, done); },
                                                    noAnswer(), 35000);
}

inline velmora::CredentialResult writePassword(velmora::CredentialStore& store, const QString& account,
                                               const QString& password)
{
    QObject context;
    return waitForAnswer<velmora::CredentialResult>(
        [&](auto done) { store.writePassword(account, password, &context, done); }, noAnswer(), 35000);
}

inline velmora::CredentialResult deletePassword(velmora::CredentialStore& store, const QString& account)
{
    QObject context;
    return waitForAnswer<velmora::CredentialResult>([&](auto done) { store.deletePassword(account, &context, done); },
                                                    noAnswer(), 35000);
}

inline QString passwordOf(AccountsCache& cache, const QString& account)
{
    // The fallback is not empty, so a missing answer can be told from an empty password.
    return waitForAnswer<QString>([&](auto done) { cache.password(account, done); }, QStringLiteral("<no answer>"));
}

inline AccountsCache::Result add(AccountsCache& cache, const QString& account, const QString& password)
{
    return waitForAnswer<AccountsCache::Result>([&](auto done) { cache.addAccount(account, password, done); },
                                                AccountsCache::Result(-1));
}

// 1 done, 0 failed, -1 no answer.
inline int removed(AccountsCache& cache, const QString& account)
{
    // Both values of the bool are real answers; widening it to an int leaves -1 free for the
    // timeout.
    return waitForAnswer<int>([&](auto done) { cache.removeAccount(account, [done](bool ok) { done(ok ? 1 : 0); }); },
                              -1);
}

inline int cleared(AccountsCache& cache)
{
    return waitForAnswer<int>([&](auto done) { cache.clear([done](bool ok) { done(ok ? 1 : 0); }); }, -1);
}
