// The floors of src/, bottom to top: storage, the workgroup protocol's core, its agent tools, the
// hub, the widget basics, the composer, the four panes (chat, visitor, collab, quality) and the
// shell. A file may include its own folder and the floors below it, and a library may link its own
// folder's libraries and the floors below it; the panes never include or link one another. The
// build holds the same floors (cmake/VelmoraFloors.cmake); this test reads them out of the sources,
// so that a breach is named as file:line whatever form it takes:
// - an include in either form, "folder/Header.h" or <folder/Header.h>, or by a relative path
//   ("../visitor/Header.h");
// - a link line (target_link_libraries of any CMakeLists.txt of src/, PUBLIC, PRIVATE or
//   INTERFACE, over several lines, inside a generator expression).
// The chat intake's library is widget-free inside its floor: its files include no header of
// QtWidgets and no header of the chat workspace (the hub's application object, a QApplication,
// brings QtWidgets to its include path, so the compiler alone would not say so).

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <QVector>

namespace {

const QString sourceRoot = QStringLiteral(VELMORA_SRC_DIR);
const QString qtWidgetsRoot = QStringLiteral(VELMORA_QTWIDGETS_DIR);

// The rank of each floor folder of src/; the panes share theirs.
const QHash<QString, int>& floors()
{
    static const QHash<QString, int> table = {
        {QStringLiteral("storage"), 0},  {QStringLiteral("workgroup/core"), 1}, {QStringLiteral("workgroup/tools"), 2},
        {QStringLiteral("hub"), 3},      {QStringLiteral("basics"), 4},         {QStringLiteral("composer"), 5},
        {QStringLiteral("chat"), 6},     {QStringLiteral("visitor"), 6},        {QStringLiteral("collab"), 6},
        {QStringLiteral("quality"), 6},  {QStringLiteral("shell"), 7}};
    return table;
}

// The floor folder that a path relative to src/ lies in ("hub/handlers/X.h" -> "hub",
// "workgroup/core/X.h" -> "workgroup/core"); empty when it lies in none.
QString floorOf(const QString& relativePath)
{
    const QStringList parts = relativePath.split(QLatin1Char('/'));
    if (parts.size() < 2)
        return {};
    QString folder = parts.first();
    if (folder == QLatin1String("workgroup")) {
        if (parts.size() < 3)
            return {};
        folder += QLatin1Char('/') + parts.at(1);
    }
    return floors().contains(folder) ? folder : QString();
}

// May a file or library of folder `from` include or link folder `to`?
bool mayInclude(const QString& from, const QString& to)
{
    return from == to || floors().value(to) < floors().value(from);
}

// The floor folders other than its own that an include written in `file` (relative to src/) may
// reach: the path read from the including file's folder (the quoted form, and any "../"), and
// from an include root of the build (both forms).
QStringList foldersReached(const QString& file, const QString& includeLine)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*([<\"])([^>\"]+)[>\"]"));
    const QRegularExpressionMatch match = include.match(includeLine);
    if (!match.hasMatch())
        return {};
    const QString path = match.captured(2).trimmed();
    const QString fileFolder = file.section(QLatin1Char('/'), 0, -2);
    QStringList reached;
    for (const QString& candidate : {QDir::cleanPath(fileFolder + QLatin1Char('/') + path), QDir::cleanPath(path)}) {
        if (candidate.startsWith(QLatin1String("..")))
            continue; // outside src/
        const QString folder = floorOf(candidate);
        if (!folder.isEmpty() && folder != floorOf(file) && !reached.contains(folder))
            reached << folder;
    }
    reached.sort();
    return reached;
}

// A CMake file with its comments blanked (line breaks kept, so offsets still give line numbers).
QString withoutComments(const QString& text)
{
    QString result = text;
    bool quoted = false;
    bool comment = false;
    for (int i = 0; i < result.size(); ++i) {
        const QChar c = result.at(i);
        if (c == QLatin1Char('\n')) {
            comment = false;
            continue;
        }
        if (comment) {
            result[i] = QLatin1Char(' ');
        } else if (c == QLatin1Char('"') && (i == 0 || result.at(i - 1) != QLatin1Char('\\'))) {
            quoted = !quoted;
        } else if (c == QLatin1Char('#') && !quoted) {
            comment = true;
            result[i] = QLatin1Char(' ');
        }
    }
    return result;
}

int lineAt(const QString& text, int offset)
{
    return text.left(offset).count(QLatin1Char('\n')) + 1;
}

struct Link {
    QString target;
    QString linked;
    int line = 0;
};

// Every project library (velmora_...) named on a target_link_libraries line of a CMake file, with
// the line it is named on.
QVector<Link> readLinks(const QString& cmakeText)
{
    static const QRegularExpression call(QStringLiteral("\\btarget_link_libraries\\s*\\(\\s*([^\\s)]+)([^)]*)\\)"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression library(QStringLiteral("\\bvelmora_\\w+"));
    const QString text = withoutComments(cmakeText);
    QVector<Link> links;
    QRegularExpressionMatchIterator calls = call.globalMatch(text);
    while (calls.hasNext()) {
        const QRegularExpressionMatch match = calls.next();
        QRegularExpressionMatchIterator names = library.globalMatch(match.captured(2));
        while (names.hasNext()) {
            const QRegularExpressionMatch name = names.next();
            links.push_back({match.captured(1), name.captured(), lineAt(text, match.capturedStart(2) + name.capturedStart())});
        }
    }
    return links;
}

// The libraries and programs the CMake file defines.
QStringList readTargets(const QString& cmakeText)
{
    static const QRegularExpression definition(QStringLiteral("\\badd_(?:library|executable)\\s*\\(\\s*([^\\s)]+)"),
                                               QRegularExpression::CaseInsensitiveOption);
    QStringList targets;
    QRegularExpressionMatchIterator it = definition.globalMatch(withoutComments(cmakeText));
    while (it.hasNext())
        targets << it.next().captured(1);
    return targets;
}

// The source files (relative to the CMake file's folder) of library `target` as its add_library
// names them.
QStringList readSources(const QString& cmakeText, const QString& target)
{
    static const QRegularExpression definition(QStringLiteral("\\badd_library\\s*\\(\\s*([^\\s)]+)([^)]*)\\)"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression source(QStringLiteral("[\\w./-]+\\.(?:cpp|h)\\b"));
    QRegularExpressionMatchIterator it = definition.globalMatch(withoutComments(cmakeText));
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(1) != target)
            continue;
        QStringList sources;
        QRegularExpressionMatchIterator names = source.globalMatch(match.captured(2));
        while (names.hasNext())
            sources << names.next().captured();
        return sources;
    }
    return {};
}

// The path named by an include line, empty when the line is no include.
QString includedPath(const QString& includeLine)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*[<\"]([^>\"]+)[>\"]"));
    return include.match(includeLine).captured(1).trimmed();
}

// Does an include name a header of QtWidgets (<QPushButton>, <QtWidgets/QPushButton>,
// <qpushbutton.h>, <QtWidgets>)?
bool namesQtWidgets(const QString& path)
{
    static const QStringList headers = QDir(qtWidgetsRoot).entryList(QDir::Files);
    return path == QLatin1String("QtWidgets") || path.startsWith(QLatin1String("QtWidgets/")) ||
           (!path.contains(QLatin1Char('/')) && headers.contains(path));
}

QStringList filesUnder(const QStringList& nameFilters)
{
    QStringList files;
    QDirIterator it(sourceRoot, nameFilters, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString relativeToSource(const QString& path)
{
    return QDir(sourceRoot).relativeFilePath(path);
}

} // namespace

class IncludeFloorsTest : public QObject {
    Q_OBJECT

private slots:
    void everyFolderHasAFloor();
    void floorRule_data();
    void floorRule();
    void includeReading_data();
    void includeReading();
    void linkReading_data();
    void linkReading();
    void includesLookDownOrStay();
    void linksLookDownOrStay();
    void widgetReading_data();
    void widgetReading();
    void intakeIncludesNoWidget();
};

// A new folder needs its place in the table before anything can be said of its includes.
void IncludeFloorsTest::everyFolderHasAFloor()
{
    const QStringList folders = QDir(sourceRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY(!folders.isEmpty());
    for (const QString& folder : folders) {
        if (folder == QLatin1String("workgroup")) {
            const QStringList parts =
                QDir(sourceRoot + QStringLiteral("/workgroup")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
            QVERIFY(!parts.isEmpty());
            for (const QString& part : parts)
                QVERIFY2(floors().contains(folder + QLatin1Char('/') + part),
                         qPrintable(QStringLiteral("src/workgroup/%1 has no floor").arg(part)));
            continue;
        }
        QVERIFY2(floors().contains(folder), qPrintable(QStringLiteral("src/%1 has no floor").arg(folder)));
    }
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
    QTest::newRow("hub to workgroup tools") << "hub" << "workgroup/tools" << true;
    QTest::newRow("workgroup tools to core") << "workgroup/tools" << "workgroup/core" << true;
    QTest::newRow("pane to pane") << "chat" << "visitor" << false;
    QTest::newRow("pane to shell") << "quality" << "shell" << false;
    QTest::newRow("composer to a pane") << "composer" << "chat" << false;
    QTest::newRow("basics to composer") << "basics" << "composer" << false;
    QTest::newRow("hub to basics") << "hub" << "basics" << false;
    QTest::newRow("storage to hub") << "storage" << "hub" << false;
    QTest::newRow("storage to workgroup") << "storage" << "workgroup/core" << false;
    QTest::newRow("workgroup core to tools") << "workgroup/core" << "workgroup/tools" << false;
}

void IncludeFloorsTest::floorRule()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, allowed);
    QCOMPARE(mayInclude(from, to), allowed);
}

// Each way of writing an include, and the folder of another floor it reaches.
void IncludeFloorsTest::includeReading_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("reached");
    const QStringList none;
    const QStringList visitor{QStringLiteral("visitor")};
    const QStringList tools{QStringLiteral("workgroup/tools")};
    QTest::newRow("quoted") << "chat/A.cpp" << "#include \"visitor/ChatRightWidget.h\"" << visitor;
    QTest::newRow("angle brackets") << "chat/A.cpp" << "#include <visitor/ChatRightWidget.h>" << visitor;
    QTest::newRow("relative") << "chat/A.cpp" << "#include \"../visitor/ChatRightWidget.h\"" << visitor;
    QTest::newRow("relative, angle brackets") << "chat/A.h" << "#include <../visitor/ChatRightWidget.h>" << visitor;
    QTest::newRow("through its own folder") << "chat/A.cpp" << "#include \"chat/../visitor/ChatRightWidget.h\""
                                            << visitor;
    QTest::newRow("spaces") << "chat/A.cpp" << "  #  include   \"visitor/ChatRightWidget.h\"  // the pane" << visitor;
    QTest::newRow("from a sub-folder") << "shell/settings/A.cpp" << "#include \"../../visitor/ChatRightWidget.h\""
                                       << visitor;
    QTest::newRow("core to tools") << "workgroup/core/A.cpp" << "#include \"workgroup/tools/Client.h\"" << tools;
    QTest::newRow("core to tools, relative") << "workgroup/core/A.cpp" << "#include \"../tools/Client.h\"" << tools;
    QTest::newRow("own folder, bare") << "chat/A.cpp" << "#include \"ChatIntake.h\"" << none;
    QTest::newRow("own folder") << "hub/handlers/A.cpp" << "#include \"hub/SingleApplication.h\"" << none;
    QTest::newRow("own sub-folder, relative") << "hub/handlers/A.cpp" << "#include \"../SingleApplication.h\"" << none;
    QTest::newRow("Qt") << "chat/A.cpp" << "#include <QPushButton>" << none;
    QTest::newRow("gloox") << "hub/A.cpp" << "#include <gloox/jid.h>" << none;
    QTest::newRow("a comment") << "chat/A.cpp" << "// #include \"visitor/ChatRightWidget.h\"" << none;
    QTest::newRow("down") << "chat/A.cpp" << "#include <hub/SingleApplication.h>" << QStringList{QStringLiteral("hub")};
}

void IncludeFloorsTest::includeReading()
{
    QFETCH(QString, file);
    QFETCH(QString, line);
    QFETCH(QStringList, reached);
    QCOMPARE(foldersReached(file, line), reached);
}

// Each way of writing a link line, and the libraries it links.
void IncludeFloorsTest::linkReading_data()
{
    QTest::addColumn<QString>("cmake");
    QTest::addColumn<QStringList>("links");
    QTest::newRow("one line") << "target_link_libraries(velmora_chat PUBLIC velmora_visitor)"
                              << QStringList{QStringLiteral("velmora_chat velmora_visitor 1")};
    QTest::newRow("each scope, over lines")
        << "target_link_libraries(velmora_chat PUBLIC Qt5::Widgets velmora_hub\n"
           "                      PRIVATE velmora_visitor\n  INTERFACE velmora_collab)"
        << QStringList{QStringLiteral("velmora_chat velmora_hub 1"), QStringLiteral("velmora_chat velmora_visitor 2"),
                       QStringLiteral("velmora_chat velmora_collab 3")};
    QTest::newRow("generator expression") << "# the pane\n\ntarget_link_libraries( velmora_chat\n"
                                             "  PRIVATE $<LINK_ONLY:velmora_visitor>)"
                                          << QStringList{QStringLiteral("velmora_chat velmora_visitor 4")};
    QTest::newRow("upper case") << "TARGET_LINK_LIBRARIES(velmora_chat velmora_visitor)"
                                << QStringList{QStringLiteral("velmora_chat velmora_visitor 1")};
    QTest::newRow("comments") << "# target_link_libraries(velmora_chat PUBLIC velmora_visitor)\n"
                                 "target_link_libraries(velmora_chat PUBLIC velmora_hub) # not velmora_visitor"
                              << QStringList{QStringLiteral("velmora_chat velmora_hub 2")};
    QTest::newRow("other calls") << "target_include_directories(velmora_chat PUBLIC velmora_visitor)"
                                 << QStringList{};
}

void IncludeFloorsTest::linkReading()
{
    QFETCH(QString, cmake);
    QFETCH(QStringList, links);
    QStringList read;
    for (const Link& link : readLinks(cmake))
        read << QStringLiteral("%1 %2 %3").arg(link.target, link.linked).arg(link.line);
    QCOMPARE(read, links);
}

// Every include of every file of src/.
void IncludeFloorsTest::includesLookDownOrStay()
{
    static const QRegularExpression anyInclude(QStringLiteral("^\\s*#\\s*include"));
    QStringList breaches;
    int includesSeen = 0;
    for (const QString& path : filesUnder({QStringLiteral("*")})) {
        const QString relative = relativeToSource(path);
        if (relative.endsWith(QLatin1String("CMakeLists.txt")) || relative.endsWith(QLatin1String(".md")))
            continue;
        const QString folder = floorOf(relative);
        QVERIFY2(!folder.isEmpty(), qPrintable(QStringLiteral("src/%1 lies on no floor").arg(relative)));
        const QStringList lines = readAll(path).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            if (!anyInclude.match(lines.at(i)).hasMatch())
                continue;
            ++includesSeen;
            for (const QString& reached : foldersReached(relative, lines.at(i))) {
                if (!mayInclude(folder, reached))
                    breaches << QStringLiteral("src/%1:%2: %3").arg(relative).arg(i + 1).arg(lines.at(i).trimmed());
            }
        }
    }
    QVERIFY(includesSeen > 1000);
    QVERIFY2(breaches.isEmpty(), qPrintable(QStringLiteral("%1 includes go up or across:\n%2")
                                                .arg(breaches.size())
                                                .arg(breaches.join(QLatin1Char('\n')))));
}

// Every link line of every CMakeLists.txt of src/ between two libraries of src/. The program and
// its session module (src/CMakeLists.txt) put all the floors together.
void IncludeFloorsTest::linksLookDownOrStay()
{
    QHash<QString, QString> folderOf; // library -> floor folder
    QHash<QString, QString> texts;    // CMakeLists.txt -> its text
    for (const QString& path : filesUnder({QStringLiteral("CMakeLists.txt")})) {
        const QString relative = relativeToSource(path);
        texts.insert(relative, readAll(path));
        for (const QString& target : readTargets(texts.value(relative)))
            folderOf.insert(target, floorOf(relative));
    }
    QVERIFY(folderOf.value(QStringLiteral("velmora_chat")) == QLatin1String("chat"));
    QVERIFY(folderOf.value(QStringLiteral("velmora_workgroup_tools")) == QLatin1String("workgroup/tools"));
    QStringList breaches;
    int linksSeen = 0;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        for (const Link& link : readLinks(it.value())) {
            const QString from = folderOf.value(link.target);
            const QString to = folderOf.value(link.linked);
            if (from.isEmpty() || to.isEmpty())
                continue;
            ++linksSeen;
            if (!mayInclude(from, to))
                breaches << QStringLiteral("src/%1:%2: %3 (src/%4) links %5 (src/%6)")
                                .arg(it.key())
                                .arg(link.line)
                                .arg(link.target, from, link.linked, to);
        }
    }
    breaches.sort();
    QVERIFY(linksSeen > 20);
    QVERIFY2(breaches.isEmpty(), qPrintable(QStringLiteral("%1 links go up or across:\n%2")
                                                .arg(breaches.size())
                                                .arg(breaches.join(QLatin1Char('\n')))));
}

void IncludeFloorsTest::widgetReading_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("widgets");
    QTest::newRow("class header") << "#include <QPushButton>" << true;
    QTest::newRow("with its module") << "#include <QtWidgets/QPushButton>" << true;
    QTest::newRow("lower-case header") << "#include <qpushbutton.h>" << true;
    QTest::newRow("the module") << "#include <QtWidgets>" << true;
    QTest::newRow("quoted") << "#include \"QLabel\"" << true;
    QTest::newRow("QtCore") << "#include <QTimer>" << false;
    QTest::newRow("QtGui") << "#include <QColor>" << false;
    QTest::newRow("own folder") << "#include \"chat/ChatIntake.h\"" << false;
}

void IncludeFloorsTest::widgetReading()
{
    QFETCH(QString, line);
    QFETCH(bool, widgets);
    QVERIFY(QDir(qtWidgetsRoot).exists(QStringLiteral("QPushButton")));
    QCOMPARE(namesQtWidgets(includedPath(line)), widgets);
}

// Every file of velmora_chat_intake, and every header of src/chat/ they include.
void IncludeFloorsTest::intakeIncludesNoWidget()
{
    const QStringList sources =
        readSources(readAll(sourceRoot + QStringLiteral("/chat/CMakeLists.txt")), QStringLiteral("velmora_chat_intake"));
    QVERIFY(sources.contains(QStringLiteral("ChatIntake.cpp")));
    QStringList own; // the intake's files, relative to src/chat/
    for (const QString& source : sources) {
        own << source;
        const QString header = source.left(source.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".h");
        if (QFile::exists(sourceRoot + QStringLiteral("/chat/") + header) && !own.contains(header))
            own << header;
    }
    QStringList breaches;
    for (const QString& file : qAsConst(own)) {
        const QStringList lines = readAll(sourceRoot + QStringLiteral("/chat/") + file).split(QLatin1Char('\n'));
        QVERIFY2(lines.size() > 1, qPrintable(file));
        for (int i = 0; i < lines.size(); ++i) {
            const QString path = includedPath(lines.at(i));
            if (path.isEmpty())
                continue;
            const QString inChat = QDir::cleanPath(QStringLiteral("chat/") + path);
            const QString named = path.startsWith(QLatin1String("chat/")) ? path.mid(5)
                                  : QFile::exists(sourceRoot + QLatin1Char('/') + inChat) ? inChat.mid(5)
                                                                                          : QString();
            if (namesQtWidgets(path) || (!named.isEmpty() && !own.contains(QDir::cleanPath(named))))
                breaches << QStringLiteral("src/chat/%1:%2: %3").arg(file).arg(i + 1).arg(lines.at(i).trimmed());
        }
    }
    QVERIFY2(breaches.isEmpty(), qPrintable(QStringLiteral("the intake includes widgets:\n%1")
                                                .arg(breaches.join(QLatin1Char('\n')))));
}

QTEST_GUILESS_MAIN(IncludeFloorsTest)
#include "IncludeFloorsTest.moc"
