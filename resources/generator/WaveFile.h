#pragma once

#include <QString>

// Writes the message sound: a short two-tone chime, 16-bit mono PCM.
bool writeMessageSound(const QString& path);
