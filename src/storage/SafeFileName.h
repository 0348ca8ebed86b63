#pragma once

#include <QString>

// The one place where file names from outside (the network, web pages, other
// agents, uploads) become names of local files.

// Reduces a file name from outside to a plain base name that stays inside whatever
// folder it is put in: only the part after the last "/" or "\\" is kept; control
// characters and invisible formatting characters (such as the right-to-left mark
// that hides a real extension) are dropped; leading dots and surrounding blanks are
// removed; a name that a Windows file system reserves for a device ("CON", "NUL",
// "COM1", ... also with an extension) gets a leading "_"; the name is cut to 255
// UTF-8 bytes, keeping its extension. Letters of every script are kept. A name with
// nothing left becomes "file".
QString safeBaseName(const QString& name);

// `folder` + "/" + `safeBaseName(name)`.
QString safeFilePath(const QString& folder, const QString& name);

// `safeBaseName(name)`, or, when a file of that name exists in `folder`, the first of
// "stem_2.ext", "stem_3.ext", ... that does not.
QString uniqueFileName(const QString& folder, const QString& name);

// `folder` + "/" + `uniqueFileName(folder, name)`.
QString uniqueFilePath(const QString& folder, const QString& name);
