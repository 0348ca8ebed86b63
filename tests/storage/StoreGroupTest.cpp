// A group of the store's writes: the rows written through its handle reach the disk in one commit,
// and only those. A commit the store refuses is reported as such (to the caller and to the
// handle's listener) and keeps none of the group's rows; a write that is not the group's is never
// taken back with them: made meanwhile in the group's thread it commits the group first, made in
// another thread it waits for the group's end. The store's commits are refused through SQLite's
// commit hook on its connection of this thread.
#include "StoreCommitHook.h"

#include "storage/DatabaseManager.h"
#include "storage/StoreGroup.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <vector>

using velmora::StoreGroup;

namespace {

// Rows of `table` as a connection of its own sees them: the committed ones.
int committed(const QString& table, const QString& where = QStringLiteral("1"))
{
    int rows = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        db.setDatabaseName(DatabaseManager::defaultFileName());
        QSqlQuery query(db);
        if (db.open() && query.exec(QStringLiteral("select count(*) from %1 where %2").arg(table, where)) &&
            query.next())
            rows = query.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    return rows;
}

// Refuses the next `refusals` commits of the store's connections of this thread (the library
// turns a refused commit into a rollback) and counts every commit.
struct CommitRefusal {
    int refusals = 0;
    int commits = 0;

    static int hook(void* self)
    {
        auto* refusal = static_cast<CommitRefusal*>(self);
        ++refusal->commits;
        if (refusal->refusals == 0)
            return 0;
        --refusal->refusals;
        return 1;
    }
    testsupport::StoreCommitHook hooked{&CommitRefusal::hook, this};
};

using Write = std::function<bool(DatabaseManager&)>;

} // namespace

Q_DECLARE_METATYPE(Write)

class StoreGroupTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DatabaseManager> m_store;
    std::vector<bool> m_ended; // what the handle's listener heard

    std::unique_ptr<StoreGroup> group()
    {
        return std::make_unique<StoreGroup>(m_store.get(), [this](bool committed) { m_ended.push_back(committed); });
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(QDir::setCurrent(m_dir->path()));
        m_store = std::make_unique<DatabaseManager>([] { return QStringLiteral("agent1"); });
        QVERIFY(m_store->isOpen());
        m_ended.clear();
    }
    void cleanup()
    {
        m_store.reset();
        QVERIFY(QDir::setCurrent(QDir::tempPath()));
        m_dir.reset();
    }

    // Another connection sees none of the group's rows before the commit and all of them after;
    // the group's own thread sees them at once. Without a group each write is committed on its own.
    void aGroupIsKeptWhenItCommits()
    {
        auto burst = group();
        QVERIFY(burst->commit()); // none open: nothing to do
        QVERIFY(m_ended.empty());
        QVERIFY(burst->open());
        QVERIFY(burst->open()); // already open: the same group
        QVERIFY(burst->isOpen());
        QVERIFY(burst->insertChatMessage(QStringLiteral("v1"), QStringLiteral("one"), QStringLiteral("0")) > 0);
        QVERIFY(burst->insertMonitorMessage(QStringLiteral("s1"), QStringLiteral("two"), QStringLiteral("0")) > 0);
        QCOMPARE(m_store->chatHistory(QStringLiteral("v1")).size(), 1);
        QCOMPARE(committed(QStringLiteral("message")), 0);
        QCOMPARE(committed(QStringLiteral("monitor_message")), 0);
        QVERIFY(burst->commit());
        QVERIFY(!burst->isOpen());
        QCOMPARE(m_ended, std::vector<bool>{true});
        QCOMPARE(committed(QStringLiteral("message")), 1);
        QCOMPARE(committed(QStringLiteral("monitor_message")), 1);
        QVERIFY(burst->insertChatMessage(QStringLiteral("v1"), QStringLiteral("three"), QStringLiteral("0")) > 0);
        QCOMPARE(committed(QStringLiteral("message")), 2); // no group: on its own
    }

    // A refused commit is a failure, told to the caller and to the listener, and keeps none of the
    // group's rows; the next group is kept.
    void aRefusedCommitIsReportedAndKeepsNothing()
    {
        auto burst = group();
        {
            CommitRefusal refusal;
            refusal.refusals = 1;
            QVERIFY(burst->open());
            QVERIFY(burst->insertChatMessage(QStringLiteral("v1"), QStringLiteral("one"), QStringLiteral("0")) > 0);
            QVERIFY(burst->insertMonitorMessage(QStringLiteral("s1"), QStringLiteral("two"), QStringLiteral("0")) > 0);
            QVERIFY(!burst->commit());
            QCOMPARE(refusal.commits, 1);
        }
        QVERIFY(!burst->isOpen());
        QCOMPARE(m_ended, std::vector<bool>{false});
        QCOMPARE(committed(QStringLiteral("message")), 0);
        QCOMPARE(committed(QStringLiteral("monitor_message")), 0);
        QVERIFY(m_store->chatHistory(QStringLiteral("v1")).isEmpty());

        QVERIFY(burst->open());
        QVERIFY(burst->insertChatMessage(QStringLiteral("v1"), QStringLiteral("again"), QStringLiteral("0")) > 0);
        QVERIFY(burst->commit());
        QCOMPARE(m_ended, (std::vector<bool>{false, true}));
        QCOMPARE(committed(QStringLiteral("message")), 1);
    }

    void aWriteOutsideTheGroupIsNeverTakenBack_data()
    {
        QTest::addColumn<Write>("write");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("rows");
        const auto sent = [](DatabaseManager& s) {
            return s.insertChatMessage(QStringLiteral("v1"), QStringLiteral("the agent's reply"), QStringLiteral("1")) >
                0;
        };
        const auto monitored = [](DatabaseManager& s) {
            return s.insertMonitorMessage(QStringLiteral("s9"), QStringLiteral("whisper"), QStringLiteral("1")) > 0;
        };
        const auto room = [](DatabaseManager& s) {
            return s.insertGroupChatMessage(QStringLiteral("room"), QStringLiteral("hi all"), QStringLiteral("1")) > 0;
        };
        const auto closed = [](DatabaseManager& s) { return s.deleteChatMessages(QStringLiteral("old")); };
        const auto nickname = [](DatabaseManager& s) {
            return s.setNoteNickname(QStringLiteral("v1"), QStringLiteral("Ann"));
        };
        const auto canned = [](DatabaseManager& s) {
            return s.insertCuw(QStringLiteral("greetings"), QStringLiteral("hello")) > 0;
        };
        // clang-format off
        QTest::newRow("the agent's sent message") << Write(sent) << "message" << "content = 'the agent''s reply'" << 1;
        QTest::newRow("a monitored chat's row") << Write(monitored) << "monitor_message" << "content = 'whisper'" << 1;
        QTest::newRow("a room message") << Write(room) << "message" << "type = 'groupchat'" << 1;
        QTest::newRow("a closed chat's rows deleted") << Write(closed) << "message" << "tousername = 'old'" << 0;
        QTest::newRow("a note nickname") << Write(nickname) << "notenickname" << "nickname = 'Ann'" << 1;
        QTest::newRow("a canned response") << Write(canned) << "cuw" << "content = 'hello'" << 1;
        // clang-format on
    }

    // A group is open with a received row; a write that is not the group's comes meanwhile, in the
    // group's thread; the group's commit is refused. The other write is reported stored and is
    // stored; the group's row is gone, and its listener heard so before the other write returned.
    void aWriteOutsideTheGroupIsNeverTakenBack()
    {
        QFETCH(Write, write);
        QFETCH(QString, table);
        QFETCH(QString, where);
        QFETCH(int, rows);
        QVERIFY(m_store->insertChatMessage(QStringLiteral("old"), QStringLiteral("earlier chat"), QStringLiteral("0")) >
                0);
        auto burst = group();
        CommitRefusal refusal;
        QVERIFY(burst->open());
        QVERIFY(burst->insertChatMessage(QStringLiteral("v1"), QStringLiteral("received"), QStringLiteral("0")) > 0);
        refusal.refusals = 1; // the group's commit
        QVERIFY(write(*m_store));
        QCOMPARE(m_ended, std::vector<bool>{false});
        QVERIFY(!burst->isOpen());
        burst->commit(); // whatever is still open ends
        QCOMPARE(committed(table, where), rows);
        QCOMPARE(committed(QStringLiteral("message"), QStringLiteral("content = 'received'")), 0);
        QCOMPARE(m_ended, std::vector<bool>{false});
    }

    // The same, the group's commit allowed: it is committed before the other write, and both are kept.
    void aWriteOutsideTheGroupCommitsItFirst()
    {
        auto burst = group();
        QVERIFY(burst->open());
        QVERIFY(burst->insertChatMessage(QStringLiteral("v1"), QStringLiteral("received"), QStringLiteral("0")) > 0);
        int sentRowsWhenEnded = -1;
        StoreGroup watched(m_store.get(), [&](bool) {
            sentRowsWhenEnded = committed(QStringLiteral("message"), QStringLiteral("issend = '1'"));
        });
        QVERIFY(watched.open()); // another handle's group: the first one is committed
        QCOMPARE(m_ended, std::vector<bool>{true});
        QVERIFY(m_store->insertChatMessage(QStringLiteral("v1"), QStringLiteral("reply"), QStringLiteral("1")) > 0);
        QCOMPARE(sentRowsWhenEnded, 0); // told before the other write ran
        QCOMPARE(committed(QStringLiteral("message")), 2);
        QVERIFY(!watched.isOpen());
    }

    // Another thread's write while a group is open waits for its end (it is seen waiting) and never
    // joins it: the group's end wakes it, and a refused commit keeps it.
    void anotherThreadsWriteWaitsForTheGroup()
    {
        auto burst = group();
        CommitRefusal refusal;
        QVERIFY(burst->open());
        QVERIFY(burst->insertChatMessage(QStringLiteral("v1"), QStringLiteral("received"), QStringLiteral("0")) > 0);
        int id = 0;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            id = m_store->insertChatMessage(QStringLiteral("v2"), QStringLiteral("other"), QStringLiteral("1"));
        }));
        worker->start();
        // The other thread is seen waiting for the group before the group ends; its end wakes it.
        QTRY_COMPARE(m_store->writesWaitingForGroup(), 1);
        QCOMPARE(id, 0);
        refusal.refusals = 1;
        const bool refused = !burst->commit();
        QVERIFY2(worker->wait(QDeadlineTimer(30000)), "the group's end did not wake the waiting write");
        QCOMPARE(m_store->writesWaitingForGroup(), 0);
        QVERIFY(refused);
        QVERIFY(id > 0);
        QCOMPARE(committed(QStringLiteral("message"), QStringLiteral("content = 'other'")), 1);
        QCOMPARE(committed(QStringLiteral("message"), QStringLiteral("content = 'received'")), 0);
    }
};

QTEST_GUILESS_MAIN(StoreGroupTest)
#include "StoreGroupTest.moc"
