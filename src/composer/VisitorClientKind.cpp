/*
 * Sorts a full JID into a client kind by its resource prefix and finds the kind's picture. Both
 * functions walk the same table, so a new kind needs one row there.
 */
#include "composer/VisitorClientKind.h"

#include "storage/Jid.h"

namespace {

struct KindRow {
    const char* resourcePrefix;
    VisitorClientKind kind;
    const char* icon;
};

// Tested in this order.
const KindRow kKinds[] = {
    {"android", VisitorClientKind::Android, ":/status/android_avatar"},
    {"iphone", VisitorClientKind::IPhone, ":/status/ios_avatar"},
    {"weixin", VisitorClientKind::Weixin, ":/status/weixin_avatar"},
    {"web", VisitorClientKind::Web, ":/status/ie_avatar"},
};

} // namespace

VisitorClientKind visitorClientKind(const QString& fulljid)
{
    const QString resource = jidResourcePart(fulljid);
    if (resource.isEmpty())
        return VisitorClientKind::None;
    // The first matching row wins: "android-7" gives Android, while "Android-7" matches no row and
    // ends as Other.
    for (const KindRow& row : kKinds)
        if (resource.startsWith(QLatin1String(row.resourcePrefix), Qt::CaseSensitive))
            return row.kind;
    return VisitorClientKind::Other;
}

QString visitorClientIcon(VisitorClientKind kind, bool online)
{
    // Web gives ":/status/ie_avatar" online and ":/status/ie_avatar_gray" offline.
    for (const KindRow& row : kKinds)
        if (row.kind == kind)
            return QLatin1String(row.icon) + (online ? QString() : QStringLiteral("_gray"));
    return QString();
}
