#include "collab/AvatarCache.h"

#include "storage/SafeLink.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

AvatarCache::AvatarCache(QObject* parent) : QObject(parent), m_network(new QNetworkAccessManager(this)) { }

bool AvatarCache::lookUp(const QString& url, QByteArray* bytes) const
{
    const auto found = m_pictures.constFind(url);
    if (found == m_pictures.constEnd())
        return false;
    if (bytes)
        *bytes = *found;
    return true;
}

void AvatarCache::keep(const QString& url, const QByteArray& bytes)
{
    m_running.remove(url);
    m_pictures.insert(url, bytes);
    emit signalAvatarFetched(url, bytes);
}

void AvatarCache::request(const QString& url)
{
    if (m_pictures.contains(url) || m_running.contains(url))
        return;
    m_running.insert(url);
    const QUrl address = checkedLink(url);
    if (!address.isValid()) {
        QTimer::singleShot(0, this, [this, url] { keep(url, QByteArray()); });
        return;
    }
    QNetworkRequest request(address);
    request.setTransferTimeout(m_timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = m_network->get(request);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > maximumBytes || total > maximumBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, url, reply] { finish(url, reply); });
}

void AvatarCache::finish(const QString& url, QNetworkReply* reply)
{
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QByteArray bytes;
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
        bytes = reply->read(maximumBytes + 1);
        if (bytes.size() > maximumBytes)
            bytes.clear();
    }
    keep(url, bytes);
}
