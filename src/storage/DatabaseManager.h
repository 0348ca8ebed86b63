#pragma once

#include "storage/ActiveStatement.h"
#include "storage/CuwTableRow.h"
#include "storage/MessageTableRow.h"
#include "storage/MonitorMessageTableRow.h"
#include "storage/UsernameProvider.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QWaitCondition>
#include <QString>
#include <QVariantList>
#include <QVector>

#include <limits>

class QThread;

namespace velmora {
class StoreConnections;
class StoreGroup;
class StoreSync;
class StoreWriter;
} // namespace velmora

// The local store: one SQLite file ("velmora.db" in the working directory) with the
// chat, group-chat and monitored messages, face pictures, note nicknames and local
// canned responses.
//
// Exactly one exists in the program, created and owned by the application object;
// everyone reaches it through `SingleApplication::databaseManager`. The application
// object passes a provider of the agent's own user name, which is read at every
// operation: messages and note nicknames are kept per agent, under the name as the
// server compares it (comparedAgentName: "Agent1" is "agent1"), so several agents on
// one machine share the file without seeing each other's rows.
//
// Safe to call from any thread: each thread gets its own connection, and one lock of
// the store's own serialises the operations. All values travel as bound parameters,
// so any text is stored and matched exactly as passed.
//
// No write waits for the disk in the thread that made it: a commit goes into the store's
// write-ahead log, and a thread of the store's own then brings it to the disk (StoreSync). Each
// commit is counted (lastCommit); `durable` says up to which count the commits are on the disk,
// in the store's thread. What must not go before a row is durable (the acknowledgement of a
// received message) waits for it there.
//
// The writer thread (writer(), StoreWriter) inserts and commits rows for a thread that must do
// neither (the received messages of the GUI thread); every other operation, in any other thread,
// first waits until what was handed to it is committed. The number of commits made so far
// (lastCommit) counts those too.
//
// Failures show only in results: when the file cannot be opened or its tables
// cannot be set up, `isOpen` is false, inserts return -1, deletes and updates
// return false, lookups return the empty text and reads return empty vectors.
class DatabaseManager : public QObject {
    Q_OBJECT
public:
    explicit DatabaseManager(UsernameProvider username, QObject* parent = nullptr);
    DatabaseManager(UsernameProvider username, const QString& fileName, QObject* parent = nullptr);
    ~DatabaseManager() override;

    // "velmora.db", relative to the working directory.
    static QString defaultFileName();

    bool isOpen() const;
    // Why the store is closed, or why the last operation failed; empty otherwise.
    QString errorString() const;

    // Inserts return the new row's id, or -1 when nothing was stored.
    // `issend` is "1" for a message the agent sent, "0" for one received.
    int insertChatMessage(const QString& peer, const QString& content, const QString& issend);
    int insertChatMessageWithTimestamp(const QString& peer, const QString& content, const QString& timestamp,
                                       const QString& issend);
    int insertGroupChatMessage(const QString& room, const QString& content, const QString& issend);
    int insertGroupChatMessageWithTimestamp(const QString& room, const QString& content, const QString& timestamp,
                                            const QString& issend);
    // `fromagent` is "1" when the monitored agent sent the message, "0" for the visitor.
    int insertMonitorMessage(const QString& chatsessionid, const QString& content, const QString& fromagent);
    // Deletes the agent's chat and group-chat rows with `peer`. True when the
    // statement ran (also when nothing matched).
    bool deleteChatMessages(const QString& peer);

    int insertCuw(const QString& category, const QString& content);
    bool updateCuw(int id, const QString& category, const QString& content);
    bool deleteCuw(int id);
    // Every local canned response, whoever stored it, in id order.
    QVector<CuwTableRow> cuwEntries();

    // The picture file of a face text such as "[微笑]"; empty when there is none.
    QString emotionPicName(const QString& faceText);

    // The agent's note nickname for a visitor (user part of the visitor's JID).
    QString noteNickname(const QString& visitor);
    // Keeps one nickname per visitor and agent: updates it or inserts it.
    bool setNoteNickname(const QString& visitor, const QString& nickname);

    // The agent's rows with `peer` of type "chat" (or "groupchat"), in id order.
    QVector<MessageTableRow> chatHistory(const QString& peer);
    QVector<MessageTableRow> groupChatHistory(const QString& room);
    // A page of a transcript: the latest `limit` of those rows whose id is below `beforeId`, in id
    // order. Read newest first through the store's index, `limit` bound to the statement: only
    // the rows returned are read, however long the history.
    static constexpr int anyId = std::numeric_limits<int>::max();
    QVector<MessageTableRow> chatHistoryPage(const QString& peer, int limit, int beforeId = anyId);
    QVector<MessageTableRow> groupChatHistoryPage(const QString& room, int limit, int beforeId = anyId);
    // The statement of a page (for the store's own tests: its query plan).
    static QString historyPageStatement();
    QVector<MonitorMessageTableRow> monitorHistory(const QString& chatsessionid);
    // True when the agent has two or more chat rows with `peer`.
    bool hasChatHistory(const QString& peer);
    // The id of the last chat or group-chat row stored, 0 when none: what is stored after it
    // came later.
    int lastMessageId();

    // Groups of writes that reach the disk together: velmora::StoreGroup, the handle through which
    // a group's rows are written. Every other write ends an open group first (its thread) or waits
    // for its end (another thread), so that it is never taken back with the group's rows.
    // How many writes of other threads wait for the open group's end now.
    int writesWaitingForGroup() const;

    // The number of commits made so far (each write outside a group and each group is one), and
    // how many of them are known to be on the disk.
    quint64 lastCommit() const;
    quint64 durableCommit() const;
    // Waits, in the calling thread, until every commit made so far is on the disk (`durable`
    // follows before it returns): for the end of the program, not for its running. False when
    // the store could not be synced.
    bool waitUntilDurable();

    // The store's writer thread (StoreWriter): rows written there, in groups, by whoever must not
    // insert or commit in its own thread (the received messages). Every other operation of this
    // store, in any other thread, first waits until what was handed to the writer is committed.
    velmora::StoreWriter* writer() const;
    // The agent whose rows the store reads and writes now: the name as the server compares it.
    QString agentName() const;

signals:
    // The commits up to `upTo` are on the disk.
    void durable(quint64 upTo);

private:
    friend class velmora::StoreGroup;

    void open();
    QString ownUsername() const;
    // Waits until every write handed to the writer is committed (at once in the writer thread).
    // The caller does not hold m_lock.
    void catchUpWithWriter() const;
    // Runs `statement` (prepared once per thread) with `values` bound, on the calling
    // thread's connection, and returns the executed query, finished when the returned
    // object goes. The caller holds m_lock. Nothing (and m_error set) when the store is
    // closed or the statement did not run.
    velmora::ActiveStatement run(const QString& statement, const QVariantList& values);
    // A write: of `group` when it is the open group of this thread, committed on its own otherwise.
    int insert(const QString& statement, const QVariantList& values, const velmora::StoreGroup* group = nullptr);
    bool change(const QString& statement, const QVariantList& values);
    // Before a write that is not the open group's (nor joins it): that group is committed first
    // when it is this thread's (its handle told, outside the lock); then, under the lock held by
    // `locker`, another thread's group is waited for. True when the write joins `group`.
    bool beforeWrite(QMutexLocker& locker, const velmora::StoreGroup* group);
    bool endGroupOfThisThread(const velmora::StoreGroup* unless);
    // The open group ends (the caller holds m_lock): true when its writes are on the disk.
    bool commitOpenGroup();
    // StoreGroup's operations.
    bool openGroup(velmora::StoreGroup* group);
    bool commitGroup(velmora::StoreGroup* group);
    bool isOpenGroup(const velmora::StoreGroup* group) const;
    // A commit was made (the caller holds m_lock): counted, and sent to the disk.
    void committed();
    void synced(quint64 upTo);
    int insertChat(const QString& peer, const QString& type, const QString& content, const QString& timestamp,
                   const QString& issend, const velmora::StoreGroup* group);
    int insertMonitor(const QString& chatsessionid, const QString& content, const QString& fromagent,
                      const velmora::StoreGroup* group);
    QVector<MessageTableRow> messageRows(const QString& peer, const QString& type);
    QVector<MessageTableRow> messagePage(const QString& peer, const QString& type, int limit, int beforeId);
    void loadFaces();

    const UsernameProvider m_username;
    // The last login the provider gave and its compared name (which the library's rules make
    // costly to work out at every write).
    mutable QMutex m_nameLock;
    mutable QString m_lastLogin;
    mutable QString m_lastCompared;
    mutable bool m_named = false;
    velmora::StoreConnections* m_connections = nullptr;
    mutable QMutex m_lock; // held for the whole of each operation
    bool m_open = false;
    velmora::StoreGroup* m_group = nullptr; // its transaction is open on the connection of m_groupThread
    QThread* m_groupThread = nullptr;
    QWaitCondition m_groupEnded; // with m_lock
    int m_waitingForGroup = 0; // writes of other threads in m_groupEnded.wait
    QString m_error;
    QHash<QString, QString> m_facePictures;
    quint64 m_commits = 0; // with m_lock
    quint64 m_durable = 0; // with m_lock
    QThread* m_syncThread = nullptr;
    velmora::StoreSync* m_sync = nullptr; // lives in m_syncThread
    velmora::StoreWriter* m_writer = nullptr;
};
