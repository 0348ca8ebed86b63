#include "storage/ConfigFileCache.h"

#include "storage/ConfigFile.h"

#include <QFile>
#include <QSettings>
#include <QStringList>

namespace {

bool sameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

bool ConfigFileCache::Stamp::operator==(const Stamp& other) const
{
    if (exists != other.exists)
        return false;
    return !exists ||
        (device == other.device && inode == other.inode && size == other.size && sameTime(modified, other.modified) &&
         sameTime(changed, other.changed));
}

ConfigFileCache& ConfigFileCache::instance()
{
    // Never destroyed: threads may still read settings while the process exits.
    static auto* cache = new ConfigFileCache;
    return *cache;
}

ConfigFileCache::Values ConfigFileCache::values(const QString& file)
{
    // The status is taken before the file is parsed: a change in between is seen at the
    // next read, never missed.
    const Stamp stamp = stampOf(file);
    QMutexLocker locker(&m_lock);
    auto it = m_entries.find(file);
    if (it != m_entries.end() && it->stamp == stamp)
        return it->values;
    Entry entry{stamp, stamp.exists ? parse(file) : Values()};
    if (it == m_entries.end())
        it = m_entries.insert(file, entry);
    else
        *it = entry;
    return it->values;
}

void ConfigFileCache::forget()
{
    QMutexLocker locker(&m_lock);
    m_entries.clear();
}

ConfigFileCache::Stamp ConfigFileCache::stampOf(const QString& file)
{
    Stamp stamp;
    struct stat status { };
    if (::stat(QFile::encodeName(file).constData(), &status) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = status.st_dev;
    stamp.inode = status.st_ino;
    stamp.size = status.st_size;
    stamp.modified = status.st_mtim;
    stamp.changed = status.st_ctim;
    return stamp;
}

ConfigFileCache::Values ConfigFileCache::parse(const QString& file)
{
    Values values;
    QSettings settings(file, QSettings::IniFormat);
    settings.setIniCodec(kConfigIniCodec);
    settings.beginGroup(QStringLiteral("config"));
    const QStringList keys = settings.allKeys();
    for (const QString& key : keys) {
        const QVariant stored = settings.value(key);
        // A provisioned value with unquoted commas (an address with a query, say) is
        // parsed as a list; it is one text. Blanks around the commas are lost.
        values.insert(key,
                      stored.type() == QVariant::StringList ? stored.toStringList().join(QLatin1Char(','))
                                                            : stored.toString());
    }
    return values;
}
