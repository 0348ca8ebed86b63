/*
 * Fetches one small resource and reports through a single callback. Time-out, oversize and refused
 * redirect all abort the reply, and an abort ends in the same finished handler as a normal answer,
 * so that handler alone decides between success and failure. The bytes are read only there, after
 * the status check.
 */
#include "basics/LimitedFetch.h"

#include "storage/SafeLink.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

QNetworkReply* LimitedFetch::get(QNetworkAccessManager& network, const QString& address, QObject* context,
                                 std::function<void(bool ok, const QByteArray& bytes)> done) const
{
    const QUrl url = checkedLink(address);
    if (!url.isValid()) {
        // The zero timer runs from the event loop, so `done` comes after this method has returned,
        // and is dropped if `context` is destroyed first.
        QTimer::singleShot(0, context, [done] { done(false, QByteArray()); });
        return nullptr;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    // Under the user-verified policy the reply waits at each redirect until its `redirectAllowed`
    // signal is emitted, which the handler below does.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         redirectAllowed ? QNetworkRequest::UserVerifiedRedirectPolicy
                                         : QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = network.get(request);
    // The whole fetch has its deadline: the transfer time-out above only counts time without data.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline->start(timeoutMs);
    if (redirectAllowed) {
        // Copied, as is the limit below, because the handlers can run after this object is gone.
        const auto allowed = redirectAllowed;
        QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, allowed, url](const QUrl& target) {
            const QUrl next = url.resolved(target);
            const bool lessSafe = url.scheme() == QLatin1String("https") && next.scheme() != QLatin1String("https");
            if (!lessSafe && allowed(next))
                emit reply->redirectAllowed();
            else
                reply->abort();
        });
    }
    const qint64 limit = maximumBytes;
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, limit](qint64 received, qint64 total) {
        // `total` is -1 while the length is unknown, so `received` has to be tested too. A
        // declared length above the limit ends the fetch early.
        if (received > limit || total > limit)
            reply->abort();
    });
    // Tied to the reply itself, so it is freed even when `context` is gone. The deletion is
    // deferred, so the handler below can still read from it.
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, limit, done] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
            done(false, QByteArray());
            return;
        }
        // One byte more than allowed is asked for, to tell an answer of exactly the limit from a
        // longer one.
        const QByteArray bytes = reply->read(limit + 1);
        if (bytes.size() > limit)
            done(false, QByteArray());
        else
            done(true, bytes);
    });
    return reply;
}
