#pragma once
// The message sound on the default audio output: one sound effect per file, loaded once and
// played again on each request; nothing happens without an audio output or a readable file.
// GUI thread.

#include <QHash>
#include <QString>

class QSoundEffect;

class MessageSoundPlayer {
public:
    static MessageSoundPlayer& instance();
    // A file name relative to the working directory at the time of the first request.
    void play(const QString& file);

private:
    QHash<QString, QSoundEffect*> m_effects;
};
