/*
 * Turns the configured addresses into a list of host and port pairs and checks picture links
 * against it. The constructor sends each address and further host through add, which drops what
 * does not parse; nothing changes the list afterwards. Text links are parsed by checkedLink first,
 * then decided by the same test as a QUrl.
 */
#include "composer/PictureHosts.h"

#include "storage/SafeLink.h"
#include "storage/Settings.h"

PictureHosts::PictureHosts(const QStringList& addresses, const QString& furtherHosts)
{
    for (const QString& address : addresses)
        add(QUrl(address.trimmed(), QUrl::StrictMode));
    for (const QString& entry : furtherHosts.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString host = entry.trimmed();
        // "host" or "host:port": read as the authority of an address.
        if (!host.isEmpty() && !host.contains(QLatin1Char('/')) && !host.contains(QLatin1Char('@')))
            add(QUrl(QStringLiteral("http://") + host, QUrl::StrictMode));
    }
}

PictureHosts PictureHosts::current()
{
    return PictureHosts({uploadImageUrl(), uploadAvatarUrl(), weixinPictureStartUrl(), weixinUploadPicUrl(),
                         weixinOpenUploadPicUrl(), emotionFaceImageUrl(), mediaStorageUrl()},
                        pictureHosts());
}

void PictureHosts::add(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return;
    const QString host = url.host().toLower();
    // A host named with port 8080 gets two entries, -1 and 8080; one named with 443 gets only the
    // -1 entry.
    m_hosts.emplace_back(host, -1);
    if (url.port() > 0 && url.port() != 80 && url.port() != 443)
        m_hosts.emplace_back(host, url.port());
}

bool PictureHosts::allows(const QUrl& url) const
{
    if (m_hosts.empty() || !isSafeLink(url.toString(QUrl::FullyEncoded)))
        return false;
    const QString host = url.host().toLower();
    const QString scheme = url.scheme().toLower();
    const int port = url.port(scheme == QLatin1String("https") ? 443 : 80);
    // Brings the port to the stored form: https without a port gives 443, then -1, while 8080
    // stays 8080 and needs its own entry.
    const int wanted = (port == 80 || port == 443) ? -1 : port;
    for (const auto& allowed : m_hosts) {
        if (allowed.first == host && allowed.second == wanted)
            return true;
    }
    return false;
}

bool PictureHosts::allows(const QString& address) const
{
    const QUrl url = checkedLink(address);
    return url.isValid() && allows(url);
}
