#pragma once
// A picture's bytes from outside into a picture no larger than a box, within a bound of memory:
// only PNG, JPEG, GIF, BMP and WebP are read, and the size is read from the header first
// (`QImageReader::size`); a picture of no readable size or of more than `maximumPixels` is
// refused. What a decode costs depends on the picture's reader:
//
// - A reader that decodes straight into the box (`QImageIOHandler::ScaledSize`: JPEG, and Qt's
//   PNG reader for a picture without interlacing read as 32-bit pixels) never holds the picture's
//   pixels at their full size; the JPEG reader holds a progressive picture's coefficients (some
//   3 bytes a pixel), and decodes at a fraction of the size before the box.
// - Any other picture is decoded whole (Qt's GIF and BMP readers ignore a scaled size; the PNG
//   reader decodes a picture of grey, a palette, 16-bit channels or interlacing whole, then
//   scales it): the decode holds the picture at the depth its header names, the GIF reader a
//   32-bit copy beside it (the frame it restores), and the step into the box never makes another
//   full-size copy when it can help it (a cheap step to twice the box in the picture's own
//   format first, or straight into the box).
//
// A picture is decoded only when that takes at most `maximumDecodeBytes`: a larger one is
// refused at its header, before any pixel is decoded (a GIF of 6 megapixels is the largest at 8
// bytes a pixel, a progressive JPEG of some 16; an 8-bit BMP or a sequential JPEG may have 25).
//
// The aspect is kept and a picture is never enlarged; EXIF orientation is applied. Pure; safe on
// any thread (the picture fetch runs it on its worker threads, within its `DecodeBudget`).
// Every picture that comes from outside is decoded here: pictures of messages, avatars of
// visitors and colleagues, the agent's own.

#include <QByteArray>
#include <QImage>
#include <QSize>

class DecodeBudget;

struct PictureThumbnail {
    static constexpr qint64 maximumPixels = 25'000'000;
    static constexpr qint64 maximumDecodeBytes = 48'000'000;

    // What a decode of these bytes into the box would be, read from the header alone.
    struct Plan {
        QByteArray format; // lower case, as the reader names it; empty when no reader takes it
        QSize size; // of the picture, as its header says
        bool scalesWhileDecoding = false; // the reader decodes straight into the box
        qint64 bytes = 0; // the memory the decode takes at its peak; 0: refused
        bool refused() const { return bytes <= 0; }
    };
    static Plan plan(const QByteArray& bytes, const QSize& box);

    // The picture, or a null image when refused or not a picture. With a budget, the decode takes
    // its share of it first (and may wait for it).
    static QImage decode(const QByteArray& bytes, const QSize& box, DecodeBudget* budget = nullptr);
    // The picture as PNG bytes (what a page is given), empty when refused.
    static QByteArray png(const QByteArray& bytes, const QSize& box, DecodeBudget* budget = nullptr);
};
