#pragma once

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <memory>
#include <unordered_map>

class QThread;

namespace velmora {

// One SQLite connection per calling thread on one database file. Qt binds a
// connection to the thread that opened it, and the store is used from the GUI
// thread, the connection thread and its own writer thread (StoreWriter); each gets
// its own connection, opened on first use and closed when its thread finishes (or
// with this object). Each connection keeps its statements prepared, so a statement
// is compiled once per thread, not once per row.
class StoreConnections : public QObject {
    Q_OBJECT
public:
    explicit StoreConnections(const QString& fileName, QObject* parent = nullptr);
    ~StoreConnections() override;

    // The calling thread's connection, opened and configured on first use (busy timeout,
    // write-ahead log; a commit appends to the log without waiting for the disk and no
    // checkpoint runs here: the store's sync thread makes commits durable, StoreSync). An
    // invalid handle when the file cannot be opened; `error` then says why.
    QSqlDatabase connection(QString* error);
    // `statement` prepared on the calling thread's connection: compiled on its first
    // use, then the same query each time. Only the calling thread may use it, one
    // operation at a time, until that thread's next call; null (and `error` set) when
    // the connection cannot be opened or the statement does not compile.
    QSqlQuery* prepared(const QString& statement, QString* error);

private:
    struct ThreadConnection {
        QSqlDatabase db;
        std::unordered_map<QString, QSqlQuery> statements; // elements never move
    };

    std::shared_ptr<ThreadConnection> threadConnection(QString* error);
    QSqlDatabase open(QString* error);
    void drop(QThread* thread);
    static void close(ThreadConnection& connection);

    const QString m_fileName;
    const QString m_namePrefix;
    QMutex m_lock; // guards the members below (each thread's statements are its own)
    QHash<QThread*, std::shared_ptr<ThreadConnection>> m_connections;
    int m_opened = 0;
};

} // namespace velmora
