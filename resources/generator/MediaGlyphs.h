#pragma once

class Canvas;

// The drawings of the media pictures: the picture viewer's tool bar and the faces of the face
// picker, in unit coordinates (see Canvas).
namespace MediaGlyphs {

void rotateLeft(Canvas& canvas);
void rotateRight(Canvas& canvas);
void download(Canvas& canvas);

// Face number 1 to 105: a round face whose colour, eyes, mouth and extra mark are taken from
// the number, so that no two faces look alike.
void face(Canvas& canvas, int number);

} // namespace MediaGlyphs
