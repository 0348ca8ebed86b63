/*
 * Lets items from roster colleagues through at once and holds the others until a roster refresh
 * decides them. `admit` queues an item and starts a refresh if none runs; `addColleague` releases
 * what the named sender has waiting; `check`, run by timers, ends the refresh, and `endRefresh`
 * drops what it left unnamed and starts the next one if items remain. Rounds tie each item to the
 * refresh that decides it. `start` must come before `admit` can hold anything.
 */
#include "hub/ColleagueRoster.h"

#include "hub/HubLogging.h"

#include <QObject>
#include <QTimer>

#include <algorithm>

namespace velmora {

namespace {
    // The library lowercases node and domain; a roster written in capitals compares the same.
    std::string normalized(const std::string& bareJid)
    {
        // Roster entries and senders both pass through here, so that the sets and maps can compare
        // plain strings.
        return QString::fromStdString(bareJid).toLower().toStdString();
    }
} // namespace

ColleagueRoster::ColleagueRoster() : ColleagueRoster(Limits()) { }

ColleagueRoster::ColleagueRoster(Limits limits) : m_limits(limits) { }

ColleagueRoster::~ColleagueRoster() = default;

void ColleagueRoster::start(std::function<void()> askRoster)
{
    stop();
    m_askRoster = std::move(askRoster);
    m_timers = std::make_unique<QObject>(); // made here: its timers run in this thread
}

void ColleagueRoster::stop()
{
    // The timers have this object as their context, so destroying it cancels them.
    m_timers.reset(); // pending checks go with it
    m_askRoster = nullptr;
    m_colleagues.clear();
    m_refusedUntil.clear();
    while (!m_held.empty()) {
        // Copied, because `release` destroys the item that holds the text.
        const QString what = m_held.front().what;
        release(m_held.begin());
        drop(what, "the connection ended before the roster named the sender");
    }
    m_refreshing = false;
    m_answered = false;
}

bool ColleagueRoster::isColleague(const std::string& bareJid) const
{
    return !bareJid.empty() && m_colleagues.count(normalized(bareJid)) > 0;
}

void ColleagueRoster::drop(const QString& what, const char* why)
{
    ++m_droppedCount;
    qCDebug(hubConnection) << "not from a colleague of the workgroup roster; dropped:" << what << "-" << why;
}

void ColleagueRoster::hold(Held item)
{
    // Counted before the move, which empties `item.sender`.
    ++m_heldPerSender[item.sender];
    m_held.push_back(std::move(item));
    m_heldCount = static_cast<int>(m_held.size());
}

std::deque<ColleagueRoster::Held>::iterator ColleagueRoster::release(std::deque<Held>::iterator item)
{
    const auto count = m_heldPerSender.find(item->sender);
    // A sender with nothing left loses its entry, so the search for the largest holder sees only
    // senders that have items.
    if (count != m_heldPerSender.end() && --count->second == 0)
        m_heldPerSender.erase(count);
    // Erasing from a deque invalidates iterators: loops must go on from the one returned.
    const auto next = m_held.erase(item);
    m_heldCount = static_cast<int>(m_held.size());
    return next;
}

std::size_t ColleagueRoster::heldOf(const std::string& sender) const
{
    const auto count = m_heldPerSender.find(sender);
    return count == m_heldPerSender.end() ? 0 : count->second;
}

bool ColleagueRoster::refusedNow(const std::string& sender, Clock::time_point now)
{
    const auto refused = m_refusedUntil.find(sender);
    if (refused == m_refusedUntil.end())
        return false;
    if (refused->second > now)
        return true;
    m_refusedUntil.erase(refused);
    return false;
}

void ColleagueRoster::admit(const std::string& senderBareJid, const QString& what, std::function<void()> accept)
{
    const std::string sender = normalized(senderBareJid);
    if (sender.empty()) {
        drop(what, "no sender");
        return;
    }
    // A colleague's items never wait: they go on as soon as the roster names the colleague.
    if (m_colleagues.count(sender)) {
        accept();
        return;
    }
    // The callback is set only between `start` and `stop`, so it also tells whether a connection
    // is up.
    if (!m_askRoster) {
        drop(what, "no connection");
        return;
    }
    if (refusedNow(sender, Clock::now())) {
        drop(what, "a refresh did not name the sender a moment ago");
        return;
    }
    const std::size_t mine = heldOf(sender);
    if (mine >= m_limits.maxHeldPerSender) {
        drop(what, "too many items of the sender wait for the roster");
        return;
    }
    if (m_held.size() >= m_limits.maxHeld) {
        // The sender holding the most gives way to one holding fewer: its newest item goes.
        const auto most = std::max_element(m_heldPerSender.begin(), m_heldPerSender.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        // With 200 items waiting, a new sender (`mine` 0) displaces one of a sender holding 20,
        // leaving 19 and 1. If the largest holds only 1, then 1 <= 0 + 1 and the new item is
        // dropped: a swap must not just reverse the imbalance.
        if (most == m_heldPerSender.end() || most->second <= mine + 1) {
            drop(what, "too many items wait for the roster");
            return;
        }
        const std::string crowding = most->first;
        const auto newest = std::find_if(m_held.rbegin(), m_held.rend(),
                                         [&crowding](const Held& item) { return item.sender == crowding; });
        const QString given = newest->what;
        // `base()` points one past the element of its reverse iterator, so the step by `next`
        // makes it name the newest item itself.
        release(std::next(newest).base());
        drop(given, "too many items wait for the roster; the sender holding the most gives way");
    }
    // A refresh whose answers have begun may not hold the newest colleagues: the item waits for
    // the next one.
    const unsigned round = m_refreshing && !m_answered ? m_round : m_round + 1;
    // While refresh 3 has no answer yet, the item gets round 3; after its first answer, round 4.
    // With none running it gets the number `beginRefresh` is about to take. It is held first, so
    // that the refresh finds it waiting.
    hold({sender, what, std::move(accept), round});
    if (!m_refreshing)
        beginRefresh();
}

void ColleagueRoster::beginRefresh()
{
    ++m_round;
    m_refreshing = true;
    m_answered = false;
    m_refreshStart = Clock::now();
    ++m_refreshCount;
    m_askRoster();
    checkAfter(m_limits.waitMs);
}

void ColleagueRoster::addColleague(const std::string& bareJid)
{
    const std::string colleague = normalized(bareJid);
    if (m_refreshing) {
        // Only the first answer sets a new check; later ones just move `m_lastAnswer`, and `check`
        // works out the remaining time from it.
        if (!m_answered)
            checkAfter(m_limits.quietMs); // the check moves on while answers come
        m_answered = true;
        m_lastAnswer = Clock::now();
    }
    if (colleague.empty())
        return;
    // A refusal still noted for this sender no longer counts, since `admit` looks at the roster
    // first.
    m_colleagues.insert(colleague);
    // The colleague's waiting items go on, in their order.
    std::deque<Held> ready;
    for (auto it = m_held.begin(); it != m_held.end();) {
        if (it->sender == colleague) {
            ready.push_back(std::move(*it));
            it = release(it);
        } else {
            ++it;
        }
    }
    // Run after the scan, because `accept` may call `admit` and change `m_held`.
    for (Held& item : ready)
        item.accept();
}

void ColleagueRoster::rosterFailed()
{
    if (m_refreshing)
        endRefresh();
}

void ColleagueRoster::checkAfter(int milliseconds)
{
    if (!m_timers)
        return;
    QTimer::singleShot(std::max(1, milliseconds), Qt::PreciseTimer, m_timers.get(), [this] { check(); });
}

void ColleagueRoster::check()
{
    if (!m_refreshing)
        return;
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    const Clock::time_point now = Clock::now();
    // `waitMs` caps the whole refresh, even while answers still come. Started at 0 with the last
    // answer at 1200, a check at 1500 finds min(3500, 200) = 200 ms left and sets itself again. A
    // check left over from an earlier refresh does no harm, as the time is computed afresh.
    auto left = duration_cast<milliseconds>(m_refreshStart + milliseconds(m_limits.waitMs) - now).count();
    if (m_answered)
        left = std::min(left, duration_cast<milliseconds>(m_lastAnswer + milliseconds(m_limits.quietMs) - now).count());
    if (left <= 0)
        endRefresh();
    else
        checkAfter(static_cast<int>(left)); // a timer may fire a little early
}

void ColleagueRoster::endRefresh()
{
    m_refreshing = false;
    m_answered = false;
    // The senders this refresh was for and did not name cause no other refresh for a while:
    // their later items go too.
    const Clock::time_point now = Clock::now();
    // Expired refusals go first, so that the map does not keep old senders and the sweep below
    // drops nobody for a stale one.
    for (auto it = m_refusedUntil.begin(); it != m_refusedUntil.end();)
        it = it->second > now ? std::next(it) : m_refusedUntil.erase(it);
    const Clock::time_point until = now + std::chrono::milliseconds(m_limits.refusedMs);
    for (const Held& item : m_held) {
        // Items of a later round have not had their refresh yet and do not mark their sender.
        if (item.round <= m_round)
            m_refusedUntil[item.sender] = until;
    }
    for (auto it = m_held.begin(); it != m_held.end();) {
        if (m_refusedUntil.count(it->sender)) {
            drop(it->what, "the roster does not name the sender");
            it = release(it);
        } else {
            ++it;
        }
    }
    // What remains came too late for this refresh: after round 3 these are round 4 items, and
    // `beginRefresh` now makes `m_round` 4.
    if (!m_held.empty() && m_askRoster)
        beginRefresh();
}

} // namespace velmora
