// Versions compared number by number: what is a version, and which is newer.
#include "shell/VersionCompare.h"

#include <QtTest>

// Checks the version functions from two tables. The first gives pairs of versions with their
// expected order, each compared in both directions; the second gives texts that are or are not
// versions. The last test also ties the functions together: a text that is no version has no order
// and is never newer.
class VersionCompareTest : public QObject {
    Q_OBJECT

private slots:
    void compares_data();
    void compares();
    void whatIsAVersion_data();
    void whatIsAVersion();
};

void VersionCompareTest::compares_data()
{
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("order");
    // clang-format off
    QTest::newRow("2.10 after 2.9") << "2.10" << "2.9" << 1;
    QTest::newRow("2.9 before 2.10") << "2.9" << "2.10" << -1;
    QTest::newRow("same") << "1.2.3" << "1.2.3" << 0;
    // The shorter version is filled up with zeros, so "2.1" equals "2.1.0", while "2.1.1" in the
    // next row is newer than "2.1".
    QTest::newRow("missing number is 0") << "2.1" << "2.1.0" << 0;
    QTest::newRow("longer is newer when more than 0") << "2.1.1" << "2.1" << 1;
    QTest::newRow("leading zeros") << "2.010" << "2.9" << 1;
    QTest::newRow("later build date") << "BuildVersion:20161012" << "BuildVersion:20161011" << 1;
    QTest::newRow("same build") << "BuildVersion:20161011" << "BuildVersion:20161011" << 0;
    QTest::newRow("earlier build date") << "BuildVersion:20160930" << "BuildVersion:20161011" << -1;
    QTest::newRow("bare date against the build") << "20161012" << "BuildVersion:20161011" << 1;
    QTest::newRow("blanks around") << "  BuildVersion:20170101\n" << "BuildVersion:20161011" << 1;
    // These 30-digit numbers differ in the last digit only and fit no 64-bit integer.
    QTest::newRow("numbers longer than 64 bits") << "123456789012345678901234567891" << "123456789012345678901234567890" << 1;
    // 21 digits against 20: the longer number wins although its first digit is smaller.
    QTest::newRow("more digits is more") << "100000000000000000000" << "99999999999999999999" << 1;
    // clang-format on
}

void VersionCompareTest::compares()
{
    QFETCH(QString, offered);
    QFETCH(QString, current);
    QFETCH(int, order);
    QCOMPARE(compareVersions(offered, current), std::optional<int>(order));
    // Swapping the arguments must flip the sign, 1 to -1, and leave 0 alone.
    QCOMPARE(compareVersions(current, offered), std::optional<int>(-order));
    QCOMPARE(isNewerVersion(offered, current), order > 0);
}

void VersionCompareTest::whatIsAVersion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isVersion");
    // clang-format off
    QTest::newRow("number") << "7" << true;
    QTest::newRow("dotted") << "2.10.3" << true;
    QTest::newRow("build") << "BuildVersion:20161011" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << "   " << false;
    QTest::newRow("prefix alone") << "BuildVersion:" << false;
    QTest::newRow("lower-case prefix") << "buildversion:20161011" << false;
    QTest::newRow("double dot") << "2..1" << false;
    QTest::newRow("trailing dot") << "2.1." << false;
    QTest::newRow("letter") << "v2.1" << false;
    QTest::newRow("error page") << "<html><body>502 Bad Gateway</body></html>" << false;
    // Blanks and line breaks are accepted around a version, but not inside it.
    QTest::newRow("two lines") << "2.1\n2.2" << false;
    // Unicode counts these characters as digits too, but a version takes only 0 to 9.
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("٢.١") << false;
    // clang-format on
}

void VersionCompareTest::whatIsAVersion()
{
    QFETCH(QString, text);
    QFETCH(bool, isVersion);
    QCOMPARE(isVersionText(text), isVersion);
    // "1" is a valid version, so whether there is a result depends on the text alone.
    QCOMPARE(compareVersions(text, "1").has_value(), isVersion);
    // Read as an implication: whatever is newer than "0" must be a version, while a version need
    // not be newer.
    QVERIFY(!isNewerVersion(text, "0") || isVersion);
}

QTEST_GUILESS_MAIN(VersionCompareTest)
#include "VersionCompareTest.moc"
