#include "storage/StoreConnections.h"

#include "storage/FileNames.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <atomic>

Q_LOGGING_CATEGORY(lcStoreFiles, "velmora.storage.store")

namespace velmora {

namespace {

    QString newNamePrefix()
    {
        static std::atomic<int> stores{0};
        return QStringLiteral("velmora.store.%1.").arg(++stores);
    }

    // The page cache of a connection, in KiB (SQLite's default is 2,000 KiB per connection). The
    // store's statements each touch a few pages of one visitor's rows; the file system caches
    // the rest.
    constexpr int pageCacheKiB = 512;

    bool runPragma(QSqlDatabase& db, const QString& pragma, QString* error)
    {
        QSqlQuery query(db);
        if (query.exec(pragma))
            return true;
        *error = query.lastError().text();
        return false;
    }

    // The store holds the agent's conversations: the file and the files SQLite keeps beside it
    // are the user's alone. SQLite gives its write-ahead log and shared-memory index the mode of
    // the store itself; ones left from an earlier run with a wider mode are narrowed here too.
    void makeStoreFilesPrivate(const QString& fileName)
    {
        if (fileName.isEmpty() || fileName.startsWith(QLatin1Char(':')))
            return; // a store in memory
        if (!makePrivateFile(fileName))
            qCWarning(lcStoreFiles) << "the store cannot be made private:" << fileName;
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            const QString companion = fileName + QLatin1String(suffix);
            if (QFileInfo::exists(companion) && !makePrivateFile(companion))
                qCWarning(lcStoreFiles) << "the store's file cannot be made private:" << companion;
        }
    }

} // namespace

StoreConnections::StoreConnections(const QString& fileName, QObject* parent)
    : QObject(parent)
    , m_fileName(fileName)
    , m_namePrefix(newNamePrefix())
{
}

StoreConnections::~StoreConnections()
{
    QMutexLocker locker(&m_lock);
    for (const auto& connection : qAsConst(m_connections))
        close(*connection);
    m_connections.clear();
}

void StoreConnections::close(ThreadConnection& connection)
{
    // The prepared statements go before their connection.
    connection.statements.clear();
    // The last connection to close takes the log into the file: synced, as a checkpoint must be.
    QSqlQuery(connection.db).exec(QStringLiteral("PRAGMA synchronous = FULL"));
    const QString name = connection.db.connectionName();
    connection.db.close();
    connection.db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

QSqlDatabase StoreConnections::connection(QString* error)
{
    const auto connection = threadConnection(error);
    return connection ? connection->db : QSqlDatabase();
}

QSqlQuery* StoreConnections::prepared(const QString& statement, QString* error)
{
    const auto connection = threadConnection(error);
    if (!connection)
        return nullptr;
    auto it = connection->statements.find(statement);
    if (it == connection->statements.end()) {
        QSqlQuery query(connection->db);
        if (!query.prepare(statement)) {
            *error = query.lastError().text();
            return nullptr;
        }
        it = connection->statements.emplace(statement, query).first;
    }
    return &it->second;
}

std::shared_ptr<StoreConnections::ThreadConnection> StoreConnections::threadConnection(QString* error)
{
    QThread* thread = QThread::currentThread();
    {
        QMutexLocker locker(&m_lock);
        const auto it = m_connections.constFind(thread);
        if (it != m_connections.constEnd())
            return it.value();
    }
    QSqlDatabase db = open(error);
    if (!db.isValid())
        return nullptr;
    auto connection = std::make_shared<ThreadConnection>();
    connection->db = db;
    QMutexLocker locker(&m_lock);
    m_connections.insert(thread, connection);
    // The thread's connection goes when the thread ends: `finished` is emitted
    // by the thread itself, the one thread that may close it.
    connect(
        thread, &QThread::finished, this, [this, thread] { drop(thread); }, Qt::DirectConnection);
    return connection;
}

QSqlDatabase StoreConnections::open(QString* error)
{
    QString name;
    {
        QMutexLocker locker(&m_lock);
        name = m_namePrefix + QString::number(++m_opened);
    }
    makeStoreFilesPrivate(m_fileName);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(m_fileName);
    bool ok = db.open();
    if (!ok)
        *error = db.lastError().text();
    ok = ok && runPragma(db, QStringLiteral("PRAGMA busy_timeout = 5000"), error) &&
        runPragma(db, QStringLiteral("PRAGMA cache_size = %1").arg(-pageCacheKiB), error);
    if (ok) {
        // With the write-ahead log a commit only appends to the log, and the store's sync thread
        // brings it to the disk (StoreSync: its checkpoints sync the log, then the file): this
        // connection neither syncs nor checkpoints. Without the log (a file system that cannot
        // share its index) every commit syncs here, as SQLite does by default.
        QSqlQuery mode(db);
        const bool logged = mode.exec(QStringLiteral("PRAGMA journal_mode = WAL")) && mode.next() &&
            mode.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
        mode.finish();
        ok = logged ? runPragma(db, QStringLiteral("PRAGMA synchronous = OFF"), error) &&
                runPragma(db, QStringLiteral("PRAGMA wal_autocheckpoint = 0"), error)
                    : runPragma(db, QStringLiteral("PRAGMA synchronous = FULL"), error);
    }
    if (ok)
        return db;
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    return QSqlDatabase();
}

void StoreConnections::drop(QThread* thread)
{
    QMutexLocker locker(&m_lock);
    const auto connection = m_connections.take(thread);
    if (!connection)
        return;
    close(*connection);
    disconnect(thread, &QThread::finished, this, nullptr);
}

} // namespace velmora
