/*
 * Keeps the visitors' session ids, the ids of ended chats and the join times in memory. Ending a
 * chat takes its id out of the held map and into a bounded set; m_endedOrder supplies the age that
 * the set lacks, so both must hold the same ids. Join times are independent of this: ending a chat
 * leaves them.
 */
#include "hub/VisitorSessions.h"

namespace {
constexpr qint64 kRejoinWindowSeconds = 60;
} // namespace

VisitorSessions::VisitorSessions() : m_clock([] { return QDateTime::currentDateTime(); }) { }

void VisitorSessions::setSessionId(const QString& user, const QString& sessionId)
{
    m_sessionIds.insert(user, sessionId);
}

// nullopt means no entry. A held empty id is a value, so sessionIdOr returns it and not the
// fallback.
std::optional<QString> VisitorSessions::sessionId(const QString& user) const
{
    const auto found = m_sessionIds.constFind(user);
    if (found == m_sessionIds.constEnd())
        return std::nullopt;
    return *found;
}

QString VisitorSessions::sessionIdOr(const QString& user, const QString& fallback) const
{
    return sessionId(user).value_or(fallback);
}

QString VisitorSessions::userOfSession(const QString& sessionId) const
{
    if (sessionId.isEmpty())
        return QString();
    // A linear scan; if two users hold the same id, the hash order decides which is returned.
    for (auto it = m_sessionIds.constBegin(); it != m_sessionIds.constEnd(); ++it)
        if (it.value() == sessionId)
            return it.key();
    return QString();
}

bool VisitorSessions::endChat(const QString& user, const QString& sessionId)
{
    const auto found = m_sessionIds.find(user);
    if (found == m_sessionIds.end() || *found != sessionId)
        return false;
    m_sessionIds.erase(found);
    rememberEnded(sessionId);
    return true;
}

QString VisitorSessions::endChatOf(const QString& user)
{
    const QString sessionId = m_sessionIds.take(user);
    rememberEnded(sessionId);
    return sessionId;
}

void VisitorSessions::rememberEnded(const QString& sessionId)
{
    // An id already remembered keeps its place in the queue, so it is not queued twice.
    if (sessionId.isEmpty() || m_ended.contains(sessionId))
        return;
    m_ended.insert(sessionId);
    m_endedOrder.enqueue(sessionId);
    // The 4097th id pushes out the oldest.
    if (m_endedOrder.size() > endedKept)
        m_ended.remove(m_endedOrder.dequeue());
}

VisitorSessions::Join VisitorSessions::join(const QString& user)
{
    const QDateTime now = m_clock();
    const auto found = m_joinTimes.constFind(user);
    if (found == m_joinTimes.constEnd()) {
        m_joinTimes.insert(user, now);
        return Join::First;
    }
    // 59 seconds give Repeat, 60 give Expired; neither renews the stored time.
    return found->secsTo(now) < kRejoinWindowSeconds ? Join::Repeat : Join::Expired;
}

void VisitorSessions::removeJoin(const QString& user)
{
    m_joinTimes.remove(user);
}

void VisitorSessions::setClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); });
}

void VisitorSessions::clear()
{
    m_sessionIds.clear();
    m_joinTimes.clear();
    m_ended.clear();
    m_endedOrder.clear();
}
