#include "basics/PictureThumbnail.h"

#include "basics/DecodeBudget.h"

#include <QBuffer>
#include <QImageIOHandler>
#include <QImageReader>
#include <QList>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The size a picture is shown at in the box: the aspect kept, never enlarged.
QSize shownSize(const QSize& size, const QSize& box)
{
    if (size.width() <= box.width() && size.height() <= box.height())
        return size;
    return size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// The bytes of a picture of that size and depth in memory (lines padded to 32 bits, as QImage's).
qint64 pictureBytes(const QSize& size, int depth)
{
    return (qint64(size.width()) * depth + 31) / 32 * 4 * qint64(size.height());
}

// Whether the reader decodes this picture straight into a smaller box. It says so for PNG and
// JPEG; Qt's PNG reader does it only for a picture without interlacing read as 32-bit pixels.
bool scalesWhileDecoding(QImageReader& reader, const QByteArray& format, const QByteArray& bytes)
{
    if (!reader.supportsOption(QImageIOHandler::ScaledSize))
        return false;
    if (format != "png")
        return true;
    const int depth = QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel();
    const bool interlaced = bytes.size() > 28 && bytes.at(28) != 0; // the header's interlace method
    return depth == 32 && !interlaced;
}

// What Qt's JPEG reader holds of the whole picture: the coefficients of a progressive picture
// (two bytes for each of the 64 of every block of every component, at the component's
// sampling), none of a sequential one. Read from the frame header; one that cannot be read counts
// as a progressive picture of three full components.
qint64 jpegCoefficientBytes(const QByteArray& bytes, const QSize& size)
{
    const auto byteAt = [&bytes](int at) { return int(quint8(bytes.at(at))); };
    int at = 2; // after the start of the picture
    while (at + 4 <= bytes.size() && byteAt(at) == 0xff) {
        const int marker = byteAt(at + 1);
        if (marker == 0xff) { // a fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) { // no length of its own
            at += 2;
            continue;
        }
        const int length = (byteAt(at + 2) << 8) | byteAt(at + 3);
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (!frame) {
            if (marker == 0xda || length < 2)
                break; // a scan before any frame header
            at += 2 + length;
            continue;
        }
        if (marker != 0xc2 && marker != 0xc6 && marker != 0xca && marker != 0xce)
            return 0; // sequential: decoded a few lines at a time
        const int components = at + 10 <= bytes.size() ? byteAt(at + 9) : 0;
        if (components < 1 || length < 8 + 3 * components || at + 2 + length > bytes.size())
            break;
        int widest = 1;
        int tallest = 1;
        for (int c = 0; c < components; ++c) {
            widest = std::max(widest, byteAt(at + 11 + 3 * c) >> 4);
            tallest = std::max(tallest, byteAt(at + 11 + 3 * c) & 0x0f);
        }
        qint64 coefficients = 0;
        for (int c = 0; c < components; ++c) {
            const qint64 width =
                (qint64(size.width()) * std::max(1, byteAt(at + 11 + 3 * c) >> 4) + widest - 1) / widest;
            const qint64 height =
                (qint64(size.height()) * std::max(1, byteAt(at + 11 + 3 * c) & 0x0f) + tallest - 1) / tallest;
            coefficients += (width + 7) / 8 * ((height + 7) / 8) * 64 * 2;
        }
        return coefficients;
    }
    return qint64(size.width()) * size.height() * 6;
}

// The peak memory of a decode straight into the box. Qt's JPEG reader decodes at an eighth, a
// quarter, half or the full size (the smallest still as large as the box, 32-bit pixels) and
// scales that into the box, beside a progressive picture's coefficients; the PNG reader scales
// line by line.
qint64 scaledDecodeBytes(const QByteArray& format, const QByteArray& bytes, const QSize& size, const QSize& shown)
{
    const qint64 result = pictureBytes(shown, 32);
    if (format != "jpeg" && format != "jpg")
        return result + 4 * qint64(size.width());
    int fraction = 8;
    while (fraction > 1 && (size.width() / fraction < shown.width() || size.height() / fraction < shown.height()))
        fraction /= 2;
    const QSize decoded((size.width() + fraction - 1) / fraction, (size.height() + fraction - 1) / fraction);
    return jpegCoefficientBytes(bytes, size) + pictureBytes(decoded, 32) + result;
}

// How the picture decoded whole is brought into the box.
enum class FirstStep {
    None, // already in the box, or smooth scaling of the whole picture
    ToTwiceTheBox, // nearest pixels to twice the box in the picture's own format, then smooth
    IntoTheBox, // nearest pixels straight into the box
};

struct WholeDecode {
    FirstStep step = FirstStep::None;
    qint64 bytes = 0;
};

// The cheapest good way to bring a picture decoded whole into the box, and its peak memory.
WholeDecode wholeDecode(const QSize& size, int depth, bool keepsACopy, const QSize& shown)
{
    const qint64 picture = pictureBytes(size, depth);
    // The decoder's own peak: the picture, and the GIF reader's copy of it (gone with the reader).
    const qint64 decoding = picture + (keepsACopy ? pictureBytes(size, 32) : 0);
    if (shown == size)
        return {FirstStep::None, decoding};
    const qint64 result = pictureBytes(shown, 32);
    const bool wide = depth != 32; // smooth scaling works on 32-bit pixels
    std::vector<WholeDecode> ways;
    const QSize twice = shown * 2;
    if (size.width() > twice.width() || size.height() > twice.height())
        ways.push_back({FirstStep::ToTwiceTheBox,
                        picture + pictureBytes(twice, depth) + (wide ? pictureBytes(twice, 32) : 0) + result});
    else
        ways.push_back({FirstStep::None, picture + (wide ? pictureBytes(size, 32) : 0) + result});
    ways.push_back({FirstStep::IntoTheBox, picture + pictureBytes(shown, depth) + result});
    for (WholeDecode& way : ways)
        way.bytes = std::max(decoding, way.bytes);
    for (const WholeDecode& way : ways) {
        if (way.bytes <= PictureThumbnail::maximumDecodeBytes)
            return way;
    }
    return {FirstStep::None, 0};
}

struct Reading {
    PictureThumbnail::Plan plan;
    FirstStep step = FirstStep::None;
};

// Reads the header of the bytes in the reader and says what decoding them would be.
Reading readingOf(QImageReader& reader, const QByteArray& bytes, const QSize& box)
{
    Reading reading;
    PictureThumbnail::Plan& plan = reading.plan;
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    // The raster formats pictures of messages come in; no vector drawings or other plug-ins.
    static const QList<QByteArray> formats{"png", "jpeg", "jpg", "gif", "bmp", "webp"};
    if (box.isEmpty() || !reader.canRead() || !formats.contains(reader.format().toLower()))
        return reading;
    plan.format = reader.format().toLower();
    plan.size = reader.size();
    if (!plan.size.isValid() || plan.size.isEmpty())
        return reading;
    const qint64 pixels = qint64(plan.size.width()) * qint64(plan.size.height());
    if (pixels > PictureThumbnail::maximumPixels)
        return reading;
    const QSize shown = shownSize(plan.size, box);
    plan.scalesWhileDecoding = scalesWhileDecoding(reader, plan.format, bytes);
    if (plan.scalesWhileDecoding) {
        const qint64 scaled = scaledDecodeBytes(plan.format, bytes, plan.size, shown);
        plan.bytes = scaled <= PictureThumbnail::maximumDecodeBytes ? scaled : 0;
        return reading;
    }
    const QImage::Format format = reader.imageFormat();
    const int depth = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    const WholeDecode whole = wholeDecode(plan.size, depth, plan.format == "gif", shown);
    plan.bytes = whole.bytes;
    reading.step = whole.step;
    return reading;
}

} // namespace

PictureThumbnail::Plan PictureThumbnail::plan(const QByteArray& bytes, const QSize& box)
{
    QByteArray data = bytes; // shared, not copied
    QBuffer buffer(&data);
    if (bytes.isEmpty() || !buffer.open(QIODevice::ReadOnly))
        return Plan();
    QImageReader reader(&buffer);
    return readingOf(reader, bytes, box).plan;
}

QImage PictureThumbnail::decode(const QByteArray& bytes, const QSize& box, DecodeBudget* budget)
{
    QByteArray data = bytes; // shared, not copied
    QBuffer buffer(&data);
    if (bytes.isEmpty() || !buffer.open(QIODevice::ReadOnly))
        return QImage();
    std::optional<DecodeBudget::Share> share;
    QImage image;
    FirstStep step = FirstStep::None;
    {
        QImageReader reader(&buffer);
        const Reading reading = readingOf(reader, bytes, box);
        if (reading.plan.refused())
            return QImage();
        if (budget)
            share.emplace(*budget, reading.plan.bytes);
        const QSize shown = shownSize(reading.plan.size, box);
        if (reading.plan.scalesWhileDecoding) {
            if (shown != reading.plan.size)
                reader.setScaledSize(shown);
            return reader.read();
        }
        step = reading.step;
        image = reader.read();
    } // the reader goes, and with it what its decoder kept beside the picture
    if (image.isNull() || (image.width() <= box.width() && image.height() <= box.height()))
        return image;
    const QSize shown = shownSize(image.size(), box);
    if (step == FirstStep::IntoTheBox)
        return image.scaled(shown, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (step == FirstStep::ToTwiceTheBox)
        image = image.scaled(shown * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Smooth scaling works on 32-bit pixels: converted in place where the depth allows it.
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QByteArray PictureThumbnail::png(const QByteArray& bytes, const QSize& box, DecodeBudget* budget)
{
    const QImage image = decode(bytes, box, budget);
    QByteArray encoded;
    if (image.isNull())
        return encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        encoded.clear();
    return encoded;
}
