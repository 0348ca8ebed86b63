/*
 * Keeps the workgroup requests in a macro table, so that code needing something for each of them
 * can be produced from one list instead of being repeated by hand. A user defines a macro of its
 * own, passes it as X, and gets it expanded once per entry, in list order, with the name, the two
 * kind words and the argument names. The small macros at the end are then applied to single
 * argument names, turning the same name into a parameter declaration, a converted value, a plain
 * value or its own text. Because these pieces come from one entry, they agree in spelling and
 * order. The macros defined here produce no code until something expands them.
 */
#pragma once
// Every workgroup request of the connection thread, once: its name (the request method is
// `GlooxClient::sendWorkgroup<Name>`, the client's send operation `wg::Client::sendWorkgroup<Name>`),
// how the application object forwards it and its arguments, the destination first. Each
// argument fills the payload's attribute of the same name (wg::Client writes the element).
//
//   Forwarder  Standard: `SingleApplication::sendWorkgroup<Name>` takes the arguments after the
//                        destination and adds the workgroup JID.
//              Own:      no forwarder; the application object sends it on its own behalf.
//              Special:  a forwarder written by hand (it changes an argument or the hub's state).
//   Method     Plain:    the request method converts and posts the send operation with the same
//                        arguments.
//              Custom:   the request method is written by hand (WorkgroupRequests.cpp).
//
// The request to the tag service (`sendWorkgroupUserTag`, no destination) and the group-chat
// message stand outside the list.

#include "hub/PreprocessorLists.h"

// The X passed in must be variadic: after the three fixed fields an entry has from one argument
// (`to` alone, as in Quit) to twenty (AddToCRM). An expansion that drops `to` must therefore cope
// with nothing being left: KnowledgeFileQuery becomes a forwarder without parameters. A Standard
// entry also has a declaration written by hand in WorkgroupForwarders: MonitorSendMessage with
// `to, chatsessionid, content` pairs with sendWorkgroupMonitorSendMessage(chatsessionid, content).
// Keep both in the same order; the arguments are all QStrings, so two swapped names still compile.
// Every line but the last needs its backslash, and a // comment inside would swallow the entries
// after it.
#define VELMORA_WORKGROUP_REQUESTS(X)                                                                                  \
    X(AcceptChat, Own, Plain, to, userjid, nickname, chatsessionid, agentnickname, agentavatar)                        \
    X(CloseSession, Own, Plain, to, userjid, chatsessionid)                                                            \
    X(CloseSessionByuser, Own, Plain, to, userjid, chatsessionid)                                                      \
    X(CloseSessionByagent, Own, Plain, to, userjid, chatsessionid)                                                     \
    X(Block, Standard, Plain, to, userjid, nickname, blockreason)                                                      \
    X(Rate, Standard, Plain, to, userjid)                                                                              \
    X(MessageReceived, Own, Plain, to, userjid, msgpacketid)                                                           \
    X(Quit, Own, Plain, to)                                                                                            \
    X(PingWeb, Special, Plain, to, fulljid)                                                                            \
    X(MsgPreKnow, Special, Plain, to, fulljid)                                                                         \
    X(TransferChat, Own, Plain, to, userjid, usernickname, agentjid, comment, chatsessionid)                           \
    X(TransferChatAccept, Own, Plain, to, userjid, usernickname, agentjid, agentnickname, agentavatarurl,              \
      chatsessionid)                                                                                                   \
    X(TransferChatReject, Own, Plain, to, jid, agent, muc, id)                                                         \
    X(SendFileRequest, Standard, Custom, to, receiverjid, filename)                                                    \
    X(RemarkQuery, Standard, Plain, to, jid)                                                                           \
    X(RemarkSave, Standard, Plain, to, jid, remark, remarknickname)                                                    \
    X(VCardNoteQuery, Standard, Plain, to, username)                                                                   \
    X(VCardNoteUpdate, Standard, Plain, to, username, sex, nickname, type, mobile, email, address, birthday, job)      \
    X(DeviceInfoAndroidQuery, Standard, Plain, to, username)                                                           \
    X(DeviceInfoiOSQuery, Standard, Plain, to, username)                                                               \
    X(DeviceInfoWebQuery, Standard, Plain, to, username)                                                               \
    X(AddToCRM, Standard, Plain, to, username, sex, nickname, fromclient, category, country, province, city, qq,       \
      email, tel, mobile, company, department, job, address, remark, callback, follow)                                 \
    X(Message, Standard, Plain, to, userjid, agentjid, fromindex)                                                      \
    X(MessageAgent, Standard, Plain, to, userjid)                                                                      \
    X(MessageCount, Standard, Plain, to, userjid, agentjid)                                                            \
    X(MessageRecordSession, Standard, Plain, to, userjid, chatsessionid, fromindex)                                    \
    X(MessageSession, Standard, Plain, to, userjid)                                                                    \
    X(HistoryConversation, Standard, Plain, to, fromindex)                                                             \
    X(HistoryConversationCount, Own, Plain, to)                                                                        \
    X(HistoryChatSessionDetail, Standard, Plain, to, chatsessionid)                                                    \
    X(HistoryChatSessionMsg, Standard, Plain, to, chatsessionid)                                                       \
    X(LeaveMessageReply, Standard, Plain, to, sessionid, subject, content)                                             \
    X(LeaveMessageReplyQuery, Standard, Plain, to, sessionid)                                                          \
    X(EvaluateChat, Standard, Plain, to, username, nickname, subject, evaluation, remark)                              \
    X(ChatSessionEvaluate, Standard, Plain, to, chatsessionid, userjid, subject, evaluation, remark)                   \
    X(ChatSessionQuery, Standard, Plain, to, chatsessionid)                                                            \
    X(ChatSessionSubjectAdd, Standard, Plain, to, parentid, content)                                                   \
    X(ChatSessionSubjectUpdate, Standard, Plain, to, id, content)                                                      \
    X(ChatSessionSubjectDelete, Standard, Plain, to, id)                                                               \
    X(ChatSessionSubjectQuery, Standard, Plain, to, parentid)                                                          \
    X(QueryCUWCategory, Own, Plain, to)                                                                                \
    X(QueryCUWCategoryItems, Own, Plain, to, categoryid)                                                               \
    X(CUWCategoryAdd, Standard, Plain, to, content)                                                                    \
    X(CUWCategoryUpdate, Standard, Plain, to, id, text)                                                                \
    X(CUWCategoryDelete, Standard, Plain, to, id)                                                                      \
    X(CUWCategoryItemAdd, Standard, Plain, to, categoryid, content)                                                    \
    X(CUWItemUpdate, Standard, Plain, to, id, text)                                                                    \
    X(CUWItemDelete, Standard, Plain, to, id)                                                                          \
    X(KnowledgeHumanAdd, Standard, Plain, to, parentid, title, content, html)                                          \
    X(KnowledgeHumanUpdate, Standard, Plain, to, id, title, content, html)                                             \
    X(KnowledgeHumanDelete, Standard, Plain, to, id)                                                                   \
    X(KnowledgeHumanQuery, Standard, Plain, to, parentid)                                                              \
    X(KnowledgeRobotAdd, Standard, Plain, to, parentid, title, content)                                                \
    X(KnowledgeRobotUpdate, Standard, Plain, to, id, title, content)                                                   \
    X(KnowledgeRobotDelete, Standard, Plain, to, id)                                                                   \
    X(KnowledgeRobotQuery, Standard, Plain, to, parentid)                                                              \
    X(KnowledgeFileAdd, Standard, Plain, to, filename, filebytes, url)                                                 \
    X(KnowledgeFileDelete, Standard, Plain, to, id)                                                                    \
    X(KnowledgeFileQuery, Standard, Plain, to)                                                                         \
    X(NoticeAll, Standard, Plain, to, id, type, title, content, invalidatetime)                                        \
    X(NoticeGroup, Standard, Plain, to, id, type, title, content, groupname, invalidatetime)                           \
    X(NoticeAgent, Standard, Plain, to, id, type, title, content, agentname, invalidatetime)                           \
    X(NoticeSave, Standard, Plain, to, id, type, title, content, receivertype, receivernames, invalidatetime)          \
    X(NoticeSend, Standard, Plain, to, id)                                                                             \
    X(NoticeUpdate, Standard, Plain, to, id, type, title, content, receivertype, receivernames, invalidatetime)        \
    X(NoticeDelete, Standard, Plain, to, id)                                                                           \
    X(NoticeFileAdd, Standard, Plain, to, filename, filebytes, url, noticeid, islastone)                               \
    X(NoticeFileSave, Standard, Plain, to, filename, filebytes, url, noticeid)                                         \
    X(NoticeFileDelete, Standard, Plain, to, fileid)                                                                   \
    X(NoticeFileQuery, Standard, Plain, to, noticeid)                                                                  \
    X(QualityCheckQuery, Standard, Plain, to, sessionid)                                                               \
    X(QualityCheckSubmit, Standard, Plain, to, sessionid, fulljid, checktype, agentname, checkscoretype, subject,      \
      totalscore, servicespacscore, explaintechscore, busisolutionscore, wordcorrectscore, serviceefficiency, comment) \
    X(QualityCheckComplain, Standard, Plain, to, sessionid, complain)                                                  \
    X(QualityReCheckQuery, Standard, Plain, to, sessionid)                                                             \
    X(ChangeNickname, Standard, Plain, to, nickname)                                                                   \
    X(ChangePassword, Standard, Plain, to, oldpassword, newpassword)                                                   \
    X(ChangeStatus, Standard, Plain, to, status)                                                                       \
    X(ChangeAvatar, Special, Plain, to, avatar)                                                                        \
    X(CreateChatGroup, Standard, Plain, to, inviteejid, groupname, groupnickname)                                      \
    X(ChatGroupMembers, Standard, Plain, to, groupname)                                                                \
    X(ChatGroupQuery, Own, Plain, to)                                                                                  \
    X(ChatGroupDelete, Standard, Plain, to, groupname)                                                                 \
    X(MonitorCurrentChats, Standard, Plain, to)                                                                        \
    X(MonitorStats, Standard, Plain, to)                                                                               \
    X(MonitorJoin, Standard, Plain, to, chatsessionid)                                                                 \
    X(MonitorStop, Standard, Plain, to, chatsessionid)                                                                 \
    X(MonitorSendMessage, Standard, Plain, to, chatsessionid, content)                                                 \
    X(CoopTaskAdd, Standard, Plain, to, chatsessionid, fulljid, mobile, questiontype, dealworkgroup, emergencytype,    \
      deadline, description)                                                                                           \
    X(CoopTaskAnswer, Standard, Plain, to, id, answer)                                                                 \
    X(AgentRank, Standard, Plain, to)                                                                                  \
    X(Stats, Standard, Plain, to, userjid)

// Building blocks for the expansions.
#define VELMORA_QSTRING_PARAMETER(name) const QString& name
// Turns one argument from QString into a std::string holding its UTF-8 bytes: `userjid` becomes
// `userjid.toStdString()`. The result owns its bytes, so it stays valid after the QString is
// changed or destroyed, which matters when a value is kept for a call that runs later. A null and
// an empty QString both give an empty std::string, so the difference between them is lost here.
// The parameter is not parenthesised, so pass a plain name: with `a + b` only `b` would be
// converted. No comma or semicolon is included; the place of expansion supplies them.
#define VELMORA_UTF8_ARGUMENT(name) name.toStdString()
// Gives the argument back unchanged, for an expansion that applies some macro to each name but
// needs the bare names, such as a call handing its parameters on. The names resolve only where
// variables with the same spelling are in scope, for example parameters declared with
// VELMORA_QSTRING_PARAMETER from the same entry. For CoopTaskAnswer without its destination, the
// declarations are `const QString& id` and `const QString& answer`, and the values passed are `id`
// and `answer`. Unlike VELMORA_UTF8_ARGUMENT it converts nothing, so the values remain QStrings.
#define VELMORA_PASS_ARGUMENT(name) name
// Yields the spelling of the argument's name, not its value: `fromindex` becomes
// QStringLiteral("fromindex"), whatever the variable of that name holds. Renaming an argument in
// the list therefore changes this text as well as the C++ identifier, and the compiler cannot
// notice that the text is different. The # operator takes the name as it was passed to this macro,
// but an outer macro that hands the name on may already have expanded it; an argument name must
// therefore not also be a defined macro, or the text would be that macro's replacement.
// QStringLiteral builds the string data at compile time, so using the name needs no conversion at
// run time.
#define VELMORA_NAME_TEXT(name) QStringLiteral(#name)
