/*
 * Numbers agent sessions and announces their start, end and change of agent.
 */
#include "hub/AgentSession.h"

AgentSession::AgentSession(QObject* parent) : QObject(parent) { }

bool AgentSession::isAnotherAgent(const QString& agent) const
{
    return !m_agent.isEmpty() && m_agent.compare(agent, Qt::CaseInsensitive) != 0;
}

void AgentSession::beginLogin(const QString& agent)
{
    // Worked out before `m_agent` is overwritten below, since the comparison needs the previous
    // agent.
    const bool another = isAnotherAgent(agent);
    if (m_open && !another)
        return; // the same agent again (after a lost connection): the session goes on
    end();
    ++m_number;
    m_agent = agent;
    m_startedAt = QDateTime::currentDateTime();
    m_open = true;
    emit signalStarted(m_number);
    if (another)
        emit signalAgentChanged();
}

void AgentSession::end()
{
    if (!m_open)
        return;
    // Cleared first, so a receiver calling `end` again changes nothing.
    m_open = false;
    emit signalEnded(m_number);
}
