#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QObject;

// One GET of a small resource from outside (a picture, a profile line), in the background:
// only an address that passes the link check is fetched; the answer counts only when it is a
// success (2xx), at most `maximumBytes` long and complete within `timeoutMs`. `done` is
// called exactly once, always later than the call (never from inside it), with whether the
// fetch succeeded and the bytes (empty on failure), unless `context` is gone by then.
// Returns the reply (to abort it: `done` then reports a failure), or none for a refused address.
struct LimitedFetch {
    int timeoutMs = 15000;
    qint64 maximumBytes = 4 * 1024 * 1024;

    QNetworkReply* get(QNetworkAccessManager& network, const QString& address, QObject* context,
                       std::function<void(bool ok, const QByteArray& bytes)> done) const;
};
