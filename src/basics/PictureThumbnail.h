#pragma once
// A picture's bytes from outside into a picture no larger than a box, without ever holding the
// picture at its full size when it is larger: only PNG, JPEG, GIF, BMP and WebP are read, the
// size is read from the header first
// (`QImageReader::size`), a picture of more than `maximumPixels` pixels (or of no readable
// size) is refused, and a larger one is decoded straight to the box (`setScaledSize`, the
// aspect kept; never enlarged). EXIF orientation is applied. Pure; safe on any thread (the
// picture fetch runs it on its worker threads). Every picture that comes from outside is
// decoded here: pictures of messages, avatars of visitors and colleagues, the agent's own.

#include <QByteArray>
#include <QImage>
#include <QSize>

struct PictureThumbnail {
    static constexpr qint64 maximumPixels = 25'000'000;

    // The picture, or a null image when refused or not a picture.
    static QImage decode(const QByteArray& bytes, const QSize& box);
    // The picture as PNG bytes (what a page is given), empty when refused.
    static QByteArray png(const QByteArray& bytes, const QSize& box);
};
