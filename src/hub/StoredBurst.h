#pragma once
// The received messages of one burst, stored in one group of the local store and acknowledged
// together once it is on the disk. A burst is what the connection thread handed over before the
// GUI thread's queue drained: its rows cost one synchronisation instead of one each, and no
// acknowledgement ("message-ack") goes before the row it promises is durable. The group is
// committed when the queue drains, at the end of a session (quit, change of account, lost
// connection, the next login), and after `maxOwed` acknowledgements or once it is `maxAgeMs` old
// (checked as each acknowledgement is owed: no timer), so that a flood that never lets the queue
// drain still sees its acknowledgements go, and a crash finds few rows on the disk whose
// acknowledgement had not gone yet (the service sends those again).
//
// The group holds the burst's rows alone (velmora::StoreGroup): a write of the store that is not
// the burst's (the agent's sent message, a monitored chat's row) commits the group before it, and
// the group's acknowledgements go then; a commit the store refuses takes no other row with it.

#include "storage/StoreGroup.h"

#include <QElapsedTimer>
#include <QtGlobal>

#include <functional>
#include <vector>

class DatabaseManager;

namespace velmora {

class StoredBurst {
public:
    static constexpr std::size_t maxOwed = 256;
    static constexpr qint64 maxAgeMs = 50;

    explicit StoredBurst(DatabaseManager* store);

    // Before a received message is stored: the burst's group (opened once), through which its row
    // is written.
    StoreGroup& open();
    // The acknowledgement of a received message: sent after the group's commit when a group is
    // open, at once otherwise (nothing of the burst waits for a commit). In arrival order either way.
    void acknowledge(std::function<void()> send);
    // Commits the group. Its acknowledgements go when it is on the disk; when the store refused
    // the commit none goes (the service sends the messages again).
    void flush();
    std::size_t owedCount() const { return m_owed.size(); }

private:
    void ended(bool committed);

    std::vector<std::function<void()>> m_owed;
    QElapsedTimer m_opened; // when the group's first row was written
    StoreGroup m_group; // after m_owed: its end, at the burst's destruction, tells nothing
};

} // namespace velmora
