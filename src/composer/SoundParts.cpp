/*
 * Makes the recorder under the parent given and the clip player without one, and passes message
 * sounds to a shared player.
 */
#include "composer/SoundParts.h"

#include "composer/AudioRecord.h"
#include "composer/MessageSoundPlayer.h"
#include "composer/VoicePlayer.h"

VoiceRecorder* SoundParts::makeRecorder(QObject* parent)
{
    return new AudioRecord(parent);
}

VoiceClipPlayer* SoundParts::makeVoicePlayer()
{
    return new VoicePlayer;
}

void SoundParts::playMessageSound(const QString& file)
{
    MessageSoundPlayer::instance().play(file);
}
