// The autostart entry: written for awkward program paths, read back by the
// desktop-entry rules to the same path, removed again.
#include "shell/AutoStartEntry.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Each data row supplies one program path, which goes through write, readValue and splitExec on a
// real file in a fresh temporary folder. The remaining tests pin the exact quoted text and removal
// without a file.
class AutoStartEntryTest : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void unquotedWhenPlain();
    void removeWhenAbsent();
};

void AutoStartEntryTest::roundTrip_data()
{
    QTest::addColumn<QString>("program");
    // clang-format off
    QTest::newRow("blanks") << "/opt/my apps/Velmora Workstation/velmora";
    QTest::newRow("quotes and dollar") << "/home/a \"b\"/$HOME/`x`/velmora";
    QTest::newRow("backslash") << "/tmp/back\\slash dir/velmora";
    // A bare %u is a field code in an Exec line, so it must come back as literal text.
    QTest::newRow("percent") << "/tmp/100% sure/velmora %u";
    QTest::newRow("chinese and tab") << QString::fromUtf8("/home/客服/工作 台/\tvelmora");
    // clang-format on
}

void AutoStartEntryTest::roundTrip()
{
    QFETCH(QString, program);
    QTemporaryDir dir;
    // The autostart subfolder does not exist yet, so write has to create it.
    const QString path = dir.filePath("autostart/velmora.desktop");
    const QString folder = dir.filePath("data folder/velmora");
    AutoStartEntry entry(path);
    QVERIFY(!entry.exists());
    QVERIFY(entry.write(program, folder));
    QVERIFY(entry.exists());
    QCOMPARE(AutoStartEntry::readValue(path, "Type"), QString("Application"));
    bool ok = false;
    // Undoes the two layers in reverse: readValue the value escaping, then splitExec the argument
    // quoting.
    const QStringList arguments = AutoStartEntry::splitExec(AutoStartEntry::readValue(path, "Exec"), &ok);
    QVERIFY(ok);
    // One element proves that no blank split the path.
    QCOMPARE(arguments, QStringList{program});
    QCOMPARE(AutoStartEntry::readValue(path, "Path"), folder);
    QVERIFY(entry.remove());
    QVERIFY(!entry.exists());
    QVERIFY(!QFile::exists(path));
}

void AutoStartEntryTest::unquotedWhenPlain()
{
    QCOMPARE(AutoStartEntry::quoteExecArgument("/usr/bin/velmora"), QString("/usr/bin/velmora"));
    QCOMPARE(AutoStartEntry::quoteExecArgument("/a b/velmora"), QString("\"/a b/velmora\""));
    // Quoting turns the single backslash into two, and escapeValue doubles those to four, written
    // as eight in this literal.
    QCOMPARE(AutoStartEntry::escapeValue(AutoStartEntry::quoteExecArgument("/a\\b c")), QString("\"/a\\\\\\\\b c\""));
}

void AutoStartEntryTest::removeWhenAbsent()
{
    QTemporaryDir dir;
    AutoStartEntry entry(dir.filePath("velmora.desktop"));
    // Removing an absent entry counts as success.
    QVERIFY(entry.remove());
}

QTEST_MAIN(AutoStartEntryTest)
#include "AutoStartEntryTest.moc"
