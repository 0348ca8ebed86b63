#pragma once
// The colleagues of the current connection: the bare JIDs of the workgroup roster (the
// "query-roster2" answers, one colleague each, the agent's own entry among them). The XMPP domain
// is shared with web and app visitors, so a colleague's one-to-one message ("agent" thread) and
// an invitation into a chat room are taken only from a JID of this roster.
//
// An item (a message, an invitation) of a sender that is not on the roster is held and the roster
// is asked for again; one refresh at a time, and an item that arrives once the answers of the
// refresh under way have begun waits for the next one. The item goes on as soon as its sender
// turns up in the answers (items of one sender in their order); when the answers of its refresh
// stop (quietMs after the last one) or none came within waitMs, it is dropped and logged
// (debug, category "velmora.hub"): each item is decided by one refresh. An empty sender is
// nobody's colleague.
//
// What one sender can cause is bounded, so that a stranger's flood never crowds out a colleague
// the roster has just been given: at most maxHeldPerSender items of one sender wait (more of it
// are dropped at once); at most maxHeld items wait in all, and when they are full a new sender's
// item takes the place of the newest item of the sender holding the most (an item of a sender
// holding as many as anyone is dropped instead). A sender whose refresh did not name it causes
// no other refresh for refusedMs: its items are dropped at once meanwhile (so a sustained flood
// asks for the roster once per refusedMs, not once per refresh).
//
// Connection thread only: the library's callbacks call it, and its timers run in that thread's
// event loop. The roster starts empty with every connection (the next login may be another
// account) and is forgotten, with what waits, when the connection ends. The counters may be read
// from any thread (tests).

#include <QString>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

class QObject;

namespace velmora {

class ColleagueRoster {
public:
    struct Limits {
        int quietMs = 500;
        int waitMs = 5000;
        std::size_t maxHeld = 200;
        std::size_t maxHeldPerSender = 20;
        int refusedMs = 30000;
    };

    ColleagueRoster();
    explicit ColleagueRoster(Limits limits);
    ~ColleagueRoster();
    ColleagueRoster(const ColleagueRoster&) = delete;
    ColleagueRoster& operator=(const ColleagueRoster&) = delete;

    // A new connection, with the way to ask the workgroup service for the roster again: the
    // roster starts empty.
    void start(std::function<void()> askRoster);
    // The connection has ended: what waits is dropped, the roster forgotten.
    void stop();

    // One roster answer (an empty JID: an answer without a colleague).
    void addColleague(const std::string& bareJid);
    // The roster query was refused: what waits is decided now.
    void rosterFailed();
    bool isColleague(const std::string& bareJid) const;

    // Runs accept now when the sender (a bare JID) is a colleague; otherwise holds it as above.
    // what names the item in the log.
    void admit(const std::string& senderBareJid, const QString& what, std::function<void()> accept);

    int heldCount() const { return m_heldCount.load(); }
    int droppedCount() const { return m_droppedCount.load(); }
    int refreshCount() const { return m_refreshCount.load(); }

private:
    struct Held {
        std::string sender;
        QString what;
        std::function<void()> accept;
        unsigned round; // the refresh that decides it
    };
    using Clock = std::chrono::steady_clock;

    void drop(const QString& what, const char* why);
    void hold(Held item);
    // Takes the item out of what waits (its sender's count follows); the next item.
    std::deque<Held>::iterator release(std::deque<Held>::iterator item);
    std::size_t heldOf(const std::string& sender) const;
    bool refusedNow(const std::string& sender, Clock::time_point now);
    void check(); // ends the refresh when its answers have stopped or its time is up
    void beginRefresh();
    void endRefresh();
    void checkAfter(int milliseconds);

    const Limits m_limits;
    std::function<void()> m_askRoster;
    std::unique_ptr<QObject> m_timers; // context of the checks; lives in the connection thread
    std::set<std::string> m_colleagues;
    std::deque<Held> m_held;
    std::map<std::string, std::size_t> m_heldPerSender;
    std::map<std::string, Clock::time_point> m_refusedUntil; // senders a refresh did not name
    unsigned m_round = 0; // refreshes begun
    bool m_refreshing = false;
    bool m_answered = false; // an answer came during the refresh
    Clock::time_point m_refreshStart;
    Clock::time_point m_lastAnswer;
    std::atomic<int> m_heldCount{0};
    std::atomic<int> m_droppedCount{0};
    std::atomic<int> m_refreshCount{0};
};

} // namespace velmora
