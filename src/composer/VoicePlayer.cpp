#include "composer/VoicePlayer.h"

#include "basics/AgentSessionWindow.h"
#include "composer/AmrDecoder.h"
#include "composer/SoundDevices.h"
#include "hub/SingleApplication.h"

#include <QAudioOutput>
#include <QPointer>
#include <QTimer>

namespace {

// The tray note about the end comes this long before the end.
constexpr qint64 kAboutToFinishUs = 500 * 1000;
constexpr int kNotifyIntervalMs = 100;

void trayNote(const QString& title, const QString& text)
{
    if (SingleApplication* app = appInstance())
        app->showTrayMessage(title, text);
}

} // namespace

VoicePlayer::VoicePlayer(QWidget* parent) : VoiceClipPlayer(parent)
{
    // A clip of the agent's session stops with it, and its boxes close.
    AgentSessionWindow::tieWindowsUnder(this);
    if (SingleApplication* app = appInstance())
        connect(app, &SingleApplication::signalAgentSessionEnded, this, &VoicePlayer::stop);
}

VoicePlayer::~VoicePlayer()
{
    releaseOutput();
}

bool VoicePlayer::isPlaying() const
{
    return m_output && m_output->state() == QAudio::ActiveState;
}

QAudioDeviceInfo VoicePlayer::outputDevice() const
{
    return m_device.isNull() ? SoundDevices::defaultOutput() : m_device;
}

void VoicePlayer::play(const QString& fileName)
{
    trayNote(tr("promotion"), tr("start playing voice"));
    releaseOutput();
    m_currentFile = fileName;
    m_aboutToFinishShown = false;

    DecodedVoice voice = AmrDecoder::decodeFile(fileName);
    if (!voice.ok()) {
        fail(true, voice.error);
        return;
    }
    const QAudioDeviceInfo device = outputDevice();
    if (device.isNull()) {
        fail(false, tr("no audio output device"));
        return;
    }
    QAudioFormat format;
    format.setSampleRate(voice.sampleRate);
    format.setChannelCount(1);
    format.setSampleSize(16);
    format.setSampleType(QAudioFormat::SignedInt);
    format.setByteOrder(QSysInfo::ByteOrder == QSysInfo::LittleEndian ? QAudioFormat::LittleEndian
                                                                      : QAudioFormat::BigEndian);
    format.setCodec(QStringLiteral("audio/pcm"));
    if (!device.isFormatSupported(format)) {
        fail(false, tr("the audio output cannot play this clip"));
        return;
    }

    m_durationUs = voice.durationMs() * 1000;
    m_buffer.setData(voice.pcm);
    m_buffer.open(QIODevice::ReadOnly);
    m_output = new QAudioOutput(device, format, this);
    m_output->setNotifyInterval(kNotifyIntervalMs);
    connect(m_output, &QAudioOutput::stateChanged, this, &VoicePlayer::slotStateChanged);
    connect(m_output, &QAudioOutput::notify, this, &VoicePlayer::slotOutputNotified);
    m_output->start(&m_buffer);
    if (!m_output)
        return; // failed at once, and reported
    if (m_output->state() == QAudio::StoppedState) {
        fail(false, tr("the audio output cannot be opened"));
        return;
    }
    emit signalPlaybackStarted(fileName);
}

void VoicePlayer::stop()
{
    releaseOutput();
}

void VoicePlayer::slotStateChanged(QAudio::State newState)
{
    if (!m_output)
        return;
    const QAudio::Error error = m_output->error();
    if (newState == QAudio::IdleState) {
        // An output also goes idle when it runs dry before it was handed the rest of the clip
        // (an underrun on a busy machine) and takes up the rest when it is fed again: only an
        // idle output that was handed the whole clip is at its end.
        if (!m_buffer.atEnd())
            return;
        // Everything has been handed to the output: the clip ends once the output has played
        // what it still holds.
        slotAboutToFinish();
        const QString file = m_currentFile;
        QPointer<QAudioOutput> output = m_output;
        const int heldMs = int(m_output->format().durationForBytes(m_output->bufferSize()) / 1000);
        QTimer::singleShot(heldMs, this, [this, output, file] {
            if (!output || output != m_output)
                return;
            releaseOutput();
            emit signalPlaybackFinished(file);
        });
        return;
    }
    if (newState != QAudio::StoppedState || error == QAudio::NoError)
        return;
    switch (error) {
    case QAudio::OpenError:
        fail(false, tr("the audio output cannot be opened"));
        break;
    default:
        fail(false, tr("the audio output failed"));
        break;
    }
}

void VoicePlayer::slotOutputNotified()
{
    if (m_output && m_output->processedUSecs() >= m_durationUs - kAboutToFinishUs)
        slotAboutToFinish();
}

void VoicePlayer::slotAboutToFinish()
{
    if (m_aboutToFinishShown)
        return;
    m_aboutToFinishShown = true;
    trayNote(tr("promotion"), tr("finishing play voice"));
}

void VoicePlayer::fail(bool fatal, const QString& errorText)
{
    releaseOutput();
    reportFailure(fatal, errorText);
}

void VoicePlayer::releaseOutput()
{
    if (m_output) {
        QAudioOutput* output = m_output;
        m_output = nullptr;
        output->disconnect(this);
        output->stop();
        output->deleteLater();
    }
    m_buffer.close();
}
