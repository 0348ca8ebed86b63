// The pager of a records page as a table: the count as the server sends it, the pages it
// makes, and where each button leads and which buttons can be pressed there.
#include "composer/RecordPager.h"

#include <QtTest>

class RecordPagerTest : public QObject {
    Q_OBJECT
private slots:
    void counts_data();
    void counts();
    void walkingThroughThePages();
    void beforeAnyCount();
    void nothingChosen();
};

void RecordPagerTest::counts_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("older"); // on the first page
    // clang-format off
    QTest::newRow("no records") << "0" << 1 << "all 0 msg, curpage 1/1" << false;
    QTest::newRow("one record") << "1" << 1 << "all 1 msg, curpage 1/1" << false;
    QTest::newRow("ten records are one page") << "10" << 1 << "all 10 msg, curpage 1/1" << false;
    QTest::newRow("eleven records") << "11" << 2 << "all 11 msg, curpage 1/2" << true;
    QTest::newRow("twenty-five records") << "25" << 3 << "all 25 msg, curpage 1/3" << true;
    QTest::newRow("not a number") << "many" << 1 << "all 0 msg, curpage 1/1" << false;
    QTest::newRow("empty") << "" << 1 << "all 0 msg, curpage 1/1" << false;
    QTest::newRow("negative") << "-5" << 1 << "all 0 msg, curpage 1/1" << false;
    QTest::newRow("blanks around") << " 30 " << 3 << "all 30 msg, curpage 1/3" << true;
    // clang-format on
}

void RecordPagerTest::counts()
{
    QFETCH(QString, count);
    QFETCH(int, pages);
    QFETCH(QString, label);
    QFETCH(bool, older);
    RecordPager pager;
    pager.start();
    pager.setCount(count);
    QCOMPARE(pager.pageCount(), pages);
    QCOMPARE(pager.label(QStringLiteral("all %1 msg, curpage %2/%3")), label);
    QCOMPARE(pager.canGoOlder(), older);
    QVERIFY(!pager.canGoNewer());
    QVERIFY(pager.canGoFirst());
    QCOMPARE(pager.fromIndex(), QStringLiteral("0"));
}

void RecordPagerTest::walkingThroughThePages()
{
    RecordPager pager;
    pager.start();
    pager.setCount(QStringLiteral("25"));
    pager.olderPage();
    QCOMPARE(pager.fromIndex(), QStringLiteral("10"));
    QCOMPARE(pager.currentPage(), 2);
    QVERIFY(pager.canGoOlder());
    QVERIFY(pager.canGoNewer());
    pager.olderPage();
    QCOMPARE(pager.fromIndex(), QStringLiteral("20"));
    QCOMPARE(pager.label(QStringLiteral("%1: %2/%3")), QStringLiteral("25: 3/3"));
    QVERIFY(!pager.canGoOlder()); // the last page
    pager.olderPage();
    QCOMPARE(pager.offset(), 20);
    pager.newerPage();
    QCOMPARE(pager.offset(), 10);
    QVERIFY(pager.canGoOlder());
    pager.firstPage();
    QCOMPARE(pager.offset(), 0);
    QVERIFY(!pager.canGoNewer());
    QVERIFY(pager.canGoOlder()); // more than one page
    pager.newerPage();
    QCOMPARE(pager.offset(), 0); // never below the newest page
}

void RecordPagerTest::beforeAnyCount()
{
    RecordPager pager;
    pager.start();
    QVERIFY(!pager.hasCount());
    QCOMPARE(pager.pageCount(), 0);
    QCOMPARE(pager.label(QStringLiteral("all %1 msg, curpage %2/%3")), QString());
    QVERIFY(pager.canGoOlder()); // the server answers nothing beyond the last page
    pager.olderPage();
    QCOMPARE(pager.fromIndex(), QStringLiteral("10"));
    // A count that arrives later applies to the page shown.
    pager.setCount(QStringLiteral("12"));
    QCOMPARE(pager.label(QStringLiteral("%1: %2/%3")), QStringLiteral("12: 2/2"));
    QVERIFY(!pager.canGoOlder());
    // Choosing records again forgets the count.
    pager.start();
    QVERIFY(!pager.hasCount());
    QCOMPARE(pager.offset(), 0);
}

void RecordPagerTest::nothingChosen()
{
    RecordPager pager;
    QVERIFY(!pager.canGoFirst());
    QVERIFY(!pager.canGoOlder());
    QVERIFY(!pager.canGoNewer());
    pager.start();
    pager.setCount(QStringLiteral("40"));
    pager.olderPage();
    pager.stop();
    QVERIFY(!pager.isStarted());
    QCOMPARE(pager.offset(), 0);
    QVERIFY(!pager.canGoOlder());
}

QTEST_GUILESS_MAIN(RecordPagerTest)
#include "RecordPagerTest.moc"
