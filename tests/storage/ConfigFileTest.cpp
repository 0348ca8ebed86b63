/*
 * Runs the configuration reader and writer against real files in a temporary folder: defaults,
 * encodings, refused writes, file permissions and how soon a change becomes visible. The _data
 * functions supply rows, and the test of the same name runs once per row, with a new current
 * folder each time because the settings path is relative. Most tests write through
 * writeConfigValue or put raw bytes on disk, then read back and compare. The later tests also
 * count how often the cache looks at the file, which depends on whether an event loop is running
 * in the reading thread.
 */
#include "storage/ConfigFile.h"
#include "storage/ConfigFileCache.h"
#include "WithoutRootPrivileges.h"
#include "storage/ConfigOptions.h"
#include "storage/StoreSeeds.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>
#include <QThread>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

// Reading and writing "config" values: defaults, codecs and failures.
class ConfigFileTest : public QObject {
    Q_OBJECT
private slots:
    void init();

    void optionDefaultWhenAbsent_data();
    void optionDefaultWhenAbsent();
    void everyOptionKeyHasATestedDefault();
    void absentKeyKeepsCallerDefault();
    void presentEmptyValueReplacesDefault();
    void emptyFileOrKeyIsRefused();

    void roundTrip_data();
    void roundTrip();
    void provisionedGbkSurvivesFirstWrite();
    void writeKeepsOtherKeys();
    void commaValueIsQuoted();
    void writtenFileIsTheUsersAlone_data();
    void writtenFileIsTheUsersAlone();

    void unwritableFileFails_data();
    void unwritableFileFails();
    void readOnlyPlaceFailsAndKeepsTheValue_data();
    void readOnlyPlaceFailsAndKeepsTheValue();

    void writeIsSeenAtOnceInEveryThread();
    void outsideChangesAreSeen_data();
    void outsideChangesAreSeen();
    void changeOfFolderIsSeen();
    void oneLookPerTurnOfTheEventLoop();
    void oneLookPerTurnOfAnotherThreadsLoop();

    void seededEmotionFileReads();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // Owns the folder that the current test works in. Assigning a new one destroys the old object,
    // which deletes its folder from disk.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test calls this before every test function and again before every data row, so no row sees a
// file left by an earlier one. The current folder moves too, because the relative settings path
// would otherwise resolve outside the temporary folder.
void ConfigFileTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

namespace {

// Every option key with the default that the reading side relies on.
const QList<QPair<const char*, const char*>> kOptionDefaults = {
    {"loginStatus", "online"},
    {"autoAnswer", "0"},
    {"autoAnswerSelfDefineText", ""},
    {"welcomeMessage", ""},
    {"doSendWelcomeMessageOnlyOnce", "0"},
    {"doPlayMessageVoice", "1"},
    {"doShowNotificationWindow", "1"},
    {"doShowEvaluateDialog", "1"},
    {"doAutoAnswer", "1"},
    {"autoAnswerMessage", ""},
    {"autoAnswerTimeinterval", "10"},
    {"autoAnswerMessageCount", "3"},
    {"enterToSend", "1"},
    {"sendRate", "1"},
    {"autoAcceptCount", "0"},
    {"voiceplayer", "decode"},
    {"recentLoginAccount", ""},
    {"autoRun", "0"},
    {"transferAgentName", ""},
    {"inActiveChatSessionCheckTimerInterval", "0"},
    {"ipserverenabled", ""},
    {"isdebug", ""},
    {"xmppserver", ""},
    {"xmppport", "5222"},
    {"cafile", ""},
};

} // namespace

void ConfigFileTest::optionDefaultWhenAbsent_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    // The key doubles as the row's name, so a failure report says which option is wrong.
    for (const auto& row : kOptionDefaults)
        // clang-format off
        QTest::newRow(row.first) << QString::fromLatin1(row.first) << QString::fromLatin1(row.second);
    // clang-format on
}

// Checks one default along three paths: the file exists without the key, the file is gone, and the
// default is asked for directly. The three must agree, or a caller would get a different value
// depending on whether anything had been saved yet.
void ConfigFileTest::optionDefaultWhenAbsent()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);
    // A file holding other keys only, and no file at all.
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("glooxdomain"), QStringLiteral("example.test")));
    QCOMPARE(readConfigOption(key), expected);
    QVERIFY(QFile::remove(userIniPath()));
    QCOMPARE(readConfigOption(key), expected);
    QCOMPARE(configOptionDefault(key), expected);
}

// Compares the keys that the program declares with the table above, so an option added on one side
// alone fails here. Both lists are sorted because their order carries no meaning. They stay lists
// rather than sets, so a key entered twice also shows up as a difference.
void ConfigFileTest::everyOptionKeyHasATestedDefault()
{
    QStringList reference;
    for (const auto& row : kOptionDefaults)
        reference << QString::fromLatin1(row.first);
    QStringList known;
    for (const ConfigOption& option : configOptions())
        known << QString::fromLatin1(option.key);
    reference.sort();
    known.sort();
    QCOMPARE(known, reference);
}

// A missing file counts as a successful read: the result is true and the caller's value is left as
// it was. Callers therefore put their default into the variable before the call.
void ConfigFileTest::absentKeyKeepsCallerDefault()
{
    QString value = QStringLiteral("caller default");
    QVERIFY(readConfigValue(path("missing.ini"), QStringLiteral("welcomeMessage"), value));
    QCOMPARE(value, QStringLiteral("caller default"));
}

// A key that is present with an empty value differs from an absent key: here the caller's "10"
// must be replaced by an empty string. QString treats null and empty as equal in the comparison,
// so either may come back.
void ConfigFileTest::presentEmptyValueReplacesDefault()
{
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("autoAnswerTimeinterval"), QString()));
    QString value = QStringLiteral("10");
    QVERIFY(readConfigValue(userIniPath(), QStringLiteral("autoAnswerTimeinterval"), value));
    QCOMPARE(value, QString());
}

// An empty file name or key makes both functions return false. The refused reads must leave the
// caller's value alone, and the refused writes must not create the settings file as a side effect.
void ConfigFileTest::emptyFileOrKeyIsRefused()
{
    QString value = QStringLiteral("kept");
    QVERIFY(!readConfigValue(QString(), QStringLiteral("key"), value));
    QVERIFY(!readConfigValue(userIniPath(), QString(), value));
    QCOMPARE(value, QStringLiteral("kept"));
    QVERIFY(!writeConfigValue(QString(), QStringLiteral("key"), value));
    QVERIFY(!writeConfigValue(userIniPath(), QString(), value));
    QVERIFY(!QFile::exists(userIniPath()));
}

// Values that are awkward in an INI file, each of which must come back unchanged.
void ConfigFileTest::roundTrip_data()
{
    QTest::addColumn<QString>("value");
    // clang-format off
    QTest::newRow("chinese") << QStringLiteral("您好！有什么可以帮您？O(∩_∩)O~");
    // The emoji has no GBK code, so converting the text to GBK alone would lose it.
    QTest::newRow("outside GBK") << QStringLiteral("表情 😀 ok");
    // QSettings reads an unquoted comma as a separator and returns a list of two strings, so this
    // value needs quoting on disk.
    QTest::newRow("comma") << QStringLiteral("a,b");
    QTest::newRow("semicolon and equals") << QStringLiteral("x=1; y=2");
    QTest::newRow("quotes and backslash") << QStringLiteral("say \"hi\" \\ bye");
    QTest::newRow("line break") << QStringLiteral("line one\nline two");
    QTest::newRow("surrounding blanks") << QStringLiteral("  padded  ");
    // In the INI format of QSettings a leading @ marks a typed value, so plain text starting with
    // it has to be escaped.
    QTest::newRow("at sign first") << QStringLiteral("@Variant(text)");
    // The letters a, b and c are also hex digits. If 中 is written as the escape \x4e2d, a reader
    // could run on into the letters and take \x4e2dabc as one number.
    QTest::newRow("hex-looking after chinese") << QStringLiteral("中abc");
    QTest::newRow("empty") << QString();
    // clang-format on
}

void ConfigFileTest::roundTrip()
{
    QFETCH(QString, value);
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("welcomeMessage"), value));
    // Starts from a text that no row uses, so a key that was not stored shows up as "default", in
    // the "empty" row too.
    QString read = QStringLiteral("default");
    QVERIFY(readConfigValue(userIniPath(), QStringLiteral("welcomeMessage"), read));
    QCOMPARE(read, value);
}

// A file provisioned in GBK, whose first access in the process is a write of
// another key: the Chinese value must stay Chinese, on disk and when read.
void ConfigFileTest::provisionedGbkSurvivesFirstWrite()
{
    const QString welcome = QStringLiteral("欢迎光临");
    QTextCodec* gbk = QTextCodec::codecForName("GBK");
    QVERIFY(gbk);
    const QByteArray provisioned =
        "[config]\r\nglooxdomain=example.test\r\nwelcomeMessage=" + gbk->fromUnicode(welcome) +
        "\r\nuploadimageurl=http://files.example.test/upload?a=1,2\r\n";
    const QString file = path("provisioned.ini");
    {
        // The inner scope closes the file, which flushes its bytes to disk before the write helper
        // opens it.
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(provisioned);
    }
    QVERIFY(writeConfigValue(file, QStringLiteral("autoAnswer"), QStringLiteral("5")));

    QString read;
    QVERIFY(readConfigValue(file, QStringLiteral("welcomeMessage"), read));
    QCOMPARE(read, welcome);
    QVERIFY(readConfigValue(file, QStringLiteral("uploadimageurl"), read));
    // The comma stands unquoted in the provisioned file, yet the address must come back whole and
    // not be cut or split at "1,2".
    QCOMPARE(read, QStringLiteral("http://files.example.test/upload?a=1,2"));
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    // Looks at the raw bytes, because reading back correctly would also succeed if the write had
    // converted the file to another encoding or to escapes.
    QVERIFY(in.readAll().contains(gbk->fromUnicode(welcome)));
}

// Writes three keys one after another, then a Chinese value under a fourth, and checks the first
// three. A write that rebuilt the file from its own key alone would fail here.
void ConfigFileTest::writeKeepsOtherKeys()
{
    const QList<QPair<QString, QString>> provisioned = {
        {QStringLiteral("glooxdomain"), QStringLiteral("example.test")},
        {QStringLiteral("ipglooxdomain"), QStringLiteral("192.0.2.1")},
        {QStringLiteral("adminpcbaseeurl"), QStringLiteral("http://admin.example.test/base/")},
    };
    for (const auto& entry : provisioned)
        QVERIFY(writeConfigValue(userIniPath(), entry.first, entry.second));
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("welcomeMessage"), QStringLiteral("欢迎")));
    for (const auto& entry : provisioned) {
        QString read;
        QVERIFY(readConfigValue(userIniPath(), entry.first, read));
        QCOMPARE(read, entry.second);
    }
}

// Checks the text on disk rather than the value read back, so that other readers of the INI format
// also see one string and not a list.
void ConfigFileTest::commaValueIsQuoted()
{
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("transferAgentName"), QStringLiteral("a,b")));
    QFile in(userIniPath());
    QVERIFY(in.open(QIODevice::ReadOnly));
    QVERIFY(in.readAll().contains("transferAgentName=\"a,b\""));
}

void ConfigFileTest::unwritableFileFails_data()
{
    QTest::addColumn<QString>("file");
    // Root ignores permission bits, so these are places no one can write.
    // clang-format off
    QTest::newRow("folder is a regular file") << QStringLiteral("plain-file/user.ini");
    QTest::newRow("file is a folder") << QStringLiteral("a-folder");
    // clang-format on
}

// Both obstacles are created for either row. In the first, the path leads through a regular file,
// so nothing can be created below it; in the second, the target is itself a folder and cannot be
// opened for writing.
void ConfigFileTest::unwritableFileFails()
{
    QFETCH(QString, file);
    {
        QFile plain(path("plain-file"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("a-folder")));
    QVERIFY(!writeConfigValue(path(file), QStringLiteral("welcomeMessage"), QStringLiteral("lost")));
}

namespace {

// Writes raw content without going through the program's write helper, which makes it an outside
// change from the cache's point of view. A failed check in here is recorded against the running
// test, but returns from this helper and not from the test.
void writeFile(const QString& file, const QByteArray& content)
{
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(out.write(content), qint64(content.size()));
}

// Returns "absent" for a missing key or file, which keeps that case apart from a key with an empty
// value. The result of the read is ignored, so a refused read gives "absent" as well.
QString read(const QString& file, const char* key)
{
    QString value = QStringLiteral("absent");
    readConfigValue(file, QString::fromLatin1(key), value);
    return value;
}

} // namespace

void ConfigFileTest::writtenFileIsTheUsersAlone_data()
{
    QTest::addColumn<int>("existing"); // the mode of the file before; -1: none
    // clang-format off
    QTest::newRow("a new file") << -1;
    QTest::newRow("a file readable by all") << 0644;
    QTest::newRow("a file the group may change") << 0664;
    // clang-format on
}

// The settings (server, account, the agent's texts) are the user's alone once the program has
// written them, and the write keeps what the file held.
void ConfigFileTest::writtenFileIsTheUsersAlone()
{
    QFETCH(int, existing);
    const mode_t savedMask = ::umask(022); // the usual mask, which makes files 0644
    if (existing >= 0) {
        writeFile(userIniPath(), "[config]\nwelcomeMessage=kept\n");
        // The mode is set explicitly because the mask applies at creation: a file created under
        // 022 cannot start as 0664, since the group's write bit is masked out.
        QVERIFY(::chmod(QFile::encodeName(userIniPath()).constData(), static_cast<mode_t>(existing)) == 0);
    }
    const bool written = writeConfigValue(userIniPath(), QStringLiteral("autoAnswer"), QStringLiteral("1"));
    ::umask(savedMask);
    // Checked after the mask is restored, because QVERIFY returns on failure and the changed mask
    // would then stay in force for the tests that follow.
    QVERIFY(written);
    struct stat info { };
    QVERIFY(::stat(QFile::encodeName(userIniPath()).constData(), &info) == 0);
    // The mask of 022 would leave a newly created file at 0644, so 0600 shows that the write sets
    // the mode itself, for new and existing files alike.
    QCOMPARE(int(info.st_mode & 0777), 0600);
    QCOMPARE(read(userIniPath(), "autoAnswer"), QStringLiteral("1"));
    QCOMPARE(read(userIniPath(), "welcomeMessage"), existing >= 0 ? QStringLiteral("kept") : QStringLiteral("absent"));
}

void ConfigFileTest::readOnlyPlaceFailsAndKeepsTheValue_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<bool>("folderWritable");
    // clang-format off
    QTest::newRow("new file in a read-only folder") << false << false;
    QTest::newRow("existing file in a read-only folder") << true << false;
    // The folder allows writing here, so replacing the file by a rename would succeed. The refusal
    // has to come from the file's own permissions.
    QTest::newRow("read-only file") << true << true;
    // clang-format on
}

// A write that the file system refuses returns false, and every later read, in this process
// too, still returns what the file holds.
void ConfigFileTest::readOnlyPlaceFailsAndKeepsTheValue()
{
    QFETCH(bool, fileExists);
    QFETCH(bool, folderWritable);
    const QString folder = path(QStringLiteral("locked"));
    const QString file = folder + QStringLiteral("/user.ini");
    QVERIFY(QDir().mkpath(folder));
    if (fileExists)
        writeFile(file, "[config]\nwelcomeMessage=kept\n");
    // Reading before the refused writes gives any cache the chance to hold the old content, so the
    // later reads also show whether a refused value stayed in memory. Without a file this is
    // "absent".
    const QString before = read(file, "welcomeMessage");
    // QTemporaryDir creates its folder for the owner alone. Others need read and execute rights on
    // it, or a write made as another user would fail at this outer folder instead of at the place
    // under test.
    QVERIFY(QFile::setPermissions(
        m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    QVERIFY(QFile::setPermissions(folder,
                                  QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther |
                                      (folderWritable ? QFile::WriteOwner | QFile::WriteOther : QFile::Permissions())));
    if (fileExists)
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadOther));
    {
        WithoutRootPrivileges unprivileged;
        QVERIFY(unprivileged.ok());
        QVERIFY(!writeConfigValue(file, QStringLiteral("welcomeMessage"), QStringLiteral("lost")));
        QVERIFY(!writeConfigValue(file, QStringLiteral("autoAnswer"), QStringLiteral("1")));
    }
    QCOMPARE(read(file, "welcomeMessage"), before);
    QCOMPARE(read(file, "autoAnswer"), QStringLiteral("absent"));
    // Reads the same file through QSettings, past the program's own helpers, to confirm what is
    // really stored.
    QSettings direct(file, QSettings::IniFormat);
    QCOMPARE(direct.value(QStringLiteral("config/welcomeMessage"), QStringLiteral("absent")).toString(), before);
    // Gives the owner write permission again, without which the temporary folder's contents could
    // not be deleted.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// A value written in one thread is what the next read returns, in that thread and in any other.
void ConfigFileTest::writeIsSeenAtOnceInEveryThread()
{
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("workgroupdomain"), QStringLiteral("one.example")));
    // The absolute name of the file that userIniPath() names relatively. The test mixes the two
    // spellings, so a write under one must be visible under the other.
    const QString file = QDir::current().filePath(QStringLiteral("user.ini"));
    QString seenInThread;
    // Reads in a new thread on each call. Waiting for it makes seenInThread readable without a
    // lock, and lets the thread finish before the pointer destroys it.
    const auto readInThread = [&] {
        std::unique_ptr<QThread> thread(QThread::create([&] { seenInThread = read(file, "workgroupdomain"); }));
        thread->start();
        thread->wait();
        return seenInThread;
    };
    QCOMPARE(readInThread(), QStringLiteral("one.example"));
    for (const char* value : {"two.example", "three.example", "four.example"}) {
        QVERIFY(writeConfigValue(file, QStringLiteral("workgroupdomain"), QString::fromLatin1(value)));
        QCOMPARE(read(userIniPath(), "workgroupdomain"), QString::fromLatin1(value));
        QCOMPARE(readInThread(), QString::fromLatin1(value));
    }
    std::unique_ptr<QThread> writer(QThread::create(
        [&] { writeConfigValue(userIniPath(), QStringLiteral("workgroupdomain"), QStringLiteral("five.example")); }));
    writer->start();
    writer->wait();
    QCOMPARE(read(userIniPath(), "workgroupdomain"), QStringLiteral("five.example"));
}

void ConfigFileTest::outsideChangesAreSeen_data()
{
    QTest::addColumn<QString>("change");
    // clang-format off
    QTest::newRow("rewritten in place") << "rewrite";
    // Here before.example and beside.example both have 14 characters, so the file size stays the
    // same and cannot give the change away.
    QTest::newRow("same length, later time") << "same length";
    QTest::newRow("replaced by another file") << "replace";
    QTest::newRow("removed") << "remove";
    QTest::newRow("created") << "create";
    QTest::newRow("key removed by another settings object") << "settings";
    // clang-format on
}

// The file is parsed once, but an edit made outside this program's write helper (another
// program, a person, a settings object of the toolkit) is seen by the next read.
void ConfigFileTest::outsideChangesAreSeen()
{
    QFETCH(QString, change);
    const QString file = userIniPath();
    if (change != QLatin1String("create"))
        writeFile(file, "[config]\nglooxdomain=before.example\n");
    // Makes the program look at the file before the change; without this read, the final one would
    // be a first read and prove nothing. In the "create" row it records that the file was missing.
    const QString first = read(file, "glooxdomain");
    QString expected;
    if (change == QLatin1String("rewrite")) {
        writeFile(file, "[config]\nglooxdomain=after.example.test\n");
        expected = QStringLiteral("after.example.test");
    } else if (change == QLatin1String("same length")) {
        const QDateTime modified = QFileInfo(file).lastModified();
        writeFile(file, "[config]\nglooxdomain=beside.example\n");
        QFile touched(file);
        QVERIFY(touched.open(QIODevice::ReadWrite));
        // Moves the time 5 seconds on, because two writes in quick succession may get the same
        // timestamp. ReadWrite opens the file without truncating it, so the new content stays.
        QVERIFY(touched.setFileTime(modified.addSecs(5), QFileDevice::FileModificationTime));
        expected = QStringLiteral("beside.example");
    } else if (change == QLatin1String("replace")) {
        writeFile(QStringLiteral("other.ini"), "[config]\nglooxdomain=other.example\n");
        // The rename puts a different file under the same name, with the modification time of the
        // replacement.
        QVERIFY(::rename("other.ini", "user.ini") == 0);
        expected = QStringLiteral("other.example");
    } else if (change == QLatin1String("remove")) {
        QVERIFY(QFile::remove(file));
        expected = QStringLiteral("absent");
    } else if (change == QLatin1String("create")) {
        QCOMPARE(first, QStringLiteral("absent"));
        writeFile(file, "[config]\nglooxdomain=new.example\n");
        expected = QStringLiteral("new.example");
    } else {
        // The temporary QSettings object is destroyed at the end of this statement, and its
        // destructor writes the change to disk before the read below.
        QSettings(file, QSettings::IniFormat).remove(QStringLiteral("config/glooxdomain"));
        expected = QStringLiteral("absent");
    }
    QCOMPARE(read(file, "glooxdomain"), expected);
}

// The settings file is "./user.ini": after a change of folder it is another file.
void ConfigFileTest::changeOfFolderIsSeen()
{
    QTemporaryDir other;
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("tagdomain"), QStringLiteral("here.example")));
    QCOMPARE(read(userIniPath(), "tagdomain"), QStringLiteral("here.example"));
    QVERIFY(QDir::setCurrent(other.path()));
    QCOMPARE(read(userIniPath(), "tagdomain"), QStringLiteral("absent"));
    writeFile(userIniPath(), "[config]\ntagdomain=there.example\n");
    QCOMPARE(read(userIniPath(), "tagdomain"), QStringLiteral("there.example"));
    // Back in the first folder its own value must return, so content remembered under the bare
    // relative name would give the wrong answer here. It also leaves the second folder before that
    // is deleted.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    QCOMPARE(read(userIniPath(), "tagdomain"), QStringLiteral("here.example"));
}

// In the GUI thread's running event loop, the reads of one turn share one look at the file (the
// settings read for each received message); a change made by hand is seen from the next turn on,
// a write through the program at once.
void ConfigFileTest::oneLookPerTurnOfTheEventLoop()
{
    ConfigFileCache& cache = ConfigFileCache::instance();
    writeFile(userIniPath(), "[config]\nglooxdomain=first.example\n");
    QEventLoop loop;
    quint64 looksInFirstTurn = 0;
    QStringList seen;
    // Queued, so that the reads happen inside loop.exec(); called directly, they would run before
    // the loop had started.
    QMetaObject::invokeMethod(
        &loop,
        [&] {
            const quint64 before = cache.statusReads();
            for (int n = 0; n < 3; ++n)
                seen << read(userIniPath(), "glooxdomain");
            // Taken before the write below, so that looks made by writing are not counted among
            // those of the three reads.
            looksInFirstTurn = cache.statusReads() - before;
            QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("glooxdomain"), QStringLiteral("written.example")));
            seen << read(userIniPath(), "glooxdomain");
            writeFile(userIniPath(), "[config]\nglooxdomain=edited.example.test\n");
            // Posting a second call ends the current turn, so the edit made by hand just above is
            // read in the next one. Its text is longer than the written one, so the change shows
            // in the file size even if the timestamps match.
            QMetaObject::invokeMethod(
                &loop,
                [&] {
                    seen << read(userIniPath(), "glooxdomain");
                    loop.quit();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    loop.exec();
    QCOMPARE(looksInFirstTurn, quint64(1));
    QCOMPARE(seen, (QStringList{"first.example", "first.example", "first.example", "written.example",
                                "edited.example.test"}));
}

// The connection thread reads the settings for each received message: its loop's turns share a
// look as the GUI thread's do. A change by hand is seen from its next turn, a write through this
// program at once.
void ConfigFileTest::oneLookPerTurnOfAnotherThreadsLoop()
{
    ConfigFileCache& cache = ConfigFileCache::instance();
    const QString ini = QFileInfo(userIniPath()).absoluteFilePath();
    writeFile(ini, "[config]\nglooxdomain=first.example\n");
    QThread thread;
    thread.start();
    QObject inThread;
    inThread.moveToThread(&thread);
    quint64 looksInFirstTurn = 0;
    QStringList seen;
    // Runs in the other thread's event loop and blocks here until it is done. That lets both
    // threads use the list and the counter without a lock, and keeps the captured locals alive.
    QMetaObject::invokeMethod(
        &inThread,
        [&] {
            const quint64 before = cache.statusReads();
            for (int n = 0; n < 3; ++n)
                seen << read(ini, "glooxdomain");
            looksInFirstTurn = cache.statusReads() - before;
            writeFile(ini, "[config]\nglooxdomain=edited.example.test\n");
            seen << read(ini, "glooxdomain"); // this turn's look still holds
        },
        Qt::BlockingQueuedConnection);
    // A separate posted call, and so a new turn of that loop: the first read here sees the edit
    // that the previous turn did not.
    QMetaObject::invokeMethod(
        &inThread,
        [&] {
            seen << read(ini, "glooxdomain");
            writeConfigValue(ini, QStringLiteral("glooxdomain"), QStringLiteral("written.example"));
            seen << read(ini, "glooxdomain");
        },
        Qt::BlockingQueuedConnection);
    // The thread is stopped before the results are compared, since a failed comparison returns
    // from the test and destroying a running QThread aborts the program.
    thread.quit();
    QVERIFY(thread.wait(10000));
    QCOMPARE(looksInFirstTurn, quint64(1));
    QCOMPARE(seen, (QStringList{"first.example", "first.example", "first.example", "first.example",
                                "edited.example.test", "written.example"}));
}

// The face texts file that a new installation starts with.
void ConfigFileTest::seededEmotionFileReads()
{
    // Written at build time from the store's face list.
    const QString seeded =
        QString::fromLocal8Bit(qgetenv("VELMORA_BINARY_DIR")) + QStringLiteral("/resources/emotion.ini");
    if (qEnvironmentVariableIsEmpty("VELMORA_BINARY_DIR"))
        QSKIP("run through CTest, which names the build folder");
    QVERIFY2(QFile::exists(seeded), qPrintable(seeded));
    // The face picker's texts are those of the store's face pictures, in order.
    const QStringList faces = velmora::seedFaceTexts();
    QCOMPARE(faces.size(), 105);
    for (int n = 1; n <= faces.size(); ++n) {
        // Keys are numbers padded to three digits and counted from 1, while the list counts from
        // 0: key "001" belongs to faces.at(0) and "105" to faces.at(104).
        const QString key = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
        QString text;
        QVERIFY(readConfigValue(seeded, key, text));
        QCOMPARE(text, faces.at(n - 1));
    }
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(ConfigFileTest)
#include "ConfigFileTest.moc"
