#include "storage/MemoryCredentialStore.h"

namespace {

CredentialResult unavailable()
{
    return {CredentialStatus::Unavailable, QString(), QStringLiteral("no keyring is available")};
}

} // namespace

CredentialResult MemoryCredentialStore::readPassword(const QString& account)
{
    if (!m_available)
        return unavailable();
    const auto it = m_passwords.constFind(account);
    if (it == m_passwords.constEnd())
        return {CredentialStatus::NotFound, QString(), QString()};
    return {CredentialStatus::Ok, it.value(), QString()};
}

CredentialResult MemoryCredentialStore::writePassword(const QString& account, const QString& password)
{
    if (!m_available)
        return unavailable();
    if (m_refuseWrites)
        return {CredentialStatus::Failed, QString(), QStringLiteral("the keyring refused the password")};
    m_passwords.insert(account, password);
    return {CredentialStatus::Ok, QString(), QString()};
}

CredentialResult MemoryCredentialStore::deletePassword(const QString& account)
{
    if (!m_available)
        return unavailable();
    if (m_passwords.remove(account) == 0)
        return {CredentialStatus::NotFound, QString(), QString()};
    return {CredentialStatus::Ok, QString(), QString()};
}
