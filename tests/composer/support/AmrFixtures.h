#pragma once
// Voice clips made by the tests: AMR-NB encoded with opencore's encoder, AMR-WB built frame by
// frame (Debian has no AMR-WB encoder in opencore).

#include <QByteArray>
#include <QString>

namespace amrfixtures {

// `ms` milliseconds (a multiple of 20) of a sine tone at `hz` with peak `peak`, encoded as an
// "#!AMR\n" file in the given mode (0 = 4.75 kbit/s ... 7 = 12.2 kbit/s).
QByteArray narrowBandTone(int ms, int hz = 440, int peak = 8000, int mode = 7);
// The same tone as 16-bit samples at 8000 Hz, for comparisons.
QByteArray narrowBandPcm(int ms, int hz = 440, int peak = 8000);
// An "#!AMR-WB\n" file: `speechFrames` 6.60 kbit/s frames (type 0) of fixed bits, then
// `noDataFrames` NO_DATA frames.
QByteArray wideBandFrames(int speechFrames, int noDataFrames);
// Writes the clip to the file (relative to the working directory); its absolute path, or empty.
QString writeClip(const QString& fileName, const QByteArray& clip);
// The root mean square of 16-bit little-endian samples.
double rms(const QByteArray& pcm);

} // namespace amrfixtures
