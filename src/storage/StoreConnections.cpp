#include "storage/StoreConnections.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <atomic>

namespace {

QString newNamePrefix()
{
    static std::atomic<int> stores{0};
    return QStringLiteral("velmora.store.%1.").arg(++stores);
}

bool runPragma(QSqlDatabase& db, const QString& pragma, QString* error)
{
    QSqlQuery query(db);
    if (query.exec(pragma))
        return true;
    *error = query.lastError().text();
    return false;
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
    for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
        const QString name = it.value().connectionName();
        it.value().close();
        it.value() = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    m_connections.clear();
}

QSqlDatabase StoreConnections::connection(QString* error)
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
        return db;
    QMutexLocker locker(&m_lock);
    m_connections.insert(thread, db);
    // The thread's connection goes when the thread ends: `finished` is emitted
    // by the thread itself, the one thread that may close it.
    connect(
        thread, &QThread::finished, this, [this, thread] { drop(thread); }, Qt::DirectConnection);
    return db;
}

QSqlDatabase StoreConnections::open(QString* error)
{
    QString name;
    {
        QMutexLocker locker(&m_lock);
        name = m_namePrefix + QString::number(++m_opened);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(m_fileName);
    bool ok = db.open();
    if (!ok)
        *error = db.lastError().text();
    ok = ok && runPragma(db, QStringLiteral("PRAGMA busy_timeout = 5000"), error) &&
        runPragma(db, QStringLiteral("PRAGMA journal_mode = WAL"), error) &&
        runPragma(db, QStringLiteral("PRAGMA synchronous = NORMAL"), error);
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
    auto it = m_connections.find(thread);
    if (it == m_connections.end())
        return;
    const QString name = it.value().connectionName();
    it.value().close();
    m_connections.erase(it);
    QSqlDatabase::removeDatabase(name);
    disconnect(thread, &QThread::finished, this, nullptr);
}
