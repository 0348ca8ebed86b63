#include "storage/AccountsCache.h"

#include "storage/FileNames.h"
#include "storage/KeychainCredentialStore.h"
#include "storage/ScrambledPassword.h"

namespace {

const char kAccount[] = "account";
const char kBareJid[] = "bareJid";
const char kPassword[] = "password";

QString accountText(const QDomElement& entry)
{
    return entry.firstChildElement(QLatin1String(kBareJid)).text();
}

QDomElement passwordElement(const QDomElement& entry)
{
    return entry.firstChildElement(QLatin1String(kPassword));
}

void blankPassword(QDomElement entry)
{
    QDomElement password = passwordElement(entry);
    while (!password.firstChild().isNull())
        password.removeChild(password.firstChild());
}

} // namespace

AccountsCache::AccountsCache(QObject* parent)
    : AccountsCache(std::make_shared<KeychainCredentialStore>(), defaultFilePath(), parent)
{
}

AccountsCache::AccountsCache(std::shared_ptr<CredentialStore> credentials, const QString& filePath, QObject* parent)
    : QObject(parent)
    , m_credentials(std::move(credentials))
    , m_file(filePath)
{
}

QString AccountsCache::defaultFilePath()
{
    return userDataDir() + QStringLiteral("accounts.xml");
}

bool AccountsCache::load()
{
    m_error.clear();
    if (m_file.load())
        return true;
    m_error = m_file.errorString();
    return false;
}

bool AccountsCache::save()
{
    m_error.clear();
    return saveFile();
}

bool AccountsCache::saveFile()
{
    if (m_file.save())
        return true;
    m_error = m_file.errorString();
    return false;
}

QList<QDomElement> AccountsCache::accountElements()
{
    QList<QDomElement> entries;
    const QDomElement root = m_file.document().documentElement();
    for (QDomElement entry = root.firstChildElement(QLatin1String(kAccount)); !entry.isNull();
         entry = entry.nextSiblingElement(QLatin1String(kAccount)))
        entries.append(entry);
    return entries;
}

QDomElement AccountsCache::findAccount(const QString& account)
{
    for (const QDomElement& entry : accountElements()) {
        if (accountText(entry) == account)
            return entry;
    }
    return QDomElement();
}

QStringList AccountsCache::accounts()
{
    load();
    QStringList list;
    for (const QDomElement& entry : accountElements())
        list.append(accountText(entry));
    return list;
}

QString AccountsCache::password(const QString& account)
{
    load();
    QDomElement entry = findAccount(account);
    if (entry.isNull())
        return QString();
    const QString scrambled = passwordElement(entry).text();
    const CredentialResult stored = m_credentials->readPassword(account);
    if (stored.ok()) {
        if (!scrambled.isEmpty()) {
            blankPassword(entry);
            saveFile();
        }
        return stored.password;
    }
    if (scrambled.isEmpty()) {
        if (stored.status != CredentialStatus::NotFound)
            m_error = stored.errorString;
        return QString();
    }
    // An entry from an older version: move its password into the keyring.
    const QString password = decodeScrambledPassword(scrambled, account);
    const CredentialResult moved = m_credentials->writePassword(account, password);
    if (moved.ok()) {
        blankPassword(entry);
        saveFile();
    } else {
        m_error = moved.errorString;
    }
    return password;
}

AccountsCache::Result AccountsCache::addAccount(const QString& account, const QString& password)
{
    m_error.clear();
    load();
    QDomElement root = m_file.root();
    const QDomElement previous = findAccount(account);
    if (!previous.isNull())
        root.removeChild(previous);

    const CredentialResult stored = m_credentials->writePassword(account, password);
    if (!stored.ok()) {
        // The keyring may still hold an older password for the account: it must not
        // stand in for the new one.
        m_credentials->deletePassword(account);
    }

    QDomDocument& document = m_file.document();
    QDomElement entry = document.createElement(QLatin1String(kAccount));
    QDomElement bareJid = document.createElement(QLatin1String(kBareJid));
    bareJid.appendChild(document.createTextNode(account));
    entry.appendChild(bareJid);
    entry.appendChild(document.createElement(QLatin1String(kPassword)));
    root.appendChild(entry);

    if (!saveFile()) {
        if (stored.ok())
            m_credentials->deletePassword(account);
        return Result::NotSaved;
    }
    if (!stored.ok()) {
        m_error = stored.errorString;
        return Result::SavedWithoutPassword;
    }
    return Result::Saved;
}

bool AccountsCache::forgetPassword(const QString& account)
{
    const CredentialResult result = m_credentials->deletePassword(account);
    if (result.ok() || result.status == CredentialStatus::NotFound)
        return true;
    m_error = result.errorString;
    return false;
}

bool AccountsCache::removeAccount(const QString& account)
{
    m_error.clear();
    load();
    const QDomElement entry = findAccount(account);
    if (!entry.isNull())
        m_file.root().removeChild(entry);
    const bool forgotten = forgetPassword(account);
    return saveFile() && forgotten;
}

bool AccountsCache::clear()
{
    m_error.clear();
    load();
    bool forgotten = true;
    QDomElement root = m_file.root();
    for (const QDomElement& entry : accountElements()) {
        forgotten = forgetPassword(accountText(entry)) && forgotten;
        root.removeChild(entry);
    }
    return saveFile() && forgotten;
}
