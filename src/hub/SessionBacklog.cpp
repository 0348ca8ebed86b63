#include "hub/SessionBacklog.h"

#include "hub/SingleApplication.h"

#include <algorithm>

SessionBacklog::SessionBacklog(SingleApplication& app) : QObject(&app), m_app(app)
{
    keep(&SingleApplication::signalConnected);
    keep(&SingleApplication::signalRoleType);
    keep(&SingleApplication::signalWorkgroupRoster);
    keep(&SingleApplication::signalChatGroupInvite);
    keep(&SingleApplication::signalChatGroupMembers);
    keep(&SingleApplication::signalInternalMessageReceived);
    keep(&SingleApplication::signalMUCMessage);
    keep(&SingleApplication::signalKnowledgeHumanQueryResults);
    keep(&SingleApplication::signalKnowledgeRobotQueryResults);
    keep(&SingleApplication::signalKnowledgeFileQuery);
    // A change of account: what was kept for the agent who left goes, so that a page made for
    // the next agent starts empty of it.
    connect(&app, &SingleApplication::signalAgentSessionEnded, this, [this] { m_kept.clear(); });
}

SessionBacklog::~SessionBacklog() = default;

int SessionBacklog::indexOf(const QMetaMethod& method)
{
    return method.methodIndex();
}

void SessionBacklog::take(int signal, std::shared_ptr<const void> args)
{
    if (m_keeping) {
        m_kept.push_back({signal, args});
        if (!m_full && m_kept.size() >= m_keptLimit) {
            m_full = true;
            QMetaObject::invokeMethod(this, &SessionBacklog::signalFull, Qt::QueuedConnection);
        }
    }
    // A slot may make widgets that start hearing: only the listeners of now are called, each
    // by a copy of its call (the list may grow meanwhile). One still catching up gets this
    // emission from what is kept.
    const std::size_t count = m_listeners.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_listeners[i].signal != signal || m_listeners[i].catchingUp || !m_listeners[i].receiver)
            continue;
        const std::function<void(const void*)> call = m_listeners[i].call;
        call(args.get());
    }
}

void SessionBacklog::addListener(int signal, QObject* receiver, std::function<void(const void*)> call)
{
    m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(),
                                     [](const Listener& listener) { return !listener.receiver; }),
                      m_listeners.end());
    m_listeners.push_back({signal, receiver, std::move(call), m_catchUps > 0 && m_keeping});
}

void SessionBacklog::catchUp()
{
    for (std::size_t entry = 0; entry < m_kept.size(); ++entry) {
        const Entry kept = m_kept[entry];
        const std::size_t count = m_listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (m_listeners[i].signal != kept.signal || !m_listeners[i].catchingUp || !m_listeners[i].receiver)
                continue;
            const std::function<void(const void*)> call = m_listeners[i].call;
            call(kept.args.get());
        }
    }
    for (Listener& listener : m_listeners)
        listener.catchingUp = false;
}

void SessionBacklog::stopKeeping()
{
    m_keeping = false;
    m_kept.clear();
    m_kept.shrink_to_fit();
}

void SessionBacklog::keepAgain()
{
    m_kept.clear();
    m_keeping = true;
    m_full = false;
}

SessionBacklog::CatchUp::CatchUp(SessionBacklog* backlog) : m_backlog(backlog)
{
    if (m_backlog)
        ++m_backlog->m_catchUps;
}

SessionBacklog::CatchUp::~CatchUp()
{
    if (m_backlog && --m_backlog->m_catchUps == 0)
        m_backlog->catchUp();
}
