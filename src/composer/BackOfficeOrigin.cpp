/*
 * Reduces an address to lower-case scheme, host and port and compares others with it. The members
 * are set only once all checks pass, so a rejected address leaves port 0, which `isValid` reads as
 * invalid.
 */
#include "BackOfficeOrigin.h"

#include "storage/Settings.h"

#include <QUrl>

namespace {

int defaultPort(const QString& scheme)
{
    if (scheme == QLatin1String("http"))
        return 80;
    if (scheme == QLatin1String("https"))
        return 443;
    // 0 marks a scheme that cannot form an origin.
    return 0;
}

} // namespace

BackOfficeOrigin::BackOfficeOrigin(const QUrl& address)
{
    if (!address.isValid() || address.host().isEmpty())
        return;
    const QString scheme = address.scheme().toLower();
    const int port = address.port(defaultPort(scheme));
    if (defaultPort(scheme) == 0 || port <= 0)
        return;
    m_scheme = scheme;
    m_host = address.host().toLower();
    m_port = port;
}

BackOfficeOrigin BackOfficeOrigin::configured()
{
    // Strict parsing makes a malformed setting invalid instead of repairing it.
    return BackOfficeOrigin(QUrl(adminBaseUrl(), QUrl::StrictMode));
}

bool BackOfficeOrigin::contains(const QUrl& url) const
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    return contains(scheme, url.host(), url.port(defaultPort(scheme)));
}

bool BackOfficeOrigin::contains(const QString& scheme, const QString& host, int port) const
{
    if (!isValid())
        return false;
    const QString lowerScheme = scheme.toLower();
    // A web frame reports 0 for a default port, so ("https", host, 0) matches an origin with port
    // 443.
    const int effectivePort = port > 0 ? port : defaultPort(lowerScheme);
    return lowerScheme == m_scheme && host.toLower() == m_host && effectivePort == m_port;
}
