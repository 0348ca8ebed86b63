/*
 * Keeps roster entries and shows them as a two-level item model, workgroup headers with colleague
 * rows below. store records an entry without showing it and place shows one without recording it,
 * so an entry that has to outlast a rebuild needs both calls. The two hashes hold plain pointers
 * to items that the model owns, and must never outlive those items.
 */
#include "collab/InternalRosterTree.h"

#include "collab/ChatInternalRosterItem.h"
#include "hub/SingleApplication.h"
#include "storage/Jid.h"
#include "storage/OutsideText.h"

#include <QStandardItemModel>

InternalRosterTree::InternalRosterTree(QObject* modelParent) : m_model(new QStandardItemModel(modelParent)) { }

bool InternalRosterTree::isOwnEntry(const QString& barejid)
{
    // User names are compared as the server compares them, without regard to letter case.
    const SingleApplication* app = appInstance();
    // While no application object or login name exists, no entry counts as the agent's own.
    return app && !app->username().isEmpty() && jidUserPart(barejid).compare(app->username(), Qt::CaseInsensitive) == 0;
}

QString InternalRosterTree::displayName(const QString& barejid, const QString& nickname)
{
    return nickname.trimmed().isEmpty() ? jidUserPart(barejid) : nickname;
}

void InternalRosterTree::store(const RosterEntry& entry)
{
    const auto found = m_entryIndex.constFind(entry.barejid);
    if (found != m_entryIndex.constEnd()) {
        m_entries[*found] = entry;
        return;
    }
    // The size before appending is the new entry's position: with three entries stored, the fourth
    // gets index 3. Entries are never removed, so the positions stay valid.
    m_entryIndex.insert(entry.barejid, m_entries.size());
    m_entries.append(entry);
}

ChatInternalRosterItem* InternalRosterTree::header(const RosterEntry& entry)
{
    // A header keeps the texts of the first entry that created it; later entries of the same
    // workgroup name reuse it unchanged.
    if (ChatInternalRosterItem* existing = m_headers.value(entry.workgroupname))
        return existing;
    auto* item = new ChatInternalRosterItem;
    item->setItemData37(entry.presence);
    item->setItemData40(entry.workgroupname);
    item->setText(outsideText(entry.workgroupnick.trimmed().isEmpty() ? entry.workgroupname : entry.workgroupnick));
    m_headers.insert(entry.workgroupname, item);
    m_model->appendRow(item);
    return item;
}

ChatInternalRosterItem* InternalRosterTree::place(const RosterEntry& entry, bool onlyOnline)
{
    // The filter drops exactly "offline"; any other presence text, an empty one included, is
    // listed.
    if (onlyOnline && entry.presence == QLatin1String("offline"))
        return nullptr;
    const QString name = displayName(entry.barejid, entry.nickname);
    if (ChatInternalRosterItem* row = m_members.value(entry.barejid)) {
        row->setText(entry.barejid + entry.nickname + entry.presence);
        row->setItemData40(entry.workgroupname);
        row->setItemData35(name);
        row->setItemData37(entry.presence);
        return row;
    }
    ChatInternalRosterItem* parent = header(entry);
    auto* row = new ChatInternalRosterItem;
    row->setText(entry.barejid + entry.nickname + entry.presence + entry.workgroupname + entry.workgroupnick);
    row->setItemData34(entry.barejid);
    row->setItemData40(entry.workgroupname);
    row->setItemData35(name);
    row->setItemData37(entry.presence);
    row->setToolTip(plainToolTip(jidUserPart(entry.barejid)));
    // Online rows go to the top and others to the end, which keeps the two groups apart without
    // sorting. Placing A online, B offline and C online gives C, A, B.
    if (entry.presence == QLatin1String("online"))
        parent->insertRow(0, row);
    else
        parent->appendRow(row);
    m_members.insert(entry.barejid, row);
    return row;
}

void InternalRosterTree::rebuild(bool onlyOnline)
{
    // Clearing the model deletes its items. If the hashes kept their pointers, place would find
    // and update deleted rows in the loop below.
    m_headers.clear();
    m_members.clear();
    m_model->clear();
    for (const RosterEntry& entry : qAsConst(m_entries))
        place(entry, onlyOnline);
}

void InternalRosterTree::insertTopLevelMember(const QString& barejid, ChatInternalRosterItem* item)
{
    // The model takes ownership of the item. Registering it makes a later place update this row
    // rather than add another; m_entries is not touched, so a rebuild lists the JID only if store
    // was called for it.
    m_model->insertRow(0, item);
    m_members.insert(barejid, item);
}
