/*
 * Splits addresses into node, domain and resource and tests their domain against the configured
 * ones. The part getters and the domain tests all rest on `splitJid`, so one unacceptable part
 * leaves every one of them empty or false.
 */
#include "storage/Jid.h"

#include "storage/Settings.h"

namespace {

const int kMaxPartBytes = 1023;

bool acceptablePart(const QString& part)
{
    // The limit counts UTF-8 bytes, not characters: 600 characters of two bytes each make 1200 and
    // are refused.
    return !part.isEmpty() && part.toUtf8().size() <= kMaxPartBytes;
}

bool hasDomain(const QString& jid, const QString& configuredDomain)
{
    const QString domain = jidDomainPart(jid);
    // Without the emptiness test, an invalid JID would match a configured domain that is empty.
    return !domain.isEmpty() && domain.compare(configuredDomain, Qt::CaseInsensitive) == 0;
}

} // namespace

JidParts splitJid(const QString& jid)
{
    JidParts parts;
    // The slash is looked for first, so an "@" in the resource does not count: "a@b/c@d" gives
    // "a", "b" and "c@d".
    const int slash = jid.indexOf(QLatin1Char('/'));
    const QString address = slash < 0 ? jid : jid.left(slash);
    const int at = address.indexOf(QLatin1Char('@'));
    if (at >= 0) {
        parts.node = address.left(at);
        if (!acceptablePart(parts.node))
            return JidParts();
    }
    // Without an "@", `at` is -1 and the domain is the whole address.
    parts.domain = address.mid(at + 1);
    if (!acceptablePart(parts.domain))
        return JidParts();
    if (slash >= 0) {
        parts.resource = jid.mid(slash + 1);
        if (!acceptablePart(parts.resource))
            return JidParts();
    }
    return parts;
}

QString jidUserPart(const QString& jid)
{
    return splitJid(jid).node;
}

QString jidDomainPart(const QString& jid)
{
    return splitJid(jid).domain;
}

QString jidResourcePart(const QString& jid)
{
    return splitJid(jid).resource;
}

QString jidBare(const QString& jid)
{
    const JidParts parts = splitJid(jid);
    return parts.node.isEmpty() ? parts.domain : parts.node + QLatin1Char('@') + parts.domain;
}

bool isGlooxDomainJid(const QString& jid)
{
    return hasDomain(jid, glooxDomain());
}

bool isConferenceJid(const QString& jid)
{
    return hasDomain(jid, conferenceDomain());
}

bool isWeixinJid(const QString& jid)
{
    return hasDomain(jid, weixinDomain());
}

bool isWeixinOpenJid(const QString& jid)
{
    return hasDomain(jid, weixinOpenDomain());
}
