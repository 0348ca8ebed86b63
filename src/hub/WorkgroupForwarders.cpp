#include "hub/WorkgroupForwarders.h"

#include "hub/WorkgroupRequests.h"

// --- Chat sessions ---

void WorkgroupForwarders::sendWorkgroupBlock(const QString& userjid, const QString& nickname,
                                             const QString& blockreason)
{
    forward<&WorkgroupRequests::sendWorkgroupBlock>("sendWorkgroupBlock", userjid, nickname, blockreason);
}

// --- Evaluations and session subjects ---

void WorkgroupForwarders::sendWorkgroupRate(const QString& userjid)
{
    forward<&WorkgroupRequests::sendWorkgroupRate>("sendWorkgroupRate", userjid);
}

void WorkgroupForwarders::sendWorkgroupEvaluateChat(const QString& username, const QString& nickname,
                                                    const QString& subject, const QString& evaluation,
                                                    const QString& remark)
{
    forward<&WorkgroupRequests::sendWorkgroupEvaluateChat>("sendWorkgroupEvaluateChat", username, nickname, subject,
                                                           evaluation, remark);
}

void WorkgroupForwarders::sendWorkgroupChatSessionEvaluate(const QString& chatsessionid, const QString& userjid,
                                                           const QString& subject, const QString& evaluation,
                                                           const QString& remark)
{
    forward<&WorkgroupRequests::sendWorkgroupChatSessionEvaluate>("sendWorkgroupChatSessionEvaluate", chatsessionid,
                                                                  userjid, subject, evaluation, remark);
}

void WorkgroupForwarders::sendWorkgroupChatSessionQuery(const QString& chatsessionid)
{
    forward<&WorkgroupRequests::sendWorkgroupChatSessionQuery>("sendWorkgroupChatSessionQuery", chatsessionid);
}

void WorkgroupForwarders::sendWorkgroupChatSessionSubjectAdd(const QString& parentid, const QString& content)
{
    forward<&WorkgroupRequests::sendWorkgroupChatSessionSubjectAdd>("sendWorkgroupChatSessionSubjectAdd", parentid,
                                                                    content);
}

void WorkgroupForwarders::sendWorkgroupChatSessionSubjectUpdate(const QString& id, const QString& content)
{
    forward<&WorkgroupRequests::sendWorkgroupChatSessionSubjectUpdate>("sendWorkgroupChatSessionSubjectUpdate", id,
                                                                       content);
}

void WorkgroupForwarders::sendWorkgroupChatSessionSubjectDelete(const QString& id)
{
    forward<&WorkgroupRequests::sendWorkgroupChatSessionSubjectDelete>("sendWorkgroupChatSessionSubjectDelete", id);
}

void WorkgroupForwarders::sendWorkgroupChatSessionSubjectQuery(const QString& parentid)
{
    forward<&WorkgroupRequests::sendWorkgroupChatSessionSubjectQuery>("sendWorkgroupChatSessionSubjectQuery", parentid);
}

// --- File offers ---

void WorkgroupForwarders::sendWorkgroupSendFileRequest(const QString& receiverjid, const QString& filename)
{
    forward<&WorkgroupRequests::sendWorkgroupSendFileRequest>("sendWorkgroupSendFileRequest", receiverjid, filename);
}

// --- Visitor data ---

void WorkgroupForwarders::sendWorkgroupRemarkQuery(const QString& jid)
{
    forward<&WorkgroupRequests::sendWorkgroupRemarkQuery>("sendWorkgroupRemarkQuery", jid);
}

void WorkgroupForwarders::sendWorkgroupRemarkSave(const QString& jid, const QString& remark,
                                                  const QString& remarknickname)
{
    forward<&WorkgroupRequests::sendWorkgroupRemarkSave>("sendWorkgroupRemarkSave", jid, remark, remarknickname);
}

void WorkgroupForwarders::sendWorkgroupVCardNoteQuery(const QString& username)
{
    forward<&WorkgroupRequests::sendWorkgroupVCardNoteQuery>("sendWorkgroupVCardNoteQuery", username);
}

void WorkgroupForwarders::sendWorkgroupVCardNoteUpdate(const QString& username, const QString& sex,
                                                       const QString& nickname, const QString& type,
                                                       const QString& mobile, const QString& email,
                                                       const QString& address, const QString& birthday,
                                                       const QString& job)
{
    forward<&WorkgroupRequests::sendWorkgroupVCardNoteUpdate>("sendWorkgroupVCardNoteUpdate", username, sex, nickname,
                                                              type, mobile, email, address, birthday, job);
}

void WorkgroupForwarders::sendWorkgroupDeviceInfoAndroidQuery(const QString& username)
{
    forward<&WorkgroupRequests::sendWorkgroupDeviceInfoAndroidQuery>("sendWorkgroupDeviceInfoAndroidQuery", username);
}

void WorkgroupForwarders::sendWorkgroupDeviceInfoiOSQuery(const QString& username)
{
    forward<&WorkgroupRequests::sendWorkgroupDeviceInfoiOSQuery>("sendWorkgroupDeviceInfoiOSQuery", username);
}

void WorkgroupForwarders::sendWorkgroupDeviceInfoWebQuery(const QString& username)
{
    forward<&WorkgroupRequests::sendWorkgroupDeviceInfoWebQuery>("sendWorkgroupDeviceInfoWebQuery", username);
}

void WorkgroupForwarders::sendWorkgroupAddToCRM(const QString& username, const QString& sex, const QString& nickname,
                                                const QString& fromclient, const QString& category,
                                                const QString& country, const QString& province, const QString& city,
                                                const QString& qq, const QString& email, const QString& tel,
                                                const QString& mobile, const QString& company,
                                                const QString& department, const QString& job, const QString& address,
                                                const QString& remark, const QString& callback, const QString& follow)
{
    forward<&WorkgroupRequests::sendWorkgroupAddToCRM>("sendWorkgroupAddToCRM", username, sex, nickname, fromclient,
                                                       category, country, province, city, qq, email, tel, mobile,
                                                       company, department, job, address, remark, callback, follow);
}

// --- Message records and history ---

void WorkgroupForwarders::sendWorkgroupMessage(const QString& userjid, const QString& agentjid,
                                               const QString& fromindex)
{
    forward<&WorkgroupRequests::sendWorkgroupMessage>("sendWorkgroupMessage", userjid, agentjid, fromindex);
}

void WorkgroupForwarders::sendWorkgroupMessageAgent(const QString& userjid)
{
    forward<&WorkgroupRequests::sendWorkgroupMessageAgent>("sendWorkgroupMessageAgent", userjid);
}

void WorkgroupForwarders::sendWorkgroupMessageCount(const QString& userjid, const QString& agentjid)
{
    forward<&WorkgroupRequests::sendWorkgroupMessageCount>("sendWorkgroupMessageCount", userjid, agentjid);
}

void WorkgroupForwarders::sendWorkgroupMessageRecordSession(const QString& userjid, const QString& chatsessionid,
                                                            const QString& fromindex)
{
    forward<&WorkgroupRequests::sendWorkgroupMessageRecordSession>("sendWorkgroupMessageRecordSession", userjid,
                                                                   chatsessionid, fromindex);
}

void WorkgroupForwarders::sendWorkgroupMessageSession(const QString& userjid)
{
    forward<&WorkgroupRequests::sendWorkgroupMessageSession>("sendWorkgroupMessageSession", userjid);
}

void WorkgroupForwarders::sendWorkgroupHistoryConversation(const QString& fromindex)
{
    forward<&WorkgroupRequests::sendWorkgroupHistoryConversation>("sendWorkgroupHistoryConversation", fromindex);
}

void WorkgroupForwarders::sendWorkgroupHistoryChatSessionDetail(const QString& chatsessionid)
{
    forward<&WorkgroupRequests::sendWorkgroupHistoryChatSessionDetail>("sendWorkgroupHistoryChatSessionDetail",
                                                                       chatsessionid);
}

void WorkgroupForwarders::sendWorkgroupHistoryChatSessionMsg(const QString& chatsessionid)
{
    forward<&WorkgroupRequests::sendWorkgroupHistoryChatSessionMsg>("sendWorkgroupHistoryChatSessionMsg",
                                                                    chatsessionid);
}

void WorkgroupForwarders::sendWorkgroupLeaveMessageReply(const QString& sessionid, const QString& subject,
                                                         const QString& content)
{
    forward<&WorkgroupRequests::sendWorkgroupLeaveMessageReply>("sendWorkgroupLeaveMessageReply", sessionid, subject,
                                                                content);
}

void WorkgroupForwarders::sendWorkgroupLeaveMessageReplyQuery(const QString& sessionid)
{
    forward<&WorkgroupRequests::sendWorkgroupLeaveMessageReplyQuery>("sendWorkgroupLeaveMessageReplyQuery", sessionid);
}

// --- Canned responses ---

void WorkgroupForwarders::sendWorkgroupCUWCategoryAdd(const QString& content)
{
    forward<&WorkgroupRequests::sendWorkgroupCUWCategoryAdd>("sendWorkgroupCUWCategoryAdd", content);
}

void WorkgroupForwarders::sendWorkgroupCUWCategoryUpdate(const QString& id, const QString& text)
{
    forward<&WorkgroupRequests::sendWorkgroupCUWCategoryUpdate>("sendWorkgroupCUWCategoryUpdate", id, text);
}

void WorkgroupForwarders::sendWorkgroupCUWCategoryDelete(const QString& id)
{
    forward<&WorkgroupRequests::sendWorkgroupCUWCategoryDelete>("sendWorkgroupCUWCategoryDelete", id);
}

void WorkgroupForwarders::sendWorkgroupCUWCategoryItemAdd(const QString& categoryid, const QString& content)
{
    forward<&WorkgroupRequests::sendWorkgroupCUWCategoryItemAdd>("sendWorkgroupCUWCategoryItemAdd", categoryid,
                                                                 content);
}

void WorkgroupForwarders::sendWorkgroupCUWItemUpdate(const QString& id, const QString& text)
{
    forward<&WorkgroupRequests::sendWorkgroupCUWItemUpdate>("sendWorkgroupCUWItemUpdate", id, text);
}

void WorkgroupForwarders::sendWorkgroupCUWItemDelete(const QString& id)
{
    forward<&WorkgroupRequests::sendWorkgroupCUWItemDelete>("sendWorkgroupCUWItemDelete", id);
}

// --- Knowledge base ---

void WorkgroupForwarders::sendWorkgroupKnowledgeHumanAdd(const QString& parentid, const QString& title,
                                                         const QString& content, const QString& html)
{
    forward<&WorkgroupRequests::sendWorkgroupKnowledgeHumanAdd>("sendWorkgroupKnowledgeHumanAdd", parentid, title,
                                                                content, html);
}

void WorkgroupForwarders::sendWorkgroupKnowledgeHumanUpdate(const QString& id, const QString& title,
                                                            const QString& content, const QString& html)
{
    forward<&WorkgroupRequests::sendWorkgroupKnowledgeHumanUpdate>("sendWorkgroupKnowledgeHumanUpdate", id, title,
                                                                   content, html);
}

void WorkgroupForwarders::sendWorkgroupKnowledgeHumanDelete(const QString& id)
{
    forward<&WorkgroupRequests::sendWorkgroupKnowledgeHumanDelete>("sendWorkgroupKnowledgeHumanDelete", id);
}

void WorkgroupForwarders::sendWorkgroupKnowledgeHumanQuery(const QString& parentid)
{
    forward<&WorkgroupRequests::sendWorkgroupKnowledgeHumanQuery>("sendWorkgroupKnowledgeHumanQuery", parentid);
}

void WorkgroupForwarders::sendWorkgroupKnowledgeRobotAdd(const QString& parentid, const QString& title,
                                                         const QString& content)
{
    forward<&WorkgroupRequests::sendWorkgroupKnowledgeRobotAdd>("sendWorkgroupKnowledgeRobotAdd", parentid, title,
                                                                content);
}

void WorkgroupForwarders::sendWorkgroupKnowledgeRobotUpdate(const QString& id, const QString& title,
                                                            const QString& content)
{
    forward<&WorkgroupRequests::sendWorkgroupKnowledgeRobotUpdate>("sendWorkgroupKnowledgeRobotUpdate", id, title,
                                                                   content);
}

void WorkgroupForwarders::sendWorkgroupKnowledgeRobotDelete(const QString& id)
{
    forward<&WorkgroupRequests::sendWorkgroupKnowledgeRobotDelete>("sendWorkgroupKnowledgeRobotDelete", id);
}

void WorkgroupForwarders::sendWorkgroupKnowledgeRobotQuery(const QString& parentid)
{
    forward<&WorkgroupRequests::sendWorkgroupKnowledgeRobotQuery>("sendWorkgroupKnowledgeRobotQuery", parentid);
}

void WorkgroupForwarders::sendWorkgroupKnowledgeFileAdd(const QString& filename, const QString& filebytes,
                                                        const QString& url)
{
    forward<&WorkgroupRequests::sendWorkgroupKnowledgeFileAdd>("sendWorkgroupKnowledgeFileAdd", filename, filebytes,
                                                               url);
}

void WorkgroupForwarders::sendWorkgroupKnowledgeFileDelete(const QString& id)
{
    forward<&WorkgroupRequests::sendWorkgroupKnowledgeFileDelete>("sendWorkgroupKnowledgeFileDelete", id);
}

void WorkgroupForwarders::sendWorkgroupKnowledgeFileQuery()
{
    forward<&WorkgroupRequests::sendWorkgroupKnowledgeFileQuery>("sendWorkgroupKnowledgeFileQuery");
}

// --- Notices ---

void WorkgroupForwarders::sendWorkgroupNoticeAll(const QString& id, const QString& type, const QString& title,
                                                 const QString& content, const QString& invalidatetime)
{
    forward<&WorkgroupRequests::sendWorkgroupNoticeAll>("sendWorkgroupNoticeAll", id, type, title, content,
                                                        invalidatetime);
}

void WorkgroupForwarders::sendWorkgroupNoticeGroup(const QString& id, const QString& type, const QString& title,
                                                   const QString& content, const QString& groupname,
                                                   const QString& invalidatetime)
{
    forward<&WorkgroupRequests::sendWorkgroupNoticeGroup>("sendWorkgroupNoticeGroup", id, type, title, content,
                                                          groupname, invalidatetime);
}

void WorkgroupForwarders::sendWorkgroupNoticeAgent(const QString& id, const QString& type, const QString& title,
                                                   const QString& content, const QString& agentname,
                                                   const QString& invalidatetime)
{
    forward<&WorkgroupRequests::sendWorkgroupNoticeAgent>("sendWorkgroupNoticeAgent", id, type, title, content,
                                                          agentname, invalidatetime);
}

void WorkgroupForwarders::sendWorkgroupNoticeSave(const QString& id, const QString& type, const QString& title,
                                                  const QString& content, const QString& receivertype,
                                                  const QString& receivernames, const QString& invalidatetime)
{
    forward<&WorkgroupRequests::sendWorkgroupNoticeSave>("sendWorkgroupNoticeSave", id, type, title, content,
                                                         receivertype, receivernames, invalidatetime);
}

void WorkgroupForwarders::sendWorkgroupNoticeSend(const QString& id)
{
    forward<&WorkgroupRequests::sendWorkgroupNoticeSend>("sendWorkgroupNoticeSend", id);
}

void WorkgroupForwarders::sendWorkgroupNoticeUpdate(const QString& id, const QString& type, const QString& title,
                                                    const QString& content, const QString& receivertype,
                                                    const QString& receivernames, const QString& invalidatetime)
{
    forward<&WorkgroupRequests::sendWorkgroupNoticeUpdate>("sendWorkgroupNoticeUpdate", id, type, title, content,
                                                           receivertype, receivernames, invalidatetime);
}

void WorkgroupForwarders::sendWorkgroupNoticeDelete(const QString& id)
{
    forward<&WorkgroupRequests::sendWorkgroupNoticeDelete>("sendWorkgroupNoticeDelete", id);
}

void WorkgroupForwarders::sendWorkgroupNoticeFileAdd(const QString& filename, const QString& filebytes,
                                                     const QString& url, const QString& noticeid,
                                                     const QString& islastone)
{
    forward<&WorkgroupRequests::sendWorkgroupNoticeFileAdd>("sendWorkgroupNoticeFileAdd", filename, filebytes, url,
                                                            noticeid, islastone);
}

void WorkgroupForwarders::sendWorkgroupNoticeFileSave(const QString& filename, const QString& filebytes,
                                                      const QString& url, const QString& noticeid)
{
    forward<&WorkgroupRequests::sendWorkgroupNoticeFileSave>("sendWorkgroupNoticeFileSave", filename, filebytes, url,
                                                             noticeid);
}

void WorkgroupForwarders::sendWorkgroupNoticeFileDelete(const QString& fileid)
{
    forward<&WorkgroupRequests::sendWorkgroupNoticeFileDelete>("sendWorkgroupNoticeFileDelete", fileid);
}

void WorkgroupForwarders::sendWorkgroupNoticeFileQuery(const QString& noticeid)
{
    forward<&WorkgroupRequests::sendWorkgroupNoticeFileQuery>("sendWorkgroupNoticeFileQuery", noticeid);
}

// --- Quality check ---

void WorkgroupForwarders::sendWorkgroupQualityCheckQuery(const QString& sessionid)
{
    forward<&WorkgroupRequests::sendWorkgroupQualityCheckQuery>("sendWorkgroupQualityCheckQuery", sessionid);
}

void WorkgroupForwarders::sendWorkgroupQualityCheckSubmit(
    const QString& sessionid, const QString& fulljid, const QString& checktype, const QString& agentname,
    const QString& checkscoretype, const QString& subject, const QString& totalscore, const QString& servicespacscore,
    const QString& explaintechscore, const QString& busisolutionscore, const QString& wordcorrectscore,
    const QString& serviceefficiency, const QString& comment)
{
    forward<&WorkgroupRequests::sendWorkgroupQualityCheckSubmit>(
        "sendWorkgroupQualityCheckSubmit", sessionid, fulljid, checktype, agentname, checkscoretype, subject,
        totalscore, servicespacscore, explaintechscore, busisolutionscore, wordcorrectscore, serviceefficiency,
        comment);
}

void WorkgroupForwarders::sendWorkgroupQualityCheckComplain(const QString& sessionid, const QString& complain)
{
    forward<&WorkgroupRequests::sendWorkgroupQualityCheckComplain>("sendWorkgroupQualityCheckComplain", sessionid,
                                                                   complain);
}

void WorkgroupForwarders::sendWorkgroupQualityReCheckQuery(const QString& sessionid)
{
    forward<&WorkgroupRequests::sendWorkgroupQualityReCheckQuery>("sendWorkgroupQualityReCheckQuery", sessionid);
}

// --- Account ---

void WorkgroupForwarders::sendWorkgroupChangeNickname(const QString& nickname)
{
    forward<&WorkgroupRequests::sendWorkgroupChangeNickname>("sendWorkgroupChangeNickname", nickname);
}

void WorkgroupForwarders::sendWorkgroupChangePassword(const QString& oldpassword, const QString& newpassword)
{
    forward<&WorkgroupRequests::sendWorkgroupChangePassword>("sendWorkgroupChangePassword", oldpassword, newpassword);
}

void WorkgroupForwarders::sendWorkgroupChangeStatus(const QString& status)
{
    forward<&WorkgroupRequests::sendWorkgroupChangeStatus>("sendWorkgroupChangeStatus", status);
}

// --- Chat groups ---

void WorkgroupForwarders::sendWorkgroupCreateChatGroup(const QString& inviteejid, const QString& groupname,
                                                       const QString& groupnickname)
{
    forward<&WorkgroupRequests::sendWorkgroupCreateChatGroup>("sendWorkgroupCreateChatGroup", inviteejid, groupname,
                                                              groupnickname);
}

void WorkgroupForwarders::sendWorkgroupChatGroupMembers(const QString& groupname)
{
    forward<&WorkgroupRequests::sendWorkgroupChatGroupMembers>("sendWorkgroupChatGroupMembers", groupname);
}

void WorkgroupForwarders::sendWorkgroupChatGroupDelete(const QString& groupname)
{
    forward<&WorkgroupRequests::sendWorkgroupChatGroupDelete>("sendWorkgroupChatGroupDelete", groupname);
}

// --- Monitoring ---

void WorkgroupForwarders::sendWorkgroupMonitorCurrentChats()
{
    forward<&WorkgroupRequests::sendWorkgroupMonitorCurrentChats>("sendWorkgroupMonitorCurrentChats");
}

void WorkgroupForwarders::sendWorkgroupMonitorStats()
{
    forward<&WorkgroupRequests::sendWorkgroupMonitorStats>("sendWorkgroupMonitorStats");
}

void WorkgroupForwarders::sendWorkgroupMonitorJoin(const QString& chatsessionid)
{
    forward<&WorkgroupRequests::sendWorkgroupMonitorJoin>("sendWorkgroupMonitorJoin", chatsessionid);
}

void WorkgroupForwarders::sendWorkgroupMonitorStop(const QString& chatsessionid)
{
    forward<&WorkgroupRequests::sendWorkgroupMonitorStop>("sendWorkgroupMonitorStop", chatsessionid);
}

void WorkgroupForwarders::sendWorkgroupMonitorSendMessage(const QString& chatsessionid, const QString& content)
{
    forward<&WorkgroupRequests::sendWorkgroupMonitorSendMessage>("sendWorkgroupMonitorSendMessage", chatsessionid,
                                                                 content);
}

// --- Cooperation tasks ---

void WorkgroupForwarders::sendWorkgroupCoopTaskAdd(const QString& chatsessionid, const QString& fulljid,
                                                   const QString& mobile, const QString& questiontype,
                                                   const QString& dealworkgroup, const QString& emergencytype,
                                                   const QString& deadline, const QString& description)
{
    forward<&WorkgroupRequests::sendWorkgroupCoopTaskAdd>("sendWorkgroupCoopTaskAdd", chatsessionid, fulljid, mobile,
                                                          questiontype, dealworkgroup, emergencytype, deadline,
                                                          description);
}

void WorkgroupForwarders::sendWorkgroupCoopTaskAnswer(const QString& id, const QString& answer)
{
    forward<&WorkgroupRequests::sendWorkgroupCoopTaskAnswer>("sendWorkgroupCoopTaskAnswer", id, answer);
}

// --- Statistics ---

void WorkgroupForwarders::sendWorkgroupAgentRank()
{
    forward<&WorkgroupRequests::sendWorkgroupAgentRank>("sendWorkgroupAgentRank");
}

void WorkgroupForwarders::sendWorkgroupStats(const QString& userjid)
{
    forward<&WorkgroupRequests::sendWorkgroupStats>("sendWorkgroupStats", userjid);
}
