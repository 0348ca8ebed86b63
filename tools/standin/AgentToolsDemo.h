#pragma once

#include "AgentToolsState.h"

#include <string>
#include <vector>

namespace standin {

// The agent tools of the local demo: a few public canned responses and a small knowledge
// base beside a library of 3,000 answers, current chats to monitor, a rank and visit
// statistics. agents are the user parts of the workgroup's agents, the first being the demo's
// own agent.
AgentToolsState demoAgentToolsState(const std::string& xmppDomain, const std::vector<std::string>& agents);

} // namespace standin
