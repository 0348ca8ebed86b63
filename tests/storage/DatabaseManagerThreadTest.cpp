/*
 * Runs one DatabaseManager from two threads and checks that no row is lost, stored twice or
 * returned out of order. init() moves each test into a fresh directory before the test builds its
 * store. The first test lets a worker and the test's own thread insert at the same time, then
 * counts what both left behind. The second uses one short-lived thread after another on the same
 * store.
 */
#include "storage/DatabaseManager.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

// The store used at once from a worker thread (as the connection thread stores
// incoming messages) and from the GUI thread (sent messages, history reads).
class DatabaseManagerThreadTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void workerWritesWhileGuiReadsAndWrites();
    void laterWorkerThreadsStillStore();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

const int kWorkerRows = 400;

} // namespace

void DatabaseManagerThreadTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void DatabaseManagerThreadTest::workerWritesWhileGuiReadsAndWrites()
{
    DatabaseManager store([] { return QStringLiteral("agent1"); });
    QVERIFY(store.isOpen());
    const QString visitor = QStringLiteral("visitor1");

    // A failing QVERIFY would return only from the lambda, so the worker counts its failures and
    // the test thread checks the count after wait().
    std::atomic<int> workerFailures{0};
    std::unique_ptr<QThread> worker(QThread::create([&] {
        for (int i = 0; i < kWorkerRows; ++i) {
            if (store.insertChatMessage(visitor, QStringLiteral("in %1").arg(i), QStringLiteral("0")) <= 0)
                ++workerFailures;
            if (store.insertMonitorMessage(QStringLiteral("s1"), QStringLiteral("m %1").arg(i), QStringLiteral("0")) <=
                0)
                ++workerFailures;
        }
    }));
    worker->start();

    int guiRows = 0;
    int lastSeen = 0;
    // The second condition guarantees at least 50 GUI rows even if the worker finishes first.
    while (!worker->isFinished() || guiRows < 50) {
        QVERIFY(store.insertChatMessage(visitor, QStringLiteral("out %1").arg(guiRows), QStringLiteral("1")) > 0);
        ++guiRows;
        const int seen = store.chatHistory(visitor).size();
        QVERIFY2(seen >= lastSeen, "a read lost rows that an earlier read saw");
        // Rows this thread has inserted must show in its very next read, whatever the worker has
        // added meanwhile.
        QVERIFY(seen >= guiRows);
        lastSeen = seen;
        store.hasChatHistory(visitor);
    }
    worker->wait();
    QCOMPARE(workerFailures.load(), 0);

    const QVector<MessageTableRow> rows = store.chatHistory(visitor);
    QCOMPARE(rows.size(), kWorkerRows + guiRows);
    QSet<QString> contents;
    int previousId = 0;
    for (const MessageTableRow& row : rows) {
        QVERIFY(row.id > previousId);
        previousId = row.id;
        contents.insert(row.content);
    }
    // Each thread numbers its own texts, so all are distinct, and a row stored twice would make
    // the set smaller than the list.
    QCOMPARE(contents.size(), rows.size());
    for (int i = 0; i < kWorkerRows; ++i)
        QVERIFY(contents.contains(QStringLiteral("in %1").arg(i)));
    QCOMPARE(store.monitorHistory(QStringLiteral("s1")).size(), kWorkerRows);
}

// Each login starts a new connection thread; the store serves each of them.
void DatabaseManagerThreadTest::laterWorkerThreadsStillStore()
{
    DatabaseManager store([] { return QStringLiteral("agent1"); });
    for (int login = 0; login < 3; ++login) {
        int id = 0;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            id = store.insertChatMessage(QStringLiteral("visitor1"), QStringLiteral("login %1").arg(login),
                                         QStringLiteral("0"));
        }));
        worker->start();
        // id and login are captured by reference, so the thread must end before they are read or
        // go out of scope.
        worker->wait();
        QVERIFY(id > 0);
    }
    QCOMPARE(store.chatHistory(QStringLiteral("visitor1")).size(), 3);
}

QTEST_GUILESS_MAIN(DatabaseManagerThreadTest)
#include "DatabaseManagerThreadTest.moc"
