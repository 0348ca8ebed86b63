#pragma once
// The demo's visitors and shift played on a test rig, around agent1 (agent2 the colleague who
// transfers): the addresses filled in; the timings are each caller's own.

#include "DemoShift.h"
#include "DemoVisitors.h"
#include "RigFixture.h"

namespace testsupport {

inline standin::DemoVisitors::Options demoVisitorOptions(const RigFixture& rig)
{
    standin::DemoVisitors::Options options;
    options.agentJid = rig.agentFullJid("agent1");
    options.xmppDomain = rig.domain();
    options.wechatDomain = rig.weixinDomain();
    return options;
}

inline standin::DemoShift::Options demoShiftOptions(const RigFixture& rig)
{
    standin::DemoShift::Options options;
    options.agentJid = rig.agentFullJid("agent1");
    options.colleagueJid = rig.agentFullJid("agent2");
    options.xmppDomain = rig.domain();
    options.workgroupJid = rig.workgroupJid();
    return options;
}

} // namespace testsupport
