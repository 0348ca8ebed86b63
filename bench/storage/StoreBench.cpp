// Local store throughput:
//   BM_InsertChatMessage   one stored message per iteration (items/s = inserts/s)
//   BM_ChatHistory         one visitor's history read from a 1,000,000-row message table
// Run: build/bench/storage/velmora_storage_bench [--benchmark_filter=...]

#include "storage/DatabaseManager.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A million rows over 10 agents with 1000 visitors each leave 100 rows for each pair of agent and
// visitor.
const int kTableRows = 1000000;
const int kAgents = 10;
const int kVisitorsPerAgent = 1000; // so each visitor has 100 rows

QString visitorName(int n)
{
    return QStringLiteral("visitor%1").arg(n);
}

// Fills the message table of a fresh store through a connection of its own, in one
// transaction: rows spread round-robin over the agents and their visitors, as a
// long-used workstation would hold them.
void fillMessages(const QString& file)
{
    {
        // The inner block ends the life of db and query before removeDatabase runs, as Qt wants no
        // connection or query object left on a name being removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("filler"));
        db.setDatabaseName(file);
        db.open();
        QSqlQuery query(db);
        // SQLite would otherwise commit each insert by itself, which takes far longer for a
        // million rows.
        query.exec(QStringLiteral("begin"));
        query.prepare(QStringLiteral("insert into message values (NULL, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kTableRows; ++i) {
            // Row 12345 goes to agent5 and, by 1234 % 1000, to visitor234. The visitor number
            // moves on after ten rows, so the rows of one pair lie 10000 apart.
            query.bindValue(0, QStringLiteral("agent%1").arg(i % kAgents));
            query.bindValue(1, visitorName((i / kAgents) % kVisitorsPerAgent));
            query.bindValue(2, i % 7 == 0 ? QStringLiteral("groupchat") : QStringLiteral("chat"));
            query.bindValue(3, QStringLiteral("2016-10-11 09:05:00"));
            query.bindValue(4, QStringLiteral("message text number %1, about as long as a usual line of chat").arg(i));
            query.bindValue(5, QString::number(i % 2));
            query.exec();
        }
        QSqlQuery(db).exec(QStringLiteral("commit"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("filler"));
}

// dir stands before store, so the store is destroyed first and its folder is removed after that.
struct LargeStore {
    QTemporaryDir dir;
    std::unique_ptr<DatabaseManager> store;

    LargeStore()
    {
        const QString file = dir.filePath(QStringLiteral("velmora.db"));
        // This temporary ends at the semicolon, before the filler connection opens the same file.
        DatabaseManager([] { return QString(); }, file); // creates the schema
        fillMessages(file);
        store = std::make_unique<DatabaseManager>([] { return QStringLiteral("agent3"); }, file);
    }
};

LargeStore& largeStore()
{
    // Built at the first call and shared by the two read benchmarks, so the rows are written once,
    // and not at all when the filter leaves both out.
    static LargeStore instance;
    return instance;
}

void BM_InsertChatMessage(benchmark::State& state)
{
    QTemporaryDir dir;
    DatabaseManager store([] { return QStringLiteral("agent1"); }, dir.filePath(QStringLiteral("velmora.db")));
    const QString content = QStringLiteral("您好，请问有什么可以帮您？ a usual line of chat text");
    int n = 0;
    for (auto _ : state) {
        const int id = store.insertChatMessage(visitorName(n++ % 100), content, QStringLiteral("1"));
        if (id < 0)
            state.SkipWithError("insert failed");
    }
    state.SetItemsProcessed(state.iterations());
}
// Real time is measured because waiting for the disk does not count as CPU time.
BENCHMARK(BM_InsertChatMessage)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ChatHistory(benchmark::State& state)
{
    // Fetched before the loop, which keeps the one-time fill out of the timing.
    DatabaseManager& store = *largeStore().store;
    int n = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = store.chatHistory(visitorName(n++ % kVisitorsPerAgent)).size();
        benchmark::DoNotOptimize(rows);
    }
    // The counter shows the row count of the last read only.
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ChatHistory)->Unit(benchmark::kMillisecond);

void BM_HasChatHistory(benchmark::State& state)
{
    DatabaseManager& store = *largeStore().store;
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.hasChatHistory(visitorName(n++ % kVisitorsPerAgent)));
}
BENCHMARK(BM_HasChatHistory)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
