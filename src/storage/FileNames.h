#pragma once

#include <QString>

// The user's data folder. File names from outside become names of local files
// only through `safeBaseName` (storage/SafeFileName.h).

// The per-user data folder of the workstation, "<generic data location>/velmora/"
// (for example "~/.local/share/velmora/"), followed by `sub` and "/" when `sub` is
// not empty. Always ends in "/". The folder is not created here.
QString userDataDir(const QString& sub = QString());
