// The knowledge tree of a knowledge view, shown on an offscreen screen, in the GUI thread:
//   BM_GrowTree/N      the whole tree grown from N entries arriving one by one, level by level
//                      as the server answers the child queries, the event loop turning every 50
//                      entries (as when answers are read in batches); the rows laid out and painted
//   BM_SearchKeystroke/N  one keystroke in the search box over a grown tree of N entries: the
//                      filter, the expansion of what is shown, the repaint
// The entries mix English and Chinese texts over three levels (categories, child categories,
// answers). Targets: a tree of 3,000 entries in at most 100 ms, a keystroke in at most 10 ms.
// Run: QT_QPA_PLATFORM=offscreen build/bench/visitor/velmora_knowledge_tree_bench

#include "visitor/ChatKnowledgeBaseTreeView.h"
#include "visitor/KnowledgeQueryLedger.h"
#include "visitor/KnowledgeTree.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QVector>

#include <benchmark/benchmark.h>

namespace {

struct Entry {
    QString parentid, id, title, content, html;
};

// n entries: n/100 categories of ten child categories each, the rest answers spread over those.
QVector<Entry> knowledgeBase(int n)
{
    const int categories = qMax(1, n / 100);
    const int children = categories * 10;
    QVector<Entry> entries;
    int next = 1;
    const QString topics[] = {QStringLiteral("Billing"), QString::fromUtf8("退款"), QStringLiteral("Shipping"),
                              QString::fromUtf8("会员"), QStringLiteral("Accounts")};
    for (int c = 0; c < categories; ++c) {
        const QString category = QString::number(next++);
        entries.push_back({"0", category, topics[c % 5] + QString::number(c), QStringLiteral("category note"), ""});
    }
    for (int c = 0; c < children; ++c) {
        const QString child = QString::number(next++);
        entries.push_back({entries[c % categories].id, child, QString::fromUtf8("子类 %1 ").arg(c) + topics[c % 5],
                           QStringLiteral("child category"), ""});
    }
    // The answers, grouped by their child category as each child query's answer brings them.
    const int firstChild = categories;
    const int answers = n - int(entries.size());
    for (int c = 0; c < children; ++c) {
        const int count = answers / children + (c < answers % children ? 1 : 0);
        for (int a = 0; a < count; ++a) {
            const QString text = QStringLiteral("Answer %1: please wait while we check order %2 ").arg(a).arg(next) +
                QString::fromUtf8("请稍候，我们正在查询订单");
            entries.push_back({entries[firstChild + c].id, QString::number(next++),
                               QStringLiteral("How to ") + topics[(a + c) % 5] + QString::number(a), text,
                               QStringLiteral("<p>") + text + QStringLiteral("</p>")});
        }
    }
    return entries;
}

struct ShownTree {
    ShownTree() : tree(KnowledgeTree::Kind::Human, nullptr)
    {
        tree.view()->resize(400, 700);
        tree.view()->show();
        QCoreApplication::processEvents();
    }
    KnowledgeTree tree;
};

void grow(KnowledgeTree& tree, const QVector<Entry>& entries)
{
    int count = 0;
    for (const Entry& e : entries) {
        tree.addQueryResult(e.parentid, e.id, e.title, e.content, e.html);
        if (++count % 50 == 0)
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    tree.view()->viewport()->repaint();
}

void BM_GrowTree(benchmark::State& state)
{
    const QVector<Entry> entries = knowledgeBase(int(state.range(0)));
    int queries = 0;
    KnowledgeQueryLedger::of(KnowledgeQueryLedger::Kind::Human).setSender([&](const QString&) { ++queries; });
    for (auto _ : state) {
        state.PauseTiming();
        auto shown = std::make_unique<ShownTree>();
        KnowledgeQueryLedger::of(KnowledgeQueryLedger::Kind::Human).restart();
        state.ResumeTiming();
        grow(shown->tree, entries);
        state.PauseTiming();
        if (shown->tree.entryCount() != entries.size())
            state.SkipWithError("entries lost");
        shown.reset();
        state.ResumeTiming();
    }
    state.counters["entries"] = entries.size();
    state.counters["queries"] = benchmark::Counter(queries, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GrowTree)->Arg(3000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SearchKeystroke(benchmark::State& state)
{
    const QVector<Entry> entries = knowledgeBase(int(state.range(0)));
    KnowledgeQueryLedger::of(KnowledgeQueryLedger::Kind::Human).setSender([](const QString&) {});
    KnowledgeQueryLedger::of(KnowledgeQueryLedger::Kind::Human).restart();
    ShownTree shown;
    grow(shown.tree, entries);
    // Typing "order 12", then deleting it again, one keystroke per iteration.
    QStringList keystrokes;
    const QString word = QStringLiteral("order 12");
    for (int i = 1; i <= word.size(); ++i)
        keystrokes << word.left(i);
    for (int i = word.size() - 1; i >= 0; --i)
        keystrokes << word.left(i);
    int next = 0;
    for (auto _ : state) {
        shown.tree.search(keystrokes[next++ % keystrokes.size()]);
        shown.tree.view()->viewport()->repaint();
    }
    state.counters["entries"] = entries.size();
}
BENCHMARK(BM_SearchKeystroke)->Arg(3000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
