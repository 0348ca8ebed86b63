/*
 * Builds back office addresses as text, parses them, and returns them only if they still lie on
 * the origin of their base. Page addresses take their values from the application object on each
 * call; export addresses join a data base with a relative part. A refusal is an empty QUrl, so
 * callers must test isValid before loading.
 */
#include "BackOfficeAddress.h"

#include "composer/BackOfficeOrigin.h"
#include "hub/SingleApplication.h"
#include "storage/Jid.h"
#include "storage/SafeLink.h"
#include "storage/Settings.h"

namespace {

QString queryValue(const QString& value)
{
    // Percent-encoded text is plain ASCII, so fromLatin1 loses nothing; "a&b" becomes "a%26b".
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

QString adminPageAddress(const QString& base, const QString& page, const QString& username, const QString& workgroupJid,
                         const QString& token)
{
    return base + page + QStringLiteral(".php?toviname=") + queryValue(username) + QStringLiteral("&wgname=") +
        queryValue(jidUserPart(workgroupJid)) + QStringLiteral("&token=") + queryValue(token);
}

QUrl adminPageUrlFor(const QString& base, const QString& page, const QString& username, const QString& workgroupJid,
                     const QString& token)
{
    const BackOfficeOrigin origin(QUrl(base, QUrl::StrictMode));
    if (!origin.isValid())
        return {};
    const QUrl address(adminPageAddress(base, page, username, workgroupJid, token), QUrl::TolerantMode);
    if (!origin.contains(address))
        return {};
    return address;
}

bool isWorkgroupIdentityKnown()
{
    const SingleApplication* app = appInstance();
    // A missing application object counts as unknown, which is why adminPageUrl can use the
    // pointer without testing it again.
    return app && !app->workgroupJid().trimmed().isEmpty();
}

QUrl adminPageUrl(const QString& page)
{
    if (!isWorkgroupIdentityKnown())
        return {};
    const SingleApplication* app = appInstance();
    return adminPageUrlFor(adminBaseUrl(), page, app->username(), app->workgroupJid(), app->token());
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
