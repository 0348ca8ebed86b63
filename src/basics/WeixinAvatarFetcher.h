#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class QNetworkAccessManager;

// Fetches WeChat visitors' details and avatars in the background, for the chat lists, the
// visitor card and the visitor pane: first the visitor's profile line from the WeChat
// information service ("weixininfourl" with "?openid=" and the visitor's openid,
// percent-encoded), whose fields are separated by "__" (0 account, 2 nickname, 3 sex, 4
// language, 5 city, 6 province, 7 country, 8 the avatar's address), then the picture at that
// address. Both fetches take only checked http/https addresses, success answers, a size limit
// and a time-out. One fetch per visitor at a time; what was fetched is kept and handed out again
// without a request, up to `kMaximumCacheBytes` of pictures (the least recently used visitor's
// details go first), and until the agent's session ends (a change of account empties it, and a
// fetch started before is dropped when it ends). The program's parts share one fetcher (`shared`),
// so a visitor's details are fetched once for all of them. Receivers compare the visitor named by
// a signal with the one they show (the agent may have moved on).
class WeixinAvatarFetcher : public QObject {
    Q_OBJECT

public:
    explicit WeixinAvatarFetcher(QObject* parent = nullptr);
    ~WeixinAvatarFetcher() override;

    // The program's one fetcher, made on first use.
    static WeixinAvatarFetcher* shared();

    // Starts fetching the details and avatar of the visitor (any full or bare JID of a WeChat
    // visitor; letter case matters), unless they are being fetched. `signalWeixinInfoFetched`
    // and `signalAvatarFetched` follow when found, always after this call has returned.
    void requestWeixinInfo(const QString& jid);

    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    // The pictures' bytes kept at most (tests make it small).
    void setCacheLimit(qint64 bytes);
    qint64 cachedBytes() const { return m_cachedBytes; }
    // Whether the visitor's details are kept (fetched, or being fetched).
    bool isKept(const QString& jid) const;
    // Forgets everything kept; fetches under way are dropped when they end.
    void clear();
    // The profile URL of a visitor (empty when the service's address is not set).
    static QString profileUrl(const QString& jid);

    static constexpr qint64 kMaximumProfileBytes = 64 * 1024;
    static constexpr qint64 kMaximumPictureBytes = 4 * 1024 * 1024;
    static constexpr int kProfileFields = 9;
    static constexpr qint64 kMaximumCacheBytes = 16 * 1024 * 1024;

signals:
    // The visitor's profile line, split into its fields (at least nine).
    void signalWeixinInfoFetched(const QString& barejid, const QStringList& fields);
    // The WeChat information service could not be reached or answered with an error.
    void signalWeixinInfoFailed(const QString& barejid);
    // The avatar of the visitor with this bare JID: its address and the picture's bytes.
    void signalAvatarFetched(const QString& barejid, const QString& url, const QByteArray& bytes);

private:
    void weixinInfoFetched(const QString& bare, bool ok, const QByteArray& bytes);
    // The ninth field of the profile names the avatar's address.
    void downloadAvatar(const QString& bare, const QString& url);
    void avatarDownloaded(const QString& bare, const QString& url, bool ok, const QByteArray& bytes);
    // Drops the least recently used pictures until the kept bytes fit the limit (`keep` stays).
    void shrinkTo(qint64 limit, const QString& keep);

    struct Avatar {
        QStringList profile; // empty while the profile is fetched
        bool fetched = false; // false while a fetch runs
        QString url;
        QByteArray bytes;
        quint64 lastUse = 0;
    };
    QNetworkAccessManager* m_network;
    QHash<QString, Avatar> m_avatars; // by bare JID
    int m_timeoutMs = 15000;
    qint64 m_cacheLimit = kMaximumCacheBytes;
    qint64 m_cachedBytes = 0; // of the fetched pictures
    quint64 m_uses = 0;
    quint64 m_generation = 0; // a fetch of an earlier generation is dropped when it ends
};
