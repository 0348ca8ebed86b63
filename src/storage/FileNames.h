#pragma once

#include <QString>

// The user's data folder. File names from outside become names of local files
// only through `safeBaseName` (storage/SafeFileName.h).

// The per-user data folder of the workstation, "<generic data location>/velmora/"
// (for example "~/.local/share/velmora/", the launcher's `$XDG_DATA_HOME/velmora`),
// followed by `sub` and "/" when `sub` is not empty. Always ends in "/". The folder is
// not created here.
QString userDataDir(const QString& sub = QString());

// The same folder made private: the data folder and, with `sub`, its sub-folder are created
// with mode 0700 when missing (the parents of the data folder as usual) and narrowed to 0700
// when they exist with other modes. The voice clips ("downloaded_voices"), the recordings
// ("record_voices") and the captures ("captured_images") go here, by absolute path, whatever
// the working directory. Empty when a folder cannot be made.
QString privateUserDataDir(const QString& sub = QString());

// Makes one folder (its parents as usual) with mode 0700, or sets an existing one to 0700.
// False when it is not a folder afterwards or its mode cannot be set.
bool makePrivateFolder(const QString& folder);

// Makes a file its owner's alone: created empty with mode 0600 when missing (at no moment with
// another mode; a link in its place is not followed), and without the group's and others'
// permissions when it exists (the owner's stay as they are: a read-only file stays read-only).
// A name that is not a regular file is left alone. False when the file is not one the owner
// alone may use afterwards.
bool makePrivateFile(const QString& file);
