#pragma once

#include <QIcon>

class QString;

// The icon of one of the program's pictures (":/tools/transfer", ":/logo/logo32" and the
// like), read at once. `QIcon(fileName)` finds the format of a name without a suffix in the
// system's MIME database: the first such icon loads the whole database, and every one
// compiles its file patterns. A picture is read here as `QPixmap` reads it, its format
// known from its first bytes, and the icon holds that pixmap, as the icon of a file did
// once it had found the format. A name that holds no picture gives a null icon.
QIcon pictureIcon(const QString& picture);
