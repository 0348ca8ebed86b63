#pragma once

#include "AgentToolsState.h"
#include "Stanza.h"

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace standin {

class WorkgroupStandIn;

// The agent tools of the workgroup service, played on a WorkgroupStandIn: one responder
// per request element of the agent tools (canned responses, knowledge base, notices,
// chat groups, cooperation tasks, quality checks, monitoring, statistics, account
// changes), each answering from and changing an AgentToolsState. Replies are built from
// the protocol's element table, in the form the workstation's receivers read; a list
// comes as one result IQ per row, and an empty list as one result IQ without payload.
//
// Service rules the workstation cannot see (the stand-in's own choices):
// - new ids are decimal numbers counting up from AgentToolsState::nextId;
// - an agent edits only its own canned-response categories ("mine") and their items;
//   a public one gives "forbidden", an unknown id "item-not-found";
// - a notice sent with "notice-all", "-group" or "-agent" is delivered as a chat message
//   (thread "notice_<type>_<id>_<withfile>_<sender>_<invalidatetime>", subject the title,
//   body the content, from the workgroup JID) once its last attachment is registered
//   ("noticefile-add" with "islastone" "1" or "2"); "notice-send" delivers a saved one;
//   "1" workgroups reach every agent when they name the workgroup, "2" agents by name;
// - "create-chatgroup" adds the creator and the invitee, answers with "result"
//   "success" and sends the invitee a "chatgroup-invite" (an IQ of type result) at its
//   workstation's resource; a group name that cannot be a room node gives "jid-malformed";
// - a second "qualitycheck-submit" for a checked session is its re-check, answered with
//   "qualityrecheck-submit"; a query of an unchecked session answers the session id alone;
// - account changes answer "result" "success"; a wrong old password gives "not-authorized",
//   an empty value or an unknown status word "bad-request";
// - monitoring is for workgroup and system administrators: a monitoring request of an agent
//   whose role (AgentToolsState::roles) is another gives "forbidden". A joined chat's traffic
//   reaches its supervisors through relayMonitoredMessage; a supervisor's message
//   ("monitor-sendmessage") goes to the chat's agent as a chat message of the thread
//   "monitor_sendmessage" (id the chat session id, subject the visitor's JID, from the
//   workgroup JID).
// Every public function is safe to call from any thread; the responders run on the
// stand-in's thread.
class AgentToolsStandIn {
public:
    AgentToolsStandIn(WorkgroupStandIn& standIn, AgentToolsState initial);
    ~AgentToolsStandIn();
    AgentToolsStandIn(const AgentToolsStandIn&) = delete;
    AgentToolsStandIn& operator=(const AgentToolsStandIn&) = delete;

    // Installs the responders on the stand-in (replacing earlier ones of these elements).
    void install();
    // Removes them again.
    void uninstall();
    // The request elements answered, in the order of the protocol's families.
    static std::vector<std::string> elements();

    // A copy of the service's data, and a change of it.
    AgentToolsState state() const;
    void update(const std::function<void(AgentToolsState&)>& change);
    // The time stamps of check records; the local time "yyyy-MM-dd hh:mm:ss" by default.
    void setClock(std::function<std::string()> clock);
    // A message of a monitored chat, relayed to every supervisor who joined it: a visitor's
    // with the thread "monitor_to_agent", the agent's with "monitor_to_visitor" (id the chat
    // session id). Returns how many supervisors it went to.
    int relayMonitoredMessage(const std::string& chatsessionid, bool fromVisitor, const std::string& body);
    // Called with every task after a task was raised or answered, on the stand-in's thread and
    // with the stand-in's data locked: it must not call this object.
    void setTaskListener(std::function<void(const std::vector<CoopTask>&)> listener);

private:
    using Answers = std::vector<std::string>;
    using Values = std::vector<std::pair<std::string, std::string>>;
    using Answer = Answers (AgentToolsStandIn::*)(const Stanza&);
    static const std::vector<std::pair<std::string, Answer>>& answers();

    // Helpers; called with m_mutex held.
    static std::string reply(const Stanza& request, int ext, const Values& values);
    static std::string emptyResult(const Stanza& request);
    static std::string refuse(const Stanza& request, const std::string& condition);
    static std::string attribute(const Stanza& request, const std::string& name);
    static std::string userOf(const std::string& jid);
    std::string bareJidOf(const std::string& user) const;
    std::string newId();

    // Canned responses.
    Answers queryCategory(const Stanza& r);
    Answers queryCategoryItems(const Stanza& r);
    Answers addCategory(const Stanza& r);
    Answers updateCategory(const Stanza& r);
    Answers deleteCategory(const Stanza& r);
    Answers addCategoryItem(const Stanza& r);
    Answers updateCategoryItem(const Stanza& r);
    Answers deleteCategoryItem(const Stanza& r);
    CannedCategory* ownCategory(const Stanza& r, const std::string& id, std::string& refusal);
    // Knowledge base.
    Answers knowledgeAdd(const Stanza& r, bool human);
    Answers knowledgeUpdate(const Stanza& r, bool human);
    Answers knowledgeDelete(const Stanza& r, bool human);
    Answers knowledgeQuery(const Stanza& r, bool human);
    Answers humanAdd(const Stanza& r) { return knowledgeAdd(r, true); }
    Answers humanUpdate(const Stanza& r) { return knowledgeUpdate(r, true); }
    Answers humanDelete(const Stanza& r) { return knowledgeDelete(r, true); }
    Answers humanQuery(const Stanza& r) { return knowledgeQuery(r, true); }
    Answers robotAdd(const Stanza& r) { return knowledgeAdd(r, false); }
    Answers robotUpdate(const Stanza& r) { return knowledgeUpdate(r, false); }
    Answers robotDelete(const Stanza& r) { return knowledgeDelete(r, false); }
    Answers robotQuery(const Stanza& r) { return knowledgeQuery(r, false); }
    Answers knowledgeFileAdd(const Stanza& r);
    Answers knowledgeFileDelete(const Stanza& r);
    Answers knowledgeFileQuery(const Stanza& r);
    // Notices.
    Answers noticeAll(const Stanza& r) { return noticeCompose(r, "0", "all"); }
    Answers noticeGroup(const Stanza& r) { return noticeCompose(r, "1", attribute(r, "groupname")); }
    Answers noticeAgent(const Stanza& r) { return noticeCompose(r, "2", attribute(r, "agentname")); }
    Answers noticeCompose(const Stanza& r, const std::string& receivertype, const std::string& receivernames);
    Answers noticeSave(const Stanza& r);
    Answers noticeUpdate(const Stanza& r);
    Answers noticeSend(const Stanza& r);
    Answers noticeDelete(const Stanza& r);
    Answers noticeFileAdd(const Stanza& r);
    Answers noticeFileSave(const Stanza& r);
    Answers noticeFileDelete(const Stanza& r);
    Answers noticeFileQuery(const Stanza& r);
    Notice* findNotice(const std::string& id);
    Answers deliver(const Stanza& r, Notice& notice);
    // Chat groups.
    Answers createChatGroup(const Stanza& r);
    Answers chatGroupMembers(const Stanza& r);
    Answers chatGroupQuery(const Stanza& r);
    Answers chatGroupDelete(const Stanza& r);
    // Cooperation tasks.
    Answers coopTaskAdd(const Stanza& r);
    Answers coopTaskAnswer(const Stanza& r);
    void tasksChanged() const;
    // Quality checks.
    Answers qualityCheckSubmit(const Stanza& r);
    Answers qualityCheckQuery(const Stanza& r) { return qualityRecordQuery(r, false); }
    Answers qualityReCheckQuery(const Stanza& r) { return qualityRecordQuery(r, true); }
    Answers qualityRecordQuery(const Stanza& r, bool recheck);
    Answers qualityCheckComplain(const Stanza& r);
    // Monitoring.
    Answers monitorCurrentChats(const Stanza& r);
    Answers monitorStats(const Stanza& r);
    Answers monitorJoin(const Stanza& r);
    Answers monitorStop(const Stanza& r);
    Answers monitorSendMessage(const Stanza& r);
    bool mayMonitor(const Stanza& r) const;
    // Statistics.
    Answers agentRank(const Stanza& r);
    Answers visitorStats(const Stanza& r);
    // Account changes.
    Answers changeNickname(const Stanza& r);
    Answers changePassword(const Stanza& r);
    Answers changeStatus(const Stanza& r);
    Answers changeAvatar(const Stanza& r);

    WorkgroupStandIn& m_standIn;
    mutable std::mutex m_mutex;
    AgentToolsState m_state;
    std::function<std::string()> m_clock;
    std::function<void(const std::vector<CoopTask>&)> m_taskListener;
};

} // namespace standin
