#pragma once

#include <QString>

// Text from outside (a visitor's nickname or message, a colleague's or group's name, a subject,
// a knowledge title, a file name) as a plain-text place shows it: a label, a button, a tab, a
// painted row, a list cell, a pop-up, a tool tip. Only what is shown is shaped here; the stored
// text stays as it came, byte for byte.

// The most characters of one outside text that a place shows. A longer text shows its first ones
// (a character and the marks that go with it are not split) and an ellipsis, so what a place lays
// out, paints or puts in a tool tip stays small whatever the sender chose (a nickname of a
// megabyte). Every shown name, title, subject and preview goes through `outsideText`.
constexpr int outsideTextLength = 120;

// The most combining marks that a shown text keeps after one base character. A mark is a
// character of the categories Mn, Mc and Me (a zero-width joiner or non-joiner between them counts
// as one too); the marks of real writing stay well below the bound (Vietnamese two, Thai three,
// Devanagari, Hebrew with its points and accents, or a Tibetan stack, up to six or seven), while a
// letter carrying thousands of them costs a layout seconds and paints a tower over its lines.
constexpr int outsideMarksPerCharacter = 8;

// What stands in place of the marks of one base character beyond the bound: one horizontal
// ellipsis (U+2026), as where a shown text is cut.
constexpr char16_t excessMarksSign = 0x2026;

// The text as every place shows it, as page text or plain text: after each base character at most
// `outsideMarksPerCharacter` marks, the rest of its marks replaced by one `excessMarksSign`. A text
// within the bound comes back as it is (shared, not copied). The stored text stays whole; only
// what is shown goes through this.
QString boundedMarks(const QString& text);

// The one rule for a place of one line: at most `outsideTextLength` characters of the text, with an
// ellipsis where it is cut, its marks bounded (`boundedMarks`); every line or paragraph break
// becomes a space; every direction embedding, override and isolate (U+202A to U+202E, U+2066 to
// U+2069) is left out, so that the text shows in the order it is stored ("Eve" U+202E "fdp.exe"
// shows "Evefdp.exe", not "Eveexe.pdf"); and the text stands inside first-strong isolates
// (U+2068 ... U+2069), so that its own direction reorders nothing around it. The direction marks
// U+200E, U+200F and U+061C stay: they are zero-width letters of one direction that only settle
// where neutral characters such as digits and punctuation go (right-to-left writers need them in
// names mixing digits and letters), they cannot turn a run of letters around, and the isolates
// keep them from reaching out of the text.
QString outsideText(const QString& text);

// A file name on one line, as `outsideText` shows it; a name too long is cut in its middle: its
// end, with the extension, stays in sight.
QString outsideFileName(const QString& name);

// A tool tip for outside text: tool tips render anything that looks like markup as rich text, so
// the text (as `outsideText` shapes it) goes in escaped inside a rich-text paragraph that does
// not wrap: one plain line. An empty text gives no tool tip.
QString plainToolTip(const QString& text);

// A shown text without its first-strong isolates (those `outsideText` adds and any of the text's
// own): what a reader of a shown text compares with the stored text.
QString withoutIsolates(const QString& shown);
