#include "storage/StoreSync.h"

#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>

#include <algorithm>

#include <atomic>

Q_LOGGING_CATEGORY(lcStoreSync, "velmora.storage.store")

namespace velmora {

namespace {

QString newConnectionName()
{
    static std::atomic<int> syncs{0};
    return QStringLiteral("velmora.store.sync.%1").arg(++syncs);
}

// A checkpoint that could not take the whole log is tried again after this long.
constexpr int retryMs = 5;

} // namespace

StoreSync::StoreSync(const QString& fileName)
    : m_fileName(fileName)
    , m_connectionName(newConnectionName())
{
}

StoreSync::~StoreSync()
{
    close();
}

void StoreSync::close()
{
    if (!m_db.isValid())
        return;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void StoreSync::request(quint64 upTo)
{
    quint64 wanted = m_wanted.load();
    while (wanted < upTo && !m_wanted.compare_exchange_weak(wanted, upTo)) {
    }
    QMetaObject::invokeMethod(this, &StoreSync::sync, Qt::QueuedConnection);
}

void StoreSync::sync()
{
    const quint64 covered = m_wanted.load(); // every commit asked for so far is in the log now
    if (m_retrying || m_synced.load() >= covered)
        return; // taken by the checkpoint that ran (or waits to run again) after it was asked
    if (!checkpoint()) {
        retryLater();
        return;
    }
    markSynced(covered);
    emit synced(covered);
}

bool StoreSync::syncAtOnce(quint64 upTo)
{
    const quint64 covered = std::max(m_wanted.load(), upTo);
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (checkpoint()) {
            markSynced(covered);
            return true;
        }
        QThread::msleep(retryMs);
    }
    return false;
}

void StoreSync::markSynced(quint64 upTo)
{
    if (upTo > m_synced.load())
        m_synced.store(upTo);
}

void StoreSync::retryLater()
{
    m_retrying = true;
    QTimer::singleShot(retryMs, this, [this] {
        m_retrying = false;
        sync();
    });
}

bool StoreSync::checkpoint()
{
    if (!m_db.isValid()) {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        m_db.setDatabaseName(m_fileName);
        QSqlQuery pragma(m_db);
        if (!m_db.open() || !pragma.exec(QStringLiteral("PRAGMA busy_timeout = 5000")) ||
            !pragma.exec(QStringLiteral("PRAGMA synchronous = FULL"))) {
            qCWarning(lcStoreSync) << "the store cannot be synced:" << m_db.lastError().text();
            close();
            return false;
        }
    }
    // (busy, frames in the log, frames copied into the file): the whole log taken means that
    // everything in it was synced.
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)")) || !query.next()) {
        qCWarning(lcStoreSync) << "checkpoint failed:" << query.lastError().text();
        return false;
    }
    const int busy = query.value(0).toInt();
    const int logged = query.value(1).toInt();
    const int copied = query.value(2).toInt();
    return busy == 0 && logged == copied;
}

} // namespace velmora
