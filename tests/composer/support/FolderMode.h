#pragma once
// The permission bits of a folder (0700, 0755, ...), for the tests of where media files go;
// -1 when there is no folder at the path.

#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace composertest {

inline int folderMode(const QString& folder)
{
    struct stat info { };
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return -1;
    return static_cast<int>(info.st_mode & 07777);
}

} // namespace composertest
