#pragma once
// The local store's trip to the disk, made in a thread of its own so that no commit waits for the
// disk in the thread that wrote it. The store's connections commit into the write-ahead log
// without a sync; sync(upTo) then makes every commit made before the call durable: on its own
// connection (full synchronisation) it runs a checkpoint, which syncs the log before it copies the
// log's pages into the store's file and syncs that file. When the checkpoint has taken the whole
// log (no reader held part of it back), the commits up to `upTo` are on the disk: `synced` says
// so. Otherwise it is tried again shortly. Requests that come while one runs are taken together:
// one checkpoint covers every commit asked for before it started.
//
// The object lives in its own thread (the store starts and ends it); sync is called through a
// queued call, `synced` reaches the store's thread as a queued signal.

#include <QObject>
#include <QSqlDatabase>
#include <QString>

#include <atomic>

namespace velmora {

class StoreSync : public QObject {
    Q_OBJECT
public:
    explicit StoreSync(const QString& fileName);
    ~StoreSync() override;

    // Commits up to this number (the store's count of commits) are known to be on the disk.
    quint64 syncedUpTo() const { return m_synced.load(); }

    // Any thread, after a commit: the commits up to `upTo` are in the log. The sync thread then
    // makes durable every commit asked for by the time its checkpoint starts; `synced` follows.
    void request(quint64 upTo);

public slots:
    // Syncs what was asked for (request) and is not on the disk yet.
    void sync();
    // Closes the connection (in the object's thread, before it ends).
    void close();

public:
    // The same at once, trying again until the checkpoint takes the whole log (at most about a
    // second): true when the commits up to `upTo` are on the disk. `synced` is not emitted.
    bool syncAtOnce(quint64 upTo);

signals:
    void synced(quint64 upTo);

private:
    bool checkpoint();
    void retryLater();
    void markSynced(quint64 upTo);

    const QString m_fileName;
    const QString m_connectionName;
    QSqlDatabase m_db;
    std::atomic<quint64> m_wanted{0}; // the highest commit asked for
    bool m_retrying = false;
    std::atomic<quint64> m_synced{0};
};

} // namespace velmora
