#pragma once
// The player of downloaded voice clips as the session sees it (`SingleApplication::voicePlayer`).
// The player itself (`VoicePlayer`) lives in the sound module (`SoundModule`); on its own, this
// base plays nothing: every clip fails with the module's error (the player's warning box), for a
// process whose sound module cannot be loaded. Never shown; the parent of its message boxes. GUI thread.
#include <QString>
#include <QWidget>

class VoiceClipPlayer : public QWidget {
    Q_OBJECT

public:
    explicit VoiceClipPlayer(QWidget* parent = nullptr);

    // Plays one local file, replacing a clip that is still playing.
    virtual void play(const QString& fileName);
    virtual void stop() { }
    virtual bool isPlaying() const { return false; }
    QString currentFile() const { return m_currentFile; }

    // Set for a player without its module: why the module could not be loaded.
    void setUnavailable(const QString& error) { m_unavailable = error; }

signals:
    void signalPlaybackStarted(const QString& fileName);
    void signalPlaybackFinished(const QString& fileName); // played to the end
    // The clip could not be decoded or played; errorText is the title's text after the colon.
    void signalPlaybackFailed(const QString& fileName, const QString& errorText);

protected:
    // Shows the warning box of a clip that cannot be played (the title's text after the colon is
    // errorText), not modal, and emits signalPlaybackFailed for the current file.
    void reportFailure(bool fatal, const QString& errorText);

    QString m_currentFile;

private:
    QString m_unavailable;
};
