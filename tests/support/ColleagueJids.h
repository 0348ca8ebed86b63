#pragma once
// The colleagues on an internal roster, as their bare JIDs in list order (workgroup headers left
// out), for the tests that look at the roster from outside the collaboration's own tests.

#include "collab/ChatInternalRosterItem.h"

#include <QAbstractItemModel>
#include <QStringList>

namespace testsupport {

inline QStringList colleagueJids(const QAbstractItemModel& roster)
{
    QStringList jids;
    for (int i = 0; i < roster.rowCount(); ++i) {
        const QModelIndex top = roster.index(i, 0);
        jids << top.data(ChatInternalRosterItem::RosterJidRole).toString();
        for (int c = 0; c < roster.rowCount(top); ++c)
            jids << roster.index(c, 0, top).data(ChatInternalRosterItem::RosterJidRole).toString();
    }
    jids.removeAll(QString());
    return jids;
}

} // namespace testsupport
