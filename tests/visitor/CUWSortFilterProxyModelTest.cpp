// The item trees' filter: plain-text search without regard to case that keeps the ancestors
// of every match and hides the non-matching children of a matching parent.
#include "visitor/CUWSortFilterProxyModel.h"

#include <QStandardItemModel>
#include <QtTest>

namespace {

// root "Orders" > "Shipping times" > "Parcels leave within 2 days (a.k.a. [fast])"
//                                  > "Express: next day"
//               > "退货" > "七天无理由退货"
// root "Greetings" > "Hello" > "Hello, how can I help?"
void fill(QStandardItemModel& model)
{
    // Nine rows in all, six in the "Orders" branch and three in "Greetings". A row added here
    // changes the "empty shows all" list and the 9 that search() ends on.
    auto* orders = new QStandardItem("Orders");
    auto* shipping = new QStandardItem("Shipping times");
    shipping->appendRow(new QStandardItem("Parcels leave within 2 days (a.k.a. [fast])"));
    shipping->appendRow(new QStandardItem("Express: next day"));
    orders->appendRow(shipping);
    auto* returns = new QStandardItem(QString::fromUtf8("退货"));
    returns->appendRow(new QStandardItem(QString::fromUtf8("七天无理由退货")));
    orders->appendRow(returns);
    auto* greetings = new QStandardItem("Greetings");
    auto* hello = new QStandardItem("Hello");
    hello->appendRow(new QStandardItem("Hello, how can I help?"));
    greetings->appendRow(hello);
    // The model takes ownership of the top items and each item owns its children, so the whole
    // tree goes with the model.
    model.appendRow(orders);
    model.appendRow(greetings);
}

// Every visible row as "parent/child/..." paths, depth first.
QStringList visible(const QAbstractItemModel& model, const QModelIndex& parent = {}, const QString& prefix = {})
{
    // Walks through the model's own rowCount() and index(), so a row the filter hides adds neither
    // itself nor anything below it. A leaf has no rows, which ends the recursion with an empty
    // list.
    QStringList rows;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        const QString path = prefix + index.data().toString();
        rows << path;
        rows << visible(model, index, path + "/");
    }
    return rows;
}

} // namespace

class CUWSortFilterProxyModelTest : public QObject {
    Q_OBJECT

private slots:
    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        const QString parcels = "Orders/Shipping times/Parcels leave within 2 days (a.k.a. [fast])";
        // clang-format off
        QTest::newRow("empty shows all") << "" << QStringList{"Orders", "Orders/Shipping times", parcels, "Orders/Shipping times/Express: next day", QString::fromUtf8("Orders/退货"), QString::fromUtf8("Orders/退货/七天无理由退货"), "Greetings", "Greetings/Hello", "Greetings/Hello/Hello, how can I help?"};
        QTest::newRow("a leaf keeps its ancestors") << "express" << QStringList{"Orders", "Orders/Shipping times", "Orders/Shipping times/Express: next day"};
        // Only "Shipping times" contains the word. Its two children do not, so they go although
        // their parent matches.
        QTest::newRow("a parent hides its other children") << "shipping" << QStringList{"Orders", "Orders/Shipping times"};
        QTest::newRow("parent and child both match") << "HELLO" << QStringList{"Greetings", "Greetings/Hello", "Greetings/Hello/Hello, how can I help?"};
        // Read as a regular expression, the open bracket would start a set that is never closed.
        QTest::newRow("pattern characters are plain text") << "a.k.a. [" << QStringList{"Orders", "Orders/Shipping times", parcels};
        QTest::newRow("an invalid pattern is plain text") << "(a.k" << QStringList{"Orders", "Orders/Shipping times", parcels};
        // As a pattern a dot would match all nine rows. As text it is found only in the parcels
        // row, which then brings its two ancestors.
        QTest::newRow("a dot matches only a dot") << "." << QStringList{"Orders", "Orders/Shipping times", parcels};
        QTest::newRow("chinese") << QString::fromUtf8("无理由") << QStringList{"Orders", QString::fromUtf8("Orders/退货"), QString::fromUtf8("Orders/退货/七天无理由退货")};
        QTest::newRow("nothing matches") << "zzz" << QStringList{};
        // clang-format on
    }

    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        QStandardItemModel model;
        fill(model);
        CUWSortFilterProxyModel filter;
        filter.setSourceModel(&model);
        filter.setFilterText(text);
        QCOMPARE(visible(filter), shown);
        // The same filter object is cleared after each search, so rows hidden by the earlier text
        // must come back, also after "zzz" has hidden everything.
        filter.setFilterText(QString());
        QCOMPARE(visible(filter).size(), 9);
    }

    void rowsAddedLaterAreFilteredToo()
    {
        QStandardItemModel model;
        fill(model);
        CUWSortFilterProxyModel filter;
        filter.setSourceModel(&model);
        filter.setFilterText("refund");
        QCOMPARE(visible(filter), QStringList{});
        // The new row goes below "Hello" while both its ancestors are hidden, and the filter text
        // is not set again. The filter has to re-examine "Greetings" and "Hello" on the insertion
        // alone, or the match would stay out of sight.
        model.item(1)->child(0)->appendRow(new QStandardItem("Refunds take 3 days"));
        QCOMPARE(visible(filter), (QStringList{"Greetings", "Greetings/Hello", "Greetings/Hello/Refunds take 3 days"}));
    }
};

QTEST_MAIN(CUWSortFilterProxyModelTest)
#include "CUWSortFilterProxyModelTest.moc"
