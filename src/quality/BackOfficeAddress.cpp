#include "BackOfficeAddress.h"

#include "hub/SingleApplication.h"
#include "quality/BackOfficeOrigin.h"
#include "storage/Jid.h"
#include "storage/Settings.h"

namespace {

QString queryValue(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

bool hasBlankOrControl(const QString& text)
{
    for (const QChar c : text) {
        if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            c == QLatin1Char('\\'))
            return true;
    }
    return false;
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
    const BackOfficeOrigin origin(QUrl(dataBase, QUrl::StrictMode));
    if (!origin.isValid() || hasBlankOrControl(dataBase) || hasBlankOrControl(relative))
        return {};
    const QUrl joined(dataBase + relative, QUrl::StrictMode);
    if (!joined.isValid() || !joined.userInfo().isEmpty() || !origin.contains(joined))
        return {};
    return joined;
}
