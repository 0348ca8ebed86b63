#include "NetworkLabel.h"

#include "storage/SafeLink.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPixmap>
#include <QTimer>

NetworkLabel::NetworkLabel(QWidget* parent) : QLabel(parent) { }

void NetworkLabel::setImageUrl(const QString& address)
{
    const int request = ++m_request;
    if (QNetworkReply* earlier = m_reply.data()) {
        m_reply = nullptr;
        earlier->abort(); // its end is no longer this label's concern
    }
    const QUrl url = checkedLink(address);
    if (!url.isValid()) {
        // Ends after returning, as a fetch would.
        QTimer::singleShot(0, this, [this, request] {
            if (request == m_request)
                showFetched(QPixmap());
        });
        return;
    }
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkRequest get(url);
    get.setTransferTimeout(m_timeoutMs);
    get.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = m_network->get(get);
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
    if (reply != m_reply)
        return; // a later address replaced this one
    m_reply = nullptr;
    QPixmap picture;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300)
        picture.loadFromData(reply->readAll());
    showFetched(picture);
}

void NetworkLabel::showFetched(const QPixmap& picture)
{
    setPixmap(picture);
    setScaledContents(true);
    m_hasPicture = true; // tried, whether or not a picture could be decoded
    emit signalImageLoaded(!picture.isNull());
}
