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
    m_timers.reset(); // pending checks go with it
    m_askRoster = nullptr;
    m_colleagues.clear();
    while (!m_held.empty()) {
        const QString what = m_held.front().what;
        m_held.pop_front();
        drop(what, "the connection ended before the roster named the sender");
    }
    m_heldCount = 0;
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
    if (!m_askRoster) {
        drop(what, "no connection");
        return;
    }
    if (m_held.size() >= m_limits.maxHeld) {
        drop(what, "too many items wait for the roster");
        return;
    }
    // A refresh whose answers have begun may not hold the newest colleagues: the item waits for
    // the next one.
    const unsigned round = m_refreshing && !m_answered ? m_round : m_round + 1;
    m_held.push_back({sender, what, std::move(accept), round});
    m_heldCount = static_cast<int>(m_held.size());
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
        if (!m_answered)
            checkAfter(m_limits.quietMs); // the check moves on while answers come
        m_answered = true;
        m_lastAnswer = Clock::now();
    }
    if (colleague.empty())
        return;
    m_colleagues.insert(colleague);
    // The colleague's waiting items go on, in their order.
    std::deque<Held> ready;
    for (auto it = m_held.begin(); it != m_held.end();) {
        if (it->sender == colleague) {
            ready.push_back(std::move(*it));
            it = m_held.erase(it);
        } else {
            ++it;
        }
    }
    m_heldCount = static_cast<int>(m_held.size());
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
    for (auto it = m_held.begin(); it != m_held.end();) {
        if (it->round <= m_round) {
            drop(it->what, "the roster does not name the sender");
            it = m_held.erase(it);
        } else {
            ++it;
        }
    }
    m_heldCount = static_cast<int>(m_held.size());
    if (!m_held.empty() && m_askRoster)
        beginRefresh();
}

} // namespace velmora
