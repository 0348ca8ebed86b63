#pragma once
// A group of writes of the local store that reach the disk together, with one trip to the disk for
// all of them: the rows written through this handle, and only those. From open() on, its writes
// are one transaction of the store on the connection of the thread that opened it, until commit()
// ends it; the store has one group at a time.
//
// A write of the store that does not go through the group (the agent's sent message, a monitored
// chat's row, a deletion) never joins it: made in the group's thread, it commits the group first and
// is then committed on its own; made in another thread, it waits for the group's end. So a group the
// store refuses to commit takes none but its own rows with it, and no other caller is told that a
// row was stored when it was not.
//
// `ended` hears every end of a group the handle opened, with whether its rows were committed:
// commit(), and the commit forced by a write outside the group alike. A committed group is on the
// disk once DatabaseManager::durable covers the store's commit count of that moment (lastCommit). When no group is open (never
// opened, ended, or the store could not begin one), the handle's writes are committed each on its
// own.

#include <QPointer>
#include <QString>

#include <functional>

class DatabaseManager;

namespace velmora {

class StoreGroup {
public:
    explicit StoreGroup(DatabaseManager* store, std::function<void(bool committed)> ended = {});
    // Commits a group still open, without telling `ended`.
    ~StoreGroup();
    StoreGroup(const StoreGroup&) = delete;
    StoreGroup& operator=(const StoreGroup&) = delete;

    // True when a group of this handle is open (also when it already was); false when the store is
    // closed or cannot begin one, or another handle's group is open.
    bool open();
    bool isOpen() const;
    // True when the group's rows are committed (also when none was open; the disk follows, above);
    // false when the store refused the commit, and then none of them was kept.
    bool commit();

    // The store's inserts (DatabaseManager), the row joining the group when one is open.
    int insertChatMessage(const QString& peer, const QString& content, const QString& issend);
    int insertChatMessageWithTimestamp(const QString& peer, const QString& content, const QString& timestamp,
                                       const QString& issend);
    int insertMonitorMessage(const QString& chatsessionid, const QString& content, const QString& fromagent);

private:
    friend class ::DatabaseManager;
    void ended(bool committed); // by the store, outside its lock

    QPointer<DatabaseManager> m_store;
    std::function<void(bool)> m_ended;
};

} // namespace velmora
