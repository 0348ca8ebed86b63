#include "visitor/KnowledgeRequests.h"

#include "hub/SingleApplication.h"

#include <QDateTime>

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
    return kKinds[0];
}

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
    using K = Kind;
    connect(app, &SingleApplication::signalKnowledgeHumanAdded, this,
            [this](const QString& id) { confirmed(K::HumanAdd, id); });
    connect(app, &SingleApplication::signalKnowledgeHumanUpdated, this,
            [this](const QString& id) { confirmed(K::HumanUpdate, id); });
    connect(app, &SingleApplication::signalKnowledgeHumanDeleted, this,
            [this](const QString& id) { confirmed(K::HumanDelete, id); });
    connect(app, &SingleApplication::signalKnowledgeRobotAdded, this,
            [this](const QString& id) { confirmed(K::RobotAdd, id); });
    connect(app, &SingleApplication::signalKnowledgeRobotUpdated, this,
            [this](const QString& id) { confirmed(K::RobotUpdate, id); });
    connect(app, &SingleApplication::signalKnowledgeRobotDeleted, this,
            [this](const QString& id) { confirmed(K::RobotDelete, id); });
    connect(app, &SingleApplication::signalKnowledgeFileAdd, this,
            [this](const QString& id) { confirmed(K::FileAdd, id); });
    connect(app, &SingleApplication::signalKnowledgeFileDelete, this,
            [this](const QString& id) { confirmed(K::FileDelete, id); });
    connect(app, &SingleApplication::signalWorkgroupError, this, &KnowledgeRequests::refused);
    connect(app, &SingleApplication::signalDisconnected, this,
            [this] { failAll(tr("the connection ended before the server answered")); });
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &KnowledgeRequests::expire);
}

void KnowledgeRequests::send(Kind kind, const QString& id, QObject* owner, const std::function<void()>& send, Done done,
                             Failed failed)
{
    SingleApplication* app = appInstance();
    if (!app || !app->isConnected()) {
        if (failed)
            failed(tr("not connected to the server"));
        return;
    }
    send();
    m_waiting.push_back({kind, id, owner, std::move(done), std::move(failed), now() + m_timeoutMs});
    if (!m_timer.isActive())
        m_timer.start(qMin(1000, m_timeoutMs));
}

void KnowledgeRequests::finish(const Waiting& waiting, const QString* id, const QString& reason)
{
    if (!waiting.owner)
        return;
    if (id) {
        if (waiting.done)
            waiting.done(*id);
    } else if (waiting.failed) {
        waiting.failed(reason);
    }
}

void KnowledgeRequests::confirmed(Kind kind, const QString& id)
{
    const bool namesEntry = rowOf(kind).namesEntry;
    for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it) {
        if (it->kind != kind || (namesEntry && it->id != id))
            continue;
        const Waiting waiting = *it;
        m_waiting.erase(it);
        finish(waiting, &id, QString());
        return;
    }
}

void KnowledgeRequests::refused(const QString& element, const QString& condition)
{
    for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it) {
        if (elementOf(it->kind) != element)
            continue;
        const Waiting waiting = *it;
        m_waiting.erase(it);
        finish(waiting, nullptr, tr("the server refused it (%1)").arg(condition));
        return;
    }
}

void KnowledgeRequests::failAll(const QString& reason)
{
    std::deque<Waiting> waiting;
    waiting.swap(m_waiting);
    m_timer.stop();
    for (const Waiting& w : waiting)
        finish(w, nullptr, reason);
}

void KnowledgeRequests::expire()
{
    const qint64 time = now();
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
