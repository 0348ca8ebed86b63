#pragma once

#include <QString>

// The user's data folder and the one place where file names from outside (the
// network, web pages, other agents) become names of local files.

// The per-user data folder of the workstation, "<generic data location>/velmora/"
// (for example "~/.local/share/velmora/"), followed by `sub` and "/" when `sub` is
// not empty. Always ends in "/". The folder is not created here.
QString userDataDir(const QString& sub = QString());

// Reduces a file name from outside to a plain base name that stays inside whatever
// folder it is put in: only the part after the last "/" or "\" is kept, control
// characters are dropped, leading dots and surrounding blanks are removed and the
// name is cut to 255 UTF-8 bytes (keeping its extension). A name with nothing left
// becomes "file".
QString safeBaseName(const QString& name);

// `folder` + "/" + `safeBaseName(name)`.
QString safeFilePath(const QString& folder, const QString& name);

// `safeBaseName(name)`, or, when a file of that name exists in `folder`, the first of
// "stem_2.ext", "stem_3.ext", ... that does not.
QString uniqueFileName(const QString& folder, const QString& name);

// `folder` + "/" + `uniqueFileName(folder, name)`.
QString uniqueFilePath(const QString& folder, const QString& name);
