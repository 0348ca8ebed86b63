#include "storage/TimeStrings.h"

#include "storage/SafeFileName.h"

#include <QLocale>

#include <limits>

namespace {

// The C locale: these texts go on the wire, into the store and into file names, so they
// keep ASCII digits whatever the system's language is.
QString format(const QDateTime& moment, const char* pattern)
{
    return QLocale::c().toString(moment, QLatin1String(pattern));
}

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
    // Every message received in one second is stamped with the same text: made once. The text
    // is the moment's own date and time fields, so they are the key; reading them costs nothing,
    // while the instant of a local time would be worked out by the C library at every call.
    const Qt::TimeSpec spec = moment.timeSpec();
    if ((spec != Qt::LocalTime && spec != Qt::UTC) || !moment.isValid())
        return format(moment, "yyyy-MM-dd hh:mm:ss");
    thread_local qint64 lastDay = std::numeric_limits<qint64>::min();
    thread_local int lastSecond = -1;
    thread_local Qt::TimeSpec lastSpec = Qt::LocalTime;
    thread_local QString text;
    const qint64 day = moment.date().toJulianDay();
    const int second = moment.time().msecsSinceStartOfDay() / 1000;
    if (text.isNull() || day != lastDay || second != lastSecond || spec != lastSpec) {
        text = format(moment, "yyyy-MM-dd hh:mm:ss");
        lastDay = day;
        lastSecond = second;
        lastSpec = spec;
    }
    return text;
}

QString timeStampString(const QDateTime& moment)
{
    return format(moment, "yyyyMMddhhmmss");
}

QString timeString(const QDateTime& moment)
{
    return format(moment, "hh:mm:ss");
}

QDateTime currentSecond()
{
    // Converted to the local time once per second of the clock, not at every call: each
    // conversion has the C library look at the system's time zone (a read of its file).
    thread_local qint64 convertedSecond = std::numeric_limits<qint64>::min();
    thread_local QDateTime converted;
    const qint64 msecs = QDateTime::currentMSecsSinceEpoch();
    const qint64 second = msecs / 1000 - (msecs % 1000 < 0 ? 1 : 0);
    if (second != convertedSecond) {
        converted = QDateTime::fromSecsSinceEpoch(second);
        convertedSecond = second;
    }
    return converted;
}

QString currentDateTimeString()
{
    return dateTimeString(currentSecond());
}

QString currentTimeStampString()
{
    return timeStampString(currentSecond());
}

QString currentTimeString()
{
    return timeString(currentSecond());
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
