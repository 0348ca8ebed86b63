#pragma once

#include "AgentToolsStandIn.h"
#include "CoreStandIn.h"
#include "DemoLedger.h"
#include "DemoShift.h"
#include "DemoVisitors.h"
#include "WorkgroupScenario.h"
#include "WorkgroupStandIn.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace standin {

// The whole workgroup of the local demo on one stand-in: the identity and roster of
// the demo agent and two colleagues (DemoLedger::team), every core and agent-tool request
// answered with demo data, and a shift once start() is called and the agent has logged in:
// visitors from the web, the apps and WeChat who come, chat and leave (more than the agent may
// serve at once, so some wait in the queue) while the agent's status is "online", a colleague
// who transfers visitors in, notices from the workgroup and, when the colleagues' accounts are
// given, a chat group and cooperation tasks of colleagues logged in to the server. The shift is
// written to one ledger (DemoLedger) from which the records, the history, the visitors' data and
// statistics and the typing preview are answered.
class DemoWorkgroup {
public:
    // The colleagues of the shift who log in to the server (DemoLedger::team's, in its order).
    struct Colleagues {
        std::string conferenceDomain;
        std::vector<DemoColleague::Login> logins;
    };

    // config: the stand-in's connection; agent: the demo agent's user part; pace: how many times
    // faster than the demo's own the shift goes.
    DemoWorkgroup(const WorkgroupStandIn::Config& config, const std::string& agent, const std::string& token,
                  Colleagues colleagues = {}, int pace = 1);
    ~DemoWorkgroup();

    // Connects the stand-in; the shift starts when playShift is true.
    bool start(bool playShift);
    void stop();
    WorkgroupStandIn& standIn() { return m_standIn; }
    // Every cooperation task after one was raised or answered (see AgentToolsStandIn).
    void setTaskListener(std::function<void(const std::vector<CoopTask>&)> listener);
    // The whole ledger of the shift after each change (and once now).
    void setShiftListener(std::function<void(const DemoLedger::Snapshot&)> listener);
    // Tells what the workstation sends a visitor by itself (the welcome, its place in the queue,
    // an automatic reply) from the agent's own words, which alone answer a visitor (see
    // DemoVisitors); before start().
    void setAutomaticTexts(std::function<bool(const std::string& text)> automatic);
    // The knowledge base's files (DemoLedger::libraryFiles) are kept at `address` + their name.
    void setFileAddress(const std::string& address);
    DemoLedger& ledger() { return *m_ledger; }
    CoreStandIn& core() { return *m_core; }
    AgentToolsStandIn& tools() { return *m_tools; }

private:
    WorkgroupStandIn m_standIn;
    std::unique_ptr<AgentToolsStandIn> m_tools;
    std::unique_ptr<CoreStandIn> m_core;
    std::unique_ptr<DemoLedger> m_ledger;
    std::unique_ptr<DemoVisitors> m_visitors;
    std::unique_ptr<DemoShift> m_shift;
};

} // namespace standin
