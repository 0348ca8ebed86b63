// Decoding voice clips: a narrow-band clip encoded here decodes to its length and level, a
// hand-built wide-band clip to its frames with silence for NO_DATA, and clips that are not AMR,
// damaged, cut short or silent are reported instead of being turned into noise.
#include "composer/AmrDecoder.h"
#include "AmrFixtures.h"

#include <QTemporaryDir>
#include <QtTest>

// Feeds generated and deliberately broken clips to the decoder and checks the samples or the exact
// error text that comes back. Good clips are judged by sample rate, byte count, duration and
// loudness, bad ones by their message and by the absence of any sound. The data functions supply
// the rows for the test of the same name, and no test depends on another.
class AmrDecoderTest : public QObject {
    Q_OBJECT

private slots:
    void narrowBandToneKeepsLengthAndLevel_data();
    void narrowBandToneKeepsLengthAndLevel();
    void wideBandFramesAndNoDataSilence();
    void badClipsAreReported_data();
    void badClipsAreReported();
    void fileThatCannotBeReadIsReported();
};

void AmrDecoderTest::narrowBandToneKeepsLengthAndLevel_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("ms");
    // clang-format off
    QTest::newRow("12.2 kbit/s, 1 s") << 7 << 1000;
    QTest::newRow("4.75 kbit/s, 1 s") << 0 << 1000;
    QTest::newRow("7.95 kbit/s, 60 ms") << 5 << 60;
    // clang-format on
}

void AmrDecoderTest::narrowBandToneKeepsLengthAndLevel()
{
    QFETCH(int, mode);
    QFETCH(int, ms);
    const DecodedVoice voice = AmrDecoder::decode(amrfixtures::narrowBandTone(ms, 440, 8000, mode));
    QVERIFY2(voice.ok(), qPrintable(voice.error));
    QCOMPARE(voice.sampleRate, 8000);
    // Eight samples per millisecond at two bytes each: 60 ms give 960 bytes, 1000 ms give 16000.
    QCOMPARE(voice.pcm.size(), ms * 8 * 2);
    QCOMPARE(voice.durationMs(), qint64(ms));
    // The level is measured after the first 8000 bytes, which is half a second; the 60 ms clip
    // would have nothing left.
    if (ms >= 1000) {
        // The tone's level (RMS 5657 for a peak of 8000) survives the codec within 25 %,
        // measured after the decoder has settled.
        const double level = amrfixtures::rms(voice.pcm.mid(8000));
        QVERIFY2(level > 5657 * 0.75 && level < 5657 * 1.25, qPrintable(QString::number(level)));
    }
}

void AmrDecoderTest::wideBandFramesAndNoDataSilence()
{
    // 25 speech frames followed by 10 NO_DATA frames. A frame lasts 20 ms, which is 320 samples at
    // 16 kHz, so 35 frames make 22400 bytes and 700 ms.
    const DecodedVoice voice = AmrDecoder::decode(amrfixtures::wideBandFrames(25, 10));
    QVERIFY2(voice.ok(), qPrintable(voice.error));
    QCOMPARE(voice.sampleRate, 16000);
    QCOMPARE(voice.pcm.size(), 35 * 320 * 2);
    QCOMPARE(voice.durationMs(), qint64(700));
    // The NO_DATA frames at the end are silence, exactly.
    QCOMPARE(voice.pcm.right(10 * 320 * 2), QByteArray(10 * 320 * 2, '\0'));
    // Guards against a decoder that returns silence for the speech frames too, which the length
    // checks would not notice.
    QVERIFY(amrfixtures::rms(voice.pcm.left(25 * 320 * 2)) > 0);
}

void AmrDecoderTest::badClipsAreReported_data()
{
    QTest::addColumn<QByteArray>("clip");
    QTest::addColumn<QString>("error");
    const QByteArray tone = amrfixtures::narrowBandTone(200);
    QByteArray garbage(2000, '\0');
    // A fixed formula instead of random bytes, so a failure can be repeated. The first byte is 13,
    // not the '#' that starts an AMR header.
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 7919 + 13) % 251);
    QByteArray tooLong("#!AMR\n");
    // Fifty one-byte NO_DATA frames make a second, so these fill the limit exactly. The 32 bytes
    // taken after the tone's six-byte header add one speech frame, which puts the clip 20 ms over
    // and keeps it from being merely soundless.
    tooLong += QByteArray(AmrDecoder::kMaximumSeconds * 50, char(0x7c));
    tooLong += tone.mid(6, 32);
    // clang-format off
    QTest::newRow("empty file") << QByteArray() << "the file is not an AMR voice clip";
    QTest::newRow("text") << QByteArray("hello, this is no voice") << "the file is not an AMR voice clip";
    QTest::newRow("garbage") << garbage << "the file is not an AMR voice clip";
    QTest::newRow("garbage after the header") << QByteArray("#!AMR\n") + garbage << "the voice clip is damaged";
    // Bits 3 to 6 of a frame's first byte hold its type: 0x4c gives 9, while 0x7c gives 15,
    // NO_DATA.
    QTest::newRow("reserved frame type") << QByteArray("#!AMR\n") + char(0x4c) + QByteArray(6, 'x') << "the voice clip is damaged";
    // 0xbc differs from an ordinary 12.2 kbit/s frame byte, 0x3c, only in the top bit, which
    // announces a further frame.
    QTest::newRow("frame marked as followed") << QByteArray("#!AMR\n") + char(0xbc) + QByteArray(31, 'x') << "the voice clip is damaged";
    QTest::newRow("cut in the last frame") << tone.left(tone.size() - 5) << "the voice clip is cut short";
    QTest::newRow("wide band cut short") << amrfixtures::wideBandFrames(3, 0).chopped(4) << "the voice clip is cut short";
    QTest::newRow("header only") << QByteArray("#!AMR\n") << "the voice clip holds no sound";
    QTest::newRow("narrow band, NO_DATA only") << QByteArray("#!AMR\n") + QByteArray(50, char(0x7c)) << "the voice clip holds no sound";
    QTest::newRow("wide band, NO_DATA only") << amrfixtures::wideBandFrames(0, 50) << "the voice clip holds no sound";
    QTest::newRow("wide band, lost frames only") << QByteArray("#!AMR-WB\n") + QByteArray(20, char(0x74)) << "the voice clip holds no sound";
    QTest::newRow("longer than the limit") << tooLong << "the voice clip is too long";
    // clang-format on
}

void AmrDecoderTest::badClipsAreReported()
{
    QFETCH(QByteArray, clip);
    QFETCH(QString, error);
    const DecodedVoice voice = AmrDecoder::decode(clip);
    QCOMPARE(voice.error, error);
    // Holds for the cut clips as well: the intact frames before the cut are not handed out.
    QVERIFY(voice.pcm.isEmpty());
}

void AmrDecoderTest::fileThatCannotBeReadIsReported()
{
    QTemporaryDir dir;
    const DecodedVoice voice = AmrDecoder::decodeFile(dir.filePath(QStringLiteral("missing.amr")));
    // Only the beginning is compared, as the reason after it may differ between systems.
    QVERIFY(voice.error.startsWith(QLatin1String("cannot read the voice clip: ")));
    QFile file(dir.filePath(QStringLiteral("clip.amr")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(amrfixtures::narrowBandTone(100));
    // Closing writes out the buffered bytes before decodeFile() opens the same path.
    file.close();
    QVERIFY(AmrDecoder::decodeFile(file.fileName()).ok());
}

QTEST_GUILESS_MAIN(AmrDecoderTest)
#include "AmrDecoderTest.moc"
