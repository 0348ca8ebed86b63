#pragma once
// The desktop's default sound output and input, as QtMultimedia finds them: every place that
// plays or records sound asks here (voice clips, the voice recorder, the message sound).
//
// On a machine without a sound server the toolkit's audio plug-in writes its own complaint to the
// terminal when it is first asked ("PulseAudioService: pa_context_connect() failed"). The first
// look-up keeps the plug-in's lines to itself and, when there is no output, says once in the
// agent's words that message sounds and voice clips will not play (`noOutputText`). GUI thread.

#include <QAudioDeviceInfo>
#include <QString>

namespace SoundDevices {

QAudioDeviceInfo defaultOutput();
QAudioDeviceInfo defaultInput();

// What the terminal is told once when there is no sound output.
QString noOutputText();

} // namespace SoundDevices
