#pragma once
// The sound module's parts: the voice recorder (`AudioRecord`), the voice clip player
// (`VoicePlayer`) and the message sound (`MessageSoundPlayer`). The sound module's entry is made
// of them; tests that link the sound parts set them as the process's module (`setSoundModule`).
#include "basics/SoundModule.h"

class SoundParts : public SoundModule {
public:
    VoiceRecorder* makeRecorder(QObject* parent) override;
    VoiceClipPlayer* makeVoicePlayer() override;
    void playMessageSound(const QString& file) override;
};
