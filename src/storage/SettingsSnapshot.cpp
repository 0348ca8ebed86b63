/*
 * Takes the parsed settings once and answers every lookup from them, so the ip switch and the
 * domain it selects always match.
 */
#include "storage/SettingsSnapshot.h"

#include "storage/ConfigFile.h"
#include "storage/ConfigFileCache.h"
#include "storage/ConfigOptions.h"

SettingsSnapshot SettingsSnapshot::current()
{
    SettingsSnapshot snapshot;
    snapshot.m_values = ConfigFileCache::instance().values(userIniPath());
    return snapshot;
}

QString SettingsSnapshot::value(const QString& key, const QString& fallback) const
{
    return m_values.value(key, fallback);
}

bool SettingsSnapshot::isIpServerEnabled() const
{
    return value(QLatin1String(ConfigKey::IpServerEnabled)).startsWith(QLatin1String("true"));
}

QString SettingsSnapshot::domain(const char* plainKey) const
{
    const QString key = QLatin1String(plainKey);
    // With the switch on, a missing "iptagdomain" reads as empty, without trying "tagdomain".
    return value(isIpServerEnabled() ? QStringLiteral("ip") + key : key);
}
