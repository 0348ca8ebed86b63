#pragma once

class Canvas;

// The drawings of the rich text editor's tool bar, in unit coordinates (see Canvas).
namespace EditGlyphs {

void undo(Canvas& canvas);
void redo(Canvas& canvas);
void cut(Canvas& canvas);
void copy(Canvas& canvas);
void paste(Canvas& canvas);
void bold(Canvas& canvas);
void italic(Canvas& canvas);
void underline(Canvas& canvas);
void alignLeft(Canvas& canvas);
void alignCenter(Canvas& canvas);
void alignRight(Canvas& canvas);
void alignJustify(Canvas& canvas);

} // namespace EditGlyphs
