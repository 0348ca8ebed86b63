/*
 * Takes a voice clip through recording, playback and upload, driven by signals from the audio
 * devices, the timer and the network manager. Samples go from the audio input through the meter
 * into the raw file; stopping copies them behind a header into the WAV file, which uploadVoice
 * posts. Recording and playback share m_clip, and m_rawPath and m_wavPath name the current clip.
 * An upload carries its own paths and peer as properties of its reply, so its answer can be
 * handled after the current clip has changed.
 */
#include "composer/AudioRecord.h"

#include "basics/XmppLogger.h"
#include "composer/AudioInfo.h"
#include "basics/MultipartUpload.h"
#include "composer/SoundDevices.h"
#include "storage/FileNames.h"
#include "storage/Jid.h"
#include "storage/Settings.h"
#include "storage/TimeStrings.h"

#include <QAudioInput>
#include <QAudioOutput>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QtEndian>

namespace {

// Files left in the folder longer than this are leftovers of an earlier run.
constexpr qint64 kStaleSeconds = 24 * 60 * 60;

const char kWavPathProperty[] = "wavPath";
const char kRawPathProperty[] = "rawPath";
const char kFullJidProperty[] = "fulljid";
const char kChatSessionProperty[] = "chatsessionid";
const char kUploadNumberProperty[] = "uploadNumber";
const char kDroppedProperty[] = "peerDropped";

void appendLittleEndian32(QByteArray& bytes, quint32 value)
{
    char buffer[4];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, 4);
}

void appendLittleEndian16(QByteArray& bytes, quint16 value)
{
    char buffer[2];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, 2);
}

bool isUsable(const QAudioFormat& format)
{
    return format.isValid() && format.sampleRate() > 0 && format.channelCount() > 0 && format.sampleSize() > 0;
}

} // namespace

AudioRecord::AudioRecord(QObject* parent)
    : VoiceRecorder(parent)
    , m_folder(userDataDir(QStringLiteral("record_voices")))
    , m_inputDevice(SoundDevices::defaultInput())
    , m_outputDevice(SoundDevices::defaultOutput())
    , m_format(standardFormat())
    , m_manager(new QNetworkAccessManager(this))
{
    privateUserDataDir(QStringLiteral("record_voices")); // a recording that cannot be written fails as it starts
    removeStaleFiles();
    connect(m_manager, &QNetworkAccessManager::finished, this, &AudioRecord::slotNetworkUploadReplyFinished);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &AudioRecord::slotRecordTimeout);
}

AudioRecord::~AudioRecord()
{
    // Input and output are stopped before the file they write to or read from is closed, and the
    // files are removed last.
    releaseInput();
    releaseOutput();
    m_clip.close();
    removeClipFiles();
}

QAudioFormat AudioRecord::standardFormat()
{
    QAudioFormat format;
    format.setSampleRate(8000);
    format.setChannelCount(1);
    format.setSampleSize(8);
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setSampleType(QAudioFormat::UnSignedInt);
    return format;
}

QByteArray AudioRecord::wavHeader(const QAudioFormat& format, quint32 dataLength)
{
    // Bytes of one sample across all channels: 1 channel of 8 bits gives 1, 2 channels of 16 bits
    // give 4. Times the sample rate it gives the byte rate below, 8000 for the standard format.
    const quint16 blockAlign = quint16(format.channelCount() * format.sampleSize() / 8);
    QByteArray header;
    header += "RIFF";
    // The RIFF size leaves out its own eight bytes of tag and length, so it is the 44-byte header
    // less 8, plus the samples.
    appendLittleEndian32(header, 36 + dataLength);
    header += "WAVE";
    header += "fmt ";
    appendLittleEndian32(header, 16);
    appendLittleEndian16(header, 1); // PCM
    appendLittleEndian16(header, quint16(format.channelCount()));
    appendLittleEndian32(header, quint32(format.sampleRate()));
    appendLittleEndian32(header, quint32(blockAlign) * quint32(format.sampleRate()));
    appendLittleEndian16(header, blockAlign);
    appendLittleEndian16(header, quint16(format.sampleSize()));
    header += "data";
    appendLittleEndian32(header, dataLength);
    return header;
}

bool AudioRecord::writeWavFile(const QString& rawPath, const QString& wavPath, const QAudioFormat& format)
{
    QFile raw(rawPath);
    QFile wav(wavPath);
    if (!raw.open(QIODevice::ReadOnly) || !wav.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    bool written = wav.write(wavHeader(format, quint32(raw.size()))) == 44;
    while (written && !raw.atEnd()) {
        const QByteArray chunk = raw.read(64 * 1024);
        // An empty chunk before the end of the file means that the read failed; treating it as a
        // failure also keeps the loop from running forever.
        written = !chunk.isEmpty() && wav.write(chunk) == chunk.size();
    }
    // Closing writes out what is still buffered, so the error state is looked at only afterwards.
    // A WAV file that failed on the way is removed rather than left cut short.
    wav.close();
    written = written && wav.error() == QFileDevice::NoError;
    if (!written)
        wav.remove();
    return written;
}

QString AudioRecord::uploadFileName(const QString& wavPath, int seconds)
{
    const QFileInfo clip(wavPath);
    // The clip "20300102030405.wav" with 7 seconds is uploaded as "20300102030405_7.wav".
    return clip.completeBaseName() + QLatin1Char('_') + QString::number(seconds) + QLatin1Char('.') + clip.suffix();
}

void AudioRecord::log(const QString& line)
{
    xmppLoggerInstance(nullptr)->log(line);
}

bool AudioRecord::adoptFormatOf(const QAudioDeviceInfo& device)
{
    if (device.isFormatSupported(m_format))
        return true;
    const QAudioFormat nearest = device.nearestFormat(m_format);
    if (!isUsable(nearest))
        return false;
    // The adopted format replaces m_format, so the meter, the audio input and the WAV header made
    // after this in a recording all agree on it.
    m_format = nearest;
    return true;
}

void AudioRecord::failRecording(const QString& errorText)
{
    // The flag is cleared before anything is released, so a further slotClipWriteFailed still
    // waiting in the event queue finds no recording and does not report the failure twice.
    const bool wasRecording = m_recording;
    m_recording = false;
    m_timer.stop();
    releaseInput();
    m_clip.close();
    if (wasRecording || !m_rawPath.isEmpty())
        removeClipFiles();
    log(QStringLiteral("recording voice error:") + errorText);
    emit signalRecordError(errorText);
}

bool AudioRecord::startRecording()
{
    if (m_recording)
        return true;
    if (m_playing)
        stopPlaying();
    // The device and format checks come before the previous clip is removed, so a refusal here
    // leaves that clip in place.
    if (m_inputDevice.isNull()) {
        emit signalRecordError(tr("There is no audio input device: the voice cannot be recorded."));
        return false;
    }
    if (!adoptFormatOf(m_inputDevice)) {
        emit signalRecordError(tr("The audio input device cannot record voice."));
        return false;
    }
    removeClipFiles(); // the previous clip is not needed any more
    m_rawPath = m_folder + newRawVoiceFileName(m_folder);
    m_wavPath.clear();
    m_clip.setFileName(m_rawPath);
    if (!m_clip.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        failRecording(tr("The voice cannot be written to %1.").arg(m_rawPath));
        return false;
    }
    // One input feeds both: the meter writes each block to the clip file, then measures it.
    m_meter = new AudioInfo(m_format, this);
    m_meter->setForward(&m_clip);
    connect(m_meter, &AudioInfo::signalUpdate, this, &AudioRecord::slotRefreshAMPDisplay);
    // The signal is sent from inside the meter's writeData, while the audio input is still
    // delivering a block. Queuing it lets that write return before failRecording releases the
    // input and the meter.
    connect(m_meter, &AudioInfo::signalForwardFailed, this, &AudioRecord::slotClipWriteFailed, Qt::QueuedConnection);
    m_meter->open(QIODevice::WriteOnly);
    m_input = new QAudioInput(m_inputDevice, m_format, this);
    connect(m_input, &QAudioInput::stateChanged, this, &AudioRecord::slotInputStateChanged);
    m_input->start(m_meter);
    // m_recording is still false during start, so slotInputStateChanged ignores an error raised
    // there and this check reports it once.
    if (m_input->error() != QAudio::NoError) {
        failRecording(tr("The audio input device cannot be opened."));
        return false;
    }
    m_recording = true;
    m_seconds = 0;
    m_timer.start();
    m_wavPath = m_folder + newWavVoiceFileName(m_folder);
    return true;
}

void AudioRecord::slotClipWriteFailed()
{
    if (m_recording)
        failRecording(tr("The voice cannot be written to %1.").arg(m_rawPath));
}

void AudioRecord::slotInputStateChanged(QAudio::State state)
{
    if (m_recording && state == QAudio::StoppedState && m_input && m_input->error() != QAudio::NoError)
        failRecording(tr("The audio input device stopped."));
}

void AudioRecord::releaseInput()
{
    if (m_input) {
        // Disconnecting first keeps the state change caused by stop from coming back as a device
        // failure. The input stops before the meter closes, so no block is written to a closed
        // device. Deletion is deferred because this can run in a slot called by the input itself.
        m_input->disconnect(this);
        m_input->stop();
        m_input->deleteLater();
        m_input = nullptr;
    }
    if (m_meter) {
        m_meter->close();
        m_meter->deleteLater();
        m_meter = nullptr;
    }
}

bool AudioRecord::stopRecording()
{
    if (!m_recording)
        return true;
    // The raw file must be complete and closed before it is copied, because writeWavFile takes the
    // data length in the header from its size.
    releaseInput();
    m_clip.close();
    m_recording = false;
    m_timer.stop();
    if (!writeWavFile(m_rawPath, m_wavPath, m_format)) {
        // The path is kept because removeClipFiles clears m_wavPath, and the log line and the
        // message still need it.
        const QString path = m_wavPath;
        removeClipFiles();
        log(QStringLiteral("recording voice error:") + path);
        emit signalRecordError(tr("The voice cannot be written to %1.").arg(path));
        return false;
    }
    log(m_wavPath);
    return true;
}

bool AudioRecord::startPlaying()
{
    if (m_playing)
        return true;
    if (m_outputDevice.isNull()) {
        emit signalRecordError(tr("There is no audio output device: the voice cannot be played."));
        return false;
    }
    m_clip.setFileName(m_rawPath);
    if (m_rawPath.isEmpty() || !m_clip.open(QIODevice::ReadOnly)) {
        emit signalRecordError(tr("There is no recorded voice to play."));
        return false;
    }
    if (!adoptFormatOf(m_outputDevice)) {
        m_clip.close();
        emit signalRecordError(tr("The audio output device cannot play the voice."));
        return false;
    }
    m_output = new QAudioOutput(m_outputDevice, m_format, this);
    connect(m_output, &QAudioOutput::stateChanged, this, &AudioRecord::slotFinishedPlaying);
    // Set before start, because slotFinishedPlaying ignores state changes while the flag is false.
    m_playing = true;
    m_output->start(&m_clip);
    return true;
}

void AudioRecord::slotFinishedPlaying(QAudio::State state)
{
    if (!m_playing || !m_output)
        return;
    // Idle means that the output has run out of samples, which is the normal end of a clip.
    // Stopping counts only with an error; other states leave playback running.
    const bool failed = state == QAudio::StoppedState && m_output->error() != QAudio::NoError;
    if (state != QAudio::IdleState && !failed)
        return;
    releaseOutput();
    m_clip.close();
    m_playing = false;
    if (failed)
        emit signalRecordError(tr("The voice could not be played."));
    // Sent after a failure as well, so a listener learns of the end of playback in both cases.
    emit signalPlayfinished();
}

void AudioRecord::releaseOutput()
{
    if (!m_output)
        return;
    m_output->disconnect(this);
    m_output->stop();
    m_output->deleteLater();
    m_output = nullptr;
}

void AudioRecord::stopPlaying()
{
    if (!m_playing)
        return;
    releaseOutput();
    m_clip.close();
    m_playing = false;
}

bool AudioRecord::uploadVoice()
{
    // Zero marks the refusals below as belonging to no upload, since numbering starts at 1.
    m_answeredUpload = 0; // a refusal before anything goes out
    if (m_recording || m_wavPath.isEmpty() || !QFileInfo::exists(m_wavPath)) {
        emit signalVoiceSendFailed(tr("There is no recorded voice to send."));
        return false;
    }
    m_uploadErrors.clear();
    QNetworkReply* reply =
        postMultipartFile(m_manager, uploadVoiceUrl(), m_wavPath, uploadFileName(m_wavPath, m_seconds), this);
    if (!reply) {
        emit signalVoiceSendFailed(tr("The voice file %1 cannot be read.").arg(m_wavPath));
        return false;
    }
    // The answer belongs to this clip and this peer, whatever is recorded or opened meanwhile.
    reply->setProperty(kWavPathProperty, m_wavPath);
    reply->setProperty(kRawPathProperty, m_rawPath);
    reply->setProperty(kFullJidProperty, m_fullJid);
    reply->setProperty(kChatSessionProperty, m_chatSessionId);
    reply->setProperty(kUploadNumberProperty, ++m_lastUpload);
    // Only the newest upload is remembered here; isUploading and removeClipFiles look at this one.
    m_upload = reply;
    return true;
}

void AudioRecord::slotNetworkUpLoadError(QNetworkReply::NetworkError errorCode)
{
    const QString line = QStringLiteral("sending voice error:") + QString::number(int(errorCode));
    log(line);
    // The codes gather here until the reply finishes and are joined into one reason, such as
    // "network error 3,99". uploadVoice empties the list before each new upload.
    m_uploadErrors << QString::number(int(errorCode));
}

void AudioRecord::slotNetworkUploadProgress(qint64 bytesSent, qint64 bytesTotal)
{
    // Without a known total there is no percentage, and zero would be divided by. With one, 2048
    // of 8192 bytes is logged as 25%.
    if (bytesTotal <= 0)
        return;
    const float percent = float(bytesSent) / float(bytesTotal) * 100;
    log(QStringLiteral("sending voice:") + QString::number(percent) + QLatin1Char('%'));
}

void AudioRecord::slotNetworkUploadReplyFinished(QNetworkReply* reply)
{
    reply->deleteLater();
    const QString wavPath = reply->property(kWavPathProperty).toString();
    const QString rawPath = reply->property(kRawPathProperty).toString();
    const QString fulljid = reply->property(kFullJidProperty).toString();
    // Set before either signal is emitted, so that a listener can ask answeredUpload which upload
    // the signal reports.
    m_answeredUpload = reply->property(kUploadNumberProperty).toInt();
    if (m_upload == reply)
        m_upload = nullptr;
    // A newer recording or a discard has changed m_wavPath by now; the current paths may then not
    // be cleared, as they no longer name this upload's clip.
    const bool current = wavPath == m_wavPath;
    if (reply->property(kDroppedProperty).toBool()) {
        log(QStringLiteral("sending voice: answer for an ended conversation dropped"));
        QFile::remove(wavPath);
        QFile::remove(rawPath);
        if (current) {
            m_rawPath.clear();
            m_wavPath.clear();
        }
        return;
    }
    const std::optional<QString> address = uploadAnswer(reply);
    if (address && !address->isEmpty()) {
        log(QStringLiteral("sending voice success:") + *address);
        QFile::remove(wavPath);
        QFile::remove(rawPath);
        if (current) {
            m_rawPath.clear();
            m_wavPath.clear();
        }
        // Peer and session come from the reply, not from m_fullJid and m_chatSessionId, which may
        // have been set to another conversation since the upload began.
        emit signalVoiceSend(fulljid, *address, reply->property(kChatSessionProperty).toString());
        return;
    }
    // When the upload fails for the clip that is still current, its files stay, so uploadVoice can
    // be called again for it.
    if (!current) { // a clip that was given up meanwhile
        QFile::remove(wavPath);
        QFile::remove(rawPath);
    }
    // Collected network errors come first, then an answer that holds an empty address, and last
    // the case where uploadAnswer returned nothing.
    const QString reason = !m_uploadErrors.isEmpty() ? tr("network error %1").arg(m_uploadErrors.join(QLatin1Char(',')))
        : address                                    ? tr("the server answered without an address")
                                                     : tr("the upload failed");
    log(QStringLiteral("sending voice error:") + reason);
    emit signalVoiceSendFailed(reason);
}

void AudioRecord::discardRecording()
{
    if (m_recording) {
        releaseInput();
        m_clip.close();
        m_recording = false;
        m_timer.stop();
    }
    // Playback has to end before the files are removed, as m_clip is open on the raw file while it
    // plays.
    stopPlaying();
    removeClipFiles();
    m_seconds = 0;
}

void AudioRecord::dropUploadsFor(const QString& jid, const QString& chatsessionid)
{
    // The manager's replies are its children until they are deleted.
    for (QNetworkReply* reply : m_manager->findChildren<QNetworkReply*>()) {
        // An empty JID selects every upload. With a chat session given, only the session is
        // compared and the JID plays no part; otherwise both JIDs are compared after jidBare. The
        // upload itself is not aborted: the mark takes effect when its reply finishes.
        const bool forIt = jid.isEmpty() ||
            (chatsessionid.isEmpty() ? jidBare(reply->property(kFullJidProperty).toString()) == jidBare(jid)
                                     : reply->property(kChatSessionProperty).toString() == chatsessionid);
        if (forIt)
            reply->setProperty(kDroppedProperty, true);
    }
}

void AudioRecord::removeClipFiles()
{
    // A clip that is being uploaded keeps its files, but its paths are forgotten all the same.
    // slotNetworkUploadReplyFinished then sees that it is no longer current and removes the files,
    // whether the upload worked or not.
    const bool uploading = m_upload && m_upload->property(kWavPathProperty).toString() == m_wavPath;
    if (!uploading) {
        if (!m_rawPath.isEmpty())
            QFile::remove(m_rawPath);
        if (!m_wavPath.isEmpty())
            QFile::remove(m_wavPath);
    }
    m_rawPath.clear();
    m_wavPath.clear();
}

void AudioRecord::removeStaleFiles()
{
    // The age test spares recent clips, which another running instance using the same folder may
    // still need.
    const QDateTime limit = QDateTime::currentDateTime().addSecs(-kStaleSeconds);
    const QFileInfoList files =
        QDir(m_folder).entryInfoList({QStringLiteral("*.raw"), QStringLiteral("*.wav")}, QDir::Files);
    for (const QFileInfo& file : files)
        if (file.lastModified() < limit)
            QFile::remove(file.absoluteFilePath());
}

void AudioRecord::slotRefreshAMPDisplay()
{
    if (m_meter)
        emit signalAMPLevel(m_meter->level());
}

void AudioRecord::slotRecordTimeout()
{
    // Counts timer ticks, so with the 1000 ms interval a clip of 2.9 seconds counts as 2.
    // uploadVoice puts this number into the file name it sends.
    ++m_seconds;
    emit signalRecordVoiceLength(QString::number(m_seconds));
}
