#pragma once

class Canvas;

// The drawings of the composer's pictures: the input toolbar's buttons and the voice recording
// dialog's microphone and level meter, in unit coordinates (see Canvas).
namespace ComposerGlyphs {

void pickPicture(Canvas& canvas);
void sendFile(Canvas& canvas);
void voiceFile(Canvas& canvas);
void recordVoice(Canvas& canvas);
void takePicture(Canvas& canvas);
void calculator(Canvas& canvas);

// White on the dialog's blue: a microphone, and a meter of seven bars of which `level` (1 to 7)
// are lit.
void microphone(Canvas& canvas);
void levelMeter(Canvas& canvas, int level);

} // namespace ComposerGlyphs
