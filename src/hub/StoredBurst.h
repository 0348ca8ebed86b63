#pragma once
// The received messages of one burst, stored in one group of the local store and acknowledged
// together once it is on the disk. A burst is what the connection thread handed over before the
// GUI thread's queue drained: its rows cost one synchronisation instead of one each, and no
// acknowledgement ("message-ack") goes before the row it promises is durable.
//
// One call takes a received message (receive): its row is written through the burst's group and
// its acknowledgement is owed to the group's commit. The group is committed when the queue drains
// (the burst follows PendingGuiWork::drained), when the session ends or an answer to a visitor
// must follow the acknowledgements (flush), and after `maxOwed` acknowledgements or once it is
// `maxAgeMs` old (checked as each acknowledgement is owed: no timer), so that a flood that never
// lets the queue drain still sees its acknowledgements go, and a crash finds few rows on the disk
// whose acknowledgement had not gone yet (the service sends those again). The acknowledgements of
// a committed group are sent by the commit itself, before the next received message is handled.
//
// The group holds the burst's rows alone (velmora::StoreGroup): a write of the store that is not
// the burst's (the agent's sent message, a monitored chat's row) commits the group before it, and
// the group's acknowledgements go then; a commit the store refuses takes no other row with it and
// acknowledges nothing.

#include "storage/StoreGroup.h"

#include <QObject>
#include <QtGlobal>

#include <functional>
#include <vector>

class DatabaseManager;

namespace velmora {

class PendingGuiWork;

class StoredBurst : public QObject {
    Q_OBJECT
public:
    static constexpr std::size_t maxOwed = 256;
    static constexpr qint64 maxAgeMs = 50;

    // Milliseconds of a monotonic clock: how old the group is.
    using Clock = std::function<qint64()>;

    // The burst commits whenever `work` has drained. `clock` (tests) replaces the steady clock.
    StoredBurst(DatabaseManager* store, const PendingGuiWork& work, Clock clock = {});

    // A received message. `store` (when given) writes its row through the burst's group and
    // returns the store's answer; `acknowledgement` (when given) is then owed to the group's
    // commit, unless the store refused the row. A message with no row to write is acknowledged
    // after those owed before it: at once when no group is open. Returns the store's answer (0 when
    // there was nothing to store).
    int receive(const std::function<int(StoreGroup&)>& store, std::function<void()> acknowledgement);
    // Commits the group. Its acknowledgements go when it is on the disk; when the store refused
    // the commit none goes (the service sends the messages again).
    void flush();
    std::size_t owedCount() const { return m_owed.size(); }

private:
    void owe(std::function<void()> send);
    void ended(bool committed);

    std::vector<std::function<void()>> m_owed;
    Clock m_clock;
    qint64 m_opened = 0; // when the group's first row was written (m_clock)
    StoreGroup m_group; // after m_owed: its end, at the burst's destruction, tells nothing
};

} // namespace velmora
