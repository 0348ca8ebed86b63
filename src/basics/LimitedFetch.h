#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QObject;
class QUrl;

// One GET of a small resource from outside (a picture, a profile line), in the background:
// only an address that passes the link check is fetched; the answer counts only when it is a
// success (2xx), at most `maximumBytes` long and complete within `timeoutMs` of the call, however
// the host sends it (a host that sends a byte now and then is cut off at that deadline, as one
// that sends nothing is). `done` is
// called exactly once, always later than the call (never from inside it), with whether the
// fetch succeeded and the bytes (empty on failure), unless `context` is gone by then.
// Returns the reply (to abort it: `done` then reports a failure), or none for a refused address.
// A redirect is followed when it is no less safe (not from https to http); with
// `redirectAllowed` set, only to an address it accepts (any other ends the fetch as a failure
// before a request goes there).
struct LimitedFetch {
    int timeoutMs = 15000;
    qint64 maximumBytes = 4 * 1024 * 1024;
    std::function<bool(const QUrl& target)> redirectAllowed;

    QNetworkReply* get(QNetworkAccessManager& network, const QString& address, QObject* context,
                       std::function<void(bool ok, const QByteArray& bytes)> done) const;
};
