#pragma once

#include "DemoAgentStatus.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace standin {

class DemoLedger;
struct DemoPersona;
class WorkgroupStandIn;

// Plays a few visitors for the local demo (demoVisitorPersonas): they join one after another,
// say a few lines in English and Chinese, answer when the agent writes to them and leave. One
// nobody has answered yet waits for a first answer up to its patience from its join (long enough
// for an agent new to the workstation), and leaves then: only the agent's own words answer it,
// not what the workstation sends by itself (the welcome, its place in the queue, an automatic
// reply; see `automatic`); every `impatientEvery`th visitor has
// the short patience, as some real visitors do. One answered leaves a while after its last line. A
// visitor comes again only once its earlier visit has ended (one chat per visitor). As a
// platform routes visitors, they come only while the agent's status is "online"
// (DemoAgentStatus): the first `firstJoin` after the agent's first login, none while the agent
// is away; those already there go on and leave. With a ledger, everything they do and what they
// write next is written to it, and the ledger is given what the agent sent in the meantime.
class DemoVisitors {
public:
    struct Options {
        std::string agentJid; // full JID of the demo agent ("agent1@<domain>/pc")
        std::string xmppDomain; // web and app visitors' domain
        std::string wechatDomain; // WeChat visitors' domain
        std::chrono::milliseconds firstJoin{3000}; // after the agent's first login
        std::chrono::milliseconds joinInterval{20000};
        std::chrono::milliseconds lineInterval{6000};
        int maxActive = 3;
        std::chrono::milliseconds patience{240000}; // for a first answer, from the join
        std::chrono::milliseconds shortPatience{90000};
        int impatientEvery = 3; // the 3rd, 6th, ... visitor has the short patience; 0: none
        DemoLedger* ledger = nullptr; // none: nothing is written down
        // Whether a text to a visitor is one the workstation sends by itself rather than the
        // agent's own words (called on the visitors' thread); none: every text is the agent's.
        std::function<bool(const std::string& text)> automatic;
    };

    DemoVisitors(WorkgroupStandIn& standIn, Options options);
    ~DemoVisitors();
    // Options::automatic, before start().
    void setAutomatic(std::function<bool(const std::string& text)> automatic);
    void start();
    void stop();

private:
    struct Visitor;
    void run();
    void tick(std::chrono::steady_clock::time_point now);
    void say(Visitor& v, const std::string& body);
    void tellNextLine(const Visitor& v);
    // The next persona whose earlier visit has ended, or null while every one is here.
    const DemoPersona* nextPersona();

    WorkgroupStandIn& m_standIn;
    Options m_options;
    std::vector<Visitor*> m_active;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    long m_seen = 0;
    int m_joined = 0;
    std::size_t m_nextPersona = 0;
    DemoAgentStatus m_agent;
    std::chrono::steady_clock::time_point m_nextJoin;
};

} // namespace standin
