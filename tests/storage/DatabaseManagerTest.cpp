/*
 * Checks a local SQLite message store from two sides: through the results of its own operations
 * and through a second raw connection that shows what the file really holds. Before each test a
 * new temporary folder becomes the current directory, so the relative database names used
 * throughout stay inside it. The store asks for the agent's name through a callback that reads a
 * member of the fixture, and a test changes agent by assigning that member while the store stays
 * open. A watching file layer is installed once, before the first store opens, so that disk syncs
 * can be counted and held back.
 */
#include "storage/DatabaseManager.h"
#include "storage/StoreConnections.h"

#include "SyncWatchVfs.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>

namespace {

// A second connection on the store's file, to look at what is really stored.
class Inspector {
public:
    explicit Inspector(const QString& file)
    {
        // The connection name is fixed, so only one Inspector may live at a time. Tests that need
        // one early and another later put the first in a block of its own.
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inspector"));
        m_db.setDatabaseName(file);
        m_db.open();
    }
    ~Inspector()
    {
        m_db.close();
        // The member must let go of the connection before the name is removed. Qt warns that a
        // connection is still in use if a handle to it exists when removeDatabase runs.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("inspector"));
    }
    // Gives the first column of the first row. A failing statement and an empty result both give
    // an invalid QVariant, which reads as 0 or as an empty string after conversion.
    QVariant value(const QString& statement)
    {
        QSqlQuery query(m_db);
        if (!query.exec(statement) || !query.next())
            return QVariant();
        return query.value(0);
    }
    // The argument is pasted in after "from", so it may carry a condition too, as in "cuw where
    // username = ''". A table that does not exist also counts as 0.
    int count(const QString& table) { return value(QStringLiteral("select count(*) from ") + table).toInt(); }
    // How SQLite runs a statement: the detail texts of its query plan.
    QString queryPlan(const QString& statement)
    {
        QSqlQuery query(m_db);
        // EXPLAIN QUERY PLAN only describes the statement and does not run it, so even a delete
        // can be passed here without losing rows. The fourth column of each plan row, index 3,
        // holds the readable detail.
        query.exec(QStringLiteral("explain query plan ") + statement);
        QString details;
        while (query.next())
            details += query.value(3).toString() + QLatin1Char(';');
        return details;
    }
    // The query is a temporary that ends with this line, so its statement is finalized at once and
    // holds no lock or snapshot while the store goes on working.
    bool exec(const QString& statement) { return QSqlQuery(m_db).exec(statement); }
    // A statement that fails gives an empty list, just like one that finds no rows.
    QStringList column(const QString& statement)
    {
        QStringList values;
        QSqlQuery query(m_db);
        query.exec(statement);
        while (query.next())
            values << query.value(0).toString();
        return values;
    }

private:
    QSqlDatabase m_db;
};

// One entry of SQLite's sqlite_stmt table: how often a prepared statement has run, and whether it
// was stepped without having been reset or finished since.
struct StatementUse {
    int runs = 0;
    bool busy = false;
};

// The statements that the store's connection of this thread holds prepared: how often each
// ran, and whether it is still in the middle of a run (which would keep an old snapshot).
QHash<QString, StatementUse> storeStatements()
{
    QHash<QString, StatementUse> statements;
    for (const QString& name : QSqlDatabase::connectionNames()) {
        // Passing false keeps the lookup from opening a connection that is closed, so looking at
        // the connections does not change them.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (name == QLatin1String("inspector") || db.databaseName() != DatabaseManager::defaultFileName())
            continue;
        QSqlQuery query(db);
        // sqlite_stmt lists only the statements of the connection it is queried on, so the query
        // has to run on the store's own connection. The condition leaves out this very query,
        // which would otherwise show up as busy while its rows are read.
        query.exec(QStringLiteral("select sql, run, busy from sqlite_stmt where sql not like '%sqlite_stmt%'"));
        while (query.next())
            statements.insert(query.value(0).toString(), {query.value(1).toInt(), query.value(2).toBool()});
    }
    return statements;
}

} // namespace

// The local store: schema and seeds, each operation, isolation per agent, failures.
class DatabaseManagerTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase once, then init and cleanup around each test function and around
    // each of its data rows. A slot ending in _data fills the rows for the test of the same name.
    void initTestCase();
    void init();
    void cleanup();

    void freshFileIsCreatedAndSeeded();
    void secondStartAddsNothing();
    void deletedSeedStaysDeleted();
    void faceLookup_data();
    void faceLookup();
    void storeUsesWriteAheadLogAndIndexes();
    void storeFilesAreTheUsersAlone_data();
    void storeFilesAreTheUsersAlone();
    void connectionsBoundTheirPageCache();
    void connectionsLeaveTheDiskToTheSyncThread();
    void commitsReachTheDiskInTheSyncThread();

    void textStoredVerbatim_data();
    void textStoredVerbatim();
    void injectionLookingPeerMatchesOnlyItself();
    void chatRowColumns();
    void hasChatHistory_data();
    void hasChatHistory();
    void historiesArePerAgent();
    void oneAgentInOtherLetters_data();
    void oneAgentInOtherLetters();
    void rowsOfOtherSpellingsFoundInAnEarlierFile();
    void historyPageReadsOnlyItsRows();
    void closingDeletesOnlyTheAgentsRowsWithThePeer();
    void noteNicknameKeepsOneRow();
    void cannedResponses();
    void statementsArePreparedOnceAndLeftIdle();

    void unusableFileGivesClearResults_data();
    void unusableFileGivesClearResults();
    void failedSeedingLeavesNoTable();

private:
    // The callback captures the fixture and reads m_user when the store calls it, not when the
    // store is built. The fixture outlives the stores, which the tests hold in local variables.
    // The caller owns the result, and resetting it closes the store.
    std::unique_ptr<DatabaseManager> openStore(const QString& file = DatabaseManager::defaultFileName())
    {
        return std::make_unique<DatabaseManager>([this] { return m_user; }, file);
    }
    // Held by pointer so that each test can replace it. Destroying the QTemporaryDir removes the
    // folder and everything the test left there.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The agent name that the callback hands to an open store. Assigning it is how a test logs in
    // as somebody else.
    QString m_user;
};

// Qt Test runs this in the same thread as the tests themselves, so the sync count kept for the
// installing thread is the count for the thread that later writes the messages.
void DatabaseManagerTest::initTestCase()
{
    // Before any store opens its file: every sync is watched (and can be held).
    QVERIFY(testsupport::SyncWatchVfs::install());
}

void DatabaseManagerTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Both the store's default name and the plain "velmora.db" given to the Inspector are resolved
    // against the current directory. Without this step the tests would share one file and see each
    // other's rows.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    // Set anew each time, because several tests end with another agent logged in.
    m_user = QStringLiteral("agent1");
}

void DatabaseManagerTest::cleanup()
{
    // Step out of the folder before it is deleted. Some systems refuse to remove the current
    // directory, and relative paths would otherwise point into a folder that is gone.
    QDir::setCurrent(QDir::tempPath());
    m_dir.reset();
}

void DatabaseManagerTest::freshFileIsCreatedAndSeeded()
{
    m_user.clear(); // the store is created before the first login
    auto store = openStore();
    QVERIFY(store->isOpen());
    QVERIFY(QFile::exists(QStringLiteral("velmora.db")));
    Inspector db(QStringLiteral("velmora.db"));
    // The list must match exactly. It would also grow by sqlite_sequence if a table were declared
    // with AUTOINCREMENT, since SQLite then adds that table by itself.
    QCOMPARE(db.column(QStringLiteral("select name from sqlite_master where type = 'table' order by name")),
             QStringList({"cuw", "emotionmap", "message", "monitor_message", "notenickname"}));
    // The order of the columns matters as much as their names: rows are inserted elsewhere in
    // these tests by position, with "insert into message values (...)", and a moved column would
    // put text in the wrong place.
    QCOMPARE(db.column(QStringLiteral("select name from pragma_table_info('message') order by cid")),
             QStringList({"id", "username", "tousername", "type", "timestamp", "content", "issend"}));
    QCOMPARE(db.count(QStringLiteral("emotionmap")), 105);
    QCOMPARE(db.count(QStringLiteral("cuw")), 30);
    QCOMPARE(db.count(QStringLiteral("cuw where username = ''")), 30);

    // The same seeds read through the store. The first and last entries pin both ends of the list,
    // so a changed order or a cut list shows up even when the count is right.
    const QVector<CuwTableRow> cuw = store->cuwEntries();
    QCOMPARE(cuw.size(), 30);
    QCOMPARE(cuw.first().category, QStringLiteral("问候"));
    QCOMPARE(cuw.first().content, QStringLiteral("您好！有什么可以帮您？O(∩_∩)O~"));
    QCOMPARE(cuw.last().category, QStringLiteral("告别"));
    QCOMPARE(cuw.last().content, QStringLiteral("您的满意一直是我们的目标，如果有任何疑问欢迎您随时联系！"));
    QCOMPARE(db.column(QStringLiteral("select distinct category from cuw order by id")),
             QStringList({"问候", "询问联系方式", "感谢", "寒暄", "公司介绍", "告别"}));
}

void DatabaseManagerTest::secondStartAddsNothing()
{
    // The first store is created and destroyed within this line, so its connection is closed
    // before the second start begins.
    openStore().reset();
    auto store = openStore();
    QVERIFY(store->isOpen());
    // Seeding again would double the numbers: 60 entries here and 210 rows in emotionmap.
    QCOMPARE(store->cuwEntries().size(), 30);
    Inspector db(QStringLiteral("velmora.db"));
    QCOMPARE(db.count(QStringLiteral("emotionmap")), 105);
}

// The user's changes to the seeded entries have to survive a restart: one seed is deleted and the
// next one edited. A start that refilled missing seeds would bring the count back to 30 or restore
// the edited text.
void DatabaseManagerTest::deletedSeedStaysDeleted()
{
    {
        auto store = openStore();
        const int first = store->cuwEntries().first().id;
        QVERIFY(store->deleteCuw(first));
        // Seeds have consecutive ids, so first + 1 is the entry that moves to the front once the
        // first is gone.
        QVERIFY(store->updateCuw(first + 1, QStringLiteral("mine"), QStringLiteral("edited")));
    }
    auto store = openStore();
    const QVector<CuwTableRow> cuw = store->cuwEntries();
    QCOMPARE(cuw.size(), 29);
    QCOMPARE(cuw.first().category, QStringLiteral("mine"));
    QCOMPARE(cuw.first().content, QStringLiteral("edited"));
}

void DatabaseManagerTest::faceLookup_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("picture");
    // clang-format off
    QTest::newRow("first") << "[微笑]" << "velmora_f001.png";
    // The number in the picture name is the position of the face in three digits: the tenth is
    // f010 and the last of the 105 seeded faces is f105.
    QTest::newRow("tenth") << "[大哭]" << "velmora_f010.png";
    QTest::newRow("last") << "[公企鹅]" << "velmora_f105.png";
    QTest::newRow("unknown") << "[不存在]" << "";
    // The brackets belong to the key, so the bare word finds nothing.
    QTest::newRow("without brackets") << "微笑" << "";
    // clang-format on
}

void DatabaseManagerTest::faceLookup()
{
    QFETCH(QString, face);
    QFETCH(QString, picture);
    auto store = openStore();
    // QString compares an empty and a null string as equal, so for an unknown face the store may
    // return either.
    QCOMPARE(store->emotionPicName(face), picture);
}

void DatabaseManagerTest::storeUsesWriteAheadLogAndIndexes()
{
    auto store = openStore();
    Inspector db(QStringLiteral("velmora.db"));
    // Write-ahead logging is recorded in the database file itself, which is why a second
    // connection can ask about it. Settings such as the cache size belong to one connection and
    // are checked on that connection instead.
    QCOMPARE(db.value(QStringLiteral("pragma journal_mode")).toString(), QStringLiteral("wal"));
    // Each entry filters and sorts on the columns that one kind of store operation needs. The
    // literal values do not have to exist, since only the plan is looked at.
    const QList<QPair<QString, QString>> queries = {
        {"history", "select * from message where username = 'a' and tousername = 'b' and type = 'chat' order by id"},
        {"closing", "delete from message where username = 'a' and tousername = 'b'"},
        {"monitor", "select * from monitor_message where username = 'a' and chatsessionid = 's' order by id"},
        {"nickname", "select nickname from notenickname where agentname = 'a' and username = 'v'"},
    };
    for (const auto& query : queries) {
        const QString plan = db.queryPlan(query.second);
        // SQLite names the index in the plan when it uses one. A covering index holds all the
        // needed columns itself and is worded differently, so both forms are accepted.
        QVERIFY2(plan.contains(QLatin1String("USING INDEX")) || plan.contains(QLatin1String("USING COVERING INDEX")),
                 qPrintable(query.first + QStringLiteral(": ") + plan));
        // A temporary B-tree in the plan means that SQLite sorts the rows after finding them. Its
        // absence shows that the index already delivers them in id order.
        QVERIFY2(!plan.contains(QLatin1String("TEMP B-TREE")), qPrintable(query.first + QStringLiteral(": ") + plan));
    }
}

void DatabaseManagerTest::storeFilesAreTheUsersAlone_data()
{
    QTest::addColumn<bool>("earlierStore"); // a store, its log and its index left 0644 by an earlier run
    QTest::newRow("a new store") << false;
    QTest::newRow("an earlier store readable by all") << true;
}

// The store holds the agent's conversations: the file and the log and index SQLite keeps beside
// it are the user's alone, also when the working folder is open to others.
void DatabaseManagerTest::storeFilesAreTheUsersAlone()
{
    QFETCH(bool, earlierStore);
    // umask works for the whole process, so the old value is kept to be put back. With 022 a file
    // asked for as 0666 comes out as 0644, and the result of 0600 checked below cannot come from
    // the mask alone.
    const mode_t savedMask = ::umask(022); // the usual mask, which makes files 0644
    const QStringList files{"velmora.db", "velmora.db-wal", "velmora.db-shm"};
    if (earlierStore) {
        {
            Inspector db(files.first());
            // Creating a table makes SQLite write a real database to disk. The block then closes
            // the connection before the log and index files are placed beside it.
            QVERIFY(db.exec(QStringLiteral("create table kept (x)")));
        }
        for (const QString& file : files.mid(1)) {
            QFile empty(file); // an empty log and index, as a run that ended abruptly may leave
            QVERIFY(empty.open(QIODevice::WriteOnly));
        }
        // The modes are set outright, so the earlier files are readable by all whatever mode they
        // were created with.
        for (const QString& file : files)
            QVERIFY(::chmod(QFile::encodeName(file).constData(), 0644) == 0);
    }
    auto store = openStore();
    QVERIFY(store->isOpen());
    // A write makes sure that the log and its index are in use before their modes are read.
    QVERIFY(store->insertChatMessage(QStringLiteral("visitor1"), QStringLiteral("secret"), QStringLiteral("0")) > 0);
    ::umask(savedMask);
    // The store is still open here on purpose: SQLite normally removes the log and the index when
    // the last connection closes, and there would be nothing left to examine.
    for (const QString& file : files) {
        struct stat info { };
        QVERIFY2(::stat(QFile::encodeName(file).constData(), &info) == 0, qPrintable(file));
        // The mask drops the file type bits and the rest is printed in octal: 0100600 & 0777 is
        // 0600, which gives "velmora.db 600". The file name is part of the text so that a failure
        // tells which of the three is wrong.
        QCOMPARE(QStringLiteral("%1 %2").arg(file).arg(info.st_mode & 0777, 0, 8), QStringLiteral("%1 600").arg(file));
    }
    // After the modes were tightened, the store can still read back what it wrote.
    QCOMPARE(store->chatHistory(QStringLiteral("visitor1")).size(), 1);
}

// Each thread's connection bounds its page cache (a long run of stored messages must not fill
// SQLite's default 2 MB per connection).
void DatabaseManagerTest::connectionsBoundTheirPageCache()
{
    // Uses the connection class directly, without a DatabaseManager, because cache_size can only
    // be asked of the very connection it was set on.
    velmora::StoreConnections connections(QStringLiteral("velmora.db"));
    QString error;
    QSqlQuery query(connections.connection(&error));
    QVERIFY2(query.exec(QStringLiteral("pragma cache_size")) && query.next(), qPrintable(error));
    // A negative cache_size is an amount in KiB, so this is 512 KiB whatever the page size. A
    // positive value would count pages.
    QCOMPARE(query.value(0).toInt(), -512);
}

// A commit does not wait for the disk in the thread that made it: the store's connections append
// to the write-ahead log and neither sync nor checkpoint; the store's sync thread does both.
void DatabaseManagerTest::connectionsLeaveTheDiskToTheSyncThread()
{
    // The three settings belong together: with no sync at commit and no automatic checkpoint, a
    // commit only appends to the log, and the rest is left to the store's sync thread.
    velmora::StoreConnections connections(QStringLiteral("velmora.db"));
    QString error;
    QSqlQuery query(connections.connection(&error));
    QVERIFY2(query.exec(QStringLiteral("pragma journal_mode")) && query.next(), qPrintable(error));
    QCOMPARE(query.value(0).toString(), QStringLiteral("wal"));
    QVERIFY(query.exec(QStringLiteral("pragma synchronous")) && query.next());
    QCOMPARE(query.value(0).toInt(), 0); // OFF: no sync at the commit
    QVERIFY(query.exec(QStringLiteral("pragma wal_autocheckpoint")) && query.next());
    // Zero switches off the automatic checkpoint, which SQLite otherwise runs inside a commit once
    // the log reaches 1000 pages. The log then shrinks back into the database only when something
    // else checkpoints it.
    QCOMPARE(query.value(0).toInt(), 0);
}

// A stored message is acknowledged to the service, which then never sends it again: the store
// says when a commit is on the disk (durable), and not before. While the disk does not answer a
// sync, a write returns all the same and nothing is said durable; once it answers, the commit is
// durable with the log synced, and no sync was made in the writing thread.
void DatabaseManagerTest::commitsReachTheDiskInTheSyncThread()
{
    using testsupport::SyncWatchVfs;
    auto store = openStore();
    // Wait until the commits made while opening are durable. Otherwise a sync that belongs to the
    // schema could be taken for the sync of the message below.
    QTRY_COMPARE(store->durableCommit(), store->lastCommit()); // the schema
    // The counters run on through the whole process and include earlier tests, so only the growth
    // from here on means something.
    const long syncs = SyncWatchVfs::syncs();
    const long ownSyncs = SyncWatchVfs::syncsInInstallingThread();
    QSignalSpy durable(store.get(), &DatabaseManager::durable);
    // Hold the disk before writing. If this came after the insert, the sync thread could finish
    // first and the checks on the waiting state would fail.
    SyncWatchVfs::held() = true;
    QVERIFY(store->insertChatMessage(QStringLiteral("visitor1"), QStringLiteral("hi"), QStringLiteral("0")) > 0);
    const quint64 commit = store->lastCommit();
    // The insert has returned with its data in the log but not yet synced, which shows that the
    // writer did not wait.
    QVERIFY(SyncWatchVfs::logUnsynced());
    // The count goes up while the disk is still held, so a sync is counted when it begins. This
    // proves that the sync thread has really reached the disk, and the checks that follow do not
    // merely run ahead of it.
    QTRY_VERIFY(SyncWatchVfs::syncs() > syncs); // the sync thread waits for the disk
    QCOMPARE(store->chatHistory(QStringLiteral("visitor1")).size(), 1); // readable meanwhile
    // Commit numbers grow, so a smaller durable number means that this commit has not been
    // reported yet.
    QVERIFY(store->durableCommit() < commit);
    QVERIFY(durable.isEmpty());
    // Let the waiting sync go on. The next line polls with the event loop running, since the sync
    // completes in another thread.
    SyncWatchVfs::held() = false;
    // Compared with "at least", because a single sync can cover more than the one commit.
    QTRY_VERIFY(store->durableCommit() >= commit);
    QVERIFY(!durable.isEmpty());
    // The signal's first argument is the number of the commit that is now durable, so the last
    // signal has to reach the message's commit.
    QVERIFY(durable.last().at(0).value<quint64>() >= commit);
    QVERIFY(!SyncWatchVfs::logUnsynced());
    // No sync was added in the thread that wrote the message, so the work was done elsewhere.
    QCOMPARE(SyncWatchVfs::syncsInInstallingThread(), ownSyncs);
}

void DatabaseManagerTest::textStoredVerbatim_data()
{
    QTest::addColumn<QString>("text");
    // clang-format off
    QTest::newRow("apostrophe") << "it's";
    QTest::newRow("double quote") << "say \"hi\"";
    QTest::newRow("semicolon") << "a; b";
    // QString::arg would replace %1 and %2 if a statement were put together with it, and the text
    // would come back changed.
    QTest::newRow("percent and digit") << "100%1 done %2";
    QTest::newRow("statement") << "'); drop table message; --";
    QTest::newRow("or true") << "x' or '1'='1";
    // In a LIKE comparison, percent and underscore match other text. As a peer name they have to
    // be compared literally.
    QTest::newRow("like wildcards") << "50% _off_";
    // Holds the four placeholder forms that SQLite knows (?, :name, @p and $1), which must remain
    // plain text within a bound value.
    QTest::newRow("question mark placeholder") << "what? :name @p $1";
    QTest::newRow("chinese and emoji") << "您好 😀 [微笑]";
    QTest::newRow("line breaks") << "one\ntwo\r\nthree";
    // SQLite does not enforce a declared column length, so 5000 characters must come back uncut.
    // Each takes three bytes in UTF-8, 15,000 bytes in all.
    QTest::newRow("longer than declared") << QString(5000, QChar(0x5b57));
    QTest::newRow("empty") << "";
    // clang-format on
}

void DatabaseManagerTest::textStoredVerbatim()
{
    // The same text serves as peer, room, session, nickname and category as well as content. That
    // tests it both as a stored value and as the value that a lookup compares with.
    QFETCH(QString, text);
    auto store = openStore();
    const int chat = store->insertChatMessage(text, text, QStringLiteral("1"));
    QVERIFY(chat > 0);
    const QVector<MessageTableRow> rows = store->chatHistory(text);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().id, chat);
    QCOMPARE(rows.first().tousername, text);
    QCOMPARE(rows.first().content, text);

    QVERIFY(store->insertGroupChatMessage(text, text, QStringLiteral("0")) > 0);
    // value(0) gives a default row when the history is empty, so a lost row normally shows as a
    // failed comparison instead of an assertion on an empty vector.
    QCOMPARE(store->groupChatHistory(text).value(0).content, text);
    QVERIFY(store->insertMonitorMessage(text, text, QStringLiteral("1")) > 0);
    QCOMPARE(store->monitorHistory(text).value(0).content, text);
    QVERIFY(store->setNoteNickname(text, text));
    QCOMPARE(store->noteNickname(text), text);
    const int cuw = store->insertCuw(text, text);
    QVERIFY(cuw > 0);
    QCOMPARE(store->cuwEntries().last().content, text);

    Inspector db(QStringLiteral("velmora.db"));
    // Still five tables, so the text that reads like a drop statement was stored and not run.
    QCOMPARE(db.column(QStringLiteral("select name from sqlite_master where type = 'table' order by name")).size(), 5);
}

void DatabaseManagerTest::injectionLookingPeerMatchesOnlyItself()
{
    auto store = openStore();
    QVERIFY(store->insertChatMessage(QStringLiteral("visitor1"), QStringLiteral("hello"), QStringLiteral("0")) > 0);
    // Pasted into a quoted condition, this name would turn it into "... = 'x' or '1'='1'", which
    // holds for every row. Visitor1's message would then be listed here and deleted by the next
    // call.
    QVERIFY(store->chatHistory(QStringLiteral("x' or '1'='1")).isEmpty());
    // The delete reports success although no row matches, so the result says that the statement
    // ran and not that something was removed.
    QVERIFY(store->deleteChatMessages(QStringLiteral("x' or '1'='1")));
    QCOMPARE(store->chatHistory(QStringLiteral("visitor1")).size(), 1);
}

void DatabaseManagerTest::chatRowColumns()
{
    auto store = openStore();
    const int received =
        store->insertChatMessage(QStringLiteral("visitor1"), QStringLiteral("hi"), QStringLiteral("0"));
    // The variant for messages that already have a time: the given timestamp must be stored as it
    // is, even if it is older than that of the row before. Order follows the id, so this row still
    // comes second.
    const int transferred =
        store->insertChatMessageWithTimestamp(QStringLiteral("visitor1"), QStringLiteral("earlier"),
                                              QStringLiteral("2016-10-11 09:05:00"), QStringLiteral("1"));
    QVERIFY(transferred > received);
    const QVector<MessageTableRow> rows = store->chatHistory(QStringLiteral("visitor1"));
    QCOMPARE(rows.size(), 2);
    const MessageTableRow& first = rows.at(0);
    QCOMPARE(first.id, received);
    QCOMPARE(first.username, QStringLiteral("agent1"));
    QCOMPARE(first.tousername, QStringLiteral("visitor1"));
    QCOMPARE(first.type, QStringLiteral("chat"));
    // The store fills in the time by itself, so only the form can be checked: four-digit year,
    // then month, day, hour, minute and second in two digits each.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                .match(first.timestamp)
                .hasMatch());
    QCOMPARE(first.issend, QStringLiteral("0"));
    QCOMPARE(rows.at(1).timestamp, QStringLiteral("2016-10-11 09:05:00"));
    QCOMPARE(rows.at(1).issend, QStringLiteral("1"));

    store->insertMonitorMessage(QStringLiteral("session-7"), QStringLiteral("watched"), QStringLiteral("1"));
    const MonitorMessageTableRow monitored = store->monitorHistory(QStringLiteral("session-7")).value(0);
    QCOMPARE(monitored.chatsessionid, QStringLiteral("session-7"));
    QCOMPARE(monitored.username, QStringLiteral("agent1"));
    QCOMPARE(monitored.content, QStringLiteral("watched"));
    QCOMPARE(monitored.fromagent, QStringLiteral("1"));
}

void DatabaseManagerTest::hasChatHistory_data()
{
    QTest::addColumn<int>("chatRows");
    QTest::addColumn<bool>("expected");
    // clang-format off
    QTest::newRow("none") << 0 << false;
    // One row is not yet a history. The answer changes at two, and the rows around that limit fix
    // it from both sides.
    QTest::newRow("one") << 1 << false;
    QTest::newRow("two") << 2 << true;
    QTest::newRow("three") << 3 << true;
    // clang-format on
}

void DatabaseManagerTest::hasChatHistory()
{
    QFETCH(int, chatRows);
    QFETCH(bool, expected);
    auto store = openStore();
    const QString visitor = QStringLiteral("visitor1");
    for (int i = 0; i < chatRows; ++i)
        store->insertChatMessage(visitor, QStringLiteral("m%1").arg(i), QStringLiteral("0"));
    // Rows that must not count: group chat with the same name, another visitor,
    // another agent's chat with the same visitor.
    store->insertGroupChatMessage(visitor, QStringLiteral("g1"), QStringLiteral("0"));
    // The rows that must not count come in pairs, since two is the limit. With no chat rows, a
    // query that forgot the type, the visitor or the agent would find two and wrongly answer true.
    store->insertGroupChatMessage(visitor, QStringLiteral("g2"), QStringLiteral("0"));
    store->insertChatMessage(QStringLiteral("visitor2"), QStringLiteral("o1"), QStringLiteral("0"));
    store->insertChatMessage(QStringLiteral("visitor2"), QStringLiteral("o2"), QStringLiteral("0"));
    m_user = QStringLiteral("agent2");
    store->insertChatMessage(visitor, QStringLiteral("x1"), QStringLiteral("0"));
    store->insertChatMessage(visitor, QStringLiteral("x2"), QStringLiteral("0"));
    // Back to the first agent before asking. Under agent2 the two rows just stored would make the
    // answer true in each case.
    m_user = QStringLiteral("agent1");
    QCOMPARE(store->hasChatHistory(visitor), expected);
}

void DatabaseManagerTest::historiesArePerAgent()
{
    auto store = openStore();
    store->insertChatMessage(QStringLiteral("visitor1"), QStringLiteral("from agent1"), QStringLiteral("1"));
    store->insertGroupChatMessage(QStringLiteral("visitor1"), QStringLiteral("room text"), QStringLiteral("1"));
    store->insertMonitorMessage(QStringLiteral("s1"), QStringLiteral("agent1 watching"), QStringLiteral("0"));
    store->setNoteNickname(QStringLiteral("visitor1"), QStringLiteral("Mr. One"));
    // The store stays open across the change, which shows that it asks for the agent's name with
    // each operation and keeps no copy from its opening.
    m_user = QStringLiteral("agent2");
    store->insertChatMessage(QStringLiteral("visitor1"), QStringLiteral("from agent2"), QStringLiteral("1"));
    QCOMPARE(store->chatHistory(QStringLiteral("visitor1")).size(), 1);
    QCOMPARE(store->chatHistory(QStringLiteral("visitor1")).first().content, QStringLiteral("from agent2"));
    // Nothing was stored under agent2 for this session or as a nickname, so an answer here could
    // only be agent1's row.
    QVERIFY(store->monitorHistory(QStringLiteral("s1")).isEmpty());
    QCOMPARE(store->noteNickname(QStringLiteral("visitor1")), QString());
    m_user = QStringLiteral("agent1");
    const QVector<MessageTableRow> own = store->chatHistory(QStringLiteral("visitor1"));
    QCOMPARE(own.size(), 1);
    QCOMPARE(own.first().content, QStringLiteral("from agent1"));
    QCOMPARE(store->groupChatHistory(QStringLiteral("visitor1")).size(), 1);
    QCOMPARE(store->monitorHistory(QStringLiteral("s1")).size(), 1);
    QCOMPARE(store->noteNickname(QStringLiteral("visitor1")), QStringLiteral("Mr. One"));
}

void DatabaseManagerTest::oneAgentInOtherLetters_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("capital") << "agent1" << "Agent1";
    QTest::newRow("all capitals") << "Agent1" << "AGENT1";
    // Lower-casing alone does not join these two: full-width letters are Unicode characters of
    // their own, and only folding the width as well maps them to plain ASCII ones.
    QTest::newRow("full-width letters") << "agent1" << QString::fromUtf8("ａｇｅｎｔ１");
}

// One agent to the server, whatever letters the login was typed in: each login reads back every
// row the other stored (chat, group chat, monitored chat, note nickname); another agent's stay apart.
void DatabaseManagerTest::oneAgentInOtherLetters()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    auto store = openStore();
    m_user = first;
    store->insertChatMessage(QStringLiteral("visitor1"), QStringLiteral("before"), QStringLiteral("0"));
    store->insertGroupChatMessage(QStringLiteral("room1"), QStringLiteral("room before"), QStringLiteral("1"));
    store->insertMonitorMessage(QStringLiteral("s1"), QStringLiteral("watched before"), QStringLiteral("0"));
    store->setNoteNickname(QStringLiteral("visitor1"), QStringLiteral("Mr. One"));
    // A row of a different agent lies between the two writes, so a lookup that joined too many
    // names would show up in the list of contents below.
    m_user = QStringLiteral("agent2");
    store->insertChatMessage(QStringLiteral("visitor1"), QStringLiteral("another agent"), QStringLiteral("0"));
    m_user = second;
    store->insertChatMessage(QStringLiteral("visitor1"), QStringLiteral("after"), QStringLiteral("1"));
    // Both spellings are tried after all rows are stored, so each one has to find what was written
    // under the other as well as its own.
    for (const QString& login : {first, second}) {
        m_user = login;
        QStringList contents;
        for (const MessageTableRow& row : store->chatHistory(QStringLiteral("visitor1")))
            contents << row.content;
        QCOMPARE(contents, QStringList({"before", "after"}));
        QCOMPARE(store->chatHistoryPage(QStringLiteral("visitor1"), 10).size(), 2);
        QVERIFY(store->hasChatHistory(QStringLiteral("visitor1")));
        QCOMPARE(store->groupChatHistory(QStringLiteral("room1")).size(), 1);
        QCOMPARE(store->monitorHistory(QStringLiteral("s1")).size(), 1);
        QCOMPARE(store->noteNickname(QStringLiteral("visitor1")), QStringLiteral("Mr. One"));
    }
    // The loop ends with the second spelling logged in, so this delete runs under it. The next
    // check logs in with the first spelling and must find its rows gone too.
    QVERIFY(store->deleteChatMessages(QStringLiteral("visitor1")));
    m_user = first;
    QVERIFY(store->chatHistory(QStringLiteral("visitor1")).isEmpty());
    m_user = QStringLiteral("agent2");
    QCOMPARE(store->chatHistory(QStringLiteral("visitor1")).size(), 1);
}

// A file written while each spelling kept rows of its own: the store, opened, finds them all
// under the agent's name as the server compares it.
void DatabaseManagerTest::rowsOfOtherSpellingsFoundInAnEarlierFile()
{
    // Opened once and closed only to create the tables, so that rows can be put into them by hand.
    openStore().reset();
    {
        Inspector db(QStringLiteral("velmora.db"));
        // The NULL id lets SQLite assign the next one. The rows go in directly through the second
        // connection, since the store would save the agent's name in its common form.
        QVERIFY(db.exec(QStringLiteral("insert into message values (NULL, 'Agent1', 'visitor1', 'chat', "
                                       "'2026-01-01 09:00:00', 'typed Agent1', '0')")));
        QVERIFY(db.exec(QStringLiteral("insert into message values (NULL, 'agent1', 'visitor1', 'chat', "
                                       "'2026-01-01 09:01:00', 'typed agent1', '1')")));
        QVERIFY(db.exec(QStringLiteral("insert into monitor_message values (NULL, 'AGENT1', 's1', "
                                       "'2026-01-01 09:00:00', 'watched', '0')")));
        QVERIFY(db.exec(QStringLiteral("insert into notenickname values (NULL, 'Agent1', 'visitor1', 'Mr. One', "
                                       "'2026-01-01 09:00:00')")));
        QVERIFY(db.exec(QStringLiteral("insert into message values (NULL, 'agent2', 'visitor1', 'chat', "
                                       "'2026-01-01 09:02:00', 'another agent', '0')")));
        // user_version is an integer in the file header that SQLite leaves to the application and
        // starts at 0. It is set back because the opening above already treated the file as
        // current.
        QVERIFY(db.exec(QStringLiteral("pragma user_version = 0"))); // as such a file was left
    }
    m_user = QStringLiteral("Agent1");
    auto store = openStore();
    QStringList contents;
    for (const MessageTableRow& row : store->chatHistory(QStringLiteral("visitor1")))
        contents << row.content;
    // Both spellings appear in the order of their ids. Rows sorted or grouped by the agent's
    // spelling would not reliably give this order.
    QCOMPARE(contents, QStringList({"typed Agent1", "typed agent1"}));
    QCOMPARE(store->monitorHistory(QStringLiteral("s1")).size(), 1);
    QCOMPARE(store->noteNickname(QStringLiteral("visitor1")), QStringLiteral("Mr. One"));
    m_user = QStringLiteral("agent2");
    QCOMPARE(store->chatHistory(QStringLiteral("visitor1")).size(), 1);
}

// A transcript opens with a page of the latest rows: of 10,000 rows with one visitor (and 200 with
// another, among them), a page of 200 holds the latest 200 in order, the page before it the 200
// before; reading it takes the steps that reading a history of 200 takes (newest first through
// the index, stopped by the bound limit; no sort).
void DatabaseManagerTest::historyPageReadsOnlyItsRows()
{
    auto store = openStore();
    {
        Inspector db(QStringLiteral("velmora.db"));
        // The recursive query counts x from 1 to 10200. Every 51st row goes to visitor2, which
        // makes 10200 / 51 = 200 rows and leaves 10,000 for visitor1. The table is empty before,
        // so the ids equal x.
        QVERIFY(
            db.exec(QStringLiteral("insert into message (username, tousername, type, timestamp, content, issend) "
                                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < 10200) "
                                   "select 'agent1', case when x % 51 = 0 then 'visitor2' else 'visitor1' end, 'chat', "
                                   "'2026-12-15 10:00:00', 'row ' || x, '0' from n")));
        QCOMPARE(db.count(QStringLiteral("message")), 10200);
        // Takes the text of the store's own statement, so the plan tested is the plan the store
        // gets. The literals replace the question marks from left to right: agent, peer, type, the
        // id to stay below and the limit.
        QString statement = DatabaseManager::historyPageStatement();
        for (const char* value : {"'agent1'", "'visitor1'", "'chat'", "9000", "200"})
            statement.replace(statement.indexOf(QLatin1Char('?')), 1, QLatin1String(value));
        const QString plan = db.queryPlan(statement);
        QVERIFY2(plan.contains(QLatin1String("USING INDEX message_by_peer")), qPrintable(plan));
        QVERIFY2(!plan.contains(QLatin1String("TEMP B-TREE")), qPrintable(plan));
    }
    QStringList ofFirst; // what the rows of visitor1 hold, in order
    for (int x = 1; x <= 10200; ++x)
        if (x % 51 != 0)
            ofFirst << QStringLiteral("row %1").arg(x);
    // Guards the expected list itself before the pages are compared with slices of it.
    QCOMPARE(ofFirst.size(), 10000);
    const auto contents = [](const QVector<MessageTableRow>& rows) {
        QStringList texts;
        for (const MessageTableRow& row : rows)
            texts << row.content;
        return texts;
    };
    // The statement's steps so far (SQLite counts them per prepared statement).
    const auto steps = [] {
        qint64 total = 0;
        for (const QString& name : QSqlDatabase::connectionNames()) {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            // The Inspector uses the same file name but was closed with its block above, so the
            // connections left to match are the store's.
            if (db.databaseName() != DatabaseManager::defaultFileName())
                continue;
            QSqlQuery query(db);
            // The percent sign after "where" bridges the placeholders, whose names in the kept
            // text may differ. The pattern is tied to the start of the statement, so this query,
            // which begins with "select nstep", does not count itself.
            query.exec(QStringLiteral("select nstep, nsort from sqlite_stmt where sql like "
                                      "'select id, username, tousername, type, timestamp, content, issend "
                                      "from message where%order by id desc limit%'"));
            while (query.next()) {
                total += query.value(0).toLongLong();
                // nsort counts sorts. Returning -1 makes the difference to an earlier reading zero
                // or negative, and the later check that both differences are above zero then
                // fails.
                if (query.value(1).toInt() != 0)
                    return qint64(-1); // sorted
            }
        }
        return total;
    };

    const qint64 start = steps();
    const QVector<MessageTableRow> latest = store->chatHistoryPage(QStringLiteral("visitor1"), 200);
    const qint64 ofLong = steps() - start;
    // The statement reads from the newest row down, yet the page is returned oldest first: entries
    // 9800 to 9999 of the expected list.
    QCOMPARE(contents(latest), ofFirst.mid(10000 - 200));
    QCOMPARE(latest.first().tousername, QStringLiteral("visitor1"));
    // The id given is an exclusive upper bound, so passing the first row of one page gives the
    // page before it with no row twice: entries 9600 to 9799.
    const QVector<MessageTableRow> before = store->chatHistoryPage(QStringLiteral("visitor1"), 200, latest.first().id);
    QCOMPARE(contents(before), ofFirst.mid(10000 - 400, 200));
    // With the bound at id 3 only ids 1 and 2 remain, and the page is simply shorter than the
    // limit.
    const QVector<MessageTableRow> oldest = store->chatHistoryPage(QStringLiteral("visitor1"), 200, 3);
    QCOMPARE(contents(oldest), (QStringList{"row 1", "row 2"}));
    QVERIFY(store->chatHistoryPage(QStringLiteral("visitor1"), 200, 1).isEmpty());
    // The visitor has chat rows only, so the group page must stay empty although the name matches.
    QVERIFY(store->groupChatHistoryPage(QStringLiteral("visitor1"), 200).isEmpty());

    // A new starting point, because the other pages read since the first measurement have added
    // steps of their own.
    const qint64 middle = steps();
    const QVector<MessageTableRow> whole = store->chatHistoryPage(QStringLiteral("visitor2"), 200);
    const qint64 ofShort = steps() - middle;
    QCOMPARE(whole.size(), 200);
    QVERIFY2(ofShort > 0 && ofLong > 0, "no steps counted");
    // Allows a tenth more: if the short history took 2,000 steps, the page of the long one may
    // take up to 2,200. Walking through all 10,000 rows would go far beyond that.
    QVERIFY2(ofLong <= ofShort + ofShort / 10,
             qPrintable(QStringLiteral("200 of 10,000 rows: %1 steps, 200 of 200: %2").arg(ofLong).arg(ofShort)));
}

void DatabaseManagerTest::closingDeletesOnlyTheAgentsRowsWithThePeer()
{
    auto store = openStore();
    store->insertChatMessage(QStringLiteral("visitor1"), QStringLiteral("chat"), QStringLiteral("0"));
    store->insertGroupChatMessage(QStringLiteral("visitor1"), QStringLiteral("group"), QStringLiteral("0"));
    store->insertChatMessage(QStringLiteral("visitor2"), QStringLiteral("other visitor"), QStringLiteral("0"));
    // The monitored session carries the same text as the peer's name, so a delete that also
    // reached the monitor table would take this row with it.
    store->insertMonitorMessage(QStringLiteral("visitor1"), QStringLiteral("monitored"), QStringLiteral("0"));
    m_user = QStringLiteral("agent2");
    store->insertChatMessage(QStringLiteral("visitor1"), QStringLiteral("other agent"), QStringLiteral("0"));
    m_user = QStringLiteral("agent1");

    QVERIFY(store->deleteChatMessages(QStringLiteral("visitor1")));
    QVERIFY(store->chatHistory(QStringLiteral("visitor1")).isEmpty());
    // One call removes both the chat and the group rows kept under the peer's name.
    QVERIFY(store->groupChatHistory(QStringLiteral("visitor1")).isEmpty());
    QCOMPARE(store->chatHistory(QStringLiteral("visitor2")).size(), 1);
    QCOMPARE(store->monitorHistory(QStringLiteral("visitor1")).size(), 1);
    QVERIFY(store->deleteChatMessages(QStringLiteral("visitor1"))); // nothing left: still ran
    m_user = QStringLiteral("agent2");
    QCOMPARE(store->chatHistory(QStringLiteral("visitor1")).size(), 1);
}

void DatabaseManagerTest::noteNicknameKeepsOneRow()
{
    auto store = openStore();
    QCOMPARE(store->noteNickname(QStringLiteral("visitor1")), QString());
    // An empty nickname is a valid value, and storing it already creates the row. The two calls
    // that follow have to change this row and not add others.
    QVERIFY(store->setNoteNickname(QStringLiteral("visitor1"), QString()));
    QVERIFY(store->setNoteNickname(QStringLiteral("visitor1"), QStringLiteral("老客户")));
    Inspector db(QStringLiteral("velmora.db"));
    // Changing the nickname is expected to leave the row's timestamp as it was, so it is read
    // before the last change and compared after it.
    const QString stamp = db.value(QStringLiteral("select timestamp from notenickname")).toString();
    QVERIFY(store->setNoteNickname(QStringLiteral("visitor1"), QStringLiteral("VIP")));
    QCOMPARE(store->noteNickname(QStringLiteral("visitor1")), QStringLiteral("VIP"));
    QCOMPARE(db.count(QStringLiteral("notenickname")), 1);
    QCOMPARE(db.value(QStringLiteral("select timestamp from notenickname")).toString(), stamp);
    QCOMPARE(db.value(QStringLiteral("select agentname from notenickname")).toString(), QStringLiteral("agent1"));
}

void DatabaseManagerTest::cannedResponses()
{
    m_user = QStringLiteral("agent1");
    auto store = openStore();
    const int id = store->insertCuw(QStringLiteral("mine"), QStringLiteral("one moment please"));
    QVERIFY(id > 0);
    m_user = QStringLiteral("agent2");
    QVector<CuwTableRow> rows = store->cuwEntries(); // read whole, whoever stored them
    // The 30 seeds and the one new entry. The list is not limited to the agent who asks.
    QCOMPARE(rows.size(), 31);
    QCOMPARE(rows.last().id, id);
    QCOMPARE(rows.last().username, QStringLiteral("agent1"));
    // Agent2 changes and then deletes an entry that agent1 stored, so these operations go by the
    // id alone.
    QVERIFY(store->updateCuw(id, QStringLiteral("mine2"), QStringLiteral("two moments")));
    rows = store->cuwEntries();
    QCOMPARE(rows.last().category, QStringLiteral("mine2"));
    QCOMPARE(rows.last().content, QStringLiteral("two moments"));
    QVERIFY(store->deleteCuw(id));
    QCOMPARE(store->cuwEntries().size(), 30);
    QVERIFY(store->deleteCuw(id)); // nothing to delete: still ran
}

// A stored message costs one run of one prepared statement, not a new preparation; no
// statement stays in the middle of a run once its operation has returned.
void DatabaseManagerTest::statementsArePreparedOnceAndLeftIdle()
{
    auto store = openStore();
    for (int i = 0; i < 40; ++i) {
        QVERIFY(store->insertChatMessage(QStringLiteral("visitor1"), QStringLiteral("hello"), QStringLiteral("0")) > 0);
        QVERIFY(store->insertGroupChatMessage(QStringLiteral("room1"), QStringLiteral("hi"), QStringLiteral("1")) > 0);
        QVERIFY(store->insertMonitorMessage(QStringLiteral("s1"), QStringLiteral("m"), QStringLiteral("0")) > 0);
    }
    QVERIFY(store->setNoteNickname(QStringLiteral("visitor1"), QStringLiteral("one")));
    QVERIFY(store->setNoteNickname(QStringLiteral("visitor1"), QStringLiteral("two")));
    // Reading takes just the first row. If the statement were not reset afterwards, it would stay
    // in mid-run and appear as busy below.
    QCOMPARE(store->noteNickname(QStringLiteral("visitor1")), QStringLiteral("two")); // reads one row of the result
    QVERIFY(store->hasChatHistory(QStringLiteral("visitor1")));

    const QHash<QString, StatementUse> statements = storeStatements();
    // The toolkit names the placeholders in the text that SQLite keeps: compare the start.
    const auto runs = [&](const char* start) {
        QList<int> counts;
        for (auto it = statements.begin(); it != statements.end(); ++it)
            if (it.key().startsWith(QLatin1String(start)))
                counts << it.value().runs;
        return counts;
    };
    // Chat and group messages share one insert: 40 rounds with one of each make 80 runs. A
    // statement prepared anew for each message would show a count of 1.
    QCOMPARE(runs("insert into message values"), QList<int>{80});
    QCOMPARE(runs("insert into monitor_message values"), QList<int>{40});
    for (auto it = statements.begin(); it != statements.end(); ++it)
        QVERIFY2(!it.value().busy, qPrintable(it.key()));

    // What another connection writes is seen at once by the next read.
    Inspector db(QStringLiteral("velmora.db"));
    // In write-ahead mode a statement left in mid-run keeps seeing the database as it was when it
    // began, and the read that follows would still return "two".
    QVERIFY(db.exec(QStringLiteral("update notenickname set nickname = 'three'")));
    QCOMPARE(store->noteNickname(QStringLiteral("visitor1")), QStringLiteral("three"));
}

void DatabaseManagerTest::unusableFileGivesClearResults_data()
{
    QTest::addColumn<QString>("file");
    // Root ignores permission bits, so these are files no one can use.
    // clang-format off
    QTest::newRow("folder missing") << "no/such/folder/velmora.db";
    // The path goes through an ordinary file, so the name behind it can neither be opened nor
    // created.
    QTest::newRow("folder is a regular file") << "plain-file/velmora.db";
    QTest::newRow("file is a folder") << "a-folder";
    // SQLite looks at the file header at the first real access and not when opening, so the store
    // has to run a statement before it can notice this case.
    QTest::newRow("not a database") << "garbage.db";
    // clang-format on
}

void DatabaseManagerTest::unusableFileGivesClearResults()
{
    QFETCH(QString, file);
    {
        // The block closes both files before the store starts, so all 4096 bytes are written by
        // then.
        QFile plain(QStringLiteral("plain-file"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        QFile garbage(QStringLiteral("garbage.db"));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(4096, 'x'));
    }
    QVERIFY(QDir().mkdir(QStringLiteral("a-folder")));
    auto store = openStore(file);
    QVERIFY(!store->isOpen());
    QVERIFY(!store->errorString().isEmpty());
    // Successful inserts return ids above zero, so -1 cannot be mistaken for one. The other calls
    // answer false, an empty string or an empty list.
    QCOMPARE(store->insertChatMessage(QStringLiteral("v"), QStringLiteral("c"), QStringLiteral("1")), -1);
    QCOMPARE(store->insertChatMessageWithTimestamp(QStringLiteral("v"), QStringLiteral("c"),
                                                   QStringLiteral("2016-10-11 09:05:00"), QStringLiteral("1")),
             -1);
    QCOMPARE(store->insertGroupChatMessage(QStringLiteral("r"), QStringLiteral("c"), QStringLiteral("1")), -1);
    QCOMPARE(store->insertMonitorMessage(QStringLiteral("s"), QStringLiteral("c"), QStringLiteral("1")), -1);
    QCOMPARE(store->insertCuw(QStringLiteral("k"), QStringLiteral("c")), -1);
    QVERIFY(!store->deleteChatMessages(QStringLiteral("v")));
    QVERIFY(!store->updateCuw(1, QStringLiteral("k"), QStringLiteral("c")));
    QVERIFY(!store->deleteCuw(1));
    QVERIFY(!store->setNoteNickname(QStringLiteral("v"), QStringLiteral("n")));
    QCOMPARE(store->noteNickname(QStringLiteral("v")), QString());
    QCOMPARE(store->emotionPicName(QStringLiteral("[微笑]")), QString());
    QVERIFY(store->chatHistory(QStringLiteral("v")).isEmpty());
    QVERIFY(store->groupChatHistory(QStringLiteral("r")).isEmpty());
    QVERIFY(store->monitorHistory(QStringLiteral("s")).isEmpty());
    QVERIFY(store->cuwEntries().isEmpty());
    QVERIFY(!store->hasChatHistory(QStringLiteral("v")));
    // What was there is left as it was.
    QFile garbage(QStringLiteral("garbage.db"));
    // Reads the bytes back: a store that replaced or initialized the unusable file would have
    // changed them.
    QVERIFY(garbage.open(QIODevice::ReadOnly));
    QCOMPARE(garbage.readAll(), QByteArray(4096, 'x'));
}

// A file on which one table cannot be created: nothing of the schema is left behind,
// so a later start on a repaired file seeds everything.
void DatabaseManagerTest::failedSeedingLeavesNoTable()
{
    {
        Inspector db(QStringLiteral("velmora.db"));
        // SQLite keeps tables and views in one namespace, so this view takes the name that the
        // store needs for its cuw table.
        QVERIFY(db.exec(QStringLiteral("create view cuw as select 1 as x")));
    }
    auto store = openStore();
    QVERIFY(!store->isOpen());
    // Close the store first, so that the check sees the file as the failed start left it.
    store.reset();
    Inspector db(QStringLiteral("velmora.db"));
    QCOMPARE(db.column(QStringLiteral("select name from sqlite_master where type = 'table'")), QStringList());
    // Only the view made above remains. This listing covers every kind of entry, so no index was
    // left behind either.
    QCOMPARE(db.column(QStringLiteral("select name from sqlite_master")), QStringList({"cuw"}));
}

// Supplies a main function with a QCoreApplication and no display. The tests that wait for the
// sync thread need its event processing. The generated moc code is included below because the
// class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(DatabaseManagerTest)
#include "DatabaseManagerTest.moc"
