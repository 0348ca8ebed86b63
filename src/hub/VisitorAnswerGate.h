#pragma once
// What answers a visitor (the accept of a chat, the welcome, a place in the queue, a timed reply,
// the agent's own reply) waits here until the agent is known on the connection: the workgroup
// identity reply has come on this connection (the answers go through the workgroup it names) and
// the workgroup roster has named the agent (an accept carries the agent's nickname and avatar).
// Until then what arrives is held and reported as going out; the gate opens once both are there,
// and the held answers go out in their order. A roster that does not name the agent cannot hold
// the visitors for long: when the roster query is refused, or ownEntryWaitMs after the identity
// reply, the gate opens all the same.
//
// Before each answer goes out (at once, or when the gate opens) beforeAnswer runs: the hub commits
// the received messages and sends their acknowledgements there, so that a visitor's messages are
// acknowledged before anything answers them.
//
// A connection that ends drops what is held (those answers belonged to it). While no connection
// is being set up the gate holds nothing: an answer is tried at once and says itself that it did
// not go out. GUI thread only.

#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

namespace velmora {

class VisitorAnswerGate {
public:
    // Runs the answer; whether it went out.
    using Answer = std::function<bool()>;
    static constexpr int defaultOwnEntryWaitMs = 5000;
    static constexpr std::size_t maxHeld = 500;

    explicit VisitorAnswerGate(std::function<void()> beforeAnswer);
    ~VisitorAnswerGate();
    VisitorAnswerGate(const VisitorAnswerGate&) = delete;
    VisitorAnswerGate& operator=(const VisitorAnswerGate&) = delete;

    // A connection is up: the gate closes until the identity reply and the agent's roster entry.
    void connectionUp();
    // The connection has ended (or the session): what is held is dropped, and the gate holds
    // nothing until the next connection.
    void connectionDown();
    void identityKnown();
    void ownEntryKnown();
    // The roster query was refused: no entry is coming.
    void rosterRefused();

    // The answer goes out now when the gate is open or no connection is being set up; otherwise
    // it is held (true: it goes out when the gate opens). what names it in the log.
    bool pass(const char* what, Answer answer);

    bool isHolding() const { return m_holding; }
    std::size_t heldCount() const { return m_held.size(); }
    void setOwnEntryWaitMs(int milliseconds) { m_ownEntryTimer.setInterval(milliseconds); }

private:
    void openIfReady();
    void open();

    std::function<void()> m_beforeAnswer;
    QTimer m_ownEntryTimer; // from the identity reply to the agent's roster entry
    std::vector<Answer> m_held;
    bool m_holding = false; // a connection is up and the agent is not known on it yet
    bool m_identity = false;
    bool m_ownEntry = false;
};

} // namespace velmora
