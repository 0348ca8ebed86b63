#pragma once

#include "AgentToolsState.h"

#include <string>
#include <vector>

namespace standin {

// One agent of the demo's workgroup: user part and the name shown for it.
struct DemoAgent {
    std::string user, nickname;
    std::string roleType = "0"; // as the workgroup's roster gives it: "1" may monitor
};

// The agent tools of the local demo: a few public canned responses and a small knowledge
// base beside a library of 3,000 answers and a rank. agents are the workgroup's agents, the first
// being the demo's own agent; each may monitor as its role allows. The knowledge base's files, the
// visitors' statistics and the chats a supervisor monitors are the shift's (DemoLedger).
AgentToolsState demoAgentToolsState(const std::string& xmppDomain, const std::vector<DemoAgent>& agents);

} // namespace standin
