/*
 * Plays the part of a network reply without a connection of its own. The outcome arrives in a
 * callback or a zero timer and ends in either serve or fail, both of which mark the reply
 * finished. The isFinished checks before them keep an aborted reply from finishing twice.
 */
#include "composer/PictureReply.h"

#include "composer/PictureFetch.h"

#include <QTimer>

PictureReply::PictureReply(const QNetworkRequest& request, const QSize& box, QObject* parent) : QNetworkReply(parent)
{
    setRequest(request);
    setUrl(request.url());
    setOperation(QNetworkAccessManager::GetOperation);
    open(QIODevice::ReadOnly);
    PictureFetch::shared()->fetch(request.url(), box, this, [this](const QByteArray& png) {
        if (isFinished())
            return; // aborted
        if (png.isEmpty())
            fail(ContentAccessDenied, QStringLiteral("no picture"));
        else
            serve(png);
    });
}

PictureReply::PictureReply(const QNetworkRequest& request, QNetworkAccessManager::Operation operation, QObject* parent)
    : QNetworkReply(parent)
{
    setRequest(request);
    setUrl(request.url());
    setOperation(operation);
    open(QIODevice::ReadOnly);
    // Waits for the event loop, so the caller has the reply in hand and can connect to its signals
    // before they are emitted.
    QTimer::singleShot(0, this, [this] {
        if (!isFinished())
            fail(ContentAccessDenied, QStringLiteral("not loaded in a transcript"));
    });
}

PictureReply::~PictureReply() = default;

void PictureReply::abort()
{
    if (!isFinished())
        fail(OperationCanceledError, QStringLiteral("aborted"));
}

qint64 PictureReply::bytesAvailable() const
{
    return m_data.size() - m_read + QNetworkReply::bytesAvailable();
}

qint64 PictureReply::readData(char* data, qint64 maxSize)
{
    const qint64 count = qMin<qint64>(maxSize, m_data.size() - m_read);
    // Tells "nothing yet" (0) from the end of the data (-1), which is reported only once the reply
    // is finished.
    if (count <= 0)
        return isFinished() ? -1 : 0;
    memcpy(data, m_data.constData() + m_read, size_t(count));
    m_read += count;
    return count;
}

void PictureReply::serve(const QByteArray& png)
{
    // The data and headers must be in place before the signals, since a receiver may read at once
    // from within them.
    m_data = png;
    setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("image/png"));
    setHeader(QNetworkRequest::ContentLengthHeader, m_data.size());
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, 200);
    setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, QByteArray("OK"));
    emit metaDataChanged();
    emit downloadProgress(m_data.size(), m_data.size());
    emit readyRead();
    setFinished(true);
    emit finished();
}

void PictureReply::fail(NetworkError code, const QString& text)
{
    setError(code, text);
    setFinished(true);
    emit errorOccurred(code);
    emit finished();
}
