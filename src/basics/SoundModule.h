#pragma once
// What plays and records sound: the voice recorder, the voice clip player and the message sound.
// They and QtMultimedia, with the sound server's libraries and the codecs it links, are a module
// of their own, "velmora_sound.so" beside the program, loaded when the agent's session first
// needs a sound (a message sound, a voice clip, the recorder): a session that plays no sound
// loads none of it. GUI thread.
#include <QtPlugin>

class QObject;
class QString;
class VoiceClipPlayer;
class VoiceRecorder;

class SoundModule {
public:
    virtual ~SoundModule() = default;
    // A voice recorder owned by parent.
    virtual VoiceRecorder* makeRecorder(QObject* parent) = 0;
    // A voice clip player, owned by the caller.
    virtual VoiceClipPlayer* makeVoicePlayer() = 0;
    // Plays a message sound file on the default output; nothing without an output or a
    // readable file.
    virtual void playMessageSound(const QString& file) = 0;
};

#define VelmoraSoundModule_iid "velmora.SoundModule/1"
Q_DECLARE_INTERFACE(SoundModule, VelmoraSoundModule_iid)

// The file name of the sound module, beside the program.
extern const char* const soundModuleFileName;

// The process's sound module: the one set with `setSoundModule`, else the module loaded from
// the program's own folder (never from the working folder or a path from the environment) at
// the first call, and kept for the rest of the process. A module that cannot be loaded is
// reported once; its recorder and clip player then fail every start with why, and message
// sounds are silent.
SoundModule& soundModule();
// Sets the module (tests: the sound parts linked into the test); nullptr loads it again at the
// next call.
void setSoundModule(SoundModule* module);
