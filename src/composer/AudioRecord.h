#pragma once
// The voice recorder behind the voice recording dialog: records a clip from the audio input
// (8000 Hz, mono, 8-bit unsigned PCM, or the device's nearest format) into
// "record_voices/<yyyyMMddhhmmss>.raw" of the per-user data folder (private, 0700) through one
// audio input that also feeds the level meter,
// writes the same samples behind a 44-byte RIFF header into "<yyyyMMddhhmmss>.wav", plays the
// clip back, and uploads the WAV file to the voice endpoint ("uploadvoiceurl"); the stored
// clip's address then goes out as a chat message.
//
// The clip's files are temporary: a new recording, a successful upload, `discardRecording` and
// the recorder's end remove them, and files left over from a crash are removed after a day.
// GUI thread only; nothing waits.

#include "basics/VoiceRecorder.h"

#include <QAudio>
#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QFile>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

class AudioInfo;
class QAudioInput;
class QAudioOutput;
class QNetworkAccessManager;

class AudioRecord : public VoiceRecorder {
    Q_OBJECT
public:
    explicit AudioRecord(QObject* parent = nullptr);
    ~AudioRecord() override;

    // The format of every recording: 8000 Hz, 1 channel, 8 bits, "audio/pcm", little-endian,
    // unsigned.
    static QAudioFormat standardFormat();
    // The 44-byte RIFF/PCM header of a WAV file holding dataLength bytes in the format.
    static QByteArray wavHeader(const QAudioFormat& format, quint32 dataLength);
    // Writes the header and the raw file's samples to wavPath; false when a file fails.
    static bool writeWavFile(const QString& rawPath, const QString& wavPath, const QAudioFormat& format);
    // The part file name of an upload: the clip's base name, "_", the seconds, ".", its suffix.
    static QString uploadFileName(const QString& wavPath, int seconds);

    // The peer (and chat session) the next clips are for.
    void setFullJid(const QString& fulljid, const QString& chatsessionid = QString()) override
    {
        m_fullJid = fulljid;
        m_chatSessionId = chatsessionid;
    }
    QString fullJid() const { return m_fullJid; }
    QString chatSessionId() const { return m_chatSessionId; }
    bool isRecording() const override { return m_recording; }
    bool isPlaying() const override { return m_playing; }
    bool isUploading() const { return !m_upload.isNull(); }

    // Both return false and emit signalRecordError when the clip cannot be recorded (no input
    // device, a format the device cannot take, a file that cannot be written) or played.
    bool startRecording() override;
    // Stops and writes the WAV file; false (and signalRecordError) when it cannot be written.
    bool stopRecording() override;
    bool startPlaying() override;
    void stopPlaying() override;
    // Uploads the last WAV file; false (and signalVoiceSendFailed) when there is none to send.
    bool uploadVoice() override;
    // The number of the last upload started (1, 2, ...; 0 before the first), and, while
    // signalVoiceSend or signalVoiceSendFailed is emitted, the number of the upload it reports
    // (0 for a refusal before anything went out).
    int lastUpload() const override { return m_lastUpload; }
    int answeredUpload() const override { return m_answeredUpload; }
    // Stops whatever runs and forgets the last clip, removing its files (a clip being uploaded
    // goes when its upload ends).
    void discardRecording() override;
    // The conversation with this JID has ended (empty: every conversation), that chat session
    // when one is given: uploads still on their way for it end without a word (neither signal;
    // their files are removed).
    void dropUploadsFor(const QString& jid, const QString& chatsessionid = QString()) override;

    QString rawPath() const { return m_rawPath; }
    QString wavPath() const { return m_wavPath; }
    int seconds() const { return m_seconds; }
    QAudioFormat format() const { return m_format; }
    QString folder() const { return m_folder; }

    // The devices used; the default input and output unless set (tests name the sound
    // server's devices).
    void setInputDevice(const QAudioDeviceInfo& device) { m_inputDevice = device; }
    void setOutputDevice(const QAudioDeviceInfo& device) { m_outputDevice = device; }
    // The length of a tick of the recording's clock, 1000 ms (tests shorten it).
    void setTickInterval(int milliseconds) { m_timer.setInterval(milliseconds); }

public slots:
    void slotNetworkUpLoadError(QNetworkReply::NetworkError errorCode);
    void slotNetworkUploadProgress(qint64 bytesSent, qint64 bytesTotal);

private slots:
    void slotRefreshAMPDisplay();
    void slotRecordTimeout();
    void slotFinishedPlaying(QAudio::State state);
    void slotNetworkUploadReplyFinished(QNetworkReply* reply);
    void slotClipWriteFailed();
    void slotInputStateChanged(QAudio::State state);

private:
    // Whether the device takes the format, else its nearest one when that is usable.
    bool adoptFormatOf(const QAudioDeviceInfo& device);
    void releaseInput();
    void releaseOutput();
    void removeClipFiles();
    void removeStaleFiles();
    void failRecording(const QString& errorText);
    static void log(const QString& line);

    QString m_fullJid;
    QString m_chatSessionId;
    bool m_recording = false;
    bool m_playing = false;
    QString m_folder;
    QString m_rawPath;
    QString m_wavPath;
    int m_seconds = 0;
    QTimer m_timer;
    QAudioDeviceInfo m_inputDevice;
    QAudioDeviceInfo m_outputDevice;
    QAudioFormat m_format;
    AudioInfo* m_meter = nullptr;
    QFile m_clip;
    QAudioInput* m_input = nullptr;
    QAudioOutput* m_output = nullptr;
    QNetworkAccessManager* m_manager;
    QPointer<QNetworkReply> m_upload;
    QStringList m_uploadErrors;
    int m_lastUpload = 0;
    int m_answeredUpload = 0;
};
