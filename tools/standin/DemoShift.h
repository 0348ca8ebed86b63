#pragma once

#include "DemoAgentStatus.h"
#include "DemoTeamwork.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace standin {

class DemoLedger;
class WorkgroupStandIn;

// What happens around the demo agent in a shift besides the visitors coming in (those are
// DemoVisitors'): at intervals a colleague transfers a visitor to the agent (who writes a few
// lines once the agent has accepted), and the workgroup sends a notice, urgent and common in
// turn. With colleagues' accounts given, colleagues logged in to the server open a chat group
// with the agent and write in it, and raise cooperation tasks (DemoTeamwork). The shift's times
// count from the agent's first login (its first status "online", DemoAgentStatus), and a colleague
// transfers a visitor only while the agent is online. Runs in a thread of its own until stopped. With a ledger, the transfers (with what the visitor and the
// colleague wrote before), the visitors' lines and the notices are written to it.
class DemoShift {
public:
    struct Options {
        std::string agentJid; // full JID of the demo agent
        std::string colleagueJid; // full JID of the transferring colleague
        std::string xmppDomain;
        std::string workgroupJid; // bare JID of the demo workgroup ("wg1@workgroup.<domain>")
        std::chrono::milliseconds firstTransfer{40000};
        std::chrono::milliseconds firstNotice{70000};
        std::chrono::milliseconds cycle{240000}; // each event again after this
        std::chrono::milliseconds lineInterval{7000};
        // The chat group and the cooperation tasks; nothing of them without colleagues. The
        // agent, the workgroup and the cycle are the shift's own.
        DemoTeamwork::Options teamwork;
        DemoLedger* ledger = nullptr;
    };

    DemoShift(WorkgroupStandIn& standIn, Options options);
    ~DemoShift();
    void start();
    void stop();

private:
    void run();
    void tick(std::chrono::steady_clock::time_point now);
    void transferIn();
    void sendNotice();

    WorkgroupStandIn& m_standIn;
    Options m_options;
    std::unique_ptr<DemoTeamwork> m_teamwork;
    DemoAgentStatus m_agent;
    bool m_begun = false;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::chrono::steady_clock::time_point m_nextTransfer, m_nextNotice, m_nextLine;
    int m_transfers = 0;
    int m_notices = 0;
    // The visitor transferred last: writes once the agent accepts.
    std::string m_transferredJid, m_transferredSession;
    bool m_accepted = false;
    int m_linesSaid = 0;
    long m_seen = 0;
};

} // namespace standin
