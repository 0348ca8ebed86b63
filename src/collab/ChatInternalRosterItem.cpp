#include "collab/ChatInternalRosterItem.h"

void ChatInternalRosterItem::setAvatarUrl(const QString& url)
{
    if (!url.isEmpty())
        setData(url, RosterAvatarUrlRole);
}
