// The request methods of the agent-tool families (declared in WorkgroupRequests.h).
#include "hub/WorkgroupRequests.h"

#include "storage/Settings.h"
#include "workgroup/tools/ChatGroupRoom.h"
#include "workgroup/tools/Client.h"

// --- Canned responses ---

void WorkgroupRequests::sendWorkgroupQueryCUWCategory(const QString& to)
{
    // The member pointer is a template argument, so a misspelt method fails to compile, while the
    // quoted name is plain text that the compiler does not compare with it. Change both together
    // when a request is renamed or copied. The arguments after the name follow the parameter order
    // of the Client method.
    request<&velmora::Client::sendWorkgroupQueryCUWCategory>("sendWorkgroupQueryCUWCategory", to);
}

// Besides direct calls, HubCannedResponseHandlers calls this for each category reply it receives.
// One category query answered with four categories therefore leads to four of these requests, each
// with its own categoryid.
void WorkgroupRequests::sendWorkgroupQueryCUWCategoryItems(const QString& to, const QString& categoryid)
{
    request<&velmora::Client::sendWorkgroupQueryCUWCategoryItems>("sendWorkgroupQueryCUWCategoryItems", to, categoryid);
}

// There is no id to pass for a new category. The reply brings the content back together with a
// categoryid, and signalCategoryAdded hands both to the application.
void WorkgroupRequests::sendWorkgroupCUWCategoryAdd(const QString& to, const QString& content)
{
    request<&velmora::Client::sendWorkgroupCUWCategoryAdd>("sendWorkgroupCUWCategoryAdd", to, content);
}

// Success is silent: the result handler in HubCannedResponseHandlers has an empty body, and a
// failure alone is reported. A caller cannot wait for a signal from that handler to confirm the
// new text.
void WorkgroupRequests::sendWorkgroupCUWCategoryUpdate(const QString& to, const QString& id, const QString& text)
{
    request<&velmora::Client::sendWorkgroupCUWCategoryUpdate>("sendWorkgroupCUWCategoryUpdate", to, id, text);
}

// As with the update, the result handler does nothing, so a successful deletion raises no signal
// there.
void WorkgroupRequests::sendWorkgroupCUWCategoryDelete(const QString& to, const QString& id)
{
    request<&velmora::Client::sendWorkgroupCUWCategoryDelete>("sendWorkgroupCUWCategoryDelete", to, id);
}

// The category id comes before the content here, but the reply and signalCategoryItemAdded carry
// the content first, then the category id, then the id of the item. Since these are all strings,
// mixing up the two orders compiles without a warning.
void WorkgroupRequests::sendWorkgroupCUWCategoryItemAdd(const QString& to, const QString& categoryid,
                                                        const QString& content)
{
    request<&velmora::Client::sendWorkgroupCUWCategoryItemAdd>("sendWorkgroupCUWCategoryItemAdd", to, categoryid,
                                                               content);
}

// An item is addressed by its own id alone. Passing the id of its category compiles just as well,
// because both are QString.
void WorkgroupRequests::sendWorkgroupCUWItemUpdate(const QString& to, const QString& id, const QString& text)
{
    request<&velmora::Client::sendWorkgroupCUWItemUpdate>("sendWorkgroupCUWItemUpdate", to, id, text);
}

void WorkgroupRequests::sendWorkgroupCUWItemDelete(const QString& to, const QString& id)
{
    request<&velmora::Client::sendWorkgroupCUWItemDelete>("sendWorkgroupCUWItemDelete", to, id);
}

// --- Knowledge base ---

void WorkgroupRequests::sendWorkgroupKnowledgeHumanAdd(const QString& to, const QString& parentid, const QString& title,
                                                       const QString& content, const QString& html)
{
    // This family takes the text twice, as content and as html, and nothing here derives one from
    // the other. The caller has to keep the two forms in step.
    request<&velmora::Client::sendWorkgroupKnowledgeHumanAdd>("sendWorkgroupKnowledgeHumanAdd", to, parentid, title,
                                                              content, html);
}

// The second argument is the entry's own id, where the add request has parentid in the same
// position. Copying a call from one to the other without changing that argument still compiles.
void WorkgroupRequests::sendWorkgroupKnowledgeHumanUpdate(const QString& to, const QString& id, const QString& title,
                                                          const QString& content, const QString& html)
{
    request<&velmora::Client::sendWorkgroupKnowledgeHumanUpdate>("sendWorkgroupKnowledgeHumanUpdate", to, id, title,
                                                                 content, html);
}

void WorkgroupRequests::sendWorkgroupKnowledgeHumanDelete(const QString& to, const QString& id)
{
    request<&velmora::Client::sendWorkgroupKnowledgeHumanDelete>("sendWorkgroupKnowledgeHumanDelete", to, id);
}

// The filter is the id of the parent, not that of an entry, matching the parentid given when an
// entry is added.
void WorkgroupRequests::sendWorkgroupKnowledgeHumanQuery(const QString& to, const QString& parentid)
{
    request<&velmora::Client::sendWorkgroupKnowledgeHumanQuery>("sendWorkgroupKnowledgeHumanQuery", to, parentid);
}

// Robot entries have no html argument, so this call is one argument shorter than its human
// counterpart; otherwise the order is the same.
void WorkgroupRequests::sendWorkgroupKnowledgeRobotAdd(const QString& to, const QString& parentid, const QString& title,
                                                       const QString& content)
{
    request<&velmora::Client::sendWorkgroupKnowledgeRobotAdd>("sendWorkgroupKnowledgeRobotAdd", to, parentid, title,
                                                              content);
}

// As in the human family, the update swaps parentid for the entry's own id, so it has no argument
// that would move an entry to another parent.
void WorkgroupRequests::sendWorkgroupKnowledgeRobotUpdate(const QString& to, const QString& id, const QString& title,
                                                          const QString& content)
{
    request<&velmora::Client::sendWorkgroupKnowledgeRobotUpdate>("sendWorkgroupKnowledgeRobotUpdate", to, id, title,
                                                                 content);
}

void WorkgroupRequests::sendWorkgroupKnowledgeRobotDelete(const QString& to, const QString& id)
{
    request<&velmora::Client::sendWorkgroupKnowledgeRobotDelete>("sendWorkgroupKnowledgeRobotDelete", to, id);
}

void WorkgroupRequests::sendWorkgroupKnowledgeRobotQuery(const QString& to, const QString& parentid)
{
    request<&velmora::Client::sendWorkgroupKnowledgeRobotQuery>("sendWorkgroupKnowledgeRobotQuery", to, parentid);
}

// The file content arrives as a QString, which holds UTF-16 text, and nothing here encodes it. Raw
// binary data must already be in a text form when the caller passes it.
void WorkgroupRequests::sendWorkgroupKnowledgeFileAdd(const QString& to, const QString& filename,
                                                      const QString& filebytes, const QString& url)
{
    request<&velmora::Client::sendWorkgroupKnowledgeFileAdd>("sendWorkgroupKnowledgeFileAdd", to, filename, filebytes,
                                                             url);
}

void WorkgroupRequests::sendWorkgroupKnowledgeFileDelete(const QString& to, const QString& id)
{
    request<&velmora::Client::sendWorkgroupKnowledgeFileDelete>("sendWorkgroupKnowledgeFileDelete", to, id);
}

// Unlike the human and robot queries, this one takes no parentid; file entries are added without a
// parent as well.
void WorkgroupRequests::sendWorkgroupKnowledgeFileQuery(const QString& to)
{
    request<&velmora::Client::sendWorkgroupKnowledgeFileQuery>("sendWorkgroupKnowledgeFileQuery", to);
}

// --- Notices ---

void WorkgroupRequests::sendWorkgroupNoticeAll(const QString& to, const QString& id, const QString& type,
                                               const QString& title, const QString& content,
                                               const QString& invalidatetime)
{
    // This variant has no receiver argument. The group and agent variants insert a name just
    // before invalidatetime, so the last argument is the expiry in all three.
    request<&velmora::Client::sendWorkgroupNoticeAll>("sendWorkgroupNoticeAll", to, id, type, title, content,
                                                      invalidatetime);
}

void WorkgroupRequests::sendWorkgroupNoticeGroup(const QString& to, const QString& id, const QString& type,
                                                 const QString& title, const QString& content, const QString& groupname,
                                                 const QString& invalidatetime)
{
    request<&velmora::Client::sendWorkgroupNoticeGroup>("sendWorkgroupNoticeGroup", to, id, type, title, content,
                                                        groupname, invalidatetime);
}

// The argument list has the same shape as that of the group variant, with agentname in the place
// of groupname. The method chosen decides how that name is meant, as no argument states the kind
// of receiver.
void WorkgroupRequests::sendWorkgroupNoticeAgent(const QString& to, const QString& id, const QString& type,
                                                 const QString& title, const QString& content, const QString& agentname,
                                                 const QString& invalidatetime)
{
    request<&velmora::Client::sendWorkgroupNoticeAgent>("sendWorkgroupNoticeAgent", to, id, type, title, content,
                                                        agentname, invalidatetime);
}

// Here the kind of receiver is data: receivertype and receivernames stand in for the choice
// between the all, group and agent methods. receivernames is a single string, so several names
// have to be joined by the caller before the call.
void WorkgroupRequests::sendWorkgroupNoticeSave(const QString& to, const QString& id, const QString& type,
                                                const QString& title, const QString& content,
                                                const QString& receivertype, const QString& receivernames,
                                                const QString& invalidatetime)
{
    request<&velmora::Client::sendWorkgroupNoticeSave>("sendWorkgroupNoticeSave", to, id, type, title, content,
                                                       receivertype, receivernames, invalidatetime);
}

// Only the id travels with this request, so the title, content and receivers must already be known
// at the other end under that id, as they are given to the save request.
void WorkgroupRequests::sendWorkgroupNoticeSend(const QString& to, const QString& id)
{
    request<&velmora::Client::sendWorkgroupNoticeSend>("sendWorkgroupNoticeSend", to, id);
}

// Takes the same eight arguments in the same order as the save request, so it passes the complete
// notice and not just the changed fields.
void WorkgroupRequests::sendWorkgroupNoticeUpdate(const QString& to, const QString& id, const QString& type,
                                                  const QString& title, const QString& content,
                                                  const QString& receivertype, const QString& receivernames,
                                                  const QString& invalidatetime)
{
    request<&velmora::Client::sendWorkgroupNoticeUpdate>("sendWorkgroupNoticeUpdate", to, id, type, title, content,
                                                         receivertype, receivernames, invalidatetime);
}

void WorkgroupRequests::sendWorkgroupNoticeDelete(const QString& to, const QString& id)
{
    request<&velmora::Client::sendWorkgroupNoticeDelete>("sendWorkgroupNoticeDelete", to, id);
}

// islastone is a string, not a bool, and is handed on as given. A caller adding several files has
// to set it per call, since no count of files is kept here.
void WorkgroupRequests::sendWorkgroupNoticeFileAdd(const QString& to, const QString& filename, const QString& filebytes,
                                                   const QString& url, const QString& noticeid,
                                                   const QString& islastone)
{
    request<&velmora::Client::sendWorkgroupNoticeFileAdd>("sendWorkgroupNoticeFileAdd", to, filename, filebytes, url,
                                                          noticeid, islastone);
}

// The same file arguments as the add request, but without islastone, so this call has no way to
// mark the end of a series.
void WorkgroupRequests::sendWorkgroupNoticeFileSave(const QString& to, const QString& filename,
                                                    const QString& filebytes, const QString& url,
                                                    const QString& noticeid)
{
    request<&velmora::Client::sendWorkgroupNoticeFileSave>("sendWorkgroupNoticeFileSave", to, filename, filebytes, url,
                                                           noticeid);
}

// Deletion goes by the id of the file, while the query below goes by the id of the notice it
// belongs to. Both are plain strings and easily exchanged by mistake.
void WorkgroupRequests::sendWorkgroupNoticeFileDelete(const QString& to, const QString& fileid)
{
    request<&velmora::Client::sendWorkgroupNoticeFileDelete>("sendWorkgroupNoticeFileDelete", to, fileid);
}

void WorkgroupRequests::sendWorkgroupNoticeFileQuery(const QString& to, const QString& noticeid)
{
    request<&velmora::Client::sendWorkgroupNoticeFileQuery>("sendWorkgroupNoticeFileQuery", to, noticeid);
}

// --- Quality check ---

void WorkgroupRequests::sendWorkgroupQualityCheckQuery(const QString& to, const QString& sessionid)
{
    request<&velmora::Client::sendWorkgroupQualityCheckQuery>("sendWorkgroupQualityCheckQuery", to, sessionid);
}

// All scores are strings and are passed on unchanged. totalscore is not computed from the five
// part scores: with five parts of "10" and a totalscore of "45", the value handed on is "45". Any
// adding up or range check belongs in the caller.
void WorkgroupRequests::sendWorkgroupQualityCheckSubmit(
    const QString& to, const QString& sessionid, const QString& fulljid, const QString& checktype,
    const QString& agentname, const QString& checkscoretype, const QString& subject, const QString& totalscore,
    const QString& servicespacscore, const QString& explaintechscore, const QString& busisolutionscore,
    const QString& wordcorrectscore, const QString& serviceefficiency, const QString& comment)
{
    // sessionid appears twice on purpose. The first one, ahead of the destination, is the key that
    // keyedRequest takes; the second is the argument for the Client method. Removing either shifts
    // the remaining arguments by one place.
    keyedRequest<&velmora::Client::sendWorkgroupQualityCheckSubmit>(
        "sendWorkgroupQualityCheckSubmit", sessionid, to, sessionid, fulljid, checktype, agentname, checkscoretype,
        subject, totalscore, servicespacscore, explaintechscore, busisolutionscore, wordcorrectscore, serviceefficiency,
        comment);
}

// Uses the plain request although it concerns a session too; the session id is passed once, as an
// ordinary argument.
void WorkgroupRequests::sendWorkgroupQualityCheckComplain(const QString& to, const QString& sessionid,
                                                          const QString& complain)
{
    request<&velmora::Client::sendWorkgroupQualityCheckComplain>("sendWorkgroupQualityCheckComplain", to, sessionid,
                                                                 complain);
}

void WorkgroupRequests::sendWorkgroupQualityReCheckQuery(const QString& to, const QString& sessionid)
{
    request<&velmora::Client::sendWorkgroupQualityReCheckQuery>("sendWorkgroupQualityReCheckQuery", to, sessionid);
}

// --- Account ---

void WorkgroupRequests::sendWorkgroupChangeNickname(const QString& to, const QString& nickname)
{
    // The answer comes back through HubAccountHandlers, which signals the nickname together with a
    // result text.
    request<&velmora::Client::sendWorkgroupChangeNickname>("sendWorkgroupChangeNickname", to, nickname);
}

// The old password comes first and the new one second. The two have the same type, so a swapped
// call compiles and asks for the wrong change.
void WorkgroupRequests::sendWorkgroupChangePassword(const QString& to, const QString& oldpassword,
                                                    const QString& newpassword)
{
    request<&velmora::Client::sendWorkgroupChangePassword>("sendWorkgroupChangePassword", to, oldpassword, newpassword);
}

// The status text is not checked against a list here. HubAccountHandlers ignores the successful
// reply and reports an error alone.
void WorkgroupRequests::sendWorkgroupChangeStatus(const QString& to, const QString& status)
{
    request<&velmora::Client::sendWorkgroupChangeStatus>("sendWorkgroupChangeStatus", to, status);
}

void WorkgroupRequests::sendWorkgroupChangeAvatar(const QString& to, const QString& avatar)
{
    request<&velmora::Client::sendWorkgroupChangeAvatar>("sendWorkgroupChangeAvatar", to, avatar);
}

// --- Chat groups ---

void WorkgroupRequests::sendWorkgroupCreateChatGroup(const QString& to, const QString& inviteejid,
                                                     const QString& groupname, const QString& groupnickname)
{
    // groupname is the value by which the member and delete requests identify the group later, so
    // a caller has to keep it; groupnickname is not accepted by either of them.
    request<&velmora::Client::sendWorkgroupCreateChatGroup>("sendWorkgroupCreateChatGroup", to, inviteejid, groupname,
                                                            groupnickname);
}

void WorkgroupRequests::sendWorkgroupChatGroupMembers(const QString& to, const QString& groupname)
{
    request<&velmora::Client::sendWorkgroupChatGroupMembers>("sendWorkgroupChatGroupMembers", to, groupname);
}

void WorkgroupRequests::sendWorkgroupChatGroupQuery(const QString& to)
{
    request<&velmora::Client::sendWorkgroupChatGroupQuery>("sendWorkgroupChatGroupQuery", to);
}

// Asks for the group to be deleted and then leaves its chat room. The leave does not wait for or
// look at the outcome of the deletion, so a refused deletion does not by itself bring the user
// back into the room.
void WorkgroupRequests::sendWorkgroupChatGroupDelete(const QString& to, const QString& groupname)
{
    request<&velmora::Client::sendWorkgroupChatGroupDelete>("sendWorkgroupChatGroupDelete", to, groupname);
    // A destination of spaces alone counts as empty, because it is trimmed first. Without this
    // return the user would leave the room although the deletion had no addressee.
    if (to.trimmed().isEmpty())
        return;
    // The room address is not passed in but built from the group name and the conference domain.
    // The helper works on std::string, hence the conversion to UTF-8 here and back again for
    // leaveRoom.
    const std::string room = velmora::chatGroupRoomJid(groupname.toStdString(), atConferenceDomain().toStdString());
    // An empty string means there is no room address to use, so the leave is skipped and the
    // deletion request stands alone.
    if (!room.empty())
        leaveRoom(QString::fromStdString(room));
}

// --- Monitoring ---

void WorkgroupRequests::sendWorkgroupMonitorCurrentChats(const QString& to)
{
    request<&velmora::Client::sendWorkgroupMonitorCurrentChats>("sendWorkgroupMonitorCurrentChats", to);
}

void WorkgroupRequests::sendWorkgroupMonitorStats(const QString& to)
{
    request<&velmora::Client::sendWorkgroupMonitorStats>("sendWorkgroupMonitorStats", to);
}

void WorkgroupRequests::sendWorkgroupMonitorJoin(const QString& to, const QString& chatsessionid)
{
    // The session id serves first as the key and then again as the argument for the Client method,
    // the same pattern as in the quality check submission.
    keyedRequest<&velmora::Client::sendWorkgroupMonitorJoin>("sendWorkgroupMonitorJoin", chatsessionid, to,
                                                             chatsessionid);
}

// Stopping is a plain request, so unlike the join it passes no key and names the session once.
void WorkgroupRequests::sendWorkgroupMonitorStop(const QString& to, const QString& chatsessionid)
{
    request<&velmora::Client::sendWorkgroupMonitorStop>("sendWorkgroupMonitorStop", to, chatsessionid);
}

// The session id tells which chat the content is meant for; the destination in the first argument
// does not.
void WorkgroupRequests::sendWorkgroupMonitorSendMessage(const QString& to, const QString& chatsessionid,
                                                        const QString& content)
{
    request<&velmora::Client::sendWorkgroupMonitorSendMessage>("sendWorkgroupMonitorSendMessage", to, chatsessionid,
                                                               content);
}

// --- Cooperation tasks ---

void WorkgroupRequests::sendWorkgroupCoopTaskAdd(const QString& to, const QString& chatsessionid,
                                                 const QString& fulljid, const QString& mobile,
                                                 const QString& questiontype, const QString& dealworkgroup,
                                                 const QString& emergencytype, const QString& deadline,
                                                 const QString& description)
{
    // Nine strings in a fixed order, most of them easy to exchange unnoticed. The deadline is text
    // as well and its format is not checked here.
    request<&velmora::Client::sendWorkgroupCoopTaskAdd>("sendWorkgroupCoopTaskAdd", to, chatsessionid, fulljid, mobile,
                                                        questiontype, dealworkgroup, emergencytype, deadline,
                                                        description);
}

// The answer refers to the task by id, not by the chatsessionid that was given when the task was
// added.
void WorkgroupRequests::sendWorkgroupCoopTaskAnswer(const QString& to, const QString& id, const QString& answer)
{
    request<&velmora::Client::sendWorkgroupCoopTaskAnswer>("sendWorkgroupCoopTaskAnswer", to, id, answer);
}

// --- Statistics ---

void WorkgroupRequests::sendWorkgroupAgentRank(const QString& to)
{
    request<&velmora::Client::sendWorkgroupAgentRank>("sendWorkgroupAgentRank", to);
}

// to is the destination of the request and userjid is part of the question, so the two addresses
// must not be exchanged.
void WorkgroupRequests::sendWorkgroupStats(const QString& to, const QString& userjid)
{
    request<&velmora::Client::sendWorkgroupStats>("sendWorkgroupStats", to, userjid);
}
