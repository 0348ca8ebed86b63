// The floors of src/, bottom to top: storage, workgroup, hub, basics, composer, the four panes
// (chat, visitor, collab, quality) and shell. A file may include its own folder and the floors
// below it; the panes never include each other. Each breach is printed as file:line, so the
// message names every include to mend. No CMakeLists.txt under src/ may speak of a "cycle"
// between libraries either: the libraries link only downwards.

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

namespace {

const QString sourceRoot = QStringLiteral(VELMORA_SRC_DIR);

// The floor of each top folder of src/.
const QHash<QString, int>& floors()
{
    static const QHash<QString, int> table = {
        {QStringLiteral("storage"), 0}, {QStringLiteral("workgroup"), 1}, {QStringLiteral("hub"), 2},
        {QStringLiteral("basics"), 3},  {QStringLiteral("composer"), 4},  {QStringLiteral("chat"), 5},
        {QStringLiteral("visitor"), 5}, {QStringLiteral("collab"), 5},    {QStringLiteral("quality"), 5},
        {QStringLiteral("shell"), 6}};
    return table;
}

QString topFolder(const QString& relativePath)
{
    return relativePath.section(QLatin1Char('/'), 0, 0);
}

// May a file of folder `from` include a header of folder `to`?
bool mayInclude(const QString& from, const QString& to)
{
    return from == to || floors().value(to) < floors().value(from);
}

QStringList sourceFiles()
{
    QStringList files;
    QDirIterator it(sourceRoot, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

} // namespace

class IncludeFloorsTest : public QObject {
    Q_OBJECT

private slots:
    void everyFolderHasAFloor();
    void floorRule_data();
    void floorRule();
    void includesLookDownOrStay();
    void noCycleNoteInCMake();
};

// A new top folder needs its place in the table before anything can be said of its includes.
void IncludeFloorsTest::everyFolderHasAFloor()
{
    const QStringList folders = QDir(sourceRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY(!folders.isEmpty());
    for (const QString& folder : folders)
        QVERIFY2(floors().contains(folder), qPrintable(QStringLiteral("src/%1 has no floor").arg(folder)));
}

void IncludeFloorsTest::floorRule_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("own folder") << "chat" << "chat" << true;
    QTest::newRow("pane to composer") << "visitor" << "composer" << true;
    QTest::newRow("pane to basics") << "collab" << "basics" << true;
    QTest::newRow("basics to hub") << "basics" << "hub" << true;
    QTest::newRow("shell to a pane") << "shell" << "quality" << true;
    QTest::newRow("pane to pane") << "chat" << "visitor" << false;
    QTest::newRow("pane to shell") << "quality" << "shell" << false;
    QTest::newRow("composer to a pane") << "composer" << "chat" << false;
    QTest::newRow("basics to composer") << "basics" << "composer" << false;
    QTest::newRow("hub to basics") << "hub" << "basics" << false;
    QTest::newRow("storage to hub") << "storage" << "hub" << false;
}

void IncludeFloorsTest::floorRule()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, allowed);
    QCOMPARE(mayInclude(from, to), allowed);
}

// Every `#include "folder/..."` of src/ (a bare "Header.h" is the file's own folder).
void IncludeFloorsTest::includesLookDownOrStay()
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([a-z]+)/[^\"]+\""));
    QStringList breaches;
    int includesSeen = 0;
    for (const QString& path : sourceFiles()) {
        const QString relative = QDir(sourceRoot).relativeFilePath(path);
        const QString folder = topFolder(relative);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        int lineNumber = 0;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine());
            ++lineNumber;
            const QRegularExpressionMatch match = include.match(line);
            if (!match.hasMatch() || !floors().contains(match.captured(1)))
                continue;
            ++includesSeen;
            if (!mayInclude(folder, match.captured(1)))
                breaches << QStringLiteral("src/%1:%2: %3").arg(relative).arg(lineNumber).arg(line.trimmed());
        }
    }
    QVERIFY(includesSeen > 0);
    QVERIFY2(breaches.isEmpty(), qPrintable(QStringLiteral("%1 includes go up or across:\n%2")
                                                .arg(breaches.size())
                                                .arg(breaches.join(QLatin1Char('\n')))));
}

void IncludeFloorsTest::noCycleNoteInCMake()
{
    QStringList notes;
    QDirIterator it(sourceRoot, {QStringLiteral("CMakeLists.txt")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        int lineNumber = 0;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine());
            ++lineNumber;
            if (line.contains(QLatin1String("cycle"), Qt::CaseInsensitive))
                notes << QStringLiteral("src/%1:%2").arg(QDir(sourceRoot).relativeFilePath(path)).arg(lineNumber);
        }
    }
    QVERIFY2(notes.isEmpty(), qPrintable(QStringLiteral("libraries said to link in a cycle:\n%1")
                                             .arg(notes.join(QLatin1Char('\n')))));
}

QTEST_GUILESS_MAIN(IncludeFloorsTest)
#include "IncludeFloorsTest.moc"
