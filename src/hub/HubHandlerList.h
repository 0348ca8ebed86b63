/*
 * Three tables of replies in X-macro form: a macro passed as X is expanded once per row, so the
 * declaration and the body of an operation can come from one entry and cannot drift apart. The
 * tables emit no code themselves. The columns up to ErrorText stand in the same order in all
 * three, and the sender opens the variadic tail, whose length differs between rows. The two
 * helpers at the end turn a tail name into a parameter or a converted argument. Every line but a
 * table's last needs its backslash, and a // comment inside a table would swallow the rows after
 * it.
 */
#pragma once
// The workgroup replies and pushes that the application object turns into a signal or a
// balloon by one rule each, once (the others are written by hand in SingleApplication*.cpp).
// Every row names the handler interface, its reply or push operation and its error operation,
// the element of the request or push (for the error signal), the error operation's balloon
// (title and text: `kPromptTitle` is the hub's translated "prmotion", `kNoBalloon` none) and the
// operation's parameters, the sender first.
//
//   VELMORA_HUB_SIGNAL_HANDLERS: the values, without the sender, become the named signal's
//                                arguments in the same order (emitted in the connection thread).
//   VELMORA_HUB_BALLOON_HANDLERS: an information balloon with the given title and text only.
//   VELMORA_HUB_SILENT_HANDLERS: the reply is dropped.

#include "hub/PreprocessorLists.h"

namespace hubhandlers {
// The null pointer is a marker, not a text: code that receives a title must test for null before
// building a std::string from it, as that construction is undefined for null. Only the four
// send-file rows use it, as error title in both the signal and the balloon list, and in the latter
// also as the balloon's own title. For SendFileCancel both title columns are thus null while both
// text columns hold a literal. Macros ignore namespaces and the rows name this constant
// unqualified, so code that uses those columns must make hubhandlers visible. Being inline, it is
// one object for the whole program.
inline constexpr const char* kPromptTitle = nullptr;
// Unlike kPromptTitle this is an array, which decays to a pointer that is never null, so a null
// test tells the two markers apart. Rows that use it put it in ErrorTitle and ErrorText together,
// and it does not appear as the Title or Text of a balloon row: CreateChatGroup has it in both
// error columns and still names a balloon for its reply. It concerns the error balloon alone; the
// Element column is filled in those rows too, so the error signal can name the request. A template
// that deduces its argument type sees a different type here than for kPromptTitle.
inline constexpr const char kNoBalloon[] = "";
} // namespace hubhandlers

// X(Interface, Operation, ErrorOperation, Element, ErrorTitle, ErrorText, Signal, from, values...)
#define VELMORA_HUB_SIGNAL_HANDLERS(X)                                                                                 \
    X(SendFileAccept, handleWorkgroupSendFileAccept, handleWorkgroupSendFileAcceptError, "send-file-accept",           \
      kPromptTitle, "handleWorkgroupSendFileAcceptError", signalSendFileAccept, from, receiverjid, senderjid,          \
      filename)                                                                                                        \
    X(SendFileReject, handleWorkgroupSendFileReject, handleWorkgroupSendFileRejectError, "send-file-reject",           \
      kPromptTitle, "handleWorkgroupSendFileRejectError", signalSendFileReject, from, receiverjid, senderjid,          \
      filename)                                                                                                        \
    X(AgentRank, handleWorkgroupAgentRankResult, handleWorkgroupAgentRankError, "rank", "agentrank", "error",          \
      signalAgentRank, from, order, agent, count, rate)                                                                \
    X(HistoryConversationCount, handleWorkgroupHistoryConversationCountResult,                                         \
      handleWorkgroupHistoryConversationCountError, "history-conversation-count", "historyconversation", "error",      \
      signalHistoryConversationReceivedCount, from, count)                                                             \
    X(QueryCUWCategoryItems, handleWorkgroupQueryCUWCategoryItemsResult, handleWorkgroupQueryCUWCategoryItemsError,    \
      "query-category-items", "categoryItem", "error", signalCategoryItemReceived, from, categoryid, id, text)         \
    X(CUWCategoryAdd, handleWorkgroupCUWCategoryAddResult, handleWorkgroupCUWCategoryAddError, "add-category",         \
      "handleWorkgroupCUWCategoryAddError", "error", signalCategoryAdded, from, content, categoryid)                   \
    X(CUWCategoryItemAdd, handleWorkgroupCUWCategoryItemAddResult, handleWorkgroupCUWCategoryItemAddError,             \
      "add-category-item", "handleWorkgroupCUWCategoryItemAddError", "error", signalCategoryItemAdded, from, content,  \
      categoryid, categoryitemid)                                                                                      \
    X(Message, handleWorkgroupMessageResult, handleWorkgroupMessageError, "message-record-agent", "message-records",   \
      "error", signalMessageRecords, from, userjid, agentjid, content, timestamp, sender)                              \
    X(MessageAgent, handleWorkgroupMessageAgentResult, handleWorkgroupMessageAgentError, "message-agent",              \
      "message-records-agent", "error", signalMessageRecordsAgent, from, userjid, agentjid)                            \
    X(MessageCount, handleWorkgroupMessageCountResult, handleWorkgroupMessageCountError, "message-record-agent-count", \
      "message-records", "error", signalMessageRecordsCount, from, userjid, agentjid, count)                           \
    X(MessageSession, handleWorkgroupMessageSessionResult, handleWorkgroupMessageSessionError, "message-session",      \
      kNoBalloon, kNoBalloon, signalMessageSession, from, userjid, chatsessionid, agentname, requesttime)              \
    X(MessageRecordSession, handleWorkgroupMessageRecordSessionResult, handleWorkgroupMessageRecordSessionError,       \
      "message-record-session", kNoBalloon, kNoBalloon, signalMessageRecordsSession, from, userjid, chatsessionid,     \
      content, timestamp, sender)                                                                                      \
    X(MessageSessionCount, handleWorkgroupMessageSessionCountResult, handleWorkgroupMessageSessionCountError,          \
      "message-record-session-count", kNoBalloon, kNoBalloon, signalMessageSessionCount, from, userjid, chatsessionid, \
      count)                                                                                                           \
    X(Stats, handleWorkgroupStatsResult, handleWorkgroupStatsError, "stats", "stats", "error", signalStats, from,      \
      userjid, agent, count, timestamp)                                                                                \
    X(ChangeNickname, handleWorkgroupChangeNicknameResult, handleWorkgroupChangeNicknameError, "change-nickname",      \
      kNoBalloon, kNoBalloon, signalChangeNicknameResult, from, nickname, result)                                      \
    X(ChangePassword, handleWorkgroupChangePasswordResult, handleWorkgroupChangePasswordError, "change-password",      \
      kNoBalloon, kNoBalloon, signalChangePasswordResult, from, oldpassword, newpassword, result)                      \
    X(ChatGroupMembers, handleWorkgroupChatGroupMembersResult, handleWorkgroupChatGroupMembersError,                   \
      "chatgroup-members", kNoBalloon, kNoBalloon, signalChatGroupMembers, from, groupname, userjid, nickname,         \
      onlinestatus)                                                                                                    \
    X(MonitorCurrentChats, handleWorkgroupMonitorCurrentChatsResult, handleWorkgroupMonitorCurrentChatsError,          \
      "monitor-currentchats", kNoBalloon, kNoBalloon, signalMonitorCurrentChats, from, workgroupname,                  \
      workgroupnickname, chatsessionid, userjid, agentname, agentnickname)                                             \
    X(MonitorStats, handleWorkgroupMonitorStatsResult, handleWorkgroupMonitorStatsError, "monitor-stats", kNoBalloon,  \
      kNoBalloon, signalMonitorStats, from, queuing, chatting, online, offline)                                        \
    X(KnowledgeHumanAdd, handleWorkgroupKnowledgeHumanAddResult, handleWorkgroupKnowledgeHumanAddError,                \
      "knowledgehuman-add", kNoBalloon, kNoBalloon, signalKnowledgeHumanAdded, from, id)                               \
    X(KnowledgeHumanUpdate, handleWorkgroupKnowledgeHumanUpdateResult, handleWorkgroupKnowledgeHumanUpdateError,       \
      "knowledgehuman-update", kNoBalloon, kNoBalloon, signalKnowledgeHumanUpdated, from, id)                          \
    X(KnowledgeHumanDelete, handleWorkgroupKnowledgeHumanDeleteResult, handleWorkgroupKnowledgeHumanDeleteError,       \
      "knowledgehuman-delete", kNoBalloon, kNoBalloon, signalKnowledgeHumanDeleted, from, id)                          \
    X(KnowledgeHumanQuery, handleWorkgroupKnowledgeHumanQueryResult, handleWorkgroupKnowledgeHumanQueryError,          \
      "knowledgehuman-query", kNoBalloon, kNoBalloon, signalKnowledgeHumanQueryResults, from, parentid, id, title,     \
      content, html)                                                                                                   \
    X(KnowledgeRobotAdd, handleWorkgroupKnowledgeRobotAddResult, handleWorkgroupKnowledgeRobotAddError,                \
      "knowledgerobot-add", kNoBalloon, kNoBalloon, signalKnowledgeRobotAdded, from, id)                               \
    X(KnowledgeRobotUpdate, handleWorkgroupKnowledgeRobotUpdateResult, handleWorkgroupKnowledgeRobotUpdateError,       \
      "knowledgerobot-update", kNoBalloon, kNoBalloon, signalKnowledgeRobotUpdated, from, id)                          \
    X(KnowledgeRobotDelete, handleWorkgroupKnowledgeRobotDeleteResult, handleWorkgroupKnowledgeRobotDeleteError,       \
      "knowledgerobot-delete", kNoBalloon, kNoBalloon, signalKnowledgeRobotDeleted, from, id)                          \
    X(KnowledgeRobotQuery, handleWorkgroupKnowledgeRobotQueryResult, handleWorkgroupKnowledgeRobotQueryError,          \
      "knowledgerobot-query", kNoBalloon, kNoBalloon, signalKnowledgeRobotQueryResults, from, parentid, id, title,     \
      content)                                                                                                         \
    X(ChatSessionSubjectAdd, handleWorkgroupChatSessionSubjectAddResult, handleWorkgroupChatSessionSubjectAddError,    \
      "chatsessionsubject-add", kNoBalloon, kNoBalloon, signalChatSessionSubjectAdded, from, parentid, id)             \
    X(ChatSessionSubjectDelete, handleWorkgroupChatSessionSubjectDeleteResult,                                         \
      handleWorkgroupChatSessionSubjectDeleteError, "chatsessionsubject-delete", kNoBalloon, kNoBalloon,               \
      signalChatSessionSubjectDeleted, from, id)                                                                       \
    X(ChatSessionSubjectUpdate, handleWorkgroupChatSessionSubjectUpdateResult,                                         \
      handleWorkgroupChatSessionSubjectUpdateError, "chatsessionsubject-update", kNoBalloon, kNoBalloon,               \
      signalChatSessionSubjectUpdated, from, id)                                                                       \
    X(ChatSessionSubjectQuery, handleWorkgroupChatSessionSubjectQueryResult,                                           \
      handleWorkgroupChatSessionSubjectQueryError, "chatsessionsubject-query", kNoBalloon, kNoBalloon,                 \
      signalChatSessionSubjectQueryResults, from, id, parentid, content)                                               \
    X(ChatSessionEvaluate, handleWorkgroupChatSessionEvaluateResult, handleWorkgroupChatSessionEvaluateError,          \
      "chatsession-evaluate", kNoBalloon, kNoBalloon, signalChatSessionEvaluate, from, chatsessionid, userjid)         \
    X(ChatSessionQuery, handleWorkgroupChatSessionQueryResult, handleWorkgroupChatSessionQueryError,                   \
      "chatsession-query", kNoBalloon, kNoBalloon, signalChatSessionQuery, from, chatsessionid, timestamp, agentname,  \
      subject, evaluation, remark)                                                                                     \
    X(HistoryChatSessionList, handleWorkgroupHistoryChatSessionListResult, handleWorkgroupHistoryChatSessionListError, \
      "chatsession-list", kNoBalloon, kNoBalloon, signalHistoryChatSessionList, from, fulljid, timestamp, agentname,   \
      chatsessionid)                                                                                                   \
    X(HistoryChatSessionDetail, handleWorkgroupHistoryChatSessionDetailResult,                                         \
      handleWorkgroupHistoryChatSessionDetailError, "chatsession-detail", kNoBalloon, kNoBalloon,                      \
      signalHistoryChatSessionDetail, from, chatsessionid, starttime, endtime, fromclient, ip, agentname,              \
      transferagentname, subject, evaluation)                                                                          \
    X(HistoryChatSessionMsg, handleWorkgroupHistoryChatSessionMsgResult, handleWorkgroupHistoryChatSessionMsgError,    \
      "chatsession-msg", kNoBalloon, kNoBalloon, signalHistoryChatSessionMsg, from, chatsessionid, timestamp,          \
      sendername, msgbody)                                                                                             \
    X(QualityCheckQuery, handleWorkgroupQualityCheckQueryResult, handleWorkgroupQualityCheckQueryError,                \
      "qualitycheck-query", kNoBalloon, kNoBalloon, signalQualityCheckQueryResults, from, sessionid, fulljid,          \
      agentname, timestamp, checkscoretype, subject, totalscore, servicespacscore, explaintechscore,                   \
      busisolutionscore, wordcorrectscore, serviceefficiency, comment)                                                 \
    X(QualityCheckSubmit, handleWorkgroupQualityCheckSubmitResult, handleWorkgroupQualityCheckSubmitError,             \
      "qualitycheck-submit", kNoBalloon, kNoBalloon, signalQualityCheckSubmitResults, from, sessionid)                 \
    X(LeaveMessageReplyQuery, handleWorkgroupLeaveMessageReplyQueryResult, handleWorkgroupLeaveMessageReplyQueryError, \
      "leavemessage-replyquery", kNoBalloon, kNoBalloon, signalLeaveMessageReplyQueryResults, from, sessionid,         \
      agentname, subject, content, timestamp)                                                                          \
    X(QualityReCheckQuery, handleWorkgroupQualityReCheckQueryResult, handleWorkgroupQualityReCheckQueryError,          \
      "qualityrecheck-query", kNoBalloon, kNoBalloon, signalQualityReCheckQueryResults, from, sessionid, fulljid,      \
      agentname, timestamp, checkscoretype, subject, totalscore, servicespacscore, explaintechscore,                   \
      busisolutionscore, wordcorrectscore, serviceefficiency, comment)                                                 \
    X(QualityReCheckSubmit, handleWorkgroupQualityReCheckSubmitResult, handleWorkgroupQualityReCheckSubmitError,       \
      "qualityrecheck-submit", kNoBalloon, kNoBalloon, signalQualityReCheckSubmitResults, from, sessionid)             \
    X(VCardNoteQuery, handleWorkgroupVCardNoteQueryResult, handleWorkgroupVCardNoteQueryError, "vcardnote-query",      \
      kNoBalloon, kNoBalloon, signalVCardNoteQueryResults, from, username, sex, nickname, type, mobile, email,         \
      address, birthday, job)                                                                                          \
    X(VCardNoteUpdate, handleWorkgroupVCardNoteUpdateResult, handleWorkgroupVCardNoteUpdateError, "vcardnote-update",  \
      kNoBalloon, kNoBalloon, signalVCardNoteUpdateResults, from, username)                                            \
    X(PingWeb, handleWorkgroupPingWebResult, handleWorkgroupPingWebError, "pingweb", kNoBalloon, kNoBalloon,           \
      signalPingWeb, from, fulljid)                                                                                    \
    X(KnowledgeFileAdd, handleWorkgroupKnowledgeFileAddResult, handleWorkgroupKnowledgeFileAddError,                   \
      "knowledgefile-add", kNoBalloon, kNoBalloon, signalKnowledgeFileAdd, from, id)                                   \
    X(KnowledgeFileDelete, handleWorkgroupKnowledgeFileDeleteResult, handleWorkgroupKnowledgeFileDeleteError,          \
      "knowledgefile-delete", kNoBalloon, kNoBalloon, signalKnowledgeFileDelete, from, id)                             \
    X(KnowledgeFileQuery, handleWorkgroupKnowledgeFileQueryResult, handleWorkgroupKnowledgeFileQueryError,             \
      "knowledgefile-query", kNoBalloon, kNoBalloon, signalKnowledgeFileQuery, from, id, filename, filebytes, url)     \
    X(NoticeFileAdd, handleWorkgroupNoticeFileAddResult, handleWorkgroupNoticeFileAddError, "noticefile-add",          \
      kNoBalloon, kNoBalloon, signalNoticeFileAdd, from, id)                                                           \
    X(NoticeFileDelete, handleWorkgroupNoticeFileDeleteResult, handleWorkgroupNoticeFileDeleteError,                   \
      "noticefile-delete", kNoBalloon, kNoBalloon, signalNoticeFileDelete, from, id)                                   \
    X(NoticeFileQuery, handleWorkgroupNoticeFileQueryResult, handleWorkgroupNoticeFileQueryError, "noticefile-query",  \
      kNoBalloon, kNoBalloon, signalNoticeFileQuery, from, id, filename, filebytes, url, noticeid)                     \
    X(MsgPreKnow, handleWorkgroupMsgPreKnowResult, handleWorkgroupMsgPreKnowError, "msgpreknow", kNoBalloon,           \
      kNoBalloon, signalMsgPreKnow, from, fulljid, content)                                                            \
    X(DeviceInfoAndroidQuery, handleWorkgroupDeviceInfoAndroidQueryResult, handleWorkgroupDeviceInfoAndroidQueryError, \
      "deviceinfoandroid-query", kNoBalloon, kNoBalloon, signalDeviceInfoAndroidQueryResults, from, username,          \
      devicemodel, versionsdk, versionrelease, appversionname, appversioncode)                                         \
    X(DeviceInfoiOSQuery, handleWorkgroupDeviceInfoiOSQueryResult, handleWorkgroupDeviceInfoiOSQueryError,             \
      "deviceinfoios-query", kNoBalloon, kNoBalloon, signalDeviceInfoiOSQueryResults, from, username, devicename,      \
      systemname, systemversion, devicemodel, devicelocalmodel, appname, appversion, applanguage, appcountry)          \
    X(DeviceInfoWebQuery, handleWorkgroupDeviceInfoWebQueryResult, handleWorkgroupDeviceInfoWebQueryError,             \
      "deviceinfoweb-query", kNoBalloon, kNoBalloon, signalDeviceInfoWebQueryResults, from, username, browser)         \
    X(NoticeFileSave, handleWorkgroupNoticeFileSaveResult, handleWorkgroupNoticeFileSaveError, "noticefile-save",      \
      kNoBalloon, kNoBalloon, signalNoticeFileSave, from, id)                                                          \
    X(NoticeSave, handleWorkgroupNoticeSaveResult, handleWorkgroupNoticeSaveError, "notice-save", kNoBalloon,          \
      kNoBalloon, signalNoticeSave, from, id)                                                                          \
    X(NoticeAgent, handleWorkgroupNoticeAgentResult, handleWorkgroupNoticeAgentError, "notice-agent", kNoBalloon,      \
      kNoBalloon, signalNoticeAgent, from, id)                                                                         \
    X(NoticeAll, handleWorkgroupNoticeAllResult, handleWorkgroupNoticeAllError, "notice-all", kNoBalloon, kNoBalloon,  \
      signalNoticeAll, from, id)                                                                                       \
    X(NoticeGroup, handleWorkgroupNoticeGroupResult, handleWorkgroupNoticeGroupError, "notice-group", kNoBalloon,      \
      kNoBalloon, signalNoticeGroup, from, id)                                                                         \
    X(NoticeSend, handleWorkgroupNoticeSendResult, handleWorkgroupNoticeSendError, "notice-send", kNoBalloon,          \
      kNoBalloon, signalNoticeSend, from, id)                                                                          \
    X(NoticeDelete, handleWorkgroupNoticeDeleteResult, handleWorkgroupNoticeDeleteError, "notice-delete", kNoBalloon,  \
      kNoBalloon, signalNoticeDelete, from, id)                                                                        \
    X(NoticeUpdate, handleWorkgroupNoticeUpdateResult, handleWorkgroupNoticeUpdateError, "notice-update", kNoBalloon,  \
      kNoBalloon, signalNoticeUpdate, from, id)

// X(Interface, Operation, ErrorOperation, Element, ErrorTitle, ErrorText, Title, Text, from, values...)
#define VELMORA_HUB_BALLOON_HANDLERS(X)                                                                                \
    X(SendFileRequest, handleWorkgroupSendFileRequest, handleWorkgroupSendFileRequestError, "send-file-request",       \
      kPromptTitle, "handleWorkgroupSendFileRequestError", kPromptTitle, "handleWorkgroupSendFileRequest", from,       \
      receiverjid, senderjid, filename)                                                                                \
    X(SendFileCancel, handleWorkgroupSendFileCancel, handleWorkgroupSendFileCancelError, "send-file-cancel",           \
      kPromptTitle, "handleWorkgroupSendFileCancelError", kPromptTitle, "handleWorkgroupSendFileCancel", from,         \
      receiverjid, senderjid, filename)                                                                                \
    X(CreateChatGroup, handleWorkgroupCreateChatGroupResult, handleWorkgroupCreateChatGroupError, "create-chatgroup",  \
      kNoBalloon, kNoBalloon, "handleWorkgroupCreateChatGroupResult", "handleWorkgroupCreateChatGroupResult", from,    \
      inviteejid, groupname, groupnickname, result)                                                                    \
    X(MonitorJoin, handleWorkgroupMonitorJoinResult, handleWorkgroupMonitorJoinError, "monitor-join", kNoBalloon,      \
      kNoBalloon, "handleWorkgroupMonitorJoinResult", "handleWorkgroupMonitorJoinResult", from, chatsessionid, status) \
    X(MonitorStop, handleWorkgroupMonitorStopResult, handleWorkgroupMonitorStopError, "monitor-stop", kNoBalloon,      \
      kNoBalloon, "handleWorkgroupMonitorStopResult", "handleWorkgroupMonitorStopResult", from, chatsessionid, status)

// X(Interface, Operation, ErrorOperation, Element, ErrorTitle, ErrorText, from, values...)
#define VELMORA_HUB_SILENT_HANDLERS(X)                                                                                 \
    X(ChangeStatus, handleWorkgroupChangeStatusResult, handleWorkgroupChangeStatusError, "change-status", kNoBalloon,  \
      kNoBalloon, from, status, result)                                                                                \
    X(ChangeAvatar, handleWorkgroupChangeAvatarResult, handleWorkgroupChangeAvatarError, "change-avatar", kNoBalloon,  \
      kNoBalloon, from, avatar, result)                                                                                \
    X(CoopTaskAnswer, handleWorkgroupCoopTaskAnswerResult, handleWorkgroupCoopTaskAnswerError, "cooptask-answer",      \
      kNoBalloon, kNoBalloon, from, id)

// Makes one name of a row's tail into a parameter; the code that joins the parameters has to
// supply the commas. For MessageCount the tail from, userjid, agentjid, count becomes four const
// std::string& parameters, so even the count travels as text. Since the types are alike, the
// compiler cannot notice two swapped names: signalChatSessionSubjectAdded takes parentid before
// id, signalChatSessionSubjectQueryResults takes id first. A missing or extra name does change the
// signature, and the function then no longer overrides the interface's operation. The names within
// a row must differ from each other and must not be keywords or macros.
#define VELMORA_STD_STRING_PARAMETER(name) const std::string& name
// Decodes the value as UTF-8, the reverse of what utf8 in GlooxClientRequests.cpp does for
// requests, and yields a QString with its own data. The copy matters when a signal is delivered to
// another thread, because the handler's parameter is a reference whose string may be gone once the
// handler has returned. In HistoryConversationCount a count of 12 leaves as the text "12", which
// the receiver has to parse. Bytes that are not valid UTF-8 do not come through unchanged. It
// suits the names after from, as the signals do not carry the sender. QString must be declared
// where the macro is expanded.
#define VELMORA_QSTRING_FROM_STD(name) QString::fromStdString(name)
