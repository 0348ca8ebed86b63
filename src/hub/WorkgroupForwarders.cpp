/*
 * Offers the workgroup requests as methods with named string parameters and passes them to the
 * forward template, which gets the WorkgroupRequests method as template argument, its name as
 * text, and the arguments in order. Nothing is stored or checked here, and forward's bool is
 * returned as it comes, so empty or malformed values are dealt with behind that call, if at all.
 * As the parameters are QString throughout, two swapped arguments still compile: position alone
 * decides what a value means. The method pointer, the text and the enclosing method's name have to
 * be kept in step by hand.
 */
#include "hub/WorkgroupForwarders.h"

#include "hub/WorkgroupRequests.h"

// --- Chat sessions ---

bool WorkgroupForwarders::sendWorkgroupBlock(const QString& userjid, const QString& nickname,
                                             const QString& blockreason)
{
    // The method pointer is resolved at compile time, so renaming the request in WorkgroupRequests
    // breaks the build here, while the text beside it would keep the old name without a complaint.
    return forward<&WorkgroupRequests::sendWorkgroupBlock>("sendWorkgroupBlock", userjid, nickname, blockreason);
}

// --- Evaluations and session subjects ---

bool WorkgroupForwarders::sendWorkgroupRate(const QString& userjid)
{
    // The user is all that is passed; there is no place for a score or a remark in this call.
    return forward<&WorkgroupRequests::sendWorkgroupRate>("sendWorkgroupRate", userjid);
}

// Takes a username and a nickname where sendWorkgroupChatSessionEvaluate takes a session id and a
// user JID. The last three parameters agree, and both have five strings, so calling one for the
// other compiles.
bool WorkgroupForwarders::sendWorkgroupEvaluateChat(const QString& username, const QString& nickname,
                                                    const QString& subject, const QString& evaluation,
                                                    const QString& remark)
{
    return forward<&WorkgroupRequests::sendWorkgroupEvaluateChat>("sendWorkgroupEvaluateChat", username, nickname, subject,
                                                           evaluation, remark);
}

bool WorkgroupForwarders::sendWorkgroupChatSessionEvaluate(const QString& chatsessionid, const QString& userjid,
                                                           const QString& subject, const QString& evaluation,
                                                           const QString& remark)
{
    // The session id comes first and the user second, the reverse of
    // sendWorkgroupMessageRecordSession.
    return forward<&WorkgroupRequests::sendWorkgroupChatSessionEvaluate>("sendWorkgroupChatSessionEvaluate", chatsessionid,
                                                                  userjid, subject, evaluation, remark);
}

bool WorkgroupForwarders::sendWorkgroupChatSessionQuery(const QString& chatsessionid)
{
    // The return value is only forward's bool; what the query finds does not come back through
    // this call.
    return forward<&WorkgroupRequests::sendWorkgroupChatSessionQuery>("sendWorkgroupChatSessionQuery", chatsessionid);
}

// The first string is the id of the parent, not of the new subject. No id is returned, so a later
// update or delete has to get it elsewhere.
bool WorkgroupForwarders::sendWorkgroupChatSessionSubjectAdd(const QString& parentid, const QString& content)
{
    return forward<&WorkgroupRequests::sendWorkgroupChatSessionSubjectAdd>("sendWorkgroupChatSessionSubjectAdd", parentid,
                                                                    content);
}

bool WorkgroupForwarders::sendWorkgroupChatSessionSubjectUpdate(const QString& id, const QString& content)
{
    // Here the first string is the subject's own id, unlike in the Add: ("12", "Billing") hands on
    // "12" as the id and "Billing" as the content.
    return forward<&WorkgroupRequests::sendWorkgroupChatSessionSubjectUpdate>("sendWorkgroupChatSessionSubjectUpdate", id,
                                                                       content);
}

bool WorkgroupForwarders::sendWorkgroupChatSessionSubjectDelete(const QString& id)
{
    // One id goes on; whether subjects below it are affected is not decided here.
    return forward<&WorkgroupRequests::sendWorkgroupChatSessionSubjectDelete>("sendWorkgroupChatSessionSubjectDelete", id);
}

bool WorkgroupForwarders::sendWorkgroupChatSessionSubjectQuery(const QString& parentid)
{
    // Selects by the parent's id, the same kind of value that the Add takes first. An empty
    // parentid is handed on unchanged.
    return forward<&WorkgroupRequests::sendWorkgroupChatSessionSubjectQuery>("sendWorkgroupChatSessionSubjectQuery", parentid);
}

// --- File offers ---

bool WorkgroupForwarders::sendWorkgroupSendFileRequest(const QString& receiverjid, const QString& filename)
{
    // Carries the file's name and no content or size; the file is not opened or looked for here.
    return forward<&WorkgroupRequests::sendWorkgroupSendFileRequest>("sendWorkgroupSendFileRequest", receiverjid, filename);
}

// --- Visitor data ---

bool WorkgroupForwarders::sendWorkgroupRemarkQuery(const QString& jid)
{
    // The same jid is the key for saving, so a remark is asked for by the value it was saved
    // under.
    return forward<&WorkgroupRequests::sendWorkgroupRemarkQuery>("sendWorkgroupRemarkQuery", jid);
}

bool WorkgroupForwarders::sendWorkgroupRemarkSave(const QString& jid, const QString& remark,
                                                  const QString& remarknickname)
{
    // The remark stands before its nickname; both are free text, so a mix-up would not show in the
    // types.
    return forward<&WorkgroupRequests::sendWorkgroupRemarkSave>("sendWorkgroupRemarkSave", jid, remark, remarknickname);
}

bool WorkgroupForwarders::sendWorkgroupVCardNoteQuery(const QString& username)
{
    // Keyed by username, not by a JID as the remark methods are; no conversion between the two is
    // made here.
    return forward<&WorkgroupRequests::sendWorkgroupVCardNoteQuery>("sendWorkgroupVCardNoteQuery", username);
}

// Nine strings, none with a default in this definition and none skipped when empty: a caller that
// changes one field still supplies a value for the other eight.
bool WorkgroupForwarders::sendWorkgroupVCardNoteUpdate(const QString& username, const QString& sex,
                                                       const QString& nickname, const QString& type,
                                                       const QString& mobile, const QString& email,
                                                       const QString& address, const QString& birthday,
                                                       const QString& job)
{
    // sex comes before nickname and type after it, so a caller that lists the fields in another
    // order fills the wrong ones.
    return forward<&WorkgroupRequests::sendWorkgroupVCardNoteUpdate>("sendWorkgroupVCardNoteUpdate", username, sex, nickname,
                                                              type, mobile, email, address, birthday, job);
}

// Android, iOS and web have a method apiece with the same parameter. The caller chooses; nothing
// here looks at the user to find out which one applies.
bool WorkgroupForwarders::sendWorkgroupDeviceInfoAndroidQuery(const QString& username)
{
    return forward<&WorkgroupRequests::sendWorkgroupDeviceInfoAndroidQuery>("sendWorkgroupDeviceInfoAndroidQuery", username);
}

bool WorkgroupForwarders::sendWorkgroupDeviceInfoiOSQuery(const QString& username)
{
    // The capitals of "iOS" are the same in the pointer and the text. A change of case in the
    // pointer would fail to compile, in the text it would not.
    return forward<&WorkgroupRequests::sendWorkgroupDeviceInfoiOSQuery>("sendWorkgroupDeviceInfoiOSQuery", username);
}

bool WorkgroupForwarders::sendWorkgroupDeviceInfoWebQuery(const QString& username)
{
    // Differs from the two device queries above only in the request it names, so a further one
    // copied from it needs both the pointer and the text changed.
    return forward<&WorkgroupRequests::sendWorkgroupDeviceInfoWebQuery>("sendWorkgroupDeviceInfoWebQuery", username);
}

// Nineteen strings, handed on in the order of the signature. A field added in the middle has to go
// in at the same place in the declaration, in this call and in the WorkgroupRequests method, or
// the values after it shift by one.
bool WorkgroupForwarders::sendWorkgroupAddToCRM(const QString& username, const QString& sex, const QString& nickname,
                                                const QString& fromclient, const QString& category,
                                                const QString& country, const QString& province, const QString& city,
                                                const QString& qq, const QString& email, const QString& tel,
                                                const QString& mobile, const QString& company,
                                                const QString& department, const QString& job, const QString& address,
                                                const QString& remark, const QString& callback, const QString& follow)
{
    // email, tel and mobile stand in places 10, 11 and 12, whereas sendWorkgroupVCardNoteUpdate
    // has mobile before email, so an argument list cannot be carried over from one to the other.
    return forward<&WorkgroupRequests::sendWorkgroupAddToCRM>("sendWorkgroupAddToCRM", username, sex, nickname, fromclient,
                                                       category, country, province, city, qq, email, tel, mobile,
                                                       company, department, job, address, remark, callback, follow);
}

// --- Message records and history ---

bool WorkgroupForwarders::sendWorkgroupMessage(const QString& userjid, const QString& agentjid,
                                               const QString& fromindex)
{
    // fromindex is text and is not turned into a number or checked for range here: "0", "20" and
    // an empty string are handed on alike.
    return forward<&WorkgroupRequests::sendWorkgroupMessage>("sendWorkgroupMessage", userjid, agentjid, fromindex);
}

bool WorkgroupForwarders::sendWorkgroupMessageAgent(const QString& userjid)
{
    // No agent and no index, unlike sendWorkgroupMessage: a caller that needs either to limit the
    // request has to use that method.
    return forward<&WorkgroupRequests::sendWorkgroupMessageAgent>("sendWorkgroupMessageAgent", userjid);
}

// Takes the user and agent of sendWorkgroupMessage without the index. The count is not the return
// value, which says no more than forward's bool does.
bool WorkgroupForwarders::sendWorkgroupMessageCount(const QString& userjid, const QString& agentjid)
{
    return forward<&WorkgroupRequests::sendWorkgroupMessageCount>("sendWorkgroupMessageCount", userjid, agentjid);
}

// The middle argument is a session id, where sendWorkgroupMessage has the agent's JID in the same
// place. Both take three strings, so the compiler cannot tell a call meant for the other.
bool WorkgroupForwarders::sendWorkgroupMessageRecordSession(const QString& userjid, const QString& chatsessionid,
                                                            const QString& fromindex)
{
    return forward<&WorkgroupRequests::sendWorkgroupMessageRecordSession>("sendWorkgroupMessageRecordSession", userjid,
                                                                   chatsessionid, fromindex);
}

bool WorkgroupForwarders::sendWorkgroupMessageSession(const QString& userjid)
{
    // The argument is a user's JID, although the name speaks of a session; a session id belongs in
    // sendWorkgroupMessageRecordSession.
    return forward<&WorkgroupRequests::sendWorkgroupMessageSession>("sendWorkgroupMessageSession", userjid);
}

bool WorkgroupForwarders::sendWorkgroupHistoryConversation(const QString& fromindex)
{
    // The index is the only argument, so no user, agent or session narrows the request from here.
    return forward<&WorkgroupRequests::sendWorkgroupHistoryConversation>("sendWorkgroupHistoryConversation", fromindex);
}

bool WorkgroupForwarders::sendWorkgroupHistoryChatSessionDetail(const QString& chatsessionid)
{
    // Detail and messages of a session are separate requests on the same id: a caller that wants
    // both makes two calls and gets two results to check.
    return forward<&WorkgroupRequests::sendWorkgroupHistoryChatSessionDetail>("sendWorkgroupHistoryChatSessionDetail",
                                                                       chatsessionid);
}

bool WorkgroupForwarders::sendWorkgroupHistoryChatSessionMsg(const QString& chatsessionid)
{
    // Nothing here ties this to an earlier detail request for the session; the order of the two is
    // the caller's.
    return forward<&WorkgroupRequests::sendWorkgroupHistoryChatSessionMsg>("sendWorkgroupHistoryChatSessionMsg",
                                                                    chatsessionid);
}

// The session id, then subject and content. Neither text is derived from the other or tested for
// being empty here.
bool WorkgroupForwarders::sendWorkgroupLeaveMessageReply(const QString& sessionid, const QString& subject,
                                                         const QString& content)
{
    return forward<&WorkgroupRequests::sendWorkgroupLeaveMessageReply>("sendWorkgroupLeaveMessageReply", sessionid, subject,
                                                                content);
}

bool WorkgroupForwarders::sendWorkgroupLeaveMessageReplyQuery(const QString& sessionid)
{
    // Takes the reply's first argument alone, so replies are asked for by session and not by
    // subject.
    return forward<&WorkgroupRequests::sendWorkgroupLeaveMessageReplyQuery>("sendWorkgroupLeaveMessageReplyQuery", sessionid);
}

// --- Canned responses ---

bool WorkgroupForwarders::sendWorkgroupCUWCategoryAdd(const QString& content)
{
    // Only the text goes in and only a bool comes out: the id that the update and delete below
    // need is not available from this call.
    return forward<&WorkgroupRequests::sendWorkgroupCUWCategoryAdd>("sendWorkgroupCUWCategoryAdd", content);
}

bool WorkgroupForwarders::sendWorkgroupCUWCategoryUpdate(const QString& id, const QString& text)
{
    // The second parameter is called text here and content in the Add. The names do not matter to
    // forward, which receives the values by position.
    return forward<&WorkgroupRequests::sendWorkgroupCUWCategoryUpdate>("sendWorkgroupCUWCategoryUpdate", id, text);
}

bool WorkgroupForwarders::sendWorkgroupCUWCategoryDelete(const QString& id)
{
    // One id, one request: the items of the category are not deleted singly from here.
    return forward<&WorkgroupRequests::sendWorkgroupCUWCategoryDelete>("sendWorkgroupCUWCategoryDelete", id);
}

// The item's Add has "Category" in its name while its update and delete do not, so a search for
// "CUWItem" finds those two and misses this one.
bool WorkgroupForwarders::sendWorkgroupCUWCategoryItemAdd(const QString& categoryid, const QString& content)
{
    // The category's id comes first and the item's text second; as in the category's Add, no id
    // for the new item is returned.
    return forward<&WorkgroupRequests::sendWorkgroupCUWCategoryItemAdd>("sendWorkgroupCUWCategoryItemAdd", categoryid,
                                                                 content);
}

bool WorkgroupForwarders::sendWorkgroupCUWItemUpdate(const QString& id, const QString& text)
{
    // Takes the item's id and no category id, so this call has no place for moving an item to
    // another category.
    return forward<&WorkgroupRequests::sendWorkgroupCUWItemUpdate>("sendWorkgroupCUWItemUpdate", id, text);
}

bool WorkgroupForwarders::sendWorkgroupCUWItemDelete(const QString& id)
{
    // An item's id is meant here, a category's id in sendWorkgroupCUWCategoryDelete. Both are one
    // string, so the caller has to keep the two kinds apart.
    return forward<&WorkgroupRequests::sendWorkgroupCUWItemDelete>("sendWorkgroupCUWItemDelete", id);
}

// --- Knowledge base ---

bool WorkgroupForwarders::sendWorkgroupKnowledgeHumanAdd(const QString& parentid, const QString& title,
                                                         const QString& content, const QString& html)
{
    // content and html are separate strings and neither is made from the other here, so it is for
    // the caller to keep them in agreement.
    return forward<&WorkgroupRequests::sendWorkgroupKnowledgeHumanAdd>("sendWorkgroupKnowledgeHumanAdd", parentid, title,
                                                                content, html);
}

// The first string is the entry's own id, where the Add has its parent's. The other three keep
// their places, so the two calls look alike.
bool WorkgroupForwarders::sendWorkgroupKnowledgeHumanUpdate(const QString& id, const QString& title,
                                                            const QString& content, const QString& html)
{
    return forward<&WorkgroupRequests::sendWorkgroupKnowledgeHumanUpdate>("sendWorkgroupKnowledgeHumanUpdate", id, title,
                                                                   content, html);
}

bool WorkgroupForwarders::sendWorkgroupKnowledgeHumanDelete(const QString& id)
{
    // Human and robot entries have their own sets of methods. The id goes to the one the caller
    // chose, without a look at which kind it belongs to.
    return forward<&WorkgroupRequests::sendWorkgroupKnowledgeHumanDelete>("sendWorkgroupKnowledgeHumanDelete", id);
}

bool WorkgroupForwarders::sendWorkgroupKnowledgeHumanQuery(const QString& parentid)
{
    // Asks by the parent's id; with an entry's own id the call compiles just as well.
    return forward<&WorkgroupRequests::sendWorkgroupKnowledgeHumanQuery>("sendWorkgroupKnowledgeHumanQuery", parentid);
}

// Three strings where the human Add takes four: there is no html for a robot entry.
bool WorkgroupForwarders::sendWorkgroupKnowledgeRobotAdd(const QString& parentid, const QString& title,
                                                         const QString& content)
{
    return forward<&WorkgroupRequests::sendWorkgroupKnowledgeRobotAdd>("sendWorkgroupKnowledgeRobotAdd", parentid, title,
                                                                content);
}

bool WorkgroupForwarders::sendWorkgroupKnowledgeRobotUpdate(const QString& id, const QString& title,
                                                            const QString& content)
{
    // As in the Add for robot entries there is no html, so ("7", "Hours", "9 to 5") fills the id,
    // the title and the content completely.
    return forward<&WorkgroupRequests::sendWorkgroupKnowledgeRobotUpdate>("sendWorkgroupKnowledgeRobotUpdate", id, title,
                                                                   content);
}

bool WorkgroupForwarders::sendWorkgroupKnowledgeRobotDelete(const QString& id)
{
    // Same single string as the human delete; the pointer and the text are what direct it to the
    // robot entries.
    return forward<&WorkgroupRequests::sendWorkgroupKnowledgeRobotDelete>("sendWorkgroupKnowledgeRobotDelete", id);
}

bool WorkgroupForwarders::sendWorkgroupKnowledgeRobotQuery(const QString& parentid)
{
    // Takes the parent's id as the human query does. A caller that wants both kinds under one
    // parent makes two calls.
    return forward<&WorkgroupRequests::sendWorkgroupKnowledgeRobotQuery>("sendWorkgroupKnowledgeRobotQuery", parentid);
}

// filebytes is a string, not a byte array or an integer. No file is opened, measured or encoded
// here: name, bytes and url are the caller's values.
bool WorkgroupForwarders::sendWorkgroupKnowledgeFileAdd(const QString& filename, const QString& filebytes,
                                                        const QString& url)
{
    return forward<&WorkgroupRequests::sendWorkgroupKnowledgeFileAdd>("sendWorkgroupKnowledgeFileAdd", filename, filebytes,
                                                               url);
}

bool WorkgroupForwarders::sendWorkgroupKnowledgeFileDelete(const QString& id)
{
    // Goes by id, not by the filename or url given to the Add, which returns no id.
    return forward<&WorkgroupRequests::sendWorkgroupKnowledgeFileDelete>("sendWorkgroupKnowledgeFileDelete", id);
}

bool WorkgroupForwarders::sendWorkgroupKnowledgeFileQuery()
{
    // The text is the only argument to forward, as the request has no parameters; nothing narrows
    // the query from here.
    return forward<&WorkgroupRequests::sendWorkgroupKnowledgeFileQuery>("sendWorkgroupKnowledgeFileQuery");
}

// --- Notices ---

bool WorkgroupForwarders::sendWorkgroupNoticeAll(const QString& id, const QString& type, const QString& title,
                                                 const QString& content, const QString& invalidatetime)
{
    // Five strings and no receiver among them. The group and agent variants put one in before
    // invalidatetime.
    return forward<&WorkgroupRequests::sendWorkgroupNoticeAll>("sendWorkgroupNoticeAll", id, type, title, content,
                                                        invalidatetime);
}

// groupname is fifth and invalidatetime last. Adding the group at the end of a
// sendWorkgroupNoticeAll call would hand it on as the time.
bool WorkgroupForwarders::sendWorkgroupNoticeGroup(const QString& id, const QString& type, const QString& title,
                                                   const QString& content, const QString& groupname,
                                                   const QString& invalidatetime)
{
    return forward<&WorkgroupRequests::sendWorkgroupNoticeGroup>("sendWorkgroupNoticeGroup", id, type, title, content,
                                                          groupname, invalidatetime);
}

bool WorkgroupForwarders::sendWorkgroupNoticeAgent(const QString& id, const QString& type, const QString& title,
                                                   const QString& content, const QString& agentname,
                                                   const QString& invalidatetime)
{
    // Same shape as the group variant, with agentname in the fifth place. A group's name passed
    // here would go on as an agent's.
    return forward<&WorkgroupRequests::sendWorkgroupNoticeAgent>("sendWorkgroupNoticeAgent", id, type, title, content,
                                                          agentname, invalidatetime);
}

// receivertype and receivernames stand where the variants above have a single name. receivernames
// is one string, neither split nor joined here, so the caller brings it in its final form.
bool WorkgroupForwarders::sendWorkgroupNoticeSave(const QString& id, const QString& type, const QString& title,
                                                  const QString& content, const QString& receivertype,
                                                  const QString& receivernames, const QString& invalidatetime)
{
    return forward<&WorkgroupRequests::sendWorkgroupNoticeSave>("sendWorkgroupNoticeSave", id, type, title, content,
                                                         receivertype, receivernames, invalidatetime);
}

bool WorkgroupForwarders::sendWorkgroupNoticeSend(const QString& id)
{
    // Takes the id alone: title, content and receivers cannot be given or changed at this point.
    return forward<&WorkgroupRequests::sendWorkgroupNoticeSend>("sendWorkgroupNoticeSend", id);
}

// The same seven parameters in the same order as sendWorkgroupNoticeSave, id included, so only the
// pointer and the text tell the two apart.
bool WorkgroupForwarders::sendWorkgroupNoticeUpdate(const QString& id, const QString& type, const QString& title,
                                                    const QString& content, const QString& receivertype,
                                                    const QString& receivernames, const QString& invalidatetime)
{
    return forward<&WorkgroupRequests::sendWorkgroupNoticeUpdate>("sendWorkgroupNoticeUpdate", id, type, title, content,
                                                           receivertype, receivernames, invalidatetime);
}

bool WorkgroupForwarders::sendWorkgroupNoticeDelete(const QString& id)
{
    // Takes the notice's id; files have their own delete, and none is called from here.
    return forward<&WorkgroupRequests::sendWorkgroupNoticeDelete>("sendWorkgroupNoticeDelete", id);
}

// One file in a call. islastone is a string and not a bool, and no spelling of it is set or tested
// here, so the caller has to supply the form that the receiving side expects.
bool WorkgroupForwarders::sendWorkgroupNoticeFileAdd(const QString& filename, const QString& filebytes,
                                                     const QString& url, const QString& noticeid,
                                                     const QString& islastone)
{
    return forward<&WorkgroupRequests::sendWorkgroupNoticeFileAdd>("sendWorkgroupNoticeFileAdd", filename, filebytes, url,
                                                            noticeid, islastone);
}

bool WorkgroupForwarders::sendWorkgroupNoticeFileSave(const QString& filename, const QString& filebytes,
                                                      const QString& url, const QString& noticeid)
{
    // The first four arguments of sendWorkgroupNoticeFileAdd in the same order, without islastone.
    return forward<&WorkgroupRequests::sendWorkgroupNoticeFileSave>("sendWorkgroupNoticeFileSave", filename, filebytes, url,
                                                             noticeid);
}

// Wants the file's id, while the query below wants the notice's; with one string in both, the
// types give no help.
bool WorkgroupForwarders::sendWorkgroupNoticeFileDelete(const QString& fileid)
{
    return forward<&WorkgroupRequests::sendWorkgroupNoticeFileDelete>("sendWorkgroupNoticeFileDelete", fileid);
}

bool WorkgroupForwarders::sendWorkgroupNoticeFileQuery(const QString& noticeid)
{
    // Selects by notice, the same id that the file's Add and Save take as noticeid.
    return forward<&WorkgroupRequests::sendWorkgroupNoticeFileQuery>("sendWorkgroupNoticeFileQuery", noticeid);
}

// --- Quality check ---

bool WorkgroupForwarders::sendWorkgroupQualityCheckQuery(const QString& sessionid)
{
    // Keyed by the chat session: no id of a check appears in this call.
    return forward<&WorkgroupRequests::sendWorkgroupQualityCheckQuery>("sendWorkgroupQualityCheckQuery", sessionid);
}

// Thirteen strings. totalscore is taken as the caller gives it and not added up from the values
// after it: a total of "80" beside parts that make 75 is handed on unchanged.
bool WorkgroupForwarders::sendWorkgroupQualityCheckSubmit(
    const QString& sessionid, const QString& fulljid, const QString& checktype, const QString& agentname,
    const QString& checkscoretype, const QString& subject, const QString& totalscore, const QString& servicespacscore,
    const QString& explaintechscore, const QString& busisolutionscore, const QString& wordcorrectscore,
    const QString& serviceefficiency, const QString& comment)
{
    // checktype and checkscoretype are two separate values with agentname between them; dropping
    // or moving one shifts the meaning of what follows.
    return forward<&WorkgroupRequests::sendWorkgroupQualityCheckSubmit>(
        "sendWorkgroupQualityCheckSubmit", sessionid, fulljid, checktype, agentname, checkscoretype, subject,
        totalscore, servicespacscore, explaintechscore, busisolutionscore, wordcorrectscore, serviceefficiency,
        comment);
}

bool WorkgroupForwarders::sendWorkgroupQualityCheckComplain(const QString& sessionid, const QString& complain)
{
    // The complaint is attached to the session id, the same key as in the query and the submit.
    return forward<&WorkgroupRequests::sendWorkgroupQualityCheckComplain>("sendWorkgroupQualityCheckComplain", sessionid,
                                                                   complain);
}

bool WorkgroupForwarders::sendWorkgroupQualityReCheckQuery(const QString& sessionid)
{
    // Same parameter as sendWorkgroupQualityCheckQuery and a name only two letters longer, so take
    // care which of the two is meant.
    return forward<&WorkgroupRequests::sendWorkgroupQualityReCheckQuery>("sendWorkgroupQualityReCheckQuery", sessionid);
}

// --- Account ---

bool WorkgroupForwarders::sendWorkgroupChangeNickname(const QString& nickname)
{
    // Passes on the new name alone, without the old one and without a test for an unchanged or
    // empty value.
    return forward<&WorkgroupRequests::sendWorkgroupChangeNickname>("sendWorkgroupChangeNickname", nickname);
}

// The old password comes first. The two are not compared with each other here, nor is a repeated
// entry of the new one asked for.
bool WorkgroupForwarders::sendWorkgroupChangePassword(const QString& oldpassword, const QString& newpassword)
{
    return forward<&WorkgroupRequests::sendWorkgroupChangePassword>("sendWorkgroupChangePassword", oldpassword, newpassword);
}

bool WorkgroupForwarders::sendWorkgroupChangeStatus(const QString& status)
{
    // status is free text at this point; the values it may have are not listed or checked here.
    return forward<&WorkgroupRequests::sendWorkgroupChangeStatus>("sendWorkgroupChangeStatus", status);
}

// --- Chat groups ---

bool WorkgroupForwarders::sendWorkgroupCreateChatGroup(const QString& inviteejid, const QString& groupname,
                                                       const QString& groupnickname)
{
    // The invitee's JID precedes both names of the group. It is a single string that is not split
    // here.
    return forward<&WorkgroupRequests::sendWorkgroupCreateChatGroup>("sendWorkgroupCreateChatGroup", inviteejid, groupname,
                                                              groupnickname);
}

bool WorkgroupForwarders::sendWorkgroupChatGroupMembers(const QString& groupname)
{
    // Takes groupname, the second argument of the create call, and not groupnickname.
    return forward<&WorkgroupRequests::sendWorkgroupChatGroupMembers>("sendWorkgroupChatGroupMembers", groupname);
}

bool WorkgroupForwarders::sendWorkgroupChatGroupDelete(const QString& groupname)
{
    // Members are not removed singly from here; one request with the group's name is handed on.
    return forward<&WorkgroupRequests::sendWorkgroupChatGroupDelete>("sendWorkgroupChatGroupDelete", groupname);
}

// --- Monitoring ---

bool WorkgroupForwarders::sendWorkgroupMonitorCurrentChats()
{
    // Without parameters, so the caller cannot limit the request to an agent or a user.
    return forward<&WorkgroupRequests::sendWorkgroupMonitorCurrentChats>("sendWorkgroupMonitorCurrentChats");
}

bool WorkgroupForwarders::sendWorkgroupMonitorStats()
{
    // Unlike sendWorkgroupStats further down, which takes a user's JID, this one has no argument.
    return forward<&WorkgroupRequests::sendWorkgroupMonitorStats>("sendWorkgroupMonitorStats");
}

// No record is kept here of the sessions joined, so a caller that will stop monitoring has to keep
// the session id itself.
bool WorkgroupForwarders::sendWorkgroupMonitorJoin(const QString& chatsessionid)
{
    return forward<&WorkgroupRequests::sendWorkgroupMonitorJoin>("sendWorkgroupMonitorJoin", chatsessionid);
}

bool WorkgroupForwarders::sendWorkgroupMonitorStop(const QString& chatsessionid)
{
    // Takes the id given to the join. That a join came before is not checked here.
    return forward<&WorkgroupRequests::sendWorkgroupMonitorStop>("sendWorkgroupMonitorStop", chatsessionid);
}

bool WorkgroupForwarders::sendWorkgroupMonitorSendMessage(const QString& chatsessionid, const QString& content)
{
    // The session id selects the chat and the content follows it; an empty content is handed on
    // like any other.
    return forward<&WorkgroupRequests::sendWorkgroupMonitorSendMessage>("sendWorkgroupMonitorSendMessage", chatsessionid,
                                                                 content);
}

// --- Cooperation tasks ---

bool WorkgroupForwarders::sendWorkgroupCoopTaskAdd(const QString& chatsessionid, const QString& fulljid,
                                                   const QString& mobile, const QString& questiontype,
                                                   const QString& dealworkgroup, const QString& emergencytype,
                                                   const QString& deadline, const QString& description)
{
    // Eight strings. deadline goes on as text without being parsed as a date or compared with the
    // present time, and description comes last.
    return forward<&WorkgroupRequests::sendWorkgroupCoopTaskAdd>("sendWorkgroupCoopTaskAdd", chatsessionid, fulljid, mobile,
                                                          questiontype, dealworkgroup, emergencytype, deadline,
                                                          description);
}

// The first string is an id, not the chatsessionid that the Add takes first; the Add returns only
// a bool, so that id has to come from elsewhere.
bool WorkgroupForwarders::sendWorkgroupCoopTaskAnswer(const QString& id, const QString& answer)
{
    return forward<&WorkgroupRequests::sendWorkgroupCoopTaskAnswer>("sendWorkgroupCoopTaskAnswer", id, answer);
}

// --- Statistics ---

bool WorkgroupForwarders::sendWorkgroupAgentRank()
{
    // The ranking itself is not returned: true or false is all the caller learns from this call.
    return forward<&WorkgroupRequests::sendWorkgroupAgentRank>("sendWorkgroupAgentRank");
}

bool WorkgroupForwarders::sendWorkgroupStats(const QString& userjid)
{
    // Needs a user's JID although the name does not say so, and hands on an empty one as it is.
    return forward<&WorkgroupRequests::sendWorkgroupStats>("sendWorkgroupStats", userjid);
}
