/*
 * Fetches a profile and then the picture it names, and keeps both in memory by bare JID. An entry
 * is inserted before the first request goes out, so it also marks a fetch under way and stops a
 * second one. A failed step removes the entry, which lets a later request start over. Pictures
 * count towards a byte limit, and the least recently used go first.
 */
#include "basics/WeixinAvatarFetcher.h"

#include "basics/LimitedFetch.h"
#include "hub/SingleApplication.h"
#include "storage/Jid.h"
#include "storage/Settings.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QTimer>
#include <QUrl>

WeixinAvatarFetcher::WeixinAvatarFetcher(QObject* parent) : QObject(parent), m_network(new QNetworkAccessManager(this))
{
    if (SingleApplication* app = appInstance())
        connect(app, &SingleApplication::signalAgentSessionEnded, this, &WeixinAvatarFetcher::clear);
}

WeixinAvatarFetcher::~WeixinAvatarFetcher() = default;

WeixinAvatarFetcher* WeixinAvatarFetcher::shared()
{
    // Becomes null when the application object deletes the fetcher, so no dangling pointer is
    // handed out.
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
    // Encoding keeps the JID's user part a single query value: "a&b" is sent as "a%26b".
    return service + QStringLiteral("?openid=") + QString::fromLatin1(QUrl::toPercentEncoding(jidUserPart(jid)));
}

void WeixinAvatarFetcher::requestWeixinInfo(const QString& jid)
{
    const QString bare = jidBare(jid);
    if (bare.isEmpty())
        return;
    auto known = m_avatars.find(bare);
    if (known != m_avatars.end()) {
        known->lastUse = ++m_uses;
        const Avatar avatar = *known;
        // Answered from the event loop, after the caller has returned, with a copy that outlives
        // the entry. While a fetch is under way only what has arrived is repeated; the rest comes
        // with that fetch's own signals.
        QTimer::singleShot(0, this, [this, bare, avatar] {
            if (!avatar.profile.isEmpty())
                emit signalWeixinInfoFetched(bare, avatar.profile);
            if (avatar.fetched)
                emit signalAvatarFetched(bare, avatar.url, avatar.bytes);
        });
        return; // fetched, or being fetched
    }
    Avatar entry;
    entry.lastUse = ++m_uses;
    m_avatars.insert(bare, entry);
    const LimitedFetch fetch{m_timeoutMs, kMaximumProfileBytes};
    // An answer counts only if no clear() came between: asked for in generation 3, it is dropped
    // once clear() has made it 4.
    const quint64 generation = m_generation;
    fetch.get(*m_network, profileUrl(jid), this, [this, bare, generation](bool ok, const QByteArray& bytes) {
        if (generation == m_generation)
            weixinInfoFetched(bare, ok, bytes);
    });
}

void WeixinAvatarFetcher::setCacheLimit(qint64 bytes)
{
    m_cacheLimit = bytes;
    // Entries are never kept under an empty JID, so the empty name spares none.
    shrinkTo(m_cacheLimit, QString());
}

bool WeixinAvatarFetcher::isKept(const QString& jid) const
{
    return m_avatars.contains(jidBare(jid));
}

void WeixinAvatarFetcher::clear()
{
    ++m_generation;
    m_avatars.clear();
    m_cachedBytes = 0;
}

void WeixinAvatarFetcher::shrinkTo(qint64 limit, const QString& keep)
{
    while (m_cachedBytes > limit) {
        auto oldest = m_avatars.end();
        // Entries still being fetched are passed over: they hold no counted bytes, and their
        // answer is yet to be stored in them. With a limit of 100 and pictures of 60 (older) and
        // 50 bytes, the 60 goes and 50 remain.
        for (auto it = m_avatars.begin(); it != m_avatars.end(); ++it)
            if (it->fetched && it.key() != keep && (oldest == m_avatars.end() || it->lastUse < oldest->lastUse))
                oldest = it;
        // Nothing more may be dropped; the spared picture can exceed the limit by itself.
        if (oldest == m_avatars.end())
            return;
        m_cachedBytes -= oldest->bytes.size();
        m_avatars.erase(oldest);
    }
}

void WeixinAvatarFetcher::weixinInfoFetched(const QString& bare, bool ok, const QByteArray& bytes)
{
    const QString line = QString::fromUtf8(bytes).trimmed();
    // Empty fields are kept so that later ones hold their positions: "a____b" gives "a", "" and
    // "b".
    const QStringList fields = line.split(QStringLiteral("__"), Qt::KeepEmptyParts);
    if (!ok || line.isEmpty() || fields.size() < kProfileFields) {
        m_avatars.remove(bare); // a later request may try again
        if (!ok)
            emit signalWeixinInfoFailed(bare);
        return;
    }
    m_avatars[bare].profile = fields;
    emit signalWeixinInfoFetched(bare, fields);
    // The picture's address is the ninth field, so kProfileFields must be at least 9 for the check
    // above to cover it.
    downloadAvatar(bare, fields.at(8));
}

void WeixinAvatarFetcher::downloadAvatar(const QString& bare, const QString& url)
{
    const LimitedFetch fetch{m_timeoutMs, kMaximumPictureBytes};
    const quint64 generation = m_generation;
    fetch.get(*m_network, url, this, [this, bare, url, generation](bool ok, const QByteArray& picture) {
        if (generation == m_generation)
            avatarDownloaded(bare, url, ok, picture);
    });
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
    avatar.lastUse = ++m_uses;
    m_cachedBytes += bytes.size();
    // Runs after the new bytes are counted and spares this entry, so a picture just fetched is not
    // dropped by its own arrival.
    shrinkTo(m_cacheLimit, bare);
    emit signalAvatarFetched(bare, url, bytes);
}
