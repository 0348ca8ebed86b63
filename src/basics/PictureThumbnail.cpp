#include "basics/PictureThumbnail.h"

#include <QBuffer>
#include <QImageReader>
#include <QList>

QImage PictureThumbnail::decode(const QByteArray& bytes, const QSize& box)
{
    if (bytes.isEmpty() || box.isEmpty())
        return QImage();
    QByteArray data = bytes; // shared, not copied
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    // The raster formats pictures of messages come in; no vector drawings or other plug-ins.
    static const QList<QByteArray> formats{"png", "jpeg", "jpg", "gif", "bmp", "webp"};
    if (!reader.canRead() || !formats.contains(reader.format().toLower()))
        return QImage();
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || qint64(size.width()) * size.height() > maximumPixels)
        return QImage();
    if (size.width() > box.width() || size.height() > box.height())
        reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return reader.read();
}

QByteArray PictureThumbnail::png(const QByteArray& bytes, const QSize& box)
{
    const QImage image = decode(bytes, box);
    QByteArray encoded;
    if (image.isNull())
        return encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        encoded.clear();
    return encoded;
}
