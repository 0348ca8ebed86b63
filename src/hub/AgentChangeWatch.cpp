/*
 * Compares the user name at each connection with the last one seen, ignoring case, and signals a
 * difference; with no earlier name it signals nothing.
 */
#include "hub/AgentChangeWatch.h"

#include "hub/SingleApplication.h"

AgentChangeWatch::AgentChangeWatch(QObject* parent) : QObject(parent)
{
    SingleApplication* app = appInstance();
    if (!app)
        return;
    if (app->isConnected())
        m_agent = app->username();
    connect(app, &SingleApplication::signalConnected, this, &AgentChangeWatch::slotConnected);
}

void AgentChangeWatch::slotConnected()
{
    const QString agent = appInstance()->username();
    const bool changed = !m_agent.isEmpty() && m_agent.compare(agent, Qt::CaseInsensitive) != 0;
    // Stored before the signal, so its receivers read the new agent.
    m_agent = agent;
    if (changed)
        emit signalAgentChanged();
}
