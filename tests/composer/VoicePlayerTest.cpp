// The voice players without a sound server: a clip that cannot be decoded is reported with
// "Fatal Error:" and the decoder's reason, a machine without an audio output with "Error:",
// both with the text that points to "downloaded_voices"; the web voice player hands only
// checked http(s) addresses to the desktop, unchanged.
#include "composer/VoicePlayer.h"
#include "AmrFixtures.h"
#include "MediaTestMain.h"
#include "composer/MyQuickTimePlayer.h"
#include "storage/ConfigFile.h"

#include <QAudioDeviceInfo>
#include <QDesktopServices>
#include <QMessageBox>
#include <QtTest>

namespace {

// Compared as a whole with the text of both kinds of error box, so the English wording must match
// to the letter.
const char kAdvice[] = "please setup voice decoder in current folder or you can find and play the voice file in "
                       "folder downloaded_voices";

// Receives the addresses that the desktop would open.
class DesktopUrls : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // The URL handler finds this slot by its name, "open", so a rename here must be repeated in
    // initTestCase(), where the compiler would not notice the mismatch.
    void open(const QUrl& url) { opened << url; }
};

} // namespace

class VoicePlayerTest : public QObject {
    Q_OBJECT
    DesktopUrls m_desktop;

    // The downcast is unchecked: it holds because the test's media parts create a VoicePlayer.
    VoicePlayer& player() { return static_cast<VoicePlayer&>(*appInstance()->voicePlayer()); }
    // Finds hidden boxes as well as visible ones; the tests rely on a later box coming after an
    // earlier one.
    QList<QMessageBox*> boxes() { return player().findChildren<QMessageBox*>(); }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void clipsThatCannotBeDecodedAreReported_data();
    void clipsThatCannotBeDecodedAreReported();
    void noAudioOutputIsReported();
    void webPlayerOpensCheckedAddresses_data();
    void webPlayerOpensCheckedAddresses();
};

void VoicePlayerTest::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, which expect that no clip can start.
    QVERIFY2(QAudioDeviceInfo::defaultOutputDevice().isNull(), "this test runs without a sound server");
    // The schemes to be refused are hooked too, so an address let through by mistake is recorded
    // and fails the row instead of reaching the real desktop.
    for (const char* scheme : {"http", "https", "file", "javascript", "ftp"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_desktop, "open");
}

// Runs before each data row, so the counts of balloons and opened addresses start from zero.
void VoicePlayerTest::init()
{
    mediatest::parts().calls.clear();
    m_desktop.opened.clear();
}

void VoicePlayerTest::cleanup()
{
    // A closed box must also leave the player's children before the next row, which expects to
    // find exactly one.
    for (QMessageBox* box : boxes())
        box->close();
}

void VoicePlayerTest::clipsThatCannotBeDecodedAreReported_data()
{
    QTest::addColumn<QByteArray>("clip");
    QTest::addColumn<QString>("reason");
    // clang-format off
    QTest::newRow("garbage") << QByteArray("RIFF....WAVEfmt garbage that is no clip") << "the file is not an AMR voice clip";
    // 200 ms make ten frames of 32 bytes; without the last 7 bytes the tenth holds only 25, so the
    // header and nine whole frames do not save the clip.
    QTest::newRow("cut short") << amrfixtures::narrowBandTone(200).chopped(7) << "the voice clip is cut short";
    // Well formed, 9 header bytes and 40 one-byte frames, but with no speech to play.
    QTest::newRow("wide band, NO_DATA only") << amrfixtures::wideBandFrames(0, 40) << "the voice clip holds no sound";
    // clang-format on
}

void VoicePlayerTest::clipsThatCannotBeDecodedAreReported()
{
    QFETCH(QByteArray, clip);
    QFETCH(QString, reason);
    const QString file = amrfixtures::writeClip(QStringLiteral("bad.amr"), clip);
    // Both spies must exist before play(), because the failure is reported during that call: the
    // counts are read without running the event loop.
    QSignalSpy failed(&player(), &VoicePlayer::signalPlaybackFailed);
    QSignalSpy started(&player(), &VoicePlayer::signalPlaybackStarted);
    player().play(file);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).toString(), file);
    QCOMPARE(failed.at(0).at(1).toString(), reason);
    QCOMPARE(started.count(), 0);
    // The box must not block: play() has already returned while it is still open.
    QCOMPARE(boxes().size(), 1);
    QCOMPARE(boxes().at(0)->windowTitle(), QStringLiteral("Fatal Error:") + reason);
    QCOMPARE(boxes().at(0)->text(), QLatin1String(kAdvice));
    QCOMPARE(boxes().at(0)->icon(), QMessageBox::Warning);
    QCOMPARE(boxes().at(0)->standardButtons(), QMessageBox::Ok);
    QVERIFY(boxes().at(0)->isVisible());
    // The start is announced before decoding is tried, so this balloon appears although
    // signalPlaybackStarted is never emitted.
    QCOMPARE(mediatest::parts().balloonTexts(QStringLiteral("promotion")), QStringList{"start playing voice"});
    QVERIFY(!player().isPlaying());
    QCOMPARE(player().currentFile(), file);
}

void VoicePlayerTest::noAudioOutputIsReported()
{
    // The clip has to be decodable, or the decoder's "Fatal Error:" would come up instead of the
    // missing device.
    const QString file = amrfixtures::writeClip(QStringLiteral("good.amr"), amrfixtures::narrowBandTone(400));
    QSignalSpy failed(&player(), &VoicePlayer::signalPlaybackFailed);
    player().play(file);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(boxes().size(), 1);
    QCOMPARE(boxes().at(0)->windowTitle(), QStringLiteral("Error:no audio output device"));
    QCOMPARE(boxes().at(0)->text(), QLatin1String(kAdvice));
    // The clip stays where it is, for another program.
    QVERIFY(QFile::exists(file));

    // Texts are translated when a box is made, so the translation has to be installed before the
    // second play(). The first box is still open, which puts the new one at index 1.
    mediatest::ChineseTexts chinese;
    QVERIFY(chinese.isLoaded());
    player().play(file);
    QCOMPARE(boxes().size(), 2);
    QCOMPARE(boxes().at(1)->windowTitle(), QString::fromUtf8("错误:没有音频输出设备"));
    QVERIFY(boxes().at(1)->text().contains(QLatin1String("downloaded_voices")));
}

void VoicePlayerTest::webPlayerOpensCheckedAddresses_data()
{
    QTest::addColumn<QString>("playerPage"); // "quicktimeplayamrurl"; empty: absent
    QTest::addColumn<QString>("clipUrl");
    QTest::addColumn<QString>("opened"); // what the desktop gets; empty: nothing
    const QString page = QStringLiteral("http://office.velmora.test/test/testplayamr2.php");
    // clang-format off
    QTest::newRow("plain address") << "" << "http://files.velmora.test/v/clip.amr" << "http://files.velmora.test/v/clip.amr";
    QTest::newRow("query with ? and &") << "" << "https://files.velmora.test/get?id=7&name=a%20b.amr" << "https://files.velmora.test/get?id=7&name=a%20b.amr";
    QTest::newRow("script address") << "" << "javascript:alert(1)" << "";
    QTest::newRow("local file") << "" << "file:///etc/passwd" << "";
    QTest::newRow("blank inside") << "" << "http://files.velmora.test/a b.amr" << "";
    QTest::newRow("player page") << page << "http://files.velmora.test/v/clip.amr" << page + "?amrurl=http://files.velmora.test/v/clip.amr";
    // Inside the page's query the clip address is a single value: ? becomes %3F, = becomes %3D, &
    // becomes %26 and the % of %20 becomes %25, giving %2520. Left as it was, "&name=" would start
    // a second parameter of the page.
    QTest::newRow("player page, clip with ? and &") << page << "https://files.velmora.test/get?id=7&name=a%20b.amr" << page + "?amrurl=https://files.velmora.test/get%3Fid%3D7%26name%3Da%2520b.amr";
    QTest::newRow("player page, script clip") << page << "javascript:alert(1)" << "";
    // The closing // would turn the appended "?amrurl=..." into a script comment and leave a
    // script that runs, so the page address is checked as well as the clip's.
    QTest::newRow("script as the player page") << "javascript:alert(1)//" << "http://files.velmora.test/v/clip.amr" << "";
    QTest::newRow("player page with a blank") << page + " x" << "http://files.velmora.test/v/clip.amr" << "";
    // clang-format on
}

void VoicePlayerTest::webPlayerOpensCheckedAddresses()
{
    QFETCH(QString, playerPage);
    QFETCH(QString, clipUrl);
    QFETCH(QString, opened);
    // Written before play() in every row, also when empty, so no row depends on the page set by
    // the one before.
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("quicktimeplayamrurl"), playerPage));
    MyQuickTimePlayer* web = appInstance()->quickTimePlayer();
    QVERIFY(web);
    QCOMPARE(web->play(clipUrl), !opened.isEmpty());
    if (!opened.isEmpty()) {
        QCOMPARE(m_desktop.opened.size(), 1);
        // Fully encoded, because the default form of toString() would show %20 as a blank and hide
        // a change in the escapes.
        QCOMPARE(m_desktop.opened.at(0).toString(QUrl::FullyEncoded), opened);
    } else {
        QCOMPARE(m_desktop.opened.size(), 0);
    }
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("quicktimeplayamrurl"), QString()));
}

VELMORA_MEDIA_TEST_MAIN(VoicePlayerTest)
#include "VoicePlayerTest.moc"
