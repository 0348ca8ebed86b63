#pragma once
// What the workgroup service keeps for the agent tools, as the stand-in plays it: plain
// records, seeded by a test or the demo and changed by the agents' requests.

#include "Stanza.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace standin {

struct CannedCategory {
    std::string id;
    std::string type; // "public" or "mine"
    std::string text;
    std::string owner; // user part of the owning agent; empty for a public category
};

struct CannedItem {
    std::string id, categoryid, text;
};

// An entry of the human-answer or robot-answer tree ("0" is the top's parent).
struct KnowledgeEntry {
    std::string id, parentid, title, content, html;
};

struct StoredFile {
    std::string id, noticeid, filename, filebytes, url;
};

struct Notice {
    std::string id, type, title, content, receivertype, receivernames, invalidatetime;
    std::string sender; // user part of the composing agent
    bool awaitingFiles = false; // sent, delivered once its last attachment is registered
    bool delivered = false;
};

struct ChatGroup {
    std::string name, nickname;
    std::vector<std::string> members; // bare JIDs, in order of joining
};

struct CoopTask {
    std::string id, creator, answer;
    Attributes fields; // the request's attributes
};

struct MonitoredChat {
    std::string workgroupname, workgroupnickname, userjid, chatsessionid, agentname, agentnickname;
};

// A supervisor watching a chat: the workstation that joined and the workgroup JID it asked.
struct MonitorWatch {
    std::string chatsessionid, agentJid, workgroupJid;
};

struct RankRow {
    std::string order, agent, count, rate;
};

struct VisitorStats {
    std::string agent, count, timestamp;
};

struct AgentAccount {
    std::string nickname;
    std::string password; // empty: any old password is taken
    std::string status = "online";
    std::string avatar;
};

// Whether an agent whose last status word is `status` is logged in (and shown online).
inline bool isPresent(const std::string& status)
{
    return status != "quit" && status != "offline";
}

struct AgentToolsState {
    std::string xmppDomain; // the agents' domain
    std::string workgroupName = "wg1"; // the one workgroup the stand-in plays
    std::string agentResource = "pc"; // the workstation's resource, for pushes to an agent
    std::vector<std::string> agents; // user parts of the workgroup's agents

    std::vector<CannedCategory> categories;
    std::vector<CannedItem> cannedItems;
    std::vector<KnowledgeEntry> humanAnswers;
    std::vector<KnowledgeEntry> robotAnswers;
    std::vector<StoredFile> knowledgeFiles;
    std::vector<Notice> notices;
    std::vector<StoredFile> noticeFiles;
    std::vector<ChatGroup> chatGroups;
    std::vector<CoopTask> coopTasks;
    std::map<std::string, Attributes> checks; // by session id
    std::map<std::string, Attributes> rechecks; // by session id
    std::map<std::string, std::string> complaints;
    std::vector<MonitoredChat> currentChats;
    // The monitor's statistics; online and offline both empty: counted from the agents' account
    // statuses (an agent whose last status is "quit" or "offline" is offline).
    std::string queuing = "0", chatting = "0", online = "0", offline = "0";
    std::set<std::string> monitoredSessions;
    std::vector<std::pair<std::string, std::string>> monitorMessages; // (session id, content)
    std::vector<MonitorWatch> monitorWatches; // who watches which chat, in order of joining
    // Role codes by user part ("0" agent, "1" workgroup administrator, "5" system administrator,
    // ...). An agent with a known role other than "1" or "5" may not monitor.
    std::map<std::string, std::string> roles;
    std::vector<RankRow> rank;
    std::map<std::string, VisitorStats> visitorStats; // by the visitor's JID (any form of the same account)
    std::map<std::string, AgentAccount> accounts; // by user part

    long nextId = 100; // the next id the service hands out
};

} // namespace standin
