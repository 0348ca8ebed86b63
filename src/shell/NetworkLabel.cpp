#include "NetworkLabel.h"

#include "basics/LimitedFetch.h"
#include "basics/PictureThumbnail.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPixmap>

NetworkLabel::NetworkLabel(QWidget* parent) : QLabel(parent) { }

void NetworkLabel::setImageUrl(const QString& address)
{
    const int request = dropFetch();
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    const LimitedFetch fetch{m_timeoutMs, maximumBytes};
    m_reply = fetch.get(*m_network, address, this, [this, request](bool ok, const QByteArray& bytes) {
        if (request != m_request)
            return; // a later address replaced this one
        m_reply = nullptr;
        QPixmap picture;
        if (ok) // decoded with the size bound of every picture from outside, into the box
            picture = QPixmap::fromImage(PictureThumbnail::decode(bytes, pictureBox));
        showFetched(picture);
    });
}

void NetworkLabel::clearPicture()
{
    dropFetch();
    clear();
    m_hasPicture = false;
}

int NetworkLabel::dropFetch()
{
    const int request = ++m_request; // first, so that an end reported during the abort is seen as stale
    if (QNetworkReply* earlier = m_reply.data()) {
        m_reply = nullptr;
        earlier->abort(); // its end is no longer this label's concern
    }
    return request;
}

void NetworkLabel::showFetched(const QPixmap& picture)
{
    setPixmap(picture);
    setScaledContents(true);
    m_hasPicture = true; // tried, whether or not a picture could be decoded
    emit signalImageLoaded(!picture.isNull());
}
