#pragma once

#include <QString>

#include <optional>

// Versions as this build and the version service write them: decimal numbers joined
// by dots ("2.10", "20161011"), optionally after the word "BuildVersion:" (this build
// is "BuildVersion:20161011"). Blanks around the text are ignored.
//
// Two versions compare number by number, each as a whole number of any length, so
// "2.10" is newer than "2.9" and "BuildVersion:20161012" newer than
// "BuildVersion:20161011"; a missing trailing number counts as 0 ("2.1" = "2.1.0").
// Anything else (an error page, an empty answer, "2..1", "v2") is not a version.

// Whether the text is a version.
bool isVersionText(const QString& text);

// -1, 0 or 1 as `a` is older than, the same as or newer than `b`; none when either
// is not a version.
std::optional<int> compareVersions(const QString& a, const QString& b);

// Whether `offered` is a version newer than `current`; false when either is not a version.
bool isNewerVersion(const QString& offered, const QString& current);
