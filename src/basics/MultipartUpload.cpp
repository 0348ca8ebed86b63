/*
 * Posts a local file as a multipart form and reads the answer. The file is first scanned for the
 * boundary, then opened again and streamed as the body, with the total length worked out
 * beforehand from the same strings that go into the headers. Failure to read the file shows as an
 * empty boundary, which ends the post before anything is sent.
 */
#include "basics/MultipartUpload.h"

#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QUrl>

namespace multipart {
namespace {

    // Whether the file holds `needle`, read in chunks.
    std::optional<bool> fileHolds(const QString& localFile, const QByteArray& needle)
    {
        QFile file(localFile);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        constexpr qint64 kChunk = 64 * 1024;
        QByteArray window;
        while (!file.atEnd()) {
            const QByteArray chunk = file.read(kChunk);
            if (chunk.isEmpty())
                break;
            window += chunk;
            if (window.contains(needle))
                return true;
            // Keeps the tail that could be the start of a needle cut by the chunk border. For a
            // needle of 10 bytes that is 9, too few to hold a whole one.
            window = window.right(needle.size() - 1);
        }
        // A read error also ends the loop, and must not pass for "not held".
        return file.error() == QFileDevice::NoError ? std::optional<bool>(false) : std::nullopt;
    }

    QByteArray randomBoundary()
    {
        static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        QByteArray boundary("velmora");
        // The size less one leaves out the terminating zero. The result has 7 + 24 = 31
        // characters, within the 70 that multipart allows.
        for (int i = 0; i < 24; ++i)
            boundary += kLetters[QRandomGenerator::global()->bounded(int(sizeof(kLetters) - 1))];
        return boundary;
    }

} // namespace

QByteArray quotedFileName(const QString& partFileName)
{
    QByteArray quoted;
    // Going byte by byte is sound in UTF-8, where the bytes of a multi-byte character never equal
    // a quote, CR or LF. A name a"b.png becomes a%22b.png.
    for (const char c : partFileName.toUtf8()) {
        if (c == '"')
            quoted += "%22";
        else if (c == '\r')
            quoted += "%0D";
        else if (c == '\n')
            quoted += "%0A";
        else
            quoted += c;
    }
    return quoted;
}

QByteArray boundaryFor(const QString& localFile)
{
    QByteArray boundary(kBoundary);
    for (;;) {
        // Each candidate costs another scan, up to the whole file, so a random boundary is checked
        // just like the fixed one.
        const std::optional<bool> held = fileHolds(localFile, "--" + boundary);
        if (!held)
            return {};
        if (!*held)
            return boundary;
        boundary = randomBoundary();
    }
}

QNetworkReply* post(QNetworkAccessManager* manager, const QString& endpoint, const QString& localFile,
                    const QString& partFileName)
{
    auto* file = new QFile(localFile);
    const QByteArray boundary = boundaryFor(localFile);
    if (boundary.isEmpty() || !file->open(QIODevice::ReadOnly)) {
        delete file;
        return nullptr;
    }
    // The length below counts this header and no other, so a header added to the part must be
    // added there as well.
    const QByteArray disposition = "form-data; name=\"uploadedfile\"; filename=\"" + quotedFileName(partFileName) + '"';
    // The body: the opening boundary line, the part header and its empty line, the file, CR LF
    // and the closing boundary line.
    const qint64 length = (2 + boundary.size() + 2) +
        (QByteArray("Content-Disposition: ").size() + disposition.size() + 2) + 2 + file->size() + 2 +
        (2 + boundary.size() + 2 + 2);

    QNetworkRequest request(QUrl(endpoint, QUrl::TolerantMode));
    request.setRawHeader("Connection", "Keep-Alive");
    request.setRawHeader("Charset", "UTF-8");
    request.setRawHeader("Content-Type", "multipart/form-data;boundary=" + boundary);
    request.setRawHeader("Content-Length", QByteArray::number(length));

    auto* body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    // Must be the boundary announced in the content type and counted in the length.
    body->setBoundary(boundary);
    QHttpPart part;
    part.setRawHeader("Content-Disposition", disposition);
    part.setBodyDevice(file);
    // The part does not own its device. The chain file, body, reply keeps the file open during the
    // upload, and deleting the reply frees all three.
    file->setParent(body);
    body->append(part);

    QNetworkReply* reply = manager->post(request, body);
    body->setParent(reply);
    return reply;
}

} // namespace multipart

std::optional<QString> uploadAnswer(QNetworkReply* reply)
{
    if (!reply || reply->error() != QNetworkReply::NoError)
        return std::nullopt;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A reply without a status attribute is judged by its error alone.
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299))
        return std::nullopt;
    // This drains the reply: a second call would return an empty text.
    return QString::fromUtf8(reply->readAll()).trimmed();
}
