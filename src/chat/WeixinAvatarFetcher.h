#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

class QNetworkAccessManager;

// Fetches WeChat visitors' avatars for the chat lists, in the background: first the
// visitor's profile line from the WeChat information service ("weixininfourl" with
// "?openid=" and the visitor's openid, percent-encoded), whose ninth "__"-separated field is
// the avatar's address, then the picture at that address. Both fetches take only checked
// http/https addresses, success answers, a size limit and a time-out. One fetch per visitor
// at a time; a fetched avatar is kept for the run and handed out again without a request.
// The lists look their row up again when the avatar arrives (the row may be gone).
class WeixinAvatarFetcher : public QObject {
    Q_OBJECT

public:
    explicit WeixinAvatarFetcher(QObject* parent = nullptr);
    ~WeixinAvatarFetcher() override;

    // Starts fetching the avatar of the visitor (any full or bare JID of a WeChat visitor;
    // letter case matters), unless it is being fetched. `signalAvatarFetched` follows when
    // an avatar was found, always after this call has returned.
    void requestWeixinInfo(const QString& jid);

    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    // The profile URL of a visitor (empty when the service's address is not set).
    static QString profileUrl(const QString& jid);

    static constexpr qint64 kMaximumProfileBytes = 64 * 1024;
    static constexpr qint64 kMaximumPictureBytes = 4 * 1024 * 1024;

signals:
    // The avatar of the visitor with this bare JID: its address and the picture's bytes.
    void signalAvatarFetched(const QString& barejid, const QString& url, const QByteArray& bytes);

private:
    void weixinInfoFetched(const QString& bare, bool ok, const QByteArray& bytes);
    // The ninth field of the profile names the avatar's address.
    void downloadAvatar(const QString& bare, const QString& url);
    void avatarDownloaded(const QString& bare, const QString& url, bool ok, const QByteArray& bytes);

    struct Avatar {
        bool fetched = false; // false while a fetch runs
        QString url;
        QByteArray bytes;
    };
    QNetworkAccessManager* m_network;
    QHash<QString, Avatar> m_avatars; // by bare JID
    int m_timeoutMs = 15000;
};
