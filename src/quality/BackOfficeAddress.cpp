/*
 * Builds back-office addresses as text, parses them, and answers an empty QUrl when a condition
 * fails. Page addresses draw on the setting and the application object at the moment of the call;
 * export addresses depend on the two arguments alone and are compared with the origin of their
 * base after joining.
 */
#include "BackOfficeAddress.h"

#include "hub/SingleApplication.h"
#include "quality/BackOfficeOrigin.h"
#include "storage/Jid.h"
#include "storage/SafeLink.h"
#include "storage/Settings.h"

namespace {

QString queryValue(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

QString adminPageAddress(const QString& base, const QString& page, const QString& username, const QString& workgroupJid)
{
    return base + page + QStringLiteral(".php?toviname=") + queryValue(username) + QStringLiteral("&wgname=") +
        queryValue(jidUserPart(workgroupJid));
}

bool isWorkgroupIdentityKnown()
{
    const SingleApplication* app = appInstance();
    return app && !app->workgroupJid().trimmed().isEmpty();
}

QUrl adminPageUrl(const QString& page)
{
    if (!isWorkgroupIdentityKnown())
        return {};
    const QString base = adminBaseUrl();
    if (!BackOfficeOrigin(QUrl(base, QUrl::StrictMode)).isValid())
        return {};
    const SingleApplication* app = appInstance();
    return QUrl(adminPageAddress(base, page, app->username(), app->workgroupJid()), QUrl::TolerantMode);
}

QUrl backOfficeExportUrl(const QString& dataBase, const QString& relative)
{
    const BackOfficeOrigin origin(checkedLink(dataBase));
    if (!origin.isValid() || relative.contains(QLatin1Char('\\')))
        return {};
    const QUrl joined = checkedLink(dataBase + relative);
    if (!joined.isValid() || !joined.userInfo().isEmpty() || !origin.contains(joined))
        return {};
    return joined;
}
