// The memory of decoding hostile pictures: small files that claim many pixels, each decoded
// once the way Qt's reader does it when asked for a box (`QImageReader::setScaledSize`, what the
// workstation did before) and once by `PictureThumbnail::decode`, with the process's peak growth
// and what came out (a picture in the box, or refused). Then ten run-length BMPs at once on two
// worker threads, as the picture fetch decodes them, without and with its `DecodeBudget`.
// Run: build/bench/composer/velmora_picture_memory_run (no rig, no display needed)
#include "HostilePictures.h"
#include "basics/DecodeBudget.h"
#include "basics/PictureThumbnail.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

namespace {

QByteArray written(const QImage& image, const char* format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

QByteArray filledPicture(int width, int height, QImage::Format format, const char* codec, bool progressive = false)
{
    QImage image(width, height, format);
    if (format == QImage::Format_Mono)
        image.fill(0);
    else
        image.fill(QColor(22, 140, 204));
    return written(image, codec, progressive);
}

// Qt's own decode into a box: what the workstation did before.
QImage scaledRead(const QByteArray& bytes, const QSize& box)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > PictureThumbnail::maximumPixels)
        return QImage();
    if (size.width() > box.width() || size.height() > box.height())
        reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio));
    return reader.read();
}

// The peak growth of the process while `work` runs, in MB.
qint64 peakGrowthMb(const std::function<void()>& work)
{
    hostilepictures::resetPeak();
    const qint64 before = hostilepictures::peakKb();
    work();
    return (hostilepictures::peakKb() - before) / 1024;
}

QString outcome(const QImage& image)
{
    return image.isNull() ? QStringLiteral("refused") : QStringLiteral("%1x%2").arg(image.width()).arg(image.height());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!hostilepictures::resetPeak()) {
        std::fprintf(stderr, "the peak memory of the process cannot be measured here\n");
        return 1;
    }
    const QSize thumbnail(150, 150);
    const QSize viewer(2048, 2048);
    struct Case {
        const char* name;
        QByteArray bytes;
        QSize box;
    };
    std::vector<Case> cases{
        {"GIF 5000x5000 (thumbnail)", hostilepictures::solidGif(5000, 5000), thumbnail},
        {"GIF 3000x2000 restoring its frame (viewer)", hostilepictures::solidGif(3000, 2000, true), viewer},
        {"BMP run-length 5000x5000 (thumbnail)", hostilepictures::solidRleBmp(5000, 5000), thumbnail},
        {"BMP run-length 5000x5000 (viewer)", hostilepictures::solidRleBmp(5000, 5000), viewer},
        {"PNG one bit 5000x5000 (thumbnail)", filledPicture(5000, 5000, QImage::Format_Mono, "PNG"), thumbnail},
        {"PNG 16-bit channels 5000x5000 (thumbnail)", filledPicture(5000, 5000, QImage::Format_RGBA64, "PNG"),
         thumbnail},
        {"PNG interlaced 5000x5000 (thumbnail)", hostilepictures::interlacedPng(5000, 5000), thumbnail},
        {"PNG 32-bit 5000x5000 (thumbnail)", filledPicture(5000, 5000, QImage::Format_RGB32, "PNG"), thumbnail},
        {"JPEG 5000x5000 (viewer)", filledPicture(5000, 5000, QImage::Format_RGB32, "JPEG"), viewer},
        {"JPEG progressive 5000x5000 (thumbnail)", filledPicture(5000, 5000, QImage::Format_RGB32, "JPEG", true),
         thumbnail},
        {"JPEG progressive 4000x3000 (thumbnail)", filledPicture(4000, 3000, QImage::Format_RGB32, "JPEG", true),
         thumbnail},
    };
    std::printf("%-46s %9s  %-18s %-18s\n", "picture", "file", "Qt's scaled read", "PictureThumbnail");
    for (const Case& item : cases) {
        QString before;
        QString after;
        const qint64 beforeMb = peakGrowthMb([&] { before = outcome(scaledRead(item.bytes, item.box)); });
        const qint64 afterMb = peakGrowthMb([&] { after = outcome(PictureThumbnail::decode(item.bytes, item.box)); });
        std::printf("%-46s %6lld KB  +%4lld MB %-10s +%4lld MB %-10s (planned %lld MB)\n", item.name,
                    qint64(item.bytes.size() / 1024), beforeMb, qPrintable(before), afterMb, qPrintable(after),
                    PictureThumbnail::plan(item.bytes, item.box).bytes / (1024 * 1024));
    }

    // Ten pictures at once on the picture fetch's two worker threads.
    const QByteArray bmp = hostilepictures::solidRleBmp(5000, 5000);
    const auto tenOnTwoThreads = [&](const std::function<void()>& decodeOne) {
        std::atomic<int> next{0};
        std::vector<std::thread> workers;
        for (int i = 0; i < 2; ++i)
            workers.emplace_back([&] {
                while (next.fetch_add(1) < 10)
                    decodeOne();
            });
        for (std::thread& worker : workers)
            worker.join();
    };
    const qint64 withoutBudget = peakGrowthMb([&] { tenOnTwoThreads([&] { scaledRead(bmp, thumbnail); }); });
    DecodeBudget budget(PictureThumbnail::maximumDecodeBytes);
    const qint64 withBudget =
        peakGrowthMb([&] { tenOnTwoThreads([&] { PictureThumbnail::decode(bmp, thumbnail, &budget); }); });
    std::printf("ten run-length BMPs of 5000x5000 on two threads: Qt's scaled read +%lld MB, "
                "PictureThumbnail within its budget +%lld MB (the budget's peak %lld MB)\n",
                withoutBudget, withBudget, budget.peakTaken() / (1024 * 1024));
    return 0;
}
