/*
 * Checks how a name from outside is cut down to a plain base name and how a free name is found in
 * a folder. Rows of input and expected result feed one slot, which runs each name through
 * safeBaseName() and then safeFilePath(), so the two have to agree. The remaining slots cover the
 * length limit and the numbering of names already taken, the latter against real files in a
 * temporary folder.
 */
#include "storage/SafeFileName.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// File names from outside become plain base names inside their folder.
class SafeFileNameTest : public QObject {
    Q_OBJECT
private slots:
    void safeBaseName_data();
    void safeBaseName();
    void longNameKeepsExtension();
    void uniqueFileNameCounts();
};

void SafeFileNameTest::safeBaseName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("safe");
    // clang-format off
    QTest::newRow("plain") << "report.pdf" << "report.pdf";
    QTest::newRow("chinese") << "报告 2016.docx" << "报告 2016.docx";
    QTest::newRow("unix path") << "/etc/passwd" << "passwd";
    QTest::newRow("climbing") << "../../.bashrc" << "bashrc";
    QTest::newRow("climbing, windows") << "..\\..\\boot.ini" << "boot.ini";
    QTest::newRow("windows path") << "C:\\Users\\agent\\photo.png" << "photo.png";
    QTest::newRow("mixed separators") << "a/b\\..\\c.txt" << "c.txt";
    // Leading dots are dropped, as in the .bashrc row, so nothing is left here and the fallback
    // name "file" is expected.
    QTest::newRow("dots only") << ".." << "file";
    QTest::newRow("trailing separator") << "folder/" << "file";
    QTest::newRow("empty") << "" << "file";
    QTest::newRow("control characters") << QStringLiteral("a\nb\tc\x01.txt") << "abc.txt";
    QTest::newRow("blanks") << "  name.txt  " << "name.txt";
    QTest::newRow("inner blanks kept") << "my  holiday photo.jpg" << "my  holiday photo.jpg";
    // The slash inside "</script>" counts as a path separator, so just the text after it remains.
    QTest::newRow("script element") << "<script>alert(1)</script>.html" << "script>.html";
    QTest::newRow("quotes kept") << "it's \"fine\".txt" << "it's \"fine\".txt";
    QTest::newRow("ampersand kept") << "Tom & Jerry.txt" << "Tom & Jerry.txt";
    QTest::newRow("absolute windows path") << "\\\\server\\share\\x.doc" << "x.doc";
    QTest::newRow("drive only") << "C:" << "C:";
    QTest::newRow("hidden file") << ".profile" << "profile";
    QTest::newRow("javascript name") << "javascript:alert(1)" << "javascript:alert(1)";
    QTest::newRow("right-to-left override") << QString("photo\u202Egnp.exe") << "photognp.exe";
    QTest::newRow("zero-width space") << QString("a\u200Bb.txt") << "ab.txt";
    // The characters are joined as QChar because a hex escape runs on over following hex digits:
    // "\x7fb" would be one character, not two.
    QTest::newRow("delete and C1 controls") << QString("a" + QString(QChar(0x7f)) + "b" + QChar(0x85) + "c.txt") << "abc.txt";
    QTest::newRow("only controls") << QStringLiteral("\x01\x02") << "file";
    // Device names get an underscore in front. Case and extension do not matter, as "nul.txt"
    // shows, but the whole stem must match, so "console.txt" stays.
    QTest::newRow("device name") << "CON" << "_CON";
    QTest::newRow("device name with extension") << "nul.txt" << "_nul.txt";
    QTest::newRow("device name, numbered") << "com1.log" << "_com1.log";
    QTest::newRow("not a device name") << "console.txt" << "console.txt";
    QTest::newRow("COM0 is no device") << "COM0" << "COM0";
    QTest::newRow("non-ASCII letters") << "Ελληνικά файл ملف.txt" << "Ελληνικά файл ملف.txt";
    // clang-format on
}

void SafeFileNameTest::safeBaseName()
{
    QFETCH(QString, name);
    QFETCH(QString, safe);
    // The leading :: is needed because inside the class the plain name means this slot.
    QCOMPARE(::safeBaseName(name), safe);
    QCOMPARE(safeFilePath(QStringLiteral("/tmp/in"), name), QStringLiteral("/tmp/in/") + safe);
}

void SafeFileNameTest::longNameKeepsExtension()
{
    const QString name = QString(300, QChar(0x6587)) + QStringLiteral(".png"); // 3 bytes each in UTF-8
    const QString safe = ::safeBaseName(name);
    // The limit is in UTF-8 bytes, not characters: ".png" takes 4 of the 255, leaving room for at
    // most 83 of the 300 three-byte characters.
    QVERIFY(safe.toUtf8().size() <= 255);
    QVERIFY(safe.endsWith(QLatin1String(".png")));
}

void SafeFileNameTest::uniqueFileNameCounts()
{
    QTemporaryDir folder;
    QCOMPARE(uniqueFileName(folder.path(), QStringLiteral("a.txt")), QStringLiteral("a.txt"));
    // Opening for writing creates the empty file, and the temporary QFile closes it at the end of
    // the statement.
    QFile(folder.filePath(QStringLiteral("a.txt"))).open(QIODevice::WriteOnly);
    // The path is stripped first, so "../a.txt" collides with a.txt. Counting starts at 2, before
    // the extension.
    QCOMPARE(uniqueFileName(folder.path(), QStringLiteral("../a.txt")), QStringLiteral("a_2.txt"));
    QFile(folder.filePath(QStringLiteral("a_2.txt"))).open(QIODevice::WriteOnly);
    QCOMPARE(uniqueFilePath(folder.path(), QStringLiteral("a.txt")), folder.path() + QStringLiteral("/a_3.txt"));

    const QString longName = QString(255, QLatin1Char('x'));
    QFile(folder.filePath(longName)).open(QIODevice::WriteOnly);
    const QString next = uniqueFileName(folder.path(), longName);
    QVERIFY(next.endsWith(QLatin1String("_2")));
    // The name was already at the limit, so "_2" has to replace characters: 253 + 2 = 255.
    QCOMPARE(next.size(), 255);
}

QTEST_GUILESS_MAIN(SafeFileNameTest)
#include "SafeFileNameTest.moc"
