/*
 * Looks up the effect by the file name as given, and creates it on the first request that finds an
 * output and a readable file.
 */
#include "composer/MessageSoundPlayer.h"

#include "composer/SoundDevices.h"

#include <QAudioDeviceInfo>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

MessageSoundPlayer& MessageSoundPlayer::instance()
{
    static MessageSoundPlayer player;
    return player;
}

void MessageSoundPlayer::play(const QString& file)
{
    if (SoundDevices::defaultOutput().isNull())
        return;
    // A new name gets a null entry, which stays null while the file is unreadable, so a later
    // request tries again.
    QSoundEffect*& effect = m_effects[file];
    if (!effect) {
        const QFileInfo info(file);
        if (!info.isReadable())
            return;
        effect = new QSoundEffect(QCoreApplication::instance()); // lives as long as the application
        effect->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    }
    effect->play();
}
