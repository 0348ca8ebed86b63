#pragma once

#include <string>

namespace standin {

class WorkgroupStandIn;
struct Stanza;

// The demo agent's status as the workgroup service knows it: the status word of the agent's
// latest "change-status" request ("online", "invisible" (sent as "offline"), "leaveseat",
// "nonewcome", "outforeat", "havearest", "quit"). The service routes new visitors (and a
// colleague's transfers) to the agent only while that word is "online": before the agent's
// first login nothing comes, and an agent who is away can serve the visitors already waiting
// and quit. Not thread-safe: each player of the shift keeps its own.
class DemoAgentStatus {
public:
    // agentJid: the demo agent's JID (any form).
    explicit DemoAgentStatus(std::string agentJid);

    // Reads the stanzas the service received since the last call; true when the status changed.
    bool catchUp(const WorkgroupStandIn& standIn);
    void observe(const Stanza& stanza);

    // Whether visitors are routed to the agent now.
    bool online() const { return m_status == "online"; }
    // Whether the agent has been online since the shift began (its first login).
    bool everOnline() const { return m_everOnline; }
    const std::string& status() const { return m_status; }

private:
    std::string m_agent;
    std::string m_status; // empty before the agent's first word
    bool m_everOnline = false;
    long m_seen = 0;
};

} // namespace standin
