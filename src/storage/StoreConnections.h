#pragma once

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSqlDatabase>
#include <QString>

class QThread;

// One SQLite connection per calling thread on one database file. Qt binds a
// connection to the thread that opened it, and the store is used from the GUI
// thread and from the connection thread; each gets its own connection, opened on
// first use and closed when its thread finishes (or with this object).
class StoreConnections : public QObject {
    Q_OBJECT
public:
    explicit StoreConnections(const QString& fileName, QObject* parent = nullptr);
    ~StoreConnections() override;

    // The calling thread's connection, opened and configured on first use
    // (busy timeout, write-ahead log, normal synchronisation). An invalid handle when
    // the file cannot be opened; `error` then says why.
    QSqlDatabase connection(QString* error);

private:
    QSqlDatabase open(QString* error);
    void drop(QThread* thread);

    const QString m_fileName;
    const QString m_namePrefix;
    QMutex m_lock; // guards the members below
    QHash<QThread*, QSqlDatabase> m_connections;
    int m_opened = 0;
};
