/*
 * Follows each change request until it is confirmed, refused, timed out or cut off by a lost
 * connection. send() stores a Waiting record under a fresh key; the hub's answer signals find the
 * record by element and key, while the timer and a disconnection take records out by themselves.
 * Each of these paths removes the record from m_waiting before finish() runs the owner's callback,
 * so a callback may send a new request without disturbing a loop or an iterator.
 */
#include "visitor/KnowledgeRequests.h"

#include "hub/SingleApplication.h"

#include <QDateTime>

#include <algorithm>
#include <utility>

namespace {

struct KindRow {
    KnowledgeRequests::Kind kind;
    const char* element;
    bool namesEntry; // the request names an existing entry, and so does its confirmation
};

// clang-format off
const KindRow kKinds[] = {
    {KnowledgeRequests::Kind::HumanAdd, "knowledgehuman-add", false},
    {KnowledgeRequests::Kind::HumanUpdate, "knowledgehuman-update", true},
    {KnowledgeRequests::Kind::HumanDelete, "knowledgehuman-delete", true},
    {KnowledgeRequests::Kind::RobotAdd, "knowledgerobot-add", false},
    {KnowledgeRequests::Kind::RobotUpdate, "knowledgerobot-update", true},
    {KnowledgeRequests::Kind::RobotDelete, "knowledgerobot-delete", true},
    {KnowledgeRequests::Kind::FileAdd, "knowledgefile-add", false},
    {KnowledgeRequests::Kind::FileDelete, "knowledgefile-delete", true},
};
// clang-format on

const KindRow& rowOf(KnowledgeRequests::Kind kind)
{
    for (const KindRow& row : kKinds)
        if (row.kind == kind)
            return row;
    // A kind without a row would pass for HumanAdd, so a new kind needs its own row in the table.
    return kKinds[0];
}

// Wall-clock milliseconds, the scale of Waiting::deadline; expire() compares against the same
// clock.
qint64 now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

KnowledgeRequests& KnowledgeRequests::instance()
{
    static KnowledgeRequests* tracker = new KnowledgeRequests;
    return *tracker;
}

QString KnowledgeRequests::elementOf(Kind kind)
{
    return QString::fromLatin1(rowOf(kind).element);
}

KnowledgeRequests::KnowledgeRequests() : QObject(appInstance())
{
    SingleApplication* app = appInstance();
    // A confirmation's own signal names the entry; the answer that names its request follows.
    auto confirmation = [this](const QString& id) { m_confirmedId = id; };
    // The signals must share one signature to stand in one list; a confirmation with other
    // parameters needs a connect of its own.
    for (auto signal : {&SingleApplication::signalKnowledgeHumanAdded, &SingleApplication::signalKnowledgeHumanUpdated,
                        &SingleApplication::signalKnowledgeHumanDeleted, &SingleApplication::signalKnowledgeRobotAdded,
                        &SingleApplication::signalKnowledgeRobotUpdated, &SingleApplication::signalKnowledgeRobotDeleted,
                        &SingleApplication::signalKnowledgeFileAdd, &SingleApplication::signalKnowledgeFileDelete})
        connect(app, signal, this, confirmation);
    connect(app, &SingleApplication::signalWorkgroupRequestAnswered, this, &KnowledgeRequests::answered);
    connect(app, &SingleApplication::signalWorkgroupRequestRefused, this, &KnowledgeRequests::refused);
    connect(app, &SingleApplication::signalDisconnected, this,
            [this] { failAll(tr("the connection ended before the server answered")); });
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &KnowledgeRequests::expire);
}

void KnowledgeRequests::send(Kind kind, const QString& id, QObject* owner, const std::function<bool()>& send, Done done,
                             Failed failed)
{
    SingleApplication* app = appInstance();
    if (!app) {
        if (failed)
            failed(tr("not connected to the server"));
        return;
    }
    // The counter rises even when the send fails, so keys are not reused: knowledge-1, knowledge-2
    // and so on.
    const QString key = QStringLiteral("knowledge-%1").arg(++m_sent);
    if (!app->sendKeyed(key, send)) {
        if (failed)
            failed(tr("not connected to the server"));
        return;
    }
    // Only a request that went out is recorded; a failed send has already been reported and leaves
    // nothing to time out.
    m_waiting.push_back({kind, id, key, owner, std::move(done), std::move(failed), now() + m_timeoutMs});
    // start() with an argument also replaces the interval: a time-out of 200 ms is checked every
    // 200 ms, the default of 30000 ms every 1000 ms.
    if (!m_timer.isActive())
        m_timer.start(qMin(1000, m_timeoutMs));
}

// A non-null id means success, even when the text it points to is empty; null means failure with
// the given reason.
void KnowledgeRequests::finish(const Waiting& waiting, const QString* id, const QString& reason)
{
    // The QPointer turns null when the owner is destroyed; then neither callback runs.
    if (!waiting.owner)
        return;
    if (id) {
        if (waiting.done)
            waiting.done(*id);
    } else if (waiting.failed) {
        waiting.failed(reason);
    }
}

std::deque<KnowledgeRequests::Waiting>::iterator KnowledgeRequests::waitingFor(const QString& element,
                                                                                const QString& key)
{
    return std::find_if(m_waiting.begin(), m_waiting.end(),
                        [&](const Waiting& w) { return w.key == key && elementOf(w.kind) == element; });
}

void KnowledgeRequests::answered(const QString& element, const QString& key)
{
    // Taken and cleared before the lookup, even if no request matches, so that the id of one
    // confirmation is not credited to a later answer.
    const QString id = std::exchange(m_confirmedId, QString());
    const auto it = waitingFor(element, key);
    if (it == m_waiting.end())
        return;
    // A copy, because erase() destroys the record that finish() still needs.
    const Waiting waiting = *it;
    m_waiting.erase(it);
    // A confirmation of an update or a deletion that names no entry stands for the one asked for.
    const QString entry = rowOf(waiting.kind).namesEntry && id.isEmpty() ? waiting.id : id;
    finish(waiting, &entry, QString());
}

void KnowledgeRequests::refused(const QString& element, const QString& key, const QString& condition)
{
    const auto it = waitingFor(element, key);
    if (it == m_waiting.end())
        return;
    const Waiting waiting = *it;
    m_waiting.erase(it);
    finish(waiting, nullptr, tr("the server refused it (%1)").arg(condition));
}

void KnowledgeRequests::failAll(const QString& reason)
{
    std::deque<Waiting> waiting;
    // After the swap a callback that sends again adds to an empty m_waiting and starts the timer
    // anew, which is why the timer is stopped before the loop.
    waiting.swap(m_waiting);
    m_timer.stop();
    for (const Waiting& w : waiting)
        finish(w, nullptr, reason);
}

void KnowledgeRequests::expire()
{
    const qint64 time = now();
    // Overdue records are collected first; their callbacks run only when m_waiting and the timer
    // are settled.
    std::deque<Waiting> expired;
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        if (it->deadline <= time) {
            expired.push_back(*it);
            it = m_waiting.erase(it);
        } else {
            ++it;
        }
    }
    if (m_waiting.empty())
        m_timer.stop();
    for (const Waiting& w : expired)
        finish(w, nullptr, tr("the server did not answer"));
}
