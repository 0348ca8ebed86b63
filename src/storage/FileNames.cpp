#include "storage/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <sys/types.h>

QString userDataDir(const QString& sub)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/velmora/");
    if (!sub.isEmpty())
        dir += sub + QLatin1Char('/');
    return dir;
}

bool makePrivateFolder(const QString& folder)
{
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
    if (!makePrivateFolder(userDataDir()))
        return QString();
    const QString dir = userDataDir(sub);
    if (!sub.isEmpty() && !makePrivateFolder(dir))
        return QString();
    return dir;
}
