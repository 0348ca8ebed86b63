/*
 * Pairs each request sent with the callbacks for its outcome. An entry is stored once the request
 * is out; the application's answer and refusal signals find it again through `take`, which removes
 * it before its callback runs, so each entry is used at most once. A disconnection empties the
 * whole list and runs the `lost` callbacks instead.
 */
#include "hub/AwaitedRequests.h"

#include "hub/SingleApplication.h"

#include <QPointer>

#include <algorithm>
#include <atomic>

namespace {

// Every tracker hears the answers to all of them, so each needs a number of its own: the first
// tracker's first key is "awaited-1-1", the second's "awaited-2-1".
quint64 nextSerial()
{
    static std::atomic<quint64> serial{0};
    return ++serial;
}

} // namespace

AwaitedRequests::AwaitedRequests(QObject* owner) : QObject(owner), m_serial(nextSerial())
{
    if (SingleApplication* app = appInstance()) {
        connect(app, &SingleApplication::signalWorkgroupRequestAnswered, this, &AwaitedRequests::slotAnswered);
        connect(app, &SingleApplication::signalWorkgroupRequestRefused, this, &AwaitedRequests::slotRefused);
        connect(app, &SingleApplication::signalDisconnected, this, &AwaitedRequests::slotDisconnected);
        connect(app, &SingleApplication::signalAgentSessionEnded, this, [this] { forget(); });
    }
}

QString AwaitedRequests::send(const QString& element, const std::function<bool()>& send, Answered answered,
                              Refused refused, Lost lost)
{
    SingleApplication* app = appInstance();
    if (!app)
        return QString();
    // The count goes up even when the request does not go out, so a key is not used twice.
    const QString key = QStringLiteral("awaited-%1-%2").arg(m_serial).arg(++m_sent);
    if (!app->sendKeyed(key, send))
        return QString();
    m_waiting.push_back({element, key, std::move(answered), std::move(refused), std::move(lost)});
    return key;
}

bool AwaitedRequests::isWaiting(const QString& key) const
{
    return std::any_of(m_waiting.begin(), m_waiting.end(), [&](const Waiting& w) { return w.key == key; });
}

void AwaitedRequests::forget()
{
    m_waiting.clear();
}

void AwaitedRequests::forget(const QString& key)
{
    m_waiting.erase(std::remove_if(m_waiting.begin(), m_waiting.end(), [&](const Waiting& w) { return w.key == key; }),
                    m_waiting.end());
}

bool AwaitedRequests::take(const QString& element, const QString& key, Waiting& taken)
{
    const auto it = std::find_if(m_waiting.begin(), m_waiting.end(),
                                 [&](const Waiting& w) { return w.key == key && w.element == element; });
    if (it == m_waiting.end())
        return false;
    // Moved out before the erase, which would destroy the callbacks about to run.
    taken = std::move(*it);
    m_waiting.erase(it);
    return true;
}

void AwaitedRequests::slotAnswered(const QString& element, const QString& key)
{
    Waiting taken;
    if (take(element, key, taken) && taken.answered)
        taken.answered();
}

void AwaitedRequests::slotRefused(const QString& element, const QString& key, const QString& condition)
{
    Waiting taken;
    if (take(element, key, taken) && taken.refused)
        taken.refused(condition);
}

void AwaitedRequests::slotDisconnected()
{
    // Swapped out first: a request that a `lost` callback sends lands in the emptied list and is
    // not reported lost here.
    std::vector<Waiting> lost;
    lost.swap(m_waiting);
    const QPointer<AwaitedRequests> alive(this); // a continuation may close and free the owner
    for (const Waiting& w : lost) {
        if (!alive)
            return;
        if (w.lost)
            w.lost();
    }
}
