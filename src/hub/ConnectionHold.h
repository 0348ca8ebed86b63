#pragma once
// What a connection holds until the agent is known on it, in one place, with one rule at the
// connection's end.
//
// Two things wait on a login that has started:
// - requests that need the workgroup JID, until the identity reply names the workgroup (never
//   sent without an addressee);
// - answers to visitors that the workstation makes by itself on what it reads (the accept of a
//   join read before the agent is known, the place notice of the waiting queue), until the agent
//   is known on the connection: the identity reply has come on it (the answers go through the
//   workgroup it names) and the workgroup roster has named the agent. A roster that does not name
//   the agent cannot hold the visitors for long: when the roster query is refused, or
//   ownEntryWaitMs after the identity reply, the agent counts as known all the same.
// What the agent does (a reply, a picture, a voice clip, an accept from the queue, a timed reply)
// never waits here: it goes out at once while the agent is known (for a message, once the identity
// reply has come on this connection), and is refused (false) otherwise, so that the widget shows it
// as not sent and keeps it.
//
// Each held entry may name whom to tell of its outcome (Outcome: sent or not). When the connection
// ends, everything held is dropped and each starter is told (false), with one log line; requests
// made for a login that follows at once (the agent cancelled and logged in again while the
// connection closed) wait for that login instead. At most maxHeld entries wait; one more is
// refused at once and its starter told.
//
// Each answer goes out (at once, or once the agent is known) through goOut: the hub commits the
// received messages there and sends the answer behind their acknowledgements, so that a visitor's
// messages are acknowledged before anything answers them. GUI thread only.

#include <QTimer>

#include <functional>
#include <vector>

namespace velmora {

class ConnectionHold {
public:
    // Runs the request or the answer; whether it went out.
    using Send = std::function<bool()>;
    // Told once what became of a held entry: true when it went out.
    using Outcome = std::function<void(bool sent)>;
    static constexpr int defaultOwnEntryWaitMs = 5000;
    static constexpr std::size_t maxHeld = 500;

    // Sends an answer behind what must go before it; whether it goes out.
    using GoOut = std::function<bool(const char* what, const Send& answer)>;

    explicit ConnectionHold(GoOut goOut);
    ~ConnectionHold();
    ConnectionHold(const ConnectionHold&) = delete;
    ConnectionHold& operator=(const ConnectionHold&) = delete;

    // A login starts: nothing is known on it yet.
    void loginStarted();
    // The login's connection has ended: what it held is dropped and reported; requests made for
    // the login that starts right after it (nextLoginQueued) wait for that one.
    void connectionEnded(bool nextLoginQueued);
    // The identity reply has named the workgroup: the held requests go, in order.
    void identityKnown();
    // The roster has named the agent, or refused to (no entry is coming).
    void ownEntryKnown();
    void rosterRefused();
    // The agent's session has ended on a connection that is still closing: nothing answers a
    // visitor any more; what is held is dropped when the connection ends.
    void agentSessionEnded();

    // Whether the agent is known on the connection: answers go out.
    bool isAgentKnown() const { return m_agentKnown; }

    // A request that waits for the workgroup JID: held while a login is under way (true), refused
    // when none is or too many wait (false; outcome told). Goes out when the identity is known.
    bool holdRequest(const char* what, Send request, Outcome outcome = {});
    // An answer the agent made: out now while the agent is known, else refused (false) and nothing
    // sent. A message needs the identity reply of this connection (the workgroup it goes
    // through); an accept also the agent's roster entry (its nickname and avatar), or the end of
    // the wait for it. Neither passes an answer still held.
    enum class Needs { Identity, OwnEntry };
    bool answerNow(const char* what, const Send& answer, Needs needs);
    // An answer the workstation made on what it read: out now while the agent is known; held
    // while a login is under way; refused otherwise. The outcome is told once, maybe at once.
    void answerWhenKnown(const char* what, Send answer, Outcome outcome);

    std::size_t heldRequestCount() const { return m_requests.size(); }
    std::size_t heldAnswerCount() const { return m_answers.size(); }
    void setOwnEntryWaitMs(int milliseconds) { m_ownEntryTimer.setInterval(milliseconds); }

private:
    struct Held {
        const char* what;
        Send send;
        Outcome outcome;
    };

    bool hasRoom(const char* what, const Outcome& outcome) const;
    void knowAgentIfReady();
    void knowAgent();
    static void drop(std::vector<Held>& held);

    GoOut m_goOut;
    QTimer m_ownEntryTimer; // from the identity reply to the agent's roster entry
    std::vector<Held> m_requests; // waiting for the workgroup JID
    std::vector<Held> m_answers; // waiting for the agent
    bool m_loginActive = false; // a login has started and its connection has not ended
    bool m_identity = false; // on this connection
    bool m_ownEntry = false;
    bool m_agentKnown = false;
};

} // namespace velmora
