// The one decode of pictures from outside: what it does is decided from the header, by what the
// picture's reader can do. A reader that decodes straight into the box (JPEG; PNG for 32-bit
// pictures without interlacing) never holds the pixels at full size (a progressive JPEG holds its
// coefficients); any other picture is decoded whole (Qt's GIF and BMP readers ignore a scaled
// size, the PNG reader one of grey, a palette, 16-bit channels or interlacing). A picture is
// decoded only when that stays within the bound of one decode: one over it is refused at its
// header, before any pixel is decoded, and the process does not grow by it; one under it grows
// the process by no more than its plan says.
#include "basics/PictureThumbnail.h"
#include "HostilePictures.h"
#include "basics/DecodeBudget.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QtTest>

#include <thread>
#include <vector>

namespace {

QByteArray saved(const QImage& image, const char* format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

const QColor kBlue(22, 140, 204);

// Whether the colour is the pictures' blue, as near as a JPEG keeps it.
bool isBlue(const QColor& colour)
{
    return qAbs(colour.red() - kBlue.red()) + qAbs(colour.green() - kBlue.green()) +
        qAbs(colour.blue() - kBlue.blue()) <=
        12;
}

// A picture of one colour in the given pixel format (the depth the PNG writer then keeps).
QImage filled(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(width, height, format);
    if (format == QImage::Format_Mono || format == QImage::Format_Indexed8) {
        image.setColorCount(2);
        image.setColor(0, kBlue.rgb());
        image.setColor(1, qRgb(255, 255, 255));
        image.fill(0);
    } else {
        image.fill(kBlue);
    }
    return image;
}

constexpr qint64 kMegabyte = 1024 * 1024;

} // namespace

class PictureThumbnailTest : public QObject {
    Q_OBJECT
private slots:
    void readers_data();
    void readers();
    void limits_data();
    void limits();
    void budgetBoundsTheDecodesAtOnce();
};

void PictureThumbnailTest::readers_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<bool>("scalesWhileDecoding");
    // clang-format off
    QTest::newRow("PNG, 32-bit") << saved(filled(600, 300), "PNG") << QByteArray("png") << true;
    QTest::newRow("PNG with alpha") << saved(filled(600, 300, QImage::Format_ARGB32), "PNG") << QByteArray("png") << true;
    QTest::newRow("PNG, palette") << saved(filled(600, 300, QImage::Format_Indexed8), "PNG") << QByteArray("png") << false;
    QTest::newRow("PNG, one bit") << saved(filled(600, 300, QImage::Format_Mono), "PNG") << QByteArray("png") << false;
    QTest::newRow("PNG, grey") << saved(filled(600, 300, QImage::Format_Grayscale8), "PNG") << QByteArray("png") << false;
    QTest::newRow("PNG, 16-bit channels") << saved(filled(600, 300, QImage::Format_RGBA64), "PNG") << QByteArray("png") << false;
    QTest::newRow("PNG, interlaced") << hostilepictures::interlacedPng(600, 300) << QByteArray("png") << false;
    QTest::newRow("JPEG") << saved(filled(600, 300), "JPEG") << QByteArray("jpeg") << true;
    QTest::newRow("JPEG, grey") << saved(filled(600, 300, QImage::Format_Grayscale8), "JPEG") << QByteArray("jpeg") << true;
    QTest::newRow("JPEG, progressive") << saved(filled(600, 300), "JPEG", true) << QByteArray("jpeg") << true;
    QTest::newRow("GIF") << hostilepictures::solidGif(600, 300) << QByteArray("gif") << false;
    QTest::newRow("BMP") << saved(filled(600, 300), "BMP") << QByteArray("bmp") << false;
    QTest::newRow("BMP, run-length") << hostilepictures::solidRleBmp(600, 300) << QByteArray("bmp") << false;
    // clang-format on
    if (QImageReader::supportedImageFormats().contains("webp")) {
        const QByteArray webp = saved(filled(600, 300), "WEBP");
        QBuffer buffer;
        buffer.setData(webp);
        QImageReader reader(&buffer);
        QTest::newRow("WebP") << webp << QByteArray("webp") << reader.supportsOption(QImageIOHandler::ScaledSize);
    }
}

// Each reader's ability decides how the picture is decoded; every one shows it in the box.
void PictureThumbnailTest::readers()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, format);
    QFETCH(bool, scalesWhileDecoding);
    const PictureThumbnail::Plan plan = PictureThumbnail::plan(bytes, QSize(150, 150));
    QCOMPARE(plan.format, format);
    QCOMPARE(plan.size, QSize(600, 300));
    QCOMPARE(plan.scalesWhileDecoding, scalesWhileDecoding);
    QVERIFY(!plan.refused());
    const QImage thumbnail = PictureThumbnail::decode(bytes, QSize(150, 150));
    QCOMPARE(thumbnail.size(), QSize(150, 75));
    const QColor middle = thumbnail.pixelColor(75, 37);
    if (QTest::currentDataTag() == QByteArray("PNG, grey") || QTest::currentDataTag() == QByteArray("JPEG, grey"))
        QVERIFY(middle.red() == middle.green() && middle.green() == middle.blue());
    else
        QVERIFY2(isBlue(middle), qPrintable(middle.name()));
    QCOMPARE(PictureThumbnail::decode(bytes, QSize(2048, 2048)).size(), QSize(600, 300));
}

void PictureThumbnailTest::limits_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("shown"); // empty: refused
    const QSize thumbnail(150, 150);
    const QSize viewer(2048, 2048);
    using hostilepictures::interlacedPng;
    using hostilepictures::solidGif;
    using hostilepictures::solidRleBmp;
    // clang-format off
    QTest::newRow("PNG, 32-bit, 16 megapixels") << saved(filled(4000, 4000), "PNG") << thumbnail << QSize(150, 150);
    QTest::newRow("PNG, one bit, 25 megapixels") << saved(filled(5000, 5000, QImage::Format_Mono), "PNG") << thumbnail << QSize(150, 150);
    QTest::newRow("PNG, one bit, one row over 25 megapixels") << saved(filled(5000, 5001, QImage::Format_Mono), "PNG") << thumbnail << QSize();
    QTest::newRow("PNG, 16-bit channels, 4 megapixels") << saved(filled(2000, 2000, QImage::Format_RGBA64), "PNG") << thumbnail << QSize(150, 150);
    QTest::newRow("PNG, 16-bit channels, 6 megapixels") << saved(filled(2500, 2500, QImage::Format_RGBA64), "PNG") << thumbnail << QSize();
    QTest::newRow("PNG, interlaced, 12 megapixels") << interlacedPng(4000, 3000) << thumbnail << QSize();
    QTest::newRow("PNG, interlaced, 9 megapixels") << interlacedPng(3000, 3000) << thumbnail << QSize(150, 150);
    QTest::newRow("JPEG, 25 megapixels, in the viewer") << saved(filled(5000, 5000), "JPEG") << viewer << QSize(2048, 2048);
    QTest::newRow("JPEG, progressive, 12 megapixels") << saved(filled(4000, 3000), "JPEG", true) << thumbnail << QSize(150, 112);
    QTest::newRow("JPEG, progressive, 25 megapixels") << saved(filled(5000, 5000), "JPEG", true) << thumbnail << QSize();
    QTest::newRow("GIF of 25 megapixels, 17 KB") << solidGif(5000, 5000) << thumbnail << QSize();
    QTest::newRow("GIF of 6 megapixels") << solidGif(3000, 2000) << thumbnail << QSize(150, 100);
    QTest::newRow("GIF one row over") << solidGif(3000, 2001) << thumbnail << QSize();
    QTest::newRow("GIF restoring its frame, in the viewer") << solidGif(3000, 2000, true) << viewer << QSize(2048, 1365);
    QTest::newRow("BMP, run-length, 25 megapixels, 211 KB") << solidRleBmp(5000, 5000) << thumbnail << QSize(150, 150);
    QTest::newRow("BMP, run-length, 25 megapixels, in the viewer") << solidRleBmp(5000, 5000) << viewer << QSize(2048, 2048);
    QTest::newRow("BMP, run-length, over 25 megapixels") << solidRleBmp(5001, 5000) << thumbnail << QSize();
    // clang-format on
}

// A picture over the limit of its reader is refused at the header: the process does not grow by
// it. One under it is decoded, and the process grows by no more than its plan, which is within
// the bound of one decode.
void PictureThumbnailTest::limits()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, box);
    QFETCH(QSize, shown);
    QVERIFY(bytes.size() < 1024 * 1024);
    const PictureThumbnail::Plan plan = PictureThumbnail::plan(bytes, box);
    QCOMPARE(plan.refused(), shown.isEmpty());
    QVERIFY(plan.bytes <= PictureThumbnail::maximumDecodeBytes);
    const bool measured = hostilepictures::peaksMeanSomething() && hostilepictures::resetPeak();
    const qint64 before = hostilepictures::peakKb();
    const QImage image = PictureThumbnail::decode(bytes, box);
    const qint64 grownMb = (hostilepictures::peakKb() - before) / 1024;
    QCOMPARE(image.size(), shown.isEmpty() ? QSize(0, 0) : shown);
    if (!shown.isEmpty())
        QVERIFY(isBlue(image.pixelColor(shown.width() / 2, shown.height() / 2)));
    if (measured) {
        const qint64 plannedMb = plan.bytes / kMegabyte + 2;
        qInfo("planned %lld MB, the peak grew by %lld MB", plan.bytes / kMegabyte, grownMb);
        QVERIFY2(grownMb <= plannedMb, qPrintable(QStringLiteral("the peak grew by %1 MB").arg(grownMb)));
    }
}

// The decodes that share a budget (the picture fetch's worker threads) take at most the budget
// at once: four pictures of the largest kind, decoded together, run one after the other.
void PictureThumbnailTest::budgetBoundsTheDecodesAtOnce()
{
    const QByteArray bytes = hostilepictures::solidGif(3000, 2000, true);
    const qint64 share = PictureThumbnail::plan(bytes, QSize(150, 150)).bytes;
    QVERIFY(share > PictureThumbnail::maximumDecodeBytes / 2);
    DecodeBudget budget(PictureThumbnail::maximumDecodeBytes);
    const bool measured = hostilepictures::peaksMeanSomething() && hostilepictures::resetPeak();
    const qint64 before = hostilepictures::peakKb();
    std::vector<QSize> sizes(4);
    std::vector<std::thread> threads;
    for (QSize& size : sizes)
        threads.emplace_back(
            [&bytes, &budget, &size] { size = PictureThumbnail::decode(bytes, QSize(150, 150), &budget).size(); });
    for (std::thread& thread : threads)
        thread.join();
    const qint64 grownMb = (hostilepictures::peakKb() - before) / 1024;
    for (const QSize& size : sizes)
        QCOMPARE(size, QSize(150, 100));
    QCOMPARE(budget.peakTaken(), share);
    if (measured) {
        qInfo("four decodes at once: the peak grew by %lld MB", grownMb);
        QVERIFY2(grownMb <= share / kMegabyte + 4, qPrintable(QStringLiteral("the peak grew by %1 MB").arg(grownMb)));
    }
}

QTEST_GUILESS_MAIN(PictureThumbnailTest)
#include "PictureThumbnailTest.moc"
