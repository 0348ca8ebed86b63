#pragma once

#include <QString>

// Reading and writing one value of the group "config" of an INI file.
//
// Both directions use one text codec, GB18030 (a superset of GBK/GB2312), so values
// provisioned in GBK and values written by the program read back as the same text.
// A file is parsed once and kept (`ConfigFileCache`): a read costs a look at the file's
// status and a table lookup, and sees at once every change to the file, whether written
// through `writeConfigValue` or by someone else. Both functions are safe to call from any
// thread.

// The text codec of the settings files, in both directions.
inline const char kConfigIniCodec[] = "GB18030";

// The settings file of the workstation, relative to the working directory.
QString userIniPath();
// The face-text file read by the face picker, relative to the working directory.
QString emotionIniPath();

// Reads `key` of group "config" from `file` into `value`. The caller puts its default
// into `value` first; an absent key (or a missing file) leaves it in place. Returns
// false, with `value` untouched, when `file` or `key` is empty; true otherwise.
bool readConfigValue(const QString& file, const QString& key, QString& value);

// Sets `key` of group "config" in `file` to `value`, creating the file and the group
// when needed and leaving every other key as it was. The value is on disk when the
// call returns. The file is the user's alone: created with mode 0600, and an existing one
// written loses the group's and others' permissions (`makePrivateFile`). Returns false when `file` or `key` is empty or when the file could not
// be written (read-only file or folder, folder that cannot be created); the file and what
// reads return are then as they were.
bool writeConfigValue(const QString& file, const QString& key, const QString& value);
