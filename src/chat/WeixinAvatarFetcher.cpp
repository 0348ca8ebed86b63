#include "chat/WeixinAvatarFetcher.h"

#include "shell/LimitedFetch.h"
#include "storage/Jid.h"
#include "storage/Settings.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QTimer>
#include <QUrl>

WeixinAvatarFetcher::WeixinAvatarFetcher(QObject* parent) : QObject(parent), m_network(new QNetworkAccessManager(this))
{
}

WeixinAvatarFetcher::~WeixinAvatarFetcher() = default;

WeixinAvatarFetcher* WeixinAvatarFetcher::shared()
{
    static QPointer<WeixinAvatarFetcher> fetcher;
    if (!fetcher)
        fetcher = new WeixinAvatarFetcher(QCoreApplication::instance());
    return fetcher;
}

QString WeixinAvatarFetcher::profileUrl(const QString& jid)
{
    const QString service = weixinInfoUrl();
    if (service.isEmpty())
        return QString();
    return service + QStringLiteral("?openid=") + QString::fromLatin1(QUrl::toPercentEncoding(jidUserPart(jid)));
}

void WeixinAvatarFetcher::requestWeixinInfo(const QString& jid)
{
    const QString bare = jidBare(jid);
    if (bare.isEmpty())
        return;
    auto known = m_avatars.constFind(bare);
    if (known != m_avatars.constEnd()) {
        const Avatar avatar = *known;
        QTimer::singleShot(0, this, [this, bare, avatar] {
            if (!avatar.profile.isEmpty())
                emit signalWeixinInfoFetched(bare, avatar.profile);
            if (avatar.fetched)
                emit signalAvatarFetched(bare, avatar.url, avatar.bytes);
        });
        return; // fetched, or being fetched
    }
    m_avatars.insert(bare, Avatar());
    const LimitedFetch fetch{m_timeoutMs, kMaximumProfileBytes};
    fetch.get(*m_network, profileUrl(jid), this,
              [this, bare](bool ok, const QByteArray& bytes) { weixinInfoFetched(bare, ok, bytes); });
}

void WeixinAvatarFetcher::weixinInfoFetched(const QString& bare, bool ok, const QByteArray& bytes)
{
    const QString line = QString::fromUtf8(bytes).trimmed();
    const QStringList fields = line.split(QStringLiteral("__"), Qt::KeepEmptyParts);
    if (!ok || line.isEmpty() || fields.size() < kProfileFields) {
        m_avatars.remove(bare); // a later request may try again
        if (!ok)
            emit signalWeixinInfoFailed(bare);
        return;
    }
    m_avatars[bare].profile = fields;
    emit signalWeixinInfoFetched(bare, fields);
    downloadAvatar(bare, fields.at(8));
}

void WeixinAvatarFetcher::downloadAvatar(const QString& bare, const QString& url)
{
    const LimitedFetch fetch{m_timeoutMs, kMaximumPictureBytes};
    fetch.get(*m_network, url, this,
              [this, bare, url](bool ok, const QByteArray& picture) { avatarDownloaded(bare, url, ok, picture); });
}

void WeixinAvatarFetcher::avatarDownloaded(const QString& bare, const QString& url, bool ok, const QByteArray& bytes)
{
    if (!ok) {
        m_avatars.remove(bare); // the profile and picture are asked for again next time
        return;
    }
    Avatar& avatar = m_avatars[bare];
    avatar.fetched = true;
    avatar.url = url;
    avatar.bytes = bytes;
    emit signalAvatarFetched(bare, url, bytes);
}
