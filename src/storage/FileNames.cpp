#include "storage/FileNames.h"

#include <QStandardPaths>

QString userDataDir(const QString& sub)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/velmora/");
    if (!sub.isEmpty())
        dir += sub + QLatin1Char('/');
    return dir;
}
