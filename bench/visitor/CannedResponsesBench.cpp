// The canned responses tree at the size of a large workgroup: filling it from the server's
// replies one by one (each category, then its texts, as the hub delivers them), and one search
// keystroke over it (filter, expand and paint). Sizes: 5,000 and 20,000 canned texts in
// categories of 50, half English, half Chinese, in a shown 320 x 600 view.
// Run: build/bench/visitor/velmora_canned_responses_bench (no rig needed; offscreen).
#include "BenchmarkOutput.h"
#include "hub/SingleApplication.h"
#include "visitor/ChatCUWWidgets.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

constexpr int kTextsPerCategory = 50;

QString textOf(int category, int text)
{
    if ((category + text) % 2 == 0)
        return QStringLiteral("Parcel %1-%2 leaves the warehouse within %3 working days")
            .arg(category)
            .arg(text)
            .arg(text % 7 + 1);
    return QStringLiteral("订单%1-%2一般在%3个工作日内发货，请耐心等候").arg(category).arg(text).arg(text % 7 + 1);
}

void fill(ChatCUWWidgets& view, int texts)
{
    for (int category = 0; category * kTextsPerCategory < texts; ++category) {
        const QString id = QString::number(category + 1);
        view.slotCUWCategoryReceived(category % 4 == 0 ? QStringLiteral("public") : QStringLiteral("mine"), id,
                                     QStringLiteral("Category %1 类别").arg(category));
        for (int text = 0; text < kTextsPerCategory; ++text)
            view.slotCUWCategoryItemReceived(id, QString::number(100000 + category * kTextsPerCategory + text),
                                             textOf(category, text));
    }
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Every reply reaches the view and the tree is shown expanded.
void BM_FillFromServerReplies(benchmark::State& state)
{
    for (auto _ : state) {
        ChatCUWWidgets view;
        view.resize(320, 600);
        view.show();
        settle();
        fill(view, int(state.range(0)));
        settle();
        view.repaint();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One keystroke of an agent typing "parcel 3" (or "发货"), then clearing it: the filter runs
// over the whole tree, the tree is expanded and painted.
void BM_SearchKeystroke(benchmark::State& state)
{
    ChatCUWWidgets view;
    view.resize(320, 600);
    view.show();
    fill(view, int(state.range(0)));
    settle();
    const QStringList typed = {QStringLiteral("p"),         QStringLiteral("pa"),
                               QStringLiteral("par"),       QStringLiteral("parc"),
                               QStringLiteral("parcel"),    QStringLiteral("parcel 3"),
                               QStringLiteral("parcel 3-"), QStringLiteral("发"),
                               QStringLiteral("发货"),      QString()};
    int next = 0;
    for (auto _ : state) {
        view.setFilterText(typed.at(next));
        view.repaint();
        next = (next + 1) % typed.size();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_FillFromServerReplies)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystroke)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    keepBenchmarkOutputInPlace(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        return 2;
    SingleApplication app(argc, argv); // no login: the local store and the hub's signals only
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
