#pragma once
// The received messages of one burst, stored in one group of the local store and acknowledged
// together once it is on the disk. A burst is what the connection thread handed over before the
// GUI thread's queue drained: its rows cost one synchronisation instead of one each, and no
// acknowledgement ("message-ack") goes before the row it promises is durable. The group is
// committed when the queue drains, at the end of a session (quit, change of account, lost
// connection, the next login), and after `maxOwed` acknowledgements, so that a flood that never
// lets the queue drain still sees its acknowledgements go.

#include <QtGlobal>

#include <functional>
#include <vector>

class DatabaseManager;

namespace velmora {

class StoredBurst {
public:
    static constexpr std::size_t maxOwed = 256;

    explicit StoredBurst(DatabaseManager* store) : m_store(store) { }

    // Before a received message is stored: its row joins the burst's group (opened once).
    void open();
    // The acknowledgement of a received message: sent after the group's commit when a group is
    // open, at once otherwise (nothing of the burst waits for a commit). In arrival order either way.
    void acknowledge(std::function<void()> send);
    // Commits the group. Its acknowledgements go when it is on the disk; when the store refused
    // the commit none goes (the service sends the messages again).
    void flush();
    std::size_t owedCount() const { return m_owed.size(); }

private:
    DatabaseManager* m_store;
    bool m_grouped = false;
    std::vector<std::function<void()>> m_owed;
};

} // namespace velmora
