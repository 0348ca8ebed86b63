// The voice recorder against the rig's sound server: the test plays a tone into the null sink,
// whose monitor is the recorder's input; the clip is written as raw samples and as a WAV file
// (the header table), measured by the level meter (the level table), played back into the sink,
// uploaded to the back-office stand-in under "<time>_<seconds>.wav", and removed when it is
// sent, given up or stale. No input device gives an error and no file; a failed upload sends
// nothing.
#include "ComposerTestMain.h"
#include "FolderMode.h"
#include "SinkRecorder.h"
#include "basics/XmppLogger.h"
#include "composer/AudioInfo.h"
#include "composer/AudioRecord.h"
#include "storage/FileNames.h"

#include <QAudioDeviceInfo>
#include <QAudioInput>
#include <QDateTime>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cmath>

namespace {

// Plays 16-bit mono samples at 8000 Hz into the null sink while it lives.
class SinkPlayer {
public:
    // The whole tone is computed up front and queued on pacat's standard input, so this returns
    // while the sound is still playing and the caller can record it meanwhile. False means pacat
    // did not start within five seconds.
    bool start(int milliseconds, double frequency, int amplitude)
    {
        // The format options must match the samples built below: signed 16-bit little-endian, 8000
        // per second, one channel. With --raw there is no header to tell pacat otherwise, so a
        // mismatch would change the pitch or turn the tone into noise.
        m_process.start(QStringLiteral("pacat"),
                        {QStringLiteral("--device=null"), QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                         QStringLiteral("--rate=8000"), QStringLiteral("--channels=1"),
                         QStringLiteral("--latency-msec=20")});
        if (!m_process.waitForStarted(5000))
            return false;
        // 8000 Hz is 8 samples per millisecond of 2 bytes each: 4000 ms gives 32000 samples in
        // 64000 bytes.
        QByteArray pcm(milliseconds * 8 * 2, '\0');
        // Sample i is the sine at time i / 8000 s; at 440 Hz one period spans about 18 samples.
        // The amplitude has to stay within 32767, or the cast to qint16 no longer holds the value.
        for (int i = 0; i < milliseconds * 8; ++i)
            qToLittleEndian<qint16>(qint16(amplitude * std::sin(2 * M_PI * frequency * i / 8000)), pcm.data() + 2 * i);
        m_process.write(pcm);
        // The channel closes once the queued bytes are written, which tells pacat that the sound
        // ends there. QProcess writes from the event loop, so the tone depends on the caller
        // waiting with qWait rather than sleeping.
        m_process.closeWriteChannel();
        return true;
    }
    // Leaving the scope cuts the tone off, even in the middle. Waiting after the kill lets the
    // process end before QProcess itself is destroyed.
    ~SinkPlayer()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

private:
    QProcess m_process;
};

// The largest distance from silence (128) of 8-bit unsigned samples.
int peakOf8Bit(const QByteArray& samples)
{
    int peak = 0;
    // The cast to uchar comes first because char may be signed: byte 0xC0 is 192, a distance of
    // 64, but read as -64 it would count as 192.
    for (const char c : samples)
        peak = std::max(peak, std::abs(int(uchar(c)) - 128));
    return peak;
}

// Silence is 0 in signed samples, so the peak is the largest magnitude. Widening to int before abs
// keeps -32768 from overflowing; no samples give 0.
int peakOf16Bit(const QByteArray& samples)
{
    int peak = 0;
    // The bound i + 1 leaves out an odd byte at the end, half a sample: 5 bytes are read as two
    // samples.
    for (int i = 0; i + 1 < samples.size(); i += 2)
        peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(samples.constData() + i))));
    return peak;
}

// Fills in the codec and byte order that the table rows share, so a row states just the rate,
// channels, bits and sample type.
QAudioFormat formatOf(int rate, int channels, int bits, QAudioFormat::SampleType type)
{
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(channels);
    format.setSampleSize(bits);
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setSampleType(type);
    return format;
}

// Reads four bytes at any offset, aligned or not, whatever the host's byte order. There is no
// bounds check: at + 4 must not pass the end, which is why wavHeader compares the file size before
// it reads fields.
quint32 le32(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
// Same rule as le32, with two bytes.
quint16 le16(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// Returns bare names in name order, so two listings can be compared directly; a folder that does
// not exist gives an empty list.
QStringList clipFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.raw"), QStringLiteral("*.wav")}, QDir::Files, QDir::Name);
}

} // namespace

// Qt Test calls initTestCase once, then init before each test function and each table row. The
// monitor device found by initTestCase is the one state the tests share in this object; recorders
// are made afresh inside the tests, so their clips go when the test ends.
class AudioRecordTest : public QObject {
    Q_OBJECT
    QAudioDeviceInfo m_monitor;

    // A recorder that records from the null sink's monitor.
    std::unique_ptr<AudioRecord> newRecorder()
    {
        // The device is set before the recorder is handed out, so the caller can start it at once
        // on the null sink's monitor.
        auto recorder = std::make_unique<AudioRecord>();
        recorder->setInputDevice(m_monitor);
        return recorder;
    }
    // Records about `milliseconds` of whatever the sink plays.
    static bool record(AudioRecord& recorder, int milliseconds)
    {
        // False covers both ends, a start that was refused and a stop that failed, so callers wrap
        // the whole recording in one QVERIFY.
        if (!recorder.startRecording())
            return false;
        // qWait keeps the event loop running, so timers and audio notifications are served during
        // the recording; a plain sleep would hold them back.
        QTest::qWait(milliseconds);
        return recorder.stopRecording();
    }

private slots:
    void initTestCase();
    void init();
    // Qt Test pairs a table with its test by name: the slot with the _data suffix fills the rows,
    // and the slot without it runs once for each row.
    void wavHeader_data();
    void wavHeader();
    void uploadName_data();
    void uploadName();
    void level_data();
    void level();
    void noInputDeviceGivesAnErrorAndNoFile();
    void recordsTheToneOfTheInput();
    void previewPlaysTheClipIntoTheSink();
    void uploadSendsTheClipAndRemovesIt();
    void failedUploadSendsNothing_data();
    void failedUploadSendsNothing();
    void clipsDoNotPileUp();
    void clipsLandInThePrivateDataFolder();
};

// Looks the monitor up by its exact device name. If it is missing, the failure here keeps Qt Test
// from running the other tests, and the message lists the inputs that were found.
void AudioRecordTest::initTestCase()
{
    QStringList names;
    for (const QAudioDeviceInfo& device : QAudioDeviceInfo::availableDevices(QAudio::AudioInput)) {
        names << device.deviceName();
        if (device.deviceName() == QLatin1String("null.monitor"))
            m_monitor = device;
    }
    QVERIFY2(!m_monitor.isNull(), qPrintable(names.join(QLatin1Char(','))));
}

// Runs before each row too, so the address that failedUploadSendsNothing puts into the same
// setting does not reach the next test.
void AudioRecordTest::init()
{
    QVERIFY(
        composertest::setUserIni(QStringLiteral("uploadvoiceurl"), composertest::officeUrl(composertest::kVoicePath)));
}

// The expected numbers follow from the format: file size is data plus 44 header bytes, block align
// is channels times bytes per sample, and byte rate is sample rate times block align. Twelve
// seconds at 8000 Hz in 16 bits are 8000 * 2 * 12 = 192000 bytes.
void AudioRecordTest::wavHeader_data()
{
    QTest::addColumn<QAudioFormat>("format");
    QTest::addColumn<int>("dataLength");
    QTest::addColumn<int>("fileSize");
    QTest::addColumn<int>("byteRate");
    QTest::addColumn<int>("blockAlign");
    const auto u8 = QAudioFormat::UnSignedInt;
    const auto s16 = QAudioFormat::SignedInt;
    // clang-format off
    QTest::newRow("12 s at 8 kHz mono 8-bit (the recorder's format)") << formatOf(8000, 1, 8, u8) << 96000 << 96044 << 8000 << 1;
    QTest::newRow("12 s at 8 kHz mono 16-bit") << formatOf(8000, 1, 16, s16) << 192000 << 192044 << 16000 << 2;
    // Here channels and sample size both count: 2 channels * 2 bytes = 4 per block, and 44100 * 4
    // = 176400 per second.
    QTest::newRow("1 s at 44.1 kHz stereo 16-bit") << formatOf(44100, 2, 16, s16) << 176400 << 176444 << 176400 << 4;
    // A clip without samples is still a whole WAV file: the header alone, with a data length of 0.
    QTest::newRow("stopped before any sound") << formatOf(8000, 1, 8, u8) << 0 << 44 << 8000 << 1;
    // clang-format on
}

// Writes a raw clip, has writeWavFile wrap it, then reads the header field by field at its fixed
// offsets and the samples after it.
void AudioRecordTest::wavHeader()
{
    QFETCH(QAudioFormat, format);
    QFETCH(int, dataLength);
    QFETCH(int, fileSize);
    QFETCH(int, byteRate);
    QFETCH(int, blockAlign);
    QTemporaryDir dir;
    QByteArray samples(dataLength, '\0');
    // Steps of 7 run through all 256 byte values before repeating, so a copy that lost, doubled or
    // shifted a few bytes would not compare equal.
    for (int i = 0; i < dataLength; ++i)
        samples[i] = char(i * 7);
    QFile raw(dir.filePath(QStringLiteral("clip.raw")));
    QVERIFY(raw.open(QIODevice::WriteOnly) && raw.write(samples) == dataLength);
    // Closing flushes QFile's buffer; writeWavFile is given the file by name and would otherwise
    // miss bytes not yet on the disk.
    raw.close();
    const QString wavPath = dir.filePath(QStringLiteral("clip.wav"));
    QVERIFY(AudioRecord::writeWavFile(raw.fileName(), wavPath, format));
    QFile wav(wavPath);
    QVERIFY(wav.open(QIODevice::ReadOnly));
    const QByteArray bytes = wav.readAll();
    // The size comes first, so that the fixed offsets below are known to lie inside the array.
    QCOMPARE(bytes.size(), fileSize);
    QCOMPARE(bytes.left(4), QByteArray("RIFF"));
    // The RIFF size leaves out the first eight bytes, the tag and the size itself: 44 + data - 8 =
    // 36 + data, so 96036 for 96000 bytes of sound.
    QCOMPARE(le32(bytes, 4), quint32(36 + dataLength));
    QCOMPARE(bytes.mid(8, 8), QByteArray("WAVEfmt "));
    // The format chunk of plain PCM is 16 bytes long, and the format tag after it is 1 for PCM.
    QCOMPARE(le32(bytes, 16), quint32(16));
    QCOMPARE(le16(bytes, 20), quint16(1));
    QCOMPARE(le16(bytes, 22), quint16(format.channelCount()));
    QCOMPARE(le32(bytes, 24), quint32(format.sampleRate()));
    QCOMPARE(le32(bytes, 28), quint32(byteRate));
    QCOMPARE(le16(bytes, 32), quint16(blockAlign));
    QCOMPARE(le16(bytes, 34), quint16(format.sampleSize()));
    QCOMPARE(bytes.mid(36, 4), QByteArray("data"));
    QCOMPARE(le32(bytes, 40), quint32(dataLength));
    QCOMPARE(bytes.mid(44), samples);
    // wavHeader on its own must give the same 44 bytes as the file, which lets
    // recordsTheToneOfTheInput use it as its reference.
    QCOMPARE(AudioRecord::wavHeader(format, quint32(dataLength)), bytes.left(44));
}

// The name is the clip's base name, an underscore, the seconds and the extension. The test creates
// none of these paths, so the result has to come from their text.
void AudioRecordTest::uploadName_data()
{
    QTest::addColumn<QString>("wavPath");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("name");
    // clang-format off
    QTest::newRow("12 seconds") << "/work/record_voices/20160315093012.wav" << 12 << "20160315093012_12.wav";
    QTest::newRow("stopped before the first tick") << "/work/record_voices/20160315093012.wav" << 0 << "20160315093012_0.wav";
    // The _2 belongs to the clip's own name and stays; the length goes behind it, giving _2_61
    // rather than replacing the suffix.
    QTest::newRow("a second clip of the same second") << "/work/record_voices/20160315093012_2.wav" << 61 << "20160315093012_2_61.wav";
    // clang-format on
}

void AudioRecordTest::uploadName()
{
    QFETCH(QString, wavPath);
    QFETCH(int, seconds);
    QFETCH(QString, name);
    QCOMPARE(AudioRecord::uploadFileName(wavPath, seconds), name);
}

// The expected level is the block's largest distance from silence, as a share of full scale: 0 is
// silence and 1 the loudest sample. Where silence lies depends on the format: 128 or 32768 for
// unsigned samples, 0 for signed ones.
void AudioRecordTest::level_data()
{
    QTest::addColumn<QAudioFormat>("format");
    QTest::addColumn<QByteArray>("samples");
    QTest::addColumn<qreal>("level");
    const auto u = QAudioFormat::UnSignedInt;
    const auto s = QAudioFormat::SignedInt;
    // Lays the values out as little-endian bytes whatever the host's order, to agree with the byte
    // order formatOf sets.
    const auto s16 = [](std::initializer_list<qint16> values) {
        QByteArray bytes;
        for (qint16 v : values) {
            char b[2];
            qToLittleEndian(v, b);
            bytes.append(b, 2);
        }
        return bytes;
    };
    const auto u16 = [](std::initializer_list<quint16> values) {
        QByteArray bytes;
        for (quint16 v : values) {
            char b[2];
            qToLittleEndian(v, b);
            bytes.append(b, 2);
        }
        return bytes;
    };
    // clang-format off
    QTest::newRow("8-bit unsigned silence") << formatOf(8000, 1, 8, u) << QByteArray(100, char(128)) << 0.0;
    // 0xC0 and 0x40 lie 64 above and 64 below the silence of 0x80, and 64 / 128 is 0.5, so both
    // directions must count alike.
    QTest::newRow("8-bit unsigned half") << formatOf(8000, 1, 8, u) << QByteArray("\x80\xc0\x80\x40", 4) << 0.5;
    // The length is passed because the data holds a zero byte, at which a plain string constructor
    // would stop. Byte 0 is 128 away from silence, the farthest an unsigned sample can be.
    QTest::newRow("8-bit unsigned full scale") << formatOf(8000, 1, 8, u) << QByteArray("\x80\x00", 2) << 1.0;
    // 0x81 read as signed is -127, the full scale of this format; read as unsigned it would be
    // 129, next to silence.
    QTest::newRow("8-bit signed full scale") << formatOf(8000, 1, 8, s) << QByteArray("\x00\x81", 2) << 1.0;
    // The loudest sample is negative and comes last, so the meter has to take magnitudes and go
    // through the whole block.
    QTest::newRow("16-bit signed half") << formatOf(8000, 1, 16, s) << s16({0, 100, -16384}) << 16384.0 / 32767;
    QTest::newRow("16-bit signed silence") << formatOf(8000, 2, 16, s) << s16({0, 0, 0, 0}) << 0.0;
    QTest::newRow("16-bit unsigned silence") << formatOf(8000, 1, 16, u) << u16({32768, 32768}) << 0.0;
    // In unsigned samples 0 is not silence but the lowest point of the wave, 32768 away from the
    // middle.
    QTest::newRow("16-bit unsigned full scale") << formatOf(8000, 1, 16, u) << u16({32768, 0}) << 1.0;
    // Nine bytes are three whole samples and far from zero, yet the level stays at 0 for a sample
    // size the meter does not measure.
    QTest::newRow("24-bit: no measure") << formatOf(8000, 1, 24, s) << QByteArray(9, '\x7f') << 0.0;
    // clang-format on
}

// Writes one block straight into the meter, as an audio input would, and needs no sound server for
// it.
void AudioRecordTest::level()
{
    QFETCH(QAudioFormat, format);
    QFETCH(QByteArray, samples);
    QFETCH(qreal, level);
    AudioInfo meter(format, nullptr);
    QVERIFY(meter.open(QIODevice::WriteOnly));
    QSignalSpy updated(&meter, &AudioInfo::signalUpdate);
    // The meter has to take the whole block and signal once for it, for silence and for the
    // unmeasured format as well.
    QCOMPARE(meter.write(samples), qint64(samples.size()));
    QCOMPARE(updated.count(), 1);
    // The tolerance allows for rounding but still tells scales apart: 64 / 127 is 0.504 and would
    // fail the row that expects 0.5.
    QVERIFY2(qAbs(meter.level() - level) < 0.001, qPrintable(QString::number(meter.level())));
}

// A null device makes the start fail at once. The test then checks that the refused start left
// nothing behind: no recording state, no path, no file, no running clock and nothing to upload.
void AudioRecordTest::noInputDeviceGivesAnErrorAndNoFile()
{
    AudioRecord recorder;
    recorder.setInputDevice(QAudioDeviceInfo());
    // Listed after the recorder is made, because making one clears out stale clips, and that
    // change must not be taken for an effect of the failed start.
    const QStringList before = clipFiles(recorder.folder());
    QSignalSpy errors(&recorder, &AudioRecord::signalRecordError);
    QSignalSpy ticks(&recorder, &AudioRecord::signalRecordVoiceLength);
    QVERIFY(!recorder.startRecording());
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(),
             QStringLiteral("There is no audio input device: the voice cannot be recorded."));
    QVERIFY(!recorder.isRecording());
    QCOMPARE(clipFiles(recorder.folder()), before);
    QVERIFY(recorder.rawPath().isEmpty());
    // The clock is the recorder's own one-second timer: the pause outlasts a tick whatever the
    // load, and can only miss a tick, never fail a sound recorder.
    QTest::qWait(1200);
    QCOMPARE(ticks.count(), 0);
    // Nothing to send either.
    QSignalSpy failed(&recorder, &AudioRecord::signalVoiceSendFailed);
    QVERIFY(!recorder.uploadVoice());
    // The failure is counted without any wait, so uploadVoice has to report it before it returns.
    QCOMPARE(failed.count(), 1);
}

// Compares three views of one recording: the bytes the meter took, the raw clip and the WAV file.
// It depends on sound arriving in real time and is therefore skipped unless the environment
// variable is set.
void AudioRecordTest::recordsTheToneOfTheInput()
{
    if (qEnvironmentVariableIsEmpty("VELMORA_AUDIO_TIMING"))
        QSKIP("the sound server delivers 8 kHz 8-bit input and output far below real time here; "
              "run with VELMORA_AUDIO_TIMING=1");
    auto recorder = newRecorder();
    QCOMPARE(recorder->format(), AudioRecord::standardFormat());
    SinkPlayer tone;
    QVERIFY(tone.start(4000, 440, 16000));
    // Gives pacat time to connect and bring the tone into the sink before the recording starts.
    QTest::qWait(300);
    // The spies are attached before the start, so the first tick and the first level are not
    // missed.
    QSignalSpy ticks(recorder.get(), &AudioRecord::signalRecordVoiceLength);
    QSignalSpy levels(recorder.get(), &AudioRecord::signalAMPLevel);
    QVERIFY(recorder->startRecording());
    QVERIFY(recorder->isRecording());
    // The meter the input writes into (it hands every block on to the clip file): what came
    // through it is what the clip must hold.
    const QPointer<AudioInfo> meter = recorder->findChild<AudioInfo*>();
    // A QPointer turns null if the recorder deletes the meter, so the byte count is copied out
    // before the stop and the meter is not read after it.
    QVERIFY(meter);
    QTRY_COMPARE_WITH_TIMEOUT(ticks.count(), 2, 15000);
    // Taken directly before the stop, with no event loop in between; what the clip holds beyond
    // this number can then come from the stop alone.
    const qint64 deliveredBytes = meter->pos(); // a write-only device counts what it took
    const int lastBlock = recorder->findChild<QAudioInput*>()->bufferSize();
    QVERIFY(recorder->stopRecording());
    QCOMPARE(ticks.at(0).at(0).toString(), QStringLiteral("1"));
    QCOMPARE(ticks.at(1).at(0).toString(), QStringLiteral("2"));
    // The length stays readable after the stop; the upload name needs it then.
    QCOMPARE(recorder->seconds(), 2);
    // The clock is the recorder's own one-second timer: the pause outlasts a tick whatever the
    // load, and can only miss a tick, never fail a sound recorder.
    QTest::qWait(1200);
    QCOMPARE(ticks.count(), 2); // the clock stops with the recording

    QFile raw(recorder->rawPath());
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray samples = raw.readAll();
    qInfo("the input delivered %lld bytes by the stop, the clip holds %d (format %d Hz, %d bit)", deliveredBytes,
          int(samples.size()), recorder->format().sampleRate(), recorder->format().sampleSize());
    // Every sample the input delivered is in the clip, once (and a last block the stop may bring).
    QVERIFY(deliveredBytes > 0);
    // The lower bound catches lost sound and the upper one sound written twice. With 16000 bytes
    // delivered and a buffer of 1600, the clip may hold 16000 to 17600 bytes.
    QVERIFY2(samples.size() >= deliveredBytes && samples.size() <= deliveredBytes + lastBlock,
             qPrintable(QStringLiteral("%1 of %2").arg(samples.size()).arg(deliveredBytes)));
    // The tone's amplitude of 16000 out of 32768 is about 62 out of 128 in 8 bits, so 30 leaves
    // room for a quieter path and still rules out silence.
    QVERIFY2(peakOf8Bit(samples) > 30, qPrintable(QString::number(peakOf8Bit(samples))));
    QFile wav(recorder->wavPath());
    QVERIFY(wav.open(QIODevice::ReadOnly));
    const QByteArray clip = wav.readAll();
    QCOMPARE(clip.size(), samples.size() + 44);
    QCOMPARE(clip.left(44), AudioRecord::wavHeader(recorder->format(), quint32(samples.size())));
    QCOMPARE(clip.mid(44), samples);
    qreal loudest = 0;
    for (const QList<QVariant>& level : levels)
        loudest = std::max(loudest, level.at(0).toReal());
    // The same tone should measure near 0.49, so 0.2 is a loose bound that a silent input would
    // miss.
    QVERIFY2(loudest > 0.2, qPrintable(QString::number(loudest)));
    QVERIFY(xmppLoggerInstance(nullptr)->lines().contains(recorder->wavPath()));
}

// Records a tone, plays the clip back into the same sink and listens at the sink for it, while the
// recorder reports the playback's start and end.
void AudioRecordTest::previewPlaysTheClipIntoTheSink()
{
    if (qEnvironmentVariableIsEmpty("VELMORA_AUDIO_TIMING"))
        QSKIP("the sound server delivers 8 kHz 8-bit input and output far below real time here; "
              "run with VELMORA_AUDIO_TIMING=1");
    auto recorder = newRecorder();
    {
        SinkPlayer tone;
        // The player lives in this inner block, so its tone is killed before the listener starts;
        // otherwise the listener could hear the source instead of the playback.
        QVERIFY(tone.start(2000, 600, 16000));
        QTest::qWait(300);
        QVERIFY(record(*recorder, 1000));
    }
    QTest::qWait(300);
    const QFileInfo wavBefore(recorder->wavPath());
    SinkRecorder listener;
    QVERIFY(listener.start());
    QTest::qWait(300);
    // This peak goes into the log line below for whoever reads a failure; nothing is asserted on
    // it.
    const int quietBefore = peakOf16Bit(listener.samples());
    QSignalSpy finished(recorder.get(), &AudioRecord::signalPlayfinished);
    QVERIFY(recorder->startPlaying());
    QVERIFY(recorder->isPlaying());
    // Playback runs in the event loop, and the wait returns when the recorder says it has
    // finished, or fails after ten seconds.
    QVERIFY(finished.wait(10000));
    QVERIFY(!recorder->isPlaying());
    // The sink's monitor hands on what was played a little later.
    int heard = 0;
    // The peak is measured again on each try until the sound has come through. 3000 is under a
    // fifth of the recorded amplitude of 16000, and the assignment keeps the last peak for the log
    // line.
    QTRY_VERIFY_WITH_TIMEOUT((heard = peakOf16Bit(listener.samples())) > 3000, 15000);
    qInfo("the sink's peak: %d before the playback, %d during it", quietBefore, heard);
    const QFileInfo wavAfter(recorder->wavPath());
    QCOMPARE(wavAfter.size(), wavBefore.size());
    QCOMPARE(wavAfter.lastModified(), wavBefore.lastModified());
}

void AudioRecordTest::uploadSendsTheClipAndRemovesIt()
{
    auto recorder = newRecorder();
    recorder->setFullJid(QStringLiteral("v1@xmpp.test/web"));
    QVERIFY(record(*recorder, 600));
    // The paths and the content are taken before the upload, since a successful one removes the
    // files.
    const QString raw = recorder->rawPath(), wav = recorder->wavPath();
    QFile file(wav);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray clip = file.readAll();
    file.close();
    // Remembers the newest request so far, so that a voice post from an earlier test cannot
    // satisfy the wait below; 0 stands for no request yet.
    const long before =
        composertest::office().requests().empty() ? 0 : composertest::office().requests().back().sequence;
    QSignalSpy sent(recorder.get(), &AudioRecord::signalVoiceSend);
    QSignalSpy failed(recorder.get(), &AudioRecord::signalVoiceSendFailed);
    // Opening the dialog for another peer meanwhile does not change where this clip goes.
    QVERIFY(recorder->uploadVoice());
    recorder->setFullJid(QStringLiteral("v2@xmpp.test/web"));
    QVERIFY(recorder->isUploading());
    // Waits in the event loop, which the upload needs in order to proceed.
    QVERIFY(sent.wait(10000));
    QCOMPARE(failed.count(), 0);
    const auto posted = composertest::office().waitFor([&](const backoffice::HttpRequest& r) {
        return r.method == "POST" && r.path == composertest::kVoicePath && r.sequence > before;
    });
    QVERIFY(posted);
    QCOMPARE(posted->uploads.size(), size_t(1));
    // The recording of 600 ms ends before the first one-second tick, so its length is 0 and the
    // name ends in _0.wav.
    QCOMPARE(QString::fromStdString(posted->uploads[0].fileName),
             QFileInfo(wav).completeBaseName() + QStringLiteral("_0.wav"));
    QCOMPARE(QByteArray::fromStdString(posted->uploads[0].content), clip);
    // The signal carries the receiver that was set when the upload began, not the one set right
    // after it.
    QCOMPARE(sent.at(0).at(0).toString(), QStringLiteral("v1@xmpp.test/web"));
    QCOMPARE(sent.at(0).at(1).toString(), QString::fromStdString(posted->uploads[0].url));
    QVERIFY(!QFile::exists(raw));
    QVERIFY(!QFile::exists(wav));
    QVERIFY(xmppLoggerInstance(nullptr)->lines().contains(QStringLiteral("sending voice success:") +
                                                          QString::fromStdString(posted->uploads[0].url)));
}

// The logged numbers are Qt's network error codes, not HTTP status codes: a status of 500 becomes
// InternalServerError, which is 401.
void AudioRecordTest::failedUploadSendsNothing_data()
{
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QString>("logged");
    // clang-format off
    QTest::newRow("server error") << "/upload/broken" << "sending voice error:401";
    // Nothing is expected to listen on port 1 of the own machine, so the connection is refused;
    // Qt's code for that is 1.
    QTest::newRow("connection refused") << "http://127.0.0.1:1/upload" << "sending voice error:1";
    // The request itself succeeds here, so there is no network error code to expect after the
    // colon.
    QTest::newRow("an answer without an address") << "/upload/empty" << "sending voice error:";
    // clang-format on
}

// Runs the same short recording against three ways to fail and expects one failure signal, no sent
// signal, a log line and the clip still on the disk.
void AudioRecordTest::failedUploadSendsNothing()
{
    QFETCH(QString, endpoint);
    QFETCH(QString, logged);
    composertest::office().setUploadFailure("/upload/broken", 500, "oops");
    // The answer is blanks and a line break: not empty as text, but without an address once
    // trimmed, and so it has to count as a failure.
    composertest::office().setUploadEndpoint("/upload/empty", [](const backoffice::Upload&) { return "  \r\n"; });
    const QString url =
        endpoint.startsWith(QLatin1Char('/')) ? composertest::officeUrl(qPrintable(endpoint)) : endpoint;
    // Replaces the address that init has set, before the recorder is made and the upload starts.
    QVERIFY(composertest::setUserIni(QStringLiteral("uploadvoiceurl"), url));
    auto recorder = newRecorder();
    QVERIFY(record(*recorder, 300));
    QSignalSpy sent(recorder.get(), &AudioRecord::signalVoiceSend);
    QSignalSpy failed(recorder.get(), &AudioRecord::signalVoiceSendFailed);
    QVERIFY(recorder->uploadVoice());
    QVERIFY(failed.wait(10000));
    testkit::runPostedEvents(); // the ended upload's last signals
    QCOMPARE(sent.count(), 0);
    // Checked after the posted events have run, so a second report of the same failure would show
    // up here.
    QCOMPARE(failed.count(), 1);
    bool found = false;
    // Compares the start of the line alone, so a row gives the code and leaves open what may
    // follow it.
    for (const QString& line : xmppLoggerInstance(nullptr)->lines())
        found = found || line.startsWith(logged);
    QVERIFY2(found, qPrintable(logged));
    // The clip stays for another try.
    QVERIFY(QFile::exists(recorder->wavPath()));
}

// Walks through the ways a clip's files go away: stale when a recorder is made, replaced by the
// next recording, discarded, and dropped with the recorder. The fresh foreign file has to survive
// all of them.
void AudioRecordTest::clipsDoNotPileUp()
{
    const QString folder = userDataDir(QStringLiteral("record_voices"));
    QVERIFY(QDir().mkpath(folder));
    // A clip left by a crash two days ago goes; one of a recorder still at work stays.
    const auto makeFile = [&folder](const QString& name, const QDateTime& modified) {
        // The name is appended directly, so the folder has to end with a separator.
        QFile file(folder + name);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write("RIFF");
        file.flush(); // before the time is set: a later flush would make it now
        return file.setFileTime(modified, QFileDevice::FileModificationTime);
    };
    // Name and modification time tell the same story in these three files: two are old by both,
    // the third is new by its time and in the future by its name.
    QVERIFY(makeFile(QStringLiteral("20000101000000.wav"), QDateTime::currentDateTime().addDays(-2)));
    QVERIFY(makeFile(QStringLiteral("20000101000000.raw"), QDateTime::currentDateTime().addDays(-2)));
    QVERIFY(makeFile(QStringLiteral("29990101000000.wav"), QDateTime::currentDateTime()));
    auto recorder = newRecorder();
    // Making a recorder is enough to clear the stale files; no recording has been started yet.
    QCOMPARE(clipFiles(folder), QStringList{"29990101000000.wav"});

    // A new recording replaces the last clip's files; giving up removes them; so does the end
    // of the recorder.
    QVERIFY(record(*recorder, 300));
    const QString firstRaw = recorder->rawPath(), firstWav = recorder->wavPath();
    QVERIFY(QFile::exists(firstRaw) && QFile::exists(firstWav));
    QVERIFY(record(*recorder, 300));
    // Two files of the second recording and the foreign one: the first recording's pair is gone.
    // Sorting brings the list into the name order of clipFiles.
    QStringList expected{QFileInfo(recorder->rawPath()).fileName(), QFileInfo(recorder->wavPath()).fileName(),
                         QStringLiteral("29990101000000.wav")};
    expected.sort();
    QCOMPARE(clipFiles(folder), expected);
    recorder->discardRecording();
    QCOMPARE(clipFiles(folder), QStringList{"29990101000000.wav"});
    QVERIFY(recorder->startRecording());
    // The test polls because the file need not be there the moment the start returns; without it
    // the next step would prove nothing.
    QTRY_VERIFY(QFile::exists(recorder->rawPath())); // a clip on the disk when the recorder goes
    // Destroys the recorder while it is still recording, with no stop or discard before it.
    recorder.reset();
    QCOMPARE(clipFiles(folder), QStringList{"29990101000000.wav"});
}

// Starts the recorder from a temporary working folder and checks that the clip still lands in the
// user's data folder.
void AudioRecordTest::clipsLandInThePrivateDataFolder()
{
    // Wherever the program was started, a recording goes into the data folder, the user's alone.
    QTemporaryDir elsewhere;
    const QString started = QDir::currentPath();
    // The folder is changed before the recorder is made, so a relative path would be caught both
    // in its constructor and in the recording.
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    auto recorder = newRecorder();
    const bool recorded = record(*recorder, 300);
    // The old folder is restored before the result is checked: a failing QVERIFY leaves the
    // function at once, and the later tests would then run from a temporary folder that has been
    // deleted.
    QVERIFY(QDir::setCurrent(started));
    QVERIFY(recorded);
    // cleanPath drops a trailing slash, so that paths from different sources compare equal as
    // text.
    const QString folder = QDir::cleanPath(userDataDir(QStringLiteral("record_voices")));
    QCOMPARE(QDir::cleanPath(recorder->folder()), folder);
    QCOMPARE(QFileInfo(recorder->wavPath()).absolutePath(), folder);
    QVERIFY(QFile::exists(recorder->wavPath()));
    // 0700 means read, write and enter for the owner and nothing for group and others; the parent
    // data folder has to be just as closed.
    QCOMPARE(composertest::folderMode(folder), 0700);
    QCOMPARE(composertest::folderMode(QDir::cleanPath(userDataDir())), 0700);
    QVERIFY(!QFileInfo::exists(elsewhere.path() + QStringLiteral("/record_voices")));
}

VELMORA_COMPOSER_TEST_MAIN(AudioRecordTest)
#include "AudioRecordTest.moc"
