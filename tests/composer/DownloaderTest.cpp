// Downloads from the back-office stand-in over HTTP with the hub's downloader: voice clips get
// safe, numbered names inside "downloaded_voices" and are handed to the voice player; other
// files go where the save dialog says; a failed, cut, oversized or timed-out download leaves
// no file and is reported; downloads that overlap each keep their own file.
#include "FakeHub.h"
#include "composer/Downloader.h"
#include "AmrFixtures.h"
#include "BackOfficeStandIn.h"
#include "FolderMode.h"
#include "MediaTestMain.h"
#include "composer/MyQuickTimePlayer.h"
#include "hub/AgentSession.h"
#include "composer/VoicePlayer.h"
#include "shell/ShellParts.h"
#include "storage/FileNames.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

// Runs the hub's single Downloader against a local HTTP server and judges the outcome by its
// signals, the files on disk and the message boxes it shows. Server, clip bytes and downloader are
// shared by the whole run, so init() empties the voice folder, restores the default limits and
// logs agent1 in, while cleanup() closes leftover boxes and dialogs and waits until nothing runs.
// A test first puts a page or an Answer on the server, then attaches its signal spies, and only
// then asks for the download. Tests that need the middle of a download act right after
// downloadFile() returns, before the event loop has run.
class DownloaderTest : public QObject {
    Q_OBJECT
    backoffice::BackOfficeStandIn m_office;
    // Made once in initTestCase(); served as a body and later compared byte for byte with the
    // stored file.
    QByteArray m_clip;

    Downloader& downloader() { return *appInstance()->downloader(); }
    QString url(const QString& path) const { return QString::fromStdString(m_office.baseUrl()) + path; }
    // Serves the clip at the path as the server sees it (percent-escapes decoded).
    void serve(const QString& path, const QByteArray& body)
    {
        // url() keeps the escapes in the request, so the page must be filed under the decoded
        // path: "/v/..%2F..%2Fescape.amr" is stored as "/v/../../escape.amr".
        m_office.setPage(QUrl::fromPercentEncoding(path.toUtf8()).toStdString(), body.toStdString(),
                         "application/octet-stream");
    }
    static QStringList filesIn(const QString& folder)
    {
        // Hidden and system files are listed too, so a leftover temporary file would show up. The
        // order is by name, and '-' sorts before '.', so "clip-1.amr" comes before "clip.amr" in
        // the expected lists. A missing folder gives an empty list.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    QStringList boxTexts()
    {
        QStringList texts;
        // Boxes are looked up as descendants of the downloader. A closed box may still exist as an
        // object, so only visible ones count.
        for (QMessageBox* box : downloader().findChildren<QMessageBox*>())
            if (box->isVisible())
                texts << box->text();
        return texts;
    }
    QFileDialog* saveDialog()
    {
        // The first visible dialog is returned, or null when none is open; the callers verify the
        // pointer before using it.
        for (QFileDialog* dialog : downloader().findChildren<QFileDialog*>())
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    }
    // Downloads and waits for the end; true when it finished, false when it failed.
    bool download(const QString& address, QString* fileName = nullptr)
    {
        // Both spies must exist before the request is made, because a spy records only what is
        // emitted after its creation.
        QSignalSpy finished(&downloader(), &Downloader::signalDownloadFinished);
        QSignalSpy failed(&downloader(), &Downloader::signalDownloadFailed);
        downloader().downloadFile(QNetworkRequest(QUrl(address)));
        // The wait runs the event loop for up to 15 seconds. Running out of time also gives false
        // and leaves fileName untouched, so false alone does not prove that the failure signal
        // came.
        if (!QTest::qWaitFor([&] { return finished.count() + failed.count() > 0; }, 15000))
            return false;
        // Argument 1 is the file name in both signals; the failure signal carries its reason as
        // argument 2.
        if (fileName)
            *fileName = finished.isEmpty() ? failed.at(0).at(1).toString() : finished.at(0).at(1).toString();
        return !finished.isEmpty();
    }

private slots:
    // Qt Test calls initTestCase() once, init() and cleanup() around every data row, and
    // cleanupTestCase() last. A slot ending in _data fills the table for the slot with the rest of
    // its name.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase() { m_office.stop(); }

    void voiceClipNames_data();
    void voiceClipNames();
    void voiceClipsLandInThePrivateDataFolder();
    void aClipOfAnEndedSessionIsStoredNotPlayed_data();
    void aClipOfAnEndedSessionIsStoredNotPlayed();
    void aFailureOfAnEndedSessionIsNotShown_data();
    void aFailureOfAnEndedSessionIsNotShown();
    void fileHasItsNameOnlyWhenWhole();
    void failedDownloadLeavesNoFile_data();
    void failedDownloadLeavesNoFile();
    void overlappingDownloadsStayIntact();
    void sizeAndTimeLimits_data();
    void sizeAndTimeLimits();
    void otherFilesAskWhereToSave_data();
    void otherFilesAskWhereToSave();
    void targetThatCannotBeWrittenIsReported();
    void programPartsMakeTheMediaObjects();
};

void DownloaderTest::initTestCase()
{
    // The server has to run before the first test, since url() builds every address from its base
    // URL.
    QVERIFY(m_office.start());
    m_clip = amrfixtures::narrowBandTone(200);
}

void DownloaderTest::init()
{
    // Numbering depends on which names are already taken: with a "clip.amr" left from an earlier
    // row, the next one would be stored as "clip-1.amr".
    QDir(Downloader::voiceFolder()).removeRecursively();
    // sizeAndTimeLimits() tightens the limits on the shared downloader; default-constructed limits
    // undo that for the next row.
    downloader().setLimits(DownloadLimits());
    // voiceClipNames() counts the balloons recorded here, so calls from earlier rows must not be
    // included.
    mediatest::parts().calls.clear();
    // Downloads are asked for in the agent's session, as in the program.
    appInstance()->agentSession().beginLogin(QStringLiteral("agent1"));
}

void DownloaderTest::cleanup()
{
    // A box left open would appear in the next row's boxTexts().
    for (QMessageBox* box : downloader().findChildren<QMessageBox*>())
        box->close();
    for (QFileDialog* dialog : downloader().findChildren<QFileDialog*>())
        dialog->reject();
    // A download still running here could write a file or emit a signal in the middle of the next
    // row.
    QTRY_COMPARE(downloader().runningCount(), 0);
}

void DownloaderTest::voiceClipNames_data()
{
    QTest::addColumn<QStringList>("paths");
    // "stored" is in name order as filesIn() returns it, while "played" is in download order; the
    // first row shows the difference.
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("played");
    // clang-format off
    QTest::newRow("the same clip three times") << QStringList{"/v/clip.amr", "/v/clip.amr", "/v/clip.amr"} << QStringList{"clip-1.amr", "clip-2.amr", "clip.amr"} << QStringList{"clip.amr", "clip-1.amr", "clip-2.amr"};
    // Nothing stands before the suffix, so a stock name is put there and the clip still counts as
    // a voice clip.
    QTest::newRow("only a suffix") << QStringList{"/v/.amr"} << QStringList{"unnamed_download.amr"} << QStringList{"unnamed_download.amr"};
    // Such a file goes into the voice folder without a save dialog, but only the exact suffix
    // "amr" is played.
    QTest::newRow("suffix amrz: stored, not played") << QStringList{"/v/x.amrz"} << QStringList{"x.amrz"} << QStringList{};
    // Decoded, the name reads "../../escape.amr"; only the part after the last slash may survive,
    // or the clip would land outside the folder.
    QTest::newRow("escaped slashes") << QStringList{"/v/..%2F..%2Fescape.amr"} << QStringList{"escape.amr"} << QStringList{"escape.amr"};
    // %5C is a backslash, which must separate folders just as a slash does, whatever the platform.
    QTest::newRow("escaped backslashes") << QStringList{"/v/..%5C..%5Cwin.amr"} << QStringList{"win.amr"} << QStringList{"win.amr"};
    // The leading dots are dropped and "amr" is left as a name without a suffix, so the clip is
    // stored but not played.
    QTest::newRow("dots before the suffix") << QStringList{"/v/..amr"} << QStringList{"amr"} << QStringList{};
    // %E2%80%AE is the right-to-left override and %07 a control character. Both vanish from the
    // name, leaving "abc.amr".
    QTest::newRow("hidden characters") << QStringList{"/v/a%E2%80%AEb%07c.amr"} << QStringList{"abc.amr"} << QStringList{"abc.amr"};
    // clang-format on
}

void DownloaderTest::voiceClipNames()
{
    QFETCH(QStringList, paths);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, played);
    VoiceClipPlayer* player = appInstance()->voicePlayer();
    QSignalSpy started(player, &VoicePlayer::signalPlaybackStarted);
    QSignalSpy failed(player, &VoicePlayer::signalPlaybackFailed); // no audio device here
    // Taken before the downloads, so that a stray file in the working directory shows as a
    // difference afterwards.
    const QStringList before = filesIn(QDir::currentPath());
    for (const QString& path : paths) {
        serve(path, m_clip);
        QString fileName;
        // Each download is awaited before the next starts, so a repeated path meets the finished
        // files of the earlier rounds.
        QVERIFY(download(url(path), &fileName));
        QCOMPARE(QFileInfo(fileName).absolutePath(), QFileInfo(Downloader::voiceFolder()).absoluteFilePath());
    }
    QCOMPARE(filesIn(Downloader::voiceFolder()), stored);
    for (const QString& name : stored) {
        QFile file(Downloader::voiceFolder() + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), m_clip);
    }
    // Nothing landed beside or above the folder.
    QCOMPARE(filesIn(QDir::currentPath()), before);
    // The parent folder may hold unrelated files, so only names containing "escape" are looked
    // for.
    QCOMPARE(filesIn(QDir::currentPath() + QStringLiteral("/..")).filter(QStringLiteral("escape")), QStringList());
    QStringList playedNames;
    // Playback counts as attempted whether it started or failed, and both signals carry the file
    // path first. The joined list keeps the play order as long as all attempts of a row end the
    // same way.
    for (const QList<QVariant>& call : started + failed)
        playedNames << QFileInfo(call.at(0).toString()).fileName();
    QCOMPARE(playedNames, played);
    // One balloon is expected per request, including clips that are stored but not played.
    QCOMPARE(
        mediatest::parts().balloonTexts(QStringLiteral("promotion")).count(QStringLiteral("start downloading file")),
        paths.size());
}

// A voice clip asked for in agent1's session arrives after the session has moved on: played only
// while that session lasts (the same agent's next login continues it).
void DownloaderTest::aClipOfAnEndedSessionIsStoredNotPlayed_data()
{
    QTest::addColumn<QString>("next"); // the next login, or "end" (a quit, a change of account)
    QTest::addColumn<bool>("played");
    QTest::newRow("the same agent logs in again") << "agent1" << true;
    QTest::newRow("another agent logs in") << "agent9" << false;
    QTest::newRow("the session ends") << "end" << false;
}

void DownloaderTest::aClipOfAnEndedSessionIsStoredNotPlayed()
{
    QFETCH(QString, next);
    QFETCH(bool, played);
    AgentSession& session = appInstance()->agentSession();
    // init() has already logged agent1 in. Since a login by the same agent continues the session,
    // it is ended first so that the row starts with a new one.
    session.end();
    session.beginLogin(QStringLiteral("agent1"));
    VoiceClipPlayer* player = appInstance()->voicePlayer();
    QSignalSpy started(player, &VoicePlayer::signalPlaybackStarted);
    QSignalSpy failed(player, &VoicePlayer::signalPlaybackFailed); // no audio device here
    QSignalSpy finished(&downloader(), &Downloader::signalDownloadFinished);
    serve(QStringLiteral("/v/late.amr"), m_clip);
    downloader().downloadFile(QNetworkRequest(QUrl(url(QStringLiteral("/v/late.amr")))));
    // Before any of it has arrived (the reply is read in the event loop).
    if (next == QLatin1String("end"))
        session.end();
    else
        session.beginLogin(next);
    QTRY_COMPARE(finished.count(), 1);
    // The file is expected in all three rows; only the playback depends on the session.
    QCOMPARE(filesIn(Downloader::voiceFolder()), QStringList{"late.amr"});
    if (played)
        QTRY_COMPARE(started.count() + failed.count(), 1);
    else
        QCOMPARE(started.count() + failed.count(), 0); // played as the download ends, or never
    // Without this, the login in the next init() would continue the session instead of opening a
    // new one.
    session.end();
}

// A download asked for in agent1's session fails after the session has moved on: the failure is
// reported (the signal) but shown to nobody, unless the same agent's session goes on.
void DownloaderTest::aFailureOfAnEndedSessionIsNotShown_data()
{
    QTest::addColumn<QString>("next"); // the next login, or "end" (a quit, a change of account)
    QTest::addColumn<bool>("shown");
    QTest::newRow("the same agent logs in again") << "agent1" << true;
    QTest::newRow("another agent logs in") << "agent9" << false;
    QTest::newRow("the session ends") << "end" << false;
}

void DownloaderTest::aFailureOfAnEndedSessionIsNotShown()
{
    QFETCH(QString, next);
    QFETCH(bool, shown);
    AgentSession& session = appInstance()->agentSession();
    // Ends the session from init(), so that the download belongs to one begun in this row.
    session.end();
    session.beginLogin(QStringLiteral("agent1"));
    backoffice::Answer missing;
    missing.status = 404;
    m_office.setAnswer("/v/gone.amr", missing);
    QSignalSpy failed(&downloader(), &Downloader::signalDownloadFailed);
    downloader().downloadFile(QNetworkRequest(QUrl(url(QStringLiteral("/v/gone.amr")))));
    // Before the answer has arrived (it is read in the event loop).
    if (next == QLatin1String("end"))
        session.end();
    else
        session.beginLogin(next);
    // The signal is awaited in every row, because the session decides only about the message box.
    QTRY_COMPARE(failed.count(), 1);
    QCOMPARE(filesIn(Downloader::voiceFolder()), QStringList());
    const QStringList boxes = boxTexts();
    // The box text is built from the reason in the signal, so both must tell the same story.
    if (shown)
        QCOMPARE(boxes, QStringList{QStringLiteral("Download failed: %1.").arg(failed.at(0).at(2).toString())});
    else
        QCOMPARE(boxes, QStringList());
    session.end();
}

void DownloaderTest::fileHasItsNameOnlyWhenWhole()
{
    // 100000 bytes in chunks of 10000 make 10 chunks; with 50 ms between them the transfer lasts
    // about half a second, long enough to look at the folder repeatedly.
    backoffice::Answer slow;
    slow.generatedSize = 100000;
    slow.chunkBytes = 10000;
    slow.chunkDelayMs = 50;
    m_office.setAnswer("/v/slow.amr", slow);
    QSignalSpy finished(&downloader(), &Downloader::signalDownloadFinished);
    downloader().downloadFile(QNetworkRequest(QUrl(url(QStringLiteral("/v/slow.amr")))));
    const QString target = Downloader::voiceFolder() + QStringLiteral("/slow.amr");
    // While data arrives, no file of the clip's name exists.
    int looks = 0;
    // Each round checks first and then waits up to 20 ms, returning early on the signal, so the
    // file is not looked for once the end is reported. The cap of 1000 rounds stops the loop after
    // about 20 seconds.
    while (finished.isEmpty() && looks < 1000) {
        QVERIFY(!QFile::exists(target));
        finished.wait(20);
        ++looks;
    }
    // About 25 looks fit into the transfer. More than 5 shows that the absence of the file was
    // really observed while data arrived.
    QVERIFY(looks > 5);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(filesIn(Downloader::voiceFolder()), QStringList{"slow.amr"});
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The generated body can be computed again from its offset and length, which shows that no
    // chunk was lost or swapped.
    QCOMPARE(file.readAll(), QByteArray::fromStdString(backoffice::BackOfficeStandIn::generatedBytes(0, 100000)));
}

void DownloaderTest::failedDownloadLeavesNoFile_data()
{
    QTest::addColumn<int>("status");
    // -1 means that the connection is not cut. An empty reason in the next column accepts any text
    // that is not empty.
    QTest::addColumn<int>("cutAfter");
    QTest::addColumn<QString>("reason");
    // clang-format off
    QTest::newRow("connection cut half way") << 200 << 50000 << "";
    QTest::newRow("not found") << 404 << -1 << "";
    QTest::newRow("server error") << 500 << -1 << "";
    QTest::newRow("redirect, not followed") << 302 << -1 << "the server answered with status 302";
    // clang-format on
}

void DownloaderTest::failedDownloadLeavesNoFile()
{
    QFETCH(int, status);
    QFETCH(int, cutAfter);
    QFETCH(QString, reason);
    // The error statuses get a body of 100000 bytes as well, so a downloader that saved whatever
    // arrived would leave a file behind.
    backoffice::Answer answer;
    answer.status = status;
    answer.generatedSize = 100000;
    answer.chunkBytes = 10000;
    // -1 must not reach the cast, which would turn it into a huge unsigned count; the default
    // stays in place instead.
    if (cutAfter >= 0)
        answer.cutAfter = std::size_t(cutAfter);
    m_office.setAnswer("/v/broken.amr", answer);
    VoiceClipPlayer* player = appInstance()->voicePlayer();
    // With no audio device an attempt to play ends in this signal, so a count of 0 below means
    // that none was made.
    QSignalSpy played(player, &VoicePlayer::signalPlaybackFailed);
    QSignalSpy failed(&downloader(), &Downloader::signalDownloadFailed);
    QString fileName;
    QVERIFY(!download(url(QStringLiteral("/v/broken.amr")), &fileName));
    QCOMPARE(filesIn(Downloader::voiceFolder()), QStringList());
    // The failure still names the file the clip would have become, although nothing of that name
    // exists.
    QCOMPARE(QFileInfo(fileName).fileName(), QStringLiteral("broken.amr"));
    const QString errorText = failed.at(0).at(2).toString();
    QVERIFY(!errorText.isEmpty());
    if (!reason.isEmpty())
        QCOMPARE(errorText, reason);
    QCOMPARE(boxTexts(), QStringList{QStringLiteral("Download failed: %1.").arg(errorText)});
    QCOMPARE(played.count(), 0);
}

void DownloaderTest::overlappingDownloadsStayIntact()
{
    // 300000 bytes in chunks of 16000 are 19 chunks at 10 ms, about 190 ms. The second answer
    // needs at least 22 chunks at 15 ms, so the transfers overlap, and its different bytes would
    // reveal any mixing.
    backoffice::Answer a;
    a.generatedSize = 300000;
    a.chunkBytes = 16000;
    a.chunkDelayMs = 10;
    m_office.setAnswer("/v/a.amr", a);
    backoffice::Answer b;
    b.body = std::string(150000, 'b') + m_clip.toStdString();
    b.chunkBytes = 7000;
    b.chunkDelayMs = 15;
    m_office.setAnswer("/v/b.amr", b);
    QSignalSpy finished(&downloader(), &Downloader::signalDownloadFinished);
    QSignalSpy failed(&downloader(), &Downloader::signalDownloadFailed);
    downloader().downloadFile(QNetworkRequest(QUrl(url(QStringLiteral("/v/a.amr")))));
    downloader().downloadFile(QNetworkRequest(QUrl(url(QStringLiteral("/v/b.amr")))));
    downloader().downloadFile(QNetworkRequest(QUrl(url(QStringLiteral("/v/a.amr")))));
    // The event loop has not run since the three calls, so a download must count as running as
    // soon as downloadFile() returns.
    QCOMPARE(downloader().runningCount(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 3, 20000);
    QCOMPARE(failed.count(), 0);
    // Two running downloads want the name "a.amr" and neither may overwrite the other. Which of
    // them gets "a-1.amr" does not matter, as their contents are equal.
    QCOMPARE(filesIn(Downloader::voiceFolder()), (QStringList{"a-1.amr", "a.amr", "b.amr"}));
    const QByteArray expectedA = QByteArray::fromStdString(backoffice::BackOfficeStandIn::generatedBytes(0, 300000));
    for (const auto& [name, content] :
         {std::pair{"a.amr", expectedA}, {"a-1.amr", expectedA}, {"b.amr", QByteArray::fromStdString(b.body)}}) {
        QFile file(Downloader::voiceFolder() + QLatin1Char('/') + QLatin1String(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The name serves as the failure message, which tells which of the three files differs
        // without printing its bytes.
        QVERIFY2(file.readAll() == content, name);
    }
}

void DownloaderTest::sizeAndTimeLimits_data()
{
    QTest::addColumn<int>("voiceClipBytes");
    QTest::addColumn<int>("idleMs");
    QTest::addColumn<int>("voiceClipMs");
    QTest::addColumn<bool>("announceLength");
    QTest::addColumn<int>("chunkDelayMs");
    QTest::addColumn<int>("stallMs");
    QTest::addColumn<QString>("reason");
    // clang-format off
    QTest::newRow("announced length over the cap") << 64 * 1024 << 30000 << 120000 << true << 0 << 0 << "the file is too large";
    // With no length to judge by beforehand, the cap of 65536 bytes has to be noticed while the
    // 200000 bytes arrive.
    QTest::newRow("unannounced length over the cap") << 64 * 1024 << 30000 << 120000 << false << 0 << 0 << "the file is too large";
    // The pause of 5000 ms exceeds the idle limit of 300 ms, while the total time and the size cap
    // are far away, so only the idle limit can end it.
    QTest::newRow("server stops sending") << 10 * 1024 * 1024 << 300 << 120000 << true << 0 << 5000 << "the download timed out";
    // 200 chunks of 1000 bytes at 100 ms would take about 20 seconds. No gap comes near the idle
    // limit of 30000 ms, so only the total of 600 ms can stop it.
    QTest::newRow("clip trickles past its time") << 10 * 1024 * 1024 << 30000 << 600 << true << 100 << 0 << "the download timed out";
    // clang-format on
}

void DownloaderTest::sizeAndTimeLimits()
{
    QFETCH(int, voiceClipBytes);
    QFETCH(int, idleMs);
    QFETCH(int, voiceClipMs);
    QFETCH(bool, announceLength);
    QFETCH(int, chunkDelayMs);
    QFETCH(int, stallMs);
    QFETCH(QString, reason);
    DownloadLimits limits;
    limits.voiceClipBytes = voiceClipBytes;
    limits.idleMs = idleMs;
    limits.voiceClipMs = voiceClipMs;
    downloader().setLimits(limits);
    backoffice::Answer answer;
    answer.generatedSize = 200000;
    answer.chunkBytes = chunkDelayMs > 0 ? 1000 : 16000;
    answer.chunkDelayMs = chunkDelayMs;
    answer.announceLength = announceLength;
    if (stallMs > 0) {
        // Some data arrives before the pause, so the idle limit is tried on a transfer already
        // under way.
        answer.stallAfter = 1000;
        answer.stallMs = stallMs;
    }
    m_office.setAnswer("/v/limited.amr", answer);
    QSignalSpy failed(&downloader(), &Downloader::signalDownloadFailed);
    QVERIFY(!download(url(QStringLiteral("/v/limited.amr"))));
    QCOMPARE(failed.at(0).at(2).toString(), reason);
    QCOMPARE(boxTexts(), QStringList{QStringLiteral("Download failed: %1.").arg(reason)});
    QCOMPARE(filesIn(Downloader::voiceFolder()), QStringList());
}

void DownloaderTest::otherFilesAskWhereToSave_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("choice"); // "save", "cancel", "blank" or "existing"
    // clang-format off
    QTest::newRow("picture saved") << "/f/pic.png" << "pic.png" << "*.png" << "save";
    QTest::newRow("wav clip saved, never played") << "/f/voice.wav" << "voice.wav" << "*.wav" << "save";
    QTest::newRow("dialog cancelled") << "/f/pic.png" << "pic.png" << "*.png" << "cancel";
    QTest::newRow("blank name") << "/f/pic.png" << "pic.png" << "*.png" << "blank";
    QTest::newRow("existing file") << "/f/pic.png" << "pic.png" << "*.png" << "existing";
    // clang-format on
}

void DownloaderTest::otherFilesAskWhereToSave()
{
    QFETCH(QString, path);
    QFETCH(QString, proposed);
    QFETCH(QString, filter);
    QFETCH(QString, choice);
    const QByteArray content("\x89PNG\r\n\x1a\n pretend picture");
    serve(path, content);
    QTemporaryDir target;
    // The chosen name takes over the suffix of the served path, for example "chosen.png" for
    // "/f/pic.png".
    const QString chosen = target.filePath(QStringLiteral("chosen.") + QFileInfo(path).suffix());
    // The file object closes at the end of this block, which writes "mine" to disk before the
    // downloader looks at the path.
    if (choice == QLatin1String("existing")) {
        QFile existing(chosen);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("mine");
    }
    QSignalSpy finished(&downloader(), &Downloader::signalDownloadFinished);
    QSignalSpy played(appInstance()->voicePlayer(), &VoicePlayer::signalPlaybackFailed);
    downloader().downloadFile(QNetworkRequest(QUrl(url(path))));
    // The dialog is looked up without running the event loop, so downloadFile() must open it and
    // return rather than block until it is answered.
    QFileDialog* dialog = saveDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Save File"));
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(), proposed);
    QCOMPARE(dialog->nameFilters(), QStringList{filter});
    if (choice == QLatin1String("cancel")) {
        dialog->reject();
    } else if (choice == QLatin1String("blank")) {
        emit dialog->fileSelected(QStringLiteral(" ")); // what a desktop's own dialog may answer
        dialog->reject();
    } else {
        dialog->selectFile(chosen);
        // accept() is protected in QFileDialog but public in QDialog; the virtual call through the
        // base still reaches the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept(); // as its Save button does
    }
    if (choice == QLatin1String("save")) {
        QVERIFY(finished.wait(10000));
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    } else {
        // Lets anything the answer to the dialog has queued run first, so that the zero counts
        // below are not merely too early.
        testkit::runPostedEvents();
        QCOMPARE(downloader().runningCount(), 0); // nothing runs that could finish later
        QCOMPARE(finished.count(), 0);
    }
    QCOMPARE(boxTexts(), choice == QLatin1String("existing") ? QStringList{"file exist"} : QStringList());
    if (choice == QLatin1String("existing")) {
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("mine"));
    }
    QCOMPARE(played.count(), 0);
    // The folder need not exist at all here; if it does, it must be empty.
    QVERIFY(!QDir(Downloader::voiceFolder()).exists() || filesIn(Downloader::voiceFolder()).isEmpty());
}

void DownloaderTest::voiceClipsLandInThePrivateDataFolder()
{
    // Wherever the program was started, a voice clip goes into the data folder, the user's alone.
    QTemporaryDir elsewhere;
    // The working directory belongs to the whole process, so it is remembered and put back for the
    // tests that follow.
    const QString started = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    serve(QStringLiteral("/v/where.amr"), m_clip);
    QString fileName;
    // The result is kept and verified only after the directory is restored, because a failing
    // QVERIFY returns at once and would skip that step.
    const bool done = download(url(QStringLiteral("/v/where.amr")), &fileName);
    QVERIFY(QDir::setCurrent(started));
    QVERIFY(done);
    const QString folder = QDir::cleanPath(userDataDir(QStringLiteral("downloaded_voices")));
    QCOMPARE(Downloader::voiceFolder(), folder);
    QCOMPARE(fileName, folder + QStringLiteral("/where.amr"));
    QVERIFY(QFile::exists(fileName));
    // Octal 0700 lets only the owner list, enter or change the folder; the data folder above it
    // must have the same mode.
    QCOMPARE(composertest::folderMode(folder), 0700);
    QCOMPARE(composertest::folderMode(QDir::cleanPath(userDataDir())), 0700);
    QCOMPARE(filesIn(elsewhere.path()), QStringList());
    // filesIn() lists files only, so a voice folder created in the wrong place needs a check of
    // its own.
    QVERIFY(!QFileInfo::exists(elsewhere.path() + QStringLiteral("/downloaded_voices")));
}

void DownloaderTest::targetThatCannotBeWrittenIsReported()
{
    serve(QStringLiteral("/v/clip.amr"), m_clip);
    serve(QStringLiteral("/f/pic.png"), "png");
    // A file stands where the voice folder should be.
    {
        // init() has removed the folder, so a plain file can take its name. The inner block closes
        // it before the download is asked for.
        QFile blocker(Downloader::voiceFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    downloader().downloadFile(QNetworkRequest(QUrl(url(QStringLiteral("/v/clip.amr")))));
    // Read without waiting: the missing folder must be reported within downloadFile() itself,
    // before any transfer.
    QCOMPARE(boxTexts(),
             QStringList{QStringLiteral("Unable to save the file %1: the folder cannot be created.")
                             .arg(Downloader::voiceFolder())});
    QCOMPARE(downloader().runningCount(), 0);
    // The blocking file has to go, or no later clip could be stored.
    QVERIFY(QFile::remove(Downloader::voiceFolder()));
    // Called by hand between the two halves to close the first box, so that the single box counted
    // below belongs to the second half.
    cleanup();

    // A chosen name in a folder that does not exist.
    downloader().downloadFile(QNetworkRequest(QUrl(url(QStringLiteral("/f/pic.png")))));
    QFileDialog* dialog = saveDialog();
    QVERIFY(dialog);
    const QString target = QDir::currentPath() + QStringLiteral("/no-such-folder/pic.png");
    // Emitting the signal directly hands over the path without the dialog's own checks; reject()
    // then closes the dialog.
    emit dialog->fileSelected(target);
    dialog->reject();
    const QStringList texts = boxTexts();
    QCOMPARE(texts.size(), 1);
    // Only the beginning is fixed, up to the path and the colon; the reason after it is left open
    // and printed if the check fails.
    QVERIFY2(texts.at(0).startsWith(QStringLiteral("Unable to save the file %1: ").arg(target)),
             qPrintable(texts.at(0)));
    QCOMPARE(downloader().runningCount(), 0);
    QVERIFY(!QFile::exists(target));
}

void DownloaderTest::programPartsMakeTheMediaObjects()
{
    // The program's parts give the hub one downloader and two players, made without parent.
    ShellParts program;
    // A new ShellParts holds no downloader until createDownloader() is called.
    QVERIFY(!program.downloader());
    program.createDownloader(*appInstance());
    program.createVoicePlayer(*appInstance());
    program.createQuickTimePlayer(*appInstance());
    QVERIFY(program.downloader());
    QVERIFY(program.voicePlayer());
    QVERIFY(program.quickTimePlayer());
    // Without a parent, no other QObject deletes these objects along with itself.
    QVERIFY(!program.downloader()->parent());
    QVERIFY(!program.voicePlayer()->parent());
    QVERIFY(!program.quickTimePlayer()->parent());
    // The downloader is a widget, yet creating it must not put a window on the screen.
    QVERIFY(!program.downloader()->isVisible());
}

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included after it for
// the build to find its meta-object code.
VELMORA_MEDIA_TEST_MAIN(DownloaderTest)
#include "DownloaderTest.moc"
