/*
 * Answers each request through one of the two PictureReply constructors: the one with the box
 * fetches, the one with the operation refuses and is counted in m_refused.
 */
#include "composer/PictureNetworkAccess.h"

#include "composer/PictureHosts.h"
#include "composer/PictureReply.h"

PictureNetworkAccess::PictureNetworkAccess(const QSize& box, QObject* parent)
    : QNetworkAccessManager(parent)
    , m_box(box)
{
}

QNetworkReply* PictureNetworkAccess::createRequest(Operation operation, const QNetworkRequest& request, QIODevice*)
{
    if (operation == GetOperation && PictureHosts::current().allows(request.url()))
        return new PictureReply(request, m_box, this);
    ++m_refused;
    return new PictureReply(request, operation, this);
}
