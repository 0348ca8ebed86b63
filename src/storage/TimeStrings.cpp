#include "storage/TimeStrings.h"

#include "storage/FileNames.h"

namespace {

QString newVoiceFileName(const QString& folder, const QString& suffix)
{
    const QString name = currentTimeStampString() + suffix;
    if (folder.isEmpty())
        return name;
    return uniqueFileName(folder, name);
}

} // namespace

QString dateTimeString(const QDateTime& moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString timeStampString(const QDateTime& moment)
{
    return moment.toString(QStringLiteral("yyyyMMddhhmmss"));
}

QString timeString(const QDateTime& moment)
{
    return moment.toString(QStringLiteral("hh:mm:ss"));
}

QString currentDateTimeString()
{
    return dateTimeString(QDateTime::currentDateTime());
}

QString currentTimeStampString()
{
    return timeStampString(QDateTime::currentDateTime());
}

QString currentTimeString()
{
    return timeString(QDateTime::currentDateTime());
}

QString newMessageId()
{
    return currentTimeStampString();
}

QString newRawVoiceFileName(const QString& folder)
{
    return newVoiceFileName(folder, QStringLiteral(".raw"));
}

QString newWavVoiceFileName(const QString& folder)
{
    return newVoiceFileName(folder, QStringLiteral(".wav"));
}
