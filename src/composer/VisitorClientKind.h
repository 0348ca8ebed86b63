#pragma once

#include <QString>

// What a visitor or colleague uses to chat, read from the resource of the full JID by a
// case-sensitive prefix: "android", "iphone", "weixin", "web"; any other resource is Other, a JID
// without resource None.
enum class VisitorClientKind { Android, IPhone, Weixin, Web, Other, None };

VisitorClientKind visitorClientKind(const QString& fulljid);

// The avatar picture of a kind (":/status/..."), the gray one for an offline visitor; empty for
// Other and None, which have none of their own.
QString visitorClientIcon(VisitorClientKind kind, bool online);
