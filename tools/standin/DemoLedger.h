#pragma once

#include "AgentToolsState.h"
#include "CoreStandIn.h"
#include "DemoPersonas.h"
#include "Stanza.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace standin {

class AgentToolsStandIn;
class WorkgroupStandIn;

// The text of a WeChat text message body ({"touser":..,"text":{"content":"..."}}); any other
// body as it is.
std::string weixinText(const std::string& body);

// What the demo's platform knows, kept in one place so that every answer of the demo's platform
// tells the same story: the workgroup's agents (one name each), what was there before the shift
// (a notice the agent sent, tasks raised earlier, the knowledge base's files), all dated from
// today, and what has happened in the shift: who came (each visitor with its own card, profile,
// remark and device), the chats with every line and who wrote it, what was closed, evaluated and
// transferred, and the notices that arrived. The shift's players write to it (the visitors'
// lines, the transfers, the notices); catchUp() reads what the agent's workstation sent to the
// service (replies, closes, evaluations, saved cards and remarks, transfers). After each change
// the ledger gives the attached CoreStandIn the rows of the records, the history, the visitors'
// data and the typing preview, the attached AgentToolsStandIn each visitor's statistics (its
// chats and the agent of the last), and calls its listener (the back office's pages). Visitors
// are found by their JIDs as the server routes them (routedJid): a WeChat openid reaches the
// agent in lower case. Times are the clock's, "yyyy-MM-dd hh:mm:ss". Every public function is
// safe to call from any thread.
class DemoLedger {
public:
    struct Line {
        std::string time, writer, text; // writer: a user name (the visitor's user part or an agent's)
        std::string agent; // the agent serving the chat when it was written
    };
    struct Session {
        std::string id, visitor; // visitor: full JID
        std::string agent; // who serves it now
        std::string start, end; // end: empty while it goes on
        std::string transferAgent; // the other agent of a transfer
        std::string subject, evaluation, remark;
        std::vector<Line> lines;
        long endedAs = 0; // the how-manieth chat of the shift to end (0: going on)
    };
    struct Visitor {
        DemoPersona persona;
        std::string jid; // full JID
        std::string firstSeen;
        std::string nextLine; // what it writes next (the typing preview)
    };
    struct Notice {
        std::string id, title, content, sender, type, expiry, time; // type: "0" urgent, "1" common
    };
    // One of the workgroup's agents, by user name and the name the roster shows.
    struct Member {
        std::string user, nickname;
    };
    // A cooperation task raised before the shift; answered when `answer` is given.
    struct Task {
        std::string id, creator, mobile, questiontype, dealworkgroup, emergencytype, deadline, description, answer;
    };
    // A visitor blocked before the shift, by an agent's user name.
    struct Blocked {
        std::string visitor, by, reason, since;
    };
    // A file of the knowledge base, kept by the back office under "files/".
    struct LibraryFile {
        std::string name, content;
    };
    struct Snapshot {
        std::vector<Member> team; // the demo agent first, then its colleagues
        std::vector<Notice> sentNotices; // what the demo agent sent before the shift
        std::vector<Task> earlierTasks; // oldest first
        std::vector<Blocked> blocked;
        std::vector<Visitor> visitors; // in the order they came
        std::vector<Session> sessions; // oldest first
        std::vector<Notice> notices; // oldest first
    };

    // agentUser: the demo agent's user part; xmppDomain: the agents' domain.
    DemoLedger(std::string agentUser, std::string xmppDomain);
    DemoLedger(const DemoLedger&) = delete;
    DemoLedger& operator=(const DemoLedger&) = delete;

    // The stand-ins answering from the ledger from now on (nullptr: none).
    void attach(CoreStandIn* core, AgentToolsStandIn* tools = nullptr);
    // Called with the whole ledger after each change, on the thread of the change.
    void setListener(std::function<void(const Snapshot&)> listener);

    // A visitor starts a chat served by `agent` (a user name).
    void visitorCame(const DemoPersona& persona, const std::string& jid, const std::string& session,
                     const std::string& agent);
    // A line of a chat; writer: a user name.
    void said(const std::string& session, const std::string& writer, const std::string& text);
    // What the visitor (any form of its JID) writes next; empty: nothing.
    void setNextLine(const std::string& jid, const std::string& text);
    void closed(const std::string& session);
    void noticeArrived(Notice notice);
    // Reads the stanzas the service received since the last call.
    void catchUp(const WorkgroupStandIn& standIn);
    void observe(const Stanza& stanza);

    Snapshot snapshot() const;
    // The answer rows of CoreStandIn's elements for this ledger.
    static std::map<std::string, std::vector<AnswerRow>> answerRows(const Snapshot& snapshot,
                                                                    const std::string& xmppDomain);
    // The clock's time as the service writes it.
    static std::string now();
    // The date `days` from today, "yyyy-MM-dd".
    static std::string day(int days);

    // The demo's workgroup: the agent `agentUser`, then its two colleagues, who log in to the
    // server (the first transfers visitors, opens the chat group and raises tasks).
    static std::vector<Member> team(const std::string& agentUser);
    // The workgroup's supervisor (an account of its own, with a role that monitors): it does not
    // log in by itself.
    static Member supervisor();
    // The chats going on, as a supervisor's monitoring lists them.
    static std::vector<MonitoredChat> currentChats(const Snapshot& snapshot);
    // The files of the knowledge base.
    static const std::vector<LibraryFile>& libraryFiles();
    // Each visitor's statistics, by its bare JID as routed: its chats, and the agent and start of
    // its last ended chat (of its chat going on, before one ended).
    static std::map<std::string, VisitorStats> visitorStatistics(const Snapshot& snapshot);

private:
    Session* sessionOf(const std::string& id);
    Session* openSessionOfVisitor(const std::string& jid);
    Visitor* visitorOf(const std::string& jid);
    bool apply(const Stanza& stanza); // under the lock; true when the ledger changed
    void end(Session& session, const std::string& time); // under the lock
    void changed(); // without the lock

    const std::string m_agent, m_domain;
    mutable std::mutex m_mutex;
    Snapshot m_state;
    CoreStandIn* m_core = nullptr;
    AgentToolsStandIn* m_tools = nullptr;
    std::function<void(const Snapshot&)> m_listener;
    long m_seen = 0;
    long m_endings = 0; // the chats ended so far
    std::mutex m_catchUpMutex;
    std::mutex m_publishMutex;
};

} // namespace standin
