// The received messages of a burst, taken one call each (StoredBurst::receive): the rows reach the
// disk in one commit of the store's writer thread, handed over when the GUI thread's work drains,
// and each acknowledgement goes only once that commit is on the disk (the store syncs in a thread
// of its own; the GUI thread does not wait), in arrival order. A row the store refuses owes
// nothing; a commit the store refuses acknowledges nothing; a message without a row is
// acknowledged behind those owed before it. The drain is a signal: the burst is one of its
// subscribers, and every subscriber runs.
#include "StoreCommitHook.h"
#include "SyncWatchVfs.h"

#include "hub/PendingGuiWork.h"
#include "hub/StoredBurst.h"
#include "storage/DatabaseManager.h"
#include "storage/StoreGroup.h"

#include <QDir>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <memory>
#include <vector>

using velmora::PendingGuiWork;
using velmora::StoredBurst;
using velmora::StoreGroup;
using testsupport::SyncWatchVfs;

namespace {

// Rows of the message table as a connection of its own sees them: the committed ones.
int committedRows()
{
    int rows = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        db.setDatabaseName(DatabaseManager::defaultFileName());
        QSqlQuery query(db);
        if (db.open() && query.exec(QStringLiteral("select count(*) from message")) && query.next())
            rows = query.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    return rows;
}

// Refuses every commit of the store's connections, its writer's among them, while it lives (the
// library turns a refused commit into a rollback).
struct CommitRefusal {
    explicit CommitRefusal(DatabaseManager* store) : refusing(&CommitRefusal::hook, nullptr, store) {}
    static int hook(void*) { return 1; }
    testsupport::StoreCommitHook refusing;
};

int countCommit(void* commits)
{
    ++*static_cast<int*>(commits);
    return 0;
}

} // namespace

class StoredBurstTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DatabaseManager> m_store;
    std::unique_ptr<PendingGuiWork> m_work;
    std::unique_ptr<StoredBurst> m_burst;
    QStringList m_acknowledged; // the acknowledgements sent, in order
    qint64 m_now = 0; // the burst's clock, in milliseconds

    // Message `n`: its row written as `kind` says ("stored", "refused" by the store, "none" to
    // write), its acknowledgement naming it.
    void receive(int n, const QString& kind)
    {
        std::function<int(StoreGroup&)> store;
        if (kind == QLatin1String("stored"))
            store = [n](StoreGroup& group) {
                return group.insertChatMessage(QStringLiteral("v1"), QStringLiteral("m%1").arg(n), QStringLiteral("0"));
            };
        else if (kind == QLatin1String("refused"))
            store = [](StoreGroup&) { return -1; };
        m_burst->receive(store, [this, n] { m_acknowledged << QString::number(n); });
    }

private slots:
    void initTestCase()
    {
        // Before any store opens its file: every sync is watched (and can be held).
        QVERIFY(SyncWatchVfs::install());
    }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(QDir::setCurrent(m_dir->path()));
        m_store = std::make_unique<DatabaseManager>([] { return QStringLiteral("agent1"); });
        QVERIFY(m_store->isOpen());
        m_work = std::make_unique<PendingGuiWork>(this);
        m_now = 0;
        m_burst = std::make_unique<StoredBurst>(m_store.get(), *m_work, [this] { return m_now; });
        m_acknowledged.clear();
    }
    void cleanup()
    {
        m_burst.reset();
        m_work.reset();
        m_store.reset();
        QVERIFY(QDir::setCurrent(QDir::tempPath()));
        m_dir.reset();
    }

    void aBurstIsAcknowledgedWhenItsCommitDrains_data()
    {
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("refuseCommit");
        QTest::addColumn<QStringList>("atOnce");
        QTest::addColumn<QStringList>("afterDrain");
        QTest::addColumn<int>("rows");
        const QStringList none;
        QTest::newRow("rows wait for the commit") << QStringList{"stored", "stored", "stored"} << false << none
                                                  << QStringList{"0", "1", "2"} << 3;
        QTest::newRow("a refused commit acknowledges nothing")
            << QStringList{"stored", "stored"} << true << none << none << 0;
        QTest::newRow("a refused row owes nothing") << QStringList{"stored", "refused", "stored"} << false << none
                                                    << QStringList{"0", "2"} << 2;
        QTest::newRow("no row: behind those owed") << QStringList{"stored", "none", "stored"} << false << none
                                                   << QStringList{"0", "1", "2"} << 2;
        QTest::newRow("no row and no group: at once")
            << QStringList{"none", "none"} << false << QStringList{"0", "1"} << QStringList{"0", "1"} << 0;
    }

    // The acknowledgements sent before the GUI thread's work drains, and after; the rows kept.
    void aBurstIsAcknowledgedWhenItsCommitDrains()
    {
        QFETCH(QStringList, messages);
        QFETCH(bool, refuseCommit);
        QFETCH(QStringList, atOnce);
        QFETCH(QStringList, afterDrain);
        QFETCH(int, rows);
        std::unique_ptr<CommitRefusal> refusal(refuseCommit ? new CommitRefusal(m_store.get()) : nullptr);
        for (int n = 0; n < messages.size(); ++n)
            receive(n, messages.at(n));
        QCOMPARE(m_acknowledged, atOnce);
        QCOMPARE(committedRows(), 0);
        QSignalSpy drains(m_work.get(), &PendingGuiWork::drained);
        m_work->post(0, [] {});
        QTRY_COMPARE(drains.count(), 1); // the burst heard it first
        QTRY_COMPARE(m_acknowledged, afterDrain); // once the commit is on the disk
        refusal.reset();
        QCOMPARE(committedRows(), rows);
    }

    // The burst is not the drain's only subscriber: another one connected after it runs as well,
    // and the burst's commit runs all the same.
    void everySubscriberOfTheDrainRuns()
    {
        int heard = 0;
        connect(m_work.get(), &PendingGuiWork::drained, this, [&heard] { ++heard; });
        for (int n = 0; n < 3; ++n)
            m_work->post(0, [this, n] { receive(n, QStringLiteral("stored")); });
        QTRY_COMPARE(m_acknowledged, (QStringList{"0", "1", "2"}));
        QCOMPARE(heard, 1);
        QCOMPARE(committedRows(), 3);
    }

    // The rows of the received messages are written and committed by the store's writer thread:
    // the GUI thread's connection commits nothing, while the rows are stored and acknowledged.
    void theGuiThreadNeitherInsertsNorCommits()
    {
        int guiCommits = 0;
        const testsupport::StoreCommitHook watch(&countCommit, &guiCommits); // this thread's connection
        for (int n = 0; n < 3; ++n)
            m_work->post(0, [this, n] { receive(n, QStringLiteral("stored")); });
        QTRY_COMPARE(m_acknowledged, (QStringList{"0", "1", "2"}));
        QCOMPARE(guiCommits, 0);
        QCOMPARE(committedRows(), 3);
    }

    // When the agent leaves, the work still queued is run at once (runAll) and the burst settles:
    // its messages are committed, on the disk and acknowledged before settle returns.
    void workRunAtOnceIsCommittedAndAcknowledged()
    {
        for (int n = 0; n < 4; ++n)
            m_work->post(0, [this, n] { receive(n, QStringLiteral("stored")); });
        m_work->runAll();
        m_burst->settle();
        QCOMPARE(m_acknowledged, (QStringList{"0", "1", "2", "3"}));
        QCOMPARE(committedRows(), 4);
    }

    // A group is committed once it is maxAgeMs old, counted from its first row: messages that come
    // less than maxAgeMs apart do not keep it open (nor their acknowledgements waiting) for longer.
    void aGroupGoesOnceItIsOldEnough()
    {
        const qint64 step = StoredBurst::maxAgeMs * 3 / 5; // 30 ms apart
        receive(0, QStringLiteral("stored"));
        m_now += step;
        receive(1, QStringLiteral("stored"));
        QCOMPARE(m_burst->owedCount(), std::size_t(2)); // 30 ms old: open
        m_now += step;
        receive(2, QStringLiteral("stored")); // 60 ms old: committed
        QCOMPARE(m_burst->owedCount(), std::size_t(0));
        QTRY_COMPARE(m_acknowledged, (QStringList{"0", "1", "2"}));
        QCOMPARE(committedRows(), 3);
        // The next group counts from its own first row.
        m_now += step;
        receive(3, QStringLiteral("stored"));
        m_now += step;
        receive(4, QStringLiteral("stored"));
        QCOMPARE(m_burst->owedCount(), std::size_t(2));
    }

    // The acknowledgements wait for their rows to be on the disk, and the GUI thread does not wait
    // meanwhile: while the disk does not answer a sync, the commit has returned, the event loop
    // runs and no acknowledgement goes; once it answers they go, each with every write of the
    // store's log synced, and no sync was made in the GUI thread. What must follow them (an answer
    // to a visitor) goes right after them.
    void acknowledgementsWaitForTheDisk()
    {
        QTRY_COMPARE(m_store->durableCommit(), m_store->lastCommit()); // the schema
        const long syncs = SyncWatchVfs::syncs();
        const long guiSyncs = SyncWatchVfs::syncsInInstallingThread();
        QStringList unsyncedAtAcknowledgement;
        SyncWatchVfs::held() = true;
        for (int n = 0; n < 3; ++n) {
            m_burst->receive(
                [n](StoreGroup& group) {
                    return group.insertChatMessage(QStringLiteral("v1"), QStringLiteral("m%1").arg(n),
                                                   QStringLiteral("0"));
                },
                [this, n, &unsyncedAtAcknowledgement] {
                    if (SyncWatchVfs::logUnsynced())
                        unsyncedAtAcknowledgement << QString::number(n);
                    m_acknowledged << QString::number(n);
                });
        }
        m_burst->afterAcknowledgements([this] { m_acknowledged << QStringLiteral("answer"); });
        QCOMPARE(m_burst->owedCount(), std::size_t(0)); // handed to the writer
        QTRY_COMPARE(committedRows(), 3);
        QTRY_VERIFY(SyncWatchVfs::syncs() > syncs); // the sync thread waits for the disk
        QSignalSpy drains(m_work.get(), &PendingGuiWork::drained);
        m_work->post(0, [] {});
        QTRY_COMPARE(drains.count(), 1); // the GUI thread's event loop runs
        QCOMPARE(m_acknowledged, QStringList());
        QCOMPARE(m_burst->waitingCount(), std::size_t(4));
        SyncWatchVfs::held() = false;
        QTRY_COMPARE(m_acknowledged, (QStringList{"0", "1", "2", "answer"}));
        QCOMPARE(unsyncedAtAcknowledgement, QStringList());
        QCOMPARE(SyncWatchVfs::syncsInInstallingThread(), guiSyncs);
        QCOMPARE(m_burst->waitingCount(), std::size_t(0));
    }

    // The acknowledgements of a commit made durable run inside one call of the burst's hand-over,
    // once the commit is on the disk.
    void durableAcknowledgementsGoInOneHandOver()
    {
        std::vector<int> sendsPerHandOver;
        bool unsyncedAtHandOver = false;
        m_burst->handOverWith([this, &sendsPerHandOver, &unsyncedAtHandOver](const std::function<void()>& sends) {
            unsyncedAtHandOver = unsyncedAtHandOver || SyncWatchVfs::logUnsynced();
            const int before = m_acknowledged.size();
            sends();
            sendsPerHandOver.push_back(m_acknowledged.size() - before);
        });
        for (int n = 0; n < 5; ++n)
            receive(n, QStringLiteral("stored"));
        m_burst->afterAcknowledgements([this] { m_acknowledged << QStringLiteral("answer"); });
        QTRY_COMPARE(m_acknowledged, (QStringList{"0", "1", "2", "3", "4", "answer"}));
        QCOMPARE(sendsPerHandOver, std::vector<int>{6});
        QVERIFY(!unsyncedAtHandOver);
        m_burst->handOverWith({});
    }

    // A group that reaches its count is committed, and acknowledged, without waiting for a drain.
    void aFullGroupGoesWithoutADrain()
    {
        for (int n = 0; n < int(StoredBurst::maxOwed); ++n)
            receive(n, QStringLiteral("stored"));
        QCOMPARE(m_burst->owedCount(), std::size_t(0));
        QTRY_COMPARE(m_acknowledged.size(), int(StoredBurst::maxOwed));
        QCOMPARE(committedRows(), int(StoredBurst::maxOwed));
    }
};

QTEST_GUILESS_MAIN(StoredBurstTest)
#include "StoredBurstTest.moc"
