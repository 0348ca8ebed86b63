#include "storage/FileNames.h"
#include "storage/ScrambledPassword.h"
#include "storage/TimeStrings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>

#include <sys/stat.h>

// Time strings, the user data folder and the scrambled-password form. The program runs in a
// locale whose digits are not ASCII (Egyptian Arabic, see main): message ids, time stamps and
// file names go on the wire, into the store and onto the disk, so they must not follow it.
class TimeAndFileNamesTest : public QObject {
    Q_OBJECT
private slots:
    void localeHasDigitsOfItsOwn();
    void timeForms_data();
    void timeForms();
    void currentFormsHaveTheirShape();
    void voiceFileNamesNeverReplaceARecording();

    void userDataDir_data();
    void userDataDir();
    void privateDataFolder_data();
    void privateDataFolder();
    void privateFile_data();
    void privateFile();

    void xorBytes_data();
    void xorBytes();
    void scrambledPasswordDecodes_data();
    void scrambledPasswordDecodes();
};

void TimeAndFileNamesTest::localeHasDigitsOfItsOwn()
{
    QVERIFY(QLocale::system().zeroDigit() != QLatin1Char('0'));
    QVERIFY(QLocale().zeroDigit() != QLatin1Char('0'));
}

void TimeAndFileNamesTest::timeForms_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("dateTime");
    QTest::addColumn<QString>("stamp");
    QTest::addColumn<QString>("time");
    // clang-format off
    QTest::newRow("morning") << QDateTime(QDate(2016, 10, 11), QTime(9, 5, 0)) << "2016-10-11 09:05:00"
                             << "20161011090500" << "09:05:00";
    QTest::newRow("evening") << QDateTime(QDate(2016, 1, 2), QTime(21, 15, 0)) << "2016-01-02 21:15:00"
                             << "20160102211500" << "21:15:00";
    QTest::newRow("midnight") << QDateTime(QDate(2024, 12, 31), QTime(0, 0, 7)) << "2024-12-31 00:00:07"
                              << "20241231000007" << "00:00:07";
    // The rows run one after another: the text kept for the second before is not taken again.
    QTest::newRow("the day before, the same time") << QDateTime(QDate(2024, 12, 30), QTime(0, 0, 7))
                                                   << "2024-12-30 00:00:07" << "20241230000007" << "00:00:07";
    QTest::newRow("later in the same second") << QDateTime(QDate(2024, 12, 30), QTime(0, 0, 7, 999))
                                              << "2024-12-30 00:00:07" << "20241230000007" << "00:00:07";
    QTest::newRow("the same fields in UTC") << QDateTime(QDate(2024, 12, 30), QTime(0, 0, 7), Qt::UTC)
                                            << "2024-12-30 00:00:07" << "20241230000007" << "00:00:07";
    QTest::newRow("the next second") << QDateTime(QDate(2024, 12, 30), QTime(0, 0, 8)) << "2024-12-30 00:00:08"
                                     << "20241230000008" << "00:00:08";
    QTest::newRow("no time") << QDateTime() << "" << "" << "";
    // clang-format on
}

void TimeAndFileNamesTest::timeForms()
{
    QFETCH(QDateTime, moment);
    QFETCH(QString, dateTime);
    QFETCH(QString, stamp);
    QFETCH(QString, time);
    QCOMPARE(dateTimeString(moment), dateTime);
    QCOMPARE(timeStampString(moment), stamp);
    QCOMPARE(timeString(moment), time);
}

void TimeAndFileNamesTest::currentFormsHaveTheirShape()
{
    // ASCII digits only: \d would also take the locale's own digits.
    const auto matches = [](const char* pattern, const QString& text) {
        return QRegularExpression(QString::fromLatin1(pattern)).match(text).hasMatch();
    };
    QVERIFY(matches("^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}$", currentDateTimeString()));
    QVERIFY(matches("^[0-9]{14}$", currentTimeStampString()));
    QVERIFY(matches("^[0-9]{14}$", newMessageId()));
    QVERIFY(matches("^[0-9]{2}:[0-9]{2}:[0-9]{2}$", currentTimeString()));
    QVERIFY(matches("^[0-9]{14}\\.raw$", newRawVoiceFileName()));
    QVERIFY(matches("^[0-9]{14}\\.wav$", newWavVoiceFileName()));
}

void TimeAndFileNamesTest::voiceFileNamesNeverReplaceARecording()
{
    QTemporaryDir folder;
    QStringList names;
    // Far more recordings than fit in one second: every name is new.
    for (int i = 0; i < 5; ++i) {
        const QString name = newWavVoiceFileName(folder.path());
        QVERIFY(!names.contains(name));
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        names << name;
    }
    QVERIFY(names.at(1).endsWith(QLatin1String(".wav")));
}

void TimeAndFileNamesTest::userDataDir_data()
{
    QTest::addColumn<QString>("sub");
    QTest::addColumn<QString>("ending");
    // clang-format off
    QTest::newRow("no sub") << "" << "/velmora/";
    QTest::newRow("sub") << "voices" << "/velmora/voices/";
    // clang-format on
}

void TimeAndFileNamesTest::userDataDir()
{
    QFETCH(QString, sub);
    QFETCH(QString, ending);
    const QString dir = ::userDataDir(sub);
    QVERIFY2(dir.endsWith(ending), qPrintable(dir));
    QVERIFY(dir.startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)));
    QVERIFY(!dir.endsWith(QLatin1String("//")));
}

namespace {
// The folder's mode bits (permissions only); -1 when it does not exist.
int folderMode(const QString& folder)
{
    struct stat info { };
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return -1;
    return static_cast<int>(info.st_mode & 07777);
}
} // namespace

void TimeAndFileNamesTest::privateDataFolder_data()
{
    QTest::addColumn<int>("existing"); // mode of a data folder that exists before; -1: none
    QTest::addColumn<QString>("sub");
    QTest::addColumn<int>("existingSub"); // the same for the sub-folder
    // clang-format off
    QTest::newRow("made") << -1 << "" << -1;
    QTest::newRow("made, with a sub-folder") << -1 << "downloaded_voices" << -1;
    QTest::newRow("open to all, narrowed") << 0755 << "" << -1;
    QTest::newRow("writable by all, narrowed") << 0777 << "captured_images" << -1;
    QTest::newRow("sub-folder open to all, narrowed") << 0700 << "record_voices" << 0755;
    // clang-format on
}

void TimeAndFileNamesTest::privateDataFolder()
{
    QFETCH(int, existing);
    QFETCH(QString, sub);
    QFETCH(int, existingSub);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/share")));
    const mode_t savedMask = ::umask(022); // the usual mask, which made the folder 0755
    const QString data = home.path() + QStringLiteral("/share/velmora");
    QCOMPARE(QDir::cleanPath(::userDataDir()), data);
    if (existing >= 0) {
        QVERIFY(QDir().mkpath(data));
        QVERIFY(::chmod(QFile::encodeName(data).constData(), static_cast<mode_t>(existing)) == 0);
    }
    if (existingSub >= 0) {
        QVERIFY(QDir().mkpath(data + QLatin1Char('/') + sub));
        QVERIFY(::chmod(QFile::encodeName(data + QLatin1Char('/') + sub).constData(),
                        static_cast<mode_t>(existingSub)) == 0);
    }

    const QString made = privateUserDataDir(sub);
    ::umask(savedMask);
    qputenv("XDG_DATA_HOME", saved);
    QCOMPARE(QDir::cleanPath(made), sub.isEmpty() ? data : data + QLatin1Char('/') + sub);
    QCOMPARE(folderMode(data), 0700);
    if (!sub.isEmpty())
        QCOMPARE(folderMode(data + QLatin1Char('/') + sub), 0700);
    QCOMPARE(folderMode(home.path() + QStringLiteral("/share")), 0755); // its parents as usual
}

namespace {
// A path's own mode bits (a link's own, not its target's); -1 when there is nothing.
int fileMode(const QString& file)
{
    struct stat info { };
    if (::lstat(QFile::encodeName(file).constData(), &info) != 0)
        return -1;
    return static_cast<int>(info.st_mode & 07777);
}
} // namespace

void TimeAndFileNamesTest::privateFile_data()
{
    QTest::addColumn<QString>("kind"); // what is there before: "none", "file", "folder", "link"
    QTest::addColumn<int>("existing"); // the mode of what is there (of the link's target)
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("mode"); // of the path afterwards (the target's for a link)
    // clang-format off
    QTest::newRow("made") << "none" << 0 << true << 0600;
    QTest::newRow("readable by all, narrowed") << "file" << 0644 << true << 0600;
    QTest::newRow("writable by the group, narrowed") << "file" << 0664 << true << 0600;
    QTest::newRow("read-only stays read-only") << "file" << 0444 << true << 0400;
    QTest::newRow("the owner's already") << "file" << 0600 << true << 0600;
    QTest::newRow("a folder is left alone") << "folder" << 0755 << false << 0755;
    QTest::newRow("a link is not followed") << "link" << 0644 << false << 0644;
    // clang-format on
}

void TimeAndFileNamesTest::privateFile()
{
    QFETCH(QString, kind);
    QFETCH(int, existing);
    QFETCH(bool, ok);
    QFETCH(int, mode);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("velmora.db"));
    const QString target = dir.filePath(QStringLiteral("elsewhere"));
    const mode_t savedMask = ::umask(022); // the usual mask, which makes files 0644
    if (kind == QLatin1String("file") || kind == QLatin1String("link")) {
        QFile file(kind == QLatin1String("file") ? path : target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept");
        file.close();
        QVERIFY(::chmod(QFile::encodeName(file.fileName()).constData(), static_cast<mode_t>(existing)) == 0);
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(target, path));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(existing)) == 0);
    }
    const bool made = makePrivateFile(path);
    ::umask(savedMask);
    QCOMPARE(made, ok);
    QCOMPARE(fileMode(kind == QLatin1String("link") ? target : path), mode);
    if (kind == QLatin1String("file")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("kept"));
    }
}

void TimeAndFileNamesTest::xorBytes_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("key");
    // clang-format off
    QTest::newRow("key shorter") << QByteArray("secret password") << QByteArray("agent1");
    QTest::newRow("key longer") << QByteArray("pw") << QByteArray("a-long-account-name");
    QTest::newRow("binary") << QByteArray("\x00\xff\x10", 3) << QByteArray("\xff", 1);
    QTest::newRow("empty data") << QByteArray() << QByteArray("agent1");
    // clang-format on
}

void TimeAndFileNamesTest::xorBytes()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, key);
    const QByteArray once = ::xorBytes(data, key);
    QCOMPARE(once.size(), data.size());
    for (int i = 0; i < data.size(); ++i)
        QCOMPARE(char(once.at(i) ^ key.at(i % key.size())), data.at(i));
    QCOMPARE(::xorBytes(once, key), data);
    QCOMPARE(::xorBytes(data, QByteArray()), data);
}

void TimeAndFileNamesTest::scrambledPasswordDecodes_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    // clang-format off
    QTest::newRow("ascii") << "agent1" << "s3cret!";
    QTest::newRow("chinese password") << "agent1" << "密码123";
    QTest::newRow("chinese account") << "客服一号" << "pw";
    QTest::newRow("empty account") << "" << "plain";
    // clang-format on
}

void TimeAndFileNamesTest::scrambledPasswordDecodes()
{
    QFETCH(QString, account);
    QFETCH(QString, password);
    const QString scrambled = QString::fromLatin1(::xorBytes(password.toUtf8(), account.toUtf8()).toBase64());
    QCOMPARE(decodeScrambledPassword(scrambled, account), password);
}

int main(int argc, char** argv)
{
    // Character handling stays UTF-8 (the C library may not know the Arabic locale, and then
    // keeps this one); Qt takes the system locale's digits from the environment.
    setlocale(LC_ALL, "C.UTF-8");
    qputenv("LC_ALL", "ar_EG.UTF-8");
    qputenv("LANG", "ar_EG.UTF-8");
    QCoreApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    TimeAndFileNamesTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "TimeAndFileNamesTest.moc"
