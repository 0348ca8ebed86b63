#pragma once
// The rows of the internal lists as short texts, for comparing whole lists at once.

#include "collab/ChatInternalMucItem.h"
#include "collab/ChatInternalRosterItem.h"
#include "storage/OutsideText.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QStringList>

namespace collabtest {

// When a message handed to a list directly came: the lists show this time ("08:42:25").
inline const QDateTime kAt{QDate(2026, 1, 5), QTime(8, 42, 25)};

// A roster tree: "Header[jid jid]" for a workgroup header and its colleagues, the JID for a
// top-level colleague row.
inline QStringList rosterRows(const QAbstractItemModel& model)
{
    QStringList rows;
    for (int i = 0; i < model.rowCount(); ++i) {
        const QModelIndex top = model.index(i, 0);
        const QString jid = top.data(ChatInternalRosterItem::RosterJidRole).toString();
        if (!jid.isEmpty()) {
            rows << jid;
            continue;
        }
        QStringList children;
        for (int c = 0; c < model.rowCount(top); ++c)
            children << model.index(c, 0, top).data(ChatInternalRosterItem::RosterJidRole).toString();
        rows << withoutIsolates(top.data(Qt::DisplayRole).toString()) + "[" + children.join(' ') + "]";
    }
    return rows;
}

// A flat list of group rows (or chosen entries): "key|name|count".
inline QStringList mucRows(const QAbstractItemModel& model)
{
    QStringList rows;
    for (int i = 0; i < model.rowCount(); ++i) {
        const QModelIndex row = model.index(i, 0);
        rows << row.data(ChatInternalMucItem::MucJidRole).toString() + "|" +
                row.data(ChatInternalMucItem::MucNameRole).toString() + "|" +
                QString::number(row.data(ChatInternalMucItem::MucUnreadRole).toInt());
    }
    return rows;
}

} // namespace collabtest
