/*
 * Takes the automatic replies' settings from a single snapshot, so that the four values belong
 * together, and tells whether they allow a reply.
 */
#include "chat/AutoAnswerSettings.h"

#include "storage/ConfigOptions.h"
#include "storage/SettingsSnapshot.h"

AutoAnswerSettings AutoAnswerSettings::read()
{
    const SettingsSnapshot settings = SettingsSnapshot::current();
    AutoAnswerSettings read;
    // Anything but "0" counts as on, even "false" or "no".
    read.enabled = settings.value(QLatin1String(ConfigKey::DoAutoAnswer), QStringLiteral("1"))
                       .compare(QLatin1String("0"), Qt::CaseInsensitive) != 0;
    read.message = settings.value(QLatin1String(ConfigKey::AutoAnswerMessage));
    read.intervalSeconds =
        settings.value(QLatin1String(ConfigKey::AutoAnswerTimeinterval), QStringLiteral("10")).toInt();
    read.limit = settings.value(QLatin1String(ConfigKey::AutoAnswerMessageCount), QStringLiteral("3")).toInt();
    return read;
}

// Looks at the switch and the text only; interval and limit play no part.
bool AutoAnswerSettings::sendsReplies() const
{
    return enabled && !message.trimmed().isEmpty();
}
