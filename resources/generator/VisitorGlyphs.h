#pragma once

class Canvas;

// The drawings of the visitor card: the avatar of a person not known yet, the follow-up mark
// and the rating medal, in unit coordinates (see Canvas).
namespace VisitorGlyphs {

void avatar(Canvas& canvas);
void mark(Canvas& canvas);
void medal(Canvas& canvas);

} // namespace VisitorGlyphs
