#include "hub/ApplicationParts.h"

#include "hub/MessageSoundPlayer.h"

ApplicationParts::~ApplicationParts() = default;

void ApplicationParts::playSound(const QString& file)
{
    MessageSoundPlayer::instance().play(file);
}
