#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The rows that a fresh local store starts with.

namespace velmora {

struct CuwSeed {
    QString category;
    QString content;
};

// The 105 face texts, in the order of their picture numbers 1 to 105.
QStringList seedFaceTexts();
// "velmora_f" + the face number with three digits + ".png".
QString seedFacePictureName(int number);
// The 30 local canned responses in six categories.
QVector<CuwSeed> seedCannedResponses();

} // namespace velmora
