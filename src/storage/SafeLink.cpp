/*
 * Decides whether a text is an acceptable link by successive refusals: hidden characters, then
 * strict parsing, then the scheme, then the part that scheme needs. The work is in checkedLink;
 * isSafeLink only reports whether its result is valid.
 */
#include "storage/SafeLink.h"

namespace {

bool hasHiddenCharacter(const QString& text)
{
    for (const QChar c : text) {
        if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return true;
    }
    return false;
}

bool isWebScheme(const QString& scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp");
}

} // namespace

QUrl checkedLink(const QString& address, const QStringList& moreSchemes)
{
    const QString text = address.trimmed();
    if (text.isEmpty() || hasHiddenCharacter(text))
        return QUrl();
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return QUrl();
    const QString scheme = url.scheme().toLower();
    const bool named = scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        moreSchemes.contains(scheme, Qt::CaseInsensitive);
    if (!named)
        return QUrl();
    // "ftp" gets this far only through moreSchemes, yet must have a host; "mailto:a@b" has none,
    // so its path is tested.
    if (isWebScheme(scheme) ? url.host().isEmpty() : url.path().isEmpty())
        return QUrl();
    return url;
}

bool isSafeLink(const QString& address, const QStringList& moreSchemes)
{
    return checkedLink(address, moreSchemes).isValid();
}
