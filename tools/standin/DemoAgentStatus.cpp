/*
 * Follows one agent's status by reading the service's received stanzas past m_seen and keeping the
 * word of that agent's latest change-status request.
 */
#include "DemoAgentStatus.h"

#include "WorkgroupStandIn.h"

namespace standin {

DemoAgentStatus::DemoAgentStatus(std::string agentJid) : m_agent(std::move(agentJid))
{
}

bool DemoAgentStatus::catchUp(const WorkgroupStandIn& standIn)
{
    const std::string before = m_status;
    const long seen = m_seen;
    for (const Stanza& s : standIn.received([seen](const Stanza& s) { return s.sequence > seen; })) {
        m_seen = s.sequence;
        observe(s);
    }
    // Compares the first and last word: online, leaveseat, online within one call counts as no
    // change.
    return m_status != before;
}

void DemoAgentStatus::observe(const Stanza& s)
{
    if (s.kind != "iq" || s.type != "set" || s.element != "change-status" || !sameAccount(s.from, m_agent))
        return;
    m_status = s.field("status");
    m_everOnline = m_everOnline || online();
}

} // namespace standin
