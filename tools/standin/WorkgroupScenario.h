#pragma once

#include <string>
#include <vector>

namespace standin {

class WorkgroupStandIn;
struct Stanza;

// One colleague in the workgroup roster.
struct RosterAgent {
    std::string user; // user part of the agent's JID
    std::string nickname;
    std::string presence = "online";
    std::string roleType = "0"; // role code: "0" agent, "1" workgroup administrator, "2" quality checker ...
    std::string avatarUrl;
};

// The workgroup that the stand-in plays: what the identity query and the roster
// query answer. The agent that asks is looked up in the roster by its user part.
struct WorkgroupScenario {
    std::string xmppDomain; // domain of the agents' JIDs
    std::string workgroupJid; // e.g. "wg1@workgroup.velmora.test"
    std::string workgroupNickname = "Velmora demo workgroup";
    std::string workgroupName = "wg1";
    std::string maxChats = "2";
    std::string token; // the web token of the embedded pages
    std::vector<RosterAgent> roster;

    const RosterAgent* agent(const std::string& user) const;
};

// Answers "query-workgroup" with the asking agent's identity and "query-roster2"
// with one result IQ per colleague (the asking agent's own entry included).
void installWorkgroupScenario(WorkgroupStandIn& standIn, const WorkgroupScenario& scenario);
// The answer to a "query-roster2" request: one result IQ per colleague of the scenario's roster.
std::vector<std::string> rosterAnswer(const Stanza& request, const WorkgroupScenario& scenario);

extern const char* const kWorkgroupNamespace; // "http://jabber.org/protocol/workgroup"
extern const char* const kWorkgroupRosterNamespace; // "http://jabber.org/protocol/workgroup#roster"

} // namespace standin
