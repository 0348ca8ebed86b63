#pragma once
// The voice recorder as the session's windows see it: records a clip for a peer, plays it back
// and uploads it; its answers come as signals. The recorder itself (`AudioRecord`) lives in the
// sound module (`SoundModule`); on its own, this base records nothing: every start fails with
// `unavailableText`, for a process whose sound module cannot be loaded. GUI thread.
#include <QObject>
#include <QString>

class VoiceRecorder : public QObject {
    Q_OBJECT

public:
    explicit VoiceRecorder(QObject* parent = nullptr);

    // What a recorder without its module answers to every start, with the module's error.
    static QString unavailableText(const QString& error);

    // The peer (and chat session) the next clips are for.
    virtual void setFullJid(const QString& fulljid, const QString& chatsessionid = QString());
    virtual bool isRecording() const { return false; }
    virtual bool isPlaying() const { return false; }
    // Both return false and emit signalRecordError when the clip cannot be recorded or played.
    virtual bool startRecording();
    // Stops and writes the clip; false (and signalRecordError) when it cannot be written.
    virtual bool stopRecording() { return false; }
    virtual bool startPlaying();
    virtual void stopPlaying() { }
    // Uploads the last clip; false (and signalVoiceSendFailed) when there is none to send.
    virtual bool uploadVoice();
    // The number of the last upload started (1, 2, ...; 0 before the first), and, while
    // signalVoiceSend or signalVoiceSendFailed is emitted, the number of the upload it reports
    // (0 for a refusal before anything went out).
    virtual int lastUpload() const { return 0; }
    virtual int answeredUpload() const { return 0; }
    // Stops whatever runs and forgets the last clip.
    virtual void discardRecording() { }
    // The conversation with this JID has ended (empty: every conversation), that chat session
    // when one is given: uploads still on their way for it end without a word.
    virtual void dropUploadsFor(const QString& jid, const QString& chatsessionid = QString());

    // Set for a recorder without its module: why the module could not be loaded.
    void setUnavailable(const QString& error) { m_unavailable = error; }

signals:
    void signalAMPLevel(qreal level);
    void signalRecordVoiceLength(const QString& seconds);
    void signalPlayfinished();
    // The upload succeeded: the JID the clip was sent for, the stored clip's address and the chat
    // session the clip was recorded in.
    void signalVoiceSend(const QString& fulljid, const QString& content, const QString& chatsessionid = QString());
    // The upload failed (network error, error status, no address in the answer).
    void signalVoiceSendFailed(const QString& errorText);
    // Recording or playing could not start or went wrong.
    void signalRecordError(const QString& errorText);

private:
    QString m_unavailable;
};
