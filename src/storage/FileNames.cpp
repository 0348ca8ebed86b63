/*
 * Builds the paths of the per-user data folder and makes folders and files on disk their owner's
 * alone. `privateUserDataDir` takes its paths from `userDataDir` and passes them to
 * `makePrivateFolder`, while `makePrivateFile` works on a single path by itself. Failures come
 * back as false or as an empty string.
 */
#include "storage/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

QString userDataDir(const QString& sub)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/velmora/");
    if (!sub.isEmpty())
        dir += sub + QLatin1Char('/');
    return dir;
}

bool makePrivateFolder(const QString& folder)
{
    // For "/a/b/" the cleaned path gives the parent "/a". With the slash kept, the parent would be
    // "/a/b" itself, and `mkpath` would make it with the usual modes.
    const QFileInfo info(QDir::cleanPath(folder)); // without the final "/"
    if (folder.isEmpty())
        return false;
    const QByteArray path = QFile::encodeName(info.absoluteFilePath());
    if (!info.exists()) {
        if (!QDir().mkpath(info.absolutePath()))
            return false;
        // Made 0700 from the start: at no moment can another user enter it.
        if (::mkdir(path.constData(), S_IRWXU) != 0 && !QFileInfo(info.absoluteFilePath()).isDir())
            return false;
    }
    if (!QFileInfo(info.absoluteFilePath()).isDir())
        return false;
    return ::chmod(path.constData(), S_IRWXU) == 0;
}

QString privateUserDataDir(const QString& sub)
{
    // The data folder goes first: as a mere parent of the sub-folder it would be made with the
    // usual modes.
    if (!makePrivateFolder(userDataDir()))
        return QString();
    const QString dir = userDataDir(sub);
    if (!sub.isEmpty() && !makePrivateFolder(dir))
        return QString();
    return dir;
}

bool makePrivateFile(const QString& file)
{
    if (file.isEmpty())
        return false;
    const QByteArray path = QFile::encodeName(file);
    struct stat status { };
    // `lstat` describes a link itself, so a link fails the regular-file test below whatever it
    // points to.
    if (::lstat(path.constData(), &status) != 0) {
        if (errno != ENOENT)
            return false;
        const int made =
            ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (made < 0)
            return false;
        ::close(made);
        return true;
    }
    if (!S_ISREG(status.st_mode))
        return false;
    // Mode 0644 goes on to become 0600, and 0444 becomes 0400.
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) == 0)
        return true;
    return ::chmod(path.constData(), status.st_mode & S_IRWXU) == 0;
}
