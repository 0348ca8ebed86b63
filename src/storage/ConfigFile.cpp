#include "storage/ConfigFile.h"

#include <QSettings>
#include <QTextCodec>

namespace {

const char kIniCodec[] = "GB18030";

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
    QSettings settings(file, QSettings::IniFormat);
    settings.setIniCodec(kIniCodec);
    const QVariant stored = settings.value(configKey(key));
    if (stored.type() == QVariant::StringList) {
        // A provisioned value with unquoted commas (an address with a query, say) is
        // parsed as a list; it is one text. Blanks around the commas are lost.
        value = stored.toStringList().join(QLatin1Char(','));
    } else if (stored.isValid()) {
        value = stored.toString();
    }
    return true;
}

bool writeConfigValue(const QString& file, const QString& key, const QString& value)
{
    if (file.isEmpty() || key.isEmpty())
        return false;
    QSettings settings(file, QSettings::IniFormat);
    settings.setIniCodec(kIniCodec);
    settings.setValue(configKey(key), value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}
