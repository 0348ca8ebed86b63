#pragma once

#include <QString>

// XMPP addresses (node@domain/resource) split without changing letter case: WeChat
// openids are case-sensitive, so the node, domain and resource are kept exactly as
// given. Only the form and each part's length (at most 1023 bytes) are checked; a
// text that does not have the form yields empty parts.

struct JidParts {
    QString node;
    QString domain;
    QString resource;
    bool isValid() const { return !domain.isEmpty(); }
};

// The node ends at the first "@" before the first "/"; the resource is everything
// after that "/". An "@" or "/" with nothing after it, or an empty domain, makes the
// text invalid.
JidParts splitJid(const QString& jid);

QString jidUserPart(const QString& jid);
QString jidDomainPart(const QString& jid);
QString jidResourcePart(const QString& jid);
// node@domain, or the domain alone when there is no node; empty when invalid.
QString jidBare(const QString& jid);

// Domain tests against the configured domains (read at each call, so the "ip" switch
// applies), without regard to letter case. A JID without a domain (empty or invalid)
// belongs to no service, whatever is configured.
bool isGlooxDomainJid(const QString& jid);
bool isConferenceJid(const QString& jid);
bool isWeixinJid(const QString& jid);
bool isWeixinOpenJid(const QString& jid);
