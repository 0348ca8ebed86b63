/*
 * Runs the local store's row operations on per-thread SQLite connections, and counts commits until
 * they are on the disk. An operation on the tables lets the writer thread finish, takes m_lock and
 * executes its statement through run(). A write also ends an open group of its own thread, or
 * sleeps until another thread's group has ended; unless it joins a group, it counts as a commit of
 * its own. Each commit raises m_commits and is handed to StoreSync, whose answer comes back
 * through synced() and leaves as the durable signal. The agent's name is fetched before m_lock is
 * taken.
 */
#include "storage/DatabaseManager.h"

#include "storage/ComparedAgentName.h"
#include "storage/StoreConnections.h"
#include "storage/StoreGroup.h"
#include "storage/StoreSchema.h"
#include "storage/StoreSync.h"
#include "storage/StoreWriter.h"
#include "storage/TimeStrings.h"

#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>

Q_LOGGING_CATEGORY(lcStore, "velmora.storage.store")

namespace {

// SQLite stores a null QString as NULL, which "=" never matches: store "" instead.
QVariant text(const QString& value)
{
    return value.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(value);
}

// These texts go into the type column and keep a peer's history apart from that of a room with the
// same name.
const QString kChat = QStringLiteral("chat");
const QString kGroupChat = QStringLiteral("groupchat");

} // namespace

DatabaseManager::DatabaseManager(UsernameProvider username, QObject* parent)
    : DatabaseManager(std::move(username), defaultFileName(), parent)
{
}

DatabaseManager::DatabaseManager(UsernameProvider username, const QString& fileName, QObject* parent)
    : QObject(parent)
    , m_username(std::move(username))
    , m_connections(new velmora::StoreConnections(fileName, this))
{
    m_syncThread = new QThread;
    m_syncThread->setObjectName(QStringLiteral("StoreSync"));
    // Created without a parent, because Qt does not move an object that has one to another thread.
    m_sync = new velmora::StoreSync(fileName);
    m_sync->moveToThread(m_syncThread);
    connect(m_syncThread, &QThread::finished, m_sync, &QObject::deleteLater);
    // The two objects live in different threads, so the signal is queued and synced() runs in the
    // store's thread.
    connect(m_sync, &velmora::StoreSync::synced, this, &DatabaseManager::synced);
    m_syncThread->start();
    // Opening counts the schema as a commit and sends it to m_sync, so m_sync has to exist by now.
    // The writer is created only after the tables are set up.
    open();
    m_writer = new velmora::StoreWriter(this);
}

DatabaseManager::~DatabaseManager()
{
    delete m_writer; // writes what it was handed, then ends its thread (and its connection)
    m_writer = nullptr;
    // The sync's connection closes first: the store's own connections then close (the last of
    // them takes the log into the file, synced) with this object.
    QMetaObject::invokeMethod(m_sync, &velmora::StoreSync::close, Qt::BlockingQueuedConnection);
    m_syncThread->quit();
    // The thread must have ended before its object is deleted. Its finished signal also disposes
    // of m_sync, whose deferred deletion is still carried out as the thread ends.
    m_syncThread->wait();
    delete m_syncThread;
}

QString DatabaseManager::defaultFileName()
{
    return QStringLiteral("velmora.db");
}

void DatabaseManager::open()
{
    // Asked before the lock is taken, so the provider's code never runs under m_lock.
    const QString me = ownUsername();
    QMutexLocker locker(&m_lock);
    QSqlDatabase db = m_connections->connection(&m_error);
    m_open = db.isValid() && createStoreSchema(db, me, &m_error);
    if (!m_open) {
        qCWarning(lcStore) << "local store unavailable:" << m_error;
        return;
    }
    m_error.clear();
    committed(); // the schema
    // Still under m_lock, which run() requires; m_open is already true, without which run() would
    // return nothing.
    loadFaces();
}

void DatabaseManager::loadFaces()
{
    auto query = run(QStringLiteral("select cntext, picname from emotionmap order by id"), {});
    while (query && query->next()) {
        const QString face = query->value(0).toString();
        // When a face text occurs in several rows, the one with the lowest id wins.
        if (!m_facePictures.contains(face))
            m_facePictures.insert(face, query->value(1).toString());
    }
}

bool DatabaseManager::isOpen() const
{
    QMutexLocker locker(&m_lock);
    return m_open;
}

QString DatabaseManager::errorString() const
{
    QMutexLocker locker(&m_lock);
    return m_error;
}

// The agent's rows are kept under its name as the server compares it: one agent, whatever
// letters the login was typed in.
QString DatabaseManager::ownUsername() const
{
    // The login may have changed since the write was handed over, so the writer thread uses the
    // name recorded with the write, not the current one.
    if (m_writer && m_writer->inWriterThread())
        return m_writer->writingAgent(); // named when the write was added
    if (!m_username)
        return QString();
    const QString login = m_username();
    QMutexLocker locker(&m_nameLock);
    // m_named marks that a name has been worked out. Without it, an empty first login would equal
    // the initial m_lastLogin and skip the comparison rules. A change from "Agent1" to "agent1" is
    // worked out again, with the same result "agent1".
    if (!m_named || login != m_lastLogin) {
        m_lastCompared = comparedAgentName(login);
        m_lastLogin = login;
        m_named = true;
    }
    return m_lastCompared;
}

QString DatabaseManager::agentName() const
{
    return ownUsername();
}

void DatabaseManager::catchUpWithWriter() const
{
    // The writer's own inserts and commits need m_lock, so waiting here while holding it could
    // block both threads for good.
    if (m_writer)
        m_writer->catchUp();
}

velmora::StoreWriter* DatabaseManager::writer() const
{
    return m_writer;
}

velmora::ActiveStatement DatabaseManager::run(const QString& statement, const QVariantList& values)
{
    if (!m_open)
        return {};
    QSqlQuery* query = m_connections->prepared(statement, &m_error);
    if (!query) {
        qCWarning(lcStore) << "statement failed:" << m_error;
        return {};
    }
    // Takes hold of the query before binding, so that the early return after a failed exec()
    // finishes the statement too.
    velmora::ActiveStatement active(query);
    for (int i = 0; i < values.size(); ++i)
        query->bindValue(i, values.at(i));
    if (!query->exec()) {
        m_error = query->lastError().text();
        qCWarning(lcStore) << "statement failed:" << m_error;
        return {};
    }
    return active;
}

int DatabaseManager::insert(const QString& statement, const QVariantList& values, const velmora::StoreGroup* group)
{
    catchUpWithWriter();
    // Has to come before the lock: it takes m_lock itself, and the mutex is not recursive.
    endGroupOfThisThread(group);
    QMutexLocker locker(&m_lock);
    const bool joins = beforeWrite(locker, group);
    const auto query = run(statement, values);
    if (!query)
        return -1;
    // A row that joins a group is not counted here; commitOpenGroup() counts the whole group once.
    if (!joins)
        committed();
    bool ok = false;
    // Read while m_lock is still held and on this thread's connection, so it is the id of the row
    // just inserted.
    const int id = query->lastInsertId().toInt(&ok);
    return ok ? id : -1;
}

bool DatabaseManager::change(const QString& statement, const QVariantList& values)
{
    catchUpWithWriter();
    endGroupOfThisThread(nullptr);
    QMutexLocker locker(&m_lock);
    beforeWrite(locker, nullptr);
    // Success means that the statement ran. An update or delete that matches no row also returns
    // true and counts as a commit.
    if (!run(statement, values))
        return false;
    committed();
    return true;
}

// Commits the calling thread's open group, except when it is the one given in unless. The result
// says whether a group was ended, not whether its commit succeeded; the handle learns that through
// ended().
bool DatabaseManager::endGroupOfThisThread(const velmora::StoreGroup* unless)
{
    velmora::StoreGroup* ended = nullptr;
    bool committed = false;
    {
        QMutexLocker locker(&m_lock);
        if (!m_group || m_group == unless || m_groupThread != QThread::currentThread())
            return false;
        ended = m_group;
        committed = commitOpenGroup();
    }
    // Told after the lock is released, so that a handle calling back into the store does not
    // deadlock.
    ended->ended(committed);
    return true;
}

bool DatabaseManager::beforeWrite(QMutexLocker& locker, const velmora::StoreGroup* group)
{
    Q_UNUSED(locker)
    QThread* const here = QThread::currentThread();
    // Tested again after each wake-up, since another waiting thread may have opened a new group in
    // the meantime. The wait releases m_lock, which the group's thread needs for its commit.
    while (m_group && m_groupThread != here) {
        ++m_waitingForGroup;
        m_groupEnded.wait(&m_lock); // SQLite has one writer: the group's thread holds it until its commit
        --m_waitingForGroup;
    }
    // The test of m_group matters for a write without a group: with both pointers null, the
    // comparison alone would report a join, and the write would not be counted.
    return m_group && m_group == group;
}

int DatabaseManager::insertChat(const QString& peer, const QString& type, const QString& content,
                                const QString& timestamp, const QString& issend, const velmora::StoreGroup* group)
{
    // The values go in by position, so their order has to follow the table's columns in the
    // schema. The leading NULL lets SQLite assign the id.
    return insert(QStringLiteral("insert into message values (NULL, ?, ?, ?, ?, ?, ?)"),
                  {text(ownUsername()), text(peer), type, text(timestamp), text(content), text(issend)}, group);
}

int DatabaseManager::insertMonitor(const QString& chatsessionid, const QString& content, const QString& fromagent,
                                   const velmora::StoreGroup* group)
{
    return insert(QStringLiteral("insert into monitor_message values (NULL, ?, ?, ?, ?, ?)"),
                  {text(ownUsername()), text(chatsessionid), currentDateTimeString(), text(content), text(fromagent)},
                  group);
}

int DatabaseManager::insertChatMessage(const QString& peer, const QString& content, const QString& issend)
{
    return insertChatMessageWithTimestamp(peer, content, currentDateTimeString(), issend);
}

int DatabaseManager::insertChatMessageWithTimestamp(const QString& peer, const QString& content,
                                                    const QString& timestamp, const QString& issend)
{
    return insertChat(peer, kChat, content, timestamp, issend, nullptr);
}

int DatabaseManager::insertGroupChatMessage(const QString& room, const QString& content, const QString& issend)
{
    return insertGroupChatMessageWithTimestamp(room, content, currentDateTimeString(), issend);
}

int DatabaseManager::insertGroupChatMessageWithTimestamp(const QString& room, const QString& content,
                                                         const QString& timestamp, const QString& issend)
{
    return insertChat(room, kGroupChat, content, timestamp, issend, nullptr);
}

int DatabaseManager::insertMonitorMessage(const QString& chatsessionid, const QString& content,
                                          const QString& fromagent)
{
    return insertMonitor(chatsessionid, content, fromagent, nullptr);
}

bool DatabaseManager::deleteChatMessages(const QString& peer)
{
    // No type is given, so the chat and group-chat rows under this name go together.
    return change(QStringLiteral("delete from message where username = ? and tousername = ?"),
                  {text(ownUsername()), text(peer)});
}

int DatabaseManager::insertCuw(const QString& category, const QString& content)
{
    return insert(QStringLiteral("insert into cuw values (NULL, ?, ?, ?)"),
                  {text(ownUsername()), text(category), text(content)});
}

bool DatabaseManager::updateCuw(int id, const QString& category, const QString& content)
{
    // The id alone selects the row, whichever agent stored it, just as cuwEntries() lists the rows
    // of all agents.
    return change(QStringLiteral("update cuw set category = ?, content = ? where id = ?"),
                  {text(category), text(content), id});
}

bool DatabaseManager::deleteCuw(int id)
{
    return change(QStringLiteral("delete from cuw where id = ?"), {id});
}

QVector<CuwTableRow> DatabaseManager::cuwEntries()
{
    catchUpWithWriter();
    QMutexLocker locker(&m_lock);
    QVector<CuwTableRow> rows;
    auto query = run(QStringLiteral("select id, username, category, content from cuw order by id"), {});
    while (query && query->next()) {
        rows.append({query->value(0).toInt(), query->value(1).toString(), query->value(2).toString(),
                     query->value(3).toString()});
    }
    return rows;
}

QString DatabaseManager::emotionPicName(const QString& faceText)
{
    // Answered from the map filled at opening, which no later write changes, so there is no need
    // to wait for the writer.
    QMutexLocker locker(&m_lock);
    return m_facePictures.value(faceText);
}

QString DatabaseManager::noteNickname(const QString& visitor)
{
    catchUpWithWriter();
    const QString me = ownUsername();
    QMutexLocker locker(&m_lock);
    auto query = run(QStringLiteral("select nickname from notenickname where agentname = ? and username = ? "
                                    "order by id limit 1"),
                     {text(me), text(visitor)});
    return query && query->next() ? query->value(0).toString() : QString();
}

bool DatabaseManager::setNoteNickname(const QString& visitor, const QString& nickname)
{
    catchUpWithWriter();
    const QString me = ownUsername();
    endGroupOfThisThread(nullptr);
    // The lookup and the write share one hold of the lock. Otherwise two threads could both find
    // no row and both insert one.
    QMutexLocker locker(&m_lock);
    beforeWrite(locker, nullptr);
    bool exists = false;
    {
        // The inner scope finishes this select before the update or insert runs on the same
        // connection.
        auto existing = run(QStringLiteral("select id from notenickname where agentname = ? and username = ? limit 1"),
                            {text(me), text(visitor)});
        if (!existing)
            return false;
        exists = existing->next();
    }
    const bool written = exists
        ? bool(run(QStringLiteral("update notenickname set nickname = ? where agentname = ? and username = ?"),
                   {text(nickname), text(me), text(visitor)}))
        : bool(run(QStringLiteral("insert into notenickname values (NULL, ?, ?, ?, ?)"),
                   {text(me), text(visitor), text(nickname), currentDateTimeString()}));
    if (written)
        committed();
    return written;
}

QVector<MessageTableRow> DatabaseManager::messageRows(const QString& peer, const QString& type)
{
    catchUpWithWriter();
    const QString me = ownUsername();
    QMutexLocker locker(&m_lock);
    QVector<MessageTableRow> rows;
    auto query = run(QStringLiteral("select id, username, tousername, type, timestamp, content, issend "
                                    "from message where username = ? and tousername = ? and type = ? order by id"),
                     {text(me), text(peer), type});
    while (query && query->next()) {
        rows.append({query->value(0).toInt(), query->value(1).toString(), query->value(2).toString(),
                     query->value(3).toString(), query->value(4).toString(), query->value(5).toString(),
                     query->value(6).toString()});
    }
    return rows;
}

QString DatabaseManager::historyPageStatement()
{
    // The index on (username, tousername, type) holds the row id too: the rows of one peer come
    // out of it newest first, and the limit stops the read (no sort of the whole history).
    return QStringLiteral("select id, username, tousername, type, timestamp, content, issend from message "
                          "where username = ? and tousername = ? and type = ? and id < ? order by id desc limit ?");
}

QVector<MessageTableRow> DatabaseManager::messagePage(const QString& peer, const QString& type, int limit, int beforeId)
{
    // SQLite takes a negative limit as no limit, which would read the whole history.
    if (limit <= 0)
        return {};
    catchUpWithWriter();
    const QString me = ownUsername();
    QMutexLocker locker(&m_lock);
    QVector<MessageTableRow> rows;
    auto query = run(historyPageStatement(), {text(me), text(peer), type, beforeId, limit});
    while (query && query->next()) {
        rows.append({query->value(0).toInt(), query->value(1).toString(), query->value(2).toString(),
                     query->value(3).toString(), query->value(4).toString(), query->value(5).toString(),
                     query->value(6).toString()});
    }
    // The statement yields the newest rows first, callers get them in ascending order. With ids 1
    // to 10, limit 3 and beforeId 8, it reads 7, 6, 5 and returns 5, 6, 7.
    std::reverse(rows.begin(), rows.end());
    return rows;
}

QVector<MessageTableRow> DatabaseManager::chatHistoryPage(const QString& peer, int limit, int beforeId)
{
    return messagePage(peer, kChat, limit, beforeId);
}

QVector<MessageTableRow> DatabaseManager::groupChatHistoryPage(const QString& room, int limit, int beforeId)
{
    return messagePage(room, kGroupChat, limit, beforeId);
}

QVector<MessageTableRow> DatabaseManager::chatHistory(const QString& peer)
{
    return messageRows(peer, kChat);
}

QVector<MessageTableRow> DatabaseManager::groupChatHistory(const QString& room)
{
    return messageRows(room, kGroupChat);
}

QVector<MonitorMessageTableRow> DatabaseManager::monitorHistory(const QString& chatsessionid)
{
    catchUpWithWriter();
    const QString me = ownUsername();
    QMutexLocker locker(&m_lock);
    QVector<MonitorMessageTableRow> rows;
    auto query = run(QStringLiteral("select id, chatsessionid, username, timestamp, content, fromagent "
                                    "from monitor_message where username = ? and chatsessionid = ? order by id"),
                     {text(me), text(chatsessionid)});
    while (query && query->next()) {
        rows.append({query->value(0).toInt(), query->value(1).toString(), query->value(2).toString(),
                     query->value(3).toString(), query->value(4).toString(), query->value(5).toString()});
    }
    return rows;
}

int DatabaseManager::lastMessageId()
{
    catchUpWithWriter();
    QMutexLocker locker(&m_lock);
    auto query = run(QStringLiteral("select max(id) from message"), {});
    // On an empty table max(id) still gives one row, holding NULL, which toInt() turns into 0.
    return query && query->next() ? query->value(0).toInt() : 0;
}

bool DatabaseManager::hasChatHistory(const QString& peer)
{
    catchUpWithWriter();
    const QString me = ownUsername();
    QMutexLocker locker(&m_lock);
    // The inner limit ends the search at the second match, so a long history costs no more than a
    // short one.
    auto query = run(QStringLiteral("select count(*) from (select 1 from message where username = ? and "
                                    "tousername = ? and type = ? limit 2)"),
                     {text(me), text(peer), kChat});
    return query && query->next() && query->value(0).toInt() >= 2;
}

bool DatabaseManager::openGroup(velmora::StoreGroup* group)
{
    catchUpWithWriter();
    endGroupOfThisThread(group); // another handle's group of this thread
    QMutexLocker locker(&m_lock);
    // False here means that no group of another thread is open any more, so the transaction can
    // begin.
    if (beforeWrite(locker, group))
        return true; // open already
    if (!m_open)
        return false;
    QSqlDatabase db = m_connections->connection(&m_error);
    if (!db.isValid() || !db.transaction()) {
        if (db.isValid())
            m_error = db.lastError().text();
        qCWarning(lcStore) << "no group of writes, each is committed on its own:" << m_error;
        // m_group stays unset, so rows written through this handle do not join anything and are
        // committed one by one.
        return false;
    }
    m_group = group;
    m_groupThread = QThread::currentThread();
    return true;
}

// Works on the calling thread's connection, so it must run in the thread that opened the group;
// both callers check m_groupThread first.
bool DatabaseManager::commitOpenGroup()
{
    m_group = nullptr;
    m_groupThread = nullptr;
    QSqlDatabase db = m_connections->connection(&m_error);
    bool committed = db.isValid() && db.commit();
    if (!committed) {
        if (db.isValid()) {
            m_error = db.lastError().text();
            db.rollback(); // whatever the failed commit left open
        }
        qCWarning(lcStore) << "group of writes not committed:" << m_error;
    } else {
        // The local variable hides the method of the same name, hence the explicit this.
        this->committed();
    }
    // Done after a failed commit as well, since the group is over either way and the waiting
    // writes must go on.
    m_groupEnded.wakeAll();
    return committed;
}

void DatabaseManager::committed()
{
    // Opening the store makes this 1; a single insert then makes it 2, and a group of fifty rows
    // 3.
    m_sync->request(++m_commits);
}

void DatabaseManager::synced(quint64 upTo)
{
    {
        QMutexLocker locker(&m_lock);
        // The count only rises. If waitUntilDurable() has already reported 7, a queued answer for
        // 5 arriving later is dropped.
        if (upTo <= m_durable)
            return;
        m_durable = upTo;
    }
    // Emitted outside the lock, so that a directly connected slot can use the store.
    emit durable(upTo);
}

quint64 DatabaseManager::lastCommit() const
{
    catchUpWithWriter();
    QMutexLocker locker(&m_lock);
    return m_commits;
}

quint64 DatabaseManager::durableCommit() const
{
    QMutexLocker locker(&m_lock);
    return m_durable;
}

bool DatabaseManager::waitUntilDurable()
{
    catchUpWithWriter();
    const quint64 upTo = lastCommit();
    bool done = false;
    velmora::StoreSync* sync = m_sync;
    // Blocks until the sync thread has run the function, which is why done can be captured by
    // reference. Calling this from the sync thread itself would deadlock.
    QMetaObject::invokeMethod(
        sync, [sync, upTo, &done] { done = sync->syncAtOnce(upTo); }, Qt::BlockingQueuedConnection);
    if (done)
        synced(upTo);
    return done;
}

bool DatabaseManager::commitGroup(velmora::StoreGroup* group)
{
    bool committed = true;
    {
        QMutexLocker locker(&m_lock);
        // An earlier write of this thread may already have ended the group. Its handle was told
        // the outcome then, so there is nothing left to commit.
        if (m_group != group || m_groupThread != QThread::currentThread())
            return true; // none open (of this handle, in this thread)
        committed = commitOpenGroup();
    }
    group->ended(committed);
    return committed;
}

int DatabaseManager::writesWaitingForGroup() const
{
    QMutexLocker locker(&m_lock);
    return m_waitingForGroup;
}

// Compares the handle only, not the thread, so the answer is the same whichever thread asks.
bool DatabaseManager::isOpenGroup(const velmora::StoreGroup* group) const
{
    QMutexLocker locker(&m_lock);
    return m_group && m_group == group;
}
