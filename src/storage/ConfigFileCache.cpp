#include "storage/ConfigFileCache.h"

#include "storage/ConfigFile.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFile>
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
    const quint64 turn = currentTurn();
    if (turn != 0) {
        QMutexLocker locker(&m_lock);
        const auto it = m_entries.constFind(file);
        if (it != m_entries.constEnd() && it->turn == turn)
            return it->values; // looked at in this turn already
    }
    // The status is taken before the file is parsed: a change in between is seen at the
    // next read, never missed.
    const Stamp stamp = stampOf(file);
    QMutexLocker locker(&m_lock);
    auto it = m_entries.find(file);
    if (it != m_entries.end() && it->stamp == stamp) {
        it->turn = turn;
        return it->values;
    }
    Entry entry{stamp, stamp.exists ? parse(file) : Values(), turn};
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

quint64 ConfigFileCache::statusReads() const
{
    return m_statusReads.load(std::memory_order_relaxed);
}

quint64 ConfigFileCache::currentTurn()
{
    const QCoreApplication* app = QCoreApplication::instance();
    QThread* here = QThread::currentThread();
    if (!app || here != app->thread() || here->loopLevel() == 0)
        return 0;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(here);
    if (!dispatcher)
        return 0;
    if (dispatcher != m_dispatcher) {
        // Each turn of the loop starts with one of these (in the GUI thread): what was looked at
        // before it is looked at again.
        m_dispatcher = dispatcher;
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, dispatcher, [this] { ++m_turn; });
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, [this] { ++m_turn; });
        ++m_turn;
    }
    return m_turn;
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
