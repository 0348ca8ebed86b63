/*
 * Loads a picture into an icon, null if unreadable.
 */
#include "hub/PictureIcon.h"

#include <QPixmap>
#include <QString>

QIcon pictureIcon(const QString& picture)
{
    const QPixmap pixmap(picture);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}
