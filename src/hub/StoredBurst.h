#pragma once
// The received messages of one burst, stored in one group of the local store and acknowledged
// together once it is on the disk. A burst is what the connection thread handed over before the
// GUI thread's queue drained: its rows cost one trip to the disk instead of one each, and no
// acknowledgement ("message-ack") goes before the row it promises is durable.
//
// One call takes a received message (receive): its row goes to the store's writer thread
// (StoreWriter), and its acknowledgement is owed to the row. The GUI thread neither inserts nor
// commits: the rows gathered are handed to the writer when the queue drains (the burst follows
// PendingGuiWork::drained), when an answer to a visitor must follow the acknowledgements (flush),
// and after `maxOwed` rows or once the first of them is `maxAgeMs` old (checked as each row is
// gathered: no timer), so that a flood that never lets the queue drain still sees its
// acknowledgements go, and a crash finds few rows on the disk whose acknowledgement had not gone
// yet (the service sends those again). The writer writes what it was handed in one group and
// commits it.
//
// The commit does not wait for the disk: the store syncs in a thread of its own and says when a
// commit is durable (DatabaseManager::durable). The acknowledgements wait for that, and then go in
// arrival order; what must follow them (a message without a row, an answer to a visitor:
// afterAcknowledgements) waits behind them. A row the store refused, or whose group's commit it
// refused, is never acknowledged (the service sends the message again). The GUI thread never waits
// for the writer or the disk meanwhile; only settle() (the agent leaves) does. What goes once the
// store says a commit is durable runs inside one call of the burst's hand-over (handOverWith), so
// that the connection thread can be given all of it at once.
//
// The store's other operations, in the GUI thread too, see the rows handed over: they wait for the
// writer first (DatabaseManager::writer).

#include "storage/StoreWriter.h"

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
    // Milliseconds of a monotonic clock: how old the gathered rows are.
    using Clock = std::function<qint64()>;
    // Runs `sends` (the acknowledgements of the rows now on the disk, and what follows them).
    using HandOver = std::function<void(const std::function<void()>& sends)>;

    // The burst hands its rows to the writer whenever `work` has drained. `clock` (tests) replaces
    // the steady clock.
    StoredBurst(DatabaseManager* store, const PendingGuiWork& work, Clock clock = {});

    // A received message. `store` (when given) writes its row in the store's writer thread (it
    // captures what it writes by value); `acknowledgement` (when given) is then owed to the row:
    // it goes once the row is on the disk, and never when the store refused it; `stored` (when
    // given) runs just before it, in the same case. A message with no row to write is
    // acknowledged after those owed before it: at once when none waits.
    void receive(StoreWriter::Write store, std::function<void()> acknowledgement,
                 std::function<void()> stored = {});
    // What runs the acknowledgements of each durable store commit: once per commit (or per several
    // made durable together), around all of them. Without one they run as they are.
    void handOverWith(HandOver handOver) { m_handOver = std::move(handOver); }
    // Hands the gathered rows to the writer.
    void flush();
    // Hands the gathered rows to the writer and runs `then` after every acknowledgement owed so
    // far has gone: at once when none waits.
    void afterAcknowledgements(std::function<void()> then);
    // Waits until every row received is committed and on the disk, so that the acknowledgements
    // go (and what follows them runs) before this returns (the agent leaves: nothing comes after).
    void settle();
    // Rows gathered and not yet handed to the writer; acknowledgements (and what follows them)
    // still waiting for the writer or the disk.
    std::size_t owedCount() const { return m_gathered; }
    std::size_t waitingCount() const { return m_waiting.size(); }

private:
    struct Waiting {
        quint64 write; // the row it waits for; 0: it follows those before it
        std::function<void()> stored;
        std::function<void()> send;
    };

    // Sends what the writer and the disk allow now, in order.
    void advance();

    DatabaseManager* m_store;
    StoreWriter* m_writer;
    Clock m_clock;
    HandOver m_handOver;
    std::size_t m_gathered = 0; // rows added since the last hand-over
    qint64 m_opened = 0; // when the first of them was added (m_clock)
    std::deque<Waiting> m_waiting; // in arrival order
    std::deque<StoreWriter::Written> m_written; // the writer's reports not yet used, in order
    bool m_advancing = false;
};

} // namespace velmora
