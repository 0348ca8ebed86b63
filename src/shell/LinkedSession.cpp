// The session's parts linked into the same program (tests, benchmarks), with the sound parts
// linked in too as the process's sound module. The session module never holds this file: it
// takes the sound parts from the sound module.
#include "composer/SoundParts.h"
#include "shell/MainWindowParts.h"

std::unique_ptr<SessionParts> makeLinkedSession(const SessionContext& context, QString&)
{
    static SoundParts sounds;
    setSoundModule(&sounds);
    return std::make_unique<MainWindowParts>(context);
}
