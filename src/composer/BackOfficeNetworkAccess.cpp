/*
 * Decides per request whether the Referer header stays: a request to the configured origin passes
 * unchanged, another goes out as a copy without it.
 */
#include "BackOfficeNetworkAccess.h"

#include "composer/BackOfficeOrigin.h"

#include <QNetworkRequest>
#include <QUrl>

namespace {

const QByteArray kReferer("Referer");

} // namespace

BackOfficeNetworkAccess::BackOfficeNetworkAccess(QObject* parent) : QNetworkAccessManager(parent) { }

QNetworkReply* BackOfficeNetworkAccess::createRequest(Operation operation, const QNetworkRequest& request,
                                                      QIODevice* outgoingData)
{
    // An invalid configured origin contains no address, so then no request keeps the header.
    if (BackOfficeOrigin::configured().contains(request.url()))
        return QNetworkAccessManager::createRequest(operation, request, outgoingData);
    QNetworkRequest sent(request);
    sent.setRawHeader(kReferer, QByteArray()); // a null value removes the header
    return QNetworkAccessManager::createRequest(operation, sent, outgoingData);
}
