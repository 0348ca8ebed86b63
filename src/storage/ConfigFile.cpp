#include "storage/ConfigFile.h"

#include "storage/ConfigFileCache.h"
#include "storage/FileNames.h"

#include <QFile>
#include <QSettings>

namespace {

QString configKey(const QString& key)
{
    return QStringLiteral("config/") + key;
}

} // namespace

QString userIniPath()
{
    return QStringLiteral("./user.ini");
}

QString emotionIniPath()
{
    return QStringLiteral("./emotion.ini");
}

bool readConfigValue(const QString& file, const QString& key, QString& value)
{
    if (file.isEmpty() || key.isEmpty())
        return false;
    const ConfigFileCache::Values values = ConfigFileCache::instance().values(file);
    const auto it = values.constFind(key);
    if (it != values.constEnd())
        value = it.value();
    return true;
}

bool writeConfigValue(const QString& file, const QString& key, const QString& value)
{
    if (file.isEmpty() || key.isEmpty())
        return false;
    bool written = false;
    // The settings are the user's alone (server, account, the agent's texts): a new file is made
    // 0600 before the toolkit writes it (it keeps the mode of the file it replaces), an existing
    // one loses the group's and others' permissions.
    const bool made = !QFile::exists(file);
    makePrivateFile(file);
    {
        QSettings settings(file, QSettings::IniFormat);
        settings.setIniCodec(kConfigIniCodec);
        const bool existed = settings.contains(configKey(key));
        const QVariant previous = settings.value(configKey(key));
        settings.setValue(configKey(key), value);
        settings.sync();
        written = settings.status() == QSettings::NoError;
        if (!written) {
            // The toolkit keeps the unwritten value in a copy of the file shared by every
            // settings object of the process, and would read it back: put back what the
            // file holds.
            if (existed)
                settings.setValue(configKey(key), previous);
            else
                settings.remove(configKey(key));
        }
    }
    if (!written && made)
        QFile::remove(file); // no empty file where there was none
    ConfigFileCache::instance().forget();
    return written;
}
