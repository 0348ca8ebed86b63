#pragma once

class Canvas;

// The pictures of the internal collaboration lists.
namespace CollabGlyphs {
// A chat group: two heads, one behind the other.
void chatGroup(Canvas& canvas);
} // namespace CollabGlyphs
