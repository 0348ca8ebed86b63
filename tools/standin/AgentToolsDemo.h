#pragma once

#include "AgentToolsState.h"

#include <string>
#include <vector>

namespace standin {

// One agent of the demo's workgroup: user part and the name shown for it.
struct DemoAgent {
    std::string user, nickname;
};

// The agent tools of the local demo: a few public canned responses and a small knowledge
// base beside a library of 3,000 answers, a colleague's chat to monitor and a rank. agents are
// the workgroup's agents, the first being the demo's own agent. The knowledge base's files and
// the visitors' statistics are the shift's (DemoLedger).
AgentToolsState demoAgentToolsState(const std::string& xmppDomain, const std::vector<DemoAgent>& agents);

} // namespace standin
