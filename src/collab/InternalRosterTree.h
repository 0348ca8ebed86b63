#pragma once

#include <QHash>
#include <QString>
#include <QVector>

class ChatInternalRosterItem;
class QObject;
class QStandardItemModel;

// One colleague as a roster answer names them.
struct RosterEntry {
    QString barejid;
    QString presence; // "online" or "offline"
    QString nickname;
    QString avatarUrl;
    QString workgroupname;
    QString workgroupnick;
};

// The roster tree shared by the colleague roster and the dialogs that choose colleagues: the
// entries received, in order of first arrival, one per JID (the only source for rebuilding),
// and a model of workgroup headers with their colleagues' rows (`ChatInternalRosterItem`).
// Online colleagues are listed above offline ones; a colleague already listed is updated in
// place and keeps its place, last message and unread count. GUI thread.
class InternalRosterTree {
public:
    explicit InternalRosterTree(QObject* modelParent);

    QStandardItemModel* model() const { return m_model; }
    const QVector<RosterEntry>& entries() const { return m_entries; }

    // Whether the entry names the agent itself (its user part is the login user name).
    static bool isOwnEntry(const QString& barejid);
    // Keeps the entry: replaces what is stored for its JID or appends it.
    void store(const RosterEntry& entry);
    // Lists the entry: nothing when `onlyOnline` and it is "offline"; otherwise a new row under
    // its workgroup's header (made when missing), or the listed row updated. Returns the row,
    // or none when the entry was filtered out.
    ChatInternalRosterItem* place(const RosterEntry& entry, bool onlyOnline);
    // Empties the model and lists every stored entry again, in stored order.
    void rebuild(bool onlyOnline);

    // The listed row of a JID (none when it is not listed).
    ChatInternalRosterItem* member(const QString& barejid) const { return m_members.value(barejid); }
    // Lists a row made elsewhere (a colleague's message) as the first top-level row.
    void insertTopLevelMember(const QString& barejid, ChatInternalRosterItem* item);

    // The display name of a colleague: the nickname, or the user part of the JID when blank.
    static QString displayName(const QString& barejid, const QString& nickname);

private:
    ChatInternalRosterItem* header(const RosterEntry& entry);

    QStandardItemModel* m_model;
    QVector<RosterEntry> m_entries;
    QHash<QString, int> m_entryIndex; // JID -> position in m_entries
    QHash<QString, ChatInternalRosterItem*> m_headers; // workgroup name -> header row
    QHash<QString, ChatInternalRosterItem*> m_members; // JID -> colleague row
};
