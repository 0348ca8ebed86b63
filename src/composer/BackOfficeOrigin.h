#pragma once

#include <QString>

class QUrl;

// The origin of the platform's web back office: scheme, host and port of the
// "adminpcbaseeurl" setting. Only this origin gets the agent's web token and the
// script bridge, and only its pages may replace a back-office view's document.
// An origin is valid for an "http" or "https" address with a host; a missing or
// malformed setting gives an invalid origin, which contains nothing.
class BackOfficeOrigin {
public:
    BackOfficeOrigin() = default;
    explicit BackOfficeOrigin(const QUrl& address);
    // The origin of the setting as it stands now (read at every call).
    static BackOfficeOrigin configured();

    bool isValid() const { return m_port > 0; }
    // Whether `url` belongs to this origin: same scheme, host (any letter case) and
    // port, a missing port counting as the scheme's default.
    bool contains(const QUrl& url) const;
    // The same for an origin given by its parts, as a web frame reports it.
    bool contains(const QString& scheme, const QString& host, int port) const;

    QString scheme() const { return m_scheme; }
    QString host() const { return m_host; }
    int port() const { return m_port; }

private:
    QString m_scheme;
    QString m_host;
    int m_port = 0;
};
