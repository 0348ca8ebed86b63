#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// Colleagues' avatar pictures, fetched in the background and kept for the run by address:
// an address is fetched once (also when many rows name it, or a list is rebuilt); a failed
// fetch is remembered as an empty picture. Only checked http/https addresses are fetched; the
// answer must be a success, at most `maximumBytes` long and complete within the time-out.
// Nothing waits: `signalAvatarFetched` follows, always after `request` has returned.
class AvatarCache : public QObject {
    Q_OBJECT
public:
    explicit AvatarCache(QObject* parent = nullptr);

    // The kept picture of the address (empty when it failed); false when not fetched yet.
    bool lookUp(const QString& url, QByteArray* bytes) const;
    // Starts fetching the address unless it is kept or being fetched.
    void request(const QString& url);

    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    static constexpr qint64 maximumBytes = 4 * 1024 * 1024;

signals:
    // The fetch of the address ended: the picture's bytes, empty when it failed.
    void signalAvatarFetched(const QString& url, const QByteArray& bytes);

private:
    void finish(const QString& url, QNetworkReply* reply);
    void keep(const QString& url, const QByteArray& bytes);

    QNetworkAccessManager* m_network;
    QHash<QString, QByteArray> m_pictures;
    QSet<QString> m_running;
    int m_timeoutMs = 15000;
};
