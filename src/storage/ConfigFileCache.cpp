#include "storage/ConfigFileCache.h"

#include "storage/ConfigFile.h"

#include <QAbstractEventDispatcher>
#include <QFile>
#include <QPointer>
#include <QSettings>
#include <QStringList>
#include <QThread>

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
    TurnLooks* looks = turnLooks();
    const quint64 generation = m_generation.load(std::memory_order_acquire);
    if (looks) {
        if (looks->generation != generation) {
            looks->values.clear(); // a write through this program since: look again
            looks->generation = generation;
        }
        const auto seen = looks->values.constFind(file);
        if (seen != looks->values.constEnd())
            return *seen; // looked at in this turn already
    }
    // The status is taken before the file is parsed: a change in between is seen at the
    // next read, never missed.
    const Stamp stamp = stampOf(file);
    Values values;
    {
        QMutexLocker locker(&m_lock);
        auto it = m_entries.find(file);
        if (it == m_entries.end() || !(it->stamp == stamp))
            it = m_entries.insert(file, Entry{stamp, stamp.exists ? parse(file) : Values()});
        values = it->values;
    }
    if (looks)
        looks->values.insert(file, values);
    return values;
}

void ConfigFileCache::forget()
{
    QMutexLocker locker(&m_lock);
    m_entries.clear();
    m_generation.fetch_add(1, std::memory_order_acq_rel);
}

quint64 ConfigFileCache::statusReads() const
{
    return m_statusReads.load(std::memory_order_relaxed);
}

ConfigFileCache::TurnLooks* ConfigFileCache::turnLooks()
{
    QThread* here = QThread::currentThread();
    if (here->loopLevel() == 0)
        return nullptr;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(here);
    if (!dispatcher)
        return nullptr;
    thread_local TurnLooks looks;
    thread_local QPointer<QAbstractEventDispatcher> counted;
    if (dispatcher != counted) {
        // Each turn of the loop starts with one of these, in this thread: what was looked at
        // before it is looked at again.
        counted = dispatcher;
        TurnLooks* own = &looks;
        const auto newTurn = [own] { own->values.clear(); };
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, dispatcher, newTurn);
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, newTurn);
        looks.values.clear();
    }
    return &looks;
}

ConfigFileCache::Stamp ConfigFileCache::stampOf(const QString& file)
{
    m_statusReads.fetch_add(1, std::memory_order_relaxed);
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
