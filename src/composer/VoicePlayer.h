#pragma once
// Plays a downloaded voice clip (a local AMR file): decodes it and plays the sound on the
// audio output through QtMultimedia. Owned by the application object for the whole process
// (`SingleApplication::voicePlayer`); never shown, it is the parent of its message boxes.
// Tray notes "start playing voice" and "finishing play voice"; a clip that cannot be decoded
// or played shows a warning box. GUI thread only.

#include "basics/VoiceClipPlayer.h"

#include <QAudio>
#include <QAudioDeviceInfo>
#include <QBuffer>

class QAudioOutput;

class VoicePlayer : public VoiceClipPlayer {
    Q_OBJECT
public:
    explicit VoicePlayer(QWidget* parent = nullptr);
    ~VoicePlayer() override;

    // Plays one local file, replacing a clip that is still playing.
    void play(const QString& fileName) override;
    void stop() override;

    bool isPlaying() const override;
    // The output to play on; a null device (the default) means the system's default output at
    // the time of each play.
    void setOutputDevice(const QAudioDeviceInfo& device) { m_device = device; }

private slots:
    void slotStateChanged(QAudio::State newState);
    void slotAboutToFinish();
    void slotOutputNotified();

private:
    void fail(bool fatal, const QString& errorText);
    QAudioDeviceInfo outputDevice() const;
    void releaseOutput();

    QAudioDeviceInfo m_device;
    QAudioOutput* m_output = nullptr;
    QBuffer m_buffer;
    qint64 m_durationUs = 0;
    bool m_aboutToFinishShown = false;
};
