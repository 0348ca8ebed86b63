#pragma once

class Canvas;

// The pictures of the internal collaboration lists.
namespace CollabGlyphs {
// A colleague without a picture of their own: a head and shoulders on a light square.
void colleagueAvatar(Canvas& canvas);
// A chat group: two heads, one behind the other.
void chatGroup(Canvas& canvas);
} // namespace CollabGlyphs
