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

// The one rule for a place of one line: at most `outsideTextLength` characters of the text, with an
// ellipsis where it is cut; every line or paragraph break becomes a space, and the
// text stands inside first-strong isolates (U+2068 ... U+2069), every direction embedding,
// override or isolate it opens closed inside them and every closer it has without an opener left
// out, so that its direction marks reorder nothing around it ("invoice_" U+202E "fdp.exe" cannot
// pull the text that follows into its reversed run).
QString outsideText(const QString& text);

// A file name on one line: its direction controls are left out as well, so that the name shows
// in the order it is stored and its extension shows as it is ("invoice_" U+202E "fdp.exe" shows
// "invoice_fdp.exe", not "invoice_exe.pdf"). A name too long is cut in its middle: its end, with
// the extension, stays in sight.
QString outsideFileName(const QString& name);

// A tool tip for outside text: tool tips render anything that looks like markup as rich text, so
// the text (as `outsideText` shapes it) goes in escaped inside a rich-text paragraph that does
// not wrap: one plain line. An empty text gives no tool tip.
QString plainToolTip(const QString& text);

// A shown text without its first-strong isolates (those `outsideText` adds and any of the text's
// own): what a reader of a shown text compares with the stored text.
QString withoutIsolates(const QString& shown);
