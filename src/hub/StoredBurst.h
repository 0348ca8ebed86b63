#pragma once
// The received messages of one burst, stored in one group of the local store and acknowledged
// together once it is on the disk. A burst is what the connection thread handed over before the
// GUI thread's queue drained: its rows cost one trip to the disk instead of one each, and no
// acknowledgement ("message-ack") goes before the row it promises is durable.
//
// One call takes a received message (receive): its row is written through the burst's group and
// its acknowledgement is owed to the group. The group is committed when the queue drains (the
// burst follows PendingGuiWork::drained), when the session ends or an answer to a visitor must
// follow the acknowledgements (flush), and after `maxOwed` acknowledgements or once it is
// `maxAgeMs` old (counted from its first row, checked as each acknowledgement is owed: no timer),
// so that a flood that never lets the queue drain still sees its acknowledgements go, and a crash
// finds few rows on the disk whose acknowledgement had not gone yet (the service sends those
// again).
//
// The commit does not wait for the disk: the store syncs in a thread of its own and says when a
// commit is durable (DatabaseManager::durable). The acknowledgements of a committed group wait for
// that, and then go in arrival order; what must follow them (a message without a row, an answer
// to a visitor: afterAcknowledgements) waits behind them. The GUI thread never waits for the disk
// meanwhile; only settle() (the agent quits) does. What goes once the store says a commit is
// durable runs inside one call of the burst's hand-over (handOverWith), so that the connection
// thread can be given all of it at once.
//
// The group holds the burst's rows alone (velmora::StoreGroup): a write of the store that is not
// the burst's (the agent's sent message, a monitored chat's row) commits the group before it; a
// commit the store refuses takes no other row with it and acknowledges nothing.

#include "storage/StoreGroup.h"

#include <QObject>
#include <QtGlobal>

#include <deque>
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
    // Runs `sends` (the acknowledgements of the groups now on the disk, and what follows them).
    using HandOver = std::function<void(const std::function<void()>& sends)>;

    // The burst commits whenever `work` has drained. `clock` (tests) replaces the steady clock.
    StoredBurst(DatabaseManager* store, const PendingGuiWork& work, Clock clock = {});

    // A received message. `store` (when given) writes its row through the burst's group and
    // returns the store's answer; `acknowledgement` (when given) is then owed to the group,
    // unless the store refused the row: it goes once the group is on the disk. A message with no
    // row to write is acknowledged after those owed before it: at once when none waits. Returns
    // the store's answer (0 when there was nothing to store).
    int receive(const std::function<int(StoreGroup&)>& store, std::function<void()> acknowledgement);
    // What runs the acknowledgements of each durable store commit: once per commit (or per several
    // made durable together), around all of them. Without one they run as they are.
    void handOverWith(HandOver handOver) { m_handOver = std::move(handOver); }
    // Commits the group. Its acknowledgements go when it is on the disk; when the store refused
    // the commit none goes (the service sends the messages again).
    void flush();
    // Commits the group and runs `then` after every acknowledgement owed so far has gone: at once
    // when none waits for the disk.
    void afterAcknowledgements(std::function<void()> then);
    // Commits the group and waits until what was committed is on the disk, so that its
    // acknowledgements go before this returns (the agent leaves: nothing comes after).
    void settle();
    // Acknowledgements owed to the open group; those (and what follows them) waiting for the disk.
    std::size_t owedCount() const { return m_owed.size(); }
    std::size_t waitingCount() const;

private:
    struct Waiting {
        quint64 commit; // the store's commit that must be durable first
        std::vector<std::function<void()>> sends;
    };

    void owe(std::function<void()> send);
    void ended(bool committed);
    void durable(quint64 upTo);

    DatabaseManager* m_store;
    Clock m_clock;
    HandOver m_handOver;
    qint64 m_opened = 0; // when the group's first row was written (m_clock)
    std::vector<std::function<void()>> m_owed;
    std::deque<Waiting> m_waiting; // committed groups, oldest first
    StoreGroup m_group; // after m_owed: its end, at the burst's destruction, tells nothing
};

} // namespace velmora
