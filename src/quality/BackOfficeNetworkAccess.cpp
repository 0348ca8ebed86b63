/*
 * Adjusts the headers of each request on a copy, then lets the base class send that copy. Which
 * header is touched depends on whether the request's address belongs to the origin configured at
 * that moment.
 */
#include "BackOfficeNetworkAccess.h"

#include "hub/SingleApplication.h"
#include "quality/BackOfficeOrigin.h"

#include <QNetworkRequest>
#include <QUrl>

namespace {

const QByteArray kAuthorization("Authorization");
const QByteArray kReferer("Referer");

} // namespace

BackOfficeNetworkAccess::BackOfficeNetworkAccess(QObject* parent) : QNetworkAccessManager(parent) { }

QByteArray BackOfficeNetworkAccess::tokenHeaderValue(const QString& token)
{
    return QByteArrayLiteral("Bearer ") + QUrl::toPercentEncoding(token);
}

QNetworkReply* BackOfficeNetworkAccess::createRequest(Operation operation, const QNetworkRequest& request,
                                                      QIODevice* outgoingData)
{
    QNetworkRequest sent(request);
    if (BackOfficeOrigin::configured().contains(request.url())) {
        const SingleApplication* app = appInstance();
        const QString token = app ? app->token() : QString();
        // A null value drops an Authorization header the request already carried, so an empty
        // token leaves none behind. A token "a+b" is sent as "Bearer a%2Bb".
        sent.setRawHeader(kAuthorization, token.isEmpty() ? QByteArray() : tokenHeaderValue(token));
    } else {
        sent.setRawHeader(kReferer, QByteArray()); // a null value removes the header
    }
    return QNetworkAccessManager::createRequest(operation, sent, outgoingData);
}
