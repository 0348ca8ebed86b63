// Voice clips played through the sound server's null sink: the sink's monitor records what the
// player sends, so the test hears the clip; the end is announced in the tray and a second clip
// replaces the first at once (the first one's output stopped when the second starts).
#include "AmrFixtures.h"
#include "FakeHub.h"
#include "MediaTestMain.h"
#include "SinkRecorder.h"
#include "composer/VoicePlayer.h"

#include <QAudioDeviceInfo>
#include <QAudioOutput>
#include <QPointer>
#include <QProcess>
#include <QtTest>

namespace {

// The loudest root mean square over 100 ms windows.
double loudestWindow(const QByteArray& pcm)
{
    double loudest = 0;
    for (int at = 0; at + 1600 <= pcm.size(); at += 1600)
        loudest = std::max(loudest, amrfixtures::rms(pcm.mid(at, 1600)));
    return loudest;
}

} // namespace

class VoicePlaybackSinkTest : public QObject {
    Q_OBJECT

    VoicePlayer& player() { return static_cast<VoicePlayer&>(*appInstance()->voicePlayer()); }
    // The player's audio outputs that are not stopped (a replaced one goes later).
    int playingOutputs()
    {
        int playing = 0;
        for (const QAudioOutput* output : player().findChildren<QAudioOutput*>())
            playing += output->state() != QAudio::StoppedState ? 1 : 0;
        return playing;
    }

private slots:
    void initTestCase() { QVERIFY(!QAudioDeviceInfo::defaultOutputDevice().isNull()); }
    void clipReachesTheSink_data();
    void clipReachesTheSink();
    void secondClipReplacesTheFirst();
    void anUnderrunIsNotTheEnd();
};

void VoicePlaybackSinkTest::clipReachesTheSink_data()
{
    QTest::addColumn<QByteArray>("clip");
    // clang-format off
    QTest::newRow("narrow band, 8000 Hz") << amrfixtures::narrowBandTone(1500, 440, 8000);
    QTest::newRow("wide band, 16000 Hz") << amrfixtures::wideBandFrames(75, 0);
    // clang-format on
}

void VoicePlaybackSinkTest::clipReachesTheSink()
{
    QFETCH(QByteArray, clip);
    const QString file = amrfixtures::writeClip(QStringLiteral("clip.amr"), clip);
    SinkRecorder recorder;
    QVERIFY(recorder.start());
    QTRY_VERIFY_WITH_TIMEOUT(recorder.samples().size() >= 4800, 15000); // 0.3 s of the sink at 8 kHz, 16 bits
    const QByteArray before = recorder.samples();
    QVERIFY2(loudestWindow(before) < 50, "the sink is silent before the clip");

    mediatest::parts().calls.clear();
    QSignalSpy started(&player(), &VoicePlayer::signalPlaybackStarted);
    QSignalSpy finished(&player(), &VoicePlayer::signalPlaybackFinished);
    QSignalSpy failed(&player(), &VoicePlayer::signalPlaybackFailed);
    player().play(file);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(started.count(), 1);
    QVERIFY(player().isPlaying());
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.at(0).at(0).toString(), file);
    // The sink's monitor hands on what was played a little later.
    QByteArray heard;
    const auto loudEnough = [&] {
        heard = recorder.samples().mid(before.size());
        return loudestWindow(heard) > 2000;
    };
    QTRY_VERIFY_WITH_TIMEOUT(loudEnough(), 15000);
    qInfo("the sink received %d samples, loudest 100 ms at RMS %.0f", heard.size() / 2, loudestWindow(heard));
    QCOMPARE(mediatest::parts().balloonTexts(QStringLiteral("promotion")),
             (QStringList{"start playing voice", "finishing play voice"}));
    QVERIFY(!player().isPlaying());
}

void VoicePlaybackSinkTest::secondClipReplacesTheFirst()
{
    const QString first = amrfixtures::writeClip(QStringLiteral("long.amr"), amrfixtures::narrowBandTone(5000, 300));
    const QString second = amrfixtures::writeClip(QStringLiteral("short.amr"), amrfixtures::narrowBandTone(400, 600));
    QSignalSpy finished(&player(), &VoicePlayer::signalPlaybackFinished);
    player().play(first);
    QTRY_VERIFY(playingOutputs() == 1 && player().isPlaying());
    player().play(second);
    QCOMPARE(player().currentFile(), second);
    // The first clip's output stopped at once: only the second one's plays.
    QCOMPARE(playingOutputs(), 1);
    QVERIFY(player().isPlaying());
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toString(), second);
    QCOMPARE(playingOutputs(), 0); // the first clip does not play on
    testkit::runPostedEvents();
    QCOMPARE(finished.count(), 1);
}

// On a busy machine the output runs dry before it is fed the rest of the clip and reports itself
// idle: the clip plays on to its end, and ends once.
void VoicePlaybackSinkTest::anUnderrunIsNotTheEnd()
{
    const QString file = amrfixtures::writeClip(QStringLiteral("underrun.amr"), amrfixtures::narrowBandTone(5000, 440));
    QSignalSpy finished(&player(), &VoicePlayer::signalPlaybackFinished);
    player().play(file);
    QAudioOutput* output = nullptr;
    for (QAudioOutput* made : player().findChildren<QAudioOutput*>())
        output = made->state() != QAudio::StoppedState ? made : output;
    QVERIFY(output);
    QTRY_VERIFY(output->processedUSecs() > 0);
    emit output->stateChanged(QAudio::IdleState); // what an underrun reports
    // Past the output's own buffer, the clip still plays: the output goes on to its last second.
    QPointer<QAudioOutput> watched = output;
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 0 || (watched && watched->processedUSecs() >= 4000000), 20000);
    QCOMPARE(finished.count(), 0);
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toString(), file);
}

VELMORA_MEDIA_TEST_MAIN(VoicePlaybackSinkTest)
#include "VoicePlaybackSinkTest.moc"
