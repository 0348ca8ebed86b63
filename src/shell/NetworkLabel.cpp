#include "NetworkLabel.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPixmap>
#include <QTimer>
#include <QUrl>

NetworkLabel::NetworkLabel(QWidget* parent) : QLabel(parent) { }

void NetworkLabel::setImageUrl(const QString& address)
{
    if (m_reply)
        m_reply->abort();
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // Report after returning, as a fetch would.
        QTimer::singleShot(0, this, [this] { emit signalImageLoaded(false); });
        return;
    }
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    request.setTransferTimeout(m_timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = m_network->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > maximumBytes || total > maximumBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
}

void NetworkLabel::finish(QNetworkReply* reply)
{
    reply->deleteLater();
    const bool current = (reply == m_reply);
    QPixmap picture;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300)
        picture.loadFromData(reply->readAll());
    if (!current)
        return; // a later address replaced this one
    if (!picture.isNull()) {
        setPixmap(picture);
        setScaledContents(true);
        m_hasPicture = true;
    }
    emit signalImageLoaded(!picture.isNull());
}
